// The print base of the program's printouts: over c_ListLabel it adds the
// printer chosen from the stored print options, printing to a target the
// user picks (printer, preview, PDF, PDF by mail, export formats), and
// definitions that take a null flag: a null text or number is defined as the
// empty text, a null date, time or date-time as "2305813" (the day number of
// 1601-01-01).
//
// PDF targets (3 mail, 4 file) are the print run's PDF export; a PDF for
// mail goes to the mail sender of the toolkit (a response file), and a failed
// PDF or mail print leaves no PDF file behind.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "print/c_listlabel.h"

class Printer;

class c_KX_ListLabel : public c_ListLabel {
 public:
  // The print base for the application's logged-on user.
  c_KX_ListLabel(Window* parent, std::int32_t projectType);
  ~c_KX_ListLabel() override;

  using c_ListLabel::StartPrint;
  // Slot 10: prints to the target (enPrintTarget).
  virtual bool StartPrint(enPrintTarget prnTarget, const String& query, const String& layout,
                          std::uint32_t& recordTotal, std::int32_t& boxType, std::int16_t withDialog,
                          std::int32_t& copies, Printer* printer, bool bExportSilent, const String& sExportFilePath);
  // Slot 11: prints on the printer chosen by SelectPrinter or the given one.
  virtual bool StartPrintSelected(bool& preview, const String& query, const String& layout,
                                  std::uint32_t& recordTotal, std::int32_t& boxType, std::int16_t withDialog,
                                  std::int32_t& copies, Printer* printer);

  // The version text that the layout signature shows.
  void SetJobString(String text);

  // The value named by the resource text (list, item); with the null flag
  // set the value of a null. True when the name was defined.
  bool DefineTextOrNull(std::uint16_t list, std::uint16_t item, const String& value, std::int16_t nullFlag);
  bool DefineTextWithFlag(std::uint16_t list, std::uint16_t item, const String& value, std::uint8_t deleteFlag);
  bool DefineIntOrNull(std::uint16_t list, std::uint16_t item, int value, std::int16_t nullFlag);
  bool DefineLongOrNull(std::uint16_t list, std::uint16_t item, long value, std::int16_t nullFlag);
  bool DefineDoubleOrNull(std::uint16_t list, std::uint16_t item, double value, std::int16_t nullFlag);
  bool DefineBoolOrNull(std::uint16_t list, std::uint16_t item, bool value, std::int16_t nullFlag);
  bool DefineDateOrNull(std::uint16_t list, std::uint16_t item, const Date& value, std::int16_t nullFlag);
  bool DefineTimeOrNull(std::uint16_t list, std::uint16_t item, const Time& value, std::int16_t nullFlag);
  bool DefineTimeStampOrNull(std::uint16_t list, std::uint16_t item, const DateTime& value, std::int16_t nullFlag);
  bool DefineDateTimeOrNull(std::uint16_t list, std::uint16_t item, const t_DateTime& value,
                            std::int16_t nullFlag);
  // DefineTextOrNull with a C text (null: the empty text).
  bool CallWithChars(std::uint16_t list, std::uint16_t item, const char* text, std::int16_t nullFlag);
  // The same text under every name (list, item) of the items, up to the
  // first 0.
  void DefineTextMany(const String& text, std::uint16_t list, std::initializer_list<std::uint16_t> items);

  const String& GetPrinterName() const { return m_sPrinterName; }

 private:
  String m_sPrinterName;
  String m_sEmpty;
  String m_sNullDate;
};
