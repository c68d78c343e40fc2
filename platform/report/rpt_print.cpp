// The page loop of the report engine.
//
// Invariants of a job's run: a page is open from the first rpt_Print until
// rpt_PrintEnd; the table cursor (y) lies between the current table's top
// and bottom on the open page; pageFull is set exactly between a page-full
// answer and the rpt_Print that opens the next page; headerDone says whether
// the current table's header lines stand on the open page.
#include "platform/report/rpt_print.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <strings.h>

#include "platform/report/rpt_job.h"
#include "platform/report/rpt_project.h"
#include "platform/report/rpt_render.h"
#include "platform/ui/ui_printer.h"

namespace {

// Project lengths are thousandths of a millimetre; pages are drawn in tenths.
// A length is kept within ten metres, so that sums of lengths never overflow.
std::int32_t Tenths(std::int64_t micro) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(micro / 100, -100000, 100000));
}

struct Side {
  bool show = false;
  std::int32_t width = 0;     // tenths
  std::int32_t spacing = 10;  // tenths
};

struct Cell {
  std::string text;
  std::string file;  // a picture cell: the picture file named by this text
  std::int32_t width = 300;
  std::int32_t height = 0;
  std::int32_t align = 0;
  bool wrap = false;
  bool ownFont = false;
  rpt_Font font;
  Side sides[4];  // left, top, right, bottom
  std::string condition;
};

struct TableLine {
  std::string condition;
  bool ownFont = false;
  rpt_Font font;
  std::vector<Cell> cells;
};

struct Table {
  std::string name;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  rpt_Font font;
  std::vector<TableLine> header, body, footer;
};

struct PageObject {
  rpt_Op::Kind kind = rpt_Op::Kind::Text;
  std::int32_t x = 0, y = 0, width = 0, height = 0, x2 = 0, y2 = 0, lineWidth = 0;
  std::int32_t align = 0;
  bool wrap = false;
  std::string text;
  rpt_Font font;
  std::string condition;  // the object's and its group's, both must hold
  std::string groupCondition;
};

struct Layout {
  std::int32_t type = RPT_PROJECT_LIST;
  std::int32_t paperWidth = 2100, paperHeight = 2970;
  std::vector<PageObject> objects;
  std::vector<Table> tables;
  std::set<std::string> names;
};

using Page = std::vector<rpt_Op>;

struct Run {
  Layout layout;
  std::int32_t destination = 0;
  std::int32_t projectType = RPT_PROJECT_LIST;
  std::map<std::int32_t, std::int32_t> options;
  std::vector<Page> pages;
  bool started = false;
  bool pageOpen = false;
  bool pageFull = false;
  bool rowsOnPage = false;  // rows of the current table stand on the open page
  bool headerDone = false;
  std::size_t table = 0;
  std::int32_t y = 0;
  std::string error;
};

std::map<std::int32_t, std::unique_ptr<Run>> g_runs;

Run* FindRun(std::int32_t job) {
  if (!rpt_IsJobOpen(job)) return nullptr;
  auto& run = g_runs[job];
  if (!run) run = std::make_unique<Run>();
  return run.get();
}

// ---- reading the layout -------------------------------------------------

std::string Unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

bool IsTrue(const std::string& text) { return strcasecmp(text.c_str(), "true") == 0 || text == "1"; }

// Font keys as a font block or the "Prefix/Key" properties of a table.
void ReadFont(const rpt_Node& node, const std::string& prefix, rpt_Font* font, bool* own) {
  const std::string* def = node.Find(prefix + "Default");
  if (def == nullptr || IsTrue(*def)) return;
  *own = true;
  if (const std::string* face = node.Find(prefix + "FaceName")) font->face = Unquoted(*face);
  if (const std::string* size = node.Find(prefix + "Size")) {
    const double points = std::atof(size->c_str());
    if (points > 0 && points < 500) font->size = points;
  }
  font->bold = IsTrue(node.Get(prefix + "Bold"));
  font->italic = IsTrue(node.Get(prefix + "Italic"));
  font->underline = IsTrue(node.Get(prefix + "Underline"));
  unsigned r = 0, g = 0, b = 0;
  if (std::sscanf(node.Get(prefix + "Color").c_str(), "RGB(%u,%u,%u)", &r, &g, &b) == 3) {
    font->red = static_cast<std::uint8_t>(std::min(r, 255u));
    font->green = static_cast<std::uint8_t>(std::min(g, 255u));
    font->blue = static_cast<std::uint8_t>(std::min(b, 255u));
  }
}

