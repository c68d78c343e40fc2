#include "toolkit/listidlg.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/in_paths.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_listbox.h"
#include "toolkit/listdlg.h"
#include "toolkit/sb_msg.h"
#include "toolkit/sb_prn.h"
#include "toolkit/sb_prnline.h"

namespace {

constexpr const char* kSource = "listidlg";
constexpr std::size_t LINE_BUFFER = 1024;
constexpr std::uint16_t TEXT_LIST = 19403;

cv2_MailSender g_mailSender = nullptr;
cv2_MailDisclaimer g_mailDisclaimer = nullptr;

void Trace(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", text);
}

String FormatOne(const std::string& format, const String& value) {
  std::string text = format;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value.Std());
  return String(text);
}

// Removes the last line feed of a piece read with fgets.
void CutLineFeed(char* buffer) {
  const std::size_t len = std::strlen(buffer);
  if (len > 0 && buffer[len - 1] == '\n') buffer[len - 1] = '\0';
}

// A line of the mail text with its line breaks written as the two
// characters "\n", so that no value can start a new key line.
std::string MailLine(const std::string& line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n') ++i;
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

cv2_MailSender cv2_SetMailSender(cv2_MailSender sender) {
  cv2_MailSender old = g_mailSender;
  g_mailSender = sender;
  return old;
}

cv2_MailSender cv2_GetMailSender() { return g_mailSender; }

cv2_MailDisclaimer cv2_SetMailDisclaimer(cv2_MailDisclaimer provider) {
  cv2_MailDisclaimer old = g_mailDisclaimer;
  g_mailDisclaimer = provider;
  return old;
}

cv2_ListImpDialog::cv2_ListImpDialog(cv2_ListDialog* dialog, ListBox* list, const String& listName, bool withFrame)
    : m_listName(listName), m_withFrame(withFrame ? 1 : 0), m_dialog(dialog), m_list(list) {
  Trace("cv2_ListImpDialog::cv2_ListImpDialog() Entry");
  Trace("cv2_ListImpDialog::cv2_ListImpDialog() Exit");
}

cv2_ListImpDialog::~cv2_ListImpDialog() {
  if (m_printFile) std::fclose(m_printFile);
}

void cv2_ListImpDialog::AddItem(const char* text) {
  Trace("cv2_ListImpDialog::AddItem Entry");
  m_list->InsertEntry(text ? text : "");
  m_list->SelectEntryPos(static_cast<std::uint16_t>(m_list->GetEntryCount() - 1));
  Trace("cv2_ListImpDialog::AddItem Exit");
}

std::uint16_t cv2_ListImpDialog::LoadFile(const char* path) {
  Trace("cv2_ListImpDialog::LoadFile Entry");
  Application* app = ui_GetApplication();
  if (app) app->EnterWait();
  m_fileName = path ? path : "";
  m_fromFile = 1;
  std::uint16_t rc = 3;
  if (std::FILE* file = std::fopen(m_fileName.GetStr(), "r")) {
    m_list->Clear();
    char buffer[LINE_BUFFER];
    while (std::fgets(buffer, sizeof buffer, file)) {
      CutLineFeed(buffer);
      if (char* ff = std::strrchr(buffer, '\f')) *ff = ' ';
      if (buffer[0] == '.') buffer[0] = ' ';
      AddItem(buffer);
    }
    std::fclose(file);
    rc = 0;
  }
  if (app) app->LeaveWait();
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "cv2_ListImpDialog::LoadFile Exit, nRC=%u", rc);
  return rc;
}

std::int32_t cv2_ListImpDialog::PrintLine(cv2_LinePrinter* printer) {
  if (!printer) return 3;
  // A print starts with the index at 0 and no file open (PrintButtonHandler);
  // the end of the lines resets both for the next print.
  if (m_fromFile) {
    if (!m_printFile) {
      m_printFile = std::fopen(m_fileName.GetStr(), "r");
      if (!m_printFile) return 3;
    }
    char buffer[LINE_BUFFER];
    if (!std::fgets(buffer, sizeof buffer, m_printFile)) {
      std::fclose(m_printFile);
      m_printFile = nullptr;
      return 3;
    }
    if (buffer[0] == '.') buffer[0] = ' ';
    CutLineFeed(buffer);
    printer->SetLineText(buffer);
    return 0;
  }
  if (m_printIndex < m_list->GetEntryCount()) {
    printer->SetLineText(m_list->GetEntry(m_printIndex++));
    return 0;
  }
  m_printIndex = 0;
  return 3;
}

