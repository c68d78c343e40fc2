// The grid's definition and layout: construction, the GRID keywords of the
// definition block, the layout arithmetic that turns them into pixel
// positions, docking, scroll bars, edit button and the attribute setters.
//
// Keywords are matched as whole tokens: "$C1" does not match inside "$C12",
// and an attribute such as "RO" does not match inside a name such as
// "ROWHEAD" (a plain substring search would give both wrong layouts).
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scrollbar.h"
#include "toolkit/sb_msg.h"
#include "toolkit/utc_dlg.h"
#include "toolkit/utc_grd.h"
#include "toolkit/utc_list.h"

namespace {

constexpr const char* kSource = "utc_grd1";
constexpr std::uint16_t ACCEL_GRID = 19802;
constexpr std::uint16_t ERR_LIST = 19400;

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Keywords are found by substring search (the block has no blanks, so
// keywords may run into each other), except a single column entry "$C<n>" or
// "$R<n>", which must not run on into a further digit ("$C1" is not "$C12").
xub_StrLen FindKey(const String& text, const char* keyword) {
  const String key(keyword);
  const bool numbered = std::isdigit(static_cast<unsigned char>(key.GetChar(key.Len() - 1)));
  xub_StrLen pos = text.Search(key);
  while (numbered && pos != STRING_NOTFOUND && pos + key.Len() < text.Len() &&
         std::isdigit(static_cast<unsigned char>(text.GetChar(pos + key.Len()))))
    pos = text.Search(key, pos + 1);
  return pos;
}

bool Has(const String& text, const char* keyword) { return text.Search(keyword) != STRING_NOTFOUND; }

// The run of leading digits at pos as a number (0 without digits).
std::int32_t NumberAt(const String& text, xub_StrLen pos) {
  std::int32_t n = 0;
  while (pos < text.Len() && std::isdigit(static_cast<unsigned char>(text.GetChar(pos))) && n < 100000)
    n = n * 10 + (text.GetChar(pos++) - '0');
  return n;
}

String NameAt(const String& text, xub_StrLen pos) {
  xub_StrLen end = pos;
  while (end < text.Len() && IsNameChar(text.GetChar(end))) ++end;
  return text.Copy(pos, end - pos);
}

// The number after keyword in text, or 0 when the keyword is absent.
std::int32_t ValueOf(const String& text, const char* keyword) {
  const xub_StrLen pos = FindKey(text, keyword);
  return pos == STRING_NOTFOUND ? 0 : NumberAt(text, pos + static_cast<xub_StrLen>(std::strlen(keyword)));
}

// First control of the kind (0: any) whose upper-cased help text holds name
// as a whole word.
Window* FindByName(const utc_ControlList* list, const String& name, std::int32_t kind) {
  if (!list || name.IsEmpty()) return nullptr;
  for (std::uint32_t i = 0; i < list->Count(); ++i) {
    auto* entry = static_cast<utc_CtrlHook*>(list->GetObject(i));
    if (!entry || !entry->control || (kind != 0 && entry->kind != kind)) continue;
    String help = entry->control->GetHelpText();
    help.Upper();
    xub_StrLen pos = help.Search(name);
    while (pos != STRING_NOTFOUND) {
      const xub_StrLen end = pos + name.Len();
      if ((pos == 0 || !IsNameChar(help.GetChar(pos - 1))) && (end >= help.Len() || !IsNameChar(help.GetChar(end))))
        return entry->control;
      pos = help.Search(name, pos + 1);
    }
  }
  return nullptr;
}

// The grid's inner origin and usable extent along one axis, in pixels.
struct AxisSpan {
  std::int32_t origin;
  std::int32_t extent;
};

AxisSpan InnerSpan(const Size& outer, const Size& client, const Point& pos, bool columns) {
  const std::int32_t border = (columns ? outer.width - client.width : outer.height - client.height) + 1;
  const std::int32_t origin = (columns ? pos.x : pos.y) + border / 2;
  const std::int32_t last = origin + (columns ? client.width : client.height) - border;
  return {origin, last - origin + 1};
}

// The records that a global entry ("$CX=" or "$RX=") lays out.
struct EntryLayout {
  std::unique_ptr<utc_GridAttr[]> attrs;
  std::int16_t count = 0;
  std::int32_t dist = 0;       // pixels between equal records
  bool equalDivision = false;  // "NUM:*<n>" rather than a list of headers
  String attrText;             // the entry without the names of its header list
};

// "NUM:*<n>" with an optional "DIST:<d>": n records of equal size, d pixels
// apart, filling the extent. p is the position of the "*". The error item of
// the list messages, or 0.
std::uint16_t DivideEqually(const String& s, xub_StrLen p, std::int32_t e, EntryLayout* layout) {
  const std::int32_t n = NumberAt(s, p + 1);
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid Anzahl Spalten/Zeilen : <%d>", n);
  if (n == 0 || n > 0x7FFF) return 20;
  layout->attrs = std::make_unique<utc_GridAttr[]>(static_cast<std::size_t>(n));
  if (FindKey(s, "DIST:") != STRING_NOTFOUND) {
    layout->dist = ValueOf(s, "DIST:");
    if (ut_Trace(1))
      ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid Abstands Definition : <%d>",
                     layout->dist);
  }
  const std::int32_t dist = layout->dist;
  std::int32_t size = e - 1;
  if (n > 1) {
    const auto t = static_cast<std::int16_t>(e - (n - 1) * dist);
    if (t > e || t < 1) return 25;
    size = t / n;
  }
  for (std::int32_t i = 0; i < n; ++i) {
    layout->attrs[i].size = static_cast<std::int16_t>(size);
    layout->attrs[i].pos = static_cast<std::int16_t>(i * (size + dist));
  }
  layout->equalDivision = true;
  layout->count = static_cast<std::int16_t>(n);
  return 0;
}

// "NUM:<header>,<header>,...": one record per header control, named by its id
// or by a word of its help text, placed where that control stands and cut to
// the extent. p is the position of the first name. The ids found go to
// headerControls. The error item of the list messages, or 0.
std::uint16_t PlaceAtHeaders(const String& s, xub_StrLen p, AxisSpan span, bool columns, const utc_ControlList* list,
                             std::vector<std::int16_t>* headerControls, EntryLayout* layout) {
  if (p >= s.Len() || !IsNameChar(s.GetChar(p))) return 27;
  std::int16_t j = 1;
  xub_StrLen listEnd = p;
  for (xub_StrLen q = p; q < s.Len();) {
    xub_StrLen r = q;
    while (r < s.Len() && IsNameChar(s.GetChar(r))) ++r;
    listEnd = r;
    if (r == q || r + 1 >= s.Len() || s.GetChar(r) != ',' || !IsNameChar(s.GetChar(r + 1))) break;
    ++j;
    q = r + 1;
  }
  // The names of the list are no attribute keywords ("ROWHEAD" is not "RO").
  layout->attrText = s.Copy(0, p) + s.Copy(listEnd);
  layout->attrs = std::make_unique<utc_GridAttr[]>(static_cast<std::size_t>(j));
  for (std::int16_t i = 0; i < j && p < s.Len(); ++i) {
    Window* control = nullptr;
    std::uint16_t id = 0;
    const String rest = s.Copy(p);
    if (ut_Trace(1))
      ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid suche Ziffern \xDC" "berschrif : <%s>",
                     rest.GetStr());
    const String name = NameAt(s, p);
    if (std::isdigit(static_cast<unsigned char>(s.GetChar(p))) && list) {
      id = static_cast<std::uint16_t>(NumberAt(s, p));
      control = list->FindControl(id);
    }
    if (!control) {
      if (ut_Trace(1))
        ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid suche \xDC" "berschrift : <%s>",
                       name.GetStr());
      control = FindByName(list, name, 0);
      id = control && list ? list->GetId(control) : 0;
    }
    if (!control) return 26;
    if (id > 0) {
      if (headerControls->size() <= static_cast<std::size_t>(i)) headerControls->resize(i + 1, -1);
      (*headerControls)[i] = static_cast<std::int16_t>(id);
    }
    const Point cp = control->GetPosPixel();
    const std::int32_t r = (columns ? cp.x : cp.y) - span.origin;
    const std::int32_t position = r >= span.extent ? span.extent : r;
    std::int32_t extent = columns ? control->GetOutputSizePixel().width : control->GetOutputSizePixel().height;
    if (span.extent - position - 1 < extent) extent = span.extent - position - 1;
    layout->attrs[i].pos = static_cast<std::int16_t>(position);
    layout->attrs[i].size = static_cast<std::int16_t>(extent);
    p = static_cast<xub_StrLen>(p + name.Len() + 1);
  }
  layout->count = j;
  return 0;
}

