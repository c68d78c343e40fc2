// Text wrapping into print rows: a text becomes as many rows of a block as
// its width needs, broken at line feeds, written line breaks ("\n" as two
// characters) and, when a row is full, at its last blank. The caller's
// columns (amounts, codes) stand on the first row only; the following rows
// get the continuation line kinds ("FB" after a wrap, "FZ" after a line
// feed; "H0"/"H1" after a hint row; "UB", "UW", "US", "UM", "LI" repeat).
// In the paint block a flush-right word (given, or a part word of the
// reference data's kind-3 texts) is set flush right at the row's end.
#pragma once

#include <string>

#include "base/ut_rc.h"

struct t_KVRRKADK;

// Writes the text as print rows of the prepared row (width at most 200;
// flags go to skl_InsertDsInKadk with every row; indent 1: hanging indent of
// two blanks on every row after the first). A row with no column set is not
// written (outside block 17). Afterwards the row is left cleared with the
// next line kind set. 0; 10 for a null row; else the row writer's or the
// read's result.
RC skl_TextFormatUndInsKalk(std::string text, const char* word, const char* lineKind, int width, unsigned flags,
                            t_KVRRKADK* row, int indent);
