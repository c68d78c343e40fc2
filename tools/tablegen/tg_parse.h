// Reads one table definition file. Format (one statement per line, '#'
// starts a comment, words separated by blanks):
//
//   table       KVRRKBKB                  name; the file is KVRRKBKB.table
//   database    customer                  customer | reference
//   cursors     CKVRRKBKB CKVRRKBKBU      optional; these names by default
//   column      KBKB_BENU SMALLINT NOT NULL
//   column      KBKB_BENN CHAR(50) NULL   types: TINYINT SMALLINT INTEGER
//                                         NUMERIC(p,s) CHAR(n) VARCHAR(n)
//                                         DATETIME[YY:MS] DATETIME[YY:DD] BLOB
//                                         BITS(n) BITS(*)
//   key         KBKB_BENU                 key columns in the order of every
//                                         key condition
//   stamp       KBKB_ZP_LAE INSERT UPDATE CURRENTDATE in the INSERT and/or UPDATE
//   init        KOBE_KZ_B_N_BW "B"        Init's fixed value (text or number)
//   member      DLFL_LKZ CHAR(3)          a record member that is not a column,
//                                         standing where the statement stands
//                                         among the columns; types: TINYINT
//                                         SMALLINT INTEGER NUMERIC(p,s) CHAR(n);
//                                         no statement names it, Init clears it
//   size        2656                      record size the table is known by
//   size        660 reserve               the same with reserved bytes (member
//                                         `reserved`) behind the last member
//                                         filling the record up to that size
//   nvx                                   the residual-value library links its
//                                         own copy of the module (tablegen
//                                         module --nvx)
//   handwritten Update                    operation written by hand beside the
//                                         definition (kvrrxxxx_update.cpp)
//
// Any fault stops with an Error naming "file:line".
#pragma once

#include <string>

#include "tg_model.h"

namespace tg {

Table Parse(const std::string& path);

// Checks the whole definition once read, and computes the record layout.
void Check(Table& table);

}  // namespace tg
