// Line assembly, tab stops and TAB-table columns, page output with page
// headers and footers, value output, drawing and the fast text output.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "print/tb_run.h"

namespace {

constexpr std::uint16_t kBoxOutputKind = 33, kBoxFeed = 44, kBoxEndMissing = 66, kBoxNoBody = 32, kBoxPicture = 69,
                        kBoxPages = 73;
constexpr std::int32_t kGrid = 125;  // the tab grid: 12.5 mm

double SegWidth(TvRunState& r, TvLineSegment& s) {
  if (s.width >= 0) return s.width;
  const std::string t = !s.text.empty() && s.text[0] == '~' ? s.text.substr(1) : s.text;
  double w = r.device ? r.device->TextWidth(s.font, t) : 0;
  if (s.fixedWidth > 0 && (s.rightAlign || w > s.fixedWidth)) w = s.fixedWidth;
  s.width = w;
  return w;
}

// Cuts the text (after a tab mark) to the width; right-aligned texts are
// padded with blanks in front up to it.
void FitToWidth(TvRunState& r, TvLineSegment& s, std::int32_t width) {
  s.fixedWidth = width;
  s.width = -1;
  if (r.device == nullptr || width <= 0) return;
  const bool tab = !s.text.empty() && s.text[0] == '~';
  std::string t = tab ? s.text.substr(1) : s.text;
  while (!t.empty() && r.device->TextWidth(s.font, t) > width) t.pop_back();
  if (s.rightAlign) {
    const double blank = std::max(1.0, r.device->TextWidth(s.font, " "));
    const double missing = width - r.device->TextWidth(s.font, t);
    if (missing >= blank) t.insert(0, static_cast<std::size_t>(missing / blank), ' ');
  }
  s.text = tab ? "~" + t : t;
}

TvLineSegment MakeSegment(TvRunState& r, const std::string& text) {
  TvLineSegment s;
  s.text = text;
  s.font = r.font;
  return s;
}

double Left(TvRunState& r) { return r.sysVal[8]; }
double RightEdge(TvRunState& r) { return r.sysVal[6] - r.sysVal[9]; }

// -1 when the text fits on the line; else the number of its characters that do.
std::int32_t FindLineBreak(TvRunState& r, const std::string& text, std::int32_t width, bool* tabConsumed) {
  *tabConsumed = false;
  if (text.empty()) return -1;
  TvLineSegment seg = MakeSegment(r, text);
  if (width > 0) FitToWidth(r, seg, width);
  double x = Left(r) + r.lineXOff;
  std::string body = seg.text;
  if (body[0] == '~') {
    body.erase(0, 1);
    seg.text = body;
    seg.width = -1;
    x = TvGetNextTabPos(r, static_cast<std::int32_t>(std::max(0.0, x)), &seg, nullptr);
    *tabConsumed = true;
  }
  if (x >= RightEdge(r)) return *tabConsumed ? 1 : 0;
  if (x + SegWidth(r, seg) <= RightEdge(r) + 0.001) return -1;
  auto fits = [&](std::size_t n) { return x + r.device->TextWidth(seg.font, body.substr(0, n)) <= RightEdge(r) + 0.001; };
  std::size_t n = std::max<std::size_t>(1, body.size() / 2);
  if (fits(n)) {
    while (n < body.size() && fits(n + 1)) ++n;
  } else {
    while (n > 0 && !fits(n)) --n;
  }
  return static_cast<std::int32_t>(n);
}

// Keeps a definition alive while a nested scan may replace the lists.
std::shared_ptr<TvHeaderFooter> Hold(const std::vector<std::shared_ptr<TvHeaderFooter>>& list, TvHeaderFooter* hf) {
  for (const auto& p : list)
    if (p.get() == hf) return p;
  return nullptr;
}

double FooterReserve(TvRunState& r, bool withTable) {
  double h = 0;
  if ((r.section & (TVS_PHEADER | TVS_PFOOTER | TVS_THEADER | TVS_TFOOTER)) != 0 || (r.runFlags & TVF_HEADER) != 0)
    return 0;
  if (const auto tf = r.tabFooter; withTable && (r.section & TVS_TABLE) && tf) h += TvHeaderFooterHeight(r, *tf);
  if (const auto f = Hold(r.footers, TvFirstActive(r, r.footers))) h += TvHeaderFooterHeight(r, *f);
  return h;
}

// Scans a header or footer body in its own font at the current position.
RC PrintBlock(TvRunState& r, const TvHeaderFooter& hf, std::uint16_t sectionFlag) {
  const TvFont keep = r.font;
  r.font = hf.font;
  TvSelectFont(r);
  const std::uint16_t keepSection = r.section;
  r.section |= sectionFlag;
  const std::string body = hf.body;
  const std::int32_t rc = TvScanText(r, body, static_cast<std::uint16_t>(r.runFlags | TVF_HEADER));
  r.section = keepSection;
  r.font = keep;
  TvSelectFont(r);
  return rc_From(static_cast<unsigned>(rc));
}

}  // namespace

