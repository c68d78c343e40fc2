// The page model of text-block runs.
#include "print/tb_page.h"

#include <algorithm>
#include <map>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_printer.h"

double TvMetrics::TextWidth(const rpt_Font& font, const std::string& text) const { return rpt_TextWidth(font, text); }
double TvMetrics::LineHeight(const rpt_Font& font) const { return rpt_LineHeight(font); }

double TvFixedMetrics::TextWidth(const rpt_Font& font, const std::string& text) const {
  return static_cast<double>(text.size()) * font.size * 2.0;
}
double TvFixedMetrics::LineHeight(const rpt_Font& font) const { return font.size * 5.0; }

TvPageModel::TvPageModel(std::int32_t width, std::int32_t height, const TvMetrics* metrics)
    : m_width(width), m_height(height), m_metrics(metrics ? metrics : &m_defaultMetrics) {}

namespace {

rpt_Font Effective(const TvFont& f) {
  rpt_Font r = f.font;
  if (f.fixedPitch) r.face = "Courier New";
  return r;
}

}  // namespace

double TvPageModel::TextWidth(const TvFont& font, const std::string& text) const {
  return m_metrics->TextWidth(Effective(font), text);
}

double TvPageModel::LineHeight(const TvFont& font) const { return m_metrics->LineHeight(Effective(font)); }

void TvPageModel::StartPage() {
  m_pages.emplace_back();
  m_open = true;
}

void TvPageModel::DrawText(std::int32_t x, std::int32_t y, const std::string& text, const TvFont& font) {
  if (!m_open) return;
  rpt_Op op;
  op.kind = rpt_Op::Kind::Text;
  op.x = x;
  op.y = y;
  op.font = Effective(font);
  op.x2 = x + static_cast<std::int32_t>(TextWidth(font, text) + 0.5);
  op.y2 = y + static_cast<std::int32_t>(LineHeight(font) + 0.5);
  op.text = text;
  m_pages.back().push_back(op);
}

void TvPageModel::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t style) {
  if (!m_open) return;
  rpt_Op op;
  op.kind = rpt_Op::Kind::Line;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.width = style > 1 ? 1 : 0;
  m_pages.back().push_back(op);
}

void TvPageModel::DrawRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t style,
                           std::int32_t fill) {
  if (!m_open) return;
  rpt_Op op;
  op.kind = rpt_Op::Kind::Rect;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.width = style > 1 ? 1 : 0;
  op.text = fill > 0 ? "fill" : "";
  m_pages.back().push_back(op);
}

void TvPageModel::DrawPicture(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              const std::string& file) {
  if (!m_open) return;
  rpt_Op op;
  op.kind = rpt_Op::Kind::Picture;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.text = file;
  m_pages.back().push_back(op);
}

std::vector<std::string> TvPageModel::PageLines(std::size_t page) const {
  std::vector<std::string> out;
  if (page < 1 || page > m_pages.size()) return out;
  std::map<std::int32_t, std::vector<const rpt_Op*>> rows;
  for (const rpt_Op& op : m_pages[page - 1])
    if (op.kind == rpt_Op::Kind::Text) rows[op.y].push_back(&op);
  for (auto& [y, ops] : rows) {
    std::stable_sort(ops.begin(), ops.end(), [](const rpt_Op* a, const rpt_Op* b) { return a->x < b->x; });
    std::string line;
    std::int32_t end = -1;
    for (const rpt_Op* op : ops) {
      // A gap between two texts (a tab stop, a position) reads as one blank.
      if (end >= 0 && op->x > end + 1 && (line.empty() || line.back() != ' ')) line += ' ';
      line += op->text;
      end = op->x2;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> TvPageModel::AllLines() const {
  std::vector<std::string> out;
  for (std::size_t p = 1; p <= m_pages.size(); ++p) {
    if (p > 1) out.push_back("--- page " + std::to_string(p) + " ---");
    for (std::string& l : PageLines(p)) out.push_back(std::move(l));
  }
  return out;
}

bool TvPageModel::Print(Printer* printer, const std::string& jobName) const {
  if (printer == nullptr || m_pages.empty() || !printer->StartJob(String(jobName))) return false;
  bool ok = true;
  for (const std::vector<rpt_Op>& page : m_pages) {
    ok = printer->StartPage() && ok;
    rpt_DrawOps(page, printer);
    ok = printer->EndPage() && ok;
  }
  return printer->EndJob() && ok;
}
