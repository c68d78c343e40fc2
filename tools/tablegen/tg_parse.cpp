#include "tg_parse.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "tg_layout.h"

namespace tg {

int Table::BlobColumn() const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].type == Type::Blob) return static_cast<int>(i);
  return -1;
}

std::vector<const Column*> Table::RecordOrder() const {
  std::vector<const Column*> order;
  for (size_t i = 0; i <= columns.size(); ++i) {
    for (const Column& m : members)
      if (m.before == static_cast<int>(i)) order.push_back(&m);
    if (i < columns.size()) order.push_back(&columns[i]);
  }
  return order;
}

namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& text) {
  throw Error{file + ":" + std::to_string(line) + ": " + text};
}

// Splits a line into words; a double-quoted word may hold blanks and the
// escapes \" \\ and \xHH (a Windows-1252 byte).
std::vector<std::string> Words(const std::string& file, int line, const std::string& text,
                               std::vector<bool>& quoted) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '#') break;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char d = text[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= text.size()) break;
          char e = text[i++];
          if (e == 'x') {
            if (i + 2 > text.size() || !std::isxdigit(static_cast<unsigned char>(text[i])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
              Fail(file, line, "\\x needs two hex digits");
            word += static_cast<char>(std::strtol(text.substr(i, 2).c_str(), nullptr, 16));
            i += 2;
          } else if (e == '"' || e == '\\') {
            word += e;
          } else {
            Fail(file, line, std::string("unknown escape \\") + e);
          }
        } else {
          word += d;
        }
      }
      if (!closed) Fail(file, line, "unterminated text");
      quoted.push_back(true);
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '#')
        word += text[i++];
      quoted.push_back(false);
    }
    words.push_back(word);
  }
  return words;
}