void TvSelectFont(TvRunState& r) {
  if (r.device != nullptr) r.eWidth = std::max(1.0, r.device->TextWidth(r.font, "E"));
}

double TvGetLineHeight(TvRunState& r) { return r.device ? r.device->LineHeight(r.font) : 0; }

RC TvAddWordToLine(TvRunState& r, const std::string& text, std::int32_t width, bool rightAlign) {
  if (text.empty() || r.device == nullptr) return RC_OK;
  if (r.line.empty() && !r.lineStarted) {
    // A line starts where the position was put, or at the left margin.
    r.lineXOff = r.curX >= Left(r) && r.curX < RightEdge(r) ? r.curX - Left(r) : 0;
    r.lineStarted = true;
  }
  if (!r.line.empty() && r.line.back().tabRight && text[0] != '~') {
    // The word ends at the right-aligned stop the lone tab mark reached.
    TvLineSegment seg = r.line.back();
    r.line.pop_back();
    const double stop = seg.x;
    seg = MakeSegment(r, "~" + text);
    seg.rightAlign = rightAlign;
    if (width > 0) FitToWidth(r, seg, width);
    seg.x = static_cast<std::int32_t>(stop - SegWidth(r, seg));
    r.line.push_back(seg);
    return RC_OK;
  }
  std::string rest = text;
  bool ra = rightAlign;
  bool tab = false;
  for (std::int32_t n; r.Ok() && (n = FindLineBreak(r, rest, width, &tab)) != -1;) {
    const bool pageStarted = r.sysVal[4] > 0;
    if (r.line.empty() && pageStarted) {
      // The text alone is too long for an empty line: cut it.
      std::string body = rest[0] == '~' ? rest.substr(1) : rest;
      const std::size_t take = std::max<std::size_t>(1, static_cast<std::size_t>(n));
      TvLineSegment seg = MakeSegment(r, body.substr(0, take));
      seg.rightAlign = ra;
      seg.x = static_cast<std::int32_t>(Left(r) + r.lineXOff);
      r.line.push_back(seg);
      rest = body.substr(std::min(take, body.size()));
    } else if (r.line.empty() && tab) {
      rest.erase(0, 1);  // a tab mark beyond the line's end is dropped
    }
    const RC rc = TvPrintCurrentLine(r, true, false, false);
    if (rc != RC_OK) return rc;
    r.lineXOff = 0;
    r.lineStarted = true;
    ra = false;
    if (rest.empty()) return RC_OK;
  }
  if (!r.Ok()) return RC_OK;
  TvLineSegment seg = MakeSegment(r, rest);
  seg.rightAlign = ra;
  if (width > 0) FitToWidth(r, seg, width);
  double x = Left(r) + r.lineXOff;
  if (seg.text[0] == '~') {
    std::int32_t stop = 0;
    TvLineSegment probe = seg;
    probe.width = -1;
    x = TvGetNextTabPos(r, static_cast<std::int32_t>(std::max(0.0, x)), &probe, &stop);
    if (seg.text == "~" && stop < 0) {
      seg.tabRight = true;
      x = Left(r) + std::abs(stop);
    }
    r.lineXOff = x - Left(r);
  }
  seg.x = static_cast<std::int32_t>(x);
  r.line.push_back(seg);
  r.lineXOff += seg.tabRight ? 0 : SegWidth(r, r.line.back());
  if (r.lineXOff < 1 && !seg.tabRight) r.lineXOff = 32767;
  return RC_OK;
}

