// The database client: connections by number, transactions with consistency
// level, statements with typed host values and NULL indicators, named
// cursors, immediate and fixed texts, and the status record of the last call.
//
// Every call (but sqlc_GetStatus) leaves its outcome in the status record and
// returns its status code: 0 success, 100 no row, a negative error number
// (SQLERR_* negated). Callers turn it into a result code with sql_CheckError.
//
// One current connection and, per connection, one current transaction for the
// whole process. A statement runs in the current transaction of the current
// connection; with no transaction open there it runs on its own (autocommit).
// SQL texts are written in the program's dialect (sql_dialect.h translates
// them for the backend); "%s" in a text marks the next host value.
// Not thread-safe: the program is single-threaded.
//
// Locations (sqlc_SetDatabaseLocation, sqlc_CreateDatabase, sqlc_Connect):
// - "sqlite:<file>" or a bare file path: an embedded SQLite database, one file.
// - "postgresql:<keywords>": a database on a PostgreSQL server, named by libpq
//   keywords, for example
//     postgresql:host=dbserver port=5432 dbname=kx_customer user=kx
//   (host may be a unix-socket folder; any further libpq keyword, such as
//   sslmode, may follow).
// - "postgresql://[user@]host[:port]/dbname[?keyword=value...]": the same as a URI.
// - Any of these followed by "?mode=ro" (or "&mode=ro" behind URI keywords):
//   the database read-only; writes fail with SQLERR_READONLY. An SQLite file
//   is then neither switched to WAL nor written, so that it may lie on a
//   write-protected medium.
// A PostgreSQL location never holds the password: libpq takes it from the
// password file (PGPASSFILE, else ~/.pgpass) or from PGPASSWORD. A location
// with a password, or with a control character (a line break, a vertical tab,
// a form feed, ...), is refused (SQLERR_CONNECT); its keywords reach libpq as
// keyword and value arrays, so that a quoted value stays one value.
// sqlc_CreateDatabase makes the database (UTF8, byte-order collation) on the
// server named by the location, with the types and functions that translated
// texts use.
//
// Texts: the program's texts are Windows-1252; both backends hold UTF-8, so
// that LIKE, LENGTH and SUBSTR count characters. The client converts every
// statement text and text value at its boundary (sql_utf8.h); each of the 255
// byte values comes back as it was saved (the five bytes that Windows-1252
// leaves undefined as U+0081, U+008D, U+008F, U+0090, U+009D). A text read
// back that Windows-1252 cannot hold (written by another program) is refused
// with SQLERR_HOSTVAR. An SQLite file of an older version, which holds
// Windows-1252, is converted at its first writable open; opened read-only, it
// is read as it is.
//
// Durability: a commit that returns is on the disk (SQLite: WAL with a sync
// at every commit; PostgreSQL: the server's own). Copying the log into the
// database file is left to idle time: sqlc_Checkpoint, and every close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sql/sql_types.h"

// ---------------------------------------------------------------------------
// Status record

// Error numbers of the client (the status code is their negation). The
// classes of sql_CheckError: 903, 914, 8010 give 103; 11027, 11028 give 104;
// 2420, 16003, 16023 give 105; every other number gives 101.
enum SqlError : std::int32_t {
  SQLERR_LOCKED = 903,           // lock conflict: another transaction holds the lock, wait ran out
  SQLERR_SERIALIZE = 914,        // write conflict with a newer committed state: retry the transaction
  SQLERR_BACKEND = 1000,         // any other error of the backend (its own code in value[0])
  SQLERR_SYNTAX = 1001,          // statement text refused: syntax, unknown table or column
  SQLERR_CONNECT = 1002,         // database unknown or cannot be opened
  SQLERR_NO_CONNECTION = 1003,   // no such connection, or none current
  SQLERR_NO_TRANSACTION = 1004,  // no such transaction, or none current
  SQLERR_CURSOR = 1005,          // cursor unknown, not open, or without a current row
  SQLERR_HOSTVAR = 1006,         // bad host value: count, type, conversion, value out of range
  SQLERR_NOMEM = 1007,           // out of memory
  SQLERR_IO = 1008,              // file or disk error, damaged database, blob file unreadable
  SQLERR_READONLY = 1009,        // database opened read-only or the file is not writable
  SQLERR_ROLLED_BACK = 1010,     // the commit failed and the backend rolled the transaction back
  SQLERR_CONSTRAINT = 8009,      // NOT NULL, CHECK or reference violation
  SQLERR_DUPLICATE = 8010,       // unique-key violation
};

