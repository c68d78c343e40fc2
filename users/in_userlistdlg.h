// The users still logged on while a user locks the logon of the
// installation: the list (BvlListOtherLogons) and the modal dialog (resource
// 22311) that shows it, lists again every two seconds and, once nobody else
// is logged on, lets the user go on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_timer.h"

class FixedText;
class PushButton;

// Fills the list with one line per user other than loginName (compared as a
// value) whose ticket is set: "NAME - full name (short)" or, without a full
// name, "NAME (short)". In a level-1 transaction of its own.
RC BvlListOtherLogons(std::vector<std::string>* lines, const char* loginName);

class cv2_LogginUserDialog : public ModalDialog {
 public:
  // Execute gives 0 when nobody else is logged on any more and the user
  // confirmed, 2 otherwise. forUpdate chooses the heading of the update lock.
  cv2_LogginUserDialog(Window* parent, const std::vector<std::string>& lines, const char* loginName,
                       bool forUpdate);
  ~cv2_LogginUserDialog() override;
  // Closing the window or Escape gives 2.
  bool Close() override;

  // Lists the other users again (what the timer does every 2000 ms).
  void Relist();

  FixedText& Heading() const { return *m_heading; }
  FixedText& ListText() const { return *m_list; }
  FixedText& Hint() const { return *m_hint; }
  PushButton& Button() const { return *m_button; }
  std::int16_t GetLineCount() const { return m_lineCount; }
  bool NobodyLeft() const { return m_nobodyLeft; }
  bool IsTimerRunning() const { return m_timer.IsActive(); }

 private:
  void BuildText();
  void Layout(std::int32_t height);
  std::int32_t TimerHandler(Timer*);
  std::int32_t ButtonHandler(void*);

  std::unique_ptr<FixedText> m_heading;
  std::unique_ptr<FixedText> m_list;
  std::unique_ptr<FixedText> m_hint;
  std::unique_ptr<PushButton> m_button;
  std::vector<std::string> m_lines;
  std::string m_loginName;
  std::int16_t m_lineCount = 0;
  bool m_nobodyLeft = false;
  Timer m_timer;
};
