// The line-block driver: walks a template text, gathers words for the line
// assembly and hands every bracketed command to the parser; includes, labels
// and jumps, and the font switch.
#include <algorithm>
#include <cctype>

#include "base/ut_error.h"
#include "print/tb_action.h"
#include "print/tb_run.h"

namespace {

constexpr std::uint16_t kBoxLevel = 35, kBoxInclude = 59, kBoxFont = 67, kBoxLabel = 78, kBoxLabelLong = 88,
                        kBoxLabelBracket = 89, kBoxLabelTwice = 91, kBoxCaseRight = 75;
constexpr std::int32_t kLabelToken = 353;  // the label keyword

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// Saves what a nested scan may change and puts it back when the scan ends.
// Calls with a bit of 0x34 (measuring, line-block check, headers and footers)
// keep the run as it was; the others only the walk's own position and names.
class TvContext {
 public:
  TvContext(TvRunState& r, std::uint16_t flags) : m_r(r), m_flags(flags) {
    m_line = r.varLine;
    m_pos = r.varPos;
    m_first = r.firstPage;
    m_last = r.lastPage;
    m_name = r.blockName;
    m_runFlags = r.runFlags;
    m_print = r.printEnabled;
    m_skipMode = r.skipMode;
    m_skipCount = r.skipCount;
    if (Preserving()) {
      std::copy(r.sysVal, r.sysVal + 12, m_sys);
      m_tabHeader = r.tabHeader;
      m_tabFooter = r.tabFooter;
      m_keepVars = (r.runFlags & TVF_DECLARE) == 0;
      if (m_keepVars)
        for (const auto& v : r.usrVars) m_vars.push_back(std::make_unique<TvUsrVar>(*v));
      m_headers = r.headers;
      m_footers = r.footers;
      m_pageTabs = r.pageTabs;
      m_tableTabs = r.tableTabs;
      m_hasTableTabs = r.hasTableTabs;
      m_tabLeft = r.tabLeft;
      m_tabRight = r.tabRight;
      m_rowTop = r.rowTop;
      m_rowAdvance = r.rowAdvance;
      m_cellState = r.cellState;
      m_colStop = r.colStop;
      // The nested text starts a line of its own.
      m_pending.swap(r.line);
      m_lineXOff = r.lineXOff;
      m_lineStarted = r.lineStarted;
      r.lineXOff = 0;
      r.lineStarted = false;
    }
    m_x = r.curX;
    m_y = r.curY;
  }

  ~TvContext() {
    TvRunState& r = m_r;
    if (Preserving()) {
      std::copy(m_sys, m_sys + 12, r.sysVal);
      r.tabHeader = std::move(m_tabHeader);
      r.tabFooter = std::move(m_tabFooter);
      r.cache.clear();
      if (m_keepVars) r.usrVars = std::move(m_vars);
      r.headers = std::move(m_headers);
      r.footers = std::move(m_footers);
      r.pageTabs = std::move(m_pageTabs);
      r.tableTabs = std::move(m_tableTabs);
      r.hasTableTabs = m_hasTableTabs;
      r.tabLeft = m_tabLeft;
      r.tabRight = m_tabRight;
      r.rowTop = m_rowTop;
      r.rowAdvance = m_rowAdvance;
      r.cellState = m_cellState;
      r.colStop = m_colStop;
      r.line.swap(m_pending);
      r.lineXOff = m_lineXOff;
      r.lineStarted = m_lineStarted;
    }
    if (m_flags & (TVF_MEASURE | TVF_LINEBLOCK)) {
      r.curX = m_x;
      r.curY = m_y;
    }
    r.varLine = m_line;
    r.varPos = m_pos;
    r.firstPage = m_first;
    r.lastPage = m_last;
    r.blockName = m_name;
    r.runFlags = m_runFlags;
    r.printEnabled = m_print;
    r.skipMode = m_skipMode;
    r.skipCount = m_skipCount;
  }

  TvContext(const TvContext&) = delete;
  TvContext& operator=(const TvContext&) = delete;

