// The print-list administration dialog: loading the list, the choices of
// query, layout and filter, and storing the list.
#include "print/c_kxdpr01.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "print/c_kxdli01.h"
#include "print/c_ll_io.h"
#include "print/kx_meldung.h"
#include "tables/kvrrkdab.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrktaf.h"
#include "toolkit/utc_comb.h"
#include "print/dru_lesend.h"

namespace {

constexpr std::uint16_t kAccel = 4884;
constexpr std::size_t kNameLen = 32;
constexpr std::size_t kBemLen = 500;
// The characters a list name may hold (Windows-1252), tested upper-cased.
constexpr const char kErlaubt[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-\xF6\xE4\xFC\xD6\xC4\xDC\xDF #+,.:<>()/$%&\xA7!\xD1";

constexpr utc_FocusRow kTabOrder[] = {
    {42, 23, 44, 0, 0}, {44, 42, 48, 0, 0}, {48, 44, 46, 0, 0}, {46, 48, 50, 0, 0}, {50, 46, 53, 0, 0},
    {53, 50, 54, 0, 0}, {54, 53, 57, 0, 0}, {57, 54, 59, 0, 0}, {59, 57, 61, 0, 0}, {61, 59, 63, 0, 0},
    {63, 61, 21, 0, 0}, {21, 63, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 42, 0, 0}, {0, 0, 0, 0, 0}};
constexpr utc_FocusRow kDirections[] = {
    {50, 23, 21, 0, 0}, {21, 50, 22, 0, 0}, {22, 21, 23, 0, 0}, {23, 22, 50, 0, 0}, {0, 0, 0, 0, 0}};

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Copy(char* column, std::size_t size, const std::string& text) {
  std::memset(column, 0, size);
  std::memcpy(column, text.data(), std::min(text.size(), size - 1));
}
#define DPR_SET(column, text) Copy(column, sizeof column, text)

std::int16_t Box(Window* parent, BoxKind kind, std::uint16_t style, const std::string& text) {
  return ui_ShowBox(parent, kind, style, std::string(), text);
}

}  // namespace

RC CheckDruckproduktName(const std::string& name) {
  std::string s = name.substr(0, std::min(name.size(), kNameLen));
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return RC_DLI_NAME;
  s = Trim(s.substr(first));
  if (s.empty() || s.size() > kNameLen) return RC_DLI_NAME;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Upper-casing of Windows-1252: ASCII and the accented lower-case letters.
    const char up = static_cast<char>(u >= 'a' && u <= 'z'                          ? u - 32
                                      : (u >= 0xE0 && u <= 0xFE && u != 0xF7) ? u - 32
                                                                               : u);
    if (std::strchr(kErlaubt, up) == nullptr || up == '\0') return RC_DLI_NAME;
  }
  return RC_OK;
}

