// The print handler: one printer per print action, the print and printer
// set-up dialogs, the print job with its modeless abort dialog, and the end
// of the job with a bounded wait for the printer's end notification.
//
// Invariants: while a job runs (the printing flag is set) the handler
// neither changes its printer nor shows the print dialog, and refuses a
// second job without touching the running one. PrintJobState is the state
// every print loop checks: 0 the job runs, 2 cancelled (or printer error 1),
// 130 being prepared or a printer error. StartPrinting moves it 130 -> 0,
// the abort dialog to 2 or 130; it is not reset when a job ends.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_dialog.h"

class Printer;
class utc_ControlList;

extern std::uint16_t PrintJobState;

constexpr std::uint16_t PRINTJOB_RUNNING = 0;
constexpr std::uint16_t PRINTJOB_CANCELLED = 2;
constexpr std::uint16_t PRINTJOB_PREPARING = 130;

class utc_AbortDialog : public ModelessDialog {
 public:
  utc_AbortDialog(const String& title, Window* parent, Printer* printer, std::uint16_t abortOption);
  ~utc_AbortDialog() override;

  std::int32_t GetStatus() const { return m_status; }
  // The cancel button's work: status and PrintJobState 2, the job aborted.
  std::int32_t CancelHdl(void* button);
  // The printer's error notification.
  std::int32_t PrintErrorHdl(Printer* printer);

 private:
  Printer* m_printer;
  Window* m_parent;
  std::int32_t m_status = 0;
  std::uint16_t m_abortOption;
  std::unique_ptr<utc_ControlList> m_controls;
};

class utc_PrintHandler {
 public:
  utc_PrintHandler(Window* parent, std::uint16_t menuId, std::uint16_t menuItemId);
  ~utc_PrintHandler();
  utc_PrintHandler(const utc_PrintHandler&) = delete;
  utc_PrintHandler& operator=(const utc_PrintHandler&) = delete;

  bool ChangePrinter(const String& name);
  bool ChangePrinter(const Printer& other);
  bool ShowPrinterDialog(const String& text, std::uint16_t pageCount, std::uint16_t firstPage, std::uint16_t copies);
  // The handle of the started job (the abort dialog's member), or null.
  utc_AbortDialog** StartPrinting(const String& title, const String& jobName, std::uint16_t abortOption);
  utc_AbortDialog** PreparePrinting(const String& title, const String& jobName, std::uint16_t pageCount,
                                    std::uint16_t abortOption);
  void FinishPrinting();
  bool DoSetup();
  std::uint16_t GetCopyCount() const;
  std::uint16_t GetFirstPage() const { return m_firstPage; }
  std::uint16_t GetLastPage() const { return m_lastPage; }
  Printer* GetPrinter() const { return m_printer.get(); }
  bool IsPrinting() const { return m_printing != 0; }
  utc_AbortDialog* GetAbortDialog() const { return m_abortDialog; }
  // The preview dialog over a copy of the printer's job set-up; links as
  // the preview takes them. False when there is nothing to preview.
  bool ShowPreview(Link* pageLink, Link* commandLink, const Link& helpLink, Window* statusBar, bool item17);

  std::int32_t StartPrintHdl(Printer* printer);
  std::int32_t EndPrintHdl(Printer* printer);

 private:
  void ConnectPrinter();
  void EnableMenuItem(bool enable);
  bool IsWin7() const;

  std::unique_ptr<Printer> m_printer;
  Window* m_parent;
  utc_AbortDialog* m_abortDialog = nullptr;
  std::uint16_t m_menuId;
  std::uint16_t m_menuItemId;
  std::uint16_t m_firstPage = 0;
  std::uint16_t m_lastPage = 0;
  std::uint16_t m_copies = 1;
  std::uint8_t m_collate = 0;
  std::uint8_t m_printing = 0;
  std::uint16_t m_abortOption = 0;
  String m_jobTitle;
};

// The time-out of the end-of-printing wait: the timer's procedure asks
// whether to stop waiting; Yes sets the flag the wait loop reads.
std::int32_t CheckPrinterTimeOut(void* object, void* timer);
