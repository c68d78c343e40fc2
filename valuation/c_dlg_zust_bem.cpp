#include "valuation/c_dlg_zust_bem.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_async.h"
#include "base/ut_trace.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkfte.h"

namespace {

constexpr std::uint16_t kDialog = 4313;
constexpr std::uint16_t kTexts = 4319;
constexpr std::int16_t kTextArt = 1;
constexpr const char* kApplication = "UQ  ";
constexpr std::int32_t KIND_CANCELBUTTON = 37, KIND_OKBUTTON = 39;

std::string Trim(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

template <std::size_t N>
void Setze(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

}  // namespace

c_dlg_Zust_Bem::c_dlg_Zust_Bem(Window* parent, std::uint8_t mode, const std::string& text)
    : ModalDialog(parent, ResId(kDialog)), m_mode(mode) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new ListBox(this, ResId(ID_TITLES)), ID_TITLES, KIND_LISTBOX);
  for (const std::uint16_t id : {36, 32, 37, 40}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  static_cast<Edit*>(add(new Edit(this, ResId(ID_TITLE)), ID_TITLE, KIND_EDIT))->SetMaxTextLen(40);
  static_cast<Edit*>(add(new MultiLineEdit(this, ResId(ID_REMARK)), ID_REMARK, KIND_MULTILINE))->SetMaxTextLen(3500);
  static_cast<Edit*>(add(new MultiLineEdit(this, ResId(ID_TEXT)), ID_TEXT, KIND_MULTILINE))->SetMaxTextLen(3500);
  for (const std::uint16_t id : {ID_ADD, ID_REMOVE, ID_PUT, ID_HELP}) add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON);
  add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  if (!text.empty()) m_controls.FindControl(ID_TEXT)->SetText(String(text));
  m_controls.Complete(ID_CANCEL, nullptr, 1, this);
  ut_LinkAsynchron(this);
}

c_dlg_Zust_Bem::~c_dlg_Zust_Bem() { ut_UnLinkAsynchron(this); }

ListBox* c_dlg_Zust_Bem::Titles() { return static_cast<ListBox*>(m_controls.FindControl(ID_TITLES)); }

std::string c_dlg_Zust_Bem::Where(std::int16_t user, const std::string& shortName) const {
  return " where KFTE_ANW_KURZ = " + sql_Quote(kApplication) + " AND KFTE_TEXT_ART = " + std::to_string(kTextArt) +
         " AND KFTE_BENU = " + std::to_string(user) + " AND KFTE_KB_KUERZEL = " + sql_Quote(shortName) + " ";
}

RC c_dlg_Zust_Bem::Activate() {
  if (m_initialised) return RC_OK;
  m_initialised = true;
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "Dialog wird jetzt initialisiert ...");
  for (const std::uint16_t id : {ID_ADD, ID_PUT, ID_REMOVE, ID_OK, ID_CANCEL})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(tl_MakeLink<&c_dlg_Zust_Bem::OnClick>(this));
  Titles()->SetSelectHdl(tl_MakeLink<&c_dlg_Zust_Bem::OnLbSelect>(this));
  for (const std::uint16_t id : {ID_REMARK, ID_TITLE})
    static_cast<Edit*>(m_controls.FindControl(id))->SetModifyHdl(tl_MakeLink<&c_dlg_Zust_Bem::OnModifyEdit>(this));
  m_user = cv2_nCurrentUser;
  m_shortName = Kxg_GetBenutzerName();
  m_whereUser = Where(m_user, m_shortName.empty() ? " " : m_shortName);
  m_wherePreset = Where(0, " ");
  RC rc = ReadDataFromDB(m_whereUser);
  if (m_mode == MODE_SELECT) {
    const RC preset = ReadDataFromDB(m_wherePreset);
    if (rc == RC_OK) rc = preset;
  }
  if (ut_TraceWord)
    ut_TracePrintf(__FILE__, __LINE__, rc == RC_OK
                                           ? "Der Dialog konnte mit den Datens\xE4tzen aus der Tabelle initialisiert werden."
                                           : "Der Dialog konnte nicht mit den Datens\xE4tzen aus der Tabelle initialisiert werden.");
  (void)OnModifyEdit(nullptr);
  Titles()->SetNoSelection();
  SetInputMode();
  return rc;
}

