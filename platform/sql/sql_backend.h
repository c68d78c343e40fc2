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

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_dialect.h"

// A value as it crosses the interface. Text and Blob views stay valid until
// the statement steps, resets or is destroyed.
struct t_SqlValue {
  enum Kind { Null, Int, Real, Numeric, Text, Blob } kind = Null;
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
};

class c_SqlDatabase {
 public:
  virtual ~c_SqlDatabase() = default;
  virtual SqlDialect Dialect() const = 0;
  // A new session on this database; null with *error set.
  virtual std::unique_ptr<c_SqlSession> NewSession(t_BackendError* error) = 0;
  // Wait for another workstation's lock, in milliseconds, for every session.
  virtual void SetTimeout(int milliseconds) = 0;
};

// SQLite: a database is one file, opened in WAL mode; read-only: opened as
// it is, and as unchangeable where the file's medium is write-protected (a
// WAL file there cannot get its shared-memory file).
std::unique_ptr<c_SqlDatabase> sqlite_OpenDatabase(const std::string& path, bool readOnly, t_BackendError* error);
bool sqlite_CreateDatabase(const std::string& path, t_BackendError* error);

// PostgreSQL: a database is named by a libpq connection string (keywords or
// URI); every session is a server connection of its own, with client
// encoding WIN1252. Creating one also makes the types and functions that the
// translated dialect uses. Read-only: every session's transactions are.
std::unique_ptr<c_SqlDatabase> pg_OpenDatabase(const std::string& conninfo, bool readOnly, t_BackendError* error);
bool pg_CreateDatabase(const std::string& conninfo, t_BackendError* error);