// The layout of a global entry's text s: "NUM:" is required. The error item
// of the list messages, or 0.
std::uint16_t ReadGlobalLayout(const String& s, AxisSpan span, bool columns, const utc_ControlList* list,
                               std::vector<std::int16_t>* headerControls, EntryLayout* layout) {
  const xub_StrLen numAt = FindKey(s, "NUM:");
  if (numAt == STRING_NOTFOUND) return 24;
  const xub_StrLen p = numAt + 4;
  if (p + 1 < s.Len() && s.GetChar(p) == '*' && std::isdigit(static_cast<unsigned char>(s.GetChar(p + 1))))
    return DivideEqually(s, p, span.extent, layout);
  return PlaceAtHeaders(s, p, span, columns, list, headerControls, layout);
}

// The attribute keywords of an entry's text on n records.
void ApplyAttributeKeywords(const String& attrText, utc_GridAttr* first, std::int16_t n) {
  for (std::int16_t i = 0; i < n; ++i) {
    utc_GridAttr& a = first[i];
    if (Has(attrText, "RIGHT")) a.allign = 1;
    else if (Has(attrText, "CENTER")) a.allign = 2;
    else if (Has(attrText, "LEFT")) a.allign = 0;
    if (Has(attrText, "RO")) a.readOnly = 1;
    else if (Has(attrText, "RW")) a.readOnly = 0;
    if (Has(attrText, "OWNERDRAW")) a.ownerDraw = 1;
    if (Has(attrText, "GRID")) a.lines = 1;
    else if (Has(attrText, "FRAME")) a.lines = 2;
    else if (Has(attrText, "NOLINES")) a.lines = 0;
  }
}

}  // namespace

