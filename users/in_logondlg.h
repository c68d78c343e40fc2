// The interactive logon: a modal dialog (resource 22310) in which the user
// picks or types a login name, enters the password and optionally a new one
// twice, and the loop that shows it until the logon succeeds or the user
// gives up. The dialog only collects the texts; the logon itself (password
// check, ticket, error box) is cv2_USER::Logon.
//
// Settings: [TBCV2] "FAVOURITE" in the main INI file (the last login name
// used here), [TBCV2] "LOGON_TIMEOUT" (seconds, 0 = none; default 30) and
// "LOCK_LOGIN" in the database client's INI file.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/utc_list.h"

class CheckBox;
class Control;
class Edit;
class PushButton;
class cv2_USER;
class utc_ComboBox;

constexpr std::uint32_t IN_LOGON_TIMEOUT_DEFAULT = 30000;

class cv2_LogonDialog : public ModalDialog {
 public:
  // Execute gives 0 for OK and 2 for cancel or time-out.
  explicit cv2_LogonDialog(Window* parent);
  ~cv2_LogonDialog() override;
  // Closing the window or Escape cancels.
  bool Close() override;

  // The texts as typed (the handlers keep them in upper case).
  String GetLoginName() const;
  String GetPassword() const;
  String GetNewPassword() const;
  // Empties the password and both new-password fields.
  void ClearPasswords();

  utc_ComboBox& NameBox() const { return *m_name; }
  Edit& PasswordEdit() const { return *m_password; }
  Edit& NewPasswordEdit() const { return *m_newPassword; }
  Edit& RepeatEdit() const { return *m_repeat; }
  PushButton& OkButton() const { return *m_ok; }
  PushButton& CancelButton() const { return *m_cancel; }
  // Null unless the installation may lock the logon.
  CheckBox* LockBox() const { return m_lock; }
  std::uint32_t GetTimeout() const { return m_timeout; }
  bool IsTimerRunning() const { return m_timer.IsActive(); }
  // The login names offered in the combo box.
  const std::vector<std::unique_ptr<t_KVRRKBKB>>& OfferedUsers() const { return m_users; }

 private:
  void FillUsers();
  void Preselect();
  void ApplyRules();
  void ApplyLockRule();
  void RestartTimer();
  bool IsOffered(const String& name) const;
  std::int32_t TypingHandler(void* control);
  std::int32_t FocusHandler(void*);
  std::int32_t NameHandler(void*);
  std::int32_t OkHandler(void*);
  std::int32_t CancelHandler(void*);
  std::int32_t TimeoutHandler(Timer*);

  utc_ControlList m_controls;
  utc_ComboBox* m_name = nullptr;
  Edit* m_password = nullptr;
  Edit* m_newPassword = nullptr;
  Edit* m_repeat = nullptr;
  Control* m_passwordLabel = nullptr;
  Control* m_newLabel = nullptr;
  Control* m_repeatLabel = nullptr;
  PushButton* m_ok = nullptr;
  PushButton* m_cancel = nullptr;
  CheckBox* m_lock = nullptr;
  std::vector<std::unique_ptr<t_KVRRKBKB>> m_users;
  Window* m_parent;
  std::uint32_t m_timeout = IN_LOGON_TIMEOUT_DEFAULT;
  bool m_arrangeList = false;
  bool m_ended = false;
  int m_waitDepth = 0;  // wait-pointer levels switched off, restored by the destructor
  Timer m_timer;
};

// The logon loop: shows the dialog until the logon of the user object
// succeeds (0), the user cancels or the time-out ends it (2), or the logon
// answers 28. Each failed attempt shows the logon's error box and the dialog
// again; nothing of the user changes then.
RC IN_LogonWithDialog(cv2_USER* user);