c_KXDPR01::c_KXDPR01(Window* parent, const String& name, std::int16_t mode, c_kxgKVRRKBKB_List* users)
    : ModalDialog(parent, ResId(DLG_KXDPR01)), m_nMode(mode), m_sName(name), m_pUsers(users) {
  m_pAccel = std::make_unique<Accelerator>(ResId(kAccel));
  m_pAccel->SetSelectHdl(tl_MakeLink<&c_KXDPR01::AcceleratorHdl>(this));
  if (Application* app = ui_GetApplication()) app->InsertAccel(m_pAccel.get());
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new Edit(this, ResId(DPR_ED_NAME)), DPR_ED_NAME, KIND_EDIT);
  for (std::uint16_t id : {DPR_CO_ABFRAGE, DPR_CO_LAYOUT, DPR_CO_FILTER})
    add(new utc_ComboBox(this, ResId(id)), id, KIND_COMBOBOX_LIST);
  add(new PushButton(this, ResId(DPR_PB_FILTER)), DPR_PB_FILTER, KIND_PUSHBUTTON);
  for (std::uint16_t id : {DPR_CB_FILTER, DPR_CB_DRUCK}) add(new CheckBox(this, ResId(id)), id, KIND_CHECKBOX);
  for (std::uint16_t id : {DPR_ED_ERST, DPR_ED_LAE, DPR_ED_DATUM}) add(new Edit(this, ResId(id)), id, KIND_EDIT);
  add(new MultiLineEdit(this, ResId(DPR_ED_BEM)), DPR_ED_BEM, KIND_MULTILINE);
  add(new OKButton(this, ResId(DPR_PB_OK)), DPR_PB_OK, KIND_PUSHBUTTON);
  add(new CancelButton(this, ResId(DPR_PB_CANCEL)), DPR_PB_CANCEL, 37);
  add(new HelpButton(this, ResId(DPR_PB_HELP)), DPR_PB_HELP, 36);
  for (std::uint16_t id : {40, 52, 55}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (std::uint16_t id : {41, 43, 45, 49, 56, 58, 60, 62}) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  m_controls.Complete(DPR_ED_NAME, m_pAccel.get(), 1, this);
  m_vorherFokus = m_controls.SetFocusHdl(tl_MakeLink<&c_KXDPR01::CommonFocusHandler>(this));
  static_cast<Button*>(m_controls.FindControl(DPR_PB_OK))->SetClickHdl(tl_MakeLink<&c_KXDPR01::PbOKClickHdl>(this));
  static_cast<Button*>(m_controls.FindControl(DPR_PB_CANCEL))
      ->SetClickHdl(tl_MakeLink<&c_KXDPR01::PbCancelClickHdl>(this));
  static_cast<Button*>(m_controls.FindControl(DPR_PB_FILTER))
      ->SetClickHdl(tl_MakeLink<&c_KXDPR01::PbEditClickHdl>(this));
  for (std::uint16_t id : {DPR_CO_ABFRAGE, DPR_CO_LAYOUT, DPR_CO_FILTER}) {
    Combo(id).Init(&m_controls, Link());
    Combo(id).SetCloseUpHdl(tl_MakeLink<&c_KXDPR01::CoCloseUpHdl>(this));
    Combo(id).SetReadOnly(true);
  }
  for (std::uint16_t id : {DPR_ED_NAME, DPR_ED_ERST, DPR_ED_LAE, DPR_ED_DATUM})
    static_cast<Edit*>(m_controls.FindControl(id))->SetReadOnly(true);
  static_cast<Edit*>(m_controls.FindControl(DPR_ED_NAME))->SetMaxTextLen(kNameLen);
  static_cast<Edit*>(m_controls.FindControl(DPR_ED_BEM))->SetMaxTextLen(kBemLen);
  (void)Kx_CheckRC(Show_KDLI_Data());
  auto* edit = static_cast<Edit*>(m_controls.FindControl(DPR_ED_NAME));
  const std::uint16_t len = static_cast<std::uint16_t>(edit->GetText().Std().size());
  edit->SetSelection(m_nMode == 0 ? Selection(0, len) : Selection(len, len));
}

c_KXDPR01::~c_KXDPR01() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(m_pAccel.get());
}

std::int16_t c_KXDPR01::Execute() { return m_bShow ? ModalDialog::Execute() : 0; }

utc_ComboBox& c_KXDPR01::Combo(std::uint16_t id) const {
  return *static_cast<utc_ComboBox*>(m_controls.FindControl(id));
}

RC c_KXDPR01::Show_KDLI_Data() {
  m_sOperation = "c_KXDPR01::Show_KDLI_Data";
  (void)sql_KVRRKDLI_Init(&m_kdli);
  const std::string name = Trim(m_sName.Std());
  RC rc = dru_Lesend([this, &name] {
    std::string clause = "WHERE KDLI_LISTE = ";
    sql_AppendQuoted(clause, name);
    RC r = sql_KVRRKDLI_CRead(cv2_lDbIdDisk, clause.c_str(), &m_kdli);
    (void)sql_KVRRKDLI_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return r;
  });
  m_geladen = m_kdli;
  if (rc == RC_NOROW) {
    if (!name.empty()) {
      if (Box(this, BoxKind::Query, BOX_YES_NO, res_String(4483, 2)) != BOXRET_YES) {
        m_bShow = false;
        return RC_CANCEL;
      }
      m_nMode = 0;
    } else {
      m_sName = String(res_String(4483, 1));
      m_nMode = 0;
    }
    (void)sql_KVRRKDLI_Init(&m_kdli);
    rc = RC_OK;
  }
  if (rc == RC_OK && m_nMode == 0) {
    static_cast<Edit*>(m_controls.FindControl(DPR_ED_NAME))->SetReadOnly(false);
    DPR_SET(m_kdli.KDLI_LISTE, Trim(m_sName.Std()));
    m_kdli.KDLI_BENU_ERST = cv2_nCurrentUser;
    m_kdli.KDLI_BENU_LAE = cv2_nCurrentUser;
    m_geladen = m_kdli;
  }
  if (rc == RC_OK) rc = Show_Simple_Data();
  if (rc == RC_OK) rc = Show_KDAB_Data();
  if (rc == RC_OK) rc = Show_KDAL_Data(Trim(m_kdli.KDLI_ABFRAGE));
  if (rc == RC_OK) rc = Show_KTAF_Data(Trim(m_kdli.KDLI_ABFRAGE));
  return rc;
}