std::int32_t utc_GridScrollStub(void* grid, void* bar) {
  return static_cast<utc_Grid*>(grid)->ScrollHdl(static_cast<ScrollBar*>(bar));
}

utc_Grid::utc_Grid(Window* parent, const ResId& id) : Control(parent, id) { Construct(); }

utc_Grid::utc_Grid(Window* parent) : Control(parent) { Construct(); }

void utc_Grid::Construct() {
  m_accel = std::make_unique<Accelerator>(ResId(ACCEL_GRID));
  ut_LinkAsynchron(this);
  m_accel->SetSelectHdl(tl_MakeLink<&utc_Grid::HandleAccelerator>(this));
  m_prevGetFocusHdl = SetGetFocusHdl(tl_MakeLink<&utc_Grid::GetFocusHdl>(this));
  m_prevLoseFocusHdl = SetLoseFocusHdl(tl_MakeLink<&utc_Grid::LoseFocusHdl>(this));
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_Grid::utc_Grid Konstruktor %p", static_cast<void*>(this));
}

utc_Grid::~utc_Grid() {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_Grid::~utc_Grid Destruktor %p", static_cast<void*>(this));
  ut_UnLinkAsynchron(this);
  m_rows = m_cols = 0;
  if (Application* app = ui_GetApplication(); app && m_accel) app->RemoveAccel(m_accel.get());
  SetGetFocusHdl(m_prevGetFocusHdl);
  SetLoseFocusHdl(m_prevLoseFocusHdl);
}

