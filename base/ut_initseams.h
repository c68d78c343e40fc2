// Calls of the base initialisation and exit into parts of the program that
// are wired in by the program that owns them. Until a part is wired, its
// call fails loudly: the result is RC_NOTWIRED, the last error text names
// the missing part, and one line goes to the trace (bit 1) and, once per
// run, to standard error.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// The data medium's information file: its path (GetInfoIniPath with the
// flag) and, for a path, whether the file is valid and how many database
// files it lists (c_InfoIni).
struct ut_InfoIniCalls {
  void (*getInfoIniPath)(std::string& target, bool flag);
  bool (*readFileCount)(const std::string& path, std::int16_t* fileCount);  // true = valid
};

// The PDF printer set-up: sb_InitPdf (quiet flag, COM flag) and sb_DeInitPdf.
struct ut_PdfCalls {
  bool (*initPdf)(int quiet, int com);
  void (*deInitPdf)();
};

// Wires a part in (null calls unwire it).
void ut_WireInfoIni(const ut_InfoIniCalls& calls);
void ut_WirePdf(const ut_PdfCalls& calls);

// The calls as the base initialisation makes them.
RC ut_CallGetInfoIniPath(std::string& target, bool flag);
RC ut_CallInfoIniFileCount(const std::string& path, std::int16_t* fileCount, bool* valid);
RC ut_CallInitPdf(int quiet, int com, bool* ready);
RC ut_CallDeInitPdf();
