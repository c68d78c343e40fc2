#include "platform/sql/sql_utf8.h"

#include <deque>
#include <string>
#include <vector>

#include "platform/tools/tl_cp1252.h"

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The database's form of a program text: the text itself when it is plain
// ASCII (most are), else its UTF-8 in *buffer.
std::string_view ToDb(std::string_view text, std::string* buffer) {
  if (IsAscii(text)) return text;
  *buffer = cp1252_ToUtf8(text);
  return *buffer;
}

// A backend error as the program shows it: the message in Windows-1252 and
// the position counted in characters, as in the program's text.
t_BackendError ToProgram(const t_BackendError& e, const std::string& dbText) {
  t_BackendError out = e;
  out.message = cp1252_FromUtf8Shown(e.message);
  if (e.offset > 0 && static_cast<std::size_t>(e.offset) <= dbText.size()) {
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(e.offset); ++i)
      if ((static_cast<unsigned char>(dbText[i]) & 0xC0) != 0x80) ++characters;
    out.offset = characters;
  }
  return out;
}

class Statement final : public c_SqlStatement {
 public:
  explicit Statement(std::unique_ptr<c_SqlStatement> inner) : m_inner(std::move(inner)) {
    const int columns = m_inner->ColumnCount();
    m_cells.resize(static_cast<std::size_t>(columns > 0 ? columns : 0));
    m_names.resize(m_cells.size());
  }
  bool Bind(int index, const t_SqlValue& value) override {
    if (value.kind != t_SqlValue::Text || IsAscii(value.bytes)) return m_inner->Bind(index, value);
    // A backend may keep the bound bytes until the statement runs: one
    // buffer per marker, whose address stays while others are added.
    if (index >= 0 && static_cast<std::size_t>(index) >= m_params.size())
      m_params.resize(static_cast<std::size_t>(index) + 1);
    t_SqlValue converted = value;
    if (index >= 0) converted.bytes = ToDb(value.bytes, &m_params[static_cast<std::size_t>(index)]);
    return m_inner->Bind(index, converted);
  }
  int Step() override { return m_inner->Step(); }
  void Reset() override { m_inner->Reset(); }
  int ColumnCount() override { return m_inner->ColumnCount(); }
  t_SqlValue Value(int column) override {
    t_SqlValue v = m_inner->Value(column);
    if (v.kind != t_SqlValue::Text || IsAscii(v.bytes)) return v;
    if (column >= 0 && static_cast<std::size_t>(column) >= m_cells.size())
      m_cells.resize(static_cast<std::size_t>(column) + 1);
    std::string& cell = m_cells[static_cast<std::size_t>(column)];
    if (!cp1252_FromUtf8(v.bytes, &cell)) {
      v.kind = t_SqlValue::BadText;
      v.bytes = {};
      return v;
    }
    v.bytes = cell;
    return v;
  }
  SqlColumnType ColumnType(int column) override { return m_inner->ColumnType(column); }
  const char* ColumnName(int column) override {
    const char* name = m_inner->ColumnName(column);
    if (name == nullptr || IsAscii(name) || column < 0) return name;
    if (static_cast<std::size_t>(column) >= m_names.size()) m_names.resize(static_cast<std::size_t>(column) + 1);
    std::string& kept = m_names[static_cast<std::size_t>(column)];
    kept = cp1252_FromUtf8Shown(name);
    return kept.c_str();
  }
  int ColumnScale(int column) override { return m_inner->ColumnScale(column); }
  std::uint32_t ColumnRange(int column) override { return m_inner->ColumnRange(column); }
  std::int64_t Changes() override { return m_inner->Changes(); }
  bool Queue() override { return m_inner->Queue(); }

 private:
  std::unique_ptr<c_SqlStatement> m_inner;
  std::deque<std::string> m_params;   // converted input texts, by marker
  std::vector<std::string> m_cells;   // converted output texts, by column
  std::vector<std::string> m_names;   // converted column names
};

class Session final : public c_SqlSession {
 public:
  explicit Session(std::unique_ptr<c_SqlSession> inner) : m_inner(std::move(inner)) {}
  std::unique_ptr<c_SqlStatement> Prepare(const std::string& text) override {
    return Wrap(m_inner->Prepare(DbText(text)));
  }
  bool Exec(const char* text) override { return m_inner->Exec(DbText(text).c_str()); }
  bool Begin(int level) override { return m_inner->Begin(level); }
  bool Commit() override { return m_inner->Commit(); }
  bool Abort() override { return m_inner->Abort(); }
  bool InTransaction() override { return m_inner->InTransaction(); }
  std::unique_ptr<c_SqlStatement> DeclareCursor(const std::string& name, const std::string& text) override {
    return Wrap(m_inner->DeclareCursor(name, DbText(text)));
  }
  const t_BackendError& Error() const override {
    m_error = ToProgram(m_inner->Error(), m_text);
    return m_error;
  }
  bool Queues() const override { return m_inner->Queues(); }
  bool QueueText(const std::string& text) override { return m_inner->QueueText(DbText(text)); }
  bool Sync() override { return m_inner->Sync(); }

 private:
  // The statement text in the database's form, kept for the error position.
  const std::string& DbText(std::string_view text) {
    std::string buffer;
    std::string_view db = ToDb(text, &buffer);
    m_text.assign(db);
    return m_text;
  }
  std::unique_ptr<c_SqlStatement> Wrap(std::unique_ptr<c_SqlStatement> inner) {
    return inner == nullptr ? nullptr : std::make_unique<Statement>(std::move(inner));
  }

  std::unique_ptr<c_SqlSession> m_inner;
  std::string m_text;
  mutable t_BackendError m_error;
};

class Database final : public c_SqlDatabase {
 public:
  explicit Database(std::unique_ptr<c_SqlDatabase> inner) : m_inner(std::move(inner)) {}
  SqlDialect Dialect() const override { return m_inner->Dialect(); }
  std::unique_ptr<c_SqlSession> NewSession(t_BackendError* error) override {
    auto inner = m_inner->NewSession(error);
    if (inner == nullptr) {
      *error = ToProgram(*error, "");
      return nullptr;
    }
    return std::make_unique<Session>(std::move(inner));
  }
  void SetTimeout(int milliseconds) override { m_inner->SetTimeout(milliseconds); }
  bool Utf8Texts() const override { return true; }
  bool Checkpoint(t_BackendError* error) override { return m_inner->Checkpoint(error); }

 private:
  std::unique_ptr<c_SqlDatabase> m_inner;
};

}  // namespace

std::unique_ptr<c_SqlDatabase> sql_Utf8Database(std::unique_ptr<c_SqlDatabase> inner) {
  return std::make_unique<Database>(std::move(inner));
}