void utc_Grid::Trace(const char* text) const {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", text);
}

void utc_Grid::ShowError(std::uint16_t item) {
  utc_ErrorBox box(GetParent(), 16, ERR_LIST, item);
  (void)box.Execute();
}

Link utc_Grid::SetDataHdl(const Link& link) { Link old = m_dataHdl; m_dataHdl = link; return old; }
Link utc_Grid::SetStartEditHdl(const Link& link) { Link old = m_startEditHdl; m_startEditHdl = link; return old; }
Link utc_Grid::SetEndEditHdl(const Link& link) { Link old = m_endEditHdl; m_endEditHdl = link; return old; }
Link utc_Grid::SetSelectHdl(const Link& link) { Link old = m_selectHdl; m_selectHdl = link; return old; }
Link utc_Grid::SetClickHdl(const Link& link) { Link old = m_clickHdl; m_clickHdl = link; return old; }
Link utc_Grid::SetDoubleClickHdl(const Link& link) { Link old = m_doubleClickHdl; m_doubleClickHdl = link; return old; }
Link utc_Grid::SetMouseMoveHdl(const Link& link) { Link old = m_mouseMoveHdl; m_mouseMoveHdl = link; return old; }

std::int16_t utc_Grid::GetHeaderControl(std::uint16_t index) const {
  return index < m_headerControls.size() ? m_headerControls[index] : -1;
}