// The status record. Offsets are those the callers rely on.
struct t_SqlStatus {
  std::int32_t code;         // 0: 0 success, 100 no row, negative error number
  std::int32_t reserved1;    // 4
  std::int32_t countValid;   // 8: 1 when `count` holds the rows processed
  std::int32_t count;        // 12: rows inserted, changed or deleted by the last statement
  char reserved2[12];        // 16
  char warn[8];              // 28: 'W' in warn[0] marks a warning; 'W' in warn[1]: a fetched value
                             //     was cut to its host value; warn[3]: reserved for a second kind
  std::int32_t value[3];     // 36: backend's own error code, error position in the text, transaction id
  std::int32_t taId;         // 48: current transaction id, -1 none
  std::int32_t taState;      // 52: 1 when the current transaction is open
  std::int32_t dbId;         // 56: current connection id, -1 none
  std::int32_t dbState;      // 60: 1 when the current connection is open
  char message[256];         // backend's message of the last error (for traces)
};
static_assert(offsetof(t_SqlStatus, warn) == 28 && offsetof(t_SqlStatus, value) == 36 &&
              offsetof(t_SqlStatus, taId) == 48 && offsetof(t_SqlStatus, dbId) == 56);

// The status record of the last call. Writable, as the client's own record is.
t_SqlStatus* sqlc_GetStatus();

// ---------------------------------------------------------------------------
// Databases and connections

// Names a database for sqlc_Connect (locations: see the top of this file).
// Redefining a name replaces its location.
void sqlc_SetDatabaseLocation(const std::string& name, const std::string& location);
// Creates an empty database at the location (SQLite: the file, in WAL mode;
// PostgreSQL: the database on the server, which the location's user may
// create). Error SQLERR_CONNECT when it exists already or cannot be made.
std::int32_t sqlc_CreateDatabase(const std::string& location);

// The statements that every SQLite session runs when it opens (its
// durability and comparison settings); a tool that measures the client
// against raw SQLite gives its own connection the same.
const char* sqlc_SqliteSessionSettings();

// Connects to a database by name (a name without a location is taken as a
// location); the new connection becomes current and its id is in dbId.
std::int32_t sqlc_Connect(const char* name);
// Logs in on the current connection. The backends know the user from the
// connection (PostgreSQL: the location's user): any login is taken.
std::int32_t sqlc_Login(const char* user, const char* password);
// Closes the current connection; its open transactions are rolled back and
// its cursors closed. No connection is current afterwards.
std::int32_t sqlc_Disconnect();
// Makes a connection current.
std::int32_t sqlc_UseDb(std::int32_t dbId);
// Moves committed work from the log into the database files of every open
// connection, without waiting for any reader or writer; for the program's
// idle time (sqlc_Disconnect does it for its connection). Changes no
// current connection or transaction.
std::int32_t sqlc_Checkpoint();
// Wait for a lock held by another workstation, in seconds (default 10;
// 0 = fail at once; PostgreSQL: the sessions' lock_timeout). Applies to the
// current connection. A lock held by another transaction of this process is
// never waited for: that wait could never end (SQLERR_LOCKED at once).
std::int32_t sqlc_SetTimeout(std::int16_t seconds);

// ---------------------------------------------------------------------------
// Transactions

