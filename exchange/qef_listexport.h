// The export of a selection of cases, or of one case, as one exchange text
// in memory (the memory form), for the remote export routines.
//
// The selection's condition comes from outside the program: it is taken
// only as a condition over the columns of the case header and the seven
// case tables the selection joins (column names, comparisons, AND, OR,
// NOT, IS NULL, LIKE, IN, BETWEEN, numbers and quoted texts); every text
// literal is quoted anew by the one quoting function, and anything else
// (another statement, a comment, a sub-select, an unknown name) refuses the
// selection before any SQL runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/qef.h"

class qef_ListExport : public Qef_Klasse {
 public:
  qef_ListExport() : Qef_Klasse(true) {}

  // The memory-form texts of every selected case, one after the other, in
  // a new block (freed with delete[]) ended by a NUL that *length does not
  // count. 0; 100 no case found; 10 a condition that is not one; or the
  // code of the transaction start, the read or a case's export.
  RC ExportSelection(const char* condition, char** text, std::int32_t* length, t_QefToken* table, bool lock);
  // One case, under its lock. 10 without a case number; 123 a case another
  // user holds; or the load's, the export's or the unlock's code.
  RC ExportCase(const char* az, char** text, std::int32_t* length, t_QefToken* table);

  // The condition rebuilt from its tokens, literals quoted anew; false
  // when it is not a condition over the selection's columns.
  static bool SafeCondition(const std::string& condition, std::string* safe);

 private:
  RC ExportOne(const std::string& az, char** text, std::int32_t* length, t_QefToken* table, bool lock);
};
