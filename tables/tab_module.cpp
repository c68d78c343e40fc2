#include "tables/tab_module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/sql/sql_types.h"

// A statement with its host-value lists and the client's cell for it.
struct tab_Bound {
  std::int32_t cell = -1;
  std::vector<t_HostVar> in;
  std::vector<t_HostVar> out;
};

struct tab_Runtime {
  std::vector<tab_Bound> read;
  std::vector<tab_Bound> update;
  tab_Bound insert;
  tab_Bound remove;
  tab_Bound size;
  tab_Bound cread;
  tab_Bound creadU;
  std::int32_t cursorRead = 0;
  std::int32_t cursorUpdate = 0;
};

namespace {

char* At(void* base, std::uint32_t offset) { return static_cast<char*>(base) + offset; }
const char* At(const void* base, std::uint32_t offset) { return static_cast<const char*>(base) + offset; }

std::int16_t* Ind(void* base, std::int32_t offset) {
  return offset < 0 ? nullptr : reinterpret_cast<std::int16_t*>(At(base, static_cast<std::uint32_t>(offset)));
}

std::int16_t GetInd(const void* base, std::int32_t offset) {
  std::int16_t v;
  std::memcpy(&v, At(base, static_cast<std::uint32_t>(offset)), sizeof v);
  return v;
}

void SetInd(void* base, std::int32_t offset, std::int16_t v) {
  std::memcpy(At(base, static_cast<std::uint32_t>(offset)), &v, sizeof v);
}

// Reports a bad argument with the module's source name and the operation's
// full name, and gives the pattern's result for it.
RC ParamError(const tab_Module& m, const char* op, unsigned line) {
  std::string function = std::string("sql_") + m.table->name + "_" + op;
  m.table->report->parameterError(m.table->source, function.c_str(), line);
  return RC_PARAM;
}

tab_Bound Bind(tab_Module& m, const tab_Statement& s) {
  tab_Bound b;
  for (int i = 0; i < s.inCount; ++i) b.in.push_back(tab_HostVar(m, s.in[i]));
  for (int i = 0; i < s.outCount; ++i) b.out.push_back(tab_HostVar(m, s.out[i]));
  return b;
}

// The module's statements and cursors, made on its first call and kept for
// the run.
tab_Runtime& Runtime(tab_Module& m) {
  if (m.runtime) return *m.runtime;
  const tab_Table& t = *m.table;
  auto* r = new tab_Runtime;
  for (int i = 0; i < t.readCount; ++i) r->read.push_back(Bind(m, t.read[i]));
  for (int i = 0; i < t.updateCount; ++i) r->update.push_back(Bind(m, t.update[i]));
  r->insert = Bind(m, t.insert);
  r->remove = Bind(m, t.remove);
  if (t.size.text) r->size = Bind(m, t.size);
  r->cread = Bind(m, t.cread);
  r->creadU = Bind(m, t.creadU);
  m.runtime = r;
  return *r;
}

// The outcome of the statement just run, through the module's report.
RC Check(const tab_Module& m) { return m.table->report->check(); }

RC Use(const tab_Module& m, std::int32_t connection) {
  sqlc_UseDb(connection);
  return Check(m);
}

RC Execute(const tab_Module& m, tab_Bound& b, const char* text) {
  sqlc_Execute(&b.cell, text, static_cast<int>(b.in.size()), b.in.data());
  return Check(m);
}

RC SelectOne(const tab_Module& m, tab_Bound& b, const char* text) {
  sqlc_SelectOne(&b.cell, text, static_cast<int>(b.in.size()), b.in.data(), static_cast<int>(b.out.size()),
                 b.out.data());
  return Check(m);
}

RC Immediate(const tab_Module& m, const std::string& text) {
  sqlc_ExecImmediate(text.c_str());
  return Check(m);
}

// A blob column whose value may not be NULL cannot travel in a free INSERT
// text or a value list: CInsert and MakeTupel refuse it.
bool HasNotNullBlob(const tab_Table& t) { return t.blob >= 0 && !(t.columns[t.blob].flags & TAB_NULL); }

// How a copy treats a blob column.
enum class BlobCopy { Whole, IndicatorOnly, Skip };

// Copies one column between a record and the host values (toHost: record to
// host values). CHAR(n): the target is cleared and receives at most n
// characters. A nullable column's value moves only when the source indicator
// is not -1; the indicator always moves.
void CopyColumn(const tab_Column& c, void* record, void* host, bool toHost, BlobCopy blob) {
  void* from = toHost ? record : host;
  void* to = toHost ? host : record;
  std::uint32_t fromOff = toHost ? c.offset : c.hostOffset;
  std::uint32_t toOff = toHost ? c.hostOffset : c.offset;
  std::int32_t fromInd = toHost ? c.indOffset : c.hostIndOffset;
  std::int32_t toInd = toHost ? c.hostIndOffset : c.indOffset;
  if (c.type == TAB_BLOB && blob == BlobCopy::Skip) return;
  bool nullable = (c.flags & TAB_NULL) != 0;
  bool value = !nullable || GetInd(from, fromInd) != -1;
  if (nullable) SetInd(to, toInd, GetInd(from, fromInd));
  if (!value || (c.type == TAB_BLOB && blob == BlobCopy::IndicatorOnly)) return;
  switch (c.type) {
    case TAB_TINYINT: std::memcpy(At(to, toOff), At(from, fromOff), 1); break;
    case TAB_SMALLINT: std::memcpy(At(to, toOff), At(from, fromOff), 2); break;
    case TAB_INTEGER: std::memcpy(At(to, toOff), At(from, fromOff), 4); break;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: std::memcpy(At(to, toOff), At(from, fromOff), sizeof(t_DateTime)); break;
    case TAB_BITS: std::memcpy(At(to, toOff), At(from, fromOff), sizeof(t_Bits)); break;
    case TAB_CHAR:
    case TAB_VARCHAR: {
      char* target = At(to, toOff);
      std::memset(target, 0, c.width + 1u);
      std::memcpy(target, At(from, fromOff), strnlen(At(from, fromOff), c.width));
      break;
    }
    case TAB_NUMERIC:
      if (toHost) {
        double d;
        std::memcpy(&d, At(from, fromOff), sizeof d);
        t_Numeric n{};
        // A double beyond what the client's value holds becomes a value that
        // no column's precision admits, so the statement fails instead of
        // storing a stale host value.
        if (sqlt_DoubleToNumeric(d, c.scale, &n) != 0) n = {INT64_MAX, static_cast<std::int16_t>(c.scale)};
        std::memcpy(At(to, toOff), &n, sizeof n);
      } else {
        t_Numeric n;
        std::memcpy(&n, At(from, fromOff), sizeof n);
        double d = sqlt_NumericToDouble(n);
        std::memcpy(At(to, toOff), &d, sizeof d);
      }
      break;
    case TAB_BLOB: {
      t_BlobValue v;
      std::memcpy(&v, At(from, fromOff), sizeof v);
      if (toHost && v.mode != BLOB_FILE) {
        v.mode = BLOB_MEMORY;
        v.pieces = 1;
      }
      std::memcpy(At(to, toOff), &v, sizeof v);
      break;
    }
  }
}

void CopyAll(tab_Module& m, void* record, bool toHost, BlobCopy blob) {
  const tab_Table& t = *m.table;
  for (int i = 0; i < t.columnCount; ++i) CopyColumn(t.columns[i], record, m.host, toHost, blob);
}

void CopyKey(tab_Module& m, void* record) {
  const tab_Table& t = *m.table;
  for (int i = 0; i < t.columnCount; ++i)
    if (t.columns[i].flags & TAB_KEY) CopyColumn(t.columns[i], record, m.host, true, BlobCopy::Whole);
}

t_BlobValue& HostBlob(tab_Module& m) {
  return *reinterpret_cast<t_BlobValue*>(At(m.host, m.table->columns[m.table->blob].hostOffset));
}

// Read of a blob table: the value comes into a buffer that the module
// allocates at the size the database gives (4 bytes for an empty or NULL
// value), or into the file the record's member names.
RC ReadWithBlob(tab_Module& m, tab_Runtime& r, void* record) {
  const tab_Table& t = *m.table;
  const tab_Column& b = t.columns[t.blob];
  bool nullable = (b.flags & TAB_NULL) != 0;
  t_BlobValue given;
  std::memcpy(&given, At(record, b.offset), sizeof given);
  t_BlobValue& host = HostBlob(m);
  void* allocated = nullptr;
  if (given.mode == BLOB_FILE) {
    host.mode = BLOB_FILE;
    host.fileName = given.fileName;
  } else {
    RC rc = SelectOne(m, r.size, t.size.text);
    if (rc != RC_OK) return rc;
    std::int32_t size = m.blobSize;
    if (size <= 0 || (nullable && GetInd(m.host, b.hostIndOffset) == -1)) size = 4;
    // Zeroed, so that an empty value reads as four zero bytes, not as
    // whatever the heap held.
    allocated = std::calloc(1, static_cast<size_t>(size));
    if (!allocated) return RC_NOMEM;
    host.mode = BLOB_MEMORY;
    host.length = size;
    host.pieces = 1;
    host.buffer = allocated;
    host.fileName = nullptr;
  }
  for (size_t i = 0; i < r.read.size(); ++i) {
    RC rc = SelectOne(m, r.read[i], t.read[i].text);
    if (rc != RC_OK) {
      std::free(allocated);
      return rc;
    }
  }
  CopyAll(m, record, false, BlobCopy::Whole);
  // The buffer went to the record unless the value is NULL.
  if (allocated && nullable && GetInd(m.host, b.hostIndOffset) == -1) std::free(allocated);
  host.buffer = nullptr;
  host.fileName = nullptr;
  return RC_OK;
}

// The cursor reads: open with a clause, fetch with a record, close with
// neither.
RC CursorRead(tab_Module& m, std::int32_t connection, const char* clause, void* record, bool update) {
  const char* op = update ? "CReadU" : "CRead";
  std::int16_t& open = update ? m.openUpdate : m.openRead;
  if (connection < 0 || (clause && !record) || (!clause && record && !open)) return ParamError(m, op, __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  tab_Runtime& r = Runtime(m);
  const tab_Table& t = *m.table;
  tab_Bound& b = update ? r.creadU : r.cread;
  std::int32_t& cursor = update ? r.cursorUpdate : r.cursorRead;
  const char* name = update ? t.cursorUpdate : t.cursorRead;
  if (clause) {
    sqlc_CloseCursor(&cursor, name);  // not checked: closing a closed cursor is harmless
    open = 0;
    std::string text;
    try {
      text = update ? t.creadU.text : t.cread.text;
      if (*clause) text.append(" ").append(clause);
      if (update) text += " FOR UPDATE";
    } catch (const std::bad_alloc&) {
      return RC_NOMEM;
    }
    sqlc_OpenCursor(&cursor, name, text.c_str());
    rc = Check(m);
    if (rc != RC_OK) return rc;
    open = 1;
  }
  if (record) {
    sqlc_Fetch(cursor, name, static_cast<int>(b.out.size()), b.out.data());
    rc = Check(m);
    if (rc != RC_OK) {
      sqlc_CloseCursor(&cursor, name);
      if (Check(m) == RC_OK) open = 0;
      return rc;
    }
    CopyAll(m, record, false, update ? BlobCopy::Skip : BlobCopy::IndicatorOnly);
    return RC_OK;
  }
  if (!open) return RC_OK;
  sqlc_CloseCursor(&cursor, name);
  rc = Check(m);
  if (rc == RC_OK) open = 0;
  return rc;
}

// Builds head, text and tail and runs the statement at once.
RC FreeText(const tab_Module& m, std::int32_t connection, const std::string& head, const char* text,
            const char* tail) {
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  std::string sql;
  try {
    sql = head;
    if (text) sql += text;
    sql += tail;
  } catch (const std::bad_alloc&) {
    return RC_NOMEM;
  }
  return Immediate(m, sql);
}

void AppendValue(std::string& out, const tab_Column& c, const void* record) {
  const char* p = At(record, c.offset);
  char buf[64];
  if (c.flags & TAB_STAMP_INS) {
    out += "CURRENTDATE";
    return;
  }
  if (c.type == TAB_BLOB || ((c.flags & TAB_NULL) && GetInd(record, c.indOffset) == -1)) {
    out += "NULL";
    return;
  }
  switch (c.type) {
    case TAB_TINYINT: {
      std::int8_t v;
      std::memcpy(&v, p, 1);
      std::snprintf(buf, sizeof buf, "%hd", static_cast<short>(v));
      out += buf;
      break;
    }
    case TAB_SMALLINT: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      std::snprintf(buf, sizeof buf, "%hd", v);
      out += buf;
      break;
    }
    case TAB_INTEGER: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(v));
      out += buf;
      break;
    }
    case TAB_NUMERIC: {
      double v;
      std::memcpy(&v, p, sizeof v);
      std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(c.scale), v);
      out += buf;
      break;
    }
    case TAB_CHAR:
    case TAB_VARCHAR: sql_AppendQuoted(out, std::string_view(p, strnlen(p, c.width))); break;
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      bool ms = c.type == TAB_DATETIME_MS;
      t_DateTime dt;
      std::memcpy(&dt, p, sizeof dt);
      if (sqlt_DtFormat(buf, sizeof buf, ms ? "%y-%m-%d %H:%M:%S.%F" : "%y-%m-%d", dt) != 0) buf[0] = 0;
      out += ms ? "DATETIME[YY:MS](" : "DATETIME[YY:DD](";
      out += buf;
      out += ")";
      break;
    }
    case TAB_BITS: {
      std::int32_t count;
      std::memcpy(&count, p, sizeof count);
      count = std::max(0, std::min(count, BITS_MAX));
      const unsigned char* bits = reinterpret_cast<const unsigned char*>(p) + sizeof count;
      out += "0b";
      for (std::int32_t n = 0; n < count; ++n) out += (bits[n / 8] >> (7 - n % 8)) & 1 ? '1' : '0';
      break;
    }
    case TAB_BLOB: break;
  }
}

}  // namespace

