// Keyword table and lexer of the template language.
#include "print/tb_lex.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/tools/resstr.h"
#include "tb_grammar.hpp"

namespace {

constexpr std::size_t kTokenBuffer = 256;  // longest token
constexpr std::uint16_t kBoxKeyword = 21, kBoxOverflow = 71;

struct KeywordRow {
  std::uint16_t item;
  std::int32_t token;
  std::uint16_t mask;
};

// Item of list 10402, token, sections in which the keyword is refused.
constexpr KeywordRow kKeywords[] = {
    {21, KW21, 0},      {22, KW22, 0x7E},   {23, KW23, 0x48},   {24, KW24, 0},      {25, KW25, 0},
    {26, KW26, 0},      {27, KW27, 0},      {28, KW28, 0},      {29, KW29, 0},      {30, KW30, 0},
    {31, KW31, 0},      {32, KW32, 0},      {33, KW33, 0},      {34, KW34, 0x4E},   {35, KW35, 0x4C},
    {36, KW36, 0x4E},   {37, KW37, 0x4A},   {38, KW38, 0x0E},   {39, KW39, 0x36},   {40, KW40, 0x77},
    {41, KW41, 0x67},   {42, KW42, 0x77},   {43, KW43, 0x57},   {44, KW44, 0x08},   {45, KW45, 0x30},
    {46, KW46, 0x30},   {47, KW47, 0},      {48, KW48, 0},      {49, KW49, 0},      {50, KW50, 0},
    {51, KW51, 0x38},   {52, KW52, 0x38},   {53, KW53, 0x38},   {54, KW54, 0x38},   {55, KW55, 0},
    {56, KW56, 0},      {57, KW57, 0},      {58, KW58, 0},      {59, KW59, 0},      {60, KW60, 0},
    {61, KW61, 0},      {62, KW62, 0},      {63, KW63, 0},      {64, KW64, 0},      {65, KW65, 0},
    {66, KW66, 0},      {67, KW67, 0},      {68, KW68, 0},      {69, KW69, 0},      {70, KW70, 0},
    {71, KW71, 0},      {72, KW72, 0},      {73, KW73, 0},      {74, KW74, 0},      {75, KW75, 0},
    {76, KW76, 0},      {77, KW77, 0},      {78, KW78, 0x76},   {79, KW79, 0x76},   {80, KW80, 0},
    {81, KW81, 0},      {82, KW82, 0},      {83, KW83, 0},      {84, KW84, 0},      {85, KW85, 0},
    {86, KW86, 0},      {87, KW87, 0},      {88, KW88, 0},      {89, KW89, 0},      {90, KW90, 0},
    {91, KW91, 0},      {92, KW92, 0},      {93, KW93, 0},      {94, KW94, 0},      {95, KW95, 0},
    {96, KW96, 0},      {97, KW97, 0x30},   {98, KW98, 0},      {99, KW99, 0},      {100, KW100, 0},
    {106, KW106, 0},    {107, KW107, 0},
};
static_assert(sizeof(kKeywords) / sizeof(kKeywords[0]) == 82, "the language has 82 keywords");

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool WordStart(int c) { return c == '.' || c == '_' || (c < 128 && std::isalpha(c) != 0); }
bool WordChar(int c) { return c == '_' || (c < 128 && std::isalnum(c) != 0); }
bool Digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

void TvLoadKeywords(TvRunState& r) {
  r.keywords.clear();
  for (const KeywordRow& k : kKeywords) {
    TvKeyword row;
    row.text = Lower(res_String(TV_KEYWORDS, k.item));
    row.item = k.item;
    row.token = k.token;
    row.mask = k.mask;
    r.keywords.push_back(row);
  }
  std::sort(r.keywords.begin(), r.keywords.end(),
            [](const TvKeyword& a, const TvKeyword& b) { return a.text < b.text; });
}

const TvKeyword* TvFindKeyWordText(const TvRunState& r, const std::string& lower) {
  auto it = std::lower_bound(r.keywords.begin(), r.keywords.end(), lower,
                             [](const TvKeyword& k, const std::string& t) { return k.text < t; });
  if (it == r.keywords.end() || it->text != lower || lower.empty()) return nullptr;
  return &*it;
}

const TvKeyword* TvFindKeyWord(const TvRunState& r, std::int32_t token) {
  for (const TvKeyword& k : r.keywords)
    if (k.token == token) return &k;
  return nullptr;
}

int TvLexScan::Get() {
  TvSource* s = m_p->run->Top();
  if (s == nullptr) return -1;
  const std::string& t = *s->text;
  while (s->pos < t.size() && (t[s->pos] == '\r' || t[s->pos] == '\n')) {
    const char c = t[s->pos++];
    // A pair of CR and LF in either order counts as one line end.
    if (s->pos < t.size() && (t[s->pos] == '\r' || t[s->pos] == '\n') && t[s->pos] != c) ++s->pos;
    ++s->line;
    s->lineStart = s->pos;
  }
  if (s->pos >= t.size()) return -1;
  return static_cast<unsigned char>(t[s->pos++]);
}

int TvLexScan::Peek() {
  TvSource* s = m_p->run->Top();
  if (s == nullptr) return -1;
  const std::string& t = *s->text;
  std::size_t p = s->pos;
  while (p < t.size() && (t[p] == '\r' || t[p] == '\n')) ++p;
  return p < t.size() ? static_cast<unsigned char>(t[p]) : -1;
}

int TvLexScan::Token(int token, const std::string& text) {
  m_p->run->lastWord = text;
  return token;
}

int TvLexScan::Next(TbCell* cell) {
  TvRunState& r = *m_p->run;
  *cell = TbCell{0, 0.0, -1, -1};
  for (;;) {
    if (!r.Ok()) return 0;
    // Where the token begins, for messages (behind the line ends before it).
    if (TvSource* s = r.Top()) {
      if (Peek() >= 0) {
        Get();
        --s->pos;
      }
      r.tokLine = s->line;
      r.tokCol = static_cast<std::int32_t>(s->pos - s->lineStart) + 1;
    }
    const int c = Get();
    if (c < 0) return 0;
    if (m_state == 0) {
      // Text level: only the opening of a command or of a comment.
      if (c != '[') return 0;
      if (Peek() == '*') {
        Get();
        m_state = 2;
        return T_COMSTART;
      }
      r.bracketDepth = 1;
      m_state = 4;
      return T_LBRACK;
    }
    if (m_state == 2) {
      // A comment runs to "*]" or to the end of the text.
      TvSource* s = r.Top();
      const std::string& t = *s->text;
      const std::size_t end = t.find("*]", s->pos - 1);
      for (std::size_t i = s->pos - 1; i < (end == std::string::npos ? t.size() : end + 2); ++i) {
        if (t[i] == '\n') {
          ++s->line;
          s->lineStart = i + 1;
        }
      }
      s->pos = end == std::string::npos ? t.size() : end + 2;
      m_state = 0;
      return T_COMEND;
    }
    if (c == ' ' || c == '\t') continue;
    if (WordStart(c)) {
      std::string word(1, static_cast<char>(c));
      while (WordChar(Peek())) {
        word.push_back(static_cast<char>(Get()));
        if (word.size() > kTokenBuffer) {
          r.lastWord = word.substr(0, 32);
          if (r.Ok()) {
            r.Box(kBoxOverflow, "Token buffer overflow", false);
            r.Fail(131);
          }
          return 0;
        }
      }
      r.lastWord = word;
      if (const TvKeyword* k = TvFindKeyWordText(r, Lower(word))) {
        if ((k->mask & r.section) != 0) {
          r.Box(kBoxKeyword, word, false);
          r.Fail(131);
          return 0;
        }
        return k->token;
      }
      cell->v = m_p->Add(TvValue::Text(word));
      return T_NAME;
    }
    if (Digit(c)) {
      std::string num(1, static_cast<char>(c));
      bool real = false;
      while (Digit(Peek())) num.push_back(static_cast<char>(Get()));
      const int n = Peek();
      if (n == '.' || n == 'e' || n == 'E') {
        real = true;
        num.push_back(static_cast<char>(Get()));
        while (Digit(Peek())) num.push_back(static_cast<char>(Get()));
      }
      if (num.size() > kTokenBuffer) {
        r.Box(kBoxOverflow, "Token buffer overflow", false);
        r.Fail(131);
        return 0;
      }
      r.lastWord = num;
      if (real) {
        // "1e" and "2." are fractions; the exponent has no sign of its own.
        std::string t = num;
        if (t.back() == 'e' || t.back() == 'E') t.pop_back();
        cell->r = std::strtod(t.c_str(), nullptr);
        return T_REAL;
      }
      cell->i = static_cast<std::int32_t>(std::strtoul(num.c_str(), nullptr, 10));
      return T_INT;
    }
    if (c == '"') {
      // The string runs to the next quotation mark, line breaks included.
      TvSource* s = r.Top();
      const std::string& t = *s->text;
      const std::size_t end = t.find('"', s->pos);
      const std::size_t stop = end == std::string::npos ? t.size() : end;
      for (std::size_t i = s->pos; i < stop; ++i) {
        if (t[i] == '\n') {
          ++s->line;
          s->lineStart = i + 1;
        }
      }
      cell->v = m_p->Add(TvValue::Text(t.substr(s->pos, stop - s->pos)));
      s->pos = end == std::string::npos ? t.size() : end + 1;
      return Token(T_STRING, "\"");
    }
    const int n = Peek();
    auto two = [&](int second, int token) {
      if (n != second) return 0;
      Get();
      return token;
    };
    switch (c) {
      case '?': return Token(T_QUEST, "?");
      case '!': {
        if (int t = two('=', T_NE)) return Token(t, "!=");
        return Token(T_EXCL, "!");
      }
      case ':': return Token(T_COLON, ":");
      case ',': return Token(T_COMMA, ",");
      case '$': return Token(T_DOLLAR, "$");
      case '=': {
        if (int t = two('=', T_EQ)) return Token(t, "==");
        return Token(T_ASSIGN, "=");
      }
      case '#': return Token(T_HASH, "#");
      case '&': {
        if (int t = two('&', T_ANDAND)) return Token(t, "&&");
        continue;  // a lone "&" is dropped
      }
      case '|': {
        if (int t = two('|', T_OROR)) return Token(t, "||");
        continue;
      }
      case '>': {
        if (int t = two('=', T_GE)) return Token(t, ">=");
        return Token(T_GT, ">");
      }
      case '<': {
        if (int t = two('=', T_LE)) return Token(t, "<=");
        return Token(T_LT, "<");
      }
      case '(': return Token(T_LPAREN, "(");
      case ')': return Token(T_RPAREN, ")");
      case '{': return Token(T_LBRACE, "{");
      case '}': return Token(T_RBRACE, "}");
      case '*': return Token(T_STAR, "*");
      case '/': return Token(T_SLASH, "/");
      case '%': return Token(T_PERCENT, "%");
      case '+': return Token(T_PLUS, "+");
      case '-': return Token(T_MINUS, "-");
      case '[':
        ++r.bracketDepth;
        return Token(T_LBRACK, "[");
      case ']':
        if (--r.bracketDepth <= 0) m_state = 0;
        return Token(T_RBRACK, "]");
      default:
        continue;  // characters no rule names are dropped
    }
  }
}

int tb_lex(TbCell* cell, TbParse* p) {
  const int t = p->lex->Next(cell);
  return t < 0 ? 0 : t;
}