RC c_KXDPR01::Show_Simple_Data() {
  m_sOperation = "c_KXDPR01::Show_Simple_Data";
  m_controls.FindControl(DPR_ED_NAME)->SetText(String(Trim(m_kdli.KDLI_LISTE)));
  static_cast<CheckBox*>(m_controls.FindControl(DPR_CB_FILTER))->Check(m_kdli.KDLI_KZ_FILTER != 0);
  static_cast<CheckBox*>(m_controls.FindControl(DPR_CB_DRUCK))->Check(m_kdli.KDLI_KZ_DRUCK != 0);
  char date[16] = {0};
  if (m_kdli.KDLI_ZP_LAE.range != 0) (void)sqlt_DtFormat(date, sizeof date, "%d.%m.%y", m_kdli.KDLI_ZP_LAE);
  m_controls.FindControl(DPR_ED_DATUM)->SetText(String(date));
  m_controls.FindControl(DPR_ED_BEM)->SetText(String(m_kdli.KDLI_BEM_ind == -1 ? "" : Trim(m_kdli.KDLI_BEM)));
  bool known = true;
  auto user = [this, &known](std::int16_t number) {
    if (m_pUsers != nullptr && m_pUsers->HasKey(number)) return m_pUsers->GetText(number);
    known = false;
    return String(res_String(4400, 60));
  };
  m_controls.FindControl(DPR_ED_ERST)->SetText(user(m_kdli.KDLI_BENU_ERST));
  m_controls.FindControl(DPR_ED_LAE)->SetText(user(m_kdli.KDLI_BENU_LAE));
  m_bUsersKnown = known;
  return RC_OK;
}

RC c_KXDPR01::Show_KDAB_Data() {
  m_sOperation = "c_KXDPR01::Show_KDAB_Data";
  utc_ComboBox& abfrage = Combo(DPR_CO_ABFRAGE);
  for (std::uint16_t id : {DPR_CO_ABFRAGE, DPR_CO_LAYOUT, DPR_CO_FILTER}) {
    Combo(id).ClearEntries();
    Combo(id).SetText(String());
  }
  const RC rc = dru_Lesend([&abfrage] {
    std::string clause = "WHERE KDAB_ABFRAGE IN (";
    const std::uint16_t items[] = {68, 66, 65, 67, 69};
    for (std::size_t i = 0; i < 5; ++i) {
      if (i > 0) clause += ",";
      sql_AppendQuoted(clause, res_String(4977, items[i]));
    }
    clause += ")";
    t_KVRRKDAB row;
    (void)sql_KVRRKDAB_Init(&row);
    RC r = sql_KVRRKDAB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    for (; r == RC_OK; r = sql_KVRRKDAB_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const String name(Trim(row.KDAB_ABFRAGE));
      if (abfrage.GetEntryPos(name) == LISTBOX_ENTRY_NOTFOUND) abfrage.InsertEntry(name);
    }
    (void)sql_KVRRKDAB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc_NoRowIsOk(r);
  });
  if (rc != RC_OK) return rc;
  if (abfrage.GetEntryCount() == 0) {
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(4483, 7));
    return RC_CANCEL;
  }
  const String query(Trim(m_kdli.KDLI_ABFRAGE));
  if (abfrage.GetEntryPos(query) != LISTBOX_ENTRY_NOTFOUND) {
    abfrage.SetTextAndSelect(query);
    return RC_OK;
  }
  if (m_nMode != 1) return RC_CANCEL;
  (void)Box(this, BoxKind::Info, BOX_OK, Kx_ResFormat(4483, 6, query.Std()));
  abfrage.SetTextAndSelect(abfrage.GetEntry(0));
  DPR_SET(m_kdli.KDLI_ABFRAGE, abfrage.GetEntry(0).Std());
  return RC_OK;
}