t_HostVar tab_HostVar(tab_Module& m, std::uint8_t index) {
  const tab_Table& t = *m.table;
  if (index == TAB_BLOBSIZE) {
    const tab_Column& b = t.columns[t.blob];
    return {&m.blobSize, HT_INTEGER, 0, 0, Ind(m.host, b.hostIndOffset)};
  }
  const tab_Column& c = t.columns[index];
  t_HostVar v{At(m.host, c.hostOffset), 0, 0, 0, Ind(m.host, c.hostIndOffset)};
  switch (c.type) {
    case TAB_TINYINT: v.type = HT_TINYINT; break;
    case TAB_SMALLINT: v.type = HT_SMALLINT; break;
    case TAB_INTEGER: v.type = HT_INTEGER; break;
    case TAB_NUMERIC:
      v.type = HT_NUMERIC;
      v.p1 = static_cast<std::int16_t>(c.width);
      v.p2 = c.scale;
      break;
    case TAB_CHAR:
    case TAB_VARCHAR:
      v.type = HT_CHAR;
      v.p1 = static_cast<std::int16_t>(-c.width);
      break;
    case TAB_DATETIME_MS:
      v.type = HT_DATETIME;
      v.p1 = DT_YY;
      v.p2 = DT_MS;
      break;
    case TAB_DATETIME_DD:
      v.type = HT_DATETIME;
      v.p1 = DT_YY;
      v.p2 = DT_DD;
      break;
    case TAB_BLOB: v.type = HT_BLOB; break;
    case TAB_BITS: v.type = HT_BITS; break;  // bound with length 0: a bit string of any length
  }
  return v;
}

