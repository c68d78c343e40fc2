// Semantic actions of the template parser: values, variables, output,
// assignments and input fields, and the layout and flow commands.
#include "print/tb_action.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/tools/resstr.h"
#include "print/tb_lex.h"
#include "tb_grammar.hpp"

int tb_parse(TbParse* p);

namespace {

constexpr std::uint16_t kBoxSyntax = 24, kBoxNesting = 72, kBoxSysKind = 26, kBoxLineCount = 27,
                        kBoxLetter = 29, kBoxKind = 30, kBoxNumber = 39, kBoxNegCount = 46, kBoxPosWidth = 47,
                        kBoxWidth = 48, kBoxNegative = 49, kBoxNoStart = 66, kBoxNestedBlock = 22;

TvRunState& R(TbParse* p) { return *p->run; }

// An error box with OK and Cancel: Cancel ends the command with 131.
bool Ask(TbParse* p, std::uint16_t item, const std::string& arg) {
  if (R(p).Box(item, arg, true)) return true;
  R(p).Fail(131);
  return false;
}

bool OutputModes(TbParse* p) { return (R(p).runFlags & TVF_NOOUTPUT) == 0; }
bool Modes(TbParse* p, std::uint16_t mask) { return (R(p).runFlags & mask) != 0; }

// Pending segments printed before a command takes effect.
bool Flush(TbParse* p, bool askTabs) {
  TvRunState& r = R(p);
  if (r.line.empty()) return r.Ok();
  if (askTabs && TvCheckChangeTabCol(r, 13) == 0) return r.Ok();
  r.Fail(TvPrintCurrentLine(r, false, false, false));
  return r.Ok();
}

std::int16_t Number16(const TvValue& v) { return static_cast<std::int16_t>(v.IntReading()); }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int TvParseCommand(TvRunState& run) {
  TbParse parse;
  parse.run = &run;
  TvLexScan lex(&parse);
  parse.lex = &lex;
  run.format = TvFormat();
  const int rc = tb_parse(&parse);
  if (rc == 2 && run.Ok()) tb_ParseError(&parse, "memory exhausted");
  if (rc != 0 && run.Ok()) run.Fail(131);
  return rc == 0 && run.Ok() ? 0 : 1;
}

void tb_ParseError(TbParse* p, const char* message) {
  TvRunState& r = R(p);
  if (!r.Ok()) return;
  // The stack of 150 states is the parser's nesting limit.
  const bool overflow = std::string(message) == "memory exhausted";
  r.Box(overflow ? kBoxNesting : kBoxSyntax, r.lastWord, false);
  r.Fail(131);
}

// ---- values ---------------------------------------------------------------

std::int32_t tb_Unit(TbParse* p, double n, std::int32_t unit) {
  // A negative unit marks the plain integer of a format width: a long value.
  if (unit < 0) {
    TvValue v = TvValue::Long(static_cast<std::int32_t>(n));
    v.unit = static_cast<std::int16_t>(-unit);
    return p->Add(v);
  }
  TvValue v = TvValue::Real(n);
  v.unit = static_cast<std::int16_t>(unit);
  return p->Add(v);
}

std::int32_t tb_Measure(TbParse* p, std::int32_t v) {
  const std::int32_t k = p->At(v).kind;
  if (k == TV_INT || k == TV_LONG || k == TV_REAL) return v;
  if (!Ask(p, kBoxNumber, "")) return -1;
  return p->Add(TvValue::Real(1.0));
}

std::int32_t tb_FormatWidth(TbParse* p, std::int32_t v) {
  if (p->At(v).RealReading() >= 0) return v;
  if (!Ask(p, kBoxWidth, "0")) return -1;
  return p->Add(TvValue::Int(1));
}

std::int32_t tb_Count(TbParse* p, std::int32_t v) {
  const std::int32_t n = p->At(v).IntReading();
  if (n >= 0) return n;
  Ask(p, kBoxNegative, "0");
  return 0;
}

std::int32_t tb_Positive(TbParse* p, std::int32_t n) {
  if (n > 0) return n;
  Ask(p, kBoxNegative, "0");
  return 1;
}

std::int32_t tb_Binary(TbParse* p, int op, std::int32_t a, std::int32_t b) {
  TvRunState& r = R(p);
  const TvValue x = p->At(a), y = p->At(b);
  TvValue out;
  switch (op) {
    case T_OROR: {
      const bool t1 = TvValueIsTrue(r, x), t2 = TvValueIsTrue(r, y);
      out = TvValue::Int(t1 || t2 ? 1 : 0);
      break;
    }
    case T_ANDAND: {
      const bool t1 = TvValueIsTrue(r, x), t2 = TvValueIsTrue(r, y);
      out = TvValue::Int(t1 && t2 ? 1 : 0);
      break;
    }
    case T_EQ: case T_NE: case T_LT: case T_GT: case T_LE: case T_GE: {
      const std::int16_t c = TvValCompare(r, x, y);
      const bool t = op == T_EQ ? c == 0 : op == T_NE ? c != 0 : op == T_LT ? c == 1
                   : op == T_GT ? c == 2 : op == T_LE ? c != 2 : c != 1;
      out = TvValue::Int(t ? 1 : 0);
      break;
    }
    case T_PLUS: out = TvAdd(r, x, y); break;
    case T_MINUS: out = TvSub(r, x, y); break;
    case T_STAR: out = TvMul(r, x, y); break;
    case T_SLASH: out = TvDiv(r, x, y); break;
    default: out = TvPercent(r, x, y); break;
  }
  if (!r.Ok()) return -1;
  return p->Add(out);
}

std::int32_t tb_Unary(TbParse* p, int op, std::int32_t a) {
  TvRunState& r = R(p);
  const TvValue x = p->At(a);
  TvValue out;
  switch (op) {
    case T_PLUS: return a;
    case T_MINUS: out = TvMul(r, TvValue::Int(-1), x); break;
    case T_EXCL: out = TvValue::Int(TvValueIsTrue(r, x) ? 0 : 1); break;
    case KW80: out = TvValue::Int(TvTextIsAlpha(x.text) ? 1 : 0); break;
    case KW81: out = TvValue::Int(TvTextIsDigits(x.text) ? 1 : 0); break;
    default: out = TvValue::Int(TvTextIsBlank(x.text) ? 1 : 0); break;
  }
  if (!r.Ok()) return -1;
  return p->Add(out);
}

std::int32_t tb_Exists(TbParse* p, std::int32_t ref1, std::int32_t ref2) {
  TvRunState& r = R(p);
  const TvValue& a = p->At(ref1);
  RC rc;
  if (ref2 < 0) {
    rc = TvLoadInclude(r, a.text, nullptr, false, a.attr == 1, false);
  } else {
    const TvValue& b = p->At(ref2);
    rc = TvLoadInclude(r, b.text, &a.text, false, a.attr == 1 || b.attr == 1, false);
  }
  if (!r.Ok()) return -1;
  return p->Add(TvValue::Int(rc == RC_OK ? 1 : 0));
}

std::int32_t tb_SysVarRef(TbParse* p, std::int32_t n) {
  TvRunState& r = R(p);
  if (!Flush(p, false)) return -1;
  TvValue v = TvValue::Int(1);
  r.Fail(TvGetSysVarValue(r, n, &v));
  if (!r.Ok()) return -1;
  return p->Add(v);
}

std::int32_t tb_UsrVarRef(TbParse* p, std::int32_t name) {
  TvRunState& r = R(p);
  const std::string& n = p->At(name).text;
  TvValue v = TvValue::Int(1);
  if (Modes(p, TVF_DECLARE) && TvExistUsrVar(r, n, nullptr) != RC_OK) r.Fail(TvNewUsrVar(r, n));
  if (r.Ok() && !Modes(p, TVF_CHECK | TVF_INPUT)) r.Fail(TvGetUsrVar(r, n, &v));
  if (!r.Ok()) return -1;
  return p->Add(v);
}

std::int32_t tb_PosRef(TbParse* p, std::int32_t line, std::int32_t pos, std::int32_t block) {
  TvRunState& r = R(p);
  TvValue v = TvValue::Int(1);
  if (OutputModes(p)) r.Fail(TvGetUsrVarAt(r, line, pos, block < 0 ? r.blockName : p->At(block).text, &v));
  if (!r.Ok()) return -1;
  return p->Add(v);
}

std::int32_t tb_RefData(TbParse* p, std::int32_t v) {
  p->At(v).attr = 1;
  return v;
}

// ---- output, assignment, input ---------------------------------------------

bool tb_OutSys(TbParse* p, std::int32_t n) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  if (!Flush(p, false)) return false;
  TvValue v = TvValue::Int(1);
  r.Fail(TvGetSysVarValue(r, n, &v));
  if (r.Ok()) r.Fail(TvOutput(r, v, r.format));
  return r.Ok();
}

