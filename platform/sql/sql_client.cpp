// The database client over the backend interface (sql_backend.h).
//
// What always holds:
// - Connections are numbered from 0 in opening order; a closed number is not
//   given again. At most one connection is current.
// - Every open transaction owns one backend session; a connection's current
//   transaction is the one made current last (sqlc_Begin, sqlc_UseTa) or,
//   after it ended, the one begun last of those still open. With none open,
//   statements run on the connection's autocommit session. Ended sessions go
//   back to the connection's pool with their prepared statements.
// - A statement cell numbers one entry of the cell table (text and its
//   translation); each session keeps the prepared statement of a cell.
// - A cursor belongs to the session it was opened on and is closed when that
//   session's transaction ends or its connection closes.
// - A session queues changes (sqlc_QueueWrites) only while its transaction
//   is open and the caller asked for it; a session back in the pool never does.
// - Every call starts by clearing the status and ends by writing the current
//   connection and transaction into it.
#include "platform/sql/sql_client.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/sql/sql_backend.h"
#include "platform/sql/sql_utf8.h"

namespace {

struct CellStatement {
  std::uint32_t version = 0;
  std::unique_ptr<c_SqlStatement> statement;
};

// The statement a named cursor last ran on a session, with the program's
// text it was made from: a cursor opened again on the same text takes it
// back without translating or looking the text up (a case load opens some
// fifty named cursors on the same texts again and again).
struct KeptCursor {
  std::string source;
  t_SqlTranslation translation;
  std::unique_ptr<c_SqlStatement> statement;  // null while the cursor is open
};

struct SessionSlot {
  std::unique_ptr<c_SqlSession> backend;
  // Statements are destroyed before the session (members go in reverse order).
  std::vector<CellStatement> cells;
  std::unordered_multimap<std::string, std::unique_ptr<c_SqlStatement>> idleCursors;
  std::vector<KeptCursor> kept;  // by cursor id - 1
  bool queueWrites = false;  // sqlc_QueueWrites: changes go into the backend's queue
};

struct Connection {
  std::int32_t id = -1;
  std::unique_ptr<c_SqlDatabase> db;
  std::int16_t level = 1;
  std::vector<std::unique_ptr<SessionSlot>> pool;
  std::unique_ptr<SessionSlot> autocommit;
  std::vector<std::int32_t> open;  // open transactions in begin order
  std::int32_t currentTa = -1;
};

struct Transaction {
  std::int32_t id = -1;
  Connection* connection = nullptr;
  std::unique_ptr<SessionSlot> session;
};

struct CellEntry {
  std::string text;
  SqlDialect dialect = SqlDialect::SQLite;
  std::uint32_t version = 0;
  bool ok = false;
  std::string error;
  t_SqlTranslation translation;
};

// A value of a FOR UPDATE row, kept until the row is fetched.
struct KeptValue {
  t_SqlValue value;
  std::string bytes;
};

struct Cursor {
  std::int32_t id = 0;
  std::string name;
  bool open = false;
  SessionSlot* session = nullptr;
  std::string text;  // translated text: the key of the session's idle cursors
  bool kept = false;  // the statement goes back to the session's KeptCursor of this cursor
  std::unique_ptr<c_SqlStatement> statement;
  int columns = 0;
  bool hasRow = false;
  bool forUpdate = false;
  bool native = false;  // the backend's own cursor (FOR UPDATE on PostgreSQL)
  std::vector<std::vector<KeptValue>> rows;  // FOR UPDATE: every row, read at the open
  std::size_t nextRow = 0;
  int rowKeys = 0;  // FOR UPDATE: the row's identity, the last values of each kept row
};

constexpr std::size_t kPoolSize = 4;
// Idle cursor statements kept per session, and cursor texts kept translated:
// a whole case opens some fifty cursor texts again and again, but cursor texts
// often carry their values, so neither cache may grow with them.
constexpr std::size_t kIdleCursors = 128;
constexpr std::size_t kCursorTranslations = 512;

struct State {
  std::map<std::string, std::string> locations;
  std::vector<std::unique_ptr<Connection>> connections;
  std::int32_t current = -1;
  std::unordered_map<std::int32_t, std::unique_ptr<Transaction>> transactions;
  std::int32_t nextTa = 0;
  std::vector<CellEntry> cells;
  std::vector<std::unique_ptr<Cursor>> cursors;  // id = index + 1
  std::unordered_map<std::string, std::int32_t> cursorByName;
  t_SqlStatus status{};
  std::vector<std::string> scratch;  // converted input values, alive until the statement ran
};

State& S() {
  static State state;
  return state;
}

// ---------------------------------------------------------------------------
// Status

Connection* CurrentConnection() {
  State& s = S();
  if (s.current < 0 || s.current >= static_cast<std::int32_t>(s.connections.size())) return nullptr;
  return s.connections[static_cast<std::size_t>(s.current)].get();
}

void Start() {
  t_SqlStatus& st = S().status;
  st.code = 0;
  st.countValid = 0;
  st.count = 0;
  std::memset(st.warn, ' ', sizeof st.warn);
  st.value[0] = st.value[1] = st.value[2] = 0;
  st.message[0] = '\0';
}

std::int32_t Finish(std::int32_t code) {
  State& s = S();
  t_SqlStatus& st = s.status;
  st.code = code;
  Connection* c = CurrentConnection();
  st.dbId = c != nullptr ? c->id : -1;
  st.dbState = c != nullptr ? 1 : 0;
  st.taId = c != nullptr ? c->currentTa : -1;
  st.taState = st.taId >= 0 ? 1 : 0;
  return code;
}

std::int32_t Fail(std::int32_t number, const std::string& message, std::int32_t backendCode = 0,
                  std::int32_t offset = -1) {
  t_SqlStatus& st = S().status;
  st.value[0] = backendCode;
  st.value[1] = offset;
  Connection* c = CurrentConnection();
  st.value[2] = c != nullptr ? c->currentTa : -1;
  std::snprintf(st.message, sizeof st.message, "%s", message.c_str());
  return Finish(-number);
}

std::int32_t Fail(const t_BackendError& e) { return Fail(e.number, e.message, e.code, e.offset); }

void Warn(int kind) {
  t_SqlStatus& st = S().status;
  st.warn[0] = 'W';
  st.warn[kind] = 'W';
}

// ---------------------------------------------------------------------------
// Sessions and transactions

std::unique_ptr<SessionSlot> NewSlot(Connection* c, t_BackendError* error) {
  if (!c->pool.empty()) {
    auto slot = std::move(c->pool.back());
    c->pool.pop_back();
    return slot;
  }
  auto backend = c->db->NewSession(error);
  if (backend == nullptr) return nullptr;
  auto slot = std::make_unique<SessionSlot>();
  slot->backend = std::move(backend);
  return slot;
}

void ReturnSlot(Connection* c, std::unique_ptr<SessionSlot> slot) {
  slot->queueWrites = false;
  if (slot->backend->InTransaction() || c->pool.size() >= kPoolSize) return;  // dropped: closes it
  c->pool.push_back(std::move(slot));
}

// The session that statements of the connection run on now.
SessionSlot* CurrentSession(Connection* c, t_BackendError* error) {
  if (c->currentTa >= 0) return S().transactions[c->currentTa]->session.get();
  if (c->autocommit == nullptr) c->autocommit = NewSlot(c, error);
  return c->autocommit.get();
}

void CloseCursor(Cursor& cursor) {
  if (!cursor.open) return;
  if (cursor.statement != nullptr && cursor.native) {
    cursor.statement->Reset();
    cursor.statement.reset();
  } else if (cursor.statement != nullptr && cursor.kept) {
    cursor.statement->Reset();
    cursor.session->kept[static_cast<std::size_t>(cursor.id - 1)].statement = std::move(cursor.statement);
  } else if (cursor.statement != nullptr) {
    cursor.statement->Reset();
    auto& idle = cursor.session->idleCursors;
    if (idle.size() >= kIdleCursors) idle.erase(idle.begin());
    idle.emplace(cursor.text, std::move(cursor.statement));
  }
  cursor.open = cursor.hasRow = false;
  cursor.rows.clear();
  cursor.session = nullptr;
}

void CloseCursorsOf(const SessionSlot* slot) {
  for (auto& cursor : S().cursors)
    if (cursor->open && cursor->session == slot) CloseCursor(*cursor);
}

// Removes an ended transaction; the one begun last of the rest becomes current.
void EndTransaction(Transaction* ta, bool keepSession) {
  State& s = S();
  Connection* c = ta->connection;
  std::erase(c->open, ta->id);
  if (c->currentTa == ta->id) c->currentTa = c->open.empty() ? -1 : c->open.back();
  if (keepSession) ReturnSlot(c, std::move(ta->session));
  s.transactions.erase(ta->id);
}

Transaction* CurrentTransaction() {
  Connection* c = CurrentConnection();
  if (c == nullptr || c->currentTa < 0) return nullptr;
  return S().transactions[c->currentTa].get();
}

// ---------------------------------------------------------------------------
// Host values

std::int32_t BadHost(const char* what) { return Fail(SQLERR_HOSTVAR, what); }

bool IsNullIndicator(const t_HostVar& hv) { return hv.indicator != nullptr && *hv.indicator < 0; }

// A host value as a backend value; converted texts go into *scratch.
std::int32_t MakeInput(const t_HostVar& hv, t_SqlValue* v, std::string* scratch) {
  if (hv.value == nullptr && !IsNullIndicator(hv)) return BadHost("host value without an address");
  if (IsNullIndicator(hv)) {
    v->kind = t_SqlValue::Null;
    return 0;
  }
  switch (hv.type) {
    case HT_CHAR: {
      const char* p = static_cast<const char*>(hv.value);
      std::size_t n = hv.p1 < 0 ? strnlen(p, static_cast<std::size_t>(-hv.p1)) : std::strlen(p);
      v->kind = t_SqlValue::Text;
      v->bytes = std::string_view(p, n);
      return 0;
    }
    case HT_TINYINT: v->kind = t_SqlValue::Int; v->i = *static_cast<const std::int8_t*>(hv.value); return 0;
    case HT_SMALLINT: v->kind = t_SqlValue::Int; v->i = *static_cast<const std::int16_t*>(hv.value); return 0;
    case HT_INTEGER: v->kind = t_SqlValue::Int; v->i = *static_cast<const std::int32_t*>(hv.value); return 0;
    case HT_DOUBLE: v->kind = t_SqlValue::Real; v->d = *static_cast<const double*>(hv.value); return 0;
    case HT_NUMERIC: {
      t_Numeric n = *static_cast<const t_Numeric*>(hv.value);
      if (n.scale != hv.p2 && !sqlt_NumericFromText(sqlt_NumericToText(n), hv.p2, &n))
        return BadHost("NUMERIC value does not fit its scale");
      if (!sqlt_NumericFits(n, hv.p1)) return BadHost("NUMERIC value exceeds its precision");
      v->kind = t_SqlValue::Numeric;
      v->num = n;
      return 0;
    }
    case HT_DATETIME: {
      const t_DateTime& in = *static_cast<const t_DateTime*>(hv.value);
      t_DateTime dt;
      sqlt_DtInit(dt, sqlt_DtRange(hv.p1, hv.p2));
      for (int unit = DT_MS; unit <= DT_YY; ++unit) sqlt_DtSet(dt, unit, sqlt_DtGet(in, unit));
      if (!sqlt_DtValid(dt)) return BadHost("invalid DATETIME value");
      *scratch = sqlt_DtToSqlText(dt);
      v->kind = t_SqlValue::Text;
      v->bytes = *scratch;
      return 0;
    }
    case HT_BITS: {
      const t_Bits& bits = *static_cast<const t_Bits*>(hv.value);
      if (bits.count < 0 || bits.count > BITS_MAX) return BadHost("bit count out of range");
      scratch->resize(static_cast<std::size_t>(bits.count));
      for (std::int32_t n = 0; n < bits.count; ++n)
        (*scratch)[static_cast<std::size_t>(n)] = (bits.bits[n / 8] & (0x80 >> (n % 8))) != 0 ? '1' : '0';
      v->kind = t_SqlValue::Text;
      v->bytes = *scratch;
      return 0;
    }
    case HT_BLOB: {
      const t_BlobValue& blob = *static_cast<const t_BlobValue*>(hv.value);
      v->kind = t_SqlValue::Blob;
      if (blob.mode == BLOB_ALLOCATE) return BadHost("an allocating blob value is for reading only");
      if (blob.mode == BLOB_FILE) {
        FILE* f = blob.fileName != nullptr ? std::fopen(blob.fileName, "rb") : nullptr;
        if (f == nullptr) return Fail(SQLERR_IO, std::string("blob file cannot be read: ") +
                                                     (blob.fileName != nullptr ? blob.fileName : "(none)"));
        scratch->clear();
        char buf[65536];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) scratch->append(buf, n);
        bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (failed) return Fail(SQLERR_IO, std::string("blob file cannot be read: ") + blob.fileName);
        v->bytes = *scratch;
        return 0;
      }
      if (blob.length < 0 || (blob.length > 0 && blob.buffer == nullptr)) return BadHost("blob without a buffer");
      v->bytes = std::string_view(static_cast<const char*>(blob.buffer), static_cast<std::size_t>(blob.length));
      return 0;
    }
    default: return BadHost("unknown host type");
  }
}