 private:
  bool Preserving() const { return (m_flags & (TVF_MEASURE | TVF_LINEBLOCK | TVF_HEADER)) != 0; }

  TvRunState& m_r;
  std::uint16_t m_flags;
  std::int32_t m_line, m_pos, m_skipMode, m_skipCount;
  std::int16_t m_first, m_last;
  std::string m_name;
  std::uint16_t m_runFlags;
  bool m_print;
  double m_sys[12] = {};
  std::shared_ptr<TvHeaderFooter> m_tabHeader, m_tabFooter;
  bool m_keepVars = false;
  std::vector<std::unique_ptr<TvUsrVar>> m_vars;
  std::vector<std::shared_ptr<TvHeaderFooter>> m_headers, m_footers;
  std::vector<std::int32_t> m_pageTabs, m_tableTabs;
  bool m_hasTableTabs = false;
  double m_tabLeft = -1, m_tabRight = -1, m_rowTop = 0, m_rowAdvance = 0;
  std::int32_t m_cellState = 0, m_colStop = 0;
  std::vector<TvLineSegment> m_pending;
  double m_lineXOff = 0;
  bool m_lineStarted = false;
  double m_x = 0, m_y = 0;
};

// Pops the walk's text source when the walk ends, however it ends.
struct SourceGuard {
  TvRunState& r;
  ~SourceGuard() { r.sources.pop_back(); }
};

}  // namespace

std::int32_t TvScanText(TvRunState& r, const std::string& text, std::uint16_t flags) {
  return TvScanText(r, std::make_shared<const std::string>(text), flags);
}