bool TvLineOverflows(TvRunState& r, double height) {
  return r.curY + height > r.sysVal[7] - r.sysVal[11] - FooterReserve(r, true) + 0.001;
}

bool TvBlockDoesNotFit(TvRunState& r, double height) {
  return r.sysVal[7] < r.curY + height + FooterReserve(r, true) + r.sysVal[11];
}

RC TvPrintCurrentLine(TvRunState& r, bool advance, bool finishPage, bool rightToLeft) {
  (void)rightToLeft;
  if (r.device == nullptr || (!r.Ok() && r.resultCode != TV_RC_CANCEL)) return RC_PARAM;
  if (r.sysVal[4] <= 0 && r.curY <= r.sysVal[7]) {
    // A position set before the first page: start the page, keep the position.
    const double x = r.curX, y = r.curY;
    const RC rc = TvPrintNewPage(r, false);
    if (rc != RC_OK) return rc;
    r.curX = x;
    r.curY = std::max(y, r.curY);
  }
  double h = 0;
  for (const TvLineSegment& s : r.line) h = std::max(h, r.device->LineHeight(s.font));
  if (h <= 0) h = TvGetLineHeight(r);
  if (TvLineOverflows(r, h)) {
    const double keepOff = r.lineXOff;
    const bool keepStarted = r.lineStarted;
    const RC rc = TvPrintNewPage(r, false);
    if (rc != RC_OK) return rc;
    r.lineXOff = keepOff;
    r.lineStarted = keepStarted;
  }
  double end = r.curX;
  for (TvLineSegment& s : r.line) {
    const std::string t = !s.text.empty() && s.text[0] == '~' ? s.text.substr(1) : s.text;
    if (!t.empty() && r.printEnabled) r.device->DrawText(s.x, static_cast<std::int32_t>(r.curY), t, s.font);
    end = s.x + SegWidth(r, s);
  }
  // Without a new line the next text goes on behind the printed one.
  if (!r.line.empty()) r.curX = end;
  r.line.clear();
  r.lineXOff = 0;
  r.lineStarted = false;
  if (advance) {
    r.curY += h;
    TvCheckChangeTabCol(r, 10);
    r.curX = Left(r);
  }
  if (finishPage) return TvPrintNewPage(r, true);
  return RC_OK;
}