RC c_KXDPR01::Show_KDAL_Data(const std::string& query) {
  m_sOperation = "c_KXDPR01::Show_KDAL_Data";
  utc_ComboBox& layout = Combo(DPR_CO_LAYOUT);
  for (std::uint16_t id : {DPR_CO_LAYOUT, DPR_CO_FILTER}) {
    Combo(id).ClearEntries();
    Combo(id).SetText(String());
  }
  const RC rc = dru_Lesend([&layout, &query] {
    std::string clause = "WHERE KDAL_ABFRAGE = ";
    sql_AppendQuoted(clause, query);
    clause += " ORDER BY KDAL_LAYOUT";
    t_KVRRKDAL row;
    (void)sql_KVRRKDAL_Init(&row);
    RC r = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    for (; r == RC_OK; r = sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      std::free(row.KDAL_DATEN.buffer);
      row.KDAL_DATEN.buffer = nullptr;
      const String name(Trim(row.KDAL_LAYOUT));
      if (layout.GetEntryPos(name) == LISTBOX_ENTRY_NOTFOUND) layout.InsertEntry(name);
    }
    (void)sql_KVRRKDAL_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc_NoRowIsOk(r);
  });
  if (rc != RC_OK) return rc;
  if (layout.GetEntryCount() == 0) {
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(4483, 9));
    return RC_CANCEL;
  }
  const String name(Trim(m_kdli.KDLI_LAYOUT));
  if (layout.GetEntryPos(name) != LISTBOX_ENTRY_NOTFOUND) {
    layout.SetTextAndSelect(name);
    return RC_OK;
  }
  if (m_nMode == 1) (void)Box(this, BoxKind::Info, BOX_OK, Kx_ResFormat(4483, 8, name.Std()));
  layout.SetTextAndSelect(layout.GetEntry(0));
  DPR_SET(m_kdli.KDLI_LAYOUT, layout.GetEntry(0).Std());
  return RC_OK;
}

RC c_KXDPR01::Show_KTAF_Data(const std::string& query) {
  m_sOperation = "c_KXDPR01::Show_KTAF_Data";
  utc_ComboBox& filter = Combo(DPR_CO_FILTER);
  filter.ClearEntries();
  filter.SetText(String());
  const RC rc = dru_Lesend([&filter, &query] {
    std::string clause = "WHERE KTAF_ABFRAGE = ";
    sql_AppendQuoted(clause, query);
    clause += " ORDER BY KTAF_NAME";
    t_KVRRKTAF row;
    (void)sql_KVRRKTAF_Init(&row);
    RC r = sql_KVRRKTAF_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
    for (; r == RC_OK; r = sql_KVRRKTAF_CRead(cv2_lDbIdDisk, nullptr, &row)) {
      const String name(Trim(row.KTAF_NAME));
      if (filter.GetEntryPos(name) == LISTBOX_ENTRY_NOTFOUND) filter.InsertEntry(name);
    }
    (void)sql_KVRRKTAF_CRead(cv2_lDbIdDisk, nullptr, nullptr);
    return rc_NoRowIsOk(r);
  });
  if (rc != RC_OK) return rc;
  if (filter.GetEntryCount() == 0) {
    (void)Box(this, BoxKind::Info, BOX_OK, res_String(4483, 4));
    return RC_CANCEL;
  }
  const String name(Trim(m_kdli.KDLI_KTAF_NAME));
  if (filter.GetEntryPos(name) != LISTBOX_ENTRY_NOTFOUND) {
    filter.SetTextAndSelect(name);
    return RC_OK;
  }
  if (m_nMode == 1) (void)Box(this, BoxKind::Info, BOX_OK, Kx_ResFormat(4483, 10, name.Std()));
  filter.SetTextAndSelect(filter.GetEntry(0));
  DPR_SET(m_kdli.KDLI_KTAF_NAME, filter.GetEntry(0).Std());
  return RC_OK;
}

