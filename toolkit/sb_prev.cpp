#include "toolkit/sb_prev.h"

#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scrollbar.h"
#include "toolkit/utc_list.h"

namespace {

constexpr std::int32_t kLineHeight = 42;
constexpr std::uint16_t kMaxPage = 65535;
const Fraction kWhole{0, 1};
const Fraction kFirstZoom{128, 243};

std::int32_t ThumbMax(const ScrollBar* bar) { return bar->GetRangeMax() - bar->GetVisibleSize(); }

}  // namespace

// ---- tool box -------------------------------------------------------------

Prev_ToolBox::Prev_ToolBox(Window* parent) : Control(parent, ResId(200)) {}

Prev_ToolBox::~Prev_ToolBox() {
  for (Item& item : m_items) delete item.button;
}

void Prev_ToolBox::InsertItem(std::uint16_t id, const String& text) {
  auto* button = new PushButton(this);
  button->SetText(text);
  button->SetClickHdl(tl_MakeLink<&Prev_ToolBox::Clicked>(this));
  button->Show();
  m_items.push_back(Item{id, button});
  m_lines = static_cast<std::uint16_t>(m_items.size());
}

void Prev_ToolBox::RemoveItem(std::uint16_t id) {
  for (auto it = m_items.begin(); it != m_items.end(); ++it) {
    if (it->id != id) continue;
    delete it->button;
    m_items.erase(it);
    return;
  }
}

void Prev_ToolBox::EnableItem(std::uint16_t id, bool enable) {
  for (Item& item : m_items)
    if (item.id == id) item.button->Enable(enable);
}

bool Prev_ToolBox::IsItemEnabled(std::uint16_t id) const {
  for (const Item& item : m_items)
    if (item.id == id) return item.button->IsEnabled();
  return false;
}

bool Prev_ToolBox::HasItem(std::uint16_t id) const {
  for (const Item& item : m_items)
    if (item.id == id) return true;
  return false;
}

void Prev_ToolBox::Arrange(std::int32_t lineHeight) {
  const std::int32_t width = GetSizePixel().width;
  std::int32_t y = 0;
  for (Item& item : m_items) {
    item.button->SetPosSizePixel(Point{0, y}, Size{width, lineHeight - 4});
    y += lineHeight;
  }
}

std::int32_t Prev_ToolBox::Clicked(PushButton* button) {
  for (const Item& item : m_items)
    if (item.button == button) m_curId = item.id;
  m_selectHdl.Call(this);
  return 0;
}

// ---- preview dialog -------------------------------------------------------