RC TvPrintNewPage(TvRunState& r, bool lastPage) {
  if (r.feedNesting > 0) return RC_OK;
  if (r.device == nullptr || !r.Ok()) return RC_PARAM;
  if ((r.section & (TVS_PHEADER | TVS_PFOOTER)) != 0) {
    r.Box(kBoxFeed, "", false);
    return RC_PARAM;
  }
  if (r.cellState > 0) {
    // A feed asked for while a table row is filled waits for the row's end.
    ++r.cellState;
    return RC_OK;
  }
  if ((r.runFlags & (TVF_CHECK | TVF_DECLARE | TVF_MEASURE | TVF_LINEBLOCK | TVF_INPUT)) != 0) {
    // Runs that print nothing only count the page.
    if (!lastPage) {
      r.sysVal[0] += 1;
      r.sysVal[4] += 1;
      r.sysVal[5] += 1;
    }
    r.curY = r.sysVal[10];
    r.curX = Left(r);
    r.lineXOff = 0;
    return RC_OK;
  }
  TvCheckChangeTabCol(r, 286);
  ++r.feedNesting;
  RC rc = RC_OK;
  if (r.sysVal[4] > 0) {
    if (const auto tf = r.tabFooter; (r.section & TVS_TABLE) && tf) {
      r.curX = Left(r);
      rc = PrintBlock(r, *tf, TVS_TFOOTER);
    }
    if (const auto f = Hold(r.footers, TvFirstActive(r, r.footers)); f && rc == RC_OK) {
      const double h = TvHeaderFooterHeight(r, *f);
      r.curY = r.sysVal[7] - h - r.sysVal[11];
      r.curX = Left(r);
      rc = PrintBlock(r, *f, TVS_PFOOTER);
    }
  }
  if (rc == RC_OK && !lastPage) {
    r.sysVal[0] += 1;
    r.sysVal[4] += 1;
    r.sysVal[5] += 1;
  }
  const double page = r.sysVal[4];
  const bool enabled = (r.runFlags & 0x57) == 0 && r.firstPage <= page && page <= r.lastPage;
  if (rc == RC_OK && page > TV_MAX_PAGES) {
    r.Box(kBoxPages, std::to_string(TV_MAX_PAGES), false);
    rc = RC_TV_COMMAND;
  }
  if (rc == RC_OK && r.printerReady) {
    if (r.device->PageOpen()) r.device->EndPage();
    if (enabled && !lastPage) {
      r.device->StartPage();
      r.device->SetPageSettings(r.tray, r.pageSetting);
    }
  }
  if (rc == RC_OK && !lastPage && !enabled && page > r.lastPage) rc = RC_TV_CANCEL;
  r.printEnabled = enabled;
  r.curY = r.sysVal[10];
  r.curX = Left(r);
  if (rc == RC_OK && !lastPage) {
    double sum = 0;
    if (const auto h = Hold(r.headers, TvFirstActive(r, r.headers))) {
      const double top = r.curY;
      rc = PrintBlock(r, *h, TVS_PHEADER);
      h->height = static_cast<std::int16_t>(std::clamp(r.curY - top, 0.0, 32767.0));
      sum += h->height;
      r.curX = Left(r);
    }
    if (const auto th = r.tabHeader; rc == RC_OK && (r.section & TVS_TABLE) && th) {
      rc = PrintBlock(r, *th, TVS_THEADER);
      sum += TvHeaderFooterHeight(r, *th);
      r.curX = Left(r);
    }
    if (rc == RC_OK) {
      sum += FooterReserve(r, true);
      if (r.sysVal[7] < 2 * sum) {
        r.Box(kBoxFeed, "", false);
        rc = RC_TV_RANGE;
      }
    }
  }
  --r.feedNesting;
  TvSelectFont(r);
  TvCheckChangeTabCol(r, 278);
  r.lineXOff = 0;
  return rc;
}

std::int32_t TvGetNextTabPos(TvRunState& r, std::int32_t x, const TvLineSegment* seg, std::int32_t* stop) {
  if (x < 0) {
    r.Fail(RC_PARAM);
    return 0;
  }
  const double base = r.tabLeft >= 0 ? r.tabLeft : r.sysVal[8];
  const auto b = static_cast<std::int64_t>(base);
  std::int64_t result = b + ((x - b) / kGrid + 1) * kGrid;
  double w = 0;
  if (seg != nullptr) {
    TvLineSegment s = *seg;
    s.width = -1;
    w = SegWidth(r, s);
  }
  const std::vector<std::int32_t>* list = nullptr;
  if (r.section & TVS_TABLE) {
    if (r.hasTableTabs) list = &r.tableTabs;
  } else if (!r.pageTabs.empty()) {
    list = &r.pageTabs;
  }
  if (list != nullptr) {
    for (std::int32_t v : *list) {
      if (stop != nullptr) *stop = v;
      const std::int64_t pos = b + std::abs(static_cast<std::int64_t>(v));
      if (pos > x) {
        result = v < 0 ? pos - static_cast<std::int64_t>(w) : pos;
        break;
      }
    }
  }
  if (result < 0 || result > 32767) result = 32767;
  return static_cast<std::int32_t>(result);
}

