#include "platform/ui/ui_res.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/tools/tl_cp1252.h"

namespace {

struct Library {
  std::map<std::uint16_t, ui_DialogRes> dialogs;
  std::map<std::uint16_t, ui_MenuRes> menus;
  std::map<std::uint16_t, ui_AccelRes> accels;
  std::map<std::uint16_t, Font> fonts;
  std::map<std::uint16_t, Brush> brushes;
};

Library& Current() {
  static Library library;
  return library;
}

// Reads the lines of one UTF-8 file as Windows-1252 texts, reporting the
// first bad line. A missing file gives no lines.
class LineReader {
 public:
  LineReader(const std::filesystem::path& path, std::string* error) : m_path(path), m_error(error) {}

  bool Open() {
    m_in.open(m_path, std::ios::binary);
    return m_in.is_open();
  }

  // Next line that is not blank or a comment ("#" first), trimmed; false at the end.
  bool Next(String* line) {
    std::string raw;
    while (std::getline(m_in, raw)) {
      ++m_line;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::size_t first = raw.find_first_not_of(" \t");
      if (first == std::string::npos || raw[first] == '#') continue;
      raw.erase(0, first);
      std::string text;
      if (!cp1252_FromUtf8(raw, &text)) return Fail("text is no Windows-1252 text in UTF-8");
      *line = String(text);
      return true;
    }
    return false;
  }

  bool Fail(const std::string& what) {
    if (m_error->empty()) *m_error = m_path.string() + ":" + std::to_string(m_line) + ": " + what;
    m_failed = true;
    return false;
  }
  bool Failed() const { return m_failed; }

