// Dialect translator. The text is cut into tokens (quoted texts stay whole),
// then written out chunk by chunk; a postfix form (x CAST ..., x SUBRANGE(n),
// x + TIMESPAN[..](n)) takes back the operand written just before it.
//
// SQLite: DATETIME values are texts, the date-time forms call functions that
// the backend registers (kx_dt...), a FOR UPDATE cursor is emulated by the
// row id or, in a table without row id, by its key; CHAR(n) columns take the
// RTRIM collation. PostgreSQL: CHAR(n) is bpchar without a width,
// DATETIME[YY:MS] is timestamp(3), DATETIME[YY:DD] is date, BITS is bit varying, BLOB is bytea, TINYINT and VARCHAR are domains
// of the database (kx_tinyint, kx_varchar), the date-time forms call SQL
// functions made with the database (sql_postgres.cpp), FOR UPDATE and WHERE
// CURRENT OF stay native, and LOCK maps onto the table lock modes.
#include "platform/sql/sql_dialect.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/sql/sql_types.h"

namespace {

// The forms of the SQLite tables, by table name in capitals. Filled where a
// table is made (its CREATE TABLE translated) and where a database is opened
// (sql_schemaform.cpp).
struct TableForms {
  std::mutex mutex;
  std::unordered_map<std::string, t_SqlTableForm> byTable;
};

TableForms& Forms() {
  static auto* forms = new TableForms;  // never destroyed: translations may run at exit
  return *forms;
}

enum class Tok { Space, Word, Number, String, Quoted, Param, Open, Close, Other, End };

struct Token {
  Tok kind;
  std::string_view text;
};

bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool Tokenize(std::string_view s, std::vector<Token>* tokens, std::string* error) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    char c = s[i];
    Tok kind;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
      kind = Tok::Space;
    } else if (c == '\'' || c == '"') {
      ++i;
      for (;;) {
        if (i >= s.size()) {
          *error = "unterminated quoted text";
          return false;
        }
        if (s[i] == c) {
          if (i + 1 < s.size() && s[i + 1] == c) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      kind = c == '\'' ? Tok::String : Tok::Quoted;
    } else if (c == '%' && i + 1 < s.size() && s[i + 1] == 's') {
      i += 2;
      kind = Tok::Param;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      while (i < s.size() && (IsWordChar(s[i]) || s[i] == '.')) {
        // An exponent's sign belongs to the number.
        if ((s[i] == 'e' || s[i] == 'E') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') &&
            s.substr(start, 2) != "0b")
          ++i;
        ++i;
      }
      kind = Tok::Number;
    } else if (IsWordChar(c)) {
      while (i < s.size() && IsWordChar(s[i])) ++i;
      kind = Tok::Word;
    } else if (c == '(') {
      ++i;
      kind = Tok::Open;
    } else if (c == ')') {
      ++i;
      kind = Tok::Close;
    } else {
      // Two-character operators stay one token.
      ++i;
      if (i < s.size()) {
        std::string_view two = s.substr(start, 2);
        if (two == "<>" || two == "!=" || two == "<=" || two == ">=" || two == "||") ++i;
      }
      kind = Tok::Other;
    }
    tokens->push_back({kind, s.substr(start, i - start)});
  }
  return true;
}

bool Is(const Token& t, const char* word) {
  if (t.kind != Tok::Word) return false;
  std::size_t n = 0;
  for (; word[n] != '\0'; ++n)
    if (n >= t.text.size() || std::toupper(static_cast<unsigned char>(t.text[n])) != word[n]) return false;
  return n == t.text.size();
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// A chunk of output; the kinds let a postfix form find its operand.
enum class Chunk { Space, Atom, Open, Close, Dot, Op, Assign, Comma };

struct Out {
  Chunk kind;
  std::string text;
};

int UnitCode(std::string_view unit) {
  static const char* const names[] = {"MS", "SS", "MI", "HH", "DD", "MO", "YY"};
  std::string u = Upper(unit);
  for (int i = 0; i < 7; ++i)
    if (u == names[i]) return i;
  return -1;
}

// Cuts "a, b, c" at the commas outside parentheses into blank-trimmed parts;
// false when there are more parts than the units from highest to lowest.
bool SplitUnits(std::string_view text, int highest, int lowest, std::vector<std::string>* parts) {
  parts->clear();
  int depth = 0;
  std::string part;
  auto flush = [&] {
    std::size_t b = part.find_first_not_of(" \t\r\n"), e = part.find_last_not_of(" \t\r\n");
    parts->push_back(b == std::string::npos ? std::string() : part.substr(b, e - b + 1));
    part.clear();
  };
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      flush();
      if (parts->size() > static_cast<std::size_t>(highest - lowest)) return false;
    } else {
      part += c;
    }
  }
  flush();
  return parts->size() <= static_cast<std::size_t>(highest - lowest + 1);
}

class Translator {
 public:
  Translator(std::string_view text, SqlDialect dialect, t_SqlTranslation* result, std::string* error)
      : m_text(text), m_dialect(dialect), m_result(result), m_error(error) {}

  bool Run();

