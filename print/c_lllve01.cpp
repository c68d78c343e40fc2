#include "print/c_lllve01.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "print/c_kvrrkdal_export.h"
#include "print/c_kvrrkdal_import.h"
#include "print/c_ll_io.h"
#include "print/c_lldesigner.h"
#include "print/c_lllve02.h"
#include "tables/kvrrkdab.h"
#include "tables/kvrrkdal.h"
#include "toolkit/utc_comb.h"
#include "users/cv2_user.h"
#include "print/dru_lesend.h"

namespace {

constexpr std::uint16_t kTexte = 4476;
constexpr std::size_t kNameBreite = 32;
constexpr std::uint16_t kAlle[] = {21, 22, 23, 25, 27, 29, 33, 34, 35, 36, 37, 39, 40};

std::string Trim(const char* field) {
  std::string s(field);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Box(BoxKind kind, std::uint16_t item, Window* parent) {
  (void)ui_ShowBox(parent, kind, BOX_OK, res_String(16403, 1), res_String(kTexte, item));
}

// Runs the free-clause update in a write transaction of its own.
RC Aendere(const std::string& text) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_KVRRKDAL_CUpdate(cv2_lDbIdDisk, text.c_str());
  if (rc == RC_NOROW) rc = RC_OK;
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  else (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

c_LLLVE01::c_LLLVE01(Window* parent, std::string extra, std::string country, std::string language)
    : ModalDialog(parent, ResId(4700)), m_sExtra(std::move(extra)), m_sCountry(std::move(country)),
      m_sLanguage(std::move(language)) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(ut_New(new utc_CtrlHook(ut_New(control, __FILE__, __LINE__), id, kind), __FILE__, __LINE__));
    return control;
  };
  for (std::uint16_t id : {24, 26, 28, 31, 32}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  for (std::uint16_t id : {30, 38, 42}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  add(new Edit(this, ResId(25)), 25, KIND_EDIT);
  m_query = static_cast<utc_ComboBox*>(add(new utc_ComboBox(this, ResId(27)), 27, KIND_COMBOBOX));
  add(new MultiLineEdit(this, ResId(29)), 29, KIND_MULTILINE);
  m_list = static_cast<MultiListBox*>(add(new MultiListBox(this, ResId(37)), 37, KIND_MULTILISTBOX));
  for (std::uint16_t id : {21, 22, 33, 34, 35, 36, 39, 40}) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new HelpButton(this, ResId(23)), 23, 36);
  for (std::uint16_t id : {43, 44, 45}) add(new RadioButton(this, ResId(id)), id, 34);
  m_query->Init(&m_controls, Link());
  m_controls.Complete(37, nullptr, 1, this);
  Kxg_PositioniereFenster(this, nullptr, nullptr);

  auto click = [this](std::uint16_t id, Link link) { static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(link); };
  click(21, tl_MakeLink<&c_LLLVE01::OkHdl>(this));
  click(22, tl_MakeLink<&c_LLLVE01::CancelHdl>(this));
  click(33, tl_MakeLink<&c_LLLVE01::NewHdl>(this));
  click(34, tl_MakeLink<&c_LLLVE01::EditHdl>(this));
  click(35, tl_MakeLink<&c_LLLVE01::DeleteHdl>(this));
  click(36, tl_MakeLink<&c_LLLVE01::CopyHdl>(this));
  click(39, tl_MakeLink<&c_LLLVE01::ImportHdl>(this));
  click(40, tl_MakeLink<&c_LLLVE01::ExportHdl>(this));
  for (std::uint16_t id : {43, 44, 45}) click(id, tl_MakeLink<&c_LLLVE01::RightHdl>(this));
  m_list->SetSelectHdl(tl_MakeLink<&c_LLLVE01::LayoutLstSelectHdl>(this));
  m_list->SetDoubleClickHdl(tl_MakeLink<&c_LLLVE01::EditHdl>(this));
  m_query->SetCloseUpHdl(tl_MakeLink<&c_LLLVE01::CoCloseUpHdl>(this));
  static_cast<Edit*>(m_controls.FindControl(25))->SetReadOnly(true);
  m_query->SetReadOnly(true);

  Fill_KDAL_RIGHT_List();
  (void)Show_KDAB_Data();
  (void)Show_KDAL_Data();
}

c_LLLVE01::~c_LLLVE01() = default;

bool c_LLLVE01::IsAdmin() const {
  const cv2_USER* user = Kxg_GetApplication();
  return user != nullptr && user->HasRight(LL_RIGHT_LAYOUT_ADMIN) == 1;
}

// The administrator-only queries: 58, 59 and 60 in the query box; the
// layouts of 58 and 60 in the layout list.
bool c_LLLVE01::Sichtbar(const std::string& query, bool layoutList) const {
  for (std::uint16_t item : {58, 59, 60}) {
    if (layoutList && item == 59) continue;
    if (query == res_String(4977, item)) return IsAdmin();
  }
  return true;
}

std::int32_t c_LLLVE01::ProjektTyp(const std::string& query) {
  for (std::uint16_t item : {56, 57, 63}) {
    if (query == res_String(4977, item)) return 3;
  }
  return 2;
}

void c_LLLVE01::Fill_KDAL_RIGHT_List() {
  m_rechte.clear();
  (void)dru_Lesend([this] {
    t_KVRRKDAL row;
    (void)sql_KVRRKDAL_Init(&row);
    RC rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, "ORDER BY KDAL_LAYOUT", &row);
    for (; rc == RC_OK; rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      std::free(row.KDAL_DATEN.buffer);
      row.KDAL_DATEN.buffer = nullptr;
      m_rechte.push_back({Trim(row.KDAL_LAYOUT), row.KDAL_ZRECHT, row.KDAL_ZRECHT});
    }
    (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return RC_OK;
  });
}

RC c_LLLVE01::Show_KDAB_Data() {
  m_query->ClearEntries();
  m_query->SetText(String());
  (void)dru_Lesend([this] {
    std::string clause = "WHERE KDAB_ANW_KURZ = ";
    sql_AppendQuoted(clause, "UQ  ");
    clause += " AND KDAB_ZRECHT <> 1 ORDER BY KDAB_ABFRAGE";
    t_KVRRKDAB row;
    (void)sql_KVRRKDAB_Init(&row);
    RC rc = sql_KVRRKDAB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRKDAB_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const std::string name = Trim(row.KDAB_ABFRAGE);
      if (Sichtbar(name, false) && m_query->GetEntryPos(String(name)) == LISTBOX_ENTRY_NOTFOUND)
        m_query->InsertEntry(String(name));
    }
    (void)sql_KVRRKDAB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return RC_OK;
  });
  if (m_query->GetEntryCount() == 0) {
    Box(BoxKind::Info, 74, this);
    return RC_CANCEL;
  }
  m_query->InsertEntry(String(res_String(kTexte, 53)), 0);
  m_query->SetTextAndSelect(String(res_String(kTexte, 53)));
  return RC_OK;
}

void c_LLLVE01::Zeile(const std::string& query, const std::string& layout) {
  std::string line = layout;
  line.resize(std::max(line.size(), kNameBreite), ' ');
  m_list->InsertEntry(String(line + " / " + query));
}

// The layouts of one query, in name order, that the user may see.
RC c_LLLVE01::LiesLayouts(const std::string& query) {
  if (!Sichtbar(query, true)) return RC_OK;
  return dru_Lesend([&] {
    std::string clause = "WHERE KDAL_ABFRAGE = ";
    sql_AppendQuoted(clause, query);
    clause += " AND " + m_sExtra + " AND KDAL_KZ_BEARB <> 2 ORDER BY KDAL_LAYOUT";
    t_KVRRKDAL row;
    (void)sql_KVRRKDAL_Init(&row);
    std::vector<std::string> namen;
    RC rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    for (; rc == RC_OK; rc = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      std::free(row.KDAL_DATEN.buffer);
      row.KDAL_DATEN.buffer = nullptr;
      const std::string name = Trim(row.KDAL_LAYOUT);
      // One line per layout, whatever countries and languages it has.
      if (std::find(namen.begin(), namen.end(), name) == namen.end()) namen.push_back(name);
    }
    (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    for (const std::string& name : namen) Zeile(query, name);
    return RC_OK;
  });
}

RC c_LLLVE01::Show_KDAL_Data() {
  m_list->Clear();
  const std::string query = m_query->GetText().Std();
  if (query == res_String(kTexte, 53)) {
    for (std::uint16_t i = 1; i < m_query->GetEntryCount(); ++i) (void)LiesLayouts(m_query->GetEntry(i).Std());
  } else {
    (void)LiesLayouts(query);
  }
  if (m_list->GetEntryCount() == 0) {
    m_controls.FindControl(25)->SetText(String());
    m_controls.FindControl(29)->SetText(String());
    m_sQuery.clear();
    m_sLayout.clear();
    Box(BoxKind::Info, 75, this);
    return RC_CANCEL;
  }
  ErsteZeile();
  return RC_OK;
}

void c_LLLVE01::ErsteZeile() {
  m_list->SetNoSelection();
  if (m_list->GetEntryCount() > 0) m_list->SelectEntryPos(0);
  Show_Layout_Data();
}

bool c_LLLVE01::GetListBoxData(std::string* query, std::string* layout, bool deselect) {
  if (m_list->GetSelectEntryCount() == 0) return false;
  const std::uint16_t pos = m_list->GetSelectEntryPos(0);
  const std::string line = m_list->GetEntry(pos).Std();
  *layout = Trim(line.substr(0, kNameBreite));
  *query = line.size() > kNameBreite + 3 ? Trim(line.substr(kNameBreite + 3)) : std::string();
  if (deselect) m_list->SelectEntryPos(pos, false);
  return true;
}

void c_LLLVE01::Show_Layout_Data() {
  std::string query, layout;
  if (!GetListBoxData(&query, &layout, false)) return;
  m_sQuery = query;
  m_sLayout = layout;
  t_KVRRKDAL row;
  (void)sql_KVRRKDAL_Init(&row);
  const RC rc = dru_Lesend([&] {
    std::string clause = "WHERE KDAL_ABFRAGE = ";
    sql_AppendQuoted(clause, query);
    clause += " AND KDAL_LAYOUT = ";
    sql_AppendQuoted(clause, layout);
    const RC read = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return read;
  });
  std::free(row.KDAL_DATEN.buffer);
  if (rc != RC_OK) return;
  m_controls.FindControl(25)->SetText(String(Trim(row.KDAL_LAYOUT)));
  m_sBeschrGespeichert = row.KDAL_BESCHR_ind != -1 ? Trim(row.KDAL_BESCHR) : std::string();
  m_controls.FindControl(29)->SetText(String(m_sBeschrGespeichert));
  Enable({34, 35}, row.KDAL_KZ_BEARB == 1);
  m_nAktuell = -1;
  for (std::size_t i = 0; i < m_rechte.size(); ++i) {
    if (m_rechte[i].name != layout) continue;
    m_nAktuell = static_cast<std::ptrdiff_t>(i);
    const std::int16_t recht = m_rechte[i].jetzt;
    static_cast<RadioButton*>(m_controls.FindControl(43))->Check(recht == LL_RECHT_VKEK);
    static_cast<RadioButton*>(m_controls.FindControl(44))->Check(recht == LL_RECHT_GL);
    static_cast<RadioButton*>(m_controls.FindControl(45))->Check(recht != LL_RECHT_VKEK && recht != LL_RECHT_GL);
    break;
  }
}

c_LLLVE01::t_Recht* c_LLLVE01::Aktuell() {
  return m_nAktuell >= 0 ? &m_rechte[static_cast<std::size_t>(m_nAktuell)] : nullptr;
}

bool c_LLLVE01::CheckLayoutName() {
  const std::string name = Trim(m_controls.FindControl(25)->GetText().Std());
  const RC rc = dru_Lesend([&] {
    std::string clause = "WHERE KDAL_LAYOUT = ";
    sql_AppendQuoted(clause, name);
    t_KVRRKDAL row;
    (void)sql_KVRRKDAL_Init(&row);
    const RC read = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    std::free(row.KDAL_DATEN.buffer);
    return read;
  });
  if (rc == RC_NOROW && !name.empty()) return true;
  Box(BoxKind::Info, 64, this);
  return false;
}

RC c_LLLVE01::SaveBeschreibung() {
  std::string text = "KDAL_BESCHR = ";
  sql_AppendQuoted(text, m_controls.FindControl(29)->GetText().Std());
  text += " WHERE KDAL_ABFRAGE = ";
  sql_AppendQuoted(text, m_sQuery);
  text += " AND KDAL_LAYOUT = ";
  sql_AppendQuoted(text, m_sLayout);
  const RC rc = Aendere(text);
  if (rc != RC_OK) Box(BoxKind::Error, 68, this);
  return rc;
}

// A changed description is stored when the user says so, else shown again
// as stored.
void c_LLLVE01::CheckAndSaveBeschr() {
  if (m_bNew || m_sLayout.empty()) return;
  const std::string text = m_controls.FindControl(29)->GetText().Std();
  if (text == m_sBeschrGespeichert) return;
  if (ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, res_String(16403, 1), res_String(kTexte, 65)) == BOXRET_YES) {
    if (SaveBeschreibung() == RC_OK) m_sBeschrGespeichert = text;
  } else {
    m_controls.FindControl(29)->SetText(String(m_sBeschrGespeichert));
  }
}

RC c_LLLVE01::SaveRights() {
  c_FnTrace trace("c_LLLVE01::SaveRights", __FILE__, __LINE__);
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  for (const t_Recht& r : m_rechte) {
    if (rc != RC_OK) break;
    if (r.jetzt == r.gelesen) continue;
    std::string text = "KDAL_ZRECHT = " + std::to_string(r.jetzt) + " WHERE KDAL_LAYOUT = ";
    sql_AppendQuoted(text, r.name);
    rc = sql_KVRRKDAL_CUpdate(cv2_lDbIdDisk, text.c_str());
    if (rc == RC_NOROW) rc = RC_OK;
  }
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) {
    if (ta != -1) (void)sql_TaAbort(ta);
    Box(BoxKind::Error, 69, this);
  }
  return rc;
}