// Consistency level (1 to 3) for the following begins on the current
// connection. Level 3 takes the write lock at the begin, so that a conflict
// with another workstation waits there; levels 1 and 2 read a consistent
// snapshot and take the write lock at their first write. SQLite's write lock
// is the whole database's. PostgreSQL: every level reads one snapshot
// (REPEATABLE READ) and locks the rows it writes; level 3 also takes the
// database's writer lock at the begin, so that level-3 transactions of all
// workstations follow one another. On both, a write over a row that another
// transaction committed after the snapshot fails with SQLERR_SERIALIZE.
std::int32_t sqlc_SetConsistency(std::int16_t level);
// Begins a transaction on the current connection; it becomes the connection's
// current transaction; its id is in taId. Each open transaction has a backend
// session of its own, so several may be open at once.
std::int32_t sqlc_Begin();
// Makes a transaction current (and its connection).
std::int32_t sqlc_UseTa(std::int32_t taId);
// Rolls back / commits the current transaction; the connection's current
// transaction becomes the one begun last of those still open, if any. A
// commit that fails leaves the transaction open and current, so that it can
// be tried again; unless the backend rolled it back (a disk full or I/O error
// at the commit, a write conflict): then it has ended here too, and the error
// is SQLERR_ROLLED_BACK (SQLERR_SERIALIZE, SQLERR_LOCKED for a conflict).
std::int32_t sqlc_Abort();
std::int32_t sqlc_Commit();
// Queued writes. A caller that needs no answer of its own from the changes
// it runs next (a whole case written in one transaction, which fails whole)
// may let them go to the server without waiting: with `on`, every INSERT,
// UPDATE and DELETE of sqlc_Execute and sqlc_ExecImmediate (without WHERE
// CURRENT OF) on the current transaction returns 0 at once, with no row
// count and no 100 for a change that touched no row; on PostgreSQL they
// travel in the connection's pipeline, together with the next statement
// that waits for an answer. A queued change that fails is reported by the
// call that meets its answer (any later call on the transaction, the sync
// below or the commit), and the transaction is then lost: every further
// call on it fails with that error, until sqlc_Abort ends it. So a caller
// syncs before a statement whose failure it takes as an answer (a duplicate
// key that means "exists already"), and before deciding to commit. `off`
// sends nothing: what is queued stays queued until the next answer. SQLite
// answers every statement at once: there the setting changes nothing.
// Outside a transaction both calls do nothing (0); the setting ends with
// the transaction.
std::int32_t sqlc_QueueWrites(bool on);
// Waits for the current transaction's queued writes; 0, or the error of the
// first that failed (also when an earlier call met it).
std::int32_t sqlc_SyncWrites();
// Fault injection for tests of the callers: the next `count` commits fail
// with SQLERR_IO and leave their transaction open, as a commit that the disk
// refused (0 ends it).
void sqlc_RefuseCommits(int count);

// ---------------------------------------------------------------------------
// Host values

// Type codes of host values.
enum SqlHostType : std::int16_t {
  HT_DOUBLE = 2,     // double (FLOAT, DOUBLE and NUMERIC columns, every digit kept)
  HT_NUMERIC = 3,    // t_Numeric; p1 precision, p2 scale
  HT_CHAR = 4,       // char[n+1]; p1 = -n
  HT_DATETIME = 8,   // t_DateTime; p1 highest unit, p2 lowest unit
  HT_BLOB = 13,      // t_BlobValue
  HT_BITS = 14,      // t_Bits; p1 0
  HT_TINYINT = 21,   // std::int8_t
  HT_SMALLINT = 22,  // std::int16_t
  HT_INTEGER = 23,   // std::int32_t
};

