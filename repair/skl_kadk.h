// Result rows of the kernel (KVRRKADK) and their storage.
//
// The kernel collects its print rows in the lists of the work context and
// stores them all at the end of a good run (skl_InsertKadkInDb): the
// variable list (text-block variables of blocks 99 and 98), then the rows of
// the normal, optimised and glass variants. A list takes at most 7000 rows;
// the append that fills it answers 3 and the run fails.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_KVRRKADK;

// Zero-suppression flags of skl_InsertDsInKadk.
constexpr unsigned SKL_ZERO_FELD5 = 0x10;   // empty KADK_FELD_5 when zero or less
constexpr unsigned SKL_ZERO_FELD7 = 0x40;   // empty KADK_FELD_7 when zero
constexpr unsigned SKL_ZERO_FELD9 = 0x100;  // empty KADK_FELD_9 when zero

constexpr std::size_t SKL_KADK_MAX = 7000;

// Value indicators of skl_InsertTbVarInKadk.
constexpr std::int16_t SKL_VALUE_COLUMN = 0;
constexpr std::int16_t SKL_VALUE_GIVEN = -9;
constexpr std::int16_t SKL_VALUE_NONE = -1;

// Appends a text-block variable (name with suffix at most 17 characters) to
// the variable list of block 99 or 98. 0, 3 list full (row kept), 10 bad
// argument.
RC skl_InsertTbVarInKadk(const char* name, const char* value, std::int16_t indicator, const char* suffix,
                         std::int8_t block);
// Appends a prepared print row (kind 1 to 3) with its next line number and
// the numeric clean-up of its number columns. 0, 3 list full or bad kind,
// 10 bad argument or a block without numbering.
RC skl_InsertDsInKadk(t_KVRRKADK* row, unsigned flags);
// Stores all lists: in list mode into the case tree's print rows, otherwise
// into KVRRKADK in one transaction (all rows or none).
RC skl_InsertKadkInDb();

// Copies a row: the key columns and KADK_KZ_ZEILE always, each nullable
// column only when it holds a value.
RC skl_CopyKadkDs(t_KVRRKADK* target, const t_KVRRKADK* source);
// Clears a row for reuse but its key; mode 1 clears KADK_FELD_4 too.
RC skl_InitKadkFelder(t_KVRRKADK* row, int mode);
// Replaces square brackets by parentheses unless the text holds a layout
// macro of the print templates.
void skl_MaskBrackets(char* text);