void c_LLLVE01::Enable(std::initializer_list<std::uint16_t> ids, bool on) {
  for (std::uint16_t id : ids) {
    Window* w = m_controls.FindControl(id);
    if (w == nullptr) continue;
    if (auto* parts = dynamic_cast<utc_MultiPartControl*>(w)) parts->EnableAll(on);
    else w->Enable(on);
  }
}

void c_LLLVE01::EnableAll() {
  for (std::uint16_t id : kAlle) Enable({id}, true);
  Show_Layout_Data();
}

void c_LLLVE01::LeaveNewMode() {
  m_bNew = false;
  static_cast<Edit*>(m_controls.FindControl(25))->SetReadOnly(true);
  Enable({27, 21, 33, 35, 36, 37, 39, 40}, true);
}

std::int32_t c_LLLVE01::OkHdl(Window*) {
  CheckAndSaveBeschr();
  (void)SaveRights();
  EndDialog(0);
  return 0;
}

std::int32_t c_LLLVE01::CancelHdl(Window*) {
  if (!m_bNew) {
    EndDialog(2);
    return 0;
  }
  LeaveNewMode();
  ErsteZeile();
  return 0;
}

std::int32_t c_LLLVE01::NewHdl(Window*) {
  CheckAndSaveBeschr();
  if (m_query->GetText().Std() == res_String(kTexte, 53)) {
    Box(BoxKind::Info, 63, this);
    m_query->GrabFocus();
    return 0;
  }
  m_bNew = true;
  auto* name = static_cast<Edit*>(m_controls.FindControl(25));
  name->SetReadOnly(false);
  Enable({27, 21, 33, 35, 36, 37, 39, 40}, false);
  Enable({23, 34, 22}, true);
  name->SetText(String(res_String(kTexte, 72)));
  m_controls.FindControl(29)->SetText(String(res_String(kTexte, 73)));
  name->GrabFocus();
  return 0;
}

