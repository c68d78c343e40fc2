// The generic cursor layer for SQL texts built at run time: a caller creates
// a cursor object on the customer database (c_SQL_DBLocal) or the reference
// database (c_SQL_DBCdRom), runs a query with CRead, reads the columns of the
// current row with the typed getters, fetches the next row with CRead and
// destroys the object. Statements without rows run through Execute.
//
// Read loop:
//     c_SQL_DBLocal q(0);
//     for (RC rc = q.CRead(text, 0); rc == RC_OK; rc = q.CRead(nullptr, 0)) { q.GetLong(-1, &n, &ind); ... }
// Stopping before the end: q.CRead(nullptr, 1) closes the cursor.
//
// Column indexes count from 0; -1 is the column after the one read last, so a
// row is read left to right with -1 throughout. Every getter takes an
// optional NULL indicator (-1 NULL, 0 a value) and leaves the output as it
// was for a NULL. Results: 0, RC_FAIL (3) wrong type, RC_NOMEM (9) no cursor
// or no memory, RC_PARAM (10) bad index or misuse, and the database codes.
//
// All objects without the exclusive flag share one client cursor; a second
// query while a first one is read needs an exclusive object (four exist).
// The texts are SQL: a value from outside goes in through sql_Quote.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"

// Blob record modes for GetBlob (the record is the client's t_BlobValue:
// mode, length, the buffer-present flag in `pieces`, buffer).
constexpr std::int32_t GEM_BLOB_ALLOC = 0;   // the layer allocates the buffer (freed by the caller with std::free)
constexpr std::int32_t GEM_BLOB_CALLER = 1;  // the caller's buffer; `length` holds its size on the call

// The row of a fetched cursor, as the platform cursor reads it.
struct t_GemRow;

// One cursor number: 0 the shared cursor, 1 to 4 reserved exclusive ones.
class c_SQLCURSOR_Reservierung {
 public:
  // With the flag the lowest free exclusive number is taken; 0 when none is left.
  explicit c_SQLCURSOR_Reservierung(std::int32_t exclusive);
  virtual ~c_SQLCURSOR_Reservierung();
  c_SQLCURSOR_Reservierung(const c_SQLCURSOR_Reservierung&) = delete;
  c_SQLCURSOR_Reservierung& operator=(const c_SQLCURSOR_Reservierung&) = delete;

 protected:
  std::int16_t m_nCursor;
};

// The platform cursor: the read protocol and the column access over one
// database client.
class c_SQL_PLATTFORM : public c_SQLCURSOR_Reservierung {
 public:
  virtual std::int16_t ReportTypeError(std::int16_t index) = 0;
  virtual std::int16_t GetTypeClass(std::int16_t index) = 0;
  virtual RC UseDatabase() = 0;
  virtual RC OpenCursor(const char* statement) = 0;
  virtual RC Fetch(const t_GemRow** row) = 0;
  virtual RC ExecuteImmediate(const char* statement) = 0;
  virtual std::int32_t GetProcessedCount() = 0;
  virtual RC CloseCursor(bool noCheck) = 0;
  virtual bool IsCursorOpen() = 0;
  virtual void SetDescriptor(const t_GemRow* row) = 0;
  ~c_SQL_PLATTFORM() override = default;
  virtual void GetErrorInfo(std::int32_t* errorNumber, std::int32_t* status1, std::int32_t* status2,
                            std::int32_t* status3) = 0;
  virtual std::int16_t GetColumnCount() = 0;
  virtual void ResetColumn();
  virtual RC GetColumnName(std::int16_t index, const char** name) = 0;
  virtual RC LeseErgebnisAttribut(std::int16_t index, t_BlobValue* blob, std::int16_t* indicator) = 0;
  virtual RC GetDate(std::int16_t index, t_DateTime* value, std::int16_t* indicator) = 0;
  virtual RC GetBits(std::int16_t index, t_Bits* value, std::int16_t* indicator) = 0;
  virtual RC GetDouble(std::int16_t index, double* value, std::int16_t* indicator) = 0;
  virtual RC GetLong(std::int16_t index, std::int32_t* value, std::int16_t* indicator) = 0;
  virtual RC GetShort(std::int16_t index, std::int16_t* value, std::int16_t* indicator) = 0;
  virtual RC GetByte(std::int16_t index, std::int8_t* value, std::int16_t* indicator) = 0;
  virtual RC GetString(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) = 0;

  // statement with close 0: open and fetch the first row; null with 0: the
  // next row; close 1: close. 0 with a row, RC_NOROW at the end (the cursor
  // is closed then), RC_PARAM without a first call.
  RC CRead(const char* statement, std::int16_t close);
  // Runs a statement without rows; *count (may be null) the rows processed.
  RC Execute(const char* statement, std::int32_t* count);
  // Any column as text (numbers, bits as "0"/"1", date, blob dump).
  RC GetAsText(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator);
  // "CKVRR_" and the cursor number.
  std::string GetCursorName() const;
  RC NoOperation();
  // Reports misuse: trace line and, unless quiet, a message box.
  static void GibAusAssertion(const std::string& text);

 protected:
  c_SQL_PLATTFORM(std::int32_t dbId, std::int32_t exclusive);
  // RC_PARAM with the range message when there is no such column.
  RC CheckColumn(std::int16_t index);

  const t_GemRow* m_pRow = nullptr;  // the current row, null without one
  std::int32_t m_lDbId;
  std::int16_t m_nColumn = -1;       // column read last
};

// The object that callers hold; forwards to its platform cursor.
class c_SQL_Basis {
 public:
  virtual ~c_SQL_Basis();
  c_SQL_Basis(const c_SQL_Basis&) = delete;
  c_SQL_Basis& operator=(const c_SQL_Basis&) = delete;

  virtual RC CRead(const char* statement, std::int16_t close);
  virtual RC GetErrorInfo(std::int32_t* errorNumber, std::int32_t* status1, std::int32_t* status2,
                          std::int32_t* status3);
  virtual std::int16_t GetColumnCount();
  virtual void ResetColumn();
  virtual RC GetColumnName(std::int16_t index, const char** name);
  virtual RC GetBlob(std::int16_t index, t_BlobValue* blob, std::int16_t* indicator = nullptr);
  virtual RC GetDate(std::int16_t index, t_DateTime* value, std::int16_t* indicator = nullptr);
  virtual RC GetBits(std::int16_t index, t_Bits* value, std::int16_t* indicator = nullptr);
  virtual RC GetDouble(std::int16_t index, double* value, std::int16_t* indicator = nullptr);
  virtual RC GetLong(std::int16_t index, std::int32_t* value, std::int16_t* indicator = nullptr);
  virtual RC GetShort(std::int16_t index, std::int16_t* value, std::int16_t* indicator = nullptr);
  virtual RC GetByte(std::int16_t index, std::int8_t* value, std::int16_t* indicator = nullptr);
  virtual RC GetString(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator = nullptr);
  virtual RC GetAsText(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator = nullptr);
  virtual RC Execute(const char* statement, std::int32_t* count = nullptr);
  virtual RC NoOperation();
  virtual std::string GetCursorName();

 protected:
  c_SQL_Basis() = default;
  c_SQL_PLATTFORM* m_pPlattform = nullptr;  // owned
};

// A cursor object on the customer database (its id at construction).
class c_SQL_DBLocal : public c_SQL_Basis {
 public:
  explicit c_SQL_DBLocal(std::int32_t exclusive);
};

// A cursor object on the reference database (its id at construction).
class c_SQL_DBCdRom : public c_SQL_Basis {
 public:
  explicit c_SQL_DBCdRom(std::int32_t exclusive);
};