// One host value: its address, type, the type's numbers and the address of
// its NULL indicator (-1 NULL, 0 a value), null for a NOT NULL column.
// Input: an indicator of -1 sends NULL. Output: a NULL sets the indicator to
// -1 and leaves the value as it was; without an indicator a NULL is an error.
struct t_HostVar {
  void* value;
  std::int16_t type;
  std::int16_t p1;
  std::int16_t p2;
  std::int16_t* indicator;
};

// ---------------------------------------------------------------------------
// Statements

// A statement cell: -1 at start, kept by the caller for the program's life,
// filled and read only by the client (it keys the prepared statement).
// Runs a statement with input values that returns no rows (INSERT, UPDATE,
// DELETE, ...). An INSERT that inserts no row gives 100.
std::int32_t sqlc_Execute(std::int32_t* cell, const char* text, int nIn, const t_HostVar* in);
// Runs a query and fills the outputs from its first row; 100 when there is none.
std::int32_t sqlc_SelectOne(std::int32_t* cell, const char* text, int nIn, const t_HostVar* in,
                            int nOut, const t_HostVar* out);
// Runs a text without host values; it may name a cursor in "WHERE CURRENT OF".
std::int32_t sqlc_ExecImmediate(const char* text);
// Runs a fixed text: "LOCK <table> READ|UPDATE|EXCLUSIVE", "UNLOCK <table>".
// READ keeps the transaction's snapshot; UPDATE and EXCLUSIVE take the
// database's write lock now (SQLite locks the whole database; PostgreSQL
// locks the table: UPDATE against other writers, EXCLUSIVE also against
// other table locks; plain reads go on); UNLOCK keeps every lock until the
// transaction ends. Outside a transaction a LOCK only checks the table.
std::int32_t sqlc_ExecFixed(const char* text);

// ---------------------------------------------------------------------------
// Named cursors

// A cursor cell: 0 at start, filled by the open. Cursor names are unique in
// the process; opening an open name closes it first. A query ending in
// "FOR UPDATE" allows "WHERE CURRENT OF <name>" on the row fetched last.
std::int32_t sqlc_OpenCursor(std::int32_t* cursor, const char* name, const char* text,
                             int nIn = 0, const t_HostVar* in = nullptr);
// Fetches the next row into the outputs (nOut may be 0: the row is then read
// with sqlc_GetColumn); 100 after the last row.
std::int32_t sqlc_Fetch(std::int32_t cursor, const char* name, int nOut, const t_HostVar* out);
// Closes the cursor; closing a closed or unknown cursor is harmless (0).
std::int32_t sqlc_CloseCursor(std::int32_t* cursor, const char* name);

// Column types of a fetched row (the client's descriptor codes).
enum SqlColumnType : std::int16_t {
  CT_INTEGER = 1, CT_DOUBLE = 2, CT_NUMERIC = 3, CT_CHAR = 4, CT_TINYINT = 5, CT_SMALLINT = 6,
  CT_FLOAT = 7, CT_DATETIME = 8, CT_TIMESPAN = 9, CT_BOOL = 11, CT_BLOB = 13, CT_BITS = 14,
  CT_VARCHAR = 29,
};

// The current row of an open cursor, column by column from 0. Count and
// name answer 0 / null without a row.
int sqlc_ColumnCount(std::int32_t cursor);
SqlColumnType sqlc_ColumnType(std::int32_t cursor, int index);
const char* sqlc_ColumnName(std::int32_t cursor, int index);
// Scale of a NUMERIC column, range of a DATETIME column (as declared).
int sqlc_ColumnScale(std::int32_t cursor, int index);
std::uint32_t sqlc_ColumnRange(std::int32_t cursor, int index);
bool sqlc_ColumnIsNull(std::int32_t cursor, int index);
// Length in bytes of a text or blob value of the current row (0 for NULL).
std::int32_t sqlc_ColumnLength(std::int32_t cursor, int index);
// Reads one column of the current row into a host value, as a fetch would.
std::int32_t sqlc_GetColumn(std::int32_t cursor, int index, const t_HostVar& out);