 private:
  const Token& Peek(std::size_t k = 0) const;
  // Index of the first token at or after `from` that is not a blank.
  std::size_t Next(std::size_t from) const;
  // The next token after m_pos that is not a blank is this word / of this kind.
  bool NextIs(const char* word) const;
  bool NextIs(Tok kind) const;
  bool Fail(const std::string& what);
  void Emit(Chunk kind, std::string text) { m_out.push_back({kind, std::move(text)}); }
  // The operator chunk written last (blanks skipped), or null when the last
  // chunk is no operator.
  Out* LastOp();
  // Removes the operand written last (with the blanks behind it) and returns its text.
  bool TakeOperand(std::string* operand);
  bool Translate(std::size_t end, std::vector<Out>* out);
  // Translates the token at m_pos (and those that belong to it) and moves on.
  bool Step();
  // The kinds of token that Step hands on.
  bool Number(const Token& t);
  bool Punctuation(const Token& t);
  bool Word(const Token& t);
  // The words that read tokens beyond their own, from m_pos (behind the word).
  // <operand> +/- TIMESPAN[unit](n).
  bool TimeSpan(const Token& sign);
  // WHERE CURRENT OF <cursor>: the backend's cursor, or the row's key on SQLite.
  bool WhereCurrentOf();
  // FOR UPDATE at the end of a query.
  bool ForUpdate();
  // DATETIME[HI:LO] as a literal, a column type or a plain word.
  bool DateTimeWord(const Token& t);
  // BITS(n) and BITS(*) as column types.
  bool BitsType();
  // <operand> CAST <type>.
  bool PostfixCast();
  // SIZE [OF] <blob column>.
  bool SizeOf();
  // <unit> OF (...): a span or a field in that unit.
  bool UnitOf(int unit);
  // Reads "[ HI : LO ]" from m_pos; false when the tokens there are no range.
  bool ReadRange(int* highest, int* lowest);
  // Reads a parenthesised group starting at m_pos (which is "(") and returns
  // its translation without the outer parentheses.
  bool TranslateGroup(std::vector<Out>* inner);
  bool DateTimeLiteral(int highest, int lowest);
  bool ConstructedDateTime(int highest, int lowest);
  std::string Join(const std::vector<Out>& chunks, std::size_t from = 0) const;
  std::string CurrentDate() const;
  bool StatementHead();
  void AddRowIdColumn();
  // The CREATE TABLE form of the backend: CHAR(n) compares blank-padded; on
  // SQLite a table with a key has no row id (its key is registered for the
  // FOR UPDATE emulation).
  bool CreateTableHead(std::string* table, t_SqlTableForm* form, bool* withoutRowId) const;
  // SQLite keeps a date-time written into a date column as it is written;
  // PostgreSQL keeps its date. The values that an INSERT or UPDATE writes
  // into date columns of a known table are cut to their date.
  void MarkDateAssignments();
  void MarkValue(const t_SqlTableForm& form, const std::string& column, std::size_t begin, std::size_t end);
  void WrapDates(bool atEnd);
  // The statement's target table: UPDATE <t>, DELETE FROM <t>.
  std::string TargetTable() const;
  bool CharType();
  // Writes the PostgreSQL type of a type word of the dialect.
  bool PostgresType(const Token& t);

  std::string_view m_text;
  SqlDialect m_dialect;
  t_SqlTranslation* m_result;
  std::string* m_error;
  std::vector<Token> m_tokens;
  std::size_t m_pos = 0;
  std::vector<Out> m_out;
  int m_depth = 0;
  bool m_inSet = false;        // inside the SET list of an UPDATE
  bool m_expectAssign = false; // the next "=" at depth 0 of a SET list assigns
  bool m_createTable = false;  // CREATE TABLE or ALTER TABLE: column types are written
  struct DateValue {
    std::size_t begin, end;  // tokens of a value written into a date column
    bool opened = false;
  };
  std::vector<DateValue> m_dateValues;
};

t_SqlTableForm FormOf(std::string_view table) {
  TableForms& f = Forms();
  std::lock_guard<std::mutex> lock(f.mutex);
  auto found = f.byTable.find(Upper(table));
  return found == f.byTable.end() ? t_SqlTableForm{} : found->second;
}

std::vector<std::string> RowKeyOf(std::string_view table) { return FormOf(table).key; }

const Token& Translator::Peek(std::size_t k) const {
  static const Token end{Tok::End, {}};
  return m_pos + k < m_tokens.size() ? m_tokens[m_pos + k] : end;
}

std::size_t Translator::Next(std::size_t from) const {
  while (from < m_tokens.size() && m_tokens[from].kind == Tok::Space) ++from;
  return from;
}

bool Translator::NextIs(const char* word) const {
  std::size_t i = Next(m_pos);
  return i < m_tokens.size() && Is(m_tokens[i], word);
}

bool Translator::NextIs(Tok kind) const {
  std::size_t i = Next(m_pos);
  return i < m_tokens.size() && m_tokens[i].kind == kind;
}

bool Translator::Fail(const std::string& what) {
  *m_error = what;
  return false;
}

std::string Translator::Join(const std::vector<Out>& chunks, std::size_t from) const {
  std::string s;
  for (std::size_t i = from; i < chunks.size(); ++i) s += chunks[i].text;
  return s;
}

std::string Translator::CurrentDate() const {
  switch (m_dialect) {
    case SqlDialect::SQLite: break;
    case SqlDialect::PostgreSQL: return "CAST(statement_timestamp() AS timestamp(3))";
  }
  return "replace(strftime('%Y-%m-%d %H:%M:%f','now','localtime'),' 00:00:00.000','')";
}

Out* Translator::LastOp() {
  std::size_t k = m_out.size();
  while (k > 0 && m_out[k - 1].kind == Chunk::Space) --k;
  return k > 0 && m_out[k - 1].kind == Chunk::Op ? &m_out[k - 1] : nullptr;
}

bool Translator::TakeOperand(std::string* operand) {
  std::size_t end = m_out.size();
  while (end > 0 && m_out[end - 1].kind == Chunk::Space) --end;
  if (end == 0) return false;
  std::size_t begin = end - 1;
  if (m_out[begin].kind == Chunk::Close) {
    int depth = 0;
    for (;; --begin) {
      if (m_out[begin].kind == Chunk::Close) ++depth;
      if (m_out[begin].kind == Chunk::Open && --depth == 0) break;
      if (begin == 0) return false;
    }
    // A function name before the parenthesis belongs to the operand.
    std::size_t k = begin;
    while (k > 0 && m_out[k - 1].kind == Chunk::Space) --k;
    if (k > 0 && m_out[k - 1].kind == Chunk::Atom) begin = k - 1;
  } else if (m_out[begin].kind == Chunk::Atom) {
    static const char* const keywords[] = {"SELECT", "DISTINCT", "FROM", "WHERE", "AND", "OR", "NOT", "ON", "BY",
                                           "SET", "VALUES", "CASE WHEN", "THEN", "ELSE", "WHEN", "IN", "IS", "AS"};
    std::string word = Upper(m_out[begin].text);
    for (const char* kw : keywords)
      if (word == kw) return false;
    // Qualified names: a.b.c
    while (begin >= 2 && m_out[begin - 1].kind == Chunk::Dot && m_out[begin - 2].kind == Chunk::Atom)
      begin -= 2;
  } else {
    return false;
  }
  std::string s;
  for (std::size_t i = begin; i < end; ++i) s += m_out[i].text;
  *operand = s;
  m_out.resize(begin);
  return true;
}