std::int16_t TvCheckChangeTabCol(TvRunState& r, int c) {
  if (!r.columnMode) return 100;
  if (!(r.section & TVS_TABLE) || (r.section & (TVS_PHEADER | TVS_PFOOTER | TVS_THEADER | TVS_TFOOTER))) {
    if (r.section & (TVS_TABLE | TVS_THEADER | TVS_TFOOTER)) r.rowTop = r.curY;
    r.cellState = 0;
    return 100;
  }
  ++r.tabDepth;
  const bool outermost = r.tabDepth == 0;
  if (c == 278 || c == 279 || c == 280 || c == 282 || c == 286) {
    if (r.tabLeft >= 0 && r.tabRight >= 0) {
      r.sysVal[8] = r.tabLeft;
      r.sysVal[9] = r.tabRight;
    }
    r.tabLeft = r.tabRight = -1;
    r.cellState = 0;
    if (c == 278) r.colStop = 0;
    --r.tabDepth;
    return 0;
  }
  const double width = r.sysVal[6];
  TvLineSegment empty;
  if ((c == 13 || c == 126) && outermost && r.cellState == 0 && !r.line.empty() && r.tabLeft >= 0) {
    // The first cell of a row that does not fit starts the row on a new page.
    double h = 0;
    for (const TvLineSegment& s : r.line) h = std::max(h, r.device ? r.device->LineHeight(s.font) : 0.0);
    if (TvLineOverflows(r, h)) {
      const double offset = r.curX - r.tabLeft;
      r.Fail(TvPrintNewPage(r, false));
      for (TvLineSegment& s : r.line) s.x = static_cast<std::int32_t>(s.x - offset + r.curX - r.sysVal[8]);
    }
  }
  if (r.tabLeft < 0 && r.tabRight < 0) {
    r.tabLeft = r.sysVal[8];
    r.tabRight = r.sysVal[9];
    if (r.hasTableTabs) r.sysVal[9] = width - TvGetNextTabPos(r, 0, &empty, nullptr);
    r.rowTop = r.curY;
    r.rowAdvance = 0;
  }
  if (c == 10) {
    r.rowAdvance += std::max(TvGetLineHeight(r), r.curY - r.rowTop - r.rowAdvance);
  } else if (c == 13) {
    if (outermost && !r.line.empty()) r.Fail(TvPrintCurrentLine(r, true, false, r.colStop < 0));
    const bool feed = r.cellState > 1;
    r.cellState = 0;
    r.sysVal[8] = r.tabLeft;
    if (r.hasTableTabs) r.sysVal[9] = width - TvGetNextTabPos(r, 0, &empty, nullptr);
    r.rowTop = std::max(r.rowTop + r.rowAdvance, r.curY);
    r.curY = r.rowTop;
    r.rowAdvance = 0;
    r.curX = r.tabLeft;
    r.colStop = 0;
    if ((feed || r.rowTop > r.sysVal[7]) && r.Ok()) {
      r.Fail(TvPrintNewPage(r, false));
      r.rowTop = r.curY;
    }
  } else if (c == 126) {
    if (outermost && !r.line.empty()) r.Fail(TvPrintCurrentLine(r, false, false, r.colStop < 0));
    if (r.tabLeft >= 0 && r.tabRight >= 0) {
      if (r.colStop < 0) {
        const double left = width - r.sysVal[9];
        r.sysVal[8] = left;
        r.sysVal[9] = width - TvGetNextTabPos(r, static_cast<std::int32_t>(left), &empty, nullptr);
      }
      std::int32_t stop = 0;
      const std::int32_t b = TvGetNextTabPos(r, static_cast<std::int32_t>(r.sysVal[8]), &empty, &stop);
      r.colStop = stop;
      if (stop < 0) {
        r.curX = r.sysVal[8];
      } else {
        r.sysVal[8] = b;
        r.curX = b;
        if (b >= width) {
          --r.tabDepth;
          TvCheckChangeTabCol(r, 13);
          ++r.tabDepth;
        } else if (r.hasTableTabs) {
          const auto it = std::find(r.tableTabs.begin(), r.tableTabs.end(), stop);
          const auto k = static_cast<std::size_t>(it - r.tableTabs.begin()) + 1;
          if (it != r.tableTabs.end() && k < r.tableTabs.size()) {
            r.sysVal[9] = width - TvGetNextTabPos(r, b, &empty, nullptr);
          } else {
            r.sysVal[9] = r.tabRight;
            r.colStop = 0;
          }
        }
      }
      r.curY = r.rowTop;
    }
    if (r.cellState == 0) r.cellState = 1;
  }
  --r.tabDepth;
  return 0;
}