bool tb_OutName(TbParse* p, std::int32_t name) {
  TvRunState& r = R(p);
  const std::string& n = p->At(name).text;
  if (Modes(p, TVF_DECLARE) && TvExistUsrVar(r, n, nullptr) != RC_OK) r.Fail(TvNewUsrVar(r, n));
  if (r.Ok() && !Modes(p, TVF_CHECK | TVF_INPUT)) {
    TvValue v;
    r.Fail(TvGetUsrVar(r, n, &v));
    if (r.Ok() && OutputModes(p)) r.Fail(TvOutput(r, v, r.format));
  }
  return r.Ok();
}

bool tb_OutValue(TbParse* p, std::int32_t v) {
  TvRunState& r = R(p);
  if (OutputModes(p)) r.Fail(TvOutput(r, p->At(v), r.format));
  return r.Ok();
}

void tb_OutFormat(TbParse* p, bool left, std::int32_t w, bool hasN, std::int32_t n, std::int32_t c,
                  std::int32_t d) {
  TvFormat& f = R(p).format;
  f = TvFormat();
  f.leftAlign = left;
  if (w >= 0) {
    f.hasWidth = true;
    f.width = p->At(w);
  }
  f.decimals = hasN ? static_cast<std::int16_t>(std::clamp(n, 0, 99)) : -1;
  if (c >= 0) {
    f.hasX = true;
    f.x = p->At(c);
  }
  if (d >= 0) {
    f.hasY = true;
    f.y = p->At(d);
  }
}

