#include "toolkit/sb_prn.h"

#include <cstdlib>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_menu.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_timer.h"
#include "platform/ui/ui_workwin.h"
#include "toolkit/sb_msg.h"
#include "toolkit/sb_prev.h"
#include "toolkit/utc_list.h"

std::uint16_t PrintJobState = 0;

namespace {

constexpr std::int32_t KIND_CANCELBUTTON = 37;
constexpr std::uint16_t ABORT_KEEP_PARENT = 1;  // abort option: leave the parent enabled
constexpr std::uint32_t kDefaultTimeoutMs = 120000;

bool g_timedOut = false;
bool g_askingTimeout = false;

void Trace(const char* text, const void* address = nullptr) {
  if (!ut_Trace(1)) return;
  if (address != nullptr) ut_TracePrintf(__FILE__, __LINE__, "%s%p", text, address);
  else ut_TracePrintf(__FILE__, __LINE__, "%s", text);
}

// Entry and exit lines of an operation.
struct TraceScope {
  const char* name;
  explicit TraceScope(const char* n) : name(n) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", name);
  }
  ~TraceScope() {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit", name);
  }
};

void PrintErrorBox(Window* parent, std::uint16_t item) { (void)utc_ErrorBox(parent, BOX_OK, 19406, item).Execute(); }

}  // namespace

// ---- abort dialog ---------------------------------------------------------

utc_AbortDialog::utc_AbortDialog(const String& title, Window* parent, Printer* printer, std::uint16_t abortOption)
    : ModelessDialog(parent, ResId(19301)),
      m_printer(printer),
      m_parent(parent),
      m_abortOption(abortOption),
      m_controls(std::make_unique<utc_ControlList>()) {
  if (parent == nullptr) UT_PARAMETER_ERROR("utc_AbortDialog::utc_AbortDialog");
  auto* label = ut_New(new FixedText(this, ResId(30)), __FILE__, __LINE__);
  auto* text = ut_New(new FixedText(this, ResId(253)), __FILE__, __LINE__);
  auto* cancel = ut_New(new CancelButton(this, ResId(8)), __FILE__, __LINE__);
  m_controls->Insert(ut_New(new utc_CtrlHook(label, 30, KIND_FIXEDTEXT), __FILE__, __LINE__));
  m_controls->Insert(ut_New(new utc_CtrlHook(text, 253, KIND_FIXEDTEXT), __FILE__, __LINE__));
  m_controls->Insert(ut_New(new utc_CtrlHook(cancel, 8, KIND_CANCELBUTTON), __FILE__, __LINE__));
  if (parent != nullptr && (abortOption & ABORT_KEEP_PARENT) == 0) parent->Disable();
  if (printer != nullptr) {
    printer->SetErrorHdl(tl_MakeLink<&utc_AbortDialog::PrintErrorHdl>(this));
    cancel->SetClickHdl(tl_MakeLink<&utc_AbortDialog::CancelHdl>(this));
  } else {
    cancel->Disable();
  }
  if (!title.IsEmpty()) text->SetText(title);
}

utc_AbortDialog::~utc_AbortDialog() {
  if (m_parent != nullptr && (m_abortOption & ABORT_KEEP_PARENT) == 0) m_parent->Enable();
  if (m_printer != nullptr) m_printer->SetErrorHdl(Link());
}

std::int32_t utc_AbortDialog::CancelHdl(void*) {
  m_status = PRINTJOB_CANCELLED;
  PrintJobState = PRINTJOB_CANCELLED;
  if (m_printer != nullptr) (void)m_printer->AbortJob();
  return 0;
}

std::int32_t utc_AbortDialog::PrintErrorHdl(Printer* printer) {
  if (printer == nullptr) return 0;
  const std::uint16_t code = printer->GetError();
  m_status = PRINTJOB_PREPARING;
  PrintJobState = PRINTJOB_PREPARING;
  if (code == 0) return 0;
  const std::uint16_t item = code == 1 ? 7 : code == 2 ? 8 : code == 3 ? 9 : 10;
  if (code == 1) {
    m_status = PRINTJOB_CANCELLED;
    PrintJobState = PRINTJOB_CANCELLED;
  }
  PrintErrorBox(nullptr, item);
  return 0;
}

// ---- print handler --------------------------------------------------------

utc_PrintHandler::utc_PrintHandler(Window* parent, std::uint16_t menuId, std::uint16_t menuItemId)
    : m_parent(parent), m_menuId(menuId), m_menuItemId(menuItemId) {
  TraceScope t("utc_PrintHandler::utc_PrintHandler");
  if (parent == nullptr) {
    UT_PARAMETER_ERROR("utc_PrintHandler::utc_PrintHandler()");
    return;
  }
  m_printer.reset(ut_New(new Printer(), __FILE__, __LINE__));
  if (ut_OutOfMemory != 0) {
    ut_RemoveNewBlock(m_printer.get());
    m_printer.reset();
    return;
  }
  ConnectPrinter();
}

