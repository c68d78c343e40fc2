// The token tables and the state table of the case exchange format.
//
// A token table says which tables, fields and nesting an exchange text may
// hold: a START row per table block, its field rows, the START..END groups
// of its child blocks, its END row, and a closing row of type 99. The rows
// of a case table are made from the tables' own descriptions (the generated
// modules), so that every field row carries the record offset, width and
// null indicator of its column and cannot drift from the record.
//
// A state table (t_QefAutomat) is built from a token table for one import or
// export: state 0 is outside any block, state s is "inside the s-th START
// row's block", and the matrix says for every (row, state) which state the
// row leads to, -1 where the row is not allowed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_conv.h"

enum qef_TokenType : std::int32_t {
  QEF_VARCHAR = 1,   // quoted text, not padded on reading
  QEF_DATETIME = 2,  // "YYYYMMDDhhmmss"
  QEF_START = 3,
  QEF_END = 4,
  QEF_INTEGER = 5,   // 1, 2 or 4 bytes, decimal
  QEF_DOUBLE = 6,    // "%f"
  QEF_BLOB = 7,      // side file or in-line bytes
  QEF_BITS = 8,      // "0x" and hex pairs
  QEF_CHAR = 9,      // quoted text, padded with blanks on reading
  QEF_TABLE_END = 99,
};

struct t_QefToken {
  std::int32_t nType;
  const char* pszName;       // "KVRRKAKT-START", "KAKT_AZ"
  std::int32_t nRep;         // 1 one row, 2 a list of rows, 0 on END rows
  std::int32_t nOffset;      // field: record offset; START: list head in the parent
  std::int32_t nNodeLen;     // START: node size to allocate
  std::int32_t nUserLen;     // START: record size; field: member width
  std::int32_t nNullOffset;  // field: offset of the null indicator, -1 when none
  gz_Converter pfnConvert;   // field: the value converter
  std::int16_t nWork;
  RC (*pfnInit)(void* record);  // the table's record initialiser
};

// What a build computes from a token table; it does not change while the
// table lives, so the built-in tables build it once per run.
struct t_QefStates {
  std::vector<std::int16_t> next;  // cell (row, state) at row * nStates + state; -1 not allowed
  // Lookup by upper-cased name: per state the first row allowed there, and
  // the START and END rows of the whole table.
  std::vector<std::unordered_map<std::string, std::int32_t>> byState;
  std::unordered_map<std::string, std::int32_t> blocks;
};

struct t_QefAutomat {
  std::int16_t nStates = 0;
  std::int16_t nRows = 0;
  std::shared_ptr<const t_QefStates> states;
  t_QefToken* pTokens = nullptr;
  std::int16_t nState = 0;
  std::int32_t nLines = 0;

  std::int16_t Cell(std::int32_t row, std::int32_t state) const {
    return states->next[static_cast<std::size_t>(row) * static_cast<std::size_t>(nStates) +
                        static_cast<std::size_t>(state)];
  }
};

// The full case: the case header and its 60 tables, every column.
t_QefToken* qefTokCase();
// Only the case headers (and the blob fields, so that in-line blobs are
// stepped over) of an exchange text.
t_QefToken* qefTokCaseHeader();

// The token table of one table of the catalogue outside the case: its rows
// as a list at the root (START, the columns named without their table
// prefix or "*" for all, END, closing row). Only the closing row for a table
// the catalogue does not hold.
std::vector<t_QefToken> qef_TableTokens(const char* table, const char* columns);
// Whether a token table is one of the built-in ones (their state tables are
// built once per run).
bool qef_IsBuiltIn(const t_QefToken* table);
// Whether a token table has the case header as its root.
bool qef_IsCaseTable(const t_QefToken* table);
// Number of rows before the type-99 row.
std::int32_t qef_TokenRows(const t_QefToken* table);
