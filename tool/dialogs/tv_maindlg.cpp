#include "tool/dialogs/tv_maindlg.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_msgbox.h"
#include "tool/dialogs/tv_folderdlg.h"
#include "tool/dialogs/tv_reportdlg.h"
#include "tool/tv_tool.h"

TvMainDlg::TvMainDlg(Window* parent, Tolvik& tool)
    : ModalDialog(parent),
      m_tool(tool),
      m_languages(this),
      m_instruction(this),
      m_status(this),
      m_result(this),
      m_automatic(this),
      m_manual(this),
      m_report(this),
      m_end(this) {
  SetSizePixel({560, 300});
  m_languages.SetPosSizePixel({8, 8}, {200, 90});
  m_instruction.SetPosSizePixel({216, 8}, {336, 40});
  m_status.SetPosSizePixel({8, 106}, {544, 24});
  m_result.SetPosSizePixel({8, 134}, {544, 48});
  PushButton* const buttons[] = {&m_automatic, &m_manual, &m_report, &m_end};
  for (int i = 0; i < 4; ++i) buttons[i]->SetPosSizePixel({8 + i * 136, 250}, {128, 32});
  m_automatic.SetClickHdl(tl_MakeLink<&TvMainDlg::OnAutomatic>(this));
  m_manual.SetClickHdl(tl_MakeLink<&TvMainDlg::OnManual>(this));
  m_report.SetClickHdl(tl_MakeLink<&TvMainDlg::OnReport>(this));
  m_end.SetClickHdl(tl_MakeLink<&TvMainDlg::OnEnd>(this));
  for (const std::string& name : tool.Texts().Languages()) m_languages.InsertEntry(name);
  if (m_languages.GetEntryCount() > 0) m_languages.SelectEntryPos(0);
  m_languages.SetSelectHdl(tl_MakeLink<&TvMainDlg::OnLanguage>(this));
  tool.inform = [this](const std::string& text) { InfoBox(this, text).Execute(); };
  tool.status = [this](const std::string& text) {
    m_status.SetText(text);
    if (Application* app = ui_GetApplication()) app->Reschedule();
  };
  // Status and progress let the dialog handle its events, so that Escape
  // can stop a long search.
  tool.result = [this](const std::string& text) {
    m_result.SetText(text);
    if (Application* app = ui_GetApplication()) app->Reschedule();
  };
  tool.confirm = [this](std::vector<TvInstallation>& found) {
    for (TvInstallation& at : found)
      at.confirmed = QueryBox(this, BOX_YES_NO, at.root + " ?").Execute() == BOXRET_YES;
  };
  Refresh();
}

void TvMainDlg::Refresh() {
  TvTexts& texts = m_tool.Texts();
  m_automatic.SetText(texts.Message(1));
  m_manual.SetText(texts.Message(2));
  m_report.SetText(texts.Message(3));
  m_end.SetText(texts.Message(4));
  m_instruction.SetText(texts.Message(5));
  SetText(m_tool.Title());
  const TvButtonMode mode = m_tool.Config().buttons;
  const bool runnable = !m_tool.Config().variants.empty();
  m_automatic.Enable(runnable && (mode == TvButtonMode::Both || mode == TvButtonMode::Automatic));
  m_manual.Enable(runnable && (mode == TvButtonMode::Both || mode == TvButtonMode::Manual));
}

std::int32_t TvMainDlg::OnLanguage(void*) {
  if (m_languages.GetSelectEntryCount() > 0) m_tool.Texts().SetLanguage(m_languages.GetSelectEntryPos() + 1);
  Refresh();
  return 0;
}

std::int32_t TvMainDlg::OnAutomatic(void*) {
  for (PushButton* button : {&m_automatic, &m_manual, &m_report}) button->Disable();
  m_end.SetText(m_tool.Texts().Message(17));
  m_tool.RunAutomatic();
  m_report.Enable();
  Refresh();
  m_end.SetText(m_tool.Texts().Message(6));
  return 0;
}

std::int32_t TvMainDlg::OnManual(void*) {
  for (PushButton* button : {&m_automatic, &m_manual, &m_report, &m_end}) button->Disable();
  const char* home = std::getenv("HOME");
  TvFolderDlg folders(this, m_tool.Texts(), home != nullptr ? home : "/");
  const bool chosen = folders.Execute() != 0;
  m_tool.RunManual(chosen ? folders.Chosen() : std::string());
  m_report.Enable();
  m_end.Enable();
  Refresh();
  m_end.SetText(m_tool.Texts().Message(6));
  return 0;
}

std::int32_t TvMainDlg::OnReport(void*) {
  TvReportDlg(this, m_tool).Execute();
  return 0;
}

bool TvMainDlg::Close() {
  if (m_tool.RunState() != -1) {
    m_tool.Cancel();
    return false;
  }
  EndDialog(0);
  return true;
}

std::int32_t TvMainDlg::OnEnd(void*) {
  (void)Close();
  return 0;
}
