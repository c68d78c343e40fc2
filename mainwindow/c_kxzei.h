// The mask of one timed entry: its text, its interval in whole minutes and
// its flag. OK changes and writes the entry (or writes a new one for the
// id); cancel with the Ctrl key held shows the last firings instead.
#pragma once

#include <cstdint>

#include "mainwindow/kxzeit.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "toolkit/utc_num.h"

// Resource number of the mask.
constexpr std::uint16_t DLG_KXZEI = 4347;

class c_KXZEI : public ModalDialog {
 public:
  c_KXZEI(Window* parent, t_ZeitEintraege* set, std::int32_t id);

  // OK: the entry changed and written; the mask ends with 0.
  void Uebernehmen();
  // Cancel: false while Ctrl is held (the messages are shown, the mask stays).
  bool Abbrechen(bool ctrl);
  utc_NumericField& Minuten() { return m_minutes; }
  CheckBox& Flag() { return m_flag; }
  FixedText& Text() { return m_text; }

 private:
  std::int32_t Click(void* button);

  t_ZeitEintraege* m_set;
  std::int32_t m_id;
  FixedText m_text;
  FixedText m_label;
  utc_NumericField m_minutes;
  CheckBox m_flag;
  PushButton m_ok;
  PushButton m_cancel;
  HelpButton m_help;
};