RC c_dlg_Zust_Bem::ReadDataFromDB(const std::string& where) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKFTE row;
  (void)sql_KVRRKFTE_Init(&row);
  for (rc = sql_KVRRKFTE_CRead(cv2_lDbIdDisk, where.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKFTE_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    if (row.KFTE_TITEL_ind != 0 || row.KFTE_TE_ind != 0) {
      rc = RC_FAIL;  // a pair without title or remark ends the list
      break;
    }
    (void)Titles()->InsertEntry(String(Trim(row.KFTE_TITEL)));
    m_remarks.push_back(Trim(row.KFTE_TE));
  }
  (void)sql_KVRRKFTE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return rc_NoRowIsOk(rc);
}

void c_dlg_Zust_Bem::SetInputMode() {
  if (m_mode == MODE_INPUT) {
    for (const std::uint16_t id : {std::uint16_t{ID_PUT}, std::uint16_t{ID_TEXT}, std::uint16_t{40}}) {
      m_controls.FindControl(id)->Enable(false);
      m_controls.FindControl(id)->Hide();
    }
    return;
  }
  for (const std::uint16_t id : {std::uint16_t{ID_REMARK}, std::uint16_t{ID_TITLE}, std::uint16_t{ID_ADD}, std::uint16_t{36}, std::uint16_t{32},
                                 std::uint16_t{ID_REMOVE}})
    m_controls.FindControl(id)->Enable(false);
  m_controls.FindControl(ID_ADD)->Hide();
  m_controls.FindControl(ID_REMOVE)->Hide();
  SetText(String(res_String(kTexts, 23)));
}

std::int32_t c_dlg_Zust_Bem::OnLbSelect(ListBox*) {
  ListBox* titles = Titles();
  if (titles->GetSelectEntryCount() > 0) {
    const std::uint16_t p = titles->GetSelectEntryPos();
    m_modified = false;
    m_controls.FindControl(ID_ADD)->Enable(false);
    m_controls.FindControl(ID_TITLE)->SetText(titles->GetEntry(p));
    m_controls.FindControl(ID_REMARK)->SetText(String(p < m_remarks.size() ? m_remarks[p] : std::string()));
    m_lastTitle = titles->GetEntry(p).Std();
    m_lastRemark = p < m_remarks.size() ? m_remarks[p] : std::string();
    m_controls.FindControl(ID_REMOVE)->Enable(true);
  } else {
    m_controls.FindControl(ID_REMOVE)->Enable(false);
  }
  if (m_mode == MODE_SELECT)
    for (const std::uint16_t id : {ID_REMARK, ID_TITLE, ID_ADD, ID_REMOVE}) m_controls.FindControl(id)->Enable(false);
  return 0;
}

std::int32_t c_dlg_Zust_Bem::OnModifyEdit(void*) {
  const std::string title = m_controls.FindControl(ID_TITLE)->GetText().Std();
  const std::string remark = m_controls.FindControl(ID_REMARK)->GetText().Std();
  if (title != m_lastTitle || remark != m_lastRemark) m_modified = true;
  m_controls.FindControl(ID_ADD)->Enable(!title.empty() && !remark.empty());
  m_lastTitle = title;
  m_lastRemark = remark;
  if (m_modified) {
    m_controls.FindControl(ID_REMOVE)->Enable(false);
    Titles()->SetNoSelection();
  }
  return 0;
}

void c_dlg_Zust_Bem::OnAdd() {
  const std::string title = m_controls.FindControl(ID_TITLE)->GetText().Std();
  const std::string remark = m_controls.FindControl(ID_REMARK)->GetText().Std();
  if (m_remarks.size() >= kMaxPairs) {
    char text[200];
    std::snprintf(text, sizeof text, res_String(kTexts, 24).c_str(), static_cast<int>(kMaxPairs));
    (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, std::string(), text);
    return;
  }
  if (remark.empty()) {
    (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, std::string(), res_String(kTexts, 22));
    return;
  }
  if (title.empty()) {
    (void)ui_ShowBox(this, BoxKind::Info, BOX_OK, std::string(), res_String(kTexts, 21));
    return;
  }
  const std::uint16_t p = Titles()->GetEntryPos(String(title));
  if (p == LISTBOX_ENTRY_NOTFOUND || p >= m_remarks.size()) {
    (void)Titles()->InsertEntry(String(title));
    m_remarks.push_back(remark);
  } else {
    m_remarks[p] = remark;
  }
  ClearEdits();
}