std::int32_t cv2_ListImpDialog::PrintButtonHandler(void*) {
  Trace("cv2_ListImpDialog::PrintButtonHandler() Entry");
  utc_PrintHandler handler(m_dialog, 0, 0);
  const String title = FormatOne(res_String(TEXT_LIST, 31), m_listName);
  const String job = FormatOne(res_String(TEXT_LIST, 32), m_listName);
  m_printIndex = 0;
  if (m_printFile) {
    std::fclose(m_printFile);
    m_printFile = nullptr;
  }
  cv2_LinePrinter printer(&handler, title, job, true, true, tl_MakeLink<&cv2_ListImpDialog::PrintLine>(this));
  printer.SetPrintHeader(m_withFrame != 0);
  printer.SetPrintFooter(m_withFrame != 0);
  printer.SetPageSize(90, 72);
  if (m_withFrame) printer.SetPrintArea(10, 90, 4, 68);
  else printer.SetPrintArea(1, 90, 1, 72);
  (void)printer.Execute(true, 9999);
  Trace("cv2_ListImpDialog::PrintButtonHandler() Exit");
  return 0;
}

RC cv2_ListImpDialog::SaveToFile(const std::string& path) {
  // The file is replaced: saving twice must not leave the lines twice in it.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    utc_InfoBox box(m_dialog, TEXT_LIST, 34);
    (void)box.Execute();
    return RC_FILEOPEN;
  }
  RC rc = RC_OK;
  for (std::uint16_t i = 0; i < m_list->GetEntryCount(); ++i) {
    const String line = m_list->GetEntry(i);
    if (std::fputs(line.GetStr(), file) < 0 || std::fputc('\n', file) == EOF) {
      utc_InfoBox box(m_dialog, TEXT_LIST, 33);
      (void)box.Execute();
      rc = RC_FAIL;
      break;
    }
  }
  if (std::fclose(file) != 0 && rc == RC_OK) {
    utc_InfoBox box(m_dialog, TEXT_LIST, 33);
    (void)box.Execute();
    rc = RC_FAIL;
  }
  return rc;
}

std::int32_t cv2_ListImpDialog::SaveButtonHandler(void*) {
  Trace("cv2_ListImpDialog::SaveButtonHandler() Entry");
  FileDialog dialog(m_dialog, FileDialogKind::Save);
  dialog.SetText(m_dialog->GetText());
  if (dialog.Execute() == 1) (void)SaveToFile(dialog.GetPath().Std());
  Trace("cv2_ListImpDialog::SaveButtonHandler() Exit");
  return 0;
}

bool cv2_ListImpDialog::WriteMailResponse(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::string prefix;
  if (g_mailDisclaimer) g_mailDisclaimer(&prefix);
  std::string body = "/BETREFF=\n/TEXT=" + MailLine(prefix);
  for (std::uint16_t i = 0; i < m_list->GetEntryCount(); ++i) body += MailLine(m_list->GetEntry(i).Std()) + "\\n";
  body += "\n";
  const bool ok = std::fwrite(body.data(), 1, body.size(), file) == body.size();
  return std::fclose(file) == 0 && ok;
}

std::int32_t cv2_ListImpDialog::EmailButtonHandler(void*) {
  Trace("cv2_ListImpDialog::EmailButtonHandler() Entry");
  const std::string path = IN_GetTempFileName("rsp", nullptr);
  if (path.empty() || !WriteMailResponse(path)) {
    utc_InfoBox box(m_dialog, TEXT_LIST, 34);
    (void)box.Execute();
  } else {
    RC rc = RC_NOTWIRED;
    if (g_mailSender) {
      rc = g_mailSender(path);
    } else {
      static bool reported = false;
      rc = ut_NotWired("cv2_ListImpDialog::EmailButtonHandler (mail sender)", &reported);
    }
    if (rc != RC_OK) (void)ui_ShowBox(m_dialog, BoxKind::Error, BOX_OK, "", ut_GetLastErrorText());
  }
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
  Trace("cv2_ListImpDialog::EmailButtonHandler() Exit");
  return 0;
}