void tb_FieldFormat(TbParse* p, bool hasW, std::int32_t w, bool hasN, std::int32_t n) {
  TvFormat& f = R(p).format;
  f = TvFormat();
  if (hasW) {
    f.hasWidth = true;
    f.width = TvValue::Long(w);
  }
  f.decimals = hasN ? static_cast<std::int16_t>(std::clamp(n - 1, -1, 99)) : -1;
}

bool tb_AssignSys(TbParse* p, std::int32_t n, std::int32_t v) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  const TvValue& x = p->At(v);
  if (x.kind == TV_TEXT) {
    r.Fail(TvPutSysVarText(r, n, x.text, true));
  } else if (x.kind == TV_INT || x.kind == TV_LONG || x.kind == TV_REAL) {
    const bool plain = n == 0 || n == 4 || n == 5;
    const double mm10 = TvValueInMM10(r, x, plain ? 0 : TV_UNIT_MM);
    if (r.Ok()) r.Fail(TvPutSysVar(r, n, mm10, true));
  } else if (!Ask(p, kBoxSysKind, "")) {
    return false;
  }
  return r.Ok();
}

bool tb_AssignName(TbParse* p, std::int32_t name, std::int32_t v) {
  TvRunState& r = R(p);
  const std::string& n = p->At(name).text;
  if (Modes(p, TVF_DECLARE)) {
    if (TvExistUsrVar(r, n, nullptr) != RC_OK) r.Fail(TvNewUsrVar(r, n));
  } else if (!Modes(p, TVF_CHECK)) {
    r.Fail(TvUpdateUsrVar(r, n, p->At(v), &r.format));
  }
  return r.Ok();
}

