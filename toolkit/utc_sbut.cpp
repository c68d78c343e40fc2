#include "toolkit/utc_sbut.h"

#include <algorithm>

#include "base/ut_async.h"
#include "base/ut_trace.h"
#include "toolkit/c_spalten.h"
#include "toolkit/in_osinfo.h"

namespace {

constexpr std::int32_t RESIZE_ZONE = 7;

// The system draws the captions itself only on NT 3.x.
bool IsNt3() {
  const c_IN_OSInfo info;
  return info.GetPlatformCode() == 2 && info.GetMajorVersion() < 4;
}

}  // namespace

c_Button::c_Button(Window* parent, utc_SortButtonBar* bar, Window* owner, std::uint16_t columnId, bool closing)
    : PushButton(parent), m_bar(bar), m_owner(owner), m_columnId(columnId), m_closing(closing) {
  Font font = GetFont();
  font.transparent = true;
  SetFont(font);
}

c_Button::~c_Button() = default;

void c_Button::SetColumnText(const String& caption) {
  m_caption = caption;
  if (IsNt3()) PushButton::SetText(caption);
  else Invalidate();
}

bool c_Button::IsInResizeZone(const Point& pos, const c_Button* button) const {
  if (!button) button = this;
  const bool first = m_bar->GetButtonCount() > 0 && m_bar->GetButton(0) == button;
  if (pos.x < RESIZE_ZONE && !first) return true;
  return button->GetSizePixel().width - pos.x < RESIZE_ZONE && !button->m_closing;
}

void c_Button::MouseMove(const MouseEvent& event) {
  if (IsInResizeZone(event.GetPosPixel())) SetPointer(PointerStyle::HSize);
  else if (!m_resizing) SetPointer(PointerStyle::Arrow);
}

void c_Button::MouseButtonDown(const MouseEvent& event) {
  Invalidate();
  if (event.IsRight()) {
    (void)ut_PostAsyncCall(tl_MakeLink<&utc_SortButtonBar::OpenColumnDialog>(m_bar), nullptr);
    return;
  }
  if (!event.IsLeft()) return;
  c_Button* target = this;
  Point pos = event.GetPosPixel();
  if (pos.x < RESIZE_ZONE && GetSizePixel().width >= RESIZE_ZONE) {
    c_Button* previous = nullptr;
    if (m_closing) {
      if (m_bar->GetButtonCount() > 0) previous = m_bar->GetButton(m_bar->GetButtonCount() - 1);
    } else {
      for (std::uint32_t i = 1; i < m_bar->GetButtonCount(); ++i) {
        if (m_bar->GetButton(i) == this) previous = m_bar->GetButton(i - 1);
      }
    }
    if (previous) {
      target = previous;
      pos.x += target->GetSizePixel().width;
    }
  }
  GrabFocus();
  m_bar->m_focusButton->GrabFocus();
  if (IsInResizeZone(pos, target)) {
    target->CaptureMouse();
    target->m_dragStartX = static_cast<std::int16_t>(pos.x);
    target->SetPointer(PointerStyle::HSize);
    target->m_resizing = true;
  } else if (m_bar->m_linkA.IsSet()) {
    m_pressedLook = true;
    PushButton::MouseButtonDown(event);
  }
}

void c_Button::MouseButtonUp(const MouseEvent& event) {
  ReleaseMouse();
  Invalidate();
  if (event.IsLeft()) {
    if (m_resizing) {
      const std::int32_t dx = event.GetPosPixel().x - m_dragStartX;
      const std::int32_t width = std::max<std::int32_t>(0, GetSizePixel().width + dx);
      SetSizePixel(Size{width, GetSizePixel().height});
      if (t_SortBarColumn* column = m_bar->FindColumnOfButton(this)) column->savedWidth = 0;
      m_bar->TakeWidths();
      m_bar->m_linkB.Call(m_bar);
    }
    SetPointer(PointerStyle::Arrow);
    // A press that started a resize is no click; the push button's own
    // release handling clicks for a press it saw, released inside.
    const bool resized = m_resizing;
    m_resizing = false;
    m_pressedLook = false;
    if (!resized) PushButton::MouseButtonUp(event);
  }
  m_bar->m_focusButton->GrabFocus();
}

void c_Button::Click() {
  if (m_resizing || m_closing) return;
  const std::uint16_t previous = m_bar->m_active;
  m_bar->m_active = m_columnId;
  t_SortBarColumn* column = m_bar->FindColumn(m_bar->m_active);
  if (column && column->id == previous) column->up = !column->up;
  m_bar->m_linkA.Call(m_bar);
  m_bar->Show();
  PushButton::Click();
}