bool Translator::ReadRange(int* highest, int* lowest) {
  std::size_t i = Next(m_pos);
  if (i >= m_tokens.size() || m_tokens[i].text != "[") return false;
  std::size_t hi = Next(i + 1);
  std::size_t colon = hi < m_tokens.size() ? Next(hi + 1) : hi;
  std::size_t lo = colon < m_tokens.size() ? Next(colon + 1) : colon;
  std::size_t close = lo < m_tokens.size() ? Next(lo + 1) : lo;
  if (close >= m_tokens.size()) return false;
  if (m_tokens[colon].text == "]") {  // one unit: [DD]
    *highest = *lowest = UnitCode(m_tokens[hi].text);
    if (*highest < 0) return false;
    m_pos = colon + 1;
    return true;
  }
  if (m_tokens[colon].text != ":" || m_tokens[close].text != "]") return false;
  *highest = UnitCode(m_tokens[hi].text);
  *lowest = UnitCode(m_tokens[lo].text);
  if (*highest < 0 || *lowest < 0 || *highest < *lowest) return false;
  m_pos = close + 1;
  return true;
}

bool Translator::TranslateGroup(std::vector<Out>* inner) {
  m_pos = Next(m_pos);
  if (Peek().kind != Tok::Open) return Fail("\"(\" expected");
  int depth = 0;
  std::size_t end = m_pos;
  for (; end < m_tokens.size(); ++end) {
    if (m_tokens[end].kind == Tok::Open) ++depth;
    if (m_tokens[end].kind == Tok::Close && --depth == 0) break;
  }
  if (end >= m_tokens.size()) return Fail("\")\" missing");
  ++m_pos;
  if (!Translate(end, inner)) return false;
  m_pos = end + 1;
  return true;
}

bool Translator::Translate(std::size_t end, std::vector<Out>* out) {
  // Translate a token range into its own chunk list, sharing the counters.
  std::vector<Out> saved;
  saved.swap(m_out);
  int depth = m_depth;
  bool ok = true;
  while (ok && m_pos < end) ok = Step();
  if (ok && m_depth != depth) ok = Fail("unbalanced parentheses");
  m_depth = depth;
  out->swap(m_out);
  m_out.swap(saved);
  return ok;
}

bool Translator::DateTimeLiteral(int highest, int lowest) {
  // The raw text between the parentheses, then the value in its canonical form.
  m_pos = Next(m_pos);
  if (Peek().kind != Tok::Open) return Fail("DATETIME literal without \"(\"");
  std::string raw;
  std::size_t i = m_pos + 1;
  for (; i < m_tokens.size() && m_tokens[i].kind != Tok::Close; ++i) raw += m_tokens[i].text;
  if (i >= m_tokens.size()) return Fail("DATETIME literal without \")\"");
  m_pos = i + 1;
  if (highest != DT_YY) return Fail("DATETIME literal must begin with YY: " + raw);
  // "(2024,1,31)": the units from the highest down, one number each, at
  // most one for each unit of the range.
  if (raw.find(',') != std::string::npos) {
    std::vector<std::string> parts;
    if (!SplitUnits(raw, highest, lowest, &parts)) return Fail("bad DATETIME literal: " + raw);
    raw.clear();
    static const char* const sep[] = {"", ".", ":", ":", " ", "-", "-"};  // in front of unit u
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const bool number = !parts[k].empty() && parts[k].find_first_not_of("0123456789") == std::string::npos;
      if (!number) return Fail("bad DATETIME literal: " + raw);
      const int unit = highest - static_cast<int>(k);
      if (k > 0) raw += sep[unit + 1];
      // The millisecond is a count, not a fraction: 5 is .005.
      if (unit == DT_MS && parts[k].size() > 3) return Fail("bad DATETIME literal: " + raw);
      raw += unit == DT_MS ? std::string(3 - parts[k].size(), '0') + parts[k] : parts[k];
    }
  }
  t_DateTime dt;
  std::uint32_t range = lowest >= DT_DD ? DT_RANGE_YYDD : DT_RANGE_YYMS;
  if (!sqlt_DtFromText(raw, range, &dt)) return Fail("bad DATETIME literal: " + raw);
  if (m_dialect == SqlDialect::PostgreSQL)
    Emit(Chunk::Atom, (range == DT_RANGE_YYDD ? "DATE '" : "TIMESTAMP '") + sqlt_DtToText(dt) + "'");
  else
    Emit(Chunk::Atom, "'" + sqlt_DtToSqlText(dt) + "'");
  return true;
}

