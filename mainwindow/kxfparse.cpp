#include "mainwindow/kxfparse.h"

#include <cstdio>
#include <cstring>

#include "base/ut_trace.h"
#include "platform/tools/resstr.h"

namespace {

enum Token : int {
  T_ERROR = -1, T_END = 0,
  T_IS_NULL = 257, T_IS_NOT_NULL, T_AND, T_OR, T_BETWEEN, T_NOT_BETWEEN, T_LT, T_GT, T_LE, T_GE, T_EQ, T_NE,
  T_LIKE, T_NOT_LIKE, T_ORDER_BY, T_LPAREN, T_RPAREN, T_COMMA, T_DESC, T_ASC, T_DATETIME, T_MINUS, T_EXCLUSIVE,
  T_TEXT, T_GROUP, T_NUMBER = 283,
};

// Longest token and deepest nesting the readers take.
constexpr std::size_t kMaxToken = 2002;
constexpr int kMaxDepth = 150;

struct Keyword {
  Token token;
  const char* lower;
  const char* upper;  // null: lower case only
};
// In rule order: on equal length the earlier one wins.
constexpr Keyword kKeywords[] = {
    {T_IS_NULL, "is null", nullptr},   {T_IS_NOT_NULL, "is not null", nullptr}, {T_AND, "and", "AND"},
    {T_OR, "or", "OR"},                {T_BETWEEN, "between", "BETWEEN"},   {T_NOT_BETWEEN, "not between", "NOT BETWEEN"},
    {T_LE, "<=", nullptr},             {T_GE, ">=", nullptr},               {T_NE, "<>", nullptr},
    {T_LT, "<", nullptr},              {T_GT, ">", nullptr},                {T_EQ, "=", nullptr},
    {T_LIKE, "like", "LIKE"},          {T_NOT_LIKE, "not like", "NOT LIKE"}, {T_ORDER_BY, "order by", "ORDER BY"},
    {T_LPAREN, "(", nullptr},          {T_RPAREN, ")", nullptr},            {T_COMMA, ",", nullptr},
    {T_DESC, "desc", "DESC"},          {T_ASC, "asc", "ASC"},               {T_DATETIME, "DATETIME[YY:DD]", nullptr},
    {T_MINUS, "-", nullptr},           {T_EXCLUSIVE, "exclusive", "EXCLUSIVE"},
};

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == 0xE4 || c == 0xF6 || c == 0xFC;
}
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The longest-match scanner over the text.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : m_text(text) {}

  // The next token; its text in *value. T_ERROR for a token over the limit.
  Token Next(std::string* value) {
    for (;;) {
      if (m_pos >= m_text.size()) return T_END;
      Token token = T_END;
      std::size_t length = 0;
      bool skip = false;
      Longest(&token, &length, &skip);
      if (length > kMaxToken) {
        if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Fataler Fehler im Scanner: Token buffer overflow");
        m_pos += length;
        return T_ERROR;
      }
      const std::size_t start = m_pos;
      m_pos += length;
      if (skip) continue;
      *value = m_text.substr(start, length);
      return token;
    }
  }
  std::size_t Position() const { return m_pos; }

 private:
  bool At(std::size_t i, const char* word) const {
    const std::size_t n = std::strlen(word);
    return m_text.compare(i, n, word) == 0;
  }
  unsigned char Ch(std::size_t i) const { return i < m_text.size() ? static_cast<unsigned char>(m_text[i]) : 0; }

  void Take(Token token, std::size_t length, bool skip, Token* best, std::size_t* bestLength, bool* bestSkip) const {
    if (length > *bestLength) {
      *best = token;
      *bestLength = length;
      *bestSkip = skip;
    }
  }

  void Longest(Token* best, std::size_t* bestLength, bool* bestSkip) const {
    const std::size_t p = m_pos;
    for (const Keyword& k : kKeywords) {
      if (At(p, k.lower)) Take(k.token, std::strlen(k.lower), false, best, bestLength, bestSkip);
      else if (k.upper != nullptr && At(p, k.upper)) Take(k.token, std::strlen(k.upper), false, best, bestLength, bestSkip);
    }
    Take(T_NUMBER, NumberLength(p), false, best, bestLength, bestSkip);
    Take(T_TEXT, StringLength(p), false, best, bestLength, bestSkip);
    Take(T_TEXT, IfLength(p), false, best, bestLength, bestSkip);
    Take(T_TEXT, CaseLength(p), false, best, bestLength, bestSkip);
    Take(T_TEXT, IdentifierLength(p), false, best, bestLength, bestSkip);
    if (At(p, "CAST DATETIME[YY:DD]")) Take(T_END, 20, true, best, bestLength, bestSkip);
    if (At(p, "CAST CHAR(*)")) Take(T_END, 12, true, best, bestLength, bestSkip);
    Take(T_END, 1, true, best, bestLength, bestSkip);  // a blank or any other character
  }

  std::size_t NumberLength(std::size_t p) const {
    std::size_t i = p;
    while (IsDigit(Ch(i))) ++i;
    if (i > p) {
      if (Ch(i) == '.') {
        ++i;
        while (IsDigit(Ch(i))) ++i;
      }
      return i - p;
    }
    if (Ch(i) == '.' && IsDigit(Ch(i + 1))) {
      ++i;
      while (IsDigit(Ch(i))) ++i;
      return i - p;
    }
    return 0;
  }

  // A quoted string: any printable character, a quote only doubled.
  std::size_t StringLength(std::size_t p) const {
    if (Ch(p) != '\'') return 0;
    std::size_t i = p + 1;
    while (i < m_text.size()) {
      const unsigned char c = Ch(i);
      if (c == '\'') {
        if (Ch(i + 1) == '\'') {
          i += 2;
          continue;
        }
        return i + 1 - p;
      }
      if (c < 0x20) return 0;
      ++i;
    }
    return 0;
  }

  // "if", then a body that ends at its first closing "fi".
  std::size_t IfLength(std::size_t p) const {
    if (!At(p, "if")) return 0;
    int state = 0;
    for (std::size_t i = p + 2; i < m_text.size(); ++i) {
      const unsigned char c = Ch(i);
      const int kind = c == 'f' ? 0 : c == 'i' ? 1 : 2;
      static constexpr int kNext[6][3] = {{1, 2, 3}, {4, -1, 4}, {-1, 4, -1}, {5, 3, 3}, {5, 2, 3}, {4, 99, 4}};
      state = kNext[state][kind];
      if (state < 0) return 0;
      if (state == 99) return i + 1 - p;
    }
    return 0;
  }

  // "case", at least one character, then the last "end" of the line.
  std::size_t CaseLength(std::size_t p) const {
    if (!At(p, "case")) return 0;
    std::size_t eol = m_text.find('\n', p);
    if (eol == std::string::npos) eol = m_text.size();
    const std::size_t end = m_text.rfind("end", eol - 1);
    if (end == std::string::npos || end < p + 5 || end + 3 > eol) return 0;
    return end + 3 - p;
  }

  std::size_t IdentifierLength(std::size_t p) const {
    if (!IsLetter(Ch(p))) return 0;
    std::size_t i = p + 1;
    for (;;) {
      while (IsLetter(Ch(i)) || IsDigit(Ch(i))) ++i;
      if (Ch(i) == '.' && IsLetter(Ch(i + 1))) {
        i += 2;
        continue;
      }
      return i - p;
    }
  }

  const std::string& m_text;
  std::size_t m_pos = 0;
};

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// A quoted token's text without its quotes, doubled quotes made single.
std::string Unquote(const std::string& token) {
  std::string out;
  for (std::size_t i = 1; i + 1 < token.size(); ++i) {
    out += token[i];
    if (token[i] == '\'' && token[i + 1] == '\'') ++i;
  }
  return out;
}