void utc_Grid::Init(utc_ControlList* controlList, std::uint16_t editButtonId) {
  String block;
  GetRemoveHelpAttributes(this, block);
  m_controlList = controlList;
  String d;
  if (!block.IsEmpty()) GetAttributesForControl("GRID", block, d);
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_Grid::Init Grid Attribute <%s>", d.GetStr());
  if (d.IsEmpty()) {
    ShowError(23);
    return;
  }
  DoDocking("$DOCKLEFT=", d);
  DoDocking("$DOCKRIGHT=", d);
  DoDocking("$DOCKTOP=", d);
  DoDocking("$DOCKBOT=", d);

  if (!GetSingleRowColAttributes(d, 0, true) || !GetSingleRowColAttributes(d, 0, false)) {
    m_rows = m_cols = 0;
    return;
  }
  for (std::int16_t i = 1; i <= m_cols; ++i) (void)GetSingleRowColAttributes(d, i, true);
  for (std::int16_t i = 1; i <= m_rows; ++i) (void)GetSingleRowColAttributes(d, i, false);

  if (m_rows > 0 && m_cols > 0) {
    if (ut_Trace(1))
      ut_TracePrintf(kSource, __LINE__, "utc_Grid::Init Grid Anzahl Spalten: %d, Zeilen : %d", m_cols, m_rows);
    if (!AllocCells()) {
      m_rows = m_cols = 0;
      return;
    }
    Size client = GetOutputSizePixel();
    if (m_colsEqual) client.width = m_colAttr[m_cols - 1].pos + m_colAttr[m_cols - 1].size - m_colAttr[0].pos + 1;
    if (m_rowsEqual) client.height = m_rowAttr[m_rows - 1].pos + m_rowAttr[m_rows - 1].size - m_rowAttr[0].pos + 1;
    const Size outer = GetSizePixel();
    const Size inner = GetOutputSizePixel();
    SetSizePixel(Size{client.width + outer.width - inner.width, client.height + outer.height - inner.height});
    m_visRows = m_rows;
    m_visCols = m_cols;
  }

  if (Has(d, "SINGLESELECT")) { Trace("utc_Grid::Init Grid Selection Single"); m_selModes |= GRID_SEL_SINGLE; }
  if (Has(d, "MULTIPLESELECT")) { Trace("utc_Grid::Init Grid Selection Multiple"); m_selModes |= GRID_SEL_MULTIPLE; }
  if (Has(d, "LINESELECT")) { Trace("utc_Grid::Init Grid Selection Horizontal"); m_selModes |= GRID_SEL_LINES; }
  if (Has(d, "COLUMNSELECT")) { Trace("utc_Grid::Init Grid Selection Vertical"); m_selModes |= GRID_SEL_COLUMNS; }
  m_selState = 0;
  if (m_selModes) {
    m_selModes |= GRID_SEL_SINGLE;
    if (!(m_selModes & GRID_SEL_COLUMNS)) m_selModes |= GRID_SEL_LINES;
    m_hasSelList = true;
    m_selList.reserve(16);
  }

  if (m_colsEqual && FindKey(d, "$HS=") != STRING_NOTFOUND) {
    m_hBar = BindScrollBar(d, true);
    if (!m_hBar) ShowError(18);
  }
  if (m_rowsEqual && FindKey(d, "$VS=") != STRING_NOTFOUND) {
    m_vBar = BindScrollBar(d, false);
    if (!m_vBar) ShowError(19);
  }
  const Point pos = GetPosPixel();
  const Size outer = GetSizePixel();
  if (m_vBar) {
    const utc_GridRange range{static_cast<std::int16_t>(m_vBar->GetRangeMin()),
                              static_cast<std::int16_t>(m_vBar->GetRangeMax())};
    m_originRow = range.min;
    m_visRows = std::min<std::int16_t>(m_rows, static_cast<std::int16_t>(range.max - range.min + 1));
    m_vBar->SetPageSize(m_visRows - 1);
    const Point barPos = m_vBar->GetPosPixel();
    const Size barSize = m_vBar->GetSizePixel();
    m_vBar->SetPosSizePixel(Point{Has(d, "$DOCKVS") ? pos.x + outer.width : barPos.x, pos.y},
                            Size{barSize.width, outer.height});
    (void)ChangeVScrollRange(range);
  }
  if (m_hBar) {
    const utc_GridRange range{static_cast<std::int16_t>(m_hBar->GetRangeMin()),
                              static_cast<std::int16_t>(m_hBar->GetRangeMax())};
    m_originCol = range.min;
    m_visCols = std::min<std::int16_t>(m_cols, static_cast<std::int16_t>(range.max - range.min + 1));
    m_hBar->SetPageSize(m_visCols - 1);
    const Point barPos = m_hBar->GetPosPixel();
    const Size barSize = m_hBar->GetSizePixel();
    m_hBar->SetPosSizePixel(Point{pos.x, Has(d, "$DOCKHS") ? pos.y + outer.height : barPos.y},
                            Size{outer.width, barSize.height});
    (void)ChangeHScrollRange(range);
  }

  if (editButtonId != 0 && controlList && controlList->GetKind(editButtonId) == KIND_EDITBUTTON) {
    m_editButton = dynamic_cast<PushButton*>(controlList->FindControl(editButtonId));
  } else if (const xub_StrLen at = FindKey(d, "$EBUTTON"); at != STRING_NOTFOUND && controlList) {
    const String rest = d.Copy(at + 8);
    if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "utc_Grid::Init Grid suche Edit Button: <%s>", rest.GetStr());
    if (!rest.IsEmpty()) {
      if (!std::isdigit(static_cast<unsigned char>(rest.GetChar(0)))) {
        const String name = NameAt(rest, 0);
        if (ut_Trace(1))
          ut_TracePrintf(kSource, __LINE__, "utc_Grid::Init Grid suche Edit Button Name: <%s>", name.GetStr());
        m_editButton = dynamic_cast<PushButton*>(FindByName(controlList, name, KIND_EDITBUTTON));
      } else {
        const auto id = static_cast<std::uint16_t>(NumberAt(rest, 0));
        if (controlList->GetKind(id) == KIND_EDITBUTTON)
          m_editButton = dynamic_cast<PushButton*>(controlList->FindControl(id));
      }
    }
  }
  if (m_editButton) m_editButton->SetClickHdl(tl_MakeLink<&utc_Grid::EditButtonClick>(this));

  if (!m_selModes)
    for (std::uint16_t item : {119, 121, 120, 116, 114, 112, 118}) m_accel->EnableItem(item, false);
  if (m_noEdit) {
    m_accel->EnableItem(GRID_KEY_EDIT, false);
    m_accel->EnableItem(GRID_KEY_CANCEL, false);
  }
}