RC TvOutput(TvRunState& r, const TvValue& v, const TvFormat& f) {
  if (v.kind < TV_INT || v.kind > TV_EQONLY) {
    if (!r.Box(kBoxOutputKind, "", true)) return RC_TV_COMMAND;
    return rc_From(static_cast<unsigned>(TV_RC_SKIP) & 0xFFFFu);
  }
  const bool number = v.kind == TV_INT || v.kind == TV_LONG || v.kind == TV_REAL;
  std::int32_t chars = f.hasWidth ? std::clamp(static_cast<std::int32_t>(f.width.RealReading()), 0, 1000) : 0;
  std::string text;
  if (!number) {
    text = v.text;
    if (f.decimals >= 0) text = static_cast<std::size_t>(f.decimals) < text.size() ? text.substr(f.decimals) : "";
    if (f.hasWidth) {
      text.resize(std::min<std::size_t>(text.size(), static_cast<std::size_t>(chars)));
      text.append(static_cast<std::size_t>(chars) - text.size(), ' ');
    }
  } else if (v.kind == TV_REAL || f.decimals >= 0) {
    text = TvFormatReal(v.kind == TV_REAL ? v.RealReading() : v.IntReading(), f.decimals);
  } else {
    text = v.text;
  }
  std::int32_t fieldWidth = -1;
  if (f.hasWidth) fieldWidth = static_cast<std::int32_t>(TvValueInMM10(r, f.width, TV_UNIT_MM));
  if (!r.Ok()) return RC_OK;
  if (!f.hasX && !f.hasY) {
    const double decimals = v.kind == TV_REAL ? f.decimals : -1;
    (void)decimals;
    return TvAddWordToLine(r, text, fieldWidth, number && !f.leftAlign);
  }
  if (r.sysVal[4] <= 0) {
    const RC rc = TvPrintNewPage(r, false);
    if (rc != RC_OK) return rc;
  }
  double x = r.curX + r.lineXOff, y = r.curY;
  if (f.hasX) {
    const double vx = TvValueInMM10(r, f.x, TV_UNIT_MM);
    x = Left(r) + std::fabs(vx);
    if (vx < 0 && r.device) x -= r.device->TextWidth(r.font, text);
  }
  if (f.hasY) y = r.sysVal[10] + TvValueInMM10(r, f.y, TV_UNIT_MM);
  if (r.printEnabled && r.device)
    r.device->DrawText(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), text, r.font);
  return RC_OK;
}

RC TvDraw(TvRunState& r, int kind, double x1, double y1, double x2, double y2, int style, int fill) {
  if (r.device == nullptr) return RC_PARAM;
  if (r.sysVal[4] <= 0) {
    const RC rc = TvPrintNewPage(r, false);
    if (rc != RC_OK) return rc;
  }
  if (!r.printEnabled) return RC_OK;
  const double ox = (r.section & TVS_TABLE) && r.tabLeft >= 0 ? r.tabLeft : Left(r);
  const double oy = r.sysVal[10];
  const auto X = [&](double v) { return static_cast<std::int32_t>(std::clamp(v + ox, -100000.0, 100000.0)); };
  const auto Y = [&](double v) { return static_cast<std::int32_t>(std::clamp(v + oy, -100000.0, 100000.0)); };
  if (kind == 316) r.device->DrawRect(X(x1), Y(y1), X(x2), Y(y2), style, fill);
  else r.device->DrawLine(X(x1), Y(y1), X(x2), Y(y2), style);
  return RC_OK;
}