bool IsQuoted(const std::string& token) { return token.size() >= 2 && token.front() == '\'' && token.back() == '\''; }

// The reader: one token of look-ahead, the grammar as recursive descent.
class Reader {
 public:
  Reader(const c_KxfKatalog& katalog, const std::string& text, bool extended, t_EinschraenkungList* filter,
         t_EinschraenkungList* sort)
      : m_katalog(katalog), m_scan(text), m_extended(extended), m_filter(filter), m_sort(sort) {
    Advance();
  }

  bool Filter() {
    if (m_tok == T_LPAREN) {
      if (!(m_extended ? Conditions(0) : StandardConditions())) return false;
    }
    if (m_tok == T_ORDER_BY) {
      Advance();
      if (!SortItem()) return false;
      while (m_tok == T_COMMA) {
        Advance();
        if (!SortItem()) return false;
      }
    }
    return m_tok == T_END;
  }
  std::size_t Position() const { return m_scan.Position(); }

 private:
  void Advance() { m_tok = m_scan.Next(&m_val); }
  bool Expect(Token t) {
    if (m_tok != t) return false;
    Advance();
    return true;
  }

  void Marker(std::uint16_t op) {
    t_Einschraenkung e;
    e.sAuswahl = res_String(4419, op);
    e.usOperatorNr = op;
    m_filter->push_back(e);
  }