std::int32_t tb_KindNumber(TbParse* p, std::int32_t n) {
  if (n == 0 || n == 1 || n == 3 || n == 4) return n;
  Ask(p, kBoxKind, "");
  return 0;
}

std::int32_t tb_KindLetter(TbParse* p, std::int32_t name) {
  const std::string& w = p->At(name).text;
  if (w.size() > 1) {
    Ask(p, kBoxKind, w);
    return 'c';
  }
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(w[0])));
  if (c == 'a' || c == 'c' || c == 'n' || c == 't') return c;
  Ask(p, kBoxLetter, w);
  return 'c';
}

std::int32_t tb_InputKind(TbParse* p, std::int32_t number, std::int32_t letter) {
  if (letter < 0) return p->Add(TvValue::Long(number));
  if (number < 0) return p->Add(TvValue::Text(std::to_string(letter)));
  TvValue v;
  v.kind = TV_FORMAT;
  v.text = std::to_string(number);
  v.attr = static_cast<std::int16_t>(letter);
  return p->Add(v);
}

std::int32_t tb_Input(TbParse* p, std::int32_t kind, bool hasFormat, std::int32_t name, std::int32_t deflt) {
  TvRunState& r = R(p);
  const bool generated = name < 0;
  const std::string n = generated ? TvDefaultInputName(r) : p->At(name).text;
  const TvFormat options = r.format;
  const TvValue* d = deflt >= 0 ? &p->At(deflt) : nullptr;
  const TvValue* k = kind >= 0 ? &p->At(kind) : nullptr;
  TvValue dv, kv;
  if (d != nullptr) dv = *d;
  if (k != nullptr) kv = *k;
  TvValue v = TvCreateInput(r, n, generated, d ? &dv : nullptr, k ? &kv : nullptr, hasFormat ? &options : nullptr);
  if (!r.Ok()) return -1;
  return p->Add(v);
}

bool tb_InputEnd(TbParse* p, std::int32_t v) {
  TvRunState& r = R(p);
  const TvValue& x = p->At(v);
  if ((x.attr == 3 || x.attr == 4) && x.text.empty()) {
    // The line of an empty field of these kinds is not printed.
    r.line.clear();
    r.lineXOff = 0;
    if (TvSource* s = r.Top()) {
      const std::size_t e = s->text->find_first_of("\r\n", s->pos);
      s->pos = e == std::string::npos ? s->text->size() : e;
    }
  }
  return r.Ok();
}

// ---- layout and flow --------------------------------------------------------

bool tb_HeaderStart(TbParse* p, bool footer, std::int32_t from, std::int32_t to) {
  TvRunState& r = R(p);
  const std::int16_t f = from >= 0 ? Number16(p->At(from)) : 1;
  const std::int16_t t = to >= 0 ? Number16(p->At(to)) : 32767;
  r.Fail(TvCreateNewHeaderFooter(r, footer ? r.footers : r.headers, footer ? TVS_PFOOTER : TVS_PHEADER, f, t));
  return r.Ok();
}

bool tb_HeaderEnd(TbParse* p, bool footer) {
  TvRunState& r = R(p);
  const std::uint16_t flag = footer ? TVS_PFOOTER : TVS_PHEADER;
  std::vector<std::shared_ptr<TvHeaderFooter>>& list = footer ? r.footers : r.headers;
  r.section &= static_cast<std::uint16_t>(~flag);
  if (list.empty()) {
    const TvKeyword* k = TvFindKeyWord(r, footer ? KW36 : KW34);
    Ask(p, kBoxNoStart, k ? k->text : "");
    r.Fail(131);
    return false;
  }
  if (list.front()->body.empty()) {
    list.clear();
  } else if (!OutputModes(p)) {
    // A check or measuring run covers the body once.
    r.section |= flag;
    const std::string body = list.front()->body;
    r.Fail(TvScanText(r, body, static_cast<std::uint16_t>(r.runFlags | TVF_HEADER)));
    r.section &= static_cast<std::uint16_t>(~flag);
  }
  return r.Ok();
}