std::int32_t c_LLLVE01::EditHdl(Window*) {
  if (m_bNew && !CheckLayoutName()) {
    m_controls.FindControl(25)->GrabFocus();
    return 0;
  }
  Enable({27, 21, 33, 34, 35, 36, 22, 23, 37, 29, 39, 40}, false);
  const std::string beschreibung = m_controls.FindControl(29)->GetText().Std();
  std::string query, layout;
  const bool neu = m_bNew;
  if (neu) {
    query = m_query->GetText().Std();
    layout = Trim(m_controls.FindControl(25)->GetText().Std());
  }
  if (neu || GetListBoxData(&query, &layout, false)) {
    c_LlDesigner designer(this, ProjektTyp(query));
    (void)designer.StartDesigner(!neu, String(query), String(layout), beschreibung.c_str(), m_sCountry.c_str(),
                                 m_sLanguage.c_str());
  }
  if (neu) {
    m_rechte.push_back({layout, 0, 0});
    LeaveNewMode();
    (void)Show_KDAL_Data();
  }
  EnableAll();
  return 0;
}

std::int32_t c_LLLVE01::DeleteHdl(Window*) {
  if (m_list->GetSelectEntryCount() == 0) return 0;
  if (ui_ShowBox(this, BoxKind::Query, BOX_YES_NO, res_String(16403, 1), res_String(kTexte, 71)) != BOXRET_YES)
    return 0;
  Enable({25, 27, 29, 21, 22, 23, 33, 34, 35, 36, 39, 40, 37}, false);
  c_LL_IO store(2);
  std::string query, layout;
  while (GetListBoxData(&query, &layout, true)) {
    if (store.Delete(String(query), String(layout)) != RC_OK) {
      Box(BoxKind::Error, 67, this);
      continue;
    }
    m_rechte.erase(std::remove_if(m_rechte.begin(), m_rechte.end(), [&](const t_Recht& r) { return r.name == layout; }),
                   m_rechte.end());
  }
  m_sLayout.clear();
  (void)Show_KDAL_Data();
  EnableAll();
  return 0;
}

