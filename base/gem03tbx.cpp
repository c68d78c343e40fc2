// The platform cursor over the program's database client.
//
// What always holds: the client cursor of number n is "CKVRR_<n>"; its open
// flag is set by a successful open and cleared by every close. A row
// descriptor names the client cursor whose current row it reads, so a
// getter reads what the client holds for that cursor now.
#include "base/gem03tbx.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"

struct t_GemRow {
  std::int32_t cursor;  // the client cursor's id
};

std::int16_t gem_nCurrentCursor = 0;

namespace {

constexpr int kCursors = 5;

struct ClientCursor {
  std::int32_t cell = 0;
  bool open = false;
  t_GemRow row{};
};
ClientCursor g_cursors[kCursors];

ClientCursor& Current() { return g_cursors[gem_nCurrentCursor]; }

std::string CursorName() { return "CKVRR_" + std::to_string(gem_nCurrentCursor); }

const char* TypeName(SqlColumnType type) {
  switch (type) {
    case CT_TINYINT: return "TB__TINYINT";
    case CT_SMALLINT: return "TB__SMALLINT";
    case CT_INTEGER: return "TB__INTEGER";
    case CT_NUMERIC: return "TB__NUMERIC";
    case CT_FLOAT: return "TB__FLOAT";
    case CT_DOUBLE: return "TB__DOUBLE";
    case CT_CHAR: return "TB__CHAR";
    case CT_VARCHAR: return "TB__VARCHAR";
    case CT_BITS: return "TB__BITSS";
    case CT_DATETIME: return "TB__DATETIME";
    case CT_BLOB: return "TB__BLOB";
    case CT_BOOL: return "TB__BOOL";
    case CT_TIMESPAN: return "TB__TIMESPAN";
    default: return "unbekannt";
  }
}

// The getter class of a column type; 8 = none.
std::int16_t ClassOf(SqlColumnType type) {
  switch (type) {
    case CT_CHAR: return 0;
    case CT_TINYINT: return 1;
    case CT_SMALLINT: return 2;
    case CT_INTEGER: return 3;
    case CT_NUMERIC: case CT_FLOAT: case CT_DOUBLE: return 4;
    case CT_BITS: return 5;
    case CT_DATETIME: return 6;
    case CT_BLOB: return 7;
    default: return 8;
  }
}

}  // namespace

c_SQL_TBX::c_SQL_TBX(std::int32_t dbId, std::int32_t exclusive) : c_SQL_PLATTFORM(dbId, exclusive) {}

std::int16_t c_SQL_TBX::GetTypeClass(std::int16_t index) {
  if (m_pDescriptor == nullptr) return 8;
  return ClassOf(sqlc_ColumnType(m_pDescriptor->cursor, index));
}

std::int16_t c_SQL_TBX::ReportTypeError(std::int16_t index) {
  const SqlColumnType type = sqlc_ColumnType(m_pDescriptor->cursor, index);
  const char* name = sqlc_ColumnName(m_pDescriptor->cursor, index);
  char text[256];
  std::snprintf(text, sizeof text, "GEMSQL: Failed to access attribut %d (%s). The Data type %s required.", index,
                name != nullptr ? name : "", TypeName(type));
  GibAusAssertion(text);
  return RC_FAIL;
}

RC c_SQL_TBX::UseDatabase() {
  if (m_lDbId < 0) {
    UT_PARAMETER_ERROR("gemg_Sql_Tbx_UseDatabase");
    return RC_PARAM;
  }
  (void)sqlc_UseDb(m_lDbId);
  return sql_CheckError();
}

RC c_SQL_TBX::OpenCursor(const char* statement) {
  ClientCursor& c = Current();
  (void)sqlc_OpenCursor(&c.cell, CursorName().c_str(), statement);
  const RC rc = sql_CheckError();
  if (rc == RC_OK) c.open = true;
  return rc;
}

RC c_SQL_TBX::Fetch(const t_GemRow** row) {
  ClientCursor& c = Current();
  (void)sqlc_Fetch(c.cell, CursorName().c_str(), 0, nullptr);
  const RC rc = sql_CheckError();
  if (rc == RC_OK && row != nullptr) {
    c.row.cursor = c.cell;
    *row = &c.row;
  }
  return rc;
}

RC c_SQL_TBX::ExecuteImmediate(const char* statement) {
  (void)sqlc_ExecImmediate(statement);
  return sql_CheckError();
}

std::int32_t c_SQL_TBX::GetProcessedCount() {
  const t_SqlStatus& st = *sqlc_GetStatus();
  return st.countValid == 1 ? st.count : 0;
}