bool tb_TableStart(TbParse* p, bool columns) {
  TvRunState& r = R(p);
  r.columnMode = columns;
  r.tabHeader.reset();
  r.tabFooter.reset();
  r.tableTabs.clear();
  r.hasTableTabs = false;
  if (!Modes(p, TVF_CHECK | TVF_INPUT) && !r.line.empty()) r.Fail(TvPrintCurrentLine(r, true, false, false));
  // The rows of a table are laid out on a started page.
  if (OutputModes(p) && r.Ok() && r.sysVal[4] <= 0) r.Fail(TvPrintNewPage(r, false));
  r.section |= TVS_TABLE;
  TvCheckChangeTabCol(r, KW38);
  return r.Ok();
}

std::int32_t tb_PosList(TbParse* p, std::int32_t list, std::int32_t v) {
  TvRunState& r = R(p);
  std::int32_t id = list;
  if (id < 0) {
    TvValue l;
    l.kind = TV_FORMAT;  // a list holder: its positions are the text's numbers
    id = p->Add(l);
  }
  if (!OutputModes(p)) return id;
  const double mm10 = TvValueInMM10(r, p->At(v), TV_UNIT_MM);
  if (!r.Ok()) return -1;
  double width = 0;
  width = r.sysVal[6];
  if (std::fabs(mm10) > width) {
    if (!Ask(p, kBoxPosWidth, "")) return -1;
    return id;
  }
  TvValue& l = p->At(id);
  l.text += std::to_string(static_cast<std::int32_t>(mm10)) + " ";
  return id;
}

namespace {

// The positions a list holder collected, sorted by their absolute value.
std::vector<std::int32_t> Positions(TbParse* p, std::int32_t list) {
  std::vector<std::int32_t> out;
  const std::string& t = p->At(list).text;
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t e = t.find(' ', i);
    out.push_back(static_cast<std::int32_t>(std::strtol(t.substr(i, e - i).c_str(), nullptr, 10)));
    i = e + 1;
  }
  std::stable_sort(out.begin(), out.end(), [](std::int32_t a, std::int32_t b) { return std::abs(a) < std::abs(b); });
  return out;
}

}  // namespace

bool tb_TableColumns(TbParse* p, std::int32_t list) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  if (r.hasTableTabs) {
    r.Fail(131);
    tb_ParseError(p, "");
    return false;
  }
  r.tableTabs = Positions(p, list);
  r.hasTableTabs = true;
  TvCheckChangeTabCol(r, 0);
  return r.Ok();
}

bool tb_TableEnd(TbParse* p) {
  TvRunState& r = R(p);
  r.tabHeader.reset();
  if (!Modes(p, TVF_CHECK | TVF_INPUT) && !r.line.empty()) r.Fail(TvPrintCurrentLine(r, true, false, false));
  TvCheckChangeTabCol(r, KW39);
  r.curX = r.sysVal[8];
  if (const auto tf = r.tabFooter; r.Ok() && tf && OutputModes(p)) {
    const TvFont keep = r.font;
    r.font = tf->font;
    TvSelectFont(r);
    r.section |= TVS_TFOOTER;
    const std::string body = tf->body;
    r.Fail(TvScanText(r, body, static_cast<std::uint16_t>(r.runFlags | TVF_HEADER)));
    r.section &= static_cast<std::uint16_t>(~TVS_TFOOTER);
    r.font = keep;
    TvSelectFont(r);
    r.curX = r.sysVal[8];
  }
  r.section &= static_cast<std::uint16_t>(~TVS_TABLE);
  r.tableTabs.clear();
  r.hasTableTabs = false;
  r.tabFooter.reset();
  return r.Ok();
}