bool Translator::ConstructedDateTime(int highest, int lowest) {
  // CONSTRUCT DATETIME[YY:..](y, m, d, ...): a value made of one expression
  // for each unit, from the year down. Numbers alone make a literal.
  m_pos = Next(m_pos);
  if (Peek().kind != Tok::Open) return Fail("CONSTRUCT DATETIME without \"(\"");
  std::size_t open = m_pos;
  std::vector<Out> inner;
  if (!TranslateGroup(&inner)) return false;
  std::vector<std::string> parts;
  if (highest != DT_YY || !SplitUnits(Join(inner), highest, lowest, &parts) ||
      parts.size() != static_cast<std::size_t>(highest - lowest + 1))
    return Fail("CONSTRUCT DATETIME needs one value for each unit from the year down");
  bool numbers = true;
  for (const std::string& p : parts)
    numbers = numbers && !p.empty() && p.find_first_not_of("0123456789") == std::string::npos;
  if (numbers) {
    std::size_t end = m_pos;
    m_pos = open;
    if (!DateTimeLiteral(highest, lowest)) return false;
    m_pos = end;
    return true;
  }
  const bool date = lowest >= DT_DD;
  while (parts.size() < 7) parts.push_back("0");
  if (m_dialect == SqlDialect::PostgreSQL) {
    Emit(Chunk::Atom, date ? "make_date(" + parts[0] + ", " + parts[1] + ", " + parts[2] + ")"
                           : "CAST(make_timestamp(" + parts[0] + ", " + parts[1] + ", " + parts[2] + ", " +
                                 parts[3] + ", " + parts[4] + ", (" + parts[5] + ") + (" + parts[6] +
                                 ") / 1000.0) AS timestamp(3))");
    return true;
  }
  // SQLite: the text form, through kx_dtadd so that a bad day gives NULL
  // as on the other backend an error would stop the statement.
  std::string text = "printf('%04d-%02d-%02d', " + parts[0] + ", " + parts[1] + ", " + parts[2] + ")";
  if (!date)
    text = "printf('%s %02d:%02d:%02d.%03d', " + text + ", " + parts[3] + ", " + parts[4] + ", " + parts[5] +
           ", " + parts[6] + ")";
  Emit(Chunk::Atom, "kx_dtadd(" + text + ", 0, 0)");
  return true;
}

void Translator::AddRowIdColumn() {
  // Before the FROM of the outer select: ", <first table or its alias>.rowid".
  for (std::size_t i = 0, depth = 0; i < m_out.size(); ++i) {
    if (m_out[i].kind == Chunk::Open) ++depth;
    if (m_out[i].kind == Chunk::Close) --depth;
    if (depth != 0 || m_out[i].kind != Chunk::Atom || Upper(m_out[i].text) != "FROM") continue;
    std::string table, alias;
    std::size_t k = i + 1;
    while (k < m_out.size() && m_out[k].kind == Chunk::Space) ++k;
    if (k < m_out.size()) table = m_out[k].text;
    ++k;
    while (k < m_out.size() && m_out[k].kind == Chunk::Space) ++k;
    if (k < m_out.size() && m_out[k].kind == Chunk::Atom) {
      static const char* const keywords[] = {"WHERE", "ORDER", "GROUP", "LEFT", "RIGHT", "INNER",
                                             "JOIN", "NATURAL", "CROSS", "HAVING", "UNION"};
      std::string w = Upper(m_out[k].text);
      bool keyword = w == "AS";
      for (const char* kw : keywords) keyword = keyword || w == kw;
      if (!keyword) alias = m_out[k].text;
    }
    m_result->table = table;
    const std::string prefix = alias.empty() ? table : alias;
    std::vector<std::string> key = RowKeyOf(table);
    std::string columns;
    for (const std::string& column : key) columns += ", " + prefix + "." + column + " ";
    if (key.empty()) columns = ", " + prefix + ".rowid ";
    m_result->rowKeys = key.empty() ? 1 : static_cast<int>(key.size());
    m_out.insert(m_out.begin() + static_cast<std::ptrdiff_t>(i), {Chunk::Atom, columns});
    return;
  }
}

bool Translator::StatementHead() {
  // LOCK, UNLOCK and LOAD are statements of their own form.
  std::size_t first = Next(0);
  if (first >= m_tokens.size()) return Fail("empty statement");
  const Token& t = m_tokens[first];
  if (Is(t, "LOAD")) {
    m_result->kind = SqlStmtKind::NoOp;
    return true;
  }
  if (!Is(t, "LOCK") && !Is(t, "UNLOCK")) return false;
  std::size_t name = Next(first + 1);
  if (name >= m_tokens.size() || m_tokens[name].kind != Tok::Word) return Fail("table name expected");
  m_result->table = std::string(m_tokens[name].text);
  std::size_t mode = Next(name + 1);
  const bool pg = m_dialect == SqlDialect::PostgreSQL;
  if (Is(t, "UNLOCK")) {
    if (mode < m_tokens.size()) return Fail("UNLOCK takes a table only");
    m_result->kind = SqlStmtKind::Unlock;
    m_result->text = "SELECT 1 FROM " + m_result->table + (pg ? " WHERE false" : " WHERE 0");
    return true;
  }
  if (mode >= m_tokens.size() || Next(mode + 1) < m_tokens.size()) return Fail("LOCK mode expected");
  const Token& m = m_tokens[mode];
  m_result->lockMode = Is(m, "READ") ? 1 : Is(m, "UPDATE") ? 2 : Is(m, "EXCLUSIVE") ? 3 : 0;
  if (m_result->lockMode == 0) return Fail("LOCK mode must be READ, UPDATE or EXCLUSIVE");
  m_result->kind = SqlStmtKind::Lock;
  if (pg) {
    // READ keeps out no writer (the transaction's snapshot holds what it
    // read); UPDATE keeps out other writers and lockers but not readers;
    // EXCLUSIVE also keeps out every other table lock. Plain reads go on.
    static const char* const modes[] = {"", "ACCESS SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE"};
    m_result->text = "LOCK TABLE " + m_result->table + " IN " + modes[m_result->lockMode] + " MODE";
    return true;
  }
  // SQLite locks the whole database: a read starts the snapshot, a write
  // statement that changes nothing takes the write lock.
  m_result->text = m_result->lockMode == 1 ? "SELECT 1 FROM " + m_result->table + " WHERE 0"
                                           : "DELETE FROM " + m_result->table + " WHERE 0";
  return true;
}