bool utc_Grid::AllocCells() {
  const std::size_t n = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols);
  m_texts.assign(n, String());
  m_flags.assign(n, 0);
  return true;
}

void utc_Grid::DoDocking(const char* keyword, const String& d) {
  Point pos = GetPosPixel();
  Size size = GetSizePixel();
  const xub_StrLen at = FindKey(d, keyword);
  if (at == STRING_NOTFOUND || !m_controlList) return;
  const xub_StrLen valuePos = at + static_cast<xub_StrLen>(std::strlen(keyword));
  if (valuePos >= d.Len() || !std::isdigit(static_cast<unsigned char>(d.GetChar(valuePos)))) return;
  const auto id = static_cast<std::uint16_t>(NumberAt(d, valuePos));
  Window* target = m_controlList->GetKind(id) == KIND_GRID ? m_controlList->FindControl(id) : nullptr;
  if (!target) return;
  const Point tp = target->GetPosPixel();
  const Size ts = target->GetSizePixel();
  const String key(keyword);
  if (key.Equals("$DOCKLEFT=")) {
    pos = Point{tp.x - size.width, tp.y};
    size.height = ts.height;
  } else if (key.Equals("$DOCKRIGHT=")) {
    pos = Point{tp.x + ts.width, tp.y};
    size.height = ts.height;
  } else if (key.Equals("$DOCKTOP=")) {
    pos = Point{tp.x, tp.y - size.height};
    size.width = ts.width;
  } else {
    pos = Point{tp.x, tp.y + ts.height};
    size.width = ts.width;
  }
  SetPosSizePixel(pos, size);
}

