#include "tool/dialogs/tv_reportdlg.h"

#include <cstdlib>

#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_msgbox.h"
#include "tool/tv_tool.h"

TvReportDlg::TvReportDlg(Window* parent, Tolvik& tool)
    : ModalDialog(parent), m_tool(tool), m_report(this), m_save(this), m_close(this) {
  SetText(tool.Texts().Message(3));
  SetSizePixel({640, 480});
  m_report.SetPosSizePixel({8, 8}, {624, 424});
  m_report.SetReadOnly();
  m_report.SetText(tool.Log());
  m_save.SetPosSizePixel({8, 440}, {120, 30});
  m_save.SetText(tool.Texts().Message(7));
  m_save.SetClickHdl(tl_MakeLink<&TvReportDlg::OnSave>(this));
  m_close.SetPosSizePixel({512, 440}, {120, 30});
  m_close.SetText(tool.Texts().Message(6));
  m_close.SetClickHdl(tl_MakeLink<&TvReportDlg::OnClose>(this));
}

std::int32_t TvReportDlg::OnSave(void*) {
  FileDialog dialog(this, FileDialogKind::Save);
  const char* home = std::getenv("HOME");
  dialog.SetPath(std::string(home != nullptr ? home : ".") + "/tolvik.txt");
  dialog.SetDefaultExt("txt");
  dialog.AddFilter("Text Files (*.txt)", "*.txt");
  if (dialog.Execute() != 0 && !dialog.GetPath().Std().empty()) {
    std::string error;
    if (!m_tool.SaveReport(dialog.GetPath().Std(), &error)) ErrorBox(this, BOX_OK, error).Execute();
  }
  EndDialog(0);
  return 0;
}

std::int32_t TvReportDlg::OnClose(void*) {
  EndDialog(0);
  return 0;
}