void c_Button::GetFocus() {
  if (m_owner) m_owner->GrabFocus();
}

void c_Button::Paint(const Rect& rect) {
  if (IsNt3()) {
    PushButton::Paint(rect);
    return;
  }
  if (!PushButton::GetText().IsEmpty()) PushButton::SetText(String());
  PushButton::Paint(rect);
  Point text{3, 2};
  if (m_pressedLook) text = Point{5, 3};
  const Size size = GetSizePixel();
  SetClipRegion(Rect(0, 0, size.width - 3, size.height));
  DrawText(text, m_caption);
  if (m_bar->m_active == m_columnId && !m_closing) {
    const t_SortBarColumn* column = m_bar->FindColumn(m_columnId);
    const std::int32_t ax = text.x + GetTextWidth(m_caption) + 2;
    const std::int32_t ay = text.y + GetTextHeight() / 2 - 3;
    const Pen old = GetPen();
    auto line = [this](Color c, Point a, Point b) {
      SetPen(Pen{c, 1, PenStyle::Solid});
      DrawLine(a, b);
    };
    const Color gray{128, 128, 128};
    if (!column || column->up) {
      line(COL_WHITE, Point{ax, ay + 7}, Point{ax + 7, ay + 7});
      line(COL_WHITE, Point{ax + 3, ay}, Point{ax + 7, ay + 7});
      line(gray, Point{ax, ay + 7}, Point{ax + 3, ay});
    } else {
      line(gray, Point{ax, ay}, Point{ax + 7, ay});
      line(COL_WHITE, Point{ax + 3, ay + 7}, Point{ax + 7, ay});
      line(gray, Point{ax, ay}, Point{ax + 3, ay + 7});
    }
    SetPen(old);
  }
  SetClipRegion();
}

utc_SortButtonBar::utc_SortButtonBar(Window* parent, Window* owner)
    : m_parent(parent), m_owner(owner), m_columns(1024, 16, 16) {
  m_barWindow.reset(ut_New(new Window(parent), "utc_sbut.cpp", __LINE__));
  m_focusButton.reset(ut_New(new PushButton(parent), "utc_sbut.cpp", __LINE__));
  m_focusButton->Hide();
  // The character width is the list font's width component; our fonts are
  // given by height only, so the rule for a width of 0 holds: 7 pixels.
  m_charWidth = 7;
  ut_LinkAsynchron(this);
}

utc_SortButtonBar::~utc_SortButtonBar() {
  ut_UnLinkAsynchron(this);
  DeleteButtons();
  ClearColumns();
  ut_RemoveNewBlock(m_focusButton.get());
  ut_RemoveNewBlock(m_barWindow.get());
}

void utc_SortButtonBar::ClearColumns() {
  while (m_columns.Count() > 0) {
    auto* column = static_cast<t_SortBarColumn*>(m_columns.Remove(0));
    ut_RemoveNewBlock(column);
    delete column;
  }
}

void utc_SortButtonBar::AddColumn(t_SortBarColumn* entry, std::int32_t pos) {
  if (!entry) return;
  entry->savedWidth = 0;
  m_columns.Insert(entry, pos < 0 ? LIST_APPEND : static_cast<std::uint32_t>(pos));
}

t_SortBarColumn* utc_SortButtonBar::FindColumn(std::uint16_t id) const {
  for (std::uint32_t i = 0; i < m_columns.Count(); ++i) {
    auto* column = static_cast<t_SortBarColumn*>(m_columns.GetObject(i));
    if (column->id == id) return column;
  }
  return nullptr;
}

t_SortBarColumn* utc_SortButtonBar::FirstColumn() { return static_cast<t_SortBarColumn*>(m_columns.First()); }
t_SortBarColumn* utc_SortButtonBar::NextColumn() { return static_cast<t_SortBarColumn*>(m_columns.Next()); }

void utc_SortButtonBar::Build() {
  BuildButtons();
  Show();
}

void utc_SortButtonBar::DeleteButtons() {
  for (auto& button : m_buttons) ut_RemoveNewBlock(button.get());
  m_buttons.clear();
  if (m_closing) ut_RemoveNewBlock(m_closing.get());
  m_closing.reset();
}

void utc_SortButtonBar::BuildButtons() {
  DeleteButtons();
  for (std::uint32_t i = 0; i < m_columns.Count(); ++i) {
    auto* column = static_cast<t_SortBarColumn*>(m_columns.GetObject(i));
    if (!column->shown) continue;
    m_buttons.emplace_back(
        ut_New(new c_Button(m_parent, this, m_owner, column->id, false), "utc_sbut.cpp", __LINE__));
  }
  m_closing.reset(ut_New(new c_Button(m_parent, this, m_owner, 0, true), "utc_sbut.cpp", __LINE__));
}