bool utc_Grid::GetSingleRowColAttributes(const String& d, std::int16_t index, bool columns) {
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid Einzelattribute : <%s>", d.GetStr());
  const AxisSpan span = InnerSpan(GetSizePixel(), GetOutputSizePixel(), GetPosPixel(), columns);

  // The entry's keyword: the global one, or that of one column (row).
  String keyword;
  if (index == 0) {
    keyword = columns ? "$CX=" : "$RX=";
  } else {
    if (index > (columns ? m_cols : m_rows)) {
      ShowError(20);
      return false;
    }
    keyword = columns ? "$C" : "$R";
    keyword.AppendNumber(index);
  }
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid Einzel Keyword : <%s>",
                   keyword.GetStr());
  const xub_StrLen at = FindKey(d, keyword.GetStr());
  if (at == STRING_NOTFOUND) {
    if (index == 0) ShowError(21);
    return false;
  }
  // The entry's text runs to the next keyword.
  xub_StrLen start = at + keyword.Len();
  if (index > 0 && start < d.Len() && d.GetChar(start) == '=') ++start;
  xub_StrLen end = d.Search('$', start);
  if (end == STRING_NOTFOUND) end = d.Len();
  const String s = d.Copy(start, end - start);
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "utc_Grid::GetSingleRowColAttributes Grid Lokale Einzelattribute : <%s>",
                   s.GetStr());
  if (s.IsEmpty()) {
    ShowError(22);
    return false;
  }

  EntryLayout layout;
  layout.attrText = s;
  if (index == 0) {
    if (const std::uint16_t error = ReadGlobalLayout(s, span, columns, m_controlList, &m_headerControls, &layout)) {
      ShowError(error);
      return false;
    }
  }

  // Attribute keywords go to every record of a global entry, to one record of
  // a single entry.
  if (index == 0)
    ApplyAttributeKeywords(layout.attrText, layout.attrs.get(), layout.count);
  else
    ApplyAttributeKeywords(layout.attrText, &(columns ? m_colAttr : m_rowAttr)[index - 1], 1);
  const String& attrText = layout.attrText;
  if (Has(attrText, "GRID")) m_repaintOnScroll |= static_cast<std::uint8_t>(layout.dist & 0xFF);
  if (Has(attrText, "AUTOEDIT")) { Trace("utc_Grid::GetSingleRowColAttributes Grid autoedit"); m_autoEdit = true; }
  if (Has(attrText, "NOEDIT")) {
    Trace("utc_Grid::GetSingleRowColAttributes Grid no edit mode");
    m_noEdit = true;
    m_autoEdit = false;
  }
  if (index == 0) {
    if (columns) {
      m_colAttr = std::move(layout.attrs);
      m_cols = layout.count;
      m_colsEqual = layout.equalDivision;
    } else {
      m_rowAttr = std::move(layout.attrs);
      m_rows = layout.count;
      m_rowsEqual = layout.equalDivision;
    }
  }
  return true;
}

ScrollBar* utc_Grid::BindScrollBar(const String& d, bool horizontal) {
  const char* keyword = horizontal ? "$HS=" : "$VS=";
  const String rest = d.Copy(FindKey(d, keyword) + 4);
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, horizontal ? "utc_Grid::Init Grid suche H-SB: <%s>" : "utc_Grid::Init Grid suche V-SB: <%s>",
                   rest.GetStr());
  if (rest.IsEmpty() || !m_controlList) return nullptr;
  ScrollBar* bar = nullptr;
  if (!std::isdigit(static_cast<unsigned char>(rest.GetChar(0)))) {
    const String name = NameAt(rest, 0);
    if (ut_Trace(1))
      ut_TracePrintf(kSource, __LINE__,
                     horizontal ? "utc_Grid::Init Grid suche H-SB Name: <%s>" : "utc_Grid::Init Grid suche V-SB Name: <%s>",
                     name.GetStr());
    bar = dynamic_cast<ScrollBar*>(FindByName(m_controlList, name, KIND_SCROLLBAR));
  } else {
    const auto id = static_cast<std::uint16_t>(NumberAt(rest, 0));
    if (m_controlList->GetKind(id) == KIND_SCROLLBAR) bar = dynamic_cast<ScrollBar*>(m_controlList->FindControl(id));
  }
  if (!bar) return nullptr;
  const Link own(this, &utc_GridScrollStub);
  const Link previous = bar->SetScrollHdl(own);
  (horizontal ? m_hChain : m_vChain) = previous;
  (horizontal ? m_hFirstInRing : m_vFirstInRing) = !previous.IsSet();
  ChainScrollHdl(own, horizontal);
  return bar;
}

void utc_Grid::ChainScrollHdl(const Link& handler, bool horizontal) {
  if (horizontal ? m_hFirstInRing : m_vFirstInRing) {
    (horizontal ? m_hChain : m_vChain) = handler;
    return;
  }
  const Link& chain = horizontal ? m_hChain : m_vChain;
  if (chain.GetFunction() == &utc_GridScrollStub && chain.GetInstance() != this)
    static_cast<utc_Grid*>(chain.GetInstance())->ChainScrollHdl(handler, horizontal);
}