std::int32_t c_KXDPR01::CoCloseUpHdl(void* combo) {
  m_controls.PushState(nullptr);
  RC rc = RC_OK;
  const std::string text = static_cast<utc_ComboBox*>(combo)->GetText().Std();
  if (combo == &Combo(DPR_CO_ABFRAGE)) {
    DPR_SET(m_kdli.KDLI_ABFRAGE, text);
    rc = Show_KDAL_Data(Trim(m_kdli.KDLI_ABFRAGE));
    if (rc == RC_OK) rc = Show_KTAF_Data(Trim(m_kdli.KDLI_ABFRAGE));
  } else if (combo == &Combo(DPR_CO_FILTER)) {
    DPR_SET(m_kdli.KDLI_KTAF_NAME, text);
  } else if (combo == &Combo(DPR_CO_LAYOUT)) {
    DPR_SET(m_kdli.KDLI_LAYOUT, text);
    rc = Show_KTAF_Data(Trim(m_kdli.KDLI_ABFRAGE));
  }
  m_controls.PopState();
  (void)Kx_CheckRC(rc);
  return 0;
}

std::int32_t c_KXDPR01::CommonFocusHandler(void* control) {
  const std::uint16_t id = m_controls.GetFocusId();
  if (Window* focus = m_controls.GetFocusControl()) Kxg_ZeigeTitel(focus);
  if (id == DPR_CO_FILTER) {
    const bool ready = !Combo(DPR_CO_ABFRAGE).GetText().IsEmpty() && !Combo(DPR_CO_LAYOUT).GetText().IsEmpty();
    m_controls.FindControl(DPR_PB_FILTER)->Enable(ready);
  } else if (id != DPR_PB_FILTER && id != 0) {
    m_controls.FindControl(DPR_PB_FILTER)->Enable(false);
  }
  return m_vorherFokus.Call(control);
}

std::int32_t c_KXDPR01::PbEditClickHdl(void*) {
  m_controls.PushState(nullptr);
  const std::string query = Trim(Combo(DPR_CO_ABFRAGE).GetText().Std());
  std::string chosen;
  const RC rc = DLI_EditFilter(this, query, Trim(Combo(DPR_CO_FILTER).GetText().Std()), &chosen);
  if (rc == RC_OK && !chosen.empty()) DPR_SET(m_kdli.KDLI_KTAF_NAME, chosen);
  m_controls.PopState();
  // Filters may have been saved or deleted meanwhile.
  (void)Kx_CheckRC(rc == RC_OK || rc == RC_CANCEL ? Show_KTAF_Data(query) : rc);
  return 0;
}

RC c_KXDPR01::Compare_KDLI(const t_KVRRKDLI& row) const {
  const bool same = Trim(row.KDLI_LISTE) == Trim(m_geladen.KDLI_LISTE) &&
                    Trim(row.KDLI_ABFRAGE) == Trim(m_geladen.KDLI_ABFRAGE) &&
                    Trim(row.KDLI_LAYOUT) == Trim(m_geladen.KDLI_LAYOUT) &&
                    Trim(row.KDLI_KTAF_NAME) == Trim(m_geladen.KDLI_KTAF_NAME) &&
                    Trim(row.KDLI_BEM_ind == -1 ? "" : row.KDLI_BEM) ==
                        Trim(m_geladen.KDLI_BEM_ind == -1 ? "" : m_geladen.KDLI_BEM) &&
                    row.KDLI_KZ_FILTER == m_geladen.KDLI_KZ_FILTER && row.KDLI_KZ_DRUCK == m_geladen.KDLI_KZ_DRUCK;
  return same ? RC_OK : RC_FAIL;
}

