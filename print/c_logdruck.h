// The log print: the lines of a list dialog (the log of an import, export or
// batch action) printed through a stored layout as the rows of one table,
// with the dialog's title as a variable on every page.
#pragma once

#include <cstdint>
#include <vector>

#include "print/c_listlabel.h"

class Printer;

class c_LogDruck : public c_ListLabel {
 public:
  // The printer is the caller's; the print names its printer by name.
  c_LogDruck(Window* parent, Printer* printer, const String& layout);

  // Prints the lines with the layout of the log query (4977/60); true when
  // the print run went through.
  bool PrintFormular(const String& printerName, const std::vector<String>& lines, const String& layout,
                     const String& title, std::int32_t copies, const char* country, const char* language);

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;
  std::uint16_t ProjectHook(String projectFile) override;

 private:
  std::vector<String> m_lines;
  std::size_t m_current = 0;
  String m_title;
};