c_Button* utc_SortButtonBar::FindButton(std::uint16_t id) const {
  for (const auto& button : m_buttons) {
    if (button->m_columnId == id) return button.get();
  }
  return nullptr;
}

bool utc_SortButtonBar::HasButton(const c_Button* button) const {
  return std::any_of(m_buttons.begin(), m_buttons.end(), [button](const auto& b) { return b.get() == button; });
}

t_SortBarColumn* utc_SortButtonBar::FindColumnOfButton(const c_Button* button) const {
  return HasButton(button) ? FindColumn(button->m_columnId) : nullptr;
}

void utc_SortButtonBar::SetPos(const Point& pos) {
  m_pos = pos;
  m_barWindow->SetPosPixel(Point{pos.x, pos.y - 1});
  Layout();
}

void utc_SortButtonBar::SetSize(const Size& size) {
  m_size = size;
  m_barWindow->SetSizePixel(Size{size.width, size.height + 1});
  Layout();
}

void utc_SortButtonBar::SetScrollOffset(std::int32_t pixels) {
  m_scrollOffset = pixels;
  Layout();
}

void utc_SortButtonBar::Layout() {
  const std::int32_t cw = m_charWidth;
  const std::int32_t H = m_size.height;
  const std::int32_t R = m_pos.x + m_size.width;
  if (R != 0 && m_size.width != 0) {
    std::int32_t x = 1;
    for (std::uint32_t i = 0; i < m_columns.Count(); ++i) {
      auto* column = static_cast<t_SortBarColumn*>(m_columns.GetObject(i));
      c_Button* button = FindButton(column->id);
      if (!button) continue;
      button->SetColumnText(column->caption);
      std::int32_t p = m_pos.x + x - m_scrollOffset;
      std::int32_t hidden = 0;
      std::int32_t clip = 0;
      if (p < m_pos.x + 1) {
        hidden = m_pos.x + 1 - p;
        clip = -hidden;
        p = m_pos.x + 1;
      }
      button->SetPosPixel(Point{p, m_pos.y});
      column->hidden = static_cast<std::int16_t>(hidden);
      if (column->savedWidth != 0) {
        column->width = column->savedWidth;
        column->savedWidth = 0;
      }
      std::int32_t w = cw * (column->width + 1);
      if (p + w + clip > R) {
        column->savedWidth = column->width;
        std::int32_t avail = R - p;
        if (w + clip > R) {
          if (avail + cw > R && avail + hidden < w) avail += hidden;
        } else {
          avail += hidden;
        }
        w = std::max<std::int32_t>(avail, 0);
      }
      button->SetSizePixel(Size{std::max<std::int32_t>(w - hidden, 0), H});
      x += w;
    }
    if (m_closing) {
      const std::int32_t p = m_pos.x + x - m_scrollOffset;
      m_closing->SetPosPixel(Point{p, m_pos.y});
      m_closing->SetSizePixel(Size{std::max<std::int32_t>(R - p, 0), H});
    }
  }
  ShowButtons(true);
}

void utc_SortButtonBar::ShowButtons(bool show) {
  m_barWindow->Show(show);
  if (show) m_barWindow->Update();
  for (const auto& button : m_buttons) {
    button->Show(show);
    if (show) {
      button->Invalidate();
      button->Update();
    }
  }
  if (m_closing) {
    m_closing->Show(show);
    if (show) m_closing->Update();
  }
}

void utc_SortButtonBar::TakeWidths() {
  bool from = false;
  for (std::uint32_t i = 0; i < m_columns.Count(); ++i) {
    auto* column = static_cast<t_SortBarColumn*>(m_columns.GetObject(i));
    c_Button* button = FindButton(column->id);
    if (!button || !button->IsVisible()) continue;
    if (!from && button->m_dragStartX == 0) continue;
    from = true;
    std::int32_t width = (button->GetSizePixel().width + column->hidden) / m_charWidth;
    if (width != 0) --width;
    column->width = static_cast<std::uint16_t>(width);
    button->m_dragStartX = 0;
  }
  Layout();
}

std::int32_t utc_SortButtonBar::OpenColumnDialog(void*) {
  std::unique_ptr<c_SpaltenDialog> dialog(ut_New(new c_SpaltenDialog(m_parent, this), "utc_sbut.cpp", __LINE__));
  const std::int16_t result = dialog->Execute();
  ut_RemoveNewBlock(dialog.get());
  dialog.reset();
  if (result == 0) {
    Build();
    Layout();
    m_linkB.Call(this);
  }
  return 0;
}