// The names a text refers to through {Name}.
void CollectNames(const std::string& text, std::set<std::string>* names) {
  for (std::size_t at = 0; (at = text.find('{', at)) != std::string::npos;) {
    if (at + 1 < text.size() && text[at + 1] == '{') {
      at += 2;
      continue;
    }
    const std::size_t end = text.find('}', at);
    if (end == std::string::npos) return;
    names->insert(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
}

void CollectConditionNames(const std::string& condition, std::set<std::string>* names) {
  const std::size_t conj = condition.find(" AND ");
  if (conj != std::string::npos) {
    CollectConditionNames(condition.substr(0, conj), names);
    CollectConditionNames(condition.substr(conj + 5), names);
    return;
  }
  std::string name = condition;
  if (!name.empty() && name[0] == '!') name.erase(0, 1);
  const std::size_t op = name.find_first_of("=<");
  if (op != std::string::npos) name.resize(op);
  if (!name.empty() && strcasecmp(name.c_str(), "true") != 0 && strcasecmp(name.c_str(), "false") != 0)
    names->insert(name);
}

std::vector<TableLine> ReadLines(const rpt_Node* section, const rpt_Font& tableFont, std::set<std::string>* names) {
  std::vector<TableLine> lines;
  if (section == nullptr) return lines;
  for (const rpt_Node* lineNode : section->Blocks("Line")) {
    TableLine line;
    line.font = tableFont;
    if (const rpt_Node* options = lineNode->FindBlock("Options")) {
      line.condition = options->Get("LCondition");
      if (const rpt_Node* lfont = options->FindBlock("LFont")) ReadFont(*lfont, "", &line.font, &line.ownFont);
    }
    CollectConditionNames(line.condition, names);
    if (const rpt_Node* columns = lineNode->FindBlock("Columns")) {
      for (const rpt_Node* col : columns->Blocks("Column")) {
        Cell cell;
        cell.text = col->Get("Text");
        cell.file = col->Get("File");
        cell.width = Tenths(col->GetNumber("Width", 30000));
        cell.height = Tenths(col->GetNumber("Height", 0));
        cell.align = static_cast<std::int32_t>(col->GetNumber("Align", 0));
        cell.wrap = col->GetNumber("LineWrap", 0) != 0;
        cell.condition = col->Get("Condition");
        cell.font = line.font;
        if (const rpt_Node* font = col->FindBlock("Font")) ReadFont(*font, "", &cell.font, &cell.ownFont);
        if (const rpt_Node* frame = col->FindBlock("Frame")) {
          static const char* const kSides[4] = {"Left", "Top", "Right", "Bottom"};
          for (int s = 0; s < 4; ++s) {
            const rpt_Node* side = frame->FindBlock(kSides[s]);
            if (side == nullptr) continue;
            cell.sides[s].show = side->GetFlag("Line", false);
            cell.sides[s].width = Tenths(side->GetNumber("LineWidth", 0));
            cell.sides[s].spacing = Tenths(side->GetNumber("Spacing", 1000));
          }
        }
        CollectNames(cell.text, names);
        CollectNames(cell.file, names);
        CollectConditionNames(cell.condition, names);
        line.cells.push_back(std::move(cell));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void ReadObject(const rpt_Node& node, const std::string& groupCondition, Layout* layout) {
  PageObject o;
  if (node.key == "Text") o.kind = rpt_Op::Kind::Text;
  else if (node.key == "Line") o.kind = rpt_Op::Kind::Line;
  else if (node.key == "Rectangle") o.kind = rpt_Op::Kind::Rect;
  else if (node.key == "Picture") o.kind = rpt_Op::Kind::Picture;
  else return;
  o.x = Tenths(node.GetNumber("X", 0));
  o.y = Tenths(node.GetNumber("Y", 0));
  o.width = Tenths(node.GetNumber("Width", 0));
  o.height = Tenths(node.GetNumber("Height", 0));
  o.x2 = Tenths(node.GetNumber("X2", node.GetNumber("X", 0)));
  o.y2 = Tenths(node.GetNumber("Y2", node.GetNumber("Y", 0)));
  o.lineWidth = Tenths(node.GetNumber("LineWidth", 0));
  o.align = static_cast<std::int32_t>(node.GetNumber("Align", 0));
  o.wrap = node.GetNumber("LineWrap", 0) != 0;
  o.text = o.kind == rpt_Op::Kind::Picture ? node.Get("File") : node.Get("Text");
  o.condition = node.Get("Condition");
  o.groupCondition = groupCondition;
  bool own = false;
  if (const rpt_Node* font = node.FindBlock("Font")) ReadFont(*font, "", &o.font, &own);
  CollectNames(o.text, &layout->names);
  CollectConditionNames(o.condition, &layout->names);
  CollectConditionNames(groupCondition, &layout->names);
  layout->objects.push_back(std::move(o));
}

Layout ReadLayout(const rpt_Project& project) {
  Layout layout;
  if (const rpt_Node* p = project.FindBlock("Project")) {
    const std::string type = p->Get("Type", "List");
    layout.type = type == "Label" ? RPT_PROJECT_LABEL : type == "Card" ? RPT_PROJECT_CARD : RPT_PROJECT_LIST;
    layout.paperWidth = std::max(100, Tenths(p->GetNumber("PaperWidth", 210000)));
    layout.paperHeight = std::max(100, Tenths(p->GetNumber("PaperHeight", 297000)));
  }
  for (const rpt_Node& node : project.nodes) {
    if (node.kind != rpt_Node::Kind::Block) continue;
    if (node.key == "PageHeader" || node.key == "PageFooter") {
      const std::string condition = node.Get("Condition");
      for (const rpt_Node& child : node.children)
        if (child.kind == rpt_Node::Kind::Block) ReadObject(child, condition, &layout);
    } else if (node.key == "Table") {
      Table t;
      t.name = node.Get("Name");
      t.x = Tenths(node.GetNumber("X", 0));
      t.y = Tenths(node.GetNumber("Y", 0));
      t.width = Tenths(node.GetNumber("Width", 0));
      t.height = Tenths(node.GetNumber("Height", 0));
      if (t.height <= 0) t.height = layout.paperHeight - t.y;
      bool own = false;
      ReadFont(node, "DefaultFont/", &t.font, &own);
      t.header = ReadLines(node.FindBlock("Header"), t.font, &layout.names);
      t.body = ReadLines(node.FindBlock("Body"), t.font, &layout.names);
      t.footer = ReadLines(node.FindBlock("Footer"), t.font, &layout.names);
      layout.tables.push_back(std::move(t));
    } else if (node.key != "Project") {
      ReadObject(node, std::string(), &layout);
    }
  }
  return layout;
}

// ---- values --------------------------------------------------------------

// DD.MM.YYYY of a day number (1601-01-01 is 2305813); "" for the empty date.
std::string DateText(const std::string& dayNumber) {
  const long n = std::atol(dayNumber.c_str());
  if (n <= 2305813) return std::string();
  // Julian day number to the Gregorian calendar.
  long a = n + 1 + 32044;
  const long b = (4 * a + 3) / 146097;
  a -= 146097 * b / 4;
  const long d = (4 * a + 3) / 1461;
  const long e = a - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  char text[80];
  std::snprintf(text, sizeof text, "%02ld.%02ld.%04ld", e - (153 * m + 2) / 5 + 1, m + 3 - 12 * (m / 10),
                100 * b + d - 4800 + m / 10);
  return text;
}

struct Values {
  std::int32_t job;
  std::int32_t page;

  bool Lookup(const std::string& name, std::string* text) const {
    rpt_Value v;
    if (rpt_GetField(job, name, &v) || rpt_GetVariable(job, name, &v)) {
      *text = (v.type & 0x7F000000) == RPT_TYPE_DATE ? DateText(v.text) : v.text;
      return true;
    }
    if (name == "Page" || name == "Page()") {
      *text = std::to_string(page);
      return true;
    }
    return false;
  }

  std::string Expand(const std::string& text) const {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
      const char c = text[at];
      if (c == '{' && at + 1 < text.size() && text[at + 1] == '{') {
        out += '{';
        at += 2;
        continue;
      }
      if (c == '}' && at + 1 < text.size() && text[at + 1] == '}') {
        out += '}';
        at += 2;
        continue;
      }
      const std::size_t end = c == '{' ? text.find('}', at) : std::string::npos;
      if (end == std::string::npos) {
        out += c;
        ++at;
        continue;
      }
      std::string value;
      if (Lookup(text.substr(at + 1, end - at - 1), &value)) out += value;
      at = end + 1;
    }
    return out;
  }

  bool Holds(const std::string& condition) const {
    const std::size_t conj = condition.find(" AND ");
    if (conj != std::string::npos) return Holds(condition.substr(0, conj)) && Holds(condition.substr(conj + 5));
    if (condition.empty() || strcasecmp(condition.c_str(), "true") == 0) return true;
    if (strcasecmp(condition.c_str(), "false") == 0) return false;
    const bool negate = condition[0] == '!';
    std::string expr = negate ? condition.substr(1) : condition;
    bool result;
    const std::size_t ne = expr.find("<>");
    const std::size_t eq = expr.find('=');
    std::string value;
    if (ne != std::string::npos) {
      Lookup(expr.substr(0, ne), &value);
      result = value != Unquoted(expr.substr(ne + 2));
    } else if (eq != std::string::npos) {
      Lookup(expr.substr(0, eq), &value);
      result = value == Unquoted(expr.substr(eq + 1));
    } else {
      Lookup(expr, &value);
      result = !value.empty() && value != "0" && strcasecmp(value.c_str(), "false") != 0;
    }
    return negate ? !result : result;
  }
};

// ---- laying out ----------------------------------------------------------

// The text split into lines that fit the width (words kept whole where they can).
std::vector<std::string> WrapText(const std::string& text, const rpt_Font& font, std::int32_t width, bool wrap) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    const std::string para = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    if (!wrap || width <= 0 || rpt_TextWidth(font, para) <= width) {
      lines.push_back(para);
    } else {
      std::string line;
      std::size_t at = 0;
      while (at < para.size()) {
        std::size_t next = para.find(' ', at);
        const std::string word = para.substr(at, next == std::string::npos ? std::string::npos : next - at + 1);
        if (!line.empty() && rpt_TextWidth(font, line + word) > width) {
          lines.push_back(line);
          line.clear();
        }
        line += word;
        at = next == std::string::npos ? para.size() : next + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return lines;
}

void PlaceText(const std::vector<std::string>& lines, const rpt_Font& font, std::int32_t x, std::int32_t y,
               std::int32_t width, std::int32_t align, Page* page) {
  const double lh = rpt_LineHeight(font);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    rpt_Op op;
    op.kind = rpt_Op::Kind::Text;
    op.font = font;
    op.text = lines[i];
    op.y = y + static_cast<std::int32_t>(lh * static_cast<double>(i));
    const double w = rpt_TextWidth(font, lines[i]);
    op.x = align == 1 ? x + static_cast<std::int32_t>((width - w) / 2)
         : align == 2 ? x + width - static_cast<std::int32_t>(std::ceil(w))
                      : x;
    page->push_back(std::move(op));
  }
}

// Height of a table line with the current values, and its drawing when page is set.
std::int32_t LayLine(const TableLine& line, const Table& table, const Values& values, std::int32_t y, Page* page) {
  std::int32_t height = 0;
  struct Placed {
    const Cell* cell;
    std::int32_t x;
    std::vector<std::string> lines;
  };
  std::vector<Placed> placed;
  std::int32_t x = table.x;
  for (const Cell& cell : line.cells) {
    const bool shown = values.Holds(cell.condition);
    const std::int32_t inner = cell.width - cell.sides[0].spacing - cell.sides[2].spacing;
    std::vector<std::string> lines;
    if (shown) lines = WrapText(values.Expand(cell.text), cell.font, inner, cell.wrap);
    const auto textHeight = static_cast<std::int32_t>(std::ceil(rpt_LineHeight(cell.font) * static_cast<double>(std::max<std::size_t>(1, lines.size()))));
    height = std::max(height, std::max(cell.height, textHeight + cell.sides[1].spacing + cell.sides[3].spacing));
    placed.push_back(Placed{&cell, x, std::move(lines)});
    x += cell.width;
  }
  if (page == nullptr) return height;
  for (const Placed& p : placed) {
    const Cell& c = *p.cell;
    const std::string file = c.file.empty() || !values.Holds(c.condition) ? std::string() : values.Expand(c.file);
    if (!file.empty()) {
      rpt_Op op;
      op.kind = rpt_Op::Kind::Picture;
      op.text = file;
      op.x = p.x + c.sides[0].spacing;
      op.y = y + c.sides[1].spacing;
      op.x2 = p.x + c.width - c.sides[2].spacing;
      op.y2 = y + height - c.sides[3].spacing;
      page->push_back(std::move(op));
    }
    PlaceText(p.lines, c.font, p.x + c.sides[0].spacing, y + c.sides[1].spacing,
              c.width - c.sides[0].spacing - c.sides[2].spacing, c.align, page);
    const std::int32_t x1 = p.x, x2 = p.x + c.width, y1 = y, y2 = y + height;
    const std::int32_t coords[4][4] = {{x1, y1, x1, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}};
    for (int s = 0; s < 4; ++s) {
      if (!c.sides[s].show) continue;
      rpt_Op op;
      op.kind = rpt_Op::Kind::Line;
      op.x = coords[s][0];
      op.y = coords[s][1];
      op.x2 = coords[s][2];
      op.y2 = coords[s][3];
      op.width = c.sides[s].width;
      page->push_back(op);
    }
  }
  return height;
}

std::int32_t LinesHeight(const std::vector<TableLine>& lines, const Table& table, const Values& values) {
  std::int32_t h = 0;
  for (const TableLine& l : lines)
    if (values.Holds(l.condition)) h += LayLine(l, table, values, 0, nullptr);
  return h;
}

std::int32_t PlaceLines(const std::vector<TableLine>& lines, const Table& table, const Values& values,
                        std::int32_t y, Page* page) {
  for (const TableLine& l : lines)
    if (values.Holds(l.condition)) y += LayLine(l, table, values, y, page);
  return y;
}

void PlaceObjects(const Layout& layout, const Values& values, Page* page) {
  for (const PageObject& o : layout.objects) {
    if (!values.Holds(o.groupCondition) || !values.Holds(o.condition)) continue;
    if (o.kind == rpt_Op::Kind::Text) {
      PlaceText(WrapText(values.Expand(o.text), o.font, o.width, o.wrap), o.font, o.x, o.y, o.width, o.align, page);
      continue;
    }
    rpt_Op op;
    op.kind = o.kind;
    op.x = o.x;
    op.y = o.y;
    op.width = o.lineWidth;
    if (o.kind == rpt_Op::Kind::Line) {
      op.x2 = o.x2;
      op.y2 = o.y2;
    } else {
      op.x2 = o.x + o.width;
      op.y2 = o.y + o.height;
    }
    if (o.kind == rpt_Op::Kind::Picture) {
      op.text = values.Expand(o.text);
      if (op.text.empty()) continue;
    }
    page->push_back(std::move(op));
  }
}

Values ValuesOf(std::int32_t job, const Run& run) {
  return Values{job, static_cast<std::int32_t>(run.pages.size())};
}

void OpenPage(std::int32_t job, Run* run) {
  run->pages.emplace_back();
  run->pageOpen = true;
  run->pageFull = false;
  run->rowsOnPage = false;
  run->headerDone = false;
  run->y = run->table < run->layout.tables.size() ? run->layout.tables[run->table].y : 0;
  PlaceObjects(run->layout, ValuesOf(job, *run), &run->pages.back());
}

}  // namespace

std::int32_t rpt_PrintStart(std::int32_t job, std::int32_t projectType, const std::string& projectFile,
                            std::int32_t destination) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  rpt_Project project;
  std::string error;
  const std::int32_t rc = rpt_LoadProject(projectFile, &project, &error);
  auto options = std::move(run->options);
  *run = Run{};
  run->options = std::move(options);
  if (rc != 0) {
    run->error = error;
    return rc;
  }
  run->layout = ReadLayout(project);
  run->projectType = projectType;
  run->destination = destination;
  run->started = true;
  rpt_SetProjectNames(job, std::vector<std::string>(run->layout.names.begin(), run->layout.names.end()));
  return 0;
}

std::int32_t rpt_Print(std::int32_t job) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (!run->started) return RPT_ERR_NOPRINTJOB;
  // A list page goes on until a row or footer did not fit; label and card
  // projects print one record per page.
  if (run->pageOpen && run->projectType == RPT_PROJECT_LIST && !run->pageFull) return 0;
  OpenPage(job, run);
  return 0;
}

std::int32_t rpt_PrintFields(std::int32_t job) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (!run->started || !run->pageOpen) return RPT_ERR_NOPRINTJOB;
  if (run->table >= run->layout.tables.size()) return run->layout.tables.empty() ? 0 : RPT_ERR_NOTABLE;
  if (run->pageFull) return RPT_WRN_PAGEFULL;
  const Table& t = run->layout.tables[run->table];
  const Values values = ValuesOf(job, *run);
  const std::int32_t header = run->headerDone ? 0 : LinesHeight(t.header, t, values);
  const std::int32_t row = LinesHeight(t.body, t, values);
  // A row that would not fit even on an empty page is printed all the same
  // (cut at the table's bottom) instead of asking for pages without end.
  if (run->y + header + row > t.y + t.height && run->rowsOnPage) {
    run->pageFull = true;
    return RPT_WRN_PAGEFULL;
  }
  Page* page = &run->pages.back();
  if (!run->headerDone) {
    run->y = PlaceLines(t.header, t, values, run->y, page);
    run->headerDone = true;
  }
  run->y = PlaceLines(t.body, t, values, run->y, page);
  run->rowsOnPage = true;
  return 0;
}

std::int32_t rpt_PrintFieldsEnd(std::int32_t job) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (!run->started || !run->pageOpen) return RPT_ERR_NOPRINTJOB;
  if (run->table >= run->layout.tables.size()) return 0;
  const Table& t = run->layout.tables[run->table];
  const Values values = ValuesOf(job, *run);
  const std::int32_t footer = LinesHeight(t.footer, t, values);
  // Footer lines that do not fit go to a page of their own, which the engine
  // opens itself: the next call prints them there.
  if (run->pageFull || (run->y + footer > t.y + t.height && run->rowsOnPage)) {
    OpenPage(job, run);
    return RPT_WRN_PAGEFULL;
  }
  run->y = PlaceLines(t.footer, t, values, run->y, &run->pages.back());
  if (run->table + 1 >= run->layout.tables.size()) return 0;
  // The next table follows on the same page below this one.
  ++run->table;
  const Table& next = run->layout.tables[run->table];
  run->y = std::max(run->y, next.y);
  run->headerDone = false;
  run->rowsOnPage = false;
  return RPT_WRN_TABLECHANGE;
}