utc_PrintHandler::~utc_PrintHandler() {
  TraceScope t("utc_PrintHandler::~utc_PrintHandler");
  FinishPrinting();
  if (m_abortDialog != nullptr) {
    Trace("Calling EndPrintHdl manually");
    EndPrintHdl(m_printer.get());
  }
  if (m_printer) ut_RemoveNewBlock(m_printer.get());
}

void utc_PrintHandler::ConnectPrinter() {
  m_printer->SetStartPrintHdl(tl_MakeLink<&utc_PrintHandler::StartPrintHdl>(this));
  m_printer->SetEndPrintHdl(tl_MakeLink<&utc_PrintHandler::EndPrintHdl>(this));
}

bool utc_PrintHandler::ChangePrinter(const String& name) {
  TraceScope t("utc_PrintHandler::ChangePrinter");
  if (name.IsEmpty() || m_printing != 0 || m_parent == nullptr) return false;
  auto next = std::make_unique<Printer>(name);
  if (!next->IsValid()) return false;
  if (m_printer) ut_RemoveNewBlock(m_printer.get());
  m_printer.reset(ut_New(next.release(), __FILE__, __LINE__));
  ConnectPrinter();
  return true;
}

bool utc_PrintHandler::ChangePrinter(const Printer& other) {
  TraceScope t("utc_PrintHandler::ChangePrinter");
  if (m_printing != 0 || m_parent == nullptr) return false;
  if (m_printer) ut_RemoveNewBlock(m_printer.get());
  m_printer.reset(ut_New(new Printer(other.GetName()), __FILE__, __LINE__));
  bool ok = false;
  if (m_printer->IsValid()) {
    const std::vector<std::uint8_t> setup = other.GetJobSetup();
    ok = m_printer->SetJobSetup(setup) && m_printer->SetPrinterProps(other);
  }
  ConnectPrinter();
  return ok;
}

bool utc_PrintHandler::IsWin7() const {
  std::string value;
  IN_GetPrivateProfileString("WINDOWS", "BetriebSystem", value, cv2_sIniFile.GetStr());
  return value == "WIN07" || value == "WIN7";
}

bool utc_PrintHandler::ShowPrinterDialog(const String& text, std::uint16_t pageCount, std::uint16_t firstPage,
                                         std::uint16_t copies) {
  TraceScope t("utc_PrintHandler::ShowPrinterDialog");
  if (!m_printer || m_printing != 0) return false;
  if (!m_printer->IsValid()) {
    PrintErrorBox(m_parent, 30);
    return false;
  }
  PrintDialog dlg(m_parent, m_printer.get());
  String title = utc_String(19407, 3);
  title += text;
  dlg.SetText(title);
  dlg.SetCopyCount(copies);
  dlg.SetFirstPage(firstPage);
  dlg.SetLastPage(pageCount == 0 ? 9999 : pageCount);
  dlg.EnableRange(pageCount != 0);
  if (!dlg.Execute()) return false;
  m_firstPage = dlg.GetFirstPage();
  m_lastPage = dlg.GetLastPage();
  m_copies = dlg.GetCopyCount();
  m_collate = dlg.IsCollateChecked() ? 1 : 0;
  if (IsWin7()) m_printer->SetCopyCount(m_copies, m_collate != 0);
  return true;
}

std::uint16_t utc_PrintHandler::GetCopyCount() const {
  if (IsWin7()) return m_printer ? m_printer->GetCopyCount() : 0;
  return m_copies;
}

utc_AbortDialog** utc_PrintHandler::StartPrinting(const String& title, const String& jobName,
                                                   std::uint16_t abortOption) {
  TraceScope t("utc_PrintHandler::StartPrinting");
  // A second job is refused without touching the running one: the state
  // belongs to that job's print loop.
  if (m_printing != 0) {
    PrintErrorBox(m_parent, 6);
    return nullptr;
  }
  PrintJobState = PRINTJOB_PREPARING;
  m_abortOption = abortOption;
  if (m_printer && m_printer->IsValid()) {
    m_jobTitle = title;
    Trace("Starting Job ", this);
    if (m_printer->StartJob(jobName)) {
      Trace("Job started ", this);
      m_printing = 1;
      PrintJobState = PRINTJOB_RUNNING;
      return &m_abortDialog;
    }
    Trace("Start PrintJob failed");
    // A file that cannot be made says why.
    if (!m_printer->GetErrorText().empty()) {
      (void)ErrorBox(m_parent, BOX_OK, String(m_printer->GetErrorText())).Execute();
      return nullptr;
    }
  }
  PrintErrorBox(m_parent, 6);
  return nullptr;
}