RC c_SQL_TBX::CloseCursor(bool noCheck) {
  ClientCursor& c = Current();
  (void)sqlc_CloseCursor(&c.cell, CursorName().c_str());
  if (noCheck) {
    c.open = false;
    return RC_OK;
  }
  const RC rc = sql_CheckError();
  if (rc == RC_OK) c.open = false;
  return rc;
}

bool c_SQL_TBX::IsCursorOpen() { return Current().open; }

void c_SQL_TBX::SetDescriptor(const t_GemRow* row) { m_pDescriptor = row; }

void c_SQL_TBX::GetErrorInfo(std::int32_t* errorNumber, std::int32_t* status1, std::int32_t* status2,
                             std::int32_t* status3) {
  const t_SqlStatus& st = *sqlc_GetStatus();
  if (errorNumber != nullptr) *errorNumber = -st.code;
  if (status1 != nullptr) *status1 = st.value[0];
  if (status2 != nullptr) *status2 = st.value[1];
  if (status3 != nullptr) *status3 = st.value[2];
}

std::int16_t c_SQL_TBX::GetColumnCount() {
  return m_pDescriptor != nullptr ? static_cast<std::int16_t>(sqlc_ColumnCount(m_pDescriptor->cursor)) : 0;
}

RC c_SQL_TBX::GetColumnName(std::int16_t index, const char** name) {
  if (name == nullptr || m_pDescriptor == nullptr || index < 0 || index >= GetColumnCount()) return RC_PARAM;
  *name = sqlc_ColumnName(m_pDescriptor->cursor, index);
  return RC_OK;
}

RC c_SQL_TBX::Prepare(std::int16_t* index, std::int16_t typeClass) {
  if (*index == -1) *index = static_cast<std::int16_t>(m_nColumn + 1);
  RC rc = CheckColumn(*index);
  if (rc == RC_OK && GetTypeClass(*index) != typeClass &&
      !(typeClass == 0 && sqlc_ColumnType(m_pDescriptor->cursor, *index) == CT_VARCHAR))
    rc = rc_From(static_cast<unsigned>(ReportTypeError(*index)));
  return rc;
}

RC c_SQL_TBX::Read(std::int16_t index, std::int16_t type, std::int16_t p1, std::int16_t p2, void* value,
                   std::int16_t* indicator, bool* isNull) {
  std::int16_t ind = 0;
  (void)sqlc_GetColumn(m_pDescriptor->cursor, index, t_HostVar{value, type, p1, p2, &ind});
  const RC rc = sql_CheckError();
  if (rc != RC_OK) return rc;
  *isNull = ind == -1;
  if (indicator != nullptr) *indicator = ind == -1 ? -1 : 0;
  m_nColumn = index;
  return RC_OK;
}

RC c_SQL_TBX::GetByte(std::int16_t index, std::int8_t* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 1);
  if (rc != RC_OK) return rc;
  std::int8_t v = 0;
  bool isNull = false;
  rc = Read(index, HT_TINYINT, 0, 0, &v, indicator, &isNull);
  if (rc == RC_OK && !isNull && value != nullptr) *value = v;
  return rc;
}

RC c_SQL_TBX::GetShort(std::int16_t index, std::int16_t* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 2);
  if (rc != RC_OK) return rc;
  std::int16_t v = 0;
  bool isNull = false;
  rc = Read(index, HT_SMALLINT, 0, 0, &v, indicator, &isNull);
  if (rc == RC_OK && !isNull && value != nullptr) *value = v;
  return rc;
}

RC c_SQL_TBX::GetLong(std::int16_t index, std::int32_t* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 3);
  if (rc != RC_OK) return rc;
  std::int32_t v = 0;
  bool isNull = false;
  rc = Read(index, HT_INTEGER, 0, 0, &v, indicator, &isNull);
  if (rc == RC_OK && !isNull && value != nullptr) *value = v;
  return rc;
}

RC c_SQL_TBX::GetDouble(std::int16_t index, double* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 4);
  if (rc != RC_OK) return rc;
  bool isNull = false;
  double v = 0.0;
  if (sqlc_ColumnType(m_pDescriptor->cursor, index) == CT_NUMERIC) {
    t_Numeric n{};
    const auto scale = static_cast<std::int16_t>(sqlc_ColumnScale(m_pDescriptor->cursor, index));
    rc = Read(index, HT_NUMERIC, 18, scale, &n, indicator, &isNull);
    v = sqlt_NumericToDouble(n);
  } else {
    rc = Read(index, HT_DOUBLE, 0, 0, &v, indicator, &isNull);
  }
  if (rc == RC_OK && !isNull && value != nullptr) *value = v;
  return rc;
}