RC c_KXDPR01::Save_KDLI_Data() {
  m_sOperation = "c_KXDPR01::Save_KDLI_Data";
  t_KVRRKDLI row = m_geladen;
  const std::string name = m_controls.FindControl(DPR_ED_NAME)->GetText().Std();
  DPR_SET(row.KDLI_LISTE, name.substr(0, std::min(name.size(), kNameLen)));
  DPR_SET(row.KDLI_ABFRAGE, Combo(DPR_CO_ABFRAGE).GetText().Std());
  DPR_SET(row.KDLI_LAYOUT, Combo(DPR_CO_LAYOUT).GetText().Std());
  DPR_SET(row.KDLI_KTAF_NAME, Combo(DPR_CO_FILTER).GetText().Std());
  row.KDLI_KZ_FILTER = static_cast<CheckBox*>(m_controls.FindControl(DPR_CB_FILTER))->IsChecked() ? 1 : 0;
  row.KDLI_KZ_DRUCK = static_cast<CheckBox*>(m_controls.FindControl(DPR_CB_DRUCK))->IsChecked() ? 1 : 0;
  const std::string bem = m_controls.FindControl(DPR_ED_BEM)->GetText().Std();
  DPR_SET(row.KDLI_BEM, bem.substr(0, std::min(bem.size(), kBemLen)));
  row.KDLI_BEM_ind = 0;
  if (Compare_KDLI(row) == RC_OK && m_bUsersKnown) return RC_OK;
  row.KDLI_BENU_LAE = cv2_nCurrentUser;
  if (!m_bUsersKnown) row.KDLI_BENU_ERST = cv2_nCurrentUser;
  // The identifier columns hold six characters: they take the user's short
  // name, which has that width, rather than a cut login identifier.
  DPR_SET(row.KDLI_KB_KUE_ERS, GetUserShortName(row.KDLI_BENU_ERST, nullptr).Std());
  DPR_SET(row.KDLI_KB_KUE_LAE, GetUserShortName(row.KDLI_BENU_LAE, nullptr).Std());
  DPR_SET(row.KDLI_LKZ, "D  ");
  DPR_SET(row.KDLI_SPR, "D  ");
  DPR_SET(row.KDLI_KZ_V_LISTE, " ");
  if (Box(this, BoxKind::Query, BOX_YES_NO, res_String(4485, 8)) != BOXRET_YES) return RC_OK;
  if (CheckDruckproduktName(name) != RC_OK) {
    (void)Box(this, BoxKind::Error, BOX_OK, res_String(4483, 13));
    return RC_DLI_GEMELDET;
  }
  for (std::uint16_t id : {DPR_ED_NAME, DPR_CO_ABFRAGE, DPR_CO_LAYOUT, DPR_CO_FILTER, DPR_ED_ERST, DPR_ED_LAE}) {
    if (Trim(m_controls.FindControl(id)->GetText().Std()).empty()) {
      (void)Box(this, BoxKind::Error, BOX_OK, res_String(4483, 12));
      return RC_CANCEL;
    }
  }
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  if (m_nMode == 0) {
    rc = sql_KVRRKDLI_Insert(cv2_lDbIdDisk, &row);
  } else if (m_nMode == 1) {
    rc = sql_KVRRKDLI_Update(cv2_lDbIdDisk, &row);
  } else {
    rc = RC_FAIL;
  }
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
  } else {
    rc = sql_TaCommit(ta, nullptr);
  }
  if (rc == RC_DBCLASS1) {
    (void)Box(this, BoxKind::Info, BOX_OK, res_String(4483, 3));
    return RC_CANCEL;
  }
  if (rc == RC_OK) m_kdli = row;
  return rc;
}

std::int32_t c_KXDPR01::PbOKClickHdl(void*) {
  m_controls.PushState(nullptr);
  const RC rc = Save_KDLI_Data();
  m_controls.PopState();
  if (rc == RC_OK) {
    EndDialog(2);
  } else {
    (void)Kx_CheckRC(rc);
  }
  return 0;
}

std::int32_t c_KXDPR01::PbCancelClickHdl(void*) {
  EndDialog(2);
  return 0;
}

std::int32_t c_KXDPR01::AcceleratorHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if (code == 47) {
    EndDialog(2);
  } else if (code >= 1 && code <= 4) {
    m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kDirections);
  } else if (code == 10 || code == 11) {
    m_controls.SwitchFocus(KeyEvent(0, accel->GetCurKeyCode()), kTabOrder);
  }
  return 0;
}

RC c_KXDPR01::Kx_CheckRC(RC rc) {
  if (rc == RC_DLI_GEMELDET) return RC_OK;
  return DLI_CheckRC(this, rc, m_sOperation);
}
