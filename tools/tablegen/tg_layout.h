// Byte layout of a row record, as the branch backup file stores records:
// members in column order; CHAR(n) and VARCHAR(n) n+1 bytes, TINYINT 1 byte,
// SMALLINT and each 16-bit NULL indicator 2 bytes at an even offset, INTEGER
// 4 bytes and NUMERIC (a double) 8 bytes at offsets divisible by 4, DATETIME
// 18 and BLOB 148 bytes at any offset, BITS (a 32-bit count and the bits)
// 4096 bytes at an offset divisible by 4; the size is the next multiple of
// the largest alignment. Record-only members take their place like columns
// (without an indicator); 'size N reserve' puts reserved bytes behind the last
// member up to N.
#pragma once

#include "tg_model.h"

namespace tg {

int MemberSize(const Column& col);
int MemberAlign(const Column& col);

// Fills offset and indOffset of every column and member, the reserve and the
// table's size and align.
void Layout(Table& table);

}  // namespace tg
