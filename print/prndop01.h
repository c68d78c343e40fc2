// The stored printer choice of one print-job kind: a print handler with the
// printer and the four page margins (centimetres) that a user keeps for that
// kind in the parameter store, falling back to the system's default printer.
//
// Stored form, application "UQ  ", the given group, the job kind's key:
// type P the printer's job set-up; type S the margins "left right bottom top"
// as a standard stream writes doubles (six significant digits).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_string.h"
#include "store/sb_parm.h"
#include "toolkit/sb_prn.h"

class Printer;
class Window;

// The parameter store's printer, on a printer of the printing layer.
class c_ApplPrinter : public ApplPrinter {
 public:
  explicit c_ApplPrinter(Printer* printer) : m_printer(printer) {}
  std::vector<std::uint8_t> GetJobSetup() const override;
  bool SetJobSetup(const std::vector<std::uint8_t>& block) override;

 private:
  Printer* m_printer;
};

class c_PrintOptStore {
 public:
  c_PrintOptStore(Window* parent, std::uint16_t user, const String& group);
  ~c_PrintOptStore();
  c_PrintOptStore(const c_PrintOptStore&) = delete;
  c_PrintOptStore& operator=(const c_PrintOptStore&) = delete;

  // RC_OK, or RC_NOMEM when no printer could be made.
  std::uint16_t LoadPrinter(const String& key);
  bool SaveSettings(const String& key);
  std::uint16_t ResetToDefault();
  std::uint16_t CreateDefaultPrinter();
  void WarnIfPrinterMissing(Window* parent) const;
  // True when the margins leave a printable width and height on the paper.
  bool CheckMargins() const;

  utc_PrintHandler& GetPrintHandler() { return m_handler; }
  double GetLeft() const { return m_left; }
  double GetRight() const { return m_right; }
  double GetTop() const { return m_top; }
  double GetBottom() const { return m_bottom; }
  void SetLeft(double v) { m_left = v; }
  void SetRight(double v) { m_right = v; }
  void SetTop(double v) { m_top = v; }
  void SetBottom(double v) { m_bottom = v; }
  std::uint8_t GetPrinterOk() const { return m_printerOk; }

 private:
  std::unique_ptr<Printer> m_printer;
  utc_PrintHandler m_handler;
  double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
  std::uint8_t m_printerOk = 1;
  String m_group;
  std::uint16_t m_user;
};
