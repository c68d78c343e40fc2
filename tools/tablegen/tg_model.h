// The table generator's picture of one table definition file: what the
// parser reads and what the emitters write from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tg {

enum class Type { TinyInt, SmallInt, Integer, Numeric, Char, VarChar, DateTimeMS, DateTimeDD, Blob, Bits };

struct Column {
  std::string name;
  Type type = Type::Char;
  int width = 0;      // CHAR(n), VARCHAR(n), BITS(n): n (BITS(*): 0); NUMERIC(p,s): p
  int scale = 0;      // NUMERIC(p,s): s
  bool nullable = false;
  bool key = false;
  bool stampInsert = false;  // the INSERT writes CURRENTDATE in its place
  bool stampUpdate = false;  // the UPDATE writes CURRENTDATE in its place
  bool hasInit = false;      // Init writes initText / initNumber instead of empty / 0
  std::string initText;
  double initNumber = 0;
  int line = 0;              // definition line, for messages
  // A record member that is not a column ('member'): it stands in the row
  // record ahead of columns[before] (behind the last column when before is
  // the column count); no statement names it and only Init touches it.
  bool recordOnly = false;
  int before = 0;

  // Byte layout of the row record (filled by tg::Layout).
  int offset = 0;
  int indOffset = -1;
};

// Operations in the fixed order of every module.
inline const char* const kOperations[] = {
    "Read",   "Mem2VarKey", "Var2Mem",  "Insert",   "Mem2Var", "Update",     "Delete",
    "CRead",  "Var2MemBl1", "CReadU",   "Var2MemBl2", "CDeleteU", "CUpdateU", "CDelete",
    "CUpdate", "CInsert",   "Lock",     "Unlock",   "MakeTupel", "Init"};
constexpr int kOperationCount = 20;

struct Table {
  std::string file;         // definition file as given to the generator
  std::string name;         // KVRRKBKB
  std::string source;       // kvrrkbkb
  std::string database;     // customer | reference
  std::string cursorRead;   // CKVRRKBKB
  std::string cursorUpdate; // CKVRRKBKBU
  std::vector<Column> columns;
  std::vector<int> key;     // column indexes in key order
  int statedSize = -1;      // record size that the definition states
  int statedSizeLine = 0;
  bool reserve = false;     // 'size N reserve': reserved bytes fill the record up to N
  int reserveBytes = 0;     // (filled by tg::Layout)
  std::vector<Column> members;  // record-only members, in definition order
  bool nvx = false;         // the residual-value library links its own copy
  int nvxLine = 0;
  bool handwritten[kOperationCount] = {};
  int size = 0;             // record size (filled by tg::Layout)
  int align = 1;

  int BlobColumn() const;   // index of the BLOB column, -1 when none
  // Every member of the row record in record order: the columns with the
  // record-only members between them (without the reserve).
  std::vector<const Column*> RecordOrder() const;
};

// A definition error: the message names file and line.
struct Error {
  std::string text;
};

}  // namespace tg
