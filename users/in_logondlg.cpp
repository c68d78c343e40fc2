#include "users/in_logondlg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_power.h"
#include "users/bv_logon.h"
#include "users/bv_ta.h"
#include "users/cv2_user.h"
#include "users/in_userlistdlg.h"

namespace {

constexpr std::uint16_t DLG_LOGON = 22310;
constexpr std::uint16_t LOGON_TEXTS = 22410;
constexpr std::uint16_t ITEM_NEW_PASSWORDS_DIFFER = 29;
constexpr std::uint16_t ID_OK = 20, ID_CANCEL = 21, ID_HELP = 23, ID_NAME_LABEL = 24, ID_PWD_LABEL = 25,
                        ID_PASSWORD = 26, ID_NAME = 27, ID_NEW = 28, ID_REPEAT = 29, ID_NEW_LABEL = 30,
                        ID_REPEAT_LABEL = 31, ID_LOCK = 32;
constexpr std::int32_t LOCK_ROW_HEIGHT = 24;
constexpr std::int32_t KIND_OKBUTTON = 39, KIND_CANCELBUTTON = 37, KIND_HELPBUTTON = 36;
constexpr std::int16_t RESULT_OK = 0;
constexpr std::int16_t RESULT_CANCEL = 2;
constexpr const char* kSection = "TBCV2";

// Upper case by the program's locale (the toolkit's rule without one).
String ToUpper(const String& text) {
  String upper = text;
  cv2_ToUpper(upper);
  return upper;
}

// Built-in technical users and "ADMIN" are never offered nor remembered.
bool IsReservedName(const char* name) {
  return sb_FindSystemUser(name) >= 0 || strcasecmp(name, "ADMIN") == 0;
}

// The lock check box exists only for these database kinds and this
// application code.
bool WithLockBox() {
  return (cv2_cKDBType == 30 || cv2_cKDBType == 31) && std::strncmp(ProgInfo.szAnwKurz, "JW  ", 4) == 0;
}

// The operating system's name of the user running the program.
String OsUserName() {
  const passwd* entry = ::getpwuid(::geteuid());
  if (entry != nullptr && entry->pw_name != nullptr) return String(entry->pw_name);
  const char* name = std::getenv("USER");
  return String(name != nullptr ? name : "");
}

std::string ReadSetting(const char* key, const String& file) {
  std::string value;
  (void)IN_GetPrivateProfileString(kSection, key, value, file.GetStr());
  return value;
}

void Trace(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", text);
}

}  // namespace