bool TextToInt(std::string_view text, std::int64_t* out) {
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || end == s.c_str() || *end != '\0') return false;
  *out = v;
  return true;
}

bool TextToDouble(std::string_view text, double* out) {
  std::string s(text);
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0') return false;
  *out = v;
  return true;
}

// Writes a backend value into a host value.
std::int32_t ReadOutput(const t_SqlValue& v, const t_HostVar& hv) {
  if (hv.value == nullptr) return BadHost("host value without an address");
  if (v.kind == t_SqlValue::BadText)
    return BadHost("text in the database is no valid UTF-8 or holds a character outside Windows-1252");
  if (v.kind == t_SqlValue::Null) {
    if (hv.indicator == nullptr) return BadHost("NULL value for a host value without indicator");
    *hv.indicator = -1;
    return 0;
  }
  if (hv.indicator != nullptr) *hv.indicator = 0;
  switch (hv.type) {
    case HT_CHAR: {
      std::string number;
      std::string_view text = v.bytes;
      if (v.kind == t_SqlValue::Int) text = number = std::to_string(v.i);
      else if (v.kind == t_SqlValue::Real) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", v.d);
        text = number = buf;
      }
      std::size_t width = hv.p1 < 0 ? static_cast<std::size_t>(-hv.p1) : text.size();
      std::size_t n = std::min(width, text.size());
      char* p = static_cast<char*>(hv.value);
      std::memcpy(p, text.data(), n);
      p[n] = '\0';
      if (n < text.size()) Warn(1);
      return 0;
    }
    case HT_TINYINT:
    case HT_SMALLINT:
    case HT_INTEGER: {
      std::int64_t i;
      if (v.kind == t_SqlValue::Int) i = v.i;
      else if (v.kind == t_SqlValue::Real && v.d > -9.2e18 && v.d < 9.2e18) i = static_cast<std::int64_t>(v.d);
      else if (v.kind != t_SqlValue::Text || !TextToInt(v.bytes, &i)) return BadHost("value is not an integer");
      std::int64_t lo = hv.type == HT_TINYINT ? INT8_MIN : hv.type == HT_SMALLINT ? INT16_MIN : INT32_MIN;
      std::int64_t hi = hv.type == HT_TINYINT ? INT8_MAX : hv.type == HT_SMALLINT ? INT16_MAX : INT32_MAX;
      if (i < lo || i > hi) return BadHost("integer value out of the host type's range");
      if (hv.type == HT_TINYINT) *static_cast<std::int8_t*>(hv.value) = static_cast<std::int8_t>(i);
      else if (hv.type == HT_SMALLINT) *static_cast<std::int16_t*>(hv.value) = static_cast<std::int16_t>(i);
      else *static_cast<std::int32_t*>(hv.value) = static_cast<std::int32_t>(i);
      return 0;
    }
    case HT_DOUBLE: {
      double d;
      if (v.kind == t_SqlValue::Real) d = v.d;
      else if (v.kind == t_SqlValue::Int) d = static_cast<double>(v.i);
      else if (v.kind == t_SqlValue::Numeric) d = sqlt_NumericToDouble(v.num);
      else if (v.kind != t_SqlValue::Text || !TextToDouble(v.bytes, &d)) return BadHost("value is not a number");
      *static_cast<double*>(hv.value) = d;
      return 0;
    }
    case HT_NUMERIC: {
      t_Numeric n{};
      bool ok;
      if (v.kind == t_SqlValue::Int) ok = sqlt_NumericFromText(std::to_string(v.i), hv.p2, &n);
      else if (v.kind == t_SqlValue::Real) ok = sqlt_DoubleToNumeric(v.d, hv.p2, &n) == 0;
      else if (v.kind == t_SqlValue::Numeric) ok = sqlt_NumericFromText(sqlt_NumericToText(v.num), hv.p2, &n);
      else ok = v.kind == t_SqlValue::Text && sqlt_NumericFromText(v.bytes, hv.p2, &n);
      if (!ok) return BadHost("value is not a NUMERIC of the host's scale");
      *static_cast<t_Numeric*>(hv.value) = n;
      return 0;
    }
    case HT_DATETIME: {
      t_DateTime dt;
      if (v.kind != t_SqlValue::Text || !sqlt_DtFromText(v.bytes, sqlt_DtRange(hv.p1, hv.p2), &dt))
        return BadHost("value is not a DATETIME");
      *static_cast<t_DateTime*>(hv.value) = dt;
      return 0;
    }
    case HT_BITS: {
      if (v.kind != t_SqlValue::Text || v.bytes.size() > static_cast<std::size_t>(BITS_MAX) ||
          v.bytes.find_first_not_of("01") != std::string_view::npos)
        return BadHost("value is not a bit field");
      t_Bits& bits = *static_cast<t_Bits*>(hv.value);
      bits.count = static_cast<std::int32_t>(v.bytes.size());
      std::memset(bits.bits, 0, (v.bytes.size() + 7) / 8);
      for (std::size_t n = 0; n < v.bytes.size(); ++n)
        if (v.bytes[n] == '1') bits.bits[n / 8] = static_cast<std::uint8_t>(bits.bits[n / 8] | (0x80 >> (n % 8)));
      return 0;
    }
    case HT_BLOB: {
      t_BlobValue& blob = *static_cast<t_BlobValue*>(hv.value);
      if (v.kind != t_SqlValue::Blob && v.kind != t_SqlValue::Text) return BadHost("value is not a blob");
      if (blob.mode == BLOB_FILE) {
        FILE* f = blob.fileName != nullptr ? std::fopen(blob.fileName, "wb") : nullptr;
        bool ok = f != nullptr && std::fwrite(v.bytes.data(), 1, v.bytes.size(), f) == v.bytes.size();
        if (f != nullptr && std::fclose(f) != 0) ok = false;
        if (!ok) return Fail(SQLERR_IO, std::string("blob file cannot be written: ") +
                                            (blob.fileName != nullptr ? blob.fileName : "(none)"));
        return 0;
      }
      if (blob.mode == BLOB_ALLOCATE) {
        const std::size_t size = std::max<std::size_t>(v.bytes.size(), 4);
        void* buffer = std::calloc(1, size);
        if (buffer == nullptr) return Fail(SQLERR_NOMEM, "no memory for a blob value");
        if (!v.bytes.empty()) std::memcpy(buffer, v.bytes.data(), v.bytes.size());
        blob.mode = BLOB_MEMORY;
        blob.length = static_cast<std::int32_t>(size);
        blob.pieces = 1;
        blob.buffer = buffer;
        return 0;
      }
      // Memory: the buffer's length is the caller's; the rest of it is cleared.
      if (blob.length < 0 || (blob.length > 0 && blob.buffer == nullptr)) return BadHost("blob without a buffer");
      std::size_t room = static_cast<std::size_t>(blob.length);
      std::size_t n = std::min(room, v.bytes.size());
      if (room > 0) {
        std::memcpy(blob.buffer, v.bytes.data(), n);
        std::memset(static_cast<char*>(blob.buffer) + n, 0, room - n);
      }
      if (n < v.bytes.size()) Warn(1);
      return 0;
    }
    default: return BadHost("unknown host type");
  }
}

