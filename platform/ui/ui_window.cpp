#include "platform/ui/ui_window.h"

#include <cstdio>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QWidget* ParentWidget(Window* parent) { return parent ? ui_Widget(parent) : nullptr; }

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.GetWidth(), r.GetHeight()); }

// The painter of the Paint running now, opened on first use; null outside Paint.
QPainter* PainterOf(const Window* window) {
  ui_WindowImpl* impl = window->Impl();
  if (impl->painter) return impl->painter;
  if (!impl->hook || !impl->hook->currentPaint || !impl->widget) return nullptr;
  impl->painter = new QPainter(impl->widget);
  if (impl->clipped) impl->painter->setClipRect(impl->clip);
  return impl->painter;
}

void ClosePainter(ui_WindowImpl* impl) {
  delete impl->painter;
  impl->painter = nullptr;
}

// A colour of ours for a usable control (active or inactive window). The
// disabled group keeps the style's colours, so that a disabled field looks
// disabled (greyed ground and text) and not only its button.
void SetUsableColor(QPalette& p, QPalette::ColorRole role, const QColor& color) {
  p.setColor(QPalette::Active, role, color);
  p.setColor(QPalette::Inactive, role, color);
}

}  // namespace

QWidget* ui_Widget(const Window* window) { return window ? window->Impl()->widget.data() : nullptr; }

const ui_ControlRes* ui_FindControlRes(Window* parent, std::uint16_t id) {
  for (Window* w = parent; w; w = w->GetParent()) {
    const ui_DialogRes* dialog = w->Impl()->dialogRes;
    if (!dialog) continue;
    if (const ui_ControlRes* res = dialog->Find(id)) return res;
    std::fprintf(stderr, "kx ui: dialog resource %u has no control %u\n", dialog->id, id);
    return nullptr;
  }
  std::fprintf(stderr, "kx ui: control %u is built from a resource outside a resource dialog\n", id);
  return nullptr;
}

void ui_DispatchKey(ui_Hook* hook, QKeyEvent* e) {
  QKeyEvent* outer = hook->currentKey;
  hook->currentKey = e;
  hook->owner->KeyInput(ui_KeyFromQt(*e));
  hook->currentKey = outer;
}