std::int32_t rpt_PrintGetCurrentTable(std::int32_t job, std::string* name) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  *name = run->table < run->layout.tables.size() ? run->layout.tables[run->table].name : std::string();
  return 0;
}

std::int32_t rpt_PrintEnd(std::int32_t job) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (!run->started) return RPT_ERR_NOPRINTJOB;
  run->started = false;
  run->pageOpen = false;
  if (run->pages.empty()) {
    run->error = "Es wurde keine Seite gedruckt.";
    return RPT_ERR_NOTHINGPRINTED;
  }
  return 0;
}

std::string rpt_PrintGetError(std::int32_t job) {
  const Run* run = FindRun(job);
  return run ? run->error : std::string();
}

std::int32_t rpt_PrintSetOption(std::int32_t job, std::int32_t option, std::int32_t value) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (option == RPT_PRNOPT_COUNT) return RPT_ERR_PARAM;
  run->options[option] = value;
  return 0;
}

std::int32_t rpt_PrintGetOption(std::int32_t job, std::int32_t option, std::int32_t* value) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  const auto it = run->options.find(option);
  if (option == RPT_PRNOPT_COUNT) *value = 1;
  else if (it != run->options.end()) *value = it->second;
  else *value = option == RPT_PRNOPT_LASTPAGE ? 9999 : option == RPT_PRNOPT_COPIES || option == RPT_PRNOPT_FIRSTPAGE ? 1 : 0;
  return 0;
}

