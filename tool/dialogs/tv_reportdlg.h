// The report dialog: the run log in a read-only text field, saved as a text
// file on request.
#pragma once

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"

class Tolvik;

class TvReportDlg : public ModalDialog {
 public:
  TvReportDlg(Window* parent, Tolvik& tool);

 private:
  std::int32_t OnSave(void*);
  std::int32_t OnClose(void*);

  Tolvik& m_tool;
  MultiLineEdit m_report;
  PushButton m_save;
  PushButton m_close;
};