  // Groups joined by "and".
  bool StandardConditions() {
    if (!Group()) return false;
    while (m_tok == T_AND) {
      Advance();
      if (!Group()) return false;
    }
    return true;
  }

  // Groups and brackets joined by "and" and "or", grouping to the right.
  bool Conditions(int depth) {
    if (depth > kMaxDepth) return false;
    if (m_tok != T_LPAREN) return false;
    // "(" then "(" opens a bracket; "(" then a column begins a group.
    Token second = T_END;
    {
      Scanner peek = m_scan;
      std::string v;
      second = peek.Next(&v);
    }
    if (second == T_LPAREN) {
      Advance();
      Marker(KXF_OPEN);
      if (!Conditions(depth + 1) || !Expect(T_RPAREN)) return false;
      Marker(KXF_CLOSE);
    } else if (!Group()) {
      return false;
    }
    if (m_tok == T_OR || m_tok == T_AND) {
      Marker(m_tok == T_OR ? KXF_OR : KXF_AND);
      Advance();
      return Conditions(depth + 1);
    }
    return true;
  }

  // The column of a condition: a selection of the catalogue.
  const t_KxfAuswahl* Column() {
    if (m_tok != T_TEXT) return nullptr;
    const t_KxfAuswahl* a = m_katalog.SucheSpalte(TrimRight(m_val));
    if (a == nullptr && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Fehler bei sName: %s", m_val.c_str());
    Advance();
    return a;
  }

  // One bracketed group: one restriction. A chain of conditions on the same
  // selection with the same operator gives its values; a between condition
  // gives two bounds. Either may be widened by "or ((column is null))".
  bool Group() {
    if (!Expect(T_LPAREN)) return false;
    const t_KxfAuswahl* a = Column();
    if (a == nullptr) return false;
    t_Einschraenkung e;
    e.sAuswahl = a->szName;
    if (m_tok == T_BETWEEN || m_tok == T_NOT_BETWEEN) {
      e.usOperatorNr = m_tok == T_BETWEEN ? KXF_BETWEEN : KXF_NOT_BETWEEN;
      Advance();
      bool exclusive1 = false;
      bool exclusive2 = false;
      if (!Value(*a, &e) || !Exclusive(&exclusive1) || !Expect(T_AND) || !Value(*a, &e) || !Exclusive(&exclusive2))
        return false;
      // Build-year bounds stand in falling year order: they and their marks
      // change places.
      const bool inverted = a->ulDatenTyp == KXF_BUILD_YEAR;
      e.bExklusivVon = inverted ? exclusive2 : exclusive1;
      e.bExklusivBis = inverted ? exclusive1 : exclusive2;
    } else {
      if (!Comparison(*a, &e)) return false;
      while (m_tok == T_OR || m_tok == T_AND) {
        const std::uint16_t joiner = m_tok == T_OR ? KXF_OR : KXF_AND;
        Advance();
        if (m_tok == T_LPAREN && joiner == KXF_OR) return NullTest(*a) && Store(e);
        const t_KxfAuswahl* next = Column();
        if (next != a) return false;  // one group holds one selection
        if (e.usVerknuepfung != 0 && e.usVerknuepfung != joiner) return false;
        e.usVerknuepfung = joiner;
        const std::uint16_t op = e.usOperatorNr;
        if (!Comparison(*a, &e) || e.usOperatorNr != op) return false;
      }
    }
    if (m_tok == T_OR) {
      Advance();
      if (!NullTest(*a)) return false;
      return Store(e);
    }
    return Expect(T_RPAREN) && Store(e);
  }

  // "((column is null)))": the widening the clause builder writes for the
  // negative operators; the closing bracket of the group included.
  bool NullTest(const t_KxfAuswahl& a) {
    if (!Expect(T_LPAREN) || !Expect(T_LPAREN)) return false;
    if (m_tok != T_TEXT || TrimRight(m_val) != a.szSpalte) return false;
    Advance();
    return Expect(T_IS_NULL) && Expect(T_RPAREN) && Expect(T_RPAREN) && Expect(T_RPAREN);
  }

  bool Store(t_Einschraenkung& e) {
    if (e.Werte.size() < 2) e.usVerknuepfung = 0;
    if (!m_extended) {
      // The standard form keeps one restriction per selection.
      for (const t_Einschraenkung& other : *m_filter)
        if (other.sAuswahl == e.sAuswahl) return false;
    }
    m_filter->push_back(e);
    return true;
  }

  bool Comparison(const t_KxfAuswahl& a, t_Einschraenkung* e) {
    static constexpr struct {
      Token token;
      std::uint16_t op;
    } kOps[] = {{T_EQ, KXF_EQ}, {T_NE, KXF_NE}, {T_LIKE, KXF_LIKE}, {T_NOT_LIKE, KXF_NOT_LIKE}, {T_LT, KXF_LT},
                {T_GT, KXF_GT}, {T_LE, KXF_LE}, {T_GE, KXF_GE}, {T_IS_NULL, KXF_IS_NULL},
                {T_IS_NOT_NULL, KXF_IS_NOT_NULL}};
    std::uint16_t op = KXF_NONE;
    for (const auto& o : kOps)
      if (o.token == m_tok) op = o.op;
    if (op == KXF_NONE) return false;
    Advance();
    if (op == KXF_IS_NULL || op == KXF_IS_NOT_NULL) {
      if (!e->Werte.empty()) return false;
      e->usOperatorNr = op;
      return true;
    }
    // Build years are stored inverted: the text's "<" is the user's ">".
    if (a.ulDatenTyp == KXF_BUILD_YEAR && op >= KXF_LT && op <= KXF_GE) {
      static constexpr std::uint16_t kMirror[] = {KXF_GT, KXF_LT, KXF_GE, KXF_LE};
      op = kMirror[op - KXF_LT];
    }
    e->usOperatorNr = op;
    return Value(a, e);
  }

  bool Exclusive(bool* flag) {
    *flag = m_tok == T_EXCLUSIVE;
    if (*flag) Advance();
    return true;
  }

  // One value, in the form the selection's type is written in.
  bool Value(const t_KxfAuswahl& a, t_Einschraenkung* e) {
    const Token t = m_tok;
    const std::string v = TrimRight(m_val);
    if (a.ulDatenTyp == KXF_DATE) {
      if (t != T_DATETIME) return false;
      Advance();
      int part[3] = {0, 0, 0};
      if (!Expect(T_LPAREN)) return false;
      for (int i = 0; i < 3; ++i) {
        if (i > 0 && !Expect(T_MINUS)) return false;
        if (m_tok != T_NUMBER || m_val.size() > 4 || m_val.find('.') != std::string::npos) return false;
        part[i] = std::stoi(m_val);
        Advance();
      }
      if (!Expect(T_RPAREN)) return false;
      char text[32];
      std::snprintf(text, sizeof text, "%02d.%02d.%04d", part[2], part[1], part[0]);
      e->Werte.emplace_back(text);
      return true;
    }
    Advance();
    switch (a.ulDatenTyp) {
      case KXF_NUMBER: {
        if (t != T_NUMBER) return false;
        std::string n = v;
        for (char& c : n)
          if (c == '.') c = ',';
        e->Werte.push_back(n);
        return true;
      }
      case KXF_WHOLE:
        if (t != T_NUMBER || v.find('.') != std::string::npos) return false;
        e->Werte.push_back(v);
        return true;
      case KXF_BUILD_YEAR: {
        if (t != T_NUMBER || v.find('.') != std::string::npos || v.size() > 4) return false;
        const int stored = std::stoi(v);
        e->Werte.insert(e->Werte.begin(), std::to_string(3000 - stored));
        return true;
      }
      case KXF_TEXT:
        if (t != T_TEXT || !IsQuoted(v)) return false;
        e->Werte.push_back(Unquote(v));
        return true;
      case KXF_LIST: {
        std::string key;
        if (a.ulListenArt == KXF_KEY_NUMBER) {
          if (t != T_NUMBER || v.find('.') != std::string::npos) return false;
          key = v;
        } else {
          if (t != T_TEXT || !IsQuoted(v)) return false;
          key = Unquote(v);
        }
        std::string text = key;
        for (const t_KxfEntry& entry : a.werte)
          if (entry.key == key) text = entry.text;
        e->Werte.push_back(text);
        e->WerteSchluessel.push_back(key);
        return true;
      }
      default:
        return false;
    }
  }

  bool SortItem() {
    const t_KxfAuswahl* a = Column();
    if (a == nullptr) return false;
    std::string direction = res_String(4419, 123);
    if (m_tok == T_DESC || m_tok == T_ASC) {
      if (m_tok == T_DESC) direction = res_String(4419, 122);
      Advance();
    }
    // A column that may not be sorted by is dropped.
    if ((a->ulOperatorMaske & KXF_MASK_SORT) == 0) return true;
    // "desc" on an inverted build year is the user's ascending order.
    if (a->ulDatenTyp == KXF_BUILD_YEAR)
      direction = direction == res_String(4419, 122) ? res_String(4419, 123) : res_String(4419, 122);
    t_Einschraenkung e;
    e.sAuswahl = a->szName;
    e.usOperatorNr = KXF_SORT;
    e.Werte.push_back(direction);
    if (!m_extended)
      for (t_Einschraenkung& other : *m_sort)
        if (other.sAuswahl == e.sAuswahl) {
          other = e;
          return true;
        }
    m_sort->push_back(e);
    return true;
  }

  const c_KxfKatalog& m_katalog;
  Scanner m_scan;
  bool m_extended;
  t_EinschraenkungList* m_filter;
  t_EinschraenkungList* m_sort;
  Token m_tok = T_END;
  std::string m_val;
};

}  // namespace

int KXF_Parse(const c_KxfKatalog& katalog, const std::string& text, bool extended, t_EinschraenkungList* filter,
              t_EinschraenkungList* sort, std::size_t* position) {
  Reader reader(katalog, text, extended, filter, sort);
  const bool ok = reader.Filter();
  if (position != nullptr) *position = reader.Position();
  return ok ? 0 : 1;
}

RC KXF_RebuildFilter(const c_KxfKatalog& katalog, const std::string& text, bool extended, std::string* where,
                     std::string* order, std::size_t* position) {
  where->clear();
  order->clear();
  t_EinschraenkungList filter;
  t_EinschraenkungList sort;
  if (KXF_Parse(katalog, text, extended, &filter, &sort, position) != 0) return RC_FAIL;
  std::string w;
  std::string o;
  if (KXF_BuildWhere(katalog, filter, extended, &w) != RC_OK || KXF_BuildOrder(katalog, sort, &o) != RC_OK)
    return RC_FAIL;
  *where = w;
  *order = o;
  return RC_OK;
}