bool tb_TabBlockStart(TbParse* p, bool footer) {
  TvRunState& r = R(p);
  TvCheckChangeTabCol(r, KW40);
  const std::uint16_t flag = footer ? TVS_TFOOTER : TVS_THEADER;
  r.section |= flag;
  (footer ? r.tabFooter : r.tabHeader).reset();
  TvSource* s = r.Top();
  if (s == nullptr) return false;
  std::size_t end = 0;
  r.Fail(TvGetEndOfHeaderFooter(r, flag, *s->text, s->pos, &end));
  if (!r.Ok()) return false;
  std::string body = s->text->substr(s->pos, end - s->pos);
  if (!body.empty() && body[0] == '@') {
    std::size_t k = 1;
    if (k < body.size() && (body[k] == '\r' || body[k] == '\n')) {
      const char c = body[k++];
      if (k < body.size() && (body[k] == '\r' || body[k] == '\n') && body[k] != c) ++k;
      body.erase(0, k);
    }
  }
  // The body's lines are skipped by the walk: count them.
  for (std::size_t i = s->pos; i < end; ++i)
    if ((*s->text)[i] == '\n') {
      ++s->line;
      s->lineStart = i + 1;
    }
  s->pos = end;
  if (body.empty()) return true;
  auto block = std::make_shared<TvHeaderFooter>();
  block->body = body;
  block->font = r.font;
  (footer ? r.tabFooter : r.tabHeader) = std::move(block);
  if (const auto th = r.tabHeader; !footer && OutputModes(p)) {
    const double h = TvHeaderFooterHeight(r, *th) + TvGetLineHeight(r);
    if (TvBlockDoesNotFit(r, h)) {
      r.Fail(TvPrintNewPage(r, false));
    } else {
      const TvFont keep = r.font;
      r.font = th->font;
      TvSelectFont(r);
      r.Fail(TvScanText(r, th->body, static_cast<std::uint16_t>(r.runFlags | TVF_HEADER)));
      r.font = keep;
      TvSelectFont(r);
    }
  }
  return r.Ok();
}

bool tb_TabBlockEnd(TbParse* p, bool footer) {
  TvRunState& r = R(p);
  if (footer && !OutputModes(p) && r.tabFooter) {
    r.section |= TVS_TFOOTER;
    const std::string body = r.tabFooter->body;
    r.Fail(TvScanText(r, body, static_cast<std::uint16_t>(r.runFlags | TVF_HEADER)));
  }
  r.section &= static_cast<std::uint16_t>(~(footer ? TVS_TFOOTER : TVS_THEADER));
  return r.Ok();
}

bool tb_Tabulator(TbParse* p, std::int32_t list) {
  TvRunState& r = R(p);
  if (!Modes(p, TVF_CHECK | TVF_INPUT) && !Flush(p, false)) return false;
  r.pageTabs.clear();
  if (list >= 0 && OutputModes(p)) r.pageTabs = Positions(p, list);
  return r.Ok();
}

bool tb_LineBlock(TbParse* p, std::int32_t n) {
  TvRunState& r = R(p);
  if (n < 1) {
    if (!Ask(p, kBoxWidth, "1")) return false;
    n = 1;
  }
  if (Modes(p, TVF_LINEBLOCK)) {
    r.Box(kBoxNestedBlock, "", true);
    r.Fail(131);
    return false;
  }
  if (!OutputModes(p)) return true;
  r.section |= TVS_LINEBLOCK;
  if (!r.line.empty() && TvCheckChangeTabCol(r, 13) != 0) r.Fail(TvPrintCurrentLine(r, true, false, false));
  TvSource* s = r.Top();
  std::string rest = s != nullptr ? s->text->substr(s->pos) : std::string();
  if (!rest.empty() && rest[0] == '@' && rest.size() > 1 && (rest[1] == '\r' || rest[1] == '\n')) rest.erase(0, 1);
  if (r.Ok()) {
    r.lineLimit = n;
    r.Fail(TvScanText(r, rest, TVF_LINEBLOCK));
    if (r.Ok() && r.lineLimit > 0) r.Fail(TvPrintNewPage(r, false));
  }
  r.section &= static_cast<std::uint16_t>(~TVS_LINEBLOCK);
  return r.Ok();
}