std::int32_t TvScanText(TvRunState& r, std::shared_ptr<const std::string> text, std::uint16_t flags) {
  if (!r.Ok()) return r.resultCode;
  if (r.level >= TV_MAX_LEVEL) {
    r.Box(kBoxLevel, std::to_string(TV_MAX_LEVEL), false);
    r.Fail(9);
    return 3;
  }
  TvContext context(r, flags);
  ++r.level;
  r.runFlags |= flags;
  r.section |= TVS_TEXT;
  r.skipMode = r.skipCount = 0;
  const double page = r.sysVal[4];
  r.printEnabled = (r.runFlags & 0x57) == 0 && r.firstPage <= page && page <= r.lastPage;
  const bool output = (r.runFlags & TVF_NOOUTPUT) == 0;
  const std::int32_t limit = r.lineLimit;
  TvSource src;
  src.text = text;
  r.sources.push_back(src);
  SourceGuard guard{r};
  r.varLine = 1;
  r.varPos = 0;
  std::int32_t lines = 0;
  std::string word;
  const std::string& t = *text;
  auto S = [&]() -> TvSource& { return r.sources.back(); };
  auto countLine = [&]() {
    ++r.varLine;
    r.varPos = 0;
    ++lines;
    ++S().line;
  };

  while (r.Ok() && !r.stop && S().pos < t.size()) {
    if (r.lastPage < r.sysVal[4]) break;
    if ((flags & TVF_LINEBLOCK) && lines >= limit) break;
    std::size_t& pos = S().pos;
    if (pos + 1 < t.size() && LineEnd(t[pos]) && LineEnd(t[pos + 1]) && t[pos] != t[pos + 1]) ++pos;
    if (t[pos] == '@' && pos + 1 == t.size()) {
      ++pos;
      continue;
    }
    const char c = t[pos];
    if (LineEnd(c)) {
      countLine();
      S().lineStart = pos + 1;
      if (output) {
        r.Fail(TvAddWordToLine(r, word, -1, false));
        word.clear();
        if (TvCheckChangeTabCol(r, 13) != 0 && r.Ok()) r.Fail(TvPrintCurrentLine(r, true, false, false));
      }
    } else if (c == ' ') {
      if (output) {
        TvCheckChangeTabCol(r, ' ');
        word += ' ';
        r.Fail(TvAddWordToLine(r, word, -1, false));
        word.clear();
      }
    } else if (c == '~') {
      if (output) {
        r.Fail(TvAddWordToLine(r, word, -1, false));
        word.clear();
        if (TvCheckChangeTabCol(r, '~') != 0) word = "~";
      }
    } else if (c == '[') {
      r.section &= static_cast<std::uint16_t>(~TVS_TEXT);
      if (output) r.Fail(TvAddWordToLine(r, word, -1, false));
      word.clear();
      ++r.varPos;
      const std::size_t start = pos;
      const int failed = r.Ok() ? TvParseCommand(r) : 1;
      r.section |= TVS_TEXT;
      std::size_t& p = S().pos;
      if (failed != 0 && r.resultCode != TV_RC_SKIP && r.resultCode != TV_RC_CANCEL) {
        if (!r.errorShown) r.errorShown = true;
        r.Fail(131);
        r.stop = true;
        break;
      }
      if (r.resultCode == TV_RC_SKIP) {
        // The rest of the block is skipped.
        r.resultCode = 0;
        // The search starts on the last character the lexer read: the command's
        // own "]" when it was read already.
        const std::size_t close = t.find(']', std::max(p, start + 2) - 1);
        p = close == std::string::npos ? t.size() : close + 1;
      }
      bool continued = false;
      if (p + 1 < t.size() && t[p] == '@' && LineEnd(t[p + 1])) {
        const char e = t[p + 1];
        p += 2;
        if (p < t.size() && LineEnd(t[p]) && t[p] != e) ++p;
        countLine();
        S().lineStart = p;
        continued = true;
      }
      if (r.skipMode == 3 && output) {
        if (!continued) ++r.skipCount;
        while (r.skipCount > 0 && p < t.size()) {
          if (LineEnd(t[p])) {
            const char e = t[p++];
            if (p < t.size() && LineEnd(t[p]) && t[p] != e) ++p;
            countLine();
            S().lineStart = p;
            --r.skipCount;
          } else {
            ++p;
          }
        }
        r.skipCount = 0;
        r.skipMode = 0;
      }
      continue;
    } else if (output) {
      word += c;
    }
    ++S().pos;
  }

  std::int32_t result = 0;
  if (flags & (TVF_MEASURE | TVF_LINEBLOCK)) r.lineLimit = static_cast<std::int32_t>(r.sysVal[4] - page);
  if (r.resultCode == TV_RC_CANCEL) r.resultCode = 0;
  if (output && r.Ok() && !word.empty()) r.Fail(TvAddWordToLine(r, word, -1, false));
  if ((!r.line.empty() || r.level == 1) && r.Ok() && (r.runFlags & (TVF_NOOUTPUT | TVF_INCLUDE)) == 0) {
    const bool finish = r.level == 1 && (r.section & (TVS_PFOOTER | TVS_TFOOTER)) == 0;
    r.Fail(TvPrintCurrentLine(r, true, finish, false));
    if (r.resultCode == TV_RC_CANCEL) r.resultCode = 0;
  }
  --r.level;
  result = r.resultCode;
  return result;
}

RC TvLoadInclude(TvRunState& r, const std::string& name, const std::string* caseNo, bool load, bool refData,
                 bool fast) {
  if (name.empty()) return RC_PARAM;
  const std::string n = Upper(name);
  if (r.blocks.getText == nullptr) {
    static bool reported = false;
    return ut_NotWired("TvLoadInclude", &reported);
  }
  // A block of another case needs the user's right to that case.
  if (caseNo != nullptr && !refData && *caseNo != r.caseNo &&
      (r.blocks.mayReadCase == nullptr || !r.blocks.mayReadCase(r.blocks.context, *caseNo))) {
    if (!load) return RC_NOROW;
    r.Box(kBoxCaseRight, *caseNo, false);
    return RC_TV_COMMAND;
  }
  std::string text;
  RC rc;
  if (refData) {
    rc = r.blocks.getText(r.blocks.context, n, "", r.country, r.language, true, &text);
  } else if (caseNo != nullptr) {
    rc = r.blocks.getText(r.blocks.context, n, *caseNo, r.country, r.language, false, &text);
  } else {
    rc = r.blocks.getText(r.blocks.context, n, "", r.country, r.language, false, &text);
    if (rc == RC_NOROW && !r.caseNo.empty())
      rc = r.blocks.getText(r.blocks.context, n, r.caseNo, r.country, r.language, false, &text);
  }
  if (rc == RC_NOROW) {
    if (!load) return RC_NOROW;
    if (r.runFlags & (TVF_CHECK | TVF_DECLARE)) return RC_OK;
    return r.Box(kBoxInclude, n, true) ? rc_From(static_cast<unsigned>(TV_RC_SKIP) & 0xFFFFu) : RC_NOROW;
  }
  if (rc != RC_OK || !load || (r.runFlags & TVF_CHECK)) return rc;
  const std::string keep = r.blockName;
  r.blockName = n;
  auto shared = std::make_shared<const std::string>(std::move(text));
  std::int32_t result;
  if (fast) {
    result = TvFastScan(r, *shared);
  } else if (!TvNewLabelMap(r, n, r.caseNo, shared)) {
    result = 3;
  } else {
    result = TvScanText(r, shared, TVF_INCLUDE);
  }
  r.blockName = keep;
  return rc_From(static_cast<unsigned>(result) & 0xFFFFu);
}