bool Translator::Run() {
  if (!Tokenize(m_text, &m_tokens, m_error)) return false;
  *m_result = t_SqlTranslation{};
  if (StatementHead()) return true;
  if (!m_error->empty()) return false;
  std::size_t first = Next(0);
  const Token& head = m_tokens[first];
  if (Is(head, "SELECT")) m_result->kind = SqlStmtKind::Query;
  else if (Is(head, "INSERT") || Is(head, "UPDATE") || Is(head, "DELETE")) m_result->kind = SqlStmtKind::Change;
  else m_result->kind = SqlStmtKind::Other;
  std::string table;
  t_SqlTableForm form;
  bool withoutRowId = false;
  m_createTable = CreateTableHead(&table, &form, &withoutRowId) ||
                  (Is(head, "ALTER") && Next(first + 1) < m_tokens.size() && Is(m_tokens[Next(first + 1)], "TABLE"));
  if (m_dialect == SqlDialect::SQLite && (Is(head, "INSERT") || Is(head, "UPDATE"))) MarkDateAssignments();
  while (m_pos < m_tokens.size())
    if (!Step()) return false;
  WrapDates(true);
  if (m_depth != 0) return Fail("unbalanced parentheses");
  if (m_result->forUpdate && !m_result->nativeCursor) AddRowIdColumn();
  if (m_dialect == SqlDialect::SQLite && !table.empty()) {
    // A keyed table is kept in the order of its key alone: one b-tree, no
    // row id beside it (and a key column never takes NULL for a row id).
    if (!form.key.empty() && !withoutRowId) {
      while (!m_out.empty() && m_out.back().kind == Chunk::Space) m_out.pop_back();
      Emit(Chunk::Atom, " WITHOUT ROWID");
    }
    sql_SetTableForm(table, form);
  }
  m_result->text = Join(m_out);
  return true;
}

void Translator::WrapDates(bool atEnd) {
  for (DateValue& v : m_dateValues) {
    if (v.opened && (v.end == m_pos || atEnd)) {
      Emit(Chunk::Atom, ",1,10)");
      v.opened = false;
    } else if (!atEnd && v.begin == m_pos && v.end > v.begin) {
      Emit(Chunk::Atom, "substr(");
      v.opened = true;
    }
  }
}

void Translator::MarkValue(const t_SqlTableForm& form, const std::string& column, std::size_t begin,
                           std::size_t end) {
  for (std::size_t c = 0; c < form.columns.size(); ++c)
    if (form.columns[c] == column && form.dateOnly[c] && begin < end) m_dateValues.push_back({begin, end});
}

void Translator::MarkDateAssignments() {
  std::size_t i = Next(0);
  const bool insert = Is(m_tokens[i], "INSERT");
  if (insert) {
    i = Next(i + 1);
    if (i >= m_tokens.size() || !Is(m_tokens[i], "INTO")) return;
  }
  i = Next(i + 1);
  if (i >= m_tokens.size()) return;
  const t_SqlTableForm form = FormOf(m_tokens[i].text);
  if (form.columns.empty()) return;
  i = Next(i + 1);
  if (!insert) {
    // UPDATE t SET a = <value> , b = <value> WHERE ...
    if (i >= m_tokens.size() || !Is(m_tokens[i], "SET")) return;
    int depth = 0;
    std::string column;
    std::size_t begin = 0;
    for (i = Next(i + 1); i <= m_tokens.size(); ++i) {
      const bool end = i == m_tokens.size();
      if (!end && m_tokens[i].kind == Tok::Open) ++depth;
      if (!end && m_tokens[i].kind == Tok::Close) --depth;
      if (depth != 0 || (!end && m_tokens[i].kind == Tok::Space)) continue;
      if (end || m_tokens[i].text == "," || Is(m_tokens[i], "WHERE")) {
        if (!column.empty()) MarkValue(form, column, begin, i);
        column.clear();
        if (end || Is(m_tokens[i], "WHERE")) break;
      } else if (m_tokens[i].text == "=" && column.empty() && i > 0) {
        column = Upper(m_tokens[i - 1].kind == Tok::Space ? m_tokens[i - 2].text : m_tokens[i - 1].text);
        begin = Next(i + 1);
      }
    }
    return;
  }
  // INSERT INTO t [ ( columns ) ] VALUES ( ... ) , ( ... ) | TABLE ( ( ... ) , ( ... ) )
  std::vector<std::string> columns = form.columns;
  if (i < m_tokens.size() && m_tokens[i].kind == Tok::Open) {
    columns.clear();
    for (++i; i < m_tokens.size() && m_tokens[i].kind != Tok::Close; ++i)
      if (m_tokens[i].kind == Tok::Word) columns.push_back(Upper(m_tokens[i].text));
    i = Next(i + 1);
  }
  if (i >= m_tokens.size() || !(Is(m_tokens[i], "VALUES") || Is(m_tokens[i], "TABLE"))) return;
  const int rowDepth = Is(m_tokens[i], "VALUES") ? 1 : 2;
  int depth = 0;
  std::size_t k = 0, begin = 0;
  for (++i; i < m_tokens.size(); ++i) {
    const Token& t = m_tokens[i];
    if (t.kind == Tok::Open && ++depth == rowDepth) {
      k = 0;
      begin = Next(i + 1);
    } else if (t.kind == Tok::Close && depth-- == rowDepth) {
      if (k < columns.size()) MarkValue(form, columns[k], begin, i);
    } else if (depth == rowDepth && t.text == ",") {
      if (k < columns.size()) MarkValue(form, columns[k], begin, i);
      ++k;
      begin = Next(i + 1);
    }
  }
}

bool Translator::Step() {
  if (!m_dateValues.empty()) WrapDates(false);
  const Token& t = Peek();
  ++m_pos;
  switch (t.kind) {
    case Tok::Space: Emit(Chunk::Space, std::string(t.text)); return true;
    case Tok::String: case Tok::Quoted: Emit(Chunk::Atom, std::string(t.text)); return true;
    case Tok::Param:
      ++m_result->params;
      Emit(Chunk::Atom, m_dialect == SqlDialect::PostgreSQL ? "$" + std::to_string(m_result->params) : "?");
      return true;
    case Tok::Open: ++m_depth; Emit(Chunk::Open, "("); return true;
    case Tok::Close:
      if (--m_depth < 0) return Fail("unbalanced parentheses");
      Emit(Chunk::Close, ")");
      return true;
    case Tok::Number: return Number(t);
    case Tok::Other: return Punctuation(t);
    case Tok::Word: break;
    case Tok::End: return true;
  }
  return Word(t);
}

