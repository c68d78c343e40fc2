// The table-access module pattern, once for every table.
//
// Each generated module (tools/tablegen writes one per tables/KVRRxxxx.table)
// describes its table in a constant tab_Table: columns with their record
// offsets, key, statement texts and the column lists each statement binds.
// It keeps one tab_Module with its host values, statement cells and two
// cursors, and its twenty operations
// sql_KVRRxxxx_Read ... sql_KVRRxxxx_Init call the functions below.
//
// Invariants:
// - A module serves one call at a time (the program is single-threaded and
//   no operation calls back into its own module).
// - Each fixed statement is prepared on its first use and kept for the run;
//   statement texts are never built per call except the free clauses of the
//   cursor reads and the free texts.
// - Per module at most one read cursor and one update cursor are open;
//   openRead / openUpdate say which.
// - A record is the caller's: no operation keeps a pointer to it. A blob
//   buffer that Read allocated belongs to the caller from the moment it is in
//   the record.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_HostVar;

enum tab_Type : std::uint8_t {
  TAB_TINYINT,
  TAB_SMALLINT,
  TAB_INTEGER,
  TAB_NUMERIC,
  TAB_CHAR,
  TAB_VARCHAR,
  TAB_DATETIME_MS,
  TAB_DATETIME_DD,
  TAB_BLOB,
  TAB_BITS,
};

// Column flags.
enum : std::uint8_t {
  TAB_KEY = 1,          // part of the key
  TAB_NULL = 2,         // nullable: a 16-bit indicator stands behind the member
  TAB_STAMP_INS = 4,    // the INSERT writes CURRENTDATE (and so does MakeTupel)
  TAB_STAMP_UPD = 8,    // the UPDATE writes CURRENTDATE
  TAB_INIT = 16,        // Init writes initText / initNumber
};

struct tab_Column {
  const char* name;
  tab_Type type;
  std::uint8_t flags;
  std::uint16_t width;  // CHAR(n), VARCHAR(n), BITS(n): n (BITS(*): 0); NUMERIC(p,s): p
  std::uint8_t scale;   // NUMERIC(p,s): s
  std::uint32_t offset;     // member offset in the record
  std::int32_t indOffset;   // offset of the NULL indicator, -1 when NOT NULL
  std::uint32_t hostOffset; // the same in the module's host values
  std::int32_t hostIndOffset;
  const char* initText;     // TAB_INIT on a text column
  double initNumber;        // TAB_INIT on a number column
};

// Column list of a statement: indexes into tab_Table::columns. In an output
// list of a cursor read, TAB_BLOBSIZE stands for the blob's size (fetched
// with the blob's own indicator).
constexpr std::uint8_t TAB_BLOBSIZE = 0xFF;

struct tab_Statement {
  const char* text;
  const std::uint8_t* in;
  std::uint8_t inCount;
  const std::uint8_t* out;
  std::uint8_t outCount;
};

// How a module reports: the outcome of the statement just run as a result
// code, and a bad argument before the module returns RC_PARAM. The main
// program's modules report through its SQL layer (tab_ReportKx), the
// residual-value library's copies through the library's own (tab_ReportNvx).
struct tab_Report {
  RC (*check)();
  void (*parameterError)(const char* source, const char* function, unsigned line);
};
extern const tab_Report tab_ReportKx;
extern const tab_Report tab_ReportNvx;

struct tab_Table {
  const char* name;          // KVRRKBKB
  const char* source;        // kvrrkbkb: source name for parameter errors
  const char* cursorRead;    // CKVRRKBKB
  const char* cursorUpdate;  // CKVRRKBKBU
  const tab_Column* columns;
  std::uint16_t columnCount;
  std::uint32_t recordSize;
  std::int16_t blob;         // index of the BLOB column, -1 when none
  const tab_Statement* read; // one SELECT per group of 20 columns
  std::uint8_t readCount;
  tab_Statement insert;
  const tab_Statement* update;  // one UPDATE per group; none when every column is key
  std::uint8_t updateCount;
  tab_Statement remove;         // DELETE by key
  tab_Statement size;           // SELECT SIZE OF the blob by key (blob tables)
  tab_Statement cread;          // text: "SELECT DISTINCT <list> FROM <table>"
  tab_Statement creadU;         // text: "SELECT <list> FROM <table>"
  const char* create;           // CREATE TABLE, in the program's SQL dialect
  const char* database;         // "customer" or "reference"
  const tab_Report* report;
};

struct tab_Runtime;

// What a module keeps for the run: its host values (one per column, as the
// client takes them, and one indicator per nullable column), the blob's size,
// the open marks of its two cursors, and the statement cells, cursor cells and
// host-value lists that are made on the module's first call.
struct tab_Module {
  const tab_Table* table;
  void* host;
  std::int32_t blobSize;
  std::int16_t openRead;
  std::int16_t openUpdate;
  tab_Runtime* runtime;
};

// The host value of column `index` of the module (TAB_BLOBSIZE: the blob's
// size) as the client takes it.
t_HostVar tab_HostVar(tab_Module& m, std::uint8_t index);

// The twenty operations of the pattern, on any module.
RC tab_Read(tab_Module& m, std::int32_t connection, void* record);
RC tab_Mem2VarKey(tab_Module& m, void* record);
RC tab_Var2Mem(tab_Module& m, void* record);
RC tab_Insert(tab_Module& m, std::int32_t connection, void* record);
RC tab_Mem2Var(tab_Module& m, void* record);
RC tab_Update(tab_Module& m, std::int32_t connection, void* record);
RC tab_Delete(tab_Module& m, std::int32_t connection, void* record);
RC tab_CRead(tab_Module& m, std::int32_t connection, const char* clause, void* record);
RC tab_Var2MemBl1(tab_Module& m, void* record);
RC tab_CReadU(tab_Module& m, std::int32_t connection, const char* clause, void* record);
RC tab_Var2MemBl2(tab_Module& m, void* record);
RC tab_CDeleteU(tab_Module& m, std::int32_t connection);
RC tab_CUpdateU(tab_Module& m, std::int32_t connection, const char* text);
RC tab_CDelete(tab_Module& m, std::int32_t connection, const char* clause);
RC tab_CUpdate(tab_Module& m, std::int32_t connection, const char* text);
RC tab_CInsert(tab_Module& m, std::int32_t connection, const char* text);
RC tab_Lock(tab_Module& m, std::int32_t connection, std::int16_t mode);
RC tab_Unlock(tab_Module& m, std::int32_t connection);
RC tab_MakeTupel(tab_Module& m, const void* record, char* buffer, std::int32_t size);
RC tab_Init(tab_Module& m, void* record);