RC TvBitmap(TvRunState& r, double x1, double y1, double x2, double y2, const std::string& file) {
  if (r.device == nullptr) return RC_PARAM;
  // Pictures come from the picture folder only: a plain file name there.
  namespace fs = std::filesystem;
  bool ok = !r.pictureFolder.empty() && !file.empty() && file.find('/') == std::string::npos &&
            file.find('\\') == std::string::npos && file != "." && file != "..";
  std::error_code ec;
  const fs::path path = fs::path(r.pictureFolder) / file;
  if (ok) ok = fs::is_regular_file(path, ec);
  if (!ok) return r.Box(kBoxPicture, file, true) ? RC_OK : RC_PARAM;
  if (r.sysVal[4] <= 0) {
    const RC rc = TvPrintNewPage(r, false);
    if (rc != RC_OK) return rc;
  }
  if (!r.printEnabled) return RC_OK;
  const double ox = Left(r), oy = r.sysVal[10];
  const auto x = static_cast<std::int32_t>(x1 + ox), y = static_cast<std::int32_t>(y1 + oy);
  r.device->DrawPicture(x, y, x2 >= 1 ? x + static_cast<std::int32_t>(x2) : x,
                        y2 >= 1 ? y + static_cast<std::int32_t>(y2) : y, path.string());
  return RC_OK;
}

RC TvFastScan(TvRunState& r, const std::string& text) {
  if (r.device == nullptr) return RC_PARAM;
  const auto footer = Hold(r.footers, TvFirstActive(r, r.footers));
  const auto tabFooter = r.tabFooter;
  const double reserve = (footer ? TvHeaderFooterHeight(r, *footer) : 0) +
                         (tabFooter ? TvHeaderFooterHeight(r, *tabFooter) : 0) + r.sysVal[11];
  const double step = TvGetLineHeight(r);
  bool rightStop = false;
  std::size_t i = 0;
  if (r.curX < Left(r) || r.curX >= RightEdge(r)) r.curX = Left(r);
  while (r.Ok() && i < text.size()) {
    if (r.curY > r.sysVal[7] - step - reserve) {
      r.Fail(TvPrintNewPage(r, false));
      if (!r.Ok()) break;
    }
    const std::size_t e = text.find_first_of("~\r\n", i);
    const std::string run = text.substr(i, e == std::string::npos ? std::string::npos : e - i);
    if (rightStop) r.curX -= r.device->TextWidth(r.font, run);
    if (r.printEnabled && !run.empty())
      r.device->DrawText(static_cast<std::int32_t>(r.curX), static_cast<std::int32_t>(r.curY), run, r.font);
    r.curX += r.device->TextWidth(r.font, run);
    rightStop = false;
    if (e == std::string::npos) break;
    const char c = text[e];
    i = e + 1;
    if (c == '~') {
      TvLineSegment seg = MakeSegment(r, text.substr(i, text.find_first_of("~\r\n", i) - i));
      std::int32_t stop = 0;
      r.curX = TvGetNextTabPos(r, static_cast<std::int32_t>(r.curX) + 1, nullptr, &stop);
      rightStop = stop < 0 && r.curX == Left(r) + std::abs(stop);
      (void)seg;
    } else {
      if (i < text.size() && (text[i] == '\r' || text[i] == '\n') && text[i] != c) ++i;
      r.curY += step;
      r.curX = Left(r);
    }
  }
  if (r.section & (TVS_TABLE | TVS_THEADER | TVS_TFOOTER)) r.rowTop = r.curY;
  return RC_OK;
}