bool Translator::Number(const Token& t) {
  // A bit literal; a bare "0b" is the empty bit field that Init leaves.
  if (t.text.size() >= 2 && (t.text.substr(0, 2) == "0b" || t.text.substr(0, 2) == "0B")) {
    std::string_view bits = t.text.substr(2);
    if (bits.find_first_not_of("01") != std::string_view::npos) return Fail("bad bit literal");
    Emit(Chunk::Atom, (m_dialect == SqlDialect::PostgreSQL ? "B'" : "'") + std::string(bits) + "'");
  } else {
    Emit(Chunk::Atom, std::string(t.text));
  }
  return true;
}

bool Translator::Punctuation(const Token& t) {
  if (t.text == ".") {
    Emit(Chunk::Dot, ".");
  } else if (t.text == ",") {
    Emit(Chunk::Comma, ",");
    if (m_inSet && m_depth == 0) m_expectAssign = true;
  } else if (t.text == "=" && m_inSet && m_expectAssign && m_depth == 0) {
    Emit(Chunk::Assign, "=");
    m_expectAssign = false;
  } else if ((t.text == "+" || t.text == "-") && NextIs("TIMESPAN")) {
    return TimeSpan(t);
  } else {
    Emit(Chunk::Op, std::string(t.text));
  }
  return true;
}

bool Translator::TimeSpan(const Token& sign) {
  // <operand> +/- TIMESPAN[unit](n)
  std::string operand;
  if (!TakeOperand(&operand)) return Fail("TIMESPAN without an operand");
  m_pos = Next(m_pos) + 1;
  int highest, lowest;
  if (!ReadRange(&highest, &lowest) || highest != lowest) return Fail("TIMESPAN needs one unit");
  std::vector<Out> amount;
  if (!TranslateGroup(&amount)) return false;
  Emit(Chunk::Atom, "kx_dtadd(" + operand + ", " + std::string(sign.text) + "(" + Join(amount) + "), " +
                        std::to_string(highest) + ")");
  return true;
}

bool Translator::Word(const Token& t) {
  if (Is(t, "SMJOIN") || Is(t, "NLJOIN")) {  // join-method hints on an equality
    Emit(Chunk::Op, "=");
  } else if (Is(t, "CURRENTDATE")) {
    Emit(Chunk::Atom, CurrentDate());
  } else if (Is(t, "IF") && !(m_result->kind == SqlStmtKind::Other && (NextIs("NOT") || NextIs("EXISTS")))) {
    Emit(Chunk::Atom, "CASE WHEN");
  } else if (Is(t, "FI")) {
    Emit(Chunk::Atom, "END");
  } else if (Is(t, "SET") && m_result->kind == SqlStmtKind::Change && m_depth == 0) {
    Emit(Chunk::Atom, "SET");
    m_inSet = m_expectAssign = true;
  } else if (Is(t, "WHERE") && m_depth == 0 && NextIs("CURRENT")) {
    return WhereCurrentOf();
  } else if (Is(t, "WHERE") && m_depth == 0) {
    m_inSet = false;
    Emit(Chunk::Atom, std::string(t.text));
  } else if (Is(t, "NULL")) {
    // "= NULL" and "<> NULL" compare: they mean IS [NOT] NULL.
    if (Out* op = LastOp()) {
      if (op->text == "=") op->text = " IS ";
      else if (op->text == "<>" || op->text == "!=") op->text = " IS NOT ";
    }
    Emit(Chunk::Atom, std::string(t.text));
  } else if ((Is(t, "SOME") || Is(t, "ANY")) && NextIs(Tok::Open) && LastOp() && LastOp()->text == "=") {
    // "<expr> = SOME (<query>)" and "= ANY (...)": membership in the query's rows.
    LastOp()->text = " IN ";
  } else if (Is(t, "FOR") && m_depth == 0 && NextIs("UPDATE")) {
    return ForUpdate();
  } else if (Is(t, "CONSTRUCT") && NextIs("DATETIME")) {
    m_pos = Next(m_pos) + 1;
    int highest, lowest;
    if (!ReadRange(&highest, &lowest)) return Fail("CONSTRUCT DATETIME needs a range");
    return ConstructedDateTime(highest, lowest);
  } else if (Is(t, "DATETIME") || Is(t, "TIMESTAMP")) {
    return DateTimeWord(t);
  } else if (Is(t, "BITS") && NextIs(Tok::Open)) {
    return BitsType();
  } else if (Is(t, "CAST") && !NextIs(Tok::Open)) {
    return PostfixCast();
  } else if (Is(t, "SYSCOLUMN")) {
    // The catalogue of columns: a row for each column of every table, its
    // name in capitals as cname.
    Emit(Chunk::Atom, m_dialect == SqlDialect::PostgreSQL
                          ? "(SELECT upper(column_name) AS cname FROM information_schema.columns "
                            "WHERE table_schema = current_schema()) syscolumn"
                          : "(SELECT upper(c.name) AS cname FROM sqlite_schema m, pragma_table_info(m.name) c "
                            "WHERE m.type = 'table') syscolumn");
  } else if (Is(t, "SUBRANGE")) {
    std::string operand;
    if (!TakeOperand(&operand)) return Fail("SUBRANGE without an operand");
    std::vector<Out> bit;
    if (!TranslateGroup(&bit)) return false;
    Emit(Chunk::Atom, "kx_subrange(" + operand + ", " + Join(bit) + ")");
  } else if (Is(t, "SIZE") && NextIs(Tok::Word)) {
    return SizeOf();
  } else if (UnitCode(t.text) >= 0 && NextIs("OF")) {
    return UnitOf(UnitCode(t.text));
  } else if (Is(t, "TABLE") && m_result->kind == SqlStmtKind::Change && m_depth == 0 && NextIs(Tok::Open)) {
    // INSERT INTO t TABLE ((...),(...)) -> INSERT INTO t VALUES (...),(...)
    std::vector<Out> rows;
    if (!TranslateGroup(&rows)) return false;
    Emit(Chunk::Atom, "VALUES " + Join(rows));
  } else if (m_createTable && Is(t, "CHAR") && NextIs(Tok::Open)) {
    return CharType();
  } else if (m_dialect == SqlDialect::PostgreSQL && (Is(t, "TINYINT") || Is(t, "BLOB") ||
                                                     (m_result->kind == SqlStmtKind::Other && Is(t, "VARCHAR")))) {
    return PostgresType(t);
  } else {
    Emit(Chunk::Atom, std::string(t.text));
  }
  return true;
}

