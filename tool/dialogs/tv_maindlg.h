// The main dialog of the maintenance tool: the language list, the
// instruction, status and result lines, and the buttons of the automatic
// run, the manual run, the report and the end. The work is the Tolvik's;
// the dialog shows its texts and asks the technician to confirm the
// installations found before anything is changed.
#pragma once

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"

class Tolvik;

class TvMainDlg : public ModalDialog {
 public:
  TvMainDlg(Window* parent, Tolvik& tool);

  // Sets every text in the current language and the buttons the
  // configuration offers.
  void Refresh();
  // Escape or the window's close: stops a running automatic run, else ends.
  bool Close() override;

 private:
  std::int32_t OnLanguage(void*);
  std::int32_t OnAutomatic(void*);
  std::int32_t OnManual(void*);
  std::int32_t OnReport(void*);
  std::int32_t OnEnd(void*);

  Tolvik& m_tool;
  ListBox m_languages;
  FixedText m_instruction;
  FixedText m_status;
  FixedText m_result;
  PushButton m_automatic;
  PushButton m_manual;
  PushButton m_report;
  PushButton m_end;
};
