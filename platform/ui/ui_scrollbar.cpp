#include "platform/ui/ui_scrollbar.h"

#include <algorithm>

#include <QScrollBar>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QScrollBar* BarOf(const Window* w) { return static_cast<QScrollBar*>(ui_Widget(w)); }

bool IsVertical(Window* parent, const ResId& id) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  return res && res->kind == ResKind::VScrollBar;
}

ScrollType TypeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollType::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollType::LineDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollType::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollType::PageDown;
    case QAbstractSlider::SliderMove: return ScrollType::Drag;
    default: return ScrollType::Set;
  }
}

}  // namespace

ScrollBar::ScrollBar(Window* parent, bool vertical)
    : Control(new ui_Hooked<QScrollBar>(vertical ? Qt::Vertical : Qt::Horizontal, ui_Widget(parent)), parent) {
  QScrollBar* bar = BarOf(this);
  bar->setFocusPolicy(Qt::NoFocus);
  ApplyRange();
  // The action comes before the value moves: note its kind, report after the
  // move; a step ends at once, a drag when the thumb is let go.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, [this](int action) { m_type = TypeOf(action); });
  QObject::connect(bar, &QAbstractSlider::valueChanged, [this](int) {
    if (m_type == ScrollType::DontKnow) return;
    Scroll();
    if (m_type != ScrollType::Drag) EndScroll();
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, [this] { EndScroll(); });
}

ScrollBar::ScrollBar(Window* parent, const ResId& id) : ScrollBar(parent, IsVertical(parent, id)) {
  ApplyRes(ui_FindControlRes(parent, id.id));
}

ScrollBar::~ScrollBar() = default;

void ScrollBar::ApplyRange() {
  QScrollBar* bar = BarOf(this);
  m_type = ScrollType::DontKnow;
  bar->setRange(m_min, std::max(m_min, m_max - m_visible));
  bar->setPageStep(std::max<std::int32_t>(1, m_visible));
}

void ScrollBar::SetRange(std::int32_t min, std::int32_t max) {
  m_min = min;
  m_max = std::max(min, max);
  ApplyRange();
}

void ScrollBar::SetThumbPos(std::int32_t pos) {
  m_type = ScrollType::DontKnow;
  BarOf(this)->setValue(pos);
}

std::int32_t ScrollBar::GetThumbPos() const { return BarOf(this)->value(); }

void ScrollBar::SetVisibleSize(std::int32_t size) {
  m_visible = std::max<std::int32_t>(0, size);
  ApplyRange();
}

void ScrollBar::SetLineSize(std::int32_t size) { BarOf(this)->setSingleStep(size); }
void ScrollBar::SetPageSize(std::int32_t size) { BarOf(this)->setPageStep(size); }

Link ScrollBar::SetScrollHdl(const Link& link) {
  Link previous = m_scrollHdl;
  m_scrollHdl = link;
  return previous;
}

Link ScrollBar::SetEndScrollHdl(const Link& link) {
  Link previous = m_endScrollHdl;
  m_endScrollHdl = link;
  return previous;
}

void ScrollBar::Scroll() { m_scrollHdl.Call(this); }

void ScrollBar::EndScroll() {
  m_endScrollHdl.Call(this);
  m_type = ScrollType::DontKnow;
}