bool Translator::WhereCurrentOf() {
  std::size_t of = Next(Next(m_pos) + 1);
  std::size_t name = of < m_tokens.size() ? Next(of + 1) : of;
  if (name >= m_tokens.size() || !Is(m_tokens[of], "OF") || m_tokens[name].kind != Tok::Word)
    return Fail("WHERE CURRENT OF needs a cursor name");
  m_result->currentOf = std::string(m_tokens[name].text);
  m_pos = name + 1;
  m_inSet = false;
  if (m_dialect == SqlDialect::PostgreSQL) {
    m_result->nativeCursor = true;
    Emit(Chunk::Atom, "WHERE CURRENT OF " + m_result->currentOf);
    return true;
  }
  std::vector<std::string> key = RowKeyOf(TargetTable());
  std::string where;
  for (const std::string& column : key) where += (where.empty() ? "WHERE " : " AND ") + column + " = ?";
  if (key.empty()) where = "WHERE rowid = ?";
  m_result->rowKeys = key.empty() ? 1 : static_cast<int>(key.size());
  m_result->params += m_result->rowKeys;
  Emit(Chunk::Atom, where);
  return true;
}

bool Translator::ForUpdate() {
  if (Next(Next(m_pos) + 1) < m_tokens.size()) return Fail("FOR UPDATE must end the query");
  m_result->forUpdate = true;
  m_pos = m_tokens.size();
  while (!m_out.empty() && m_out.back().kind == Chunk::Space) m_out.pop_back();
  if (m_dialect == SqlDialect::PostgreSQL) {
    m_result->nativeCursor = true;
    Emit(Chunk::Atom, " FOR UPDATE");
  }
  return true;
}

bool Translator::DateTimeWord(const Token& t) {
  int highest, lowest;
  std::size_t save = m_pos;
  if (!ReadRange(&highest, &lowest)) {
    m_pos = save;
    Emit(Chunk::Atom, std::string(t.text));
  } else if (NextIs(Tok::Open)) {
    return DateTimeLiteral(highest, lowest);
  } else if (m_dialect == SqlDialect::PostgreSQL) {
    Emit(Chunk::Atom, lowest >= DT_DD ? "date" : "timestamp(3)");
  } else {
    // A column type (CREATE TABLE): kept, so that the declared type names the range.
    static const char* const names[] = {"MS", "SS", "MI", "HH", "DD", "MO", "YY"};
    Emit(Chunk::Atom, std::string("DATETIME[") + names[highest] + ":" + names[lowest] + "]");
  }
  return true;
}

bool Translator::BitsType() {
  // Column type: text of "0"/"1" digits, with TEXT affinity.
  std::size_t open = Next(m_pos);
  std::size_t arg = Next(open + 1);
  std::size_t close = arg < m_tokens.size() ? Next(arg + 1) : arg;
  if (close >= m_tokens.size() || m_tokens[close].kind != Tok::Close) return Fail("bad BITS type");
  m_pos = close + 1;
  const char* type = m_dialect == SqlDialect::PostgreSQL ? "varbit" : "BITS_TEXT";
  Emit(Chunk::Atom, m_tokens[arg].text == "*" ? type : type + ("(" + std::string(m_tokens[arg].text) + ")"));
  return true;
}

bool Translator::PostfixCast() {
  // <operand> CAST <type>.
  std::string operand;
  if (!TakeOperand(&operand)) return Fail("CAST without an operand");
  m_pos = Next(m_pos);
  const Token& type = Peek();
  ++m_pos;
  if (Is(type, "DATETIME")) {
    int highest, lowest;
    if (!ReadRange(&highest, &lowest) || highest != DT_YY) return Fail("bad CAST DATETIME range");
    if (m_dialect == SqlDialect::PostgreSQL)
      Emit(Chunk::Atom, "CAST(" + operand + (lowest >= DT_DD ? " AS date)" : " AS timestamp(3))"));
    else
      Emit(Chunk::Atom, lowest >= DT_DD ? "substr(" + operand + ",1,10)" : "kx_dtfull(" + operand + ")");
    return true;
  }
  if (!Is(type, "STRING") && !Is(type, "CHAR")) return Fail("unknown CAST type " + std::string(type.text));
  if (Is(type, "CHAR") && NextIs(Tok::Open)) {  // CHAR(*) or CHAR(n): the width is dropped
    m_pos = Next(m_pos);
    int depth = 0;
    for (; m_pos < m_tokens.size(); ++m_pos) {
      if (m_tokens[m_pos].kind == Tok::Open) ++depth;
      if (m_tokens[m_pos].kind == Tok::Close && --depth == 0) break;
    }
    if (m_pos >= m_tokens.size()) return Fail("bad CAST CHAR");
    ++m_pos;
  }
  Emit(Chunk::Atom, "CAST(" + operand + " AS TEXT)");
  return true;
}

bool Translator::SizeOf() {
  // SIZE OF <blob>, SIZE <blob>
  m_pos = Next(m_pos);
  if (Is(Peek(), "OF")) m_pos = Next(m_pos + 1);
  std::string column;
  while (m_pos < m_tokens.size() && (m_tokens[m_pos].kind == Tok::Word || m_tokens[m_pos].text == "."))
    column += m_tokens[m_pos++].text;
  if (column.empty()) return Fail("SIZE OF needs a column");
  Emit(Chunk::Atom, (m_dialect == SqlDialect::PostgreSQL ? "octet_length(" : "length(") + column + ")");
  return true;
}