utc_AbortDialog** utc_PrintHandler::PreparePrinting(const String& title, const String& jobName,
                                                     std::uint16_t pageCount, std::uint16_t abortOption) {
  utc_AbortDialog** rc = nullptr;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "utc_PrintHandler::PreparePrinting Entry");
  if (ShowPrinterDialog(jobName, pageCount, 1, 1)) rc = StartPrinting(title, jobName, abortOption);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "utc_PrintHandler::PreparePrinting Exit, rc=%p", static_cast<void*>(rc));
  return rc;
}

// The menu item (id not 0) in the pop-up menu of the menu bar of the main
// window above the parent, or in the menu bar itself for menu id 0.
void utc_PrintHandler::EnableMenuItem(bool enable) {
  if (m_menuItemId == 0) return;
  Window* top = m_parent;
  while (top != nullptr && top->GetParent() != nullptr) top = top->GetParent();
  auto* main = dynamic_cast<WorkWindow*>(top);
  Menu* menu = main != nullptr ? main->GetMenuBar() : nullptr;
  if (menu != nullptr && m_menuId != 0) menu = menu->GetPopupMenu(m_menuId);
  if (menu != nullptr) menu->EnableItem(m_menuItemId, enable);
}

std::int32_t utc_PrintHandler::StartPrintHdl(Printer* printer) {
  if (printer == nullptr) return 0;
  EnableMenuItem(false);
  m_abortDialog = ut_New(new utc_AbortDialog(m_jobTitle, m_parent, printer, m_abortOption), __FILE__, __LINE__);
  if (ut_OutOfMemory == 0) {
    PrintJobState = PRINTJOB_RUNNING;
    m_abortDialog->Show();
  }
  return 0;
}

std::int32_t utc_PrintHandler::EndPrintHdl(Printer*) {
  m_printing = 0;
  EnableMenuItem(true);
  if (m_abortDialog != nullptr) {
    ut_RemoveNewBlock(m_abortDialog);
    delete m_abortDialog;
    m_abortDialog = nullptr;
  }
  return 0;
}

std::int32_t CheckPrinterTimeOut(void*, void*) {
  if (g_askingTimeout) return 0;
  g_askingTimeout = true;
  if (utc_String question(19407, 6); QueryBox(nullptr, BOX_YES_NO, question).Execute() == BOXRET_YES)
    g_timedOut = true;
  g_askingTimeout = false;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "CheckPrinterTimeOut Timeout: %d", g_timedOut ? 1 : 0);
  return 0;
}

void utc_PrintHandler::FinishPrinting() {
  TraceScope t("utc_PrintHandler::FinishPrinting");
  g_timedOut = false;
  if (m_printing == 0 || !m_printer) {
    Trace("Drucker druckt nicht mehr");
  } else {
    Trace("Printer is Printing");
    if (!m_printer->IsValid()) {
      Trace("Not a valid Printer, ending job manually");
      EndPrintHdl(m_printer.get());
    } else {
      std::string value;
      std::uint32_t timeout = kDefaultTimeoutMs;
      if (IN_GetPrivateProfileString("TBCV2", "PRINTER_TIMEOUT", value, cv2_sTbwinIni.GetStr()) > 0)
        timeout = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10)) * 1000u;
      AutoTimer timer;
      timer.SetTimeout(timeout);
      timer.SetTimeoutHdl(Link(nullptr, &CheckPrinterTimeOut));
      timer.Start();
      Trace("Ending PrintJob");
      const bool ended = m_printer->EndJob();
      Trace(ended ? "PrintJob  ended ok" : "PrintJob  end failed");
      Trace("Loop begin - waiting for EndPrinting");
      while (m_printing != 0 && !g_timedOut) ui_ProcessPendingEvents();
      timer.Stop();
      Trace("Loop end - waiting for EndPrinting");
      if (g_timedOut) EndPrintHdl(m_printer.get());
      // A job into a file that could not be written says why; the file is as it was.
      if (!ended && !m_printer->GetErrorText().empty())
        (void)ErrorBox(m_parent, BOX_OK, String(m_printer->GetErrorText())).Execute();
    }
  }
  m_printing = 0;
}

bool utc_PrintHandler::DoSetup() {
  if (!m_printer || m_parent == nullptr) return false;
  PrinterSetupDialog dlg(m_parent, m_printer.get());
  dlg.SetText(utc_String(19407, 4));
  return dlg.Execute();
}

bool utc_PrintHandler::ShowPreview(Link* pageLink, Link* commandLink, const Link& helpLink, Window* statusBar,
                                   bool item17) {
  TraceScope t("utc_PrintHandler::ShowPreview");
  PrintJobState = PRINTJOB_PREPARING;
  if (!m_printer || m_parent == nullptr || !m_printer->IsValid()) return false;
  const std::vector<std::uint8_t> setup = m_printer->GetJobSetup();
  if (setup.empty() || ut_OutOfMemory != 0) return false;
  PrintJobState = PRINTJOB_RUNNING;
  utc_PreviewDialog dlg(m_parent, &setup, helpLink, statusBar, pageLink, commandLink, item17);
  (void)dlg.Execute();
  return true;
}