std::int32_t c_LLLVE01::CopyHdl(Window*) {
  CheckAndSaveBeschr();
  std::string query, layout;
  if (!GetListBoxData(&query, &layout, false)) return 0;
  Enable({25, 27, 29, 21, 22, 23, 33, 34, 35, 36, 39, 40, 37}, false);
  std::string neu;
  c_LLLVE02 dialog(this, &neu, layout);
  if (dialog.Execute() == 0) {
    c_LL_IO store(2);
    if (store.Copy(String(query), String(layout), String(neu)) != RC_OK) {
      Box(BoxKind::Error, 66, this);
    } else {
      m_rechte.push_back({neu, 0, 0});
      (void)Show_KDAL_Data();
    }
  }
  EnableAll();
  return 0;
}

std::int32_t c_LLLVE01::ImportHdl(Window*) {
  CheckAndSaveBeschr();
  Enable({25, 27, 29, 21, 22, 23, 33, 34, 35, 36, 39, 40, 37}, false);
  if (c_KVRRKDAL_Import(this).Start() == RC_OK) {
    Fill_KDAL_RIGHT_List();
    (void)Show_KDAB_Data();
    (void)Show_KDAL_Data();
  }
  EnableAll();
  return 0;
}

std::int32_t c_LLLVE01::ExportHdl(Window*) {
  CheckAndSaveBeschr();
  Enable({25, 27, 29, 21, 22, 23, 33, 34, 35, 36, 39, 40, 37}, false);
  c_KVRRKDAL_Export::t_Paare paare;
  std::string query, layout;
  while (GetListBoxData(&query, &layout, true)) paare.emplace_back(query, layout);
  if (!paare.empty()) (void)c_KVRRKDAL_Export(this, paare).StartExport();
  EnableAll();
  return 0;
}

std::int32_t c_LLLVE01::RightHdl(Window* radio) {
  t_Recht* r = Aktuell();
  if (r == nullptr) return 0;
  const std::uint16_t id = m_controls.GetId(radio);
  r->jetzt = id == 43 ? LL_RECHT_VKEK : id == 44 ? LL_RECHT_GL : 0;
  return 0;
}

std::int32_t c_LLLVE01::LayoutLstSelectHdl(void*) {
  CheckAndSaveBeschr();
  Show_Layout_Data();
  return 0;
}

std::int32_t c_LLLVE01::CoCloseUpHdl(utc_ComboBox*) {
  CheckAndSaveBeschr();
  (void)Show_KDAL_Data();
  return 1;
}
