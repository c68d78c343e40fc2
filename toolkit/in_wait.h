// Waiting: the wait-pointer scope InAutoWait, the timed wait IN_Wait that
// keeps the event loop running, and its notice InWaitDialog.
#pragma once

#include <cstdint>

#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"

// The wait pointer is on while at least one scope exists.
class InAutoWait {
 public:
  InAutoWait();
  virtual ~InAutoWait();
  InAutoWait(const InAutoWait&) = delete;
  InAutoWait& operator=(const InAutoWait&) = delete;
  static std::int16_t ScopeCount();
};

// The notice of a timed wait; text 1 is a format with the number of seconds.
class InWaitDialog : public ModelessDialog {
 public:
  explicit InWaitDialog(Window* parent);
  FixedText& GetText1() { return m_text1; }

 private:
  FixedText m_text1;
  FixedText m_text2;
};

// Returns after duration hundredths of a second, letting the event loop run
// meanwhile; with a parent it shows the notice with the whole seconds.
void IN_Wait(std::int32_t duration, Window* parent);
