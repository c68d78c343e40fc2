// The interface between the client (sql_client.cpp) and a database backend.
// Inside platform/sql only. A backend opens databases, gives each open
// transaction a session of its own, prepares translated texts and moves
// neutral values; everything about host values, cursors, transactions by
// number and the status record is the client's, the same for every backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_dialect.h"

// A value as it crosses the interface. Text and Blob views stay valid until
// the statement steps, resets or is destroyed. BadText: a text read from the
// database that the program's code page cannot hold (sql_utf8.h).
struct t_SqlValue {
  enum Kind { Null, Int, Real, Numeric, Text, Blob, BadText } kind = Null;
  std::int64_t i = 0;
  double d = 0.0;
  t_Numeric num{};
  std::string_view bytes;
};

// The last error of a backend call, in the client's numbers.
struct t_BackendError {
  std::int32_t number = 0;  // SqlError
  std::int32_t code = 0;    // the backend's own code
  std::int32_t offset = -1; // position in the statement text, -1 unknown
  std::string message;
};

class c_SqlStatement {
 public:
  virtual ~c_SqlStatement() = default;
  // Index from 0. False with the session's error set.
  virtual bool Bind(int index, const t_SqlValue& value) = 0;
  // 1 a row, 0 done, -1 error (the session's error set).
  virtual int Step() = 0;
  virtual void Reset() = 0;
  virtual int ColumnCount() = 0;
  virtual t_SqlValue Value(int column) = 0;
  virtual SqlColumnType ColumnType(int column) = 0;
  virtual const char* ColumnName(int column) = 0;
  virtual int ColumnScale(int column) = 0;
  virtual std::uint32_t ColumnRange(int column) = 0;
  // Rows changed by the last INSERT, UPDATE or DELETE step.
  virtual std::int64_t Changes() = 0;
  // Sends a change with its bound values into the session's queue
  // (c_SqlSession::Queues) without waiting for its answer. False with the
  // session's error set.
  virtual bool Queue() { return false; }
};

class c_SqlSession {
 public:
  virtual ~c_SqlSession() = default;
  // Prepares a translated text; null with the error set.
  virtual std::unique_ptr<c_SqlStatement> Prepare(const std::string& text) = 0;
  // Runs a text without values or rows (transaction control and the like).
  virtual bool Exec(const char* text) = 0;
  // Begins a transaction of the consistency level (1 to 3).
  virtual bool Begin(int level) = 0;
  virtual bool Commit() = 0;
  virtual bool Abort() = 0;
  virtual bool InTransaction() = 0;
  // A cursor of the backend's own, named as the program names it, over a
  // translated FOR UPDATE query (t_SqlTranslation::nativeCursor); texts with
  // WHERE CURRENT OF <name> then run on this session. Null with the error set.
  virtual std::unique_ptr<c_SqlStatement> DeclareCursor(const std::string& name, const std::string& text) = 0;
  virtual const t_BackendError& Error() const = 0;

  // Queued changes: inside a transaction, a change whose answer its caller
  // does not need at once may be sent without waiting for it (PostgreSQL:
  // the connection's pipeline), so that a run of them costs the server one
  // round trip. What is queued goes to the server, in order, before or with
  // the session's next statement that waits for an answer. A queued change
  // that fails makes the transaction unusable: the call that met the failure
  // and every later one but Abort fail with its error (never undone to a
  // savepoint, which would lose the queued changes before it). True when
  // the backend queues; false when every statement answers at once
  // (SQLite), and then nothing here is called.
  virtual bool Queues() const { return false; }
  // Queues a translated text without values or rows.
  virtual bool QueueText(const std::string& /*text*/) { return false; }
  // Waits for every queued change; false with the first failure as the error
  // (also when an earlier wait met it).
  virtual bool Sync() { return true; }
};

class c_SqlDatabase {
 public:
  virtual ~c_SqlDatabase() = default;
  virtual SqlDialect Dialect() const = 0;
  // A new session on this database; null with *error set.
  virtual std::unique_ptr<c_SqlSession> NewSession(t_BackendError* error) = 0;
  // Wait for another workstation's lock, in milliseconds, for every session.
  virtual void SetTimeout(int milliseconds) = 0;
  // True when the database holds its texts as UTF-8 (the client then converts
  // at its boundary, sql_utf8.h); false for an old SQLite file that holds
  // Windows-1252 and could not be converted (opened read-only).
  virtual bool Utf8Texts() const = 0;
  // Moves committed work from the write-ahead log into the database, without
  // waiting for readers or writers (SQLite; nothing to do on a server).
  // Meant for idle time and the close: commits never wait for it.
  virtual bool Checkpoint(t_BackendError* error) = 0;
};

// SQLite: a database is one file, opened in WAL mode, every commit synced
// (synchronous FULL), checkpoints left to Checkpoint and a large automatic
// threshold. An empty file is no database. A file of an older version that
// holds its texts in Windows-1252 is converted to UTF-8 at the first
// writable open (sql_sqlite_utf8.h). Read-only: opened as it is, and as
// unchangeable where the file's medium is write-protected (a WAL file there
// cannot get its shared-memory file).
std::unique_ptr<c_SqlDatabase> sqlite_OpenDatabase(const std::string& path, bool readOnly, t_BackendError* error);
bool sqlite_CreateDatabase(const std::string& path, t_BackendError* error);

// PostgreSQL: a database is named by a libpq connection string (keywords or
// URI); every session is a server connection of its own, with client
// encoding UTF8. Creating one also makes the types and functions that the
// translated dialect uses. Read-only: every session's transactions are.
std::unique_ptr<c_SqlDatabase> pg_OpenDatabase(const std::string& conninfo, bool readOnly, t_BackendError* error);
bool pg_CreateDatabase(const std::string& conninfo, t_BackendError* error);

// The keyword and value arrays handed to libpq for a connection string: its
// keywords as libpq reads them (values from the program's code page into
// UTF-8), a database name in place of the string's when `dbname` is given,
// and the client encoding and program name of every session; each keyword
// once. Refused (false, *error set): a string that libpq cannot read, a
// control character anywhere in it or in a value, a password (it belongs in
// the password file or PGPASSWORD). The arrays are connected to with the
// database name taken as it stands, never read as a further connection string.
struct t_PgParams {
  std::vector<std::string> keys;
  std::vector<std::string> values;
};
bool pg_ConnectParams(const std::string& conninfo, const char* dbname, t_PgParams* params, t_BackendError* error);