bool tb_NewLines(TbParse* p, std::int32_t n) {
  TvRunState& r = R(p);
  if (n < 1) {
    if (!Ask(p, kBoxNegCount, "")) return false;
    n = 1;
  }
  if (!OutputModes(p)) return true;
  for (std::int32_t i = 0; i < n && r.Ok(); ++i)
    if (TvCheckChangeTabCol(r, 13) != 0) r.Fail(TvPrintCurrentLine(r, true, false, false));
  return r.Ok();
}

bool tb_PageFeed(TbParse* p) {
  TvRunState& r = R(p);
  if (!r.line.empty()) r.Fail(TvPrintCurrentLine(r, true, false, false));
  if (r.Ok()) r.Fail(TvPrintNewPage(r, false));
  return r.Ok();
}

bool tb_Position(TbParse* p, std::int32_t x, std::int32_t y) {
  TvRunState& r = R(p);
  if (!Flush(p, true)) return false;
  if (x >= 0) {
    const double v = TvValueInMM10(r, p->At(x), TV_UNIT_MM);
    if (r.Ok()) r.Fail(TvPutSysVar(r, 13, v, true));
  }
  if (y >= 0 && r.Ok()) {
    const double v = TvValueInMM10(r, p->At(y), TV_UNIT_MM);
    if (r.Ok()) r.Fail(TvPutSysVar(r, 14, v, true));
  }
  return r.Ok();
}

void tb_Coordinates(TbParse* p, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  TvRunState& r = R(p);
  const std::int32_t ids[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) p->coords[i] = ids[i] < 0 ? 0 : TvValueInMM10(r, p->At(ids[i]), TV_UNIT_MM);
}

bool tb_Draw(TbParse* p, int kind, std::int32_t style, std::int32_t colour, std::int32_t fill,
             std::int32_t fillColour) {
  TvRunState& r = R(p);
  (void)colour;
  (void)fillColour;
  if (!OutputModes(p)) return r.Ok();
  r.Fail(TvDraw(r, kind, p->coords[0], p->coords[1], p->coords[2], p->coords[3], style < 0 ? 1 : style,
                fill < 0 ? 0 : fill));
  return r.Ok();
}

bool tb_Bitmap(TbParse* p, std::int32_t file) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return r.Ok();
  r.Fail(TvBitmap(r, p->coords[0], p->coords[1], p->coords[2], p->coords[3], p->At(file).text));
  return r.Ok();
}

bool tb_Colour(TbParse* p, bool second, std::int32_t rgb) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  if (!Flush(p, false)) return false;
  // The first colour is the text's; the second has no use on a page.
  if (!second) return true;
  r.font.font.red = static_cast<std::uint8_t>(rgb >> 16 & 255);
  r.font.font.green = static_cast<std::uint8_t>(rgb >> 8 & 255);
  r.font.font.blue = static_cast<std::uint8_t>(rgb & 255);
  return true;
}

bool tb_Attribute(TbParse* p, char which, int value) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  switch (which) {
    case 'A': r.font.font.bold = value != 0; break;
    case 'B': r.font.font.italic = value != 0; break;
    case 'C': r.font.font.underline = value == 3; break;
    default:
      r.font.fixedPitch = value != 0;
      r.attrD = value != 0;
      TvSelectFont(r);
      break;
  }
  return true;
}

bool tb_Reset(TbParse* p) {
  TvRunState& r = R(p);
  if (Modes(p, TVF_CHECK | TVF_DECLARE | TVF_MEASURE | TVF_INPUT)) return true;
  r.headers.clear();
  r.footers.clear();
  r.pageTabs.clear();
  r.tabHeader.reset();
  r.tabFooter.reset();
  r.tableTabs.clear();
  r.hasTableTabs = false;
  r.sysVal[0] = 1.0;
  r.sysVal[5] = 1.0;
  return true;
}

bool tb_Font(TbParse* p, std::int32_t v) {
  TvRunState& r = R(p);
  const TvValue& x = p->At(v);
  if (x.kind != TV_INT && x.kind != TV_LONG && x.kind != TV_REAL) {
    if (!Ask(p, kBoxNumber, "")) return false;
  }
  if (OutputModes(p)) r.Fail(TvSwitchToFont(r, Number16(x)));
  return r.Ok();
}