cv2_LogonDialog::cv2_LogonDialog(Window* parent) : ModalDialog(parent, ResId(DLG_LOGON)), m_parent(parent) {
  Trace("cv2_LogonDialog::cv2_LogonDialog Entry");
  auto add = [this](auto* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
    return control;
  };
  add(new FixedText(this, ResId(ID_NAME_LABEL)), ID_NAME_LABEL, KIND_FIXEDTEXT);
  m_name = add(new utc_ComboBox(this, ResId(ID_NAME)), ID_NAME, KIND_COMBOBOX);
  m_passwordLabel = add(new FixedText(this, ResId(ID_PWD_LABEL)), ID_PWD_LABEL, KIND_FIXEDTEXT);
  m_password = add(new Edit(this, ResId(ID_PASSWORD)), ID_PASSWORD, KIND_EDIT);
  m_newLabel = add(new FixedText(this, ResId(ID_NEW_LABEL)), ID_NEW_LABEL, KIND_FIXEDTEXT);
  m_newPassword = add(new Edit(this, ResId(ID_NEW)), ID_NEW, KIND_EDIT);
  m_repeatLabel = add(new FixedText(this, ResId(ID_REPEAT_LABEL)), ID_REPEAT_LABEL, KIND_FIXEDTEXT);
  m_repeat = add(new Edit(this, ResId(ID_REPEAT)), ID_REPEAT, KIND_EDIT);
  m_ok = add(new PushButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  m_cancel = add(new PushButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  if (WithLockBox()) {
    m_lock = add(new CheckBox(this, ResId(ID_LOCK)), ID_LOCK, KIND_CHECKBOX);
  } else {
    for (Window* button : {static_cast<Window*>(m_ok), static_cast<Window*>(m_cancel),
                           m_controls.FindControl(ID_HELP)}) {
      const Point pos = button->GetPosPixel();
      button->SetPosPixel(Point{pos.x, pos.y - LOCK_ROW_HEIGHT});
    }
    const Size size = GetSizePixel();
    SetSizePixel(Size{size.width, size.height - LOCK_ROW_HEIGHT});
  }
  m_name->Init(&m_controls, Link());
  m_controls.Complete(ID_NAME, nullptr, 1, this);

  if (Application* app = ui_GetApplication()) {
    while (app->IsWait()) {
      app->LeaveWait();
      ++m_waitDepth;
    }
  }

  m_controls.SetFocusHdl(tl_MakeLink<&cv2_LogonDialog::FocusHandler>(this));
  m_ok->SetClickHdl(tl_MakeLink<&cv2_LogonDialog::OkHandler>(this));
  m_cancel->SetClickHdl(tl_MakeLink<&cv2_LogonDialog::CancelHandler>(this));
  m_name->SetModifyHdl(tl_MakeLink<&cv2_LogonDialog::TypingHandler>(this));
  m_name->GetList()->SetSelectHdl(tl_MakeLink<&cv2_LogonDialog::TypingHandler>(this));
  m_name->SetCloseUpHdl(tl_MakeLink<&cv2_LogonDialog::NameHandler>(this));
  for (Edit* edit : {m_password, m_newPassword, m_repeat})
    edit->SetModifyHdl(tl_MakeLink<&cv2_LogonDialog::TypingHandler>(this));

  FillUsers();
  Preselect();
  if (m_lock != nullptr) m_lock->Check(ReadSetting("LOCK_LOGIN", cv2_sTbwinIni) == "1");

  const std::string timeout = ReadSetting("LOGON_TIMEOUT", cv2_sTbwinIni);
  if (!timeout.empty()) m_timeout = static_cast<std::uint32_t>(std::strtoul(timeout.c_str(), nullptr, 10)) * 1000;
  m_timer.SetTimeoutHdl(tl_MakeLink<&cv2_LogonDialog::TimeoutHandler>(this));
  if (m_timeout != 0) {
    m_timer.SetTimeout(m_timeout);
    m_timer.Start();
  }

  ApplyRules();
  uCenterDialog(this, nullptr, nullptr);
  std::string code(ProgInfo.szAnwKurz);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  std::string title = "[" + code + "] " + GetText().Std();
  // This program keeps no branch text; only the "-par" marker is shown.
  if (cv2_bParMarker) title += " (P)";
  SetText(String(title));
  Trace("cv2_LogonDialog::cv2_LogonDialog Exit");
}

cv2_LogonDialog::~cv2_LogonDialog() {
  m_timer.Stop();
  if (Application* app = ui_GetApplication()) {
    for (; m_waitDepth > 0; --m_waitDepth) app->EnterWait();
  }
}

void cv2_LogonDialog::FillUsers() {
  std::vector<std::unique_ptr<t_KVRRKBKB>> all;
  const std::int16_t ownTa = 1;
  if (BV_GetUserList(&all, &ownTa, "KBKB_BENU_ID") != RC_OK) return;
  for (std::unique_ptr<t_KVRRKBKB>& row : all) {
    bv_TrimRight(row->KBKB_BENU_ID);
    if (std::strcmp(row->KBKB_KZ_AKTIV, "A") != 0 || IsReservedName(row->KBKB_BENU_ID)) continue;
    if (row->KBKB_ZUG_SCHL != -1 && cv2_cKDBType != 30) continue;
    m_name->InsertEntry(String(row->KBKB_BENU_ID));
    m_users.push_back(std::move(row));
  }
}

bool cv2_LogonDialog::IsOffered(const String& name) const {
  return !name.IsEmpty() && m_name->GetEntryPos(name) != LISTBOX_ENTRY_NOTFOUND;
}

void cv2_LogonDialog::Preselect() {
  const String favourite(ReadSetting("FAVOURITE", cv2_sIniFile));
  if (!favourite.IsEmpty() && IsOffered(favourite)) {
    m_name->SelectEntry(favourite);
    m_password->GrabFocus();
  } else {
    String osName = ToUpper(OsUserName());
    const std::string text = osName.Std();
    osName = String(text.substr(0, text.find('.')));
    if (!osName.IsEmpty()) {
      m_name->SetTextAndSelect(osName);
      m_arrangeList = true;
      if (IsOffered(osName)) {
        m_arrangeList = false;
        m_password->GrabFocus();
      }
    } else {
      if (m_name->GetEntryCount() > 0) m_name->SelectEntryPos(0);
      m_name->GrabFocus();
      m_arrangeList = true;
    }
  }
  if (m_name->GetEntryCount() == 0) m_arrangeList = false;
}

void cv2_LogonDialog::ApplyRules() {
  if (!m_name->GetText().IsEmpty()) {
    m_password->Enable();
    m_passwordLabel->Enable();
    ApplyLockRule();
  } else {
    m_password->Disable();
    m_passwordLabel->Disable();
    m_password->SetText(String());
  }
  const bool withPassword = !m_password->GetText().IsEmpty();
  m_newPassword->Enable(withPassword);
  m_newLabel->Enable(withPassword);
  m_ok->Enable(withPassword);
  if (!withPassword) m_newPassword->SetText(String());
  const bool withNew = !m_newPassword->GetText().IsEmpty();
  m_repeat->Enable(withNew);
  m_repeatLabel->Enable(withNew);
  if (!withNew) m_repeat->SetText(String());
}

void cv2_LogonDialog::ApplyLockRule() {
  if (m_lock == nullptr) return;
  const String name = m_name->GetText();
  if (strcasecmp(name.GetStr(), "UPDATE") == 0) {
    m_lock->Check(true);
    m_lock->Disable();
    return;
  }
  const std::string wanted = name.Std();
  for (const std::unique_ptr<t_KVRRKBKB>& row : m_users) {
    if (wanted != row->KBKB_BENU_ID) continue;
    bv_Ta ta(cv2_lDbIdDisk, 1, false);
    if (ta.Started() != RC_OK) return;
    const cv2_USER user(row->KBKB_BENU_ID, 1);
    const bool mayLock = user.HasRight(SB_RIGHT_LOCK_LOGON) != 0;
    if (!mayLock) m_lock->Check(false);
    m_lock->Enable(mayLock);
    ta.Abort();
    return;
  }
}

void cv2_LogonDialog::RestartTimer() {
  if (!m_timer.IsActive()) return;
  m_timer.Stop();
  m_timer.Start();
}

String cv2_LogonDialog::GetLoginName() const { return m_name->GetText(); }
String cv2_LogonDialog::GetPassword() const { return m_password->GetText(); }
String cv2_LogonDialog::GetNewPassword() const { return m_newPassword->GetText(); }

void cv2_LogonDialog::ClearPasswords() {
  for (Edit* edit : {m_password, m_newPassword, m_repeat}) edit->SetText(String());
  ApplyRules();
}

std::int32_t cv2_LogonDialog::TypingHandler(void* control) {
  // Only the login name is upper-cased as it is typed: passwords are
  // compared exactly, so upper-casing them would lock out every password
  // with a small letter.
  if (control == m_name) {
    const String text = m_name->GetText();
    const String upper = ToUpper(text);
    if (!(upper == text)) {
      const Selection selection = m_name->GetSelection();
      m_name->SetText(upper);
      m_name->SetSelection(selection);
    }
  }
  ApplyRules();
  RestartTimer();
  return 0;
}

std::int32_t cv2_LogonDialog::FocusHandler(void*) {
  if (m_arrangeList && m_controls.GetFocusId() == ID_NAME) {
    m_arrangeList = false;
    m_name->ArrangeList(0);
  }
  const std::uint16_t id = m_controls.GetFocusId();
  if (id >= ID_PASSWORD && id <= ID_REPEAT) ApplyRules();
  RestartTimer();
  return 0;
}

std::int32_t cv2_LogonDialog::NameHandler(void*) {
  ApplyRules();
  if (!m_name->GetText().IsEmpty() && m_password->GetText().IsEmpty()) m_password->GrabFocus();
  return 0;
}

std::int32_t cv2_LogonDialog::CancelHandler(void*) {
  m_timer.Stop();
  EndDialog(RESULT_CANCEL);
  return 0;
}

bool cv2_LogonDialog::Close() {
  m_timer.Stop();
  EndDialog(RESULT_CANCEL);
  return true;
}

std::int32_t cv2_LogonDialog::TimeoutHandler(Timer*) {
  Trace("cv2_LogonDialog: Zeitlimit der Anmeldung abgelaufen");
  EndDialog(RESULT_CANCEL);
  return 0;
}

std::int32_t cv2_LogonDialog::OkHandler(void*) {
  if (!(m_newPassword->GetText() == m_repeat->GetText())) {
    (void)ui_ShowBox(this, BoxKind::Error, BOX_OK, res_String(16403, 1),
                     res_String(LOGON_TEXTS, ITEM_NEW_PASSWORDS_DIFFER));
    return 0;
  }
  const String name = m_name->GetText();
  if (m_lock != nullptr) {
    const bool locked = m_lock->IsChecked();
    (void)IN_WritePrivateProfileString(kSection, "LOCK_LOGIN", locked ? "1" : "0", cv2_sTbwinIni.GetStr());
    if (locked) {
      m_timer.Stop();
      std::vector<std::string> others;
      if (BvlListOtherLogons(&others, name.GetStr()) == RC_OK && !others.empty()) {
        cv2_LogginUserDialog waiting(this, others, name.GetStr(), false);
        if (waiting.Execute() == RESULT_CANCEL) {
          EndDialog(RESULT_CANCEL);
          return 0;
        }
      }
    }
  }
  if (!IsReservedName(name.GetStr()))
    (void)IN_WritePrivateProfileString(kSection, "FAVOURITE", name.GetStr(), cv2_sIniFile.GetStr());
  m_timer.Stop();
  EndDialog(RESULT_OK);
  return 0;
}

RC IN_LogonWithDialog(cv2_USER* user) {
  if (user == nullptr) return RC_PARAM;
  cv2_LogonDialog dialog(nullptr);
  RC rc = RC_FAIL;
  while (rc != RC_OK && rc != RC_CANCEL && rc != RC_LOGONGIVENUP) {
    rc = static_cast<RC>(dialog.Execute());
    if (rc != RC_OK) continue;
    const String name = ToUpper(dialog.GetLoginName());
    const String password = dialog.GetPassword();
    const String newPassword = dialog.GetNewPassword();
    rc = user->Logon(&dialog, name.GetStr(), password.GetStr(), nullptr, true,
                     newPassword.IsEmpty() ? nullptr : newPassword.GetStr());
    if (rc == RC_FAIL) dialog.ClearPasswords();
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_LogonWithDialog Exit, RC=%d", static_cast<int>(rc));
  return rc;
}