void ui_DispatchPaint(ui_Hook* hook, QPaintEvent* e) {
  hook->currentPaint = e;
  const QRect r = e->rect();
  hook->owner->Paint(Rect(Point{r.x(), r.y()}, Size{r.width(), r.height()}));
  if (hook->owner) {
    ui_WindowImpl* impl = hook->owner->Impl();
    ClosePainter(impl);
    if (impl->hasFocusRect && impl->widget) {
      QPainter p(impl->widget);
      p.setPen(QPen(Qt::black, 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(impl->focusRect.adjusted(0, 0, -1, -1));
    }
  }
  hook->currentPaint = nullptr;
}

void ui_DispatchMouse(ui_Hook* hook, QMouseEvent* e, int kind) {
  QMouseEvent* outer = hook->currentMouse;
  hook->currentMouse = e;
  switch (kind) {
    case 0: hook->owner->MouseButtonDown(ui_MouseFromQt(*e, 1)); break;
    case 1: hook->owner->MouseButtonUp(ui_MouseFromQt(*e, 1)); break;
    case 2: hook->owner->MouseMove(ui_MouseFromQt(*e, 0)); break;
    default: hook->owner->MouseDoubleClick(ui_MouseFromQt(*e, 2)); break;
  }
  hook->currentMouse = outer;
}

void ui_DispatchFocus(ui_Hook* hook, bool in) {
  if (in) hook->owner->GetFocus(); else hook->owner->LoseFocus();
}

void ui_DispatchResize(ui_Hook* hook) { hook->owner->Resize(); }
void ui_DispatchMove(ui_Hook* hook) { hook->owner->Move(); }

Window::Window(Window* parent) : Window(new ui_Hooked<QWidget>(ParentWidget(parent)), parent) {}

Window::Window(ui_Hook* hook, Window* parent) : m_impl(std::make_unique<ui_WindowImpl>()) {
  m_impl->hook = hook;
  m_impl->widget = hook->Widget();
  m_impl->parent = parent;
  hook->owner = this;
  // A child shows with its parent, also when made after the parent was shown.
  if (parent && !m_impl->widget->isWindow()) m_impl->widget->show();
}

Window::~Window() {
  ClosePainter(m_impl.get());
  m_impl->hook->owner = nullptr;
  // The widget is gone already when a parent window was destroyed first.
  delete m_impl->widget.data();
}

void Window::ApplyRes(const ui_ControlRes* res) {
  if (!res) return;
  SetPosSizePixel(res->pos, res->size);
  m_impl->helpText = res->help;
  if (res->style & RES_DISABLE) Disable();
  if (res->style & RES_HIDE) Hide();
}

Window* Window::GetParent() const { return m_impl->parent; }

void Window::Show(bool visible) {
  if (QWidget* w = ui_Widget(this)) w->setVisible(visible);
}

bool Window::IsVisible() const {
  QWidget* w = ui_Widget(this);
  return w && w->isVisible();
}

void Window::Enable(bool enable) {
  if (QWidget* w = ui_Widget(this)) w->setEnabled(enable);
}

bool Window::IsEnabled() const {
  QWidget* w = ui_Widget(this);
  return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

void Window::SetText(const String& text) {
  if (QWidget* w = ui_Widget(this)) w->setWindowTitle(ui_ToQt(text));
}

String Window::GetText() const {
  QWidget* w = ui_Widget(this);
  return w ? ui_FromQt(w->windowTitle()) : String();
}

void Window::SetHelpText(const String& text) { m_impl->helpText = text; }
const String& Window::GetHelpText() const { return m_impl->helpText; }
void Window::SetHelpId(std::uint32_t id) { m_impl->helpId = id; }
std::uint32_t Window::GetHelpId() const { return m_impl->helpId; }

void Window::SetQuickHelpText(const String& text) {
  if (QWidget* w = ui_Widget(this)) w->setToolTip(ui_ToQt(text));
}

String Window::GetQuickHelpText() const {
  QWidget* w = ui_Widget(this);
  return w ? ui_FromQt(w->toolTip()) : String();
}

void Window::SetPosPixel(const Point& pos) {
  if (QWidget* w = ui_Widget(this)) w->move(pos.x, pos.y);
}

Point Window::GetPosPixel() const {
  QWidget* w = ui_Widget(this);
  return w ? Point{w->x(), w->y()} : Point{};
}

void Window::SetSizePixel(const Size& size) {
  if (QWidget* w = ui_Widget(this)) w->resize(size.width, size.height);
}

Size Window::GetSizePixel() const {
  QWidget* w = ui_Widget(this);
  return w ? Size{w->width(), w->height()} : Size{};
}

void Window::SetPosSizePixel(const Point& pos, const Size& size) {
  SetPosPixel(pos);
  SetSizePixel(size);
}

Size Window::GetOutputSizePixel() const {
  QWidget* w = ui_Widget(this);
  if (!w) return Size{};
  QRect r = w->contentsRect();
  return Size{r.width(), r.height()};
}

Point Window::OutputToScreenPixel(const Point& pos) const {
  QWidget* w = ui_Widget(this);
  if (!w) return pos;
  QPoint p = w->mapToGlobal(QPoint(pos.x, pos.y));
  return Point{p.x(), p.y()};
}

void Window::GrabFocus() {
  if (QWidget* w = ui_Widget(this)) w->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const {
  QWidget* w = ui_Widget(this);
  return w && w->hasFocus();
}

void Window::ToTop() {
  QWidget* w = ui_Widget(this);
  if (!w) return;
  w->raise();
  if (w->isWindow()) w->activateWindow();
}

void Window::SetFont(const Font& font) {
  QWidget* w = ui_Widget(this);
  if (!w) return;
  w->setFont(ui_ToQFont(font));
  QPalette p = w->palette();
  SetUsableColor(p, QPalette::WindowText, ui_ToQColor(font.color));
  SetUsableColor(p, QPalette::Text, ui_ToQColor(font.color));
  w->setPalette(p);
}

Font Window::GetFont() const {
  Font font;
  QWidget* w = ui_Widget(this);
  if (!w) return font;
  QFont f = w->font();
  font.name = ui_FromQt(f.family());
  font.height = static_cast<std::int16_t>(f.pointSize());
  font.bold = f.bold();
  font.italic = f.italic();
  QColor c = w->palette().color(QPalette::WindowText);
  font.color = Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue())};
  return font;
}

void Window::SetBackground(const Brush& brush) {
  m_impl->background = brush;
  m_impl->hasBackground = true;
  QWidget* w = ui_Widget(this);
  if (!w) return;
  if (brush.style == BrushStyle::Null) {
    w->setAutoFillBackground(false);
    return;
  }
  QPalette p = w->palette();
  SetUsableColor(p, QPalette::Window, ui_ToQColor(brush.color));
  SetUsableColor(p, QPalette::Base, ui_ToQColor(brush.color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

Brush Window::GetBackground() const {
  if (m_impl->hasBackground) return m_impl->background;
  Brush b;
  if (QWidget* w = ui_Widget(this)) {
    QColor c = w->palette().color(QPalette::Window);
    b.color = Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
  }
  return b;
}

Color Window::GetPixel(const Point& pos) const {
  QWidget* w = ui_Widget(this);
  if (!w) return Color{};
  const QImage image = w->grab(QRect(pos.x, pos.y, 1, 1)).toImage();
  if (image.isNull()) return Color{};
  const QColor c = image.pixelColor(0, 0);
  return Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

void Window::SetPen(const Pen& pen) { m_impl->pen = pen; }
const Pen& Window::GetPen() const { return m_impl->pen; }
void Window::SetLineColor(Color color) { m_impl->pen.color = color; }
void Window::SetFillInBrush(const Brush& brush) { m_impl->fill = brush; }
const Brush& Window::GetFillInBrush() const { return m_impl->fill; }
void Window::SetFillColor(Color color) {
  m_impl->fill.color = color;
  m_impl->fill.style = BrushStyle::Solid;
}

void Window::SetClipRegion(const Rect& rect) {
  m_impl->clip = ToQRect(rect);
  m_impl->clipped = true;
  if (m_impl->painter) m_impl->painter->setClipRect(m_impl->clip);
}

void Window::SetClipRegion() {
  m_impl->clipped = false;
  if (m_impl->painter) m_impl->painter->setClipping(false);
}

namespace {

void DrawTextAt(ui_WindowImpl* impl, QPainter* p, const Point& pos, const QString& text, int flags) {
  QWidget* w = impl->widget;
  p->save();
  p->setFont(w->font());
  p->setPen(impl->hasTextColor ? ui_ToQColor(impl->textColor) : w->palette().color(QPalette::WindowText));
  QFontMetrics fm(w->font());
  const QRect box(QPoint(pos.x, pos.y), fm.size(flags, text));
  if (impl->hasTextFill) p->fillRect(box, ui_ToQColor(impl->textFill));
  p->drawText(box, flags, text);
  p->restore();
}

}  // namespace

void Window::DrawText(const Point& pos, const String& text) {
  if (QPainter* p = PainterOf(this)) DrawTextAt(m_impl.get(), p, pos, ui_ToQt(text), Qt::TextSingleLine);
}

void Window::DrawCtrlText(const Point& pos, const String& text) {
  QPainter* p = PainterOf(this);
  if (!p) return;
  QString q = ui_ToQt(text);
  q.replace('&', "&&");
  q.replace("~~", QString(QChar(1)));
  q.replace('~', '&');
  q.replace(QChar(1), '~');
  DrawTextAt(m_impl.get(), p, pos, q, Qt::TextSingleLine | Qt::TextShowMnemonic);
}

void Window::SetTextColor(Color color) {
  m_impl->textColor = color;
  m_impl->hasTextColor = true;
}

void Window::SetTextFillColor(Color color) {
  m_impl->textFill = color;
  m_impl->hasTextFill = true;
}

void Window::Push() {
  m_impl->states.push_back(ui_WindowImpl::State{m_impl->pen, m_impl->fill, m_impl->hasTextColor,
                                                m_impl->textColor, m_impl->hasTextFill, m_impl->textFill});
}

void Window::Pop() {
  if (m_impl->states.empty()) return;
  const ui_WindowImpl::State& s = m_impl->states.back();
  m_impl->pen = s.pen;
  m_impl->fill = s.fill;
  m_impl->hasTextColor = s.hasTextColor;
  m_impl->textColor = s.textColor;
  m_impl->hasTextFill = s.hasTextFill;
  m_impl->textFill = s.textFill;
  m_impl->states.pop_back();
}

void Window::ShowFocus(const Rect& rect) {
  m_impl->focusRect = ToQRect(rect);
  m_impl->hasFocusRect = true;
  Invalidate();
}

void Window::HideFocus() {
  m_impl->hasFocusRect = false;
  Invalidate();
}

void Window::SetPointer(PointerStyle style) {
  QWidget* w = ui_Widget(this);
  if (!w) return;
  switch (style) {
    case PointerStyle::Arrow: w->unsetCursor(); break;
    case PointerStyle::HSize: w->setCursor(Qt::SizeHorCursor); break;
    case PointerStyle::Wait: w->setCursor(Qt::WaitCursor); break;
  }
}

PointerStyle Window::GetPointer() const {
  QWidget* w = ui_Widget(this);
  if (!w || !w->testAttribute(Qt::WA_SetCursor)) return PointerStyle::Arrow;
  const Qt::CursorShape shape = w->cursor().shape();
  return shape == Qt::SizeHorCursor ? PointerStyle::HSize : shape == Qt::WaitCursor ? PointerStyle::Wait : PointerStyle::Arrow;
}

void Window::CaptureMouse() {
  if (QWidget* w = ui_Widget(this)) w->grabMouse();
}

void Window::ReleaseMouse() {
  if (QWidget* w = ui_Widget(this)) w->releaseMouse();
}

Color ui_GetSysColor(SysColor which) {
  if (which == SysColor::Blue) return Color{0, 0, 255};
  const QPalette palette = QApplication::palette();
  QColor c;
  switch (which) {
    case SysColor::Face3D: c = palette.color(QPalette::Button); break;
    case SysColor::Text3D: c = palette.color(QPalette::ButtonText); break;
    case SysColor::Light3D: c = palette.color(QPalette::Light); break;
    default: c = palette.color(QPalette::Dark); break;
  }
  return Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

void Window::DrawRect(const Rect& rect, std::uint32_t radiusX, std::uint32_t radiusY) {
  QPainter* p = PainterOf(this);
  if (!p || rect.IsEmpty()) return;
  const Pen& pen = m_impl->pen;
  if (pen.style == PenStyle::Null) {
    p->setPen(Qt::NoPen);
  } else {
    QPen q(ui_ToQColor(pen.color));
    q.setWidth(pen.width);
    q.setStyle(pen.style == PenStyle::Dot ? Qt::DotLine : pen.style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
    p->setPen(q);
  }
  if (m_impl->fill.style == BrushStyle::Null) p->setBrush(Qt::NoBrush);
  else p->setBrush(ui_ToQColor(m_impl->fill.color));
  // The rectangle's right and bottom edges are inside it; Qt's outline adds one pixel.
  const int shrink = pen.style == PenStyle::Null ? 0 : 1;
  QRect r(rect.left, rect.top, rect.GetWidth() - shrink, rect.GetHeight() - shrink);
  if (radiusX || radiusY) p->drawRoundedRect(r, radiusX, radiusY, Qt::AbsoluteSize);
  else p->drawRect(r);
}

void Window::DrawLine(const Point& from, const Point& to) {
  QPainter* p = PainterOf(this);
  if (!p) return;
  QPen q(ui_ToQColor(m_impl->pen.color));
  q.setWidth(m_impl->pen.width);
  p->setPen(q);
  p->drawLine(from.x, from.y, to.x, to.y);
}

void Window::Invert(const Rect& rect) {
  QPainter* p = PainterOf(this);
  if (!p || rect.IsEmpty()) return;
  p->save();
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->fillRect(ToQRect(rect), Qt::white);
  p->restore();
}

std::int32_t Window::GetTextWidth(const String& text) const {
  QWidget* w = ui_Widget(this);
  return w ? QFontMetrics(w->font()).horizontalAdvance(ui_ToQt(text)) : 0;
}

std::int32_t Window::GetTextHeight() const {
  QWidget* w = ui_Widget(this);
  return w ? QFontMetrics(w->font()).height() : 0;
}

void Window::Invalidate() {
  if (QWidget* w = ui_Widget(this)) w->update();
}

void Window::Update() {
  if (QWidget* w = ui_Widget(this)) w->repaint();
}

void Window::Paint(const Rect&) {
  ClosePainter(m_impl.get());
  if (m_impl->hook->currentPaint) m_impl->hook->BasePaint(m_impl->hook->currentPaint);
}

void Window::KeyInput(const KeyEvent& event) {
  ui_Hook* hook = m_impl->hook;
  if (hook->currentKey) {
    KeyEvent current = ui_KeyFromQt(*hook->currentKey);
    if (current.GetKeyCode() == event.GetKeyCode() && current.GetCharCode() == event.GetCharCode()) {
      hook->BaseKeyPress(hook->currentKey);
      return;
    }
  }
  QKeyEvent q = ui_KeyToQt(event, QEvent::KeyPress);
  hook->BaseKeyPress(&q);
}

void Window::MouseButtonDown(const MouseEvent&) {
  if (m_impl->hook->currentMouse) m_impl->hook->BaseMousePress(m_impl->hook->currentMouse);
}

void Window::MouseButtonUp(const MouseEvent&) {
  if (m_impl->hook->currentMouse) m_impl->hook->BaseMouseRelease(m_impl->hook->currentMouse);
}

void Window::MouseMove(const MouseEvent&) {
  if (m_impl->hook->currentMouse) m_impl->hook->BaseMouseMove(m_impl->hook->currentMouse);
}

void Window::MouseDoubleClick(const MouseEvent&) {}
void Window::GetFocus() {}
void Window::LoseFocus() {}
void Window::Resize() {}
void Window::Move() {}

Control::Control(Window* parent) : Window(new ui_Hooked<QWidget>(ParentWidget(parent)), parent) {
  ui_Widget(this)->setFocusPolicy(Qt::StrongFocus);
}

Control::Control(Window* parent, const ResId& id) : Control(parent) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  ApplyRes(res);
  if (res) SetText(res->text);
}

Control::Control(ui_Hook* hook, Window* parent) : Window(hook, parent) {}

Control::~Control() = default;

Link Control::SetGetFocusHdl(const Link& link) {
  Link previous = m_getFocusHdl;
  m_getFocusHdl = link;
  return previous;
}

Link Control::SetLoseFocusHdl(const Link& link) {
  Link previous = m_loseFocusHdl;
  m_loseFocusHdl = link;
  return previous;
}

void Control::GetFocus() { m_getFocusHdl.Call(this); }
void Control::LoseFocus() { m_loseFocusHdl.Call(this); }