// Binds the inputs; true when all went well (else the status is set).
bool BindInputs(c_SqlStatement* st, SessionSlot* slot, int nIn, const t_HostVar* in) {
  std::vector<std::string>& scratch = S().scratch;
  if (scratch.size() < static_cast<std::size_t>(nIn)) scratch.resize(static_cast<std::size_t>(nIn));
  for (int i = 0; i < nIn; ++i) {
    t_SqlValue v;
    if (MakeInput(in[i], &v, &scratch[static_cast<std::size_t>(i)]) != 0) return false;
    if (!st->Bind(i, v)) {
      Fail(slot->backend->Error());
      return false;
    }
  }
  return true;
}

bool ReadOutputs(c_SqlStatement* st, int nOut, const t_HostVar* out) {
  for (int i = 0; i < nOut; ++i)
    if (ReadOutput(st->Value(i), out[i]) != 0) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Statements

// The cell's entry for this text, translated once per dialect.
CellEntry* CellFor(std::int32_t* cell, const char* text, SqlDialect dialect) {
  State& s = S();
  if (*cell < 0 || *cell >= static_cast<std::int32_t>(s.cells.size())) {
    *cell = static_cast<std::int32_t>(s.cells.size());
    s.cells.emplace_back();
  }
  CellEntry& e = s.cells[static_cast<std::size_t>(*cell)];
  if (e.version == 0 || e.dialect != dialect || e.text != text) {
    e.text = text;
    e.dialect = dialect;
    ++e.version;
    e.ok = sql_Translate(e.text, dialect, &e.translation, &e.error);
  }
  return &e;
}

// The translation of a cursor text, kept for the next open of the same text;
// null with *error set when the text does not translate.
const t_SqlTranslation* CursorTranslation(const char* text, SqlDialect dialect, std::string* error) {
  static std::map<std::pair<SqlDialect, std::string>, t_SqlTranslation> kept;
  std::pair<SqlDialect, std::string> key{dialect, text};
  auto found = kept.find(key);
  if (found != kept.end()) return &found->second;
  t_SqlTranslation tr;
  if (!sql_Translate(text, dialect, &tr, error)) return nullptr;
  if (kept.size() >= kCursorTranslations) kept.clear();
  return &kept.emplace(std::move(key), std::move(tr)).first->second;
}

c_SqlStatement* PrepareCell(SessionSlot* slot, std::int32_t cell, const CellEntry& e) {
  if (slot->cells.size() <= static_cast<std::size_t>(cell)) slot->cells.resize(static_cast<std::size_t>(cell) + 1);
  CellStatement& cs = slot->cells[static_cast<std::size_t>(cell)];
  if (cs.statement == nullptr || cs.version != e.version) {
    cs.statement = slot->backend->Prepare(e.translation.text);
    cs.version = e.version;
    if (cs.statement == nullptr) Fail(slot->backend->Error());
  }
  return cs.statement.get();
}

// Runs a prepared statement to its end (or its first row when `out` is given).
std::int32_t Run(c_SqlStatement* st, SessionSlot* slot, const t_SqlTranslation& tr, int nOut,
                 const t_HostVar* out) {
  int step = st->Step();
  std::int32_t code = 0;
  if (step < 0) {
    code = Fail(slot->backend->Error());
  } else if (tr.kind == SqlStmtKind::Query && nOut >= 0) {
    if (step == 0) code = Finish(100);
    else if (!ReadOutputs(st, nOut, out)) code = S().status.code;
  } else {
    while (step == 1) step = st->Step();
    if (step < 0) {
      code = Fail(slot->backend->Error());
    } else if (tr.kind == SqlStmtKind::Change) {
      t_SqlStatus& status = S().status;
      status.countValid = 1;
      status.count = static_cast<std::int32_t>(st->Changes());
      if (status.count == 0) code = 100;
    }
  }
  st->Reset();
  return code < 0 ? code : Finish(code);
}

Cursor* FindCursor(std::int32_t id, const char* name) {
  State& s = S();
  if (id > 0 && id <= static_cast<std::int32_t>(s.cursors.size())) {
    Cursor* c = s.cursors[static_cast<std::size_t>(id - 1)].get();
    if (name == nullptr || c->name == name) return c;
  }
  if (name == nullptr) return nullptr;
  auto it = s.cursorByName.find(name);
  return it == s.cursorByName.end() ? nullptr : s.cursors[static_cast<std::size_t>(it->second - 1)].get();
}

// Runs a translated text once, on the given session (immediate and fixed texts).
std::int32_t RunOnce(const t_SqlTranslation& tr, SessionSlot* slot, const Cursor* currentOf) {
  auto st = slot->backend->Prepare(tr.text);
  if (st == nullptr) return Fail(slot->backend->Error());
  if (currentOf != nullptr) {
    const std::vector<KeptValue>& row = currentOf->rows[currentOf->nextRow - 1];
    for (int k = 0; k < tr.rowKeys; ++k) {
      t_SqlValue v = row[static_cast<std::size_t>(currentOf->columns + k)].value;
      v.bytes = row[static_cast<std::size_t>(currentOf->columns + k)].bytes;
      if (!st->Bind(tr.params - tr.rowKeys + k, v)) return Fail(slot->backend->Error());
    }
  }
  return Run(st.get(), slot, tr, -1, nullptr);
}

std::int32_t ExecText(const char* text) {
  Start();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (text == nullptr) return BadHost("no statement text");
  t_SqlTranslation tr;
  std::string error;
  if (!sql_Translate(text, c->db->Dialect(), &tr, &error)) return Fail(SQLERR_SYNTAX, error);
  if (tr.kind == SqlStmtKind::NoOp) return Finish(0);
  if (!tr.currentOf.empty()) {
    Cursor* cursor = FindCursor(0, tr.currentOf.c_str());
    if (cursor == nullptr || !cursor->open || !cursor->forUpdate || !cursor->hasRow)
      return Fail(SQLERR_CURSOR, "WHERE CURRENT OF " + tr.currentOf + ": no FOR UPDATE cursor on a row");
    if (tr.params != (tr.nativeCursor ? 0 : tr.rowKeys)) return BadHost("a text with WHERE CURRENT OF takes no host values");
    if (!tr.nativeCursor && tr.rowKeys != cursor->rowKeys)
      return Fail(SQLERR_CURSOR, "WHERE CURRENT OF " + tr.currentOf + ": the cursor is on another table");
    return RunOnce(tr, cursor->session, tr.nativeCursor ? nullptr : cursor);
  }
  if (tr.params != 0) return BadHost("an immediate text takes no host values");
  t_BackendError e;
  SessionSlot* slot = CurrentSession(c, &e);
  if (slot == nullptr) return Fail(e);
  if (slot->queueWrites && tr.kind == SqlStmtKind::Change)
    return slot->backend->QueueText(tr.text) ? Finish(0) : Fail(slot->backend->Error());
  return RunOnce(tr, slot, nullptr);
}

// Reads the current row's value of a column (from the statement or the kept rows).
bool ColumnValue(Cursor* cursor, int index, t_SqlValue* v) {
  if (cursor == nullptr || !cursor->hasRow || index < 0 || index >= cursor->columns) return false;
  if (!cursor->forUpdate || cursor->native) {
    *v = cursor->statement->Value(index);
    return true;
  }
  const KeptValue& kept = cursor->rows[cursor->nextRow - 1][static_cast<std::size_t>(index)];
  *v = kept.value;
  v->bytes = kept.bytes;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

t_SqlStatus* sqlc_GetStatus() { return &S().status; }

void sqlc_SetDatabaseLocation(const std::string& name, const std::string& location) {
  S().locations[name] = location;
}

namespace {

enum class Backend { SQLite, PostgreSQL, None };

// Strips the read-only mark from the end of a location; true when it was there.
bool TakeReadOnly(std::string* location) {
  static const std::string marks[] = {"?mode=ro", "&mode=ro"};
  for (const std::string& mark : marks) {
    if (location->size() > mark.size() && location->ends_with(mark)) {
      location->resize(location->size() - mark.size());
      return true;
    }
  }
  return false;
}

// The backend of a location and what names the database for it: the SQLite
// file, or the libpq connection string.
Backend Locate(std::string location, std::string* target, bool* readOnly, std::string* error) {
  static const std::string sqlite = "sqlite:", pg = "postgresql:";
  *readOnly = TakeReadOnly(&location);
  if (location.rfind(sqlite, 0) == 0) {
    *target = location.substr(sqlite.size());
    return Backend::SQLite;
  }
  if (location.rfind(pg, 0) == 0) {
    // "postgresql://..." is a URI as it stands; else keywords follow the prefix.
    *target = location.rfind("postgresql://", 0) == 0 ? location : location.substr(pg.size());
    return Backend::PostgreSQL;
  }
  if (location.find("://") != std::string::npos) {
    *error = "no backend for " + location;
    return Backend::None;
  }
  *target = location;
  return Backend::SQLite;
}

}  // namespace

std::int32_t sqlc_CreateDatabase(const std::string& location) {
  Start();
  std::string target, error;
  t_BackendError e;
  bool readOnly = false;
  switch (Locate(location, &target, &readOnly, &error)) {
    case Backend::SQLite:
      if (!sqlite_CreateDatabase(target, &e)) return Fail(e);
      break;
    case Backend::PostgreSQL:
      if (!pg_CreateDatabase(target, &e)) return Fail(e);
      break;
    case Backend::None: return Fail(SQLERR_CONNECT, error);
  }
  return Finish(0);
}

std::int32_t sqlc_Connect(const char* name) {
  Start();
  if (name == nullptr || *name == '\0') return Fail(SQLERR_CONNECT, "no database name");
  State& s = S();
  auto it = s.locations.find(name);
  std::string target, error;
  t_BackendError e;
  std::unique_ptr<c_SqlDatabase> db;
  bool readOnly = false;
  switch (Locate(it != s.locations.end() ? it->second : name, &target, &readOnly, &error)) {
    case Backend::SQLite: db = sqlite_OpenDatabase(target, readOnly, &e); break;
    case Backend::PostgreSQL: db = pg_OpenDatabase(target, readOnly, &e); break;
    case Backend::None: return Fail(SQLERR_CONNECT, error + " (database " + name + ")");
  }
  if (db == nullptr) return Fail(e);
  if (db->Utf8Texts()) db = sql_Utf8Database(std::move(db));
  auto c = std::make_unique<Connection>();
  c->id = static_cast<std::int32_t>(s.connections.size());
  c->db = std::move(db);
  s.current = c->id;
  s.connections.push_back(std::move(c));
  return Finish(0);
}

std::int32_t sqlc_Login(const char* user, const char* password) {
  Start();
  if (CurrentConnection() == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (user == nullptr || password == nullptr) return BadHost("no user or password");
  return Finish(0);
}

std::int32_t sqlc_Disconnect() {
  Start();
  State& s = S();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  for (auto& cursor : s.cursors) {
    bool mine = c->autocommit != nullptr && cursor->session == c->autocommit.get();
    for (std::int32_t ta : c->open) mine = mine || cursor->session == s.transactions[ta]->session.get();
    if (cursor->open && mine) CloseCursor(*cursor);
  }
  for (std::int32_t ta : std::vector<std::int32_t>(c->open)) {
    s.transactions[ta]->session->backend->Abort();
    EndTransaction(s.transactions[ta].get(), false);
  }
  // The close is idle time: what the log holds goes into the database now.
  t_BackendError ignored;
  (void)c->db->Checkpoint(&ignored);
  s.connections[static_cast<std::size_t>(c->id)].reset();
  s.current = -1;
  return Finish(0);
}

std::int32_t sqlc_Checkpoint() {
  Start();
  std::int32_t code = 0;
  for (const auto& c : S().connections) {
    t_BackendError e;
    if (c != nullptr && !c->db->Checkpoint(&e) && code == 0) code = Fail(e);
  }
  return code != 0 ? code : Finish(0);
}

std::int32_t sqlc_UseDb(std::int32_t dbId) {
  Start();
  State& s = S();
  if (dbId < 0 || dbId >= static_cast<std::int32_t>(s.connections.size()) ||
      s.connections[static_cast<std::size_t>(dbId)] == nullptr)
    return Fail(SQLERR_NO_CONNECTION, "no connection " + std::to_string(dbId));
  s.current = dbId;
  return Finish(0);
}

std::int32_t sqlc_SetTimeout(std::int16_t seconds) {
  Start();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (seconds < 0) return BadHost("negative time-out");
  c->db->SetTimeout(seconds * 1000);
  return Finish(0);
}

std::int32_t sqlc_SetConsistency(std::int16_t level) {
  Start();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (level < 1 || level > 3) return BadHost("consistency level must be 1 to 3");
  c->level = level;
  return Finish(0);
}

std::int32_t sqlc_Begin() {
  Start();
  State& s = S();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  t_BackendError e;
  auto slot = NewSlot(c, &e);
  if (slot == nullptr) return Fail(e);
  if (!slot->backend->Begin(c->level)) {
    std::int32_t code = Fail(slot->backend->Error());
    ReturnSlot(c, std::move(slot));
    return code;
  }
  auto ta = std::make_unique<Transaction>();
  ta->id = s.nextTa++;
  ta->connection = c;
  ta->session = std::move(slot);
  c->open.push_back(ta->id);
  c->currentTa = ta->id;
  s.transactions[ta->id] = std::move(ta);
  return Finish(0);
}

std::int32_t sqlc_UseTa(std::int32_t taId) {
  Start();
  State& s = S();
  auto it = s.transactions.find(taId);
  if (it == s.transactions.end()) return Fail(SQLERR_NO_TRANSACTION, "no transaction " + std::to_string(taId));
  s.current = it->second->connection->id;
  it->second->connection->currentTa = taId;
  return Finish(0);
}

namespace {
int g_refusedCommits = 0;  // sqlc_RefuseCommits
}  // namespace

void sqlc_RefuseCommits(int count) { g_refusedCommits = count > 0 ? count : 0; }

std::int32_t sqlc_Commit() {
  Start();
  Transaction* ta = CurrentTransaction();
  if (ta == nullptr) return Fail(SQLERR_NO_TRANSACTION, "no current transaction");
  if (g_refusedCommits > 0) {
    --g_refusedCommits;
    return Fail(SQLERR_IO, "commit refused (fault injected)");
  }
  CloseCursorsOf(ta->session.get());
  c_SqlSession& backend = *ta->session->backend;
  if (!backend.Commit()) {
    const t_BackendError error = backend.Error();
    // Rolled back by the backend: a retry could only find no transaction.
    if (!backend.InTransaction()) EndTransaction(ta, true);
    return Fail(error);
  }
  EndTransaction(ta, true);
  return Finish(0);
}

std::int32_t sqlc_Abort() {
  Start();
  Transaction* ta = CurrentTransaction();
  if (ta == nullptr) return Fail(SQLERR_NO_TRANSACTION, "no current transaction");
  CloseCursorsOf(ta->session.get());
  if (!ta->session->backend->Abort()) {
    // A session whose rollback failed is closed, which rolls it back.
    std::int32_t code = Fail(ta->session->backend->Error());
    EndTransaction(ta, false);
    return code;
  }
  EndTransaction(ta, true);
  return Finish(0);
}

std::int32_t sqlc_QueueWrites(bool on) {
  Start();
  Transaction* ta = CurrentTransaction();
  if (ta == nullptr) return Finish(0);
  SessionSlot& slot = *ta->session;
  slot.queueWrites = on && slot.backend->Queues();
  return Finish(0);
}

std::int32_t sqlc_SyncWrites() {
  Start();
  Transaction* ta = CurrentTransaction();
  if (ta == nullptr) return Finish(0);
  c_SqlSession& backend = *ta->session->backend;
  return backend.Sync() ? Finish(0) : Fail(backend.Error());
}

std::int32_t sqlc_Execute(std::int32_t* cell, const char* text, int nIn, const t_HostVar* in) {
  return sqlc_SelectOne(cell, text, nIn, in, -1, nullptr);
}

std::int32_t sqlc_SelectOne(std::int32_t* cell, const char* text, int nIn, const t_HostVar* in, int nOut,
                            const t_HostVar* out) {
  Start();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (cell == nullptr || text == nullptr || nIn < 0 || (nIn > 0 && in == nullptr) || (nOut > 0 && out == nullptr))
    return BadHost("bad statement arguments");
  CellEntry* e = CellFor(cell, text, c->db->Dialect());
  if (!e->ok) return Fail(SQLERR_SYNTAX, e->error);
  const t_SqlTranslation& tr = e->translation;
  if (tr.kind == SqlStmtKind::NoOp) return Finish(0);
  if (nIn != tr.params) return BadHost("number of host values differs from the markers in the text");
  if (!tr.currentOf.empty()) return BadHost("WHERE CURRENT OF belongs in an immediate text");
  t_BackendError be;
  SessionSlot* slot = CurrentSession(c, &be);
  if (slot == nullptr) return Fail(be);
  c_SqlStatement* st = PrepareCell(slot, *cell, *e);
  if (st == nullptr) return S().status.code;
  if (!BindInputs(st, slot, nIn, in)) return S().status.code;
  if (nOut < 0 && slot->queueWrites && tr.kind == SqlStmtKind::Change)
    return st->Queue() ? Finish(0) : Fail(slot->backend->Error());
  return Run(st, slot, tr, nOut, out);
}

std::int32_t sqlc_ExecImmediate(const char* text) { return ExecText(text); }

std::int32_t sqlc_ExecFixed(const char* text) { return ExecText(text); }

std::int32_t sqlc_OpenCursor(std::int32_t* cursorCell, const char* name, const char* text, int nIn,
                             const t_HostVar* in) {
  Start();
  State& s = S();
  Connection* c = CurrentConnection();
  if (c == nullptr) return Fail(SQLERR_NO_CONNECTION, "no current connection");
  if (cursorCell == nullptr || name == nullptr || *name == '\0' || text == nullptr || nIn < 0 ||
      (nIn > 0 && in == nullptr))
    return BadHost("bad cursor arguments");
  Cursor* cursor = FindCursor(0, name);
  if (cursor == nullptr) {
    s.cursors.push_back(std::make_unique<Cursor>());
    cursor = s.cursors.back().get();
    cursor->id = static_cast<std::int32_t>(s.cursors.size());
    cursor->name = name;
    s.cursorByName[name] = cursor->id;
  }
  CloseCursor(*cursor);
  *cursorCell = cursor->id;

  t_BackendError be;
  SessionSlot* slot = CurrentSession(c, &be);
  if (slot == nullptr) return Fail(be);
  if (slot->kept.size() < static_cast<std::size_t>(cursor->id)) slot->kept.resize(static_cast<std::size_t>(cursor->id));
  KeptCursor& kept = slot->kept[static_cast<std::size_t>(cursor->id - 1)];
  std::unique_ptr<c_SqlStatement> st;
  const t_SqlTranslation* translated = nullptr;
  if (kept.statement != nullptr && kept.source == text) {
    st = std::move(kept.statement);
    translated = &kept.translation;
  } else {
    std::string error;
    translated = CursorTranslation(text, c->db->Dialect(), &error);
    if (translated == nullptr) return Fail(SQLERR_SYNTAX, error);
  }
  const t_SqlTranslation& tr = *translated;
  if (tr.kind != SqlStmtKind::Query) return Fail(SQLERR_CURSOR, "a cursor needs a query");
  if (nIn != tr.params) {
    if (st != nullptr) kept.statement = std::move(st);
    return BadHost("number of host values differs from the markers in the text");
  }

  const bool emulated = tr.forUpdate && !tr.nativeCursor;
  if (emulated) {
    // The rows are to be changed: take the write lock now, as LOCK ... UPDATE does.
    t_SqlTranslation lock;
    std::string error;
    sql_Translate("LOCK " + tr.table + " UPDATE", c->db->Dialect(), &lock, &error);
    std::int32_t code = RunOnce(lock, slot, nullptr);
    if (code != 0) return code;
    Start();
  }
  // A plain query's statement is kept for this cursor; FOR UPDATE ones are
  // not (their rows are read at the open, or the backend's cursor is named).
  const bool keep = !tr.forUpdate && !tr.nativeCursor;
  if (st != nullptr) {
    // taken back from the kept cursor above
  } else if (tr.nativeCursor) {
    // The backend's own cursor carries the name: never shared with another.
    st = slot->backend->DeclareCursor(name, tr.text);
    if (st == nullptr) return Fail(slot->backend->Error());
  } else {
    if (keep && kept.source != text) {
      // Another text for this cursor: the statement of the one before stays
      // among the session's idle ones.
      if (kept.statement != nullptr) {
        auto& idle = slot->idleCursors;
        if (idle.size() >= kIdleCursors) idle.erase(idle.begin());
        idle.emplace(kept.translation.text, std::move(kept.statement));
      }
      kept.source = text;
      kept.translation = tr;
    }
    auto idle = slot->idleCursors.find(tr.text);
    if (keep && kept.statement != nullptr) {
      st = std::move(kept.statement);
    } else if (idle != slot->idleCursors.end()) {
      st = std::move(idle->second);
      slot->idleCursors.erase(idle);
    } else {
      st = slot->backend->Prepare(tr.text);
      if (st == nullptr) return Fail(slot->backend->Error());
    }
  }
  if (!BindInputs(st.get(), slot, nIn, in)) {
    st->Reset();
    if (keep) kept.statement = std::move(st);
    else if (!tr.nativeCursor) slot->idleCursors.emplace(tr.text, std::move(st));
    return S().status.code;
  }
  cursor->session = slot;
  cursor->kept = keep;
  if (!keep) cursor->text = tr.text;
  cursor->statement = std::move(st);
  cursor->forUpdate = tr.forUpdate;
  cursor->native = tr.nativeCursor;
  cursor->rowKeys = emulated ? tr.rowKeys : 0;
  cursor->columns = cursor->statement->ColumnCount() - cursor->rowKeys;
  cursor->open = true;
  cursor->rows.clear();
  cursor->nextRow = 0;
  if (emulated) {
    // Every row now: changing rows while a scan over them runs could show a
    // changed row again.
    int step;
    while ((step = cursor->statement->Step()) == 1) {
      std::vector<KeptValue> row(static_cast<std::size_t>(cursor->columns + cursor->rowKeys));
      for (int i = 0; i < cursor->columns + cursor->rowKeys; ++i) {
        KeptValue& kept = row[static_cast<std::size_t>(i)];
        kept.value = cursor->statement->Value(i);
        kept.bytes.assign(kept.value.bytes);
      }
      cursor->rows.push_back(std::move(row));
    }
    if (step < 0) {
      std::int32_t code = Fail(slot->backend->Error());
      CloseCursor(*cursor);
      return code;
    }
  }
  return Finish(0);
}

std::int32_t sqlc_Fetch(std::int32_t cursorId, const char* name, int nOut, const t_HostVar* out) {
  Start();
  Cursor* cursor = FindCursor(cursorId, name);
  if (cursor == nullptr || !cursor->open) return Fail(SQLERR_CURSOR, std::string("cursor not open: ") + (name ? name : ""));
  if (nOut < 0 || (nOut > 0 && out == nullptr) || (nOut != 0 && nOut != cursor->columns))
    return BadHost("number of host values differs from the cursor's columns");
  if (cursor->forUpdate && !cursor->native) {
    cursor->hasRow = cursor->nextRow < cursor->rows.size();
    if (!cursor->hasRow) return Finish(100);
    const std::vector<KeptValue>& row = cursor->rows[cursor->nextRow++];
    for (int i = 0; i < nOut; ++i) {
      t_SqlValue v = row[static_cast<std::size_t>(i)].value;
      v.bytes = row[static_cast<std::size_t>(i)].bytes;
      if (ReadOutput(v, out[i]) != 0) return S().status.code;
    }
    return Finish(0);
  }
  int step = cursor->statement->Step();
  cursor->hasRow = step == 1;
  if (step < 0) return Fail(cursor->session->backend->Error());
  if (step == 0) return Finish(100);
  if (!ReadOutputs(cursor->statement.get(), nOut, out)) return S().status.code;
  return Finish(0);
}

std::int32_t sqlc_CloseCursor(std::int32_t* cursorCell, const char* name) {
  Start();
  Cursor* cursor = FindCursor(cursorCell != nullptr ? *cursorCell : 0, name);
  if (cursor != nullptr) CloseCursor(*cursor);
  return Finish(0);
}

int sqlc_ColumnCount(std::int32_t cursorId) {
  Cursor* cursor = FindCursor(cursorId, nullptr);
  return cursor != nullptr && cursor->hasRow ? cursor->columns : 0;
}

SqlColumnType sqlc_ColumnType(std::int32_t cursorId, int index) {
  Cursor* cursor = FindCursor(cursorId, nullptr);
  if (cursor == nullptr || !cursor->hasRow || index < 0 || index >= cursor->columns)
    return static_cast<SqlColumnType>(0);
  return cursor->statement->ColumnType(index);
}

const char* sqlc_ColumnName(std::int32_t cursorId, int index) {
  Cursor* cursor = FindCursor(cursorId, nullptr);
  if (cursor == nullptr || !cursor->hasRow || index < 0 || index >= cursor->columns) return nullptr;
  return cursor->statement->ColumnName(index);
}

int sqlc_ColumnScale(std::int32_t cursorId, int index) {
  Cursor* cursor = FindCursor(cursorId, nullptr);
  if (cursor == nullptr || !cursor->hasRow || index < 0 || index >= cursor->columns) return 0;
  return cursor->statement->ColumnScale(index);
}

std::uint32_t sqlc_ColumnRange(std::int32_t cursorId, int index) {
  Cursor* cursor = FindCursor(cursorId, nullptr);
  if (cursor == nullptr || !cursor->hasRow || index < 0 || index >= cursor->columns) return 0;
  return cursor->statement->ColumnRange(index);
}

bool sqlc_ColumnIsNull(std::int32_t cursorId, int index) {
  t_SqlValue v;
  return ColumnValue(FindCursor(cursorId, nullptr), index, &v) && v.kind == t_SqlValue::Null;
}

std::int32_t sqlc_ColumnLength(std::int32_t cursorId, int index) {
  t_SqlValue v;
  if (!ColumnValue(FindCursor(cursorId, nullptr), index, &v)) return 0;
  return v.kind == t_SqlValue::Text || v.kind == t_SqlValue::Blob ? static_cast<std::int32_t>(v.bytes.size()) : 0;
}

std::int32_t sqlc_GetColumn(std::int32_t cursorId, int index, const t_HostVar& out) {
  Start();
  t_SqlValue v;
  if (!ColumnValue(FindCursor(cursorId, nullptr), index, &v))
    return Fail(SQLERR_CURSOR, "no such column in the cursor's current row");
  if (ReadOutput(v, out) != 0) return S().status.code;
  return Finish(0);
}