void tb_PrinterSetting(TbParse* p, int on) { R(p).pageSetting = on; }

bool tb_Tray(TbParse* p, std::int32_t name, std::int32_t number) {
  TvRunState& r = R(p);
  if (!OutputModes(p) || !r.printEnabled || !r.printerReady) return true;
  // The page model's trays are numbered; a named tray is one of "1".."9".
  std::int32_t n = number;
  if (name >= 0) {
    const std::string& t = p->At(name).text;
    n = t.size() == 1 && t[0] >= '1' && t[0] <= '9' ? t[0] - '0' : -1;
  }
  if (n < 0 || n > 9) {
    if (!r.Box(68, name >= 0 ? p->At(name).text : std::to_string(number), true)) r.Fail(10);
    return r.Ok();
  }
  r.tray = static_cast<std::int16_t>(n);
  return true;
}

bool tb_Protocol(TbParse* p, std::int32_t text) {
  TvRunState& r = R(p);
  if (Modes(p, TVF_CHECK)) return true;
  if (text < 0) {
    TvProtocol(r, res_String(TV_PROT, 226));
    r.protocolFile.clear();
    return true;
  }
  if (!TvSetProtocolFile(r, p->At(text).text)) return r.Ok();
  TvProtocol(r, res_String(TV_PROT, 225));
  return r.Ok();
}

bool tb_Include(TbParse* p, bool fast, std::int32_t ref1, std::int32_t ref2) {
  TvRunState& r = R(p);
  if (Modes(p, fast ? (TVF_CHECK | TVF_INPUT) : TVF_CHECK)) return true;
  if (!Modes(p, TVF_INPUT) && !Flush(p, false)) return false;
  const TvValue& a = p->At(ref1);
  RC rc;
  if (ref2 < 0) {
    rc = TvLoadInclude(r, a.text, nullptr, true, a.attr == 1, fast);
  } else {
    const TvValue& b = p->At(ref2);
    rc = TvLoadInclude(r, b.text, &a.text, true, a.attr == 1 || b.attr == 1, fast);
  }
  r.Fail(rc);
  return r.Ok();
}

bool tb_Macro(TbParse* p, std::int32_t v) {
  TvRunState& r = R(p);
  if (Modes(p, TVF_CHECK)) return true;
  if (!Modes(p, TVF_INPUT) && !Flush(p, false)) return false;
  const std::string text = p->At(v).text;
  r.Fail(TvScanText(r, text, r.runFlags));
  return r.Ok();
}

bool tb_JumpLabel(TbParse* p, std::int32_t name, std::int32_t cond) {
  TvRunState& r = R(p);
  if (!OutputModes(p)) return true;
  if (!TvValueIsTrue(r, p->At(cond)) || !r.Ok()) return r.Ok();
  if (++r.jumps > TV_MAX_JUMPS) {
    r.Box(73, std::to_string(TV_MAX_JUMPS), false);
    r.Fail(131);
    return false;
  }
  if (!TvJumpToLabel(r, p->At(name).text)) r.Fail(131);
  return r.Ok();
}

bool tb_JumpLines(TbParse* p, std::int32_t n, std::int32_t cond) {
  TvRunState& r = R(p);
  if (n < 1) {
    if (!Ask(p, kBoxLineCount, "")) return false;
    n = 1;
  }
  if (TvValueIsTrue(r, p->At(cond))) {
    r.skipMode = 3;
    r.skipCount = n;
  } else {
    r.skipMode = 0;
    r.skipCount = 0;
  }
  return r.Ok();
}

bool tb_Declare(TbParse* p, std::int32_t name) {
  TvRunState& r = R(p);
  const std::string& n = p->At(name).text;
  if (Modes(p, TVF_DECLARE) && TvExistUsrVar(r, n, nullptr) != RC_OK) r.Fail(TvNewUsrVar(r, n));
  if (r.Ok() && !Modes(p, TVF_CHECK | TVF_INPUT)) r.Fail(TvProtectUsrVar(r, Upper(n), true));
  return r.Ok();
}