RC c_SQL_TBX::GetString(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) {
  if (buffer == nullptr || length < 1) {
    UT_PARAMETER_ERROR("c_SQL_TBX::GetString");
    return RC_PARAM;
  }
  std::memset(buffer, 0, static_cast<std::size_t>(length));
  RC rc = Prepare(&index, 0);
  if (rc != RC_OK) return rc;
  // A host text is at most 32767 characters long.
  const std::int32_t size = std::min<std::int32_t>(sqlc_ColumnLength(m_pDescriptor->cursor, index), 32767);
  std::vector<char> text(static_cast<std::size_t>(size) + 1);
  bool isNull = false;
  rc = Read(index, HT_CHAR, static_cast<std::int16_t>(-size), 0, text.data(), indicator, &isNull);
  if (rc == RC_OK && !isNull)
    std::memcpy(buffer, text.data(), std::min<std::size_t>(std::strlen(text.data()), static_cast<std::size_t>(length - 1)));
  return rc;
}

RC c_SQL_TBX::GetDate(std::int16_t index, t_DateTime* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 6);
  if (rc != RC_OK) return rc;
  const std::uint32_t range = sqlc_ColumnRange(m_pDescriptor->cursor, index);
  t_DateTime v{};
  bool isNull = false;
  rc = Read(index, HT_DATETIME, static_cast<std::int16_t>((range >> 4) & 0xF), static_cast<std::int16_t>(range & 0xF),
            &v, indicator, &isNull);
  if (rc == RC_OK && !isNull && value != nullptr) *value = v;
  return rc;
}

RC c_SQL_TBX::GetBits(std::int16_t index, t_Bits* value, std::int16_t* indicator) {
  RC rc = Prepare(&index, 5);
  if (rc != RC_OK) return rc;
  auto* v = static_cast<t_Bits*>(std::malloc(sizeof(t_Bits)));
  if (v == nullptr) return RC_NOMEM;
  bool isNull = false;
  rc = Read(index, HT_BITS, 0, 0, v, indicator, &isNull);
  if (rc == RC_OK && !isNull && value != nullptr) {
    value->count = v->count;
    std::memcpy(value->bits, v->bits, static_cast<std::size_t>(v->count + 7) / 8);
  }
  std::free(v);
  return rc;
}

RC c_SQL_TBX::LeseErgebnisAttribut(std::int16_t index, t_BlobValue* blob, std::int16_t* indicator) {
  if (blob == nullptr) {
    UT_PARAMETER_ERROR("c_SQL_TBX::LeseErgebnisAttribut");
    return RC_PARAM;
  }
  RC rc = Prepare(&index, 7);
  if (rc != RC_OK) return rc;
  if (sqlc_ColumnIsNull(m_pDescriptor->cursor, index)) {
    if (indicator != nullptr) *indicator = -1;
    m_nColumn = index;
    return RC_OK;
  }
  const std::int32_t size = sqlc_ColumnLength(m_pDescriptor->cursor, index);
  const std::int32_t capacity = blob->length;
  blob->length = size;
  bool readable = false;
  if (blob->mode == GEM_BLOB_ALLOC) {
    blob->buffer = std::malloc(static_cast<std::size_t>(size > 0 ? size : 1));
    if (blob->buffer != nullptr) {
      blob->pieces = 1;
      readable = true;
    }
  } else if (blob->mode == GEM_BLOB_CALLER) {
    if (blob->pieces != 0 && blob->buffer != nullptr) {
      // The caller's buffer holds `capacity` bytes: a larger blob is not read.
      if (size > capacity) return RC_FAIL;
      readable = true;
    }
  } else {
    const char* name = sqlc_ColumnName(m_pDescriptor->cursor, index);
    GibAusAssertion(std::string("c_SQL_TBX::LeseErgebnisAttribut: Blob '") + (name != nullptr ? name : "") +
                    "' wasn't initialized.");
  }
  if (!readable) return RC_NOMEM;
  t_BlobValue read{};
  read.mode = BLOB_MEMORY;
  read.length = size;
  read.buffer = blob->buffer;
  std::int16_t ind = 0;
  if (sqlc_GetColumn(m_pDescriptor->cursor, index, t_HostVar{&read, HT_BLOB, 0, 0, &ind}) != 0) return RC_FAIL;
  if (indicator != nullptr) *indicator = 0;
  m_nColumn = index;
  return RC_OK;
}