bool TvNewLabelMap(TvRunState& r, const std::string& name, const std::string& caseNo,
                   std::shared_ptr<const std::string> text) {
  if (name.empty()) return false;
  const std::string key = Lower(name + caseNo);
  TvLabelMap map;
  map.text = text;
  const TvKeyword* k = TvFindKeyWord(r, kLabelToken);
  if (k != nullptr && !k->text.empty()) {
    const std::string low = Lower(*text);
    std::int32_t line = 1;
    std::size_t counted = 0, lineStart = 0;
    for (std::size_t at = low.find(k->text); at != std::string::npos; at = low.find(k->text, at + 1)) {
      std::size_t i = at + k->text.size();
      while (i < low.size() && low[i] == ' ') ++i;
      const std::size_t e = low.find_first_of(" ]", i);
      const std::string label = low.substr(i, e == std::string::npos ? std::string::npos : e - i);
      if (label.size() >= 65) {
        r.Box(kBoxLabelLong, label.substr(0, 64), false);
        return false;
      }
      const std::size_t close = low.find(']', i);
      if (close == std::string::npos) {
        r.Box(kBoxLabelBracket, label, false);
        return false;
      }
      for (; counted <= close && counted < low.size(); ++counted) {
        if (LineEnd(low[counted])) {
          if (counted + 1 < low.size() && LineEnd(low[counted + 1]) && low[counted + 1] != low[counted]) ++counted;
          ++line;
          lineStart = counted + 1;
        }
      }
      if (map.labels.count(label) != 0) r.Box(kBoxLabelTwice, label, true);
      map.labels[label] = TvLabel{close + 1, line, lineStart};
    }
  }
  r.labelMaps[key] = std::move(map);
  return true;
}

bool TvJumpToLabel(TvRunState& r, const std::string& label) {
  const auto m = r.labelMaps.find(Lower(r.blockName + r.caseNo));
  TvSource* s = r.Top();
  if (m != r.labelMaps.end() && s != nullptr && m->second.text.get() == s->text.get()) {
    const auto l = m->second.labels.find(Lower(label));
    if (l != m->second.labels.end()) {
      s->pos = l->second.pos;
      s->line = l->second.line;
      s->lineStart = l->second.lineStart;
      return true;
    }
  }
  r.Box(kBoxLabel, label, false);
  return false;
}

RC TvSwitchToFont(TvRunState& r, std::int32_t number) {
  if (number < 1) return RC_PARAM;
  TvFont f;
  if (r.fontReader == nullptr) {
    static bool reported = false;
    (void)ut_NotWired("TvSwitchToFont", &reported);
  }
  if (r.fontReader == nullptr || !r.fontReader(r.fontContext, number, &f)) {
    return r.Box(kBoxFont, std::to_string(number), true) ? RC_OK : RC_NOROW;
  }
  f.fixedPitch = r.attrD;
  r.font = f;
  TvSelectFont(r);
  return RC_OK;
}
