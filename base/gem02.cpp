// The cursor objects and the read protocol of the generic cursor layer.
//
// What always holds: a cursor object's database id is fixed at construction;
// its row (m_pRow) is null except between a successful fetch and the next
// CRead; every CRead and Execute selects the object's cursor number and
// database again before it calls the client, because all objects share the
// client's current connection and the shared cursor.
#include "base/gem02.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/gem03tbx.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr int kExclusiveCursors = 4;
bool g_reserved[kExclusiveCursors + 1] = {};

// Dump line: 16 bytes as hex, a blank, the bytes as characters, a line feed.
constexpr std::size_t kDumpBytes = 16;

void AppendDump(const unsigned char* data, std::size_t size, char* buffer, std::size_t length) {
  std::size_t used = std::strlen(buffer);
  for (std::size_t offset = 0; offset < size; offset += kDumpBytes) {
    const std::size_t n = std::min(kDumpBytes, size - offset);
    if (used + n * 3 + 2 + 1 > length) break;
    for (std::size_t i = 0; i < n; ++i) used += static_cast<std::size_t>(
        std::snprintf(buffer + used, length - used, "%02x", data[offset + i]));
    buffer[used++] = ' ';
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char c = data[offset + i];
      buffer[used++] = c == 0 || c >= 128 || c == '\n' || c == '\r' || c == '\t' ? '.' : static_cast<char>(c);
    }
    buffer[used++] = '\n';
    buffer[used] = '\0';
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Cursor numbers

c_SQLCURSOR_Reservierung::c_SQLCURSOR_Reservierung(std::int32_t exclusive) : m_nCursor(0) {
  if (exclusive == 0) return;
  for (std::int16_t n = 1; n <= kExclusiveCursors; ++n) {
    if (!g_reserved[n]) {
      g_reserved[n] = true;
      m_nCursor = n;
      return;
    }
  }
}

c_SQLCURSOR_Reservierung::~c_SQLCURSOR_Reservierung() {
  if (m_nCursor > 0) g_reserved[m_nCursor] = false;
}

// ---------------------------------------------------------------------------
// Platform cursor: protocol

c_SQL_PLATTFORM::c_SQL_PLATTFORM(std::int32_t dbId, std::int32_t exclusive)
    : c_SQLCURSOR_Reservierung(exclusive), m_lDbId(dbId) {
  if (exclusive != 0 && m_nCursor == 0) GibAusAssertion("Number of exclusive cursors exceeded.");
}

void c_SQL_PLATTFORM::ResetColumn() { m_nColumn = -1; }

void c_SQL_PLATTFORM::GibAusAssertion(const std::string& text) {
  if (ut_Trace(1))
    ut_TracePrintf("gem02", __LINE__, "c_SQL_PLATTFORM::GibAusAssertion [GEMSQL] %s", text.c_str());
  if (ut_QuietFlag == 0) (void)ui_ShowBox(BoxKind::Info, BOX_OK, "CVII: GEMSQL", text);
}

RC c_SQL_PLATTFORM::CheckColumn(std::int16_t index) {
  const std::int16_t count = GetColumnCount();
  if (m_pRow != nullptr && index >= 0 && index < count) return RC_OK;
  char text[128];
  std::snprintf(text, sizeof text, "GEMSQL: Tried to access attribut %d, but only %d available.", index, count);
  GibAusAssertion(text);
  return RC_PARAM;
}

RC c_SQL_PLATTFORM::CRead(const char* statement, std::int16_t close) {
  if (close != 0 && close != 1) {
    GibAusAssertion("c_SQL_PLATTFORM::CRead: bCursorClose undefiniert.");
    close = 1;
  }
  gem_nCurrentCursor = m_nCursor;
  m_pRow = nullptr;
  RC rc = RC_OK;
  if (!IsCursorOpen() && statement == nullptr && close == 0) {
    GibAusAssertion("c_SQL_PLATTFORM::CRead: Erster Aufruf fehlt.");
    rc = RC_PARAM;
  } else {
    rc = UseDatabase();
    if (rc == RC_OK && statement != nullptr && close == 0) {
      if (IsCursorOpen()) (void)CloseCursor(true);
      rc = OpenCursor(statement);
    }
    if (rc == RC_OK && close == 0) {
      rc = Fetch(&m_pRow);
      if (rc != RC_OK) {
        (void)CloseCursor(false);
        m_pRow = nullptr;
      }
    } else if (rc == RC_OK && close == 1 && IsCursorOpen()) {
      rc = CloseCursor(false);
    }
  }
  SetDescriptor(m_pRow);
  m_nColumn = -1;
  return rc;
}

RC c_SQL_PLATTFORM::Execute(const char* statement, std::int32_t* count) {
  gem_nCurrentCursor = m_nCursor;
  if (statement == nullptr) {
    UT_PARAMETER_ERROR("c_SQL_PLATTFORM::Execute");
    return RC_PARAM;
  }
  RC rc = UseDatabase();
  if (rc != RC_OK) return rc;
  rc = ExecuteImmediate(statement);
  if (rc == RC_OK && count != nullptr) *count = GetProcessedCount();
  return rc;
}

RC c_SQL_PLATTFORM::GetAsText(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) {
  if (buffer == nullptr || length < 1) {
    UT_PARAMETER_ERROR("c_SQL_PLATTFORM::GetAsText");
    return RC_PARAM;
  }
  RC rc = RC_PARAM;
  std::int16_t isNull = -1;
  buffer[0] = '\0';
  if (index == -1) index = static_cast<std::int16_t>(m_nColumn + 1);
  if (CheckColumn(index) != RC_OK) {
    if (indicator != nullptr) *indicator = isNull;
    return RC_PARAM;
  }
  const auto format = [&](const char* fmt, auto value) {
    if (isNull == 0) std::snprintf(buffer, static_cast<std::size_t>(length), fmt, value);
  };
  switch (GetTypeClass(index)) {
    case 0:
      rc = GetString(index, buffer, length, &isNull);
      break;
    case 1: {
      std::int8_t v = 0;
      rc = GetByte(index, &v, &isNull);
      format("%d", static_cast<int>(v));
      break;
    }
    case 2: {
      std::int16_t v = 0;
      rc = GetShort(index, &v, &isNull);
      format("%d", static_cast<int>(v));
      break;
    }
    case 3: {
      std::int32_t v = 0;
      rc = GetLong(index, &v, &isNull);
      format("%ld", static_cast<long>(v));
      break;
    }
    case 4: {
      double v = 0.0;
      rc = GetDouble(index, &v, &isNull);
      format("%g", v);
      break;
    }
    case 5: {
      auto* bits = static_cast<t_Bits*>(std::malloc(sizeof(t_Bits)));
      if (bits == nullptr) return RC_NOMEM;
      rc = GetBits(index, bits, &isNull);
      if (rc == RC_OK && isNull == 0) {
        std::int32_t n = 0;
        for (; n < bits->count && n < length - 1; ++n)
          buffer[n] = (bits->bits[n / 8] & (0x80 >> (n % 8))) != 0 ? '1' : '0';
        buffer[n] = '\0';
      }
      std::free(bits);
      break;
    }
    case 6: {
      t_DateTime v{};
      rc = GetDate(index, &v, &isNull);
      if (rc == RC_OK && isNull == 0) format("%s", sqlt_DtToText(v).c_str());
      break;
    }
    case 7: {
      t_BlobValue blob{};
      blob.mode = GEM_BLOB_ALLOC;
      rc = LeseErgebnisAttribut(index, &blob, &isNull);
      if (rc == RC_OK && isNull == 0) {
        format("Blob (%d Bytes)\n", blob.length);
        AppendDump(static_cast<const unsigned char*>(blob.buffer), static_cast<std::size_t>(blob.length), buffer,
                   static_cast<std::size_t>(length));
      }
      std::free(blob.buffer);
      break;
    }
    default:
      break;
  }
  if (indicator != nullptr) *indicator = isNull;
  if (rc == RC_OK) m_nColumn = index;
  return rc;
}

std::string c_SQL_PLATTFORM::GetCursorName() const { return "CKVRR_" + std::to_string(m_nCursor); }

RC c_SQL_PLATTFORM::NoOperation() { return RC_OK; }

// ---------------------------------------------------------------------------
// The callers' objects

c_SQL_Basis::~c_SQL_Basis() {
  if (m_pPlattform != nullptr) delete static_cast<c_SQL_PLATTFORM*>(ut_RemoveNewBlock(m_pPlattform));
}

RC c_SQL_Basis::CRead(const char* statement, std::int16_t close) {
  return m_pPlattform != nullptr ? m_pPlattform->CRead(statement, close) : RC_NOMEM;
}

RC c_SQL_Basis::GetErrorInfo(std::int32_t* errorNumber, std::int32_t* status1, std::int32_t* status2,
                             std::int32_t* status3) {
  if (m_pPlattform == nullptr) return RC_NOMEM;
  m_pPlattform->GetErrorInfo(errorNumber, status1, status2, status3);
  return RC_OK;
}

std::int16_t c_SQL_Basis::GetColumnCount() { return m_pPlattform != nullptr ? m_pPlattform->GetColumnCount() : 0; }

void c_SQL_Basis::ResetColumn() {
  if (m_pPlattform != nullptr) m_pPlattform->ResetColumn();
}

RC c_SQL_Basis::GetColumnName(std::int16_t index, const char** name) {
  return m_pPlattform != nullptr ? m_pPlattform->GetColumnName(index, name) : RC_NOMEM;
}

RC c_SQL_Basis::GetBlob(std::int16_t index, t_BlobValue* blob, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->LeseErgebnisAttribut(index, blob, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetDate(std::int16_t index, t_DateTime* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetDate(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetBits(std::int16_t index, t_Bits* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetBits(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetDouble(std::int16_t index, double* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetDouble(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetLong(std::int16_t index, std::int32_t* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetLong(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetShort(std::int16_t index, std::int16_t* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetShort(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetByte(std::int16_t index, std::int8_t* value, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetByte(index, value, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetString(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetString(index, buffer, length, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::GetAsText(std::int16_t index, char* buffer, std::int32_t length, std::int16_t* indicator) {
  return m_pPlattform != nullptr ? m_pPlattform->GetAsText(index, buffer, length, indicator) : RC_NOMEM;
}

RC c_SQL_Basis::Execute(const char* statement, std::int32_t* count) {
  return m_pPlattform != nullptr ? m_pPlattform->Execute(statement, count) : RC_NOMEM;
}

RC c_SQL_Basis::NoOperation() { return m_pPlattform != nullptr ? m_pPlattform->NoOperation() : RC_NOMEM; }

std::string c_SQL_Basis::GetCursorName() {
  return m_pPlattform != nullptr ? m_pPlattform->GetCursorName() : std::string();
}

c_SQL_DBLocal::c_SQL_DBLocal(std::int32_t exclusive) {
  m_pPlattform = ut_New(new c_SQL_TBX(cv2_lDbIdDisk, exclusive), __FILE__, __LINE__);
}

c_SQL_DBCdRom::c_SQL_DBCdRom(std::int32_t exclusive) {
  m_pPlattform = ut_New(new c_SQL_TBX(cv2_lDbIdCd1, exclusive), __FILE__, __LINE__);
}