bool Translator::UnitOf(int unit) {
  // <unit> OF (x - y): the span in that unit; <unit> OF (x): the field of x.
  m_pos = Next(m_pos) + 1;
  std::vector<Out> inner;
  if (!TranslateGroup(&inner)) return false;
  std::size_t minus = inner.size();
  for (std::size_t i = 0, depth = 0; i < inner.size(); ++i) {
    if (inner[i].kind == Chunk::Open) ++depth;
    if (inner[i].kind == Chunk::Close) --depth;
    if (depth == 0 && inner[i].kind == Chunk::Op && inner[i].text == "-" && i > 0) minus = i;
  }
  std::string expr;
  if (minus < inner.size()) {
    std::vector<Out> left(inner.begin(), inner.begin() + static_cast<std::ptrdiff_t>(minus));
    expr = "kx_dtspan(" + Join(left) + ", " + Join(inner, minus + 1) + ", " + std::to_string(unit) + ")";
  } else {
    expr = "kx_dtfield(" + Join(inner) + ", " + std::to_string(unit) + ")";
  }
  Emit(Chunk::Atom, expr);
  return true;
}

bool Translator::CharType() {
  // SQLite: the text as written, compared with trailing blanks ignored.
  // PostgreSQL: the blank-padded type without a width, which keeps the text
  // as written (no blanks added on the way in or out) and compares it with
  // trailing blanks ignored: the same answers on both.
  m_pos = Next(m_pos);
  std::string width;
  for (; m_pos < m_tokens.size() && m_tokens[m_pos].kind != Tok::Close; ++m_pos) width += m_tokens[m_pos].text;
  if (m_pos >= m_tokens.size()) return Fail("bad CHAR type");
  ++m_pos;
  if (m_dialect == SqlDialect::PostgreSQL) Emit(Chunk::Atom, "bpchar");
  else Emit(Chunk::Atom, "CHAR" + width + ") COLLATE RTRIM");
  return true;
}

bool Translator::CreateTableHead(std::string* table, t_SqlTableForm* form, bool* withoutRowId) const {
  std::vector<std::string>* key = &form->key;
  std::size_t i = Next(0);
  if (i >= m_tokens.size() || !Is(m_tokens[i], "CREATE")) return false;
  i = Next(i + 1);
  if (i >= m_tokens.size() || !Is(m_tokens[i], "TABLE")) return false;
  i = Next(i + 1);
  if (i < m_tokens.size() && Is(m_tokens[i], "IF")) i = Next(Next(Next(i + 1) + 1) + 1);  // IF NOT EXISTS
  if (i >= m_tokens.size() || m_tokens[i].kind != Tok::Word) return false;
  *table = Upper(m_tokens[i].text);
  // The column definitions: "PRIMARY KEY ( a , b )" as a definition of its
  // own, or "a <type> ... PRIMARY KEY" inside one.
  int depth = 0;
  std::string definitionHead;
  bool atDefinitionStart = false;
  for (++i; i < m_tokens.size(); ++i) {
    const Token& t = m_tokens[i];
    if (t.kind == Tok::Space) continue;
    if (t.kind == Tok::Open) {
      if (++depth == 1) atDefinitionStart = true;
      continue;
    }
    if (t.kind == Tok::Close) {
      --depth;
      continue;
    }
    if (depth == 0) {
      if (Is(t, "ROWID")) *withoutRowId = true;
      continue;
    }
    if (depth != 1) continue;
    if (t.text == ",") {
      atDefinitionStart = true;
      continue;
    }
    if (atDefinitionStart) {
      definitionHead = std::string(t.text);
      atDefinitionStart = false;
      static const char* const constraints[] = {"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
      bool constraint = false;
      for (const char* c : constraints) constraint = constraint || Is(t, c);
      if (!constraint) {
        // The column's type: a date when its range ends at the day.
        std::string type;
        for (std::size_t k = Next(i + 1); k < m_tokens.size() && m_tokens[k].text != "," &&
                                          m_tokens[k].kind != Tok::Close && type.size() < 16;
             k = Next(k + 1))
          type += Upper(m_tokens[k].text);
        form->columns.push_back(Upper(t.text));
        form->dateOnly.push_back(type.rfind("DATETIME[YY:DD]", 0) == 0);
      }
    }
    std::size_t k = Next(i + 1);
    if (!Is(t, "PRIMARY") || k >= m_tokens.size() || !Is(m_tokens[k], "KEY")) continue;
    key->clear();
    if (Upper(definitionHead) != "PRIMARY") {
      key->push_back(Upper(definitionHead));
      continue;
    }
    // The key's column list.
    for (k = Next(k + 1); k < m_tokens.size() && m_tokens[k].kind != Tok::Close; k = Next(k + 1))
      if (m_tokens[k].kind == Tok::Word) key->push_back(Upper(m_tokens[k].text));
  }
  return true;
}

std::string Translator::TargetTable() const {
  std::size_t i = Next(0);
  if (i < m_tokens.size() && Is(m_tokens[i], "DELETE")) i = Next(i + 1);  // FROM
  i = i < m_tokens.size() ? Next(i + 1) : i;
  return i < m_tokens.size() ? std::string(m_tokens[i].text) : std::string();
}

bool Translator::PostgresType(const Token& t) {
  // Types without a PostgreSQL type of the same name; VARCHAR(n) becomes the
  // domain without its width, so that its columns can be told from CHAR(n).
  if (Is(t, "TINYINT")) {
    Emit(Chunk::Atom, "kx_tinyint");
  } else if (Is(t, "BLOB")) {
    Emit(Chunk::Atom, "bytea");
  } else {
    Emit(Chunk::Atom, "kx_varchar");
    if (NextIs(Tok::Open)) {
      std::size_t close = Next(m_pos);
      while (close < m_tokens.size() && m_tokens[close].kind != Tok::Close) ++close;
      if (close >= m_tokens.size()) return Fail("bad VARCHAR type");
      m_pos = close + 1;
    }
  }
  return true;
}

}  // namespace

void sql_SetTableForm(std::string_view table, const t_SqlTableForm& form) {
  TableForms& f = Forms();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.byTable[Upper(table)] = form;
}

bool sql_Translate(std::string_view text, SqlDialect dialect, t_SqlTranslation* out, std::string* error) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  error->clear();
  Translator translator(text, dialect, out, error);
  return translator.Run();
}