std::int32_t rpt_PrintGetDestination(std::int32_t job) {
  const Run* run = FindRun(job);
  return run ? run->destination : 0;
}

std::int32_t rpt_GetPageCount(std::int32_t job) {
  const Run* run = FindRun(job);
  return run ? static_cast<std::int32_t>(run->pages.size()) : 0;
}

std::int32_t rpt_DrawPage(std::int32_t job, std::int32_t page, Printer* printer) {
  const Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  if (page < 1 || page > static_cast<std::int32_t>(run->pages.size()) || printer == nullptr) return RPT_ERR_BADPAGE;
  rpt_DrawOps(run->pages[static_cast<std::size_t>(page - 1)], printer);
  return 0;
}

std::int32_t rpt_PrintOutput(std::int32_t job, Printer* printer, const std::string& jobName) {
  Run* run = FindRun(job);
  if (run == nullptr) return RPT_ERR_BADJOB;
  std::int32_t first = 1, last = 9999, copies = 1;
  rpt_PrintGetOption(job, RPT_PRNOPT_FIRSTPAGE, &first);
  rpt_PrintGetOption(job, RPT_PRNOPT_LASTPAGE, &last);
  rpt_PrintGetOption(job, RPT_PRNOPT_COPIES, &copies);
  first = std::max(first, 1);
  last = std::min(last, static_cast<std::int32_t>(run->pages.size()));
  if (first > last) {
    run->error = "Es wurde keine Seite gedruckt.";
    return RPT_ERR_NOTHINGPRINTED;
  }
  printer->SetCopyCount(static_cast<std::uint16_t>(std::clamp(copies, 1, 999)), printer->IsCollateCopy());
  bool ok = printer->StartJob(String(jobName.c_str()));
  for (std::int32_t p = first; ok && p <= last; ++p) {
    ok = printer->StartPage();
    if (ok) rpt_DrawOps(run->pages[static_cast<std::size_t>(p - 1)], printer);
    ok = ok && printer->EndPage();
  }
  if (!ok && printer->IsJobActive()) printer->AbortJob();
  const bool ended = !printer->IsJobActive() || printer->EndJob();
  if (ok && ended) {
    run->error.clear();
    return 0;
  }
  run->error = printer->GetErrorText().empty() ? "Der Druck auf " + std::string(printer->GetName().Std()) + " ist fehlgeschlagen."
                                               : printer->GetErrorText();
  return RPT_ERR_PRINTER;
}

std::int32_t rpt_PrintToPdf(std::int32_t job, const std::string& path, const std::string& jobName) {
  Printer printer{String(UI_PDF_PRINTER)};
  printer.SetPrintFile(path);
  return rpt_PrintOutput(job, &printer, jobName);
}

void rpt_PrintForget(std::int32_t job) { g_runs.erase(job); }

const std::vector<rpt_Op>* rpt_PageOps(std::int32_t job, std::int32_t page) {
  const Run* run = FindRun(job);
  if (run == nullptr || page < 1 || page > static_cast<std::int32_t>(run->pages.size())) return nullptr;
  return &run->pages[static_cast<std::size_t>(page - 1)];
}