utc_GridRange utc_Grid::ChangeVScrollRange(utc_GridRange range) {
  if (!m_vBar) {
    UT_PARAMETER_ERROR("utc_Grid::ChangeVScrollRange");
    return {};
  }
  const utc_GridRange old = m_vRange;
  m_vRange = range;
  const std::int32_t max = range.max - m_rows + 1;
  m_vBar->SetRange(range.min, max);
  m_vBar->Show(range.min < max);
  return old;
}

utc_GridRange utc_Grid::ChangeHScrollRange(utc_GridRange range) {
  if (!m_hBar) {
    UT_PARAMETER_ERROR("utc_Grid::ChangeHScrollRange");
    return {};
  }
  const utc_GridRange old = m_hRange;
  m_hRange = range;
  const std::int32_t max = range.max - m_cols + 1;
  m_hBar->SetRange(range.min, max);
  m_hBar->Show(range.min < max);
  return old;
}

std::uint8_t utc_Grid::SetColumRW(std::int16_t column, std::uint8_t value) {
  if (column < 0 || column >= m_cols || value > 1 || !m_colAttr) {
    UT_PARAMETER_ERROR("utc_Grid::SetColumRW");
    return 255;
  }
  const std::uint8_t old = m_colAttr[column].readOnly;
  m_colAttr[column].readOnly = value;
  return old;
}

std::uint8_t utc_Grid::SetRowRW(std::int16_t row, std::uint8_t value) {
  if (row < 0 || row >= m_rows || value > 1 || !m_rowAttr) {
    UT_PARAMETER_ERROR("utc_Grid::SetRowRW");
    return 255;
  }
  const std::uint8_t old = m_rowAttr[row].readOnly;
  m_rowAttr[row].readOnly = value;
  return old;
}

std::uint8_t utc_Grid::SetColAllign(std::int16_t column, std::uint8_t value) {
  if (column < 0 || column >= m_cols || value > 2 || !m_colAttr) {
    UT_PARAMETER_ERROR("utc_Grid::SetColAllign");
    return 255;
  }
  const std::uint8_t old = m_colAttr[column].allign;
  m_colAttr[column].allign = value;
  return old;
}

std::uint16_t utc_Grid::SetRowAttributes(std::unique_ptr<utc_GridAttr[]> attributes, std::int16_t rows) {
  if (!attributes) return 2;
  m_rowAttr = std::move(attributes);
  m_rows = rows;
  AllocCells();
  m_visRows = m_rows;
  RecalcVisible();
  return 0;
}

std::int16_t utc_Grid::AdjustRowsToHeight() {
  if (!m_controlList) return 3;
  for (std::size_t i = 0; i < m_headerControls.size() && i < static_cast<std::size_t>(m_cols); ++i) {
    if (m_headerControls[i] <= 0) continue;
    Window* header = m_controlList->FindControl(static_cast<std::uint16_t>(m_headerControls[i]));
    if (!header) continue;
    m_colAttr[i].size = static_cast<std::int16_t>(header->GetSizePixel().width);
    if (i > 0) m_colAttr[i].pos = static_cast<std::int16_t>(m_colAttr[i - 1].pos + m_colAttr[i - 1].size + 1);
  }
  if (!m_rowAttr || m_rows < 1 || m_rowAttr[0].size <= 0) return m_rows;
  const auto n = static_cast<std::int16_t>(GetSizePixel().height / m_rowAttr[0].size);
  if (n == m_rows || n < 1) return m_rows;
  auto rows = std::make_unique<utc_GridAttr[]>(static_cast<std::size_t>(n));
  for (std::int16_t i = 0; i < n; ++i) {
    if (i < m_rows) {
      rows[i] = m_rowAttr[i];
    } else {
      rows[i] = rows[i - 1];
      rows[i].pos = static_cast<std::int16_t>(rows[i - 1].pos + rows[i - 1].size);
    }
  }
  return static_cast<std::int16_t>(SetRowAttributes(std::move(rows), n));
}