utc_PreviewDialog::utc_PreviewDialog(Window* parent, const std::vector<std::uint8_t>* jobSetup, const Link& helpLink,
                                     Window* statusBar, Link* pageLink, Link* commandLink, bool item17)
    : ModalDialog(parent, ResId(19300)),
      m_controls(std::make_unique<utc_ControlList>()),
      m_helpLink(helpLink),
      m_statusBar(statusBar),
      m_item17(item17),
      m_jobSetup(jobSetup) {
  m_toolBox = ut_New(new Prev_ToolBox(this), "sb_prev", __LINE__);
  m_pageBox = ut_New(new Control(this, ResId(10)), "sb_prev", __LINE__);
  m_vScroll = ut_New(new ScrollBar(this, ResId(20)), "sb_prev", __LINE__);
  m_hScroll = ut_New(new ScrollBar(this, ResId(21)), "sb_prev", __LINE__);
  m_pageBox->SetBackground(Brush{COL_LIGHTGRAY, BrushStyle::Solid});
  m_controls->Insert(ut_New(new utc_CtrlHook(m_toolBox, 200, 43), "sb_prev", __LINE__));
  m_controls->Insert(ut_New(new utc_CtrlHook(m_pageBox, 10, KIND_GENERAL), "sb_prev", __LINE__));
  m_controls->Insert(ut_New(new utc_CtrlHook(m_vScroll, 20, KIND_SCROLLBAR), "sb_prev", __LINE__));
  m_controls->Insert(ut_New(new utc_CtrlHook(m_hScroll, 21, KIND_SCROLLBAR), "sb_prev", __LINE__));
  if (ut_Trace(1)) ut_TracePrintf("sb_prev", __LINE__, "utc_PreviewDialog Konstruktor %p", static_cast<void*>(this));

  m_accel = std::make_unique<Accelerator>(ResId(19806));
  if (ut_OutOfMemory == 0) {
    m_accel->SetSelectHdl(tl_MakeLink<&utc_PreviewDialog::AccelHdl>(this));
    if (Application* app = ui_GetApplication()) app->InsertAccel(m_accel.get());
  }
  m_controls->Complete(200, nullptr, 1, nullptr);
  m_controls->SetFocusHdl(tl_MakeLink<&utc_PreviewDialog::FocusHdl>(this));

  m_dialogSize = GetSizePixel();
  for (const std::uint16_t id : {PREV_ZOOMIN, PREV_ZOOMOUT, PREV_ACTUAL, PREV_WHOLE, PREV_TWOPAGES, PREV_PREVPAGE,
                                 PREV_NEXTPAGE, PREV_CLOSE, PREV_COMMAND1, PREV_COMMAND2, PREV_COMMAND3, PREV_COMMAND4})
    m_toolBox->InsertItem(id, utc_String(19300, id));
  m_toolBox->SetSelectHdl(tl_MakeLink<&utc_PreviewDialog::SelectHdl>(this));
  m_hScroll->SetScrollHdl(tl_MakeLink<&utc_PreviewDialog::ScrollHdl>(this));
  m_vScroll->SetScrollHdl(tl_MakeLink<&utc_PreviewDialog::ScrollHdl>(this));
  if (pageLink != nullptr) {
    m_pageLink = *pageLink;
    if (commandLink != nullptr) m_commandLink = *commandLink;
  }
  const std::uint16_t lines = m_toolBox->GetLineCount();
  if (m_commandLink.IsSet()) {
    EnableItems(true, {PREV_COMMAND1, PREV_COMMAND2, PREV_COMMAND3, PREV_COMMAND4});
    if (!m_item17) {
      m_toolBox->RemoveItem(PREV_COMMAND4);
      m_toolBox->SetLineCount(static_cast<std::uint16_t>(lines - 1));
    }
  } else {
    EnableItems(false, {PREV_COMMAND1, PREV_COMMAND2, PREV_COMMAND3});
    for (const std::uint16_t id : {PREV_COMMAND1, PREV_COMMAND2, PREV_COMMAND3, PREV_COMMAND4}) m_toolBox->RemoveItem(id);
    m_toolBox->SetLineCount(static_cast<std::uint16_t>(lines - 4));
  }
  m_toolBox->SetSizePixel(Size{m_toolBox->GetSizePixel().width + 6, m_toolBox->GetLineCount() * kLineHeight});
  m_toolBox->Arrange(kLineHeight);
  m_rightDistance = m_dialogSize.width - m_vScroll->GetPosPixel().x;
  m_bottomDistance = m_dialogSize.height - m_hScroll->GetPosPixel().y;

  SetPosPixel(Point{0, 0});
  Size screen = m_dialogSize;
  if (Application* app = ui_GetApplication()) screen = app->GetScreenSize();
  SetSizePixel(Size{screen.width, screen.height - 30});
  Resize();
}

utc_PreviewDialog::~utc_PreviewDialog() {
  if (ut_Trace(1)) ut_TracePrintf("sb_prev", __LINE__, "~utc_PreviewDialog Destruktor %p", static_cast<void*>(this));
  if (m_accel) {
    if (Application* app = ui_GetApplication()) app->RemoveAccel(m_accel.get());
  }
  if (m_page) ut_RemoveNewBlock(m_page.get());
  if (m_page2) ut_RemoveNewBlock(m_page2.get());
  m_page.reset();
  m_page2.reset();
}

void utc_PreviewDialog::EnableItems(bool enable, std::initializer_list<std::uint16_t> ids) {
  for (const std::uint16_t id : ids) m_toolBox->EnableItem(id, enable);
}