// ---- headers and footers ------------------------------------------------------

RC TvGetEndOfHeaderFooter(TvRunState& r, std::uint16_t kind, const std::string& text, std::size_t pos,
                          std::size_t* end) {
  if (pos >= text.size()) {
    r.Box(kBoxNoBody, "", true);
    return RC_TV_COMMAND;
  }
  std::string rest = text.substr(pos);
  for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::int32_t token = kind == TVS_PHEADER ? 275 : kind == TVS_PFOOTER ? 277 : kind == TVS_THEADER ? 281 : 283;
  const TvKeyword* k = TvFindKeyWord(r, token);
  if (k == nullptr || k->text.empty()) return RC_PARAM;
  const std::size_t i = rest.find(k->text);
  if (i != std::string::npos && i > 0) {
    std::size_t j = i - 1;
    while (j > 0 && rest[j] == ' ') --j;
    if (rest[j] == '[') {
      *end = pos + j;
      return RC_OK;
    }
  }
  r.Box(kBoxEndMissing, k->text, false);
  *end = 0;
  return RC_TV_COMMAND;
}

RC TvCreateNewHeaderFooter(TvRunState& r, std::vector<std::shared_ptr<TvHeaderFooter>>& list, std::uint16_t kind, std::int16_t from,
                           std::int16_t to) {
  TvSource* s = r.Top();
  if (s == nullptr) return RC_PARAM;
  TvHeaderFooter hf;
  hf.from = from;
  hf.to = to;
  hf.font = r.font;
  r.section |= kind;
  const std::string& t = *s->text;
  std::size_t start = s->pos;
  if (start < t.size() && t[start] == '@' && start + 1 < t.size() && (t[start + 1] == '\r' || t[start + 1] == '\n')) {
    const char c = t[start + 1];
    start += 2;
    if (start < t.size() && (t[start] == '\r' || t[start] == '\n') && t[start] != c) ++start;
  }
  std::size_t end = 0;
  const RC rc = TvGetEndOfHeaderFooter(r, kind, t, start, &end);
  if (rc != RC_OK) return rc;
  hf.body = t.substr(start, end - start);
  for (std::size_t i = s->pos; i < end; ++i)
    if (t[i] == '\n') {
      ++s->line;
      s->lineStart = i + 1;
    }
  s->pos = end;
  list.insert(list.begin(), std::make_shared<TvHeaderFooter>(std::move(hf)));
  return RC_OK;
}

bool TvHeaderFooterActive(TvRunState& r, const TvHeaderFooter& hf) {
  if (!r.Ok() || hf.body.empty()) return false;
  if (hf.from < 0 && hf.to < 0) return (r.section & TVS_TABLE) != 0;
  const double page = r.sysVal[5];
  return hf.from <= page && page <= hf.to;
}

TvHeaderFooter* TvFirstActive(TvRunState& r, std::vector<std::shared_ptr<TvHeaderFooter>>& list) {
  for (const auto& hf : list)
    if (TvHeaderFooterActive(r, *hf)) return hf.get();
  return nullptr;
}

std::int16_t TvHeaderFooterHeight(TvRunState& r, TvHeaderFooter& hf) {
  if (hf.height != 0 || !r.Ok()) return hf.height;
  const double x = r.curX, y = r.curY;
  const TvFont keep = r.font;
  const std::uint16_t section = r.section;
  r.curX = 0;
  r.curY = 0;
  r.font = hf.font;
  TvSelectFont(r);
  r.section |= TVS_PHEADER;
  const std::string body = hf.body;
  const std::int32_t rc = TvScanText(r, body, TVF_MEASURE | TVF_HEADER);
  const double h = r.curY;
  r.section = section;
  r.font = keep;
  TvSelectFont(r);
  r.curX = x;
  r.curY = y;
  if (rc == 0) hf.height = static_cast<std::int16_t>(std::clamp(h, 0.0, 32767.0));
  return hf.height;
}