void c_dlg_Zust_Bem::OnRemove() {
  ListBox* titles = Titles();
  if (titles->GetSelectEntryCount() == 0) return;
  const std::uint16_t p = titles->GetSelectEntryPos();
  titles->RemoveEntry(p);
  if (p < m_remarks.size()) m_remarks.erase(m_remarks.begin() + p);
  titles->SetNoSelection();
  m_controls.FindControl(ID_REMOVE)->Enable(false);
  ClearEdits();
}

void c_dlg_Zust_Bem::ClearEdits() {
  m_controls.FindControl(ID_REMARK)->SetText(String());
  m_controls.FindControl(ID_TITLE)->SetText(String());
  m_controls.FindControl(ID_ADD)->Enable(false);
  m_lastTitle.clear();
  m_lastRemark.clear();
  m_modified = false;
}

void c_dlg_Zust_Bem::OnPutInText() {
  ListBox* titles = Titles();
  if (titles->GetSelectEntryCount() == 0) return;
  const std::uint16_t p = titles->GetSelectEntryPos();
  if (p >= m_remarks.size()) return;
  Window* text = m_controls.FindControl(ID_TEXT);
  text->SetText(String(text->GetText().Std() + m_remarks[p]));
}

RC c_dlg_Zust_Bem::SaveDatasInKFTE() {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  if (ut_TraceWord) ut_TracePrintf(__FILE__, __LINE__, "Die alten Datens\xE4tze werden gel\xF6scht.");
  rc = rc_NoRowIsOk(sql_KVRRKFTE_CDelete(cv2_lDbIdDisk, m_whereUser.c_str()));
  ListBox* titles = Titles();
  for (std::size_t p = 0; rc == RC_OK && p < m_remarks.size(); ++p) {
    t_KVRRKFTE row;
    (void)sql_KVRRKFTE_Init(&row);
    row.KFTE_TEXT_ART = kTextArt;
    Setze(row.KFTE_ANW_KURZ, kApplication);
    row.KFTE_BENU = m_user;
    row.KFTE_LNR = static_cast<std::int16_t>(p + 1);
    Setze(row.KFTE_KB_KUERZEL, m_shortName.empty() ? " " : m_shortName);
    Setze(row.KFTE_TITEL, titles->GetEntry(static_cast<std::uint16_t>(p)).Std());
    row.KFTE_TITEL_ind = 0;
    Setze(row.KFTE_TE, m_remarks[p]);
    row.KFTE_TE_ind = 0;
    rc = sql_KVRRKFTE_Insert(cv2_lDbIdDisk, &row);
    if (rc == RC_DBCLASS1) rc = sql_KVRRKFTE_Update(cv2_lDbIdDisk, &row);
  }
  if (rc == RC_OK) return sql_TaCommit(ta, nullptr);
  (void)sql_TaAbort(ta);
  return rc;
}

std::int32_t c_dlg_Zust_Bem::OnClick(Button* button) {
  switch (m_controls.GetId(button)) {
    case ID_ADD: OnAdd(); break;
    case ID_REMOVE: OnRemove(); break;
    case ID_PUT: OnPutInText(); break;
    case ID_OK: {
      RC rc = RC_OK;
      if (m_mode == MODE_INPUT)
        rc = SaveDatasInKFTE();
      else
        m_handover = m_controls.FindControl(ID_TEXT)->GetText().Std();
      if (rc == RC_OK)
        EndDialog(0);
      else if (ut_TraceWord)
        ut_TracePrintf(__FILE__, __LINE__,
                       "Der Dialog konnte nicht mit OK-beendet werden, weil die Daten nicht in die KVRRKFTE "
                       "geschrieben werden konnten.");
      break;
    }
    case ID_CANCEL: EndDialog(2); break;
    default: break;
  }
  return 0;
}

std::int16_t c_dlg_Zust_Bem::Execute() {
  (void)Activate();
  return ModalDialog::Execute();
}
