// The wait dialog of long runs that stay in one event handler: one line of
// progress text (control 21) and a stop button (control 22), from dialog
// resource 4703. The run lets the dialog's events through at regular points
// and asks whether the button was pressed; the stop flag only goes from
// false to true.
#pragma once

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Control;

class c_KXGLOB02 : public ModelessDialog {
 public:
  explicit c_KXGLOB02(Window* parent);
  ~c_KXGLOB02() override;
  c_KXGLOB02(const c_KXGLOB02&) = delete;
  c_KXGLOB02& operator=(const c_KXGLOB02&) = delete;

  void SetzeText(const String& text);
  // Hands the pending events to the toolkit, so that the dialog repaints and
  // its button reacts.
  void PumpMessages();
  // PumpMessages, then whether the stop button was pressed.
  bool IstAbgebrochen();
  utc_ControlList* GetControlList() { return &m_controls; }

 private:
  std::int32_t StopHdl(Control* button);

  bool m_bAbgebrochen = false;
  Window* m_pParent;
  utc_ControlList m_controls;
};