 private:
  std::filesystem::path m_path;
  std::string* m_error;
  std::ifstream m_in;
  unsigned m_line = 0;
  bool m_failed = false;
};

// Splits "KEYWORD rest of line".
void SplitKeyword(const String& line, String* keyword, String* rest) {
  xub_StrLen blank = line.Search(' ');
  *keyword = line.Copy(0, blank);
  *rest = blank == STRING_NOTFOUND ? String() : line.Copy(blank + 1);
  rest->EraseLeadingChars(' ');
  rest->EraseTrailingChars(' ');
}

// A text value: "\n" stands for a line break, "\t" for a tab and "\\" for a
// backslash, as in the string lists.
String Unescape(const String& text) {
  String out;
  for (xub_StrLen i = 0; i < text.Len(); ++i) {
    char c = text.GetChar(i);
    if (c == '\\' && i + 1 < text.Len()) {
      char n = text.GetChar(i + 1);
      if (n == 'n') { out += '\n'; ++i; continue; }
      if (n == 't') { out += '\t'; ++i; continue; }
      if (n == '\\') { out += '\\'; ++i; continue; }
    }
    out += c;
  }
  return out;
}

bool ParseNumber(const String& text, std::int32_t min, std::int32_t max, std::int32_t* out) {
  if (!text.IsNumeric()) return false;
  std::int32_t v = text.ToInt32();
  if (v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseId(const String& text, std::uint16_t* id) {
  std::int32_t v = 0;
  if (!ParseNumber(text, 1, 65535, &v)) return false;
  *id = static_cast<std::uint16_t>(v);
  return true;
}

// "x y" as two numbers.
bool ParsePair(const String& text, std::int32_t* a, std::int32_t* b) {
  if (text.GetTokenCount(' ') != 2) return false;
  return ParseNumber(text.GetToken(0, ' '), -32767, 32767, a) &&
         ParseNumber(text.GetToken(1, ' '), -32767, 32767, b);
}

bool ParseKind(const String& word, ResKind* kind) {
  static const std::pair<const char*, ResKind> kinds[] = {
      {"FIXEDTEXT", ResKind::FixedText},       {"EDIT", ResKind::Edit},
      {"MULTILINEEDIT", ResKind::MultiLineEdit}, {"LISTBOX", ResKind::ListBox},
      {"MULTILISTBOX", ResKind::MultiListBox}, {"PUSHBUTTON", ResKind::PushButton},
      {"OKBUTTON", ResKind::OKButton},         {"CANCELBUTTON", ResKind::CancelButton},
      {"HELPBUTTON", ResKind::HelpButton},     {"CHECKBOX", ResKind::CheckBox},
      {"RADIOBUTTON", ResKind::RadioButton},   {"GROUPBOX", ResKind::GroupBox},
      {"HSCROLLBAR", ResKind::HScrollBar},     {"VSCROLLBAR", ResKind::VScrollBar},
      {"CONTROL", ResKind::Control},
  };
  for (const auto& k : kinds) {
    if (word == k.first) { *kind = k.second; return true; }
  }
  return false;
}

bool ParseStyle(const String& words, std::uint32_t* style) {
  static const std::pair<const char*, std::uint32_t> flags[] = {
      {"BORDER", RES_BORDER}, {"LEFT", RES_LEFT},         {"CENTER", RES_CENTER},
      {"RIGHT", RES_RIGHT},   {"READONLY", RES_READONLY}, {"DEFAULT", RES_DEFAULT},
      {"PASSWORD", RES_PASSWORD}, {"SORT", RES_SORT},     {"HIDE", RES_HIDE},
      {"DISABLE", RES_DISABLE}, {"VSCROLL", RES_VSCROLL}, {"HSCROLL", RES_HSCROLL},
  };
  for (xub_StrLen i = 0; i < words.GetTokenCount(' '); ++i) {
    String word = words.GetToken(i, ' ');
    if (word.IsEmpty()) continue;
    auto it = std::find_if(std::begin(flags), std::end(flags), [&](const auto& f) { return word == f.first; });
    if (it == std::end(flags)) return false;
    *style |= it->second;
  }
  return true;
}

bool LoadDialog(const std::filesystem::path& path, std::uint16_t id, ui_DialogRes* dialog, std::string* error) {
  LineReader in(path, error);
  if (!in.Open()) return in.Fail("cannot read the file");
  dialog->id = id;
  bool sizeGiven = false;
  std::vector<bool> controlSized;
  String line, keyword, rest;
  while (in.Next(&line)) {
    SplitKeyword(line, &keyword, &rest);
    ui_ControlRes* control = dialog->controls.empty() ? nullptr : &dialog->controls.back();
    std::int32_t a = 0, b = 0;
    if (keyword == "CONTROL") {
      ui_ControlRes c;
      if (rest.GetTokenCount(' ') != 2 || !ParseId(rest.GetToken(0, ' '), &c.id) ||
          !ParseKind(rest.GetToken(1, ' '), &c.kind))
        return in.Fail("expected CONTROL <id> <kind>");
      if (dialog->Find(c.id)) return in.Fail("control id given twice");
      dialog->controls.push_back(c);
      controlSized.push_back(false);
    } else if (keyword == "TITLE" && !control) {
      dialog->title = Unescape(rest);
    } else if (keyword == "SIZE") {
      if (!ParsePair(rest, &a, &b) || a < 0 || b < 0) return in.Fail("expected SIZE <width> <height>");
      if (control) {
        control->size = Size{a, b};
        controlSized.back() = true;
      } else {
        dialog->size = Size{a, b};
        sizeGiven = true;
      }
    } else if (!control) {
      return in.Fail("unknown dialog line " + keyword.Std());
    } else if (keyword == "TEXT") {
      control->text = Unescape(rest);
    } else if (keyword == "HELP") {
      control->help = Unescape(rest);
    } else if (keyword == "POS") {
      if (!ParsePair(rest, &a, &b)) return in.Fail("expected POS <x> <y>");
      control->pos = Point{a, b};
      control->placed = true;
    } else if (keyword == "MAXLEN") {
      if (!ParseNumber(rest, 0, 65534, &a)) return in.Fail("expected MAXLEN <characters>");
      control->maxLen = static_cast<std::uint16_t>(a);
    } else if (keyword == "STYLE") {
      if (!ParseStyle(rest, &control->style)) return in.Fail("unknown style word");
    } else {
      return in.Fail("unknown control line " + keyword.Std());
    }
  }
  if (in.Failed()) return false;
  for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
    if (dialog->controls[i].placed && !controlSized[i]) {
      *error = path.string() + ": control " + std::to_string(dialog->controls[i].id) + " has POS without SIZE";
      return false;
    }
  }
  ui_FormLayout(dialog);
  // The dialog holds every control: without a given size it is made to fit,
  // with one it grows where the laid-out controls need more room.
  std::int32_t w = 0, h = 0;
  for (const ui_ControlRes& c : dialog->controls) {
    w = std::max(w, c.pos.x + c.size.width);
    h = std::max(h, c.pos.y + c.size.height);
  }
  dialog->size = sizeGiven ? Size{std::max(dialog->size.width, w + 10), std::max(dialog->size.height, h + 10)}
                           : Size{w + 10, h + 10};
  return true;
}

bool LoadAccel(const std::filesystem::path& path, std::uint16_t id, ui_AccelRes* accel, std::string* error) {
  LineReader in(path, error);
  if (!in.Open()) return in.Fail("cannot read the file");
  accel->id = id;
  String line, keyword, rest;
  while (in.Next(&line)) {
    SplitKeyword(line, &keyword, &rest);
    ui_AccelItemRes item;
    if (!ParseId(keyword, &item.id) || !ui_ParseKeyCode(rest, &item.key))
      return in.Fail("expected <item id> <key>");
    accel->items.push_back(item);
  }
  return !in.Failed();
}

// Menu lines: "ITEM <id> <key or -> <text>", "SEPARATOR", "POPUP <id> <text>"
// ... "END".
bool LoadMenu(const std::filesystem::path& path, std::uint16_t id, ui_MenuRes* menu, std::string* error) {
  LineReader in(path, error);
  if (!in.Open()) return in.Fail("cannot read the file");
  menu->id = id;
  std::vector<std::vector<ui_MenuItemRes>*> open{&menu->items};
  String line, keyword, rest;
  while (in.Next(&line)) {
    SplitKeyword(line, &keyword, &rest);
    ui_MenuItemRes item;
    if (keyword == "SEPARATOR" && rest.IsEmpty()) {
      open.back()->push_back(item);
    } else if (keyword == "ITEM") {
      String key = rest.GetToken(1, ' ');
      if (rest.GetTokenCount(' ') < 3 || !ParseId(rest.GetToken(0, ' '), &item.id) ||
          (key != "-" && !ui_ParseKeyCode(key, &item.key)))
        return in.Fail("expected ITEM <id> <key or -> <text>");
      xub_StrLen textPos = static_cast<xub_StrLen>(rest.GetToken(0, ' ').Len() + key.Len() + 2);
      item.text = Unescape(rest.Copy(textPos));
      open.back()->push_back(item);
    } else if (keyword == "POPUP") {
      String idText = rest.GetToken(0, ' ');
      if (!ParseId(idText, &item.id)) return in.Fail("expected POPUP <id> <text>");
      item.text = Unescape(rest.Copy(static_cast<xub_StrLen>(idText.Len() + 1)));
      open.back()->push_back(item);
      open.push_back(&open.back()->back().items);
    } else if (keyword == "END" && open.size() > 1) {
      open.pop_back();
    } else {
      return in.Fail("unknown menu line " + keyword.Std());
    }
  }
  if (in.Failed()) return false;
  if (open.size() != 1) return in.Fail("POPUP without END");
  return true;
}

// fonts.txt: "<id> <height> <flags or -> <family>", flags of B (bold), I (italic), O (opaque).
bool LoadFonts(const std::filesystem::path& path, std::map<std::uint16_t, Font>* fonts, std::string* error) {
  LineReader in(path, error);
  if (!in.Open()) return true;
  String line;
  while (in.Next(&line)) {
    std::uint16_t id = 0;
    std::int32_t height = 0;
    Font font;
    String flags = line.GetToken(2, ' ');
    if (line.GetTokenCount(' ') < 4 || !ParseId(line.GetToken(0, ' '), &id) ||
        !ParseNumber(line.GetToken(1, ' '), 0, 200, &height))
      return in.Fail("expected <id> <height> <flags> <family>");
    for (xub_StrLen i = 0; flags != "-" && i < flags.Len(); ++i) {
      switch (flags.GetChar(i)) {
        case 'B': font.bold = true; break;
        case 'I': font.italic = true; break;
        case 'O': font.transparent = false; break;
        default: return in.Fail("unknown font flag");
      }
    }
    font.height = static_cast<std::int16_t>(height);
    font.name = line.Copy(static_cast<xub_StrLen>(line.GetToken(0, ' ').Len() + line.GetToken(1, ' ').Len() +
                                                  flags.Len() + 3));
    (*fonts)[id] = font;
  }
  return !in.Failed();
}

// brushes.txt: "<id> #RRGGBB" or "<id> NULL" (no fill).
bool LoadBrushes(const std::filesystem::path& path, std::map<std::uint16_t, Brush>* brushes, std::string* error) {
  LineReader in(path, error);
  if (!in.Open()) return true;
  String line;
  while (in.Next(&line)) {
    std::uint16_t id = 0;
    Brush brush;
    String value = line.GetToken(1, ' ');
    if (line.GetTokenCount(' ') != 2 || !ParseId(line.GetToken(0, ' '), &id))
      return in.Fail("expected <id> #RRGGBB");
    if (value == "NULL") {
      brush.style = BrushStyle::Null;
    } else {
      unsigned rgb = 0;
      if (value.Len() != 7 || value.GetChar(0) != '#' ||
          std::sscanf(value.GetStr() + 1, "%6x", &rgb) != 1 ||
          value.Copy(1).View().find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return in.Fail("expected a colour #RRGGBB");
      brush.color = Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                          static_cast<std::uint8_t>(rgb)};
    }
    (*brushes)[id] = brush;
  }
  return !in.Failed();
}

// Loads every "<id>.<ext>" of a sub-folder with load.
template <class Res, class Loader>
bool LoadFolder(const std::filesystem::path& folder, const char* ext, std::map<std::uint16_t, Res>* out,
                Loader load, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ext) continue;
    std::uint16_t id = 0;
    if (!ParseId(String(entry.path().stem().string()), &id)) {
      *error = entry.path().string() + ": the file name is no resource number";
      return false;
    }
    Res res;
    if (!load(entry.path(), id, &res, error)) return false;
    (*out)[id] = std::move(res);
  }
  if (ec) {
    *error = folder.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

Rect::Rect(Point pos, Size size)
    : left(pos.x), top(pos.y), right(size.width > 0 ? pos.x + size.width - 1 : RECT_EMPTY),
      bottom(size.height > 0 ? pos.y + size.height - 1 : RECT_EMPTY) {}

bool Rect::IsInside(Point p) const {
  return !IsEmpty() && p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

bool Rect::IsOver(const Rect& o) const {
  return !IsEmpty() && !o.IsEmpty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
}

const ui_ControlRes* ui_DialogRes::Find(std::uint16_t controlId) const {
  for (const ui_ControlRes& c : controls) {
    if (c.id == controlId) return &c;
  }
  return nullptr;
}

bool ui_LoadResources(const std::string& folder, std::string* error) {
  error->clear();
  std::filesystem::path root(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    *error = folder + ": no resource folder";
    return false;
  }
  Library fresh;
  if (!LoadFolder(root / "dialogs", ".dlg", &fresh.dialogs, LoadDialog, error) ||
      !LoadFolder(root / "menus", ".menu", &fresh.menus, LoadMenu, error) ||
      !LoadFolder(root / "accelerators", ".acc", &fresh.accels, LoadAccel, error) ||
      !LoadFonts(root / "fonts.txt", &fresh.fonts, error) ||
      !LoadBrushes(root / "brushes.txt", &fresh.brushes, error))
    return false;
  Current() = std::move(fresh);
  return true;
}

const ui_DialogRes* ui_FindDialogRes(std::uint16_t id) {
  auto it = Current().dialogs.find(id);
  return it == Current().dialogs.end() ? nullptr : &it->second;
}

const ui_MenuRes* ui_FindMenuRes(std::uint16_t id) {
  auto it = Current().menus.find(id);
  return it == Current().menus.end() ? nullptr : &it->second;
}

const ui_AccelRes* ui_FindAccelRes(std::uint16_t id) {
  auto it = Current().accels.find(id);
  return it == Current().accels.end() ? nullptr : &it->second;
}

bool ui_GetFontRes(std::uint16_t id, Font* font) {
  auto it = Current().fonts.find(id);
  if (it == Current().fonts.end()) return false;
  *font = it->second;
  return true;
}

bool ui_GetBrushRes(std::uint16_t id, Brush* brush) {
  auto it = Current().brushes.find(id);
  if (it == Current().brushes.end()) return false;
  *brush = it->second;
  return true;
}