void utc_PreviewDialog::Resize() {
  const Size size = GetSizePixel();
  if (m_pageBox == nullptr || size.width <= 0 || (m_page && size == m_dialogSize)) return;
  const Size delta{size.width - m_dialogSize.width, size.height - m_dialogSize.height};
  Size box = m_pageBox->GetSizePixel();
  box = Size{std::max(1, box.width + delta.width), std::max(1, box.height + delta.height)};
  m_pageBox->SetSizePixel(box);
  const Point boxPos = m_pageBox->GetPosPixel();
  const Size tool = m_toolBox->GetSizePixel();
  m_toolBox->SetPosPixel(Point{boxPos.x + box.width + (size.width - box.width - boxPos.x - tool.width) / 2,
                               m_toolBox->GetPosPixel().y});
  m_hScroll->SetPosSizePixel(Point{boxPos.x, size.height - m_bottomDistance}, Size{box.width, m_hScroll->GetSizePixel().height});
  m_vScroll->SetPosSizePixel(Point{size.width - m_rightDistance, boxPos.y}, Size{m_vScroll->GetSizePixel().width, box.height});
  m_dialogSize = size;
  RebuildPageWindow();
}

std::unique_ptr<PrintPreviewWindow> utc_PreviewDialog::MakePageWindow() {
  std::unique_ptr<PrintPreviewWindow> w(ut_New(new PrintPreviewWindow(m_pageBox), "sb_prev", __LINE__));
  if (ut_OutOfMemory != 0) return w;
  if (m_jobSetup != nullptr) (void)w->SetJobSetup(*m_jobSetup);
  w->SetBackground(Brush{COL_WHITE, BrushStyle::Solid});
  w->SetRequestPageHdl(tl_MakeLink<&utc_PreviewDialog::RequestPageHdl>(this));
  return w;
}

// The page window is made once and set up afresh here: deleting it could
// happen inside a resize that the window system delivers while it paints.
void utc_PreviewDialog::RebuildPageWindow() {
  if (!m_page) {
    m_page = MakePageWindow();
  } else if (m_jobSetup != nullptr) {
    (void)m_page->SetJobSetup(*m_jobSetup);
  }
  if (ut_OutOfMemory == 0) {
    m_page->InvalidatePage();
    m_pageArea = m_pageBox->GetOutputSizePixel();
    CenterPageWindow();
    m_page->SetCurPage(m_curPage);
    m_page->SetZoom(m_zoom);
    m_page->Show();
    UpdateScrollBars();
    if (m_page2) {
      ut_RemoveNewBlock(m_page2.get());
      m_page2.reset();
      TwoPages();
    }
  }
  GrabFocus();
}

void utc_PreviewDialog::CenterPageWindow() {
  m_page->SetZoom(m_zoom);
  const Size size = m_page->CalcWindowSizePixel(m_pageArea);
  const std::int32_t x = size.width < m_pageArea.width ? m_pageArea.width / 2 - size.width / 2 : 0;
  const std::int32_t y = size.height < m_pageArea.height ? m_pageArea.height / 2 - size.height / 2 : 0;
  m_page->SetPosSizePixel(Point{x, y}, size);
}

void utc_PreviewDialog::UpdateScrollBars() {
  if (m_zoom.num == 0) {
    m_hScroll->Hide();
    m_vScroll->Hide();
    m_hScroll->SetThumbPos(0);
    m_vScroll->SetThumbPos(0);
    m_page->SetPageOffset(Point{0, 0});
    return;
  }
  const Size page = m_page->GetPageSizePixel();
  const Size visible = m_page->GetOutputSizePixel();
  const Size window = m_page->GetSizePixel();
  Point offset = m_page->GetPageOffset();
  struct Axis {
    ScrollBar* bar;
    std::int32_t full, seen, win, area;
    std::int32_t* offset;
  };
  for (const Axis& a : {Axis{m_hScroll, page.width, visible.width, window.width, m_pageArea.width, &offset.x},
                        Axis{m_vScroll, page.height, visible.height, window.height, m_pageArea.height, &offset.y}}) {
    if (a.win < a.area) {
      a.bar->Hide();
      a.bar->SetThumbPos(0);
      *a.offset = 0;
    } else {
      a.bar->SetRange(0, std::max(0, a.full));
      a.bar->SetVisibleSize(a.seen);
      a.bar->SetLineSize(a.seen / 10);
      a.bar->SetPageSize(a.seen / 3);
      a.bar->Show();
      *a.offset = a.bar->GetThumbPos();
    }
  }
  m_page->SetPageOffset(offset);
}