bool IsNumber(const std::string& s, bool allowFraction) {
  if (s.empty()) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      digits = true;
    } else if (s[i] == '.' && allowFraction && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// "CHAR(12)" -> 12; returns false when the text is not "<word>(<n>)".
bool Sized(const std::string& text, const std::string& word, int& n) {
  if (text.size() < word.size() + 3 || text.compare(0, word.size() + 1, word + "(") != 0 ||
      text.back() != ')')
    return false;
  std::string inner = text.substr(word.size() + 1, text.size() - word.size() - 2);
  if (!IsNumber(inner, false) || inner[0] == '-') return false;
  n = std::atoi(inner.c_str());
  return true;
}

void ParseType(const std::string& file, int line, const std::string& text, Column& col) {
  int n = 0;
  if (text == "TINYINT") {
    col.type = Type::TinyInt;
  } else if (text == "SMALLINT") {
    col.type = Type::SmallInt;
  } else if (text == "INTEGER") {
    col.type = Type::Integer;
  } else if (text == "DATETIME[YY:MS]") {
    col.type = Type::DateTimeMS;
  } else if (text == "DATETIME[YY:DD]") {
    col.type = Type::DateTimeDD;
  } else if (text == "BLOB") {
    col.type = Type::Blob;
  } else if (text == "BITS(*)") {
    col.type = Type::Bits;
  } else if (Sized(text, "BITS", n)) {
    col.type = Type::Bits;
    col.width = n;
    if (n < 1 || n > 32736) Fail(file, line, "bad width in " + text);
  } else if (Sized(text, "CHAR", n)) {
    col.type = Type::Char;
    col.width = n;
  } else if (Sized(text, "VARCHAR", n)) {
    col.type = Type::VarChar;
    col.width = n;
  } else if (text.rfind("NUMERIC(", 0) == 0 && text.back() == ')') {
    std::string inner = text.substr(8, text.size() - 9);
    size_t comma = inner.find(',');
    std::string p = inner.substr(0, comma);
    std::string s = comma == std::string::npos ? "0" : inner.substr(comma + 1);
    if (!IsNumber(p, false) || !IsNumber(s, false) || p[0] == '-' || s[0] == '-')
      Fail(file, line, "bad type " + text);
    col.type = Type::Numeric;
    col.width = std::atoi(p.c_str());
    col.scale = std::atoi(s.c_str());
    if (col.width < 1 || col.width > 30 || col.scale > col.width)
      Fail(file, line, "bad precision or scale in " + text);
  } else {
    Fail(file, line, "unknown type " + text);
  }
  if ((col.type == Type::Char || col.type == Type::VarChar) && (col.width < 1 || col.width > 32000))
    Fail(file, line, "bad width in " + text);
}

int FindColumn(const Table& t, const std::string& name) {
  for (size_t i = 0; i < t.columns.size(); ++i)
    if (t.columns[i].name == name) return static_cast<int>(i);
  return -1;
}

bool IsMember(const Table& t, const std::string& name) {
  for (const Column& m : t.members)
    if (m.name == name) return true;
  return false;
}

// Column and member names: the table's four letters, "_" and more.
void CheckName(const std::string& file, int line, const Table& t, const std::string& name, const char* what) {
  std::string prefix = t.name.substr(4) + "_";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
    Fail(file, line, std::string(what) + " name must begin with " + prefix + ": " + name);
  for (char ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_')
      Fail(file, line, std::string(what) + " name may hold letters, digits and '_' only: " + name);
  if (FindColumn(t, name) >= 0 || IsMember(t, name)) Fail(file, line, std::string(what) + " defined twice: " + name);
}

bool IsTableName(const std::string& s) {
  if (s.size() != 8 || s.compare(0, 4, "KVRR") != 0) return false;
  for (char c : s.substr(4))
    if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return true;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

}  // namespace

Table Parse(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error{path + ":0: cannot open the definition"};
  Table t;
  t.file = path;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::vector<bool> quoted;
    std::vector<std::string> w = Words(path, line, text, quoted);
    if (w.empty()) continue;
    const std::string& kw = w[0];
    auto need = [&](size_t lo, size_t hi) {
      if (w.size() < lo || w.size() > hi) Fail(path, line, "wrong number of words for '" + kw + "'");
    };
    if (kw != "table" && t.name.empty()) Fail(path, line, "the first statement must be 'table'");
    if (kw == "table") {
      need(2, 2);
      if (!t.name.empty()) Fail(path, line, "second 'table' statement");
      if (!IsTableName(w[1])) Fail(path, line, "table name must be KVRR and four letters: " + w[1]);
      if (BaseName(path) != w[1]) Fail(path, line, "table " + w[1] + " must be defined in " + w[1] + ".table");
      t.name = w[1];
      t.source = w[1];
      for (char& c : t.source) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      t.cursorRead = "C" + t.name;
      t.cursorUpdate = "C" + t.name + "U";
    } else if (kw == "database") {
      need(2, 2);
      if (w[1] != "customer" && w[1] != "reference") Fail(path, line, "database must be customer or reference");
      if (!t.database.empty()) Fail(path, line, "second 'database' statement");
      t.database = w[1];
    } else if (kw == "cursors") {
      need(3, 3);
      t.cursorRead = w[1];
      t.cursorUpdate = w[2];
    } else if (kw == "column") {
      Column c;
      c.line = line;
      if (w.size() == 5 && w[3] == "NOT" && w[4] == "NULL") {
        c.nullable = false;
      } else if (w.size() == 4 && w[3] == "NULL") {
        c.nullable = true;
      } else {
        Fail(path, line, "column needs: name type NULL | NOT NULL");
      }
      c.name = w[1];
      CheckName(path, line, t, c.name, "column");
      ParseType(path, line, w[2], c);
      if (c.type == Type::Blob && t.BlobColumn() >= 0) Fail(path, line, "a table has at most one BLOB column");
      if (t.columns.size() >= 254) Fail(path, line, "a table has at most 254 columns");
      t.columns.push_back(c);
    } else if (kw == "member") {
      need(3, 3);
      Column m;
      m.line = line;
      m.name = w[1];
      CheckName(path, line, t, m.name, "member");
      ParseType(path, line, w[2], m);
      if (m.type != Type::TinyInt && m.type != Type::SmallInt && m.type != Type::Integer &&
          m.type != Type::Numeric && m.type != Type::Char)
        Fail(path, line, "a member takes TINYINT, SMALLINT, INTEGER, NUMERIC(p,s) or CHAR(n): " + w[2]);
      m.recordOnly = true;
      m.before = static_cast<int>(t.columns.size());
      t.members.push_back(m);
    } else if (kw == "nvx") {
      need(1, 1);
      if (t.nvx) Fail(path, line, "second 'nvx' statement");
      t.nvx = true;
      t.nvxLine = line;
    } else if (kw == "key") {
      need(2, 64);
      if (!t.key.empty()) Fail(path, line, "second 'key' statement");
      for (size_t i = 1; i < w.size(); ++i) {
        int c = FindColumn(t, w[i]);
        if (c < 0) Fail(path, line, "key column not defined above: " + w[i]);
        if (t.columns[c].key) Fail(path, line, "key column named twice: " + w[i]);
        if (t.columns[c].nullable) Fail(path, line, "key column may not be NULL: " + w[i]);
        if (t.columns[c].type == Type::Blob) Fail(path, line, "a BLOB cannot be a key column: " + w[i]);
        t.columns[c].key = true;
        t.key.push_back(c);
      }
    } else if (kw == "stamp") {
      need(3, 4);
      int c = FindColumn(t, w[1]);
      if (c < 0) Fail(path, line, "stamped column not defined above: " + w[1]);
      Column& col = t.columns[c];
      if (col.type != Type::DateTimeMS && col.type != Type::DateTimeDD)
        Fail(path, line, "only a DATETIME column can be stamped: " + w[1]);
      for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "INSERT" && !col.stampInsert) {
          col.stampInsert = true;
        } else if (w[i] == "UPDATE" && !col.stampUpdate) {
          col.stampUpdate = true;
        } else {
          Fail(path, line, "stamp takes INSERT and/or UPDATE, each once: " + w[i]);
        }
      }
    } else if (kw == "init") {
      need(3, 3);
      int c = FindColumn(t, w[1]);
      if (c < 0) Fail(path, line, "column not defined above: " + w[1]);
      Column& col = t.columns[c];
      if (col.hasInit) Fail(path, line, "second init value for " + w[1]);
      bool text = col.type == Type::Char || col.type == Type::VarChar;
      if (text) {
        if (!quoted[2]) Fail(path, line, "init of a text column takes a quoted text");
        if (static_cast<int>(w[2].size()) > col.width) Fail(path, line, "init text longer than the column");
        col.initText = w[2];
      } else if (col.type == Type::TinyInt || col.type == Type::SmallInt || col.type == Type::Integer ||
                 col.type == Type::Numeric) {
        if (quoted[2] || !IsNumber(w[2], col.type == Type::Numeric))
          Fail(path, line, "init of a number column takes a number");
        col.initNumber = std::strtod(w[2].c_str(), nullptr);
        double lo = col.type == Type::TinyInt ? -128 : col.type == Type::SmallInt ? -32768 : -2147483648.0;
        double hi = col.type == Type::TinyInt ? 127 : col.type == Type::SmallInt ? 32767 : 2147483647.0;
        if (col.type != Type::Numeric && (col.initNumber < lo || col.initNumber > hi))
          Fail(path, line, "init value out of the column's range");
      } else {
        Fail(path, line, "init takes a text or number column: " + w[1]);
      }
      col.hasInit = true;
    } else if (kw == "size") {
      need(2, 3);
      if (t.statedSize >= 0) Fail(path, line, "second 'size' statement");
      if (!IsNumber(w[1], false) || w[1][0] == '-' || w[1].size() > 7) Fail(path, line, "size takes a byte count");
      if (w.size() == 3 && w[2] != "reserve") Fail(path, line, "size takes a byte count and optionally 'reserve'");
      t.statedSize = std::atoi(w[1].c_str());
      t.statedSizeLine = line;
      t.reserve = w.size() == 3;
    } else if (kw == "handwritten") {
      need(2, 1 + kOperationCount);
      for (size_t i = 1; i < w.size(); ++i) {
        int op = -1;
        for (int k = 0; k < kOperationCount; ++k)
          if (w[i] == kOperations[k]) op = k;
        if (op < 0) Fail(path, line, "unknown operation: " + w[i]);
        t.handwritten[op] = true;
      }
    } else {
      Fail(path, line, "unknown statement '" + kw + "'");
    }
  }
  if (t.name.empty()) Fail(path, line, "no 'table' statement");
  if (t.database.empty()) Fail(path, line, "no 'database' statement");
  if (t.columns.empty()) Fail(path, line, "no columns");
  if (t.key.empty()) Fail(path, line, "no 'key' statement");
  if (t.nvx)
    for (int k = 0; k < kOperationCount; ++k)
      if (t.handwritten[k])
        Fail(path, t.nvxLine, std::string("the library's copy ('nvx') cannot take the hand-written ") + kOperations[k]);
  return t;
}

void Check(Table& t) {
  Layout(t);
  if (t.statedSize < 0 || t.statedSize == t.size) return;
  if (!t.reserve)
    Fail(t.file, t.statedSizeLine,
         "the columns give a record of " + std::to_string(t.size) + " bytes, not " + std::to_string(t.statedSize));
  if (t.reserveBytes == 0)
    Fail(t.file, t.statedSizeLine,
         "the members need " + std::to_string(t.size) + " bytes, more than " + std::to_string(t.statedSize));
  Fail(t.file, t.statedSizeLine,
       "a record of " + std::to_string(t.statedSize) + " bytes is no multiple of its alignment " +
           std::to_string(t.align));
}

}  // namespace tg