RC tab_Mem2VarKey(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Mem2VarKey", __LINE__);
  CopyKey(m, record);
  return RC_OK;
}

RC tab_Mem2Var(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Mem2Var", __LINE__);
  CopyAll(m, record, true, BlobCopy::Whole);
  return RC_OK;
}

RC tab_Var2Mem(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Var2Mem", __LINE__);
  CopyAll(m, record, false, BlobCopy::Whole);
  return RC_OK;
}

RC tab_Var2MemBl1(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Var2MemBl1", __LINE__);
  CopyAll(m, record, false, BlobCopy::IndicatorOnly);
  return RC_OK;
}

RC tab_Var2MemBl2(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Var2MemBl2", __LINE__);
  CopyAll(m, record, false, BlobCopy::Skip);
  return RC_OK;
}

RC tab_Read(tab_Module& m, std::int32_t connection, void* record) {
  if (!record || connection < 0) return ParamError(m, "Read", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  tab_Runtime& r = Runtime(m);
  CopyKey(m, record);
  if (m.table->blob >= 0) return ReadWithBlob(m, r, record);
  for (size_t i = 0; i < r.read.size(); ++i) {
    rc = SelectOne(m, r.read[i], m.table->read[i].text);
    if (rc != RC_OK) return rc;
  }
  CopyAll(m, record, false, BlobCopy::Whole);
  return RC_OK;
}

RC tab_Insert(tab_Module& m, std::int32_t connection, void* record) {
  if (!record || connection < 0) return ParamError(m, "Insert", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  tab_Runtime& r = Runtime(m);
  CopyAll(m, record, true, BlobCopy::Whole);
  rc = Execute(m, r.insert, m.table->insert.text);
  return rc == RC_NOROW ? RC_DBCLASS1 : rc;
}

RC tab_Update(tab_Module& m, std::int32_t connection, void* record) {
  if (!record || connection < 0) return ParamError(m, "Update", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  tab_Runtime& r = Runtime(m);
  CopyAll(m, record, true, BlobCopy::Whole);
  // A table whose every column is key has no UPDATE.
  if (r.update.empty()) return RC_PARAM;
  for (size_t i = 0; i < r.update.size(); ++i) {
    rc = Execute(m, r.update[i], m.table->update[i].text);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

RC tab_Delete(tab_Module& m, std::int32_t connection, void* record) {
  if (!record || connection < 0) return ParamError(m, "Delete", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  tab_Runtime& r = Runtime(m);
  CopyKey(m, record);
  return Execute(m, r.remove, m.table->remove.text);
}

RC tab_CRead(tab_Module& m, std::int32_t connection, const char* clause, void* record) {
  return CursorRead(m, connection, clause, record, false);
}

RC tab_CReadU(tab_Module& m, std::int32_t connection, const char* clause, void* record) {
  return CursorRead(m, connection, clause, record, true);
}

RC tab_CDeleteU(tab_Module& m, std::int32_t connection) {
  if (connection < 0) return ParamError(m, "CDeleteU", __LINE__);
  const tab_Table& t = *m.table;
  return FreeText(m, connection, std::string("DELETE FROM ") + t.name + " WHERE CURRENT OF " + t.cursorUpdate,
                  nullptr, "");
}

RC tab_CUpdateU(tab_Module& m, std::int32_t connection, const char* text) {
  if (connection < 0 || !text) return ParamError(m, "CUpdateU", __LINE__);
  const tab_Table& t = *m.table;
  return FreeText(m, connection, std::string("UPDATE ") + t.name + " SET ", text,
                  (std::string(" WHERE CURRENT OF ") + t.cursorUpdate).c_str());
}

RC tab_CDelete(tab_Module& m, std::int32_t connection, const char* clause) {
  if (connection < 0) return ParamError(m, "CDelete", __LINE__);
  std::string head = std::string("DELETE FROM ") + m.table->name;
  if (clause && *clause) head += " ";
  return FreeText(m, connection, head, clause, "");
}

RC tab_CUpdate(tab_Module& m, std::int32_t connection, const char* text) {
  if (connection < 0 || !text) return ParamError(m, "CUpdate", __LINE__);
  return FreeText(m, connection, std::string("UPDATE ") + m.table->name + " SET ", text, "");
}

RC tab_CInsert(tab_Module& m, std::int32_t connection, const char* text) {
  if (connection < 0 || !text) return ParamError(m, "CInsert", __LINE__);
  if (HasNotNullBlob(*m.table)) {
    (void)Use(m, connection);
    return RC_PARAM;
  }
  return FreeText(m, connection, std::string("INSERT INTO ") + m.table->name + " ", text, "");
}

RC tab_Lock(tab_Module& m, std::int32_t connection, std::int16_t mode) {
  if (connection < 0 || mode < 1 || mode > 3) return ParamError(m, "Lock", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  static const char* const kModes[] = {"READ ", "UPDATE ", "EXCLUSIVE "};
  std::string text = std::string("LOCK ") + m.table->name + " " + kModes[mode - 1];
  sqlc_ExecFixed(text.c_str());
  return Check(m);
}

RC tab_Unlock(tab_Module& m, std::int32_t connection) {
  if (connection < 0) return ParamError(m, "Unlock", __LINE__);
  RC rc = Use(m, connection);
  if (rc != RC_OK) return rc;
  std::string text = std::string("UNLOCK ") + m.table->name + " ";
  sqlc_ExecFixed(text.c_str());
  return Check(m);
}

RC tab_MakeTupel(tab_Module& m, const void* record, char* buffer, std::int32_t size) {
  const tab_Table& t = *m.table;
  if (HasNotNullBlob(t)) {
    if (!buffer) (void)ParamError(m, "MakeTupel", __LINE__);
    return RC_PARAM;
  }
  if (!buffer || !record || size < 1) return ParamError(m, "MakeTupel", __LINE__);
  std::string tuple;
  try {
    tuple = "(";
    for (int i = 0; i < t.columnCount; ++i) {
      if (i) tuple += ",";
      AppendValue(tuple, t.columns[i], record);
    }
    tuple += ")";
  } catch (const std::bad_alloc&) {
    return RC_NOMEM;
  }
  // A value list cut short would insert a wrong row: refuse it whole, with a
  // result of its own, so that the caller can write such a row another way.
  if (tuple.size() + 1 > static_cast<size_t>(size)) {
    buffer[0] = 0;
    return RC_TOOLONG;
  }
  std::memcpy(buffer, tuple.c_str(), tuple.size() + 1);
  return RC_OK;
}

RC tab_Init(tab_Module& m, void* record) {
  if (!record) return ParamError(m, "Init", __LINE__);
  const tab_Table& t = *m.table;
  std::memset(record, 0, t.recordSize);
  for (int i = 0; i < t.columnCount; ++i) {
    const tab_Column& c = t.columns[i];
    char* p = At(record, c.offset);
    if (c.flags & TAB_NULL) SetInd(record, c.indOffset, -1);
    switch (c.type) {
      case TAB_DATETIME_MS:
      case TAB_DATETIME_DD: {
        t_DateTime dt;
        sqlt_DtInit(dt, c.type == TAB_DATETIME_MS ? DT_RANGE_YYMS : DT_RANGE_YYDD);
        std::memcpy(p, &dt, sizeof dt);
        break;
      }
      case TAB_BITS: break;  // bit count 0
      case TAB_BLOB: {
        t_BlobValue v{};
        v.mode = BLOB_MEMORY;
        v.pieces = 1;
        std::memcpy(p, &v, sizeof v);
        break;
      }
      case TAB_CHAR:
      case TAB_VARCHAR:
        if (c.flags & TAB_INIT) std::memcpy(p, c.initText, std::strlen(c.initText));
        break;
      case TAB_TINYINT:
      case TAB_SMALLINT:
      case TAB_INTEGER:
      case TAB_NUMERIC:
        if (c.flags & TAB_INIT) {
          if (c.type == TAB_TINYINT) {
            std::int8_t v = static_cast<std::int8_t>(c.initNumber);
            std::memcpy(p, &v, 1);
          } else if (c.type == TAB_SMALLINT) {
            std::int16_t v = static_cast<std::int16_t>(c.initNumber);
            std::memcpy(p, &v, 2);
          } else if (c.type == TAB_INTEGER) {
            std::int32_t v = static_cast<std::int32_t>(c.initNumber);
            std::memcpy(p, &v, 4);
          } else {
            std::memcpy(p, &c.initNumber, sizeof(double));
          }
        }
        break;
    }
  }
  return RC_OK;
}