std::int32_t utc_PreviewDialog::ScrollHdl(ScrollBar*) {
  if (m_busy != 0) return 0;
  m_scrollOffset = Point{m_hScroll->GetThumbPos(), m_vScroll->GetThumbPos()};
  m_page->SetPageOffset(m_scrollOffset);
  m_page->Invalidate();
  return 0;
}

void utc_PreviewDialog::Zoom(bool in) {
  if (m_busy != 0) return;
  const Fraction step = in ? Fraction(3, 2) : Fraction(2, 3);
  if (m_page2) {
    ut_RemoveNewBlock(m_page2.get());
    m_page2.reset();
  }
  m_zoom = m_zoom.num == 0 ? kFirstZoom : m_zoom * step;
  if (in) {
    if (m_zoom > Fraction(16, 1)) {
      m_zoom = Fraction(16, 1);
      m_toolBox->EnableItem(PREV_ZOOMIN, false);
    }
    m_toolBox->EnableItem(PREV_ZOOMOUT, true);
  } else {
    if (m_zoom <= Fraction(1, 16)) {
      m_zoom = Fraction(1, 16);
      m_toolBox->EnableItem(PREV_ZOOMOUT, false);
    }
    m_toolBox->EnableItem(PREV_ZOOMIN, true);
  }
  m_page->SetZoom(m_zoom);
  CenterPageWindow();
  UpdateScrollBars();
}

void utc_PreviewDialog::SetWholeOrActual(const Fraction& zoom) {
  if (m_busy != 0) return;
  if (zoom.num == 0) {
    m_hScroll->Hide();
    m_vScroll->Hide();
  }
  if (m_page2) {
    ut_RemoveNewBlock(m_page2.get());
    m_page2.reset();
  }
  m_zoom = zoom;
  m_page->SetZoom(m_zoom);
  CenterPageWindow();
  UpdateScrollBars();
  EnableItems(true, {PREV_ZOOMIN, PREV_ZOOMOUT});
}

void utc_PreviewDialog::TwoPages() {
  if (m_busy != 0) return;
  m_zoom = kWhole;
  m_page->SetZoom(m_zoom);
  UpdateScrollBars();
  if (!m_page2) m_page2 = MakePageWindow();
  if (ut_OutOfMemory != 0) return;
  m_page2->SetCurPage(static_cast<std::uint16_t>(m_curPage + 1));
  m_page2->SetZoom(kWhole);
  m_page2->SetPageOffset(Point{0, 0});
  m_page2->InvalidatePage();
  m_page2->Show();
  Size s{m_pageArea.width / 2 - 7, m_pageArea.height - 10};
  s = m_page->CalcWindowSizePixel(s);
  s = m_page2->CalcWindowSizePixel(s);
  const std::int32_t y = (m_pageArea.height - s.height) / 2;
  m_page->SetPosSizePixel(Point{m_pageArea.width / 2 - s.width - 2, y}, s);
  m_page2->SetPosSizePixel(Point{m_pageArea.width / 2 + 2, y}, s);
}

void utc_PreviewDialog::Navigate(int step) {
  if (m_busy != 0) return;
  if (step < 0 && m_curPage <= 1) return;
  if (step > 0 && m_curPage >= kMaxPage) return;
  m_curPage = static_cast<std::uint16_t>(m_curPage + step);
  m_page->SetCurPage(m_curPage);
  m_page->InvalidatePage();
  if (m_page2) {
    m_page2->SetCurPage(static_cast<std::uint16_t>(m_curPage + 1));
    m_page2->InvalidatePage();
  }
}

void utc_PreviewDialog::Command(std::uint16_t item) {
  if (m_busy != 0 || !m_commandLink.IsSet()) return;
  if (item == PREV_COMMAND1 || item == PREV_COMMAND2) {
    m_commandLink.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(item == PREV_COMMAND1 ? 1 : 2)));
    m_zoom = kWhole;
    m_scrollOffset = Point{0, 0};
    m_curPage = 1;
    RebuildPageWindow();
  } else {
    Disable();
    m_pageBox->Disable();
    m_commandLink.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(item == PREV_COMMAND3 ? 3 : 4)));
    m_pageBox->Enable();
    Enable();
  }
}

void utc_PreviewDialog::RunCommand(std::uint16_t item) {
  switch (item) {
    case PREV_ZOOMIN: Zoom(true); break;
    case PREV_ZOOMOUT: Zoom(false); break;
    case PREV_ACTUAL: SetWholeOrActual(Fraction(1, 1)); break;
    case PREV_WHOLE: SetWholeOrActual(kWhole); break;
    case PREV_TWOPAGES: TwoPages(); break;
    case PREV_PREVPAGE: Navigate(-1); break;
    case PREV_NEXTPAGE: Navigate(1); break;
    case PREV_CLOSE: EndDialog(0); break;
    case PREV_COMMAND1:
    case PREV_COMMAND2:
    case PREV_COMMAND3:
    case PREV_COMMAND4: Command(item); break;
    default: break;
  }
}

std::int32_t utc_PreviewDialog::SelectHdl(Prev_ToolBox* box) {
  if (m_selecting) return 0;
  m_selecting = true;
  RunCommand(box->GetCurItemId());
  m_selecting = false;
  return 0;
}

std::int32_t utc_PreviewDialog::AccelHdl(Accelerator* accel) {
  const std::uint16_t code = accel->GetCurItemId();
  if ((code >= 1 && code <= 8) || code == 11 || code == 12 || code == 13 || code == 17) {
    if (m_toolBox->IsItemEnabled(code)) RunCommand(code);
    return 1;
  }
  if (code < 111 || code > 118) return 0;
  const bool horizontal = code == 111 || code == 112 || code == 117 || code == 118;
  const bool towardsMax = code == 113 || code == 114 || code == 117 || code == 118;
  const bool line = code == 111 || code == 113 || code == 115 || code == 117;
  ScrollBar* bar = horizontal ? m_hScroll : m_vScroll;
  if (!bar->IsVisible() || !bar->IsEnabled()) return 1;
  const std::int32_t thumb = bar->GetThumbPos();
  const std::int32_t seen = bar->GetVisibleSize();
  const std::int32_t step = line ? seen / 10 : seen / 3;
  if (towardsMax && thumb < ThumbMax(bar)) bar->SetThumbPos(thumb + step);
  else if (!towardsMax && thumb > bar->GetRangeMin()) bar->SetThumbPos(thumb - step);
  else return 1;
  ScrollHdl(bar);
  return 1;
}

std::int32_t utc_PreviewDialog::RequestPageHdl(PrintPreviewWindow* window) {
  if (m_busy != 0 || !m_pageLink.IsSet()) return 0;
  ++m_busy;
  Application* app = ui_GetApplication();
  if (app != nullptr && m_accel) app->RemoveAccel(m_accel.get());
  Disable();
  m_pageBox->Disable();
  const std::int32_t rc = m_pageLink.Call(window);
  m_pageBox->Enable();
  Enable();
  if (app != nullptr && m_accel) app->InsertAccel(m_accel.get());
  --m_busy;
  if ((rc & 0xFFFF) != 0) EndDialog(static_cast<std::int16_t>(rc & 0xFFFF));
  return 0;
}

std::int32_t utc_PreviewDialog::FocusHdl(utc_ControlList* list) {
  if (list != nullptr && list->HasFocusInside()) {
    if (Window* focus = list->GetFocusControl()) m_helpLink.Call(focus);
  }
  return 1;
}
