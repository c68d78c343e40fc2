#include "platform/ui/ui_drive.h"

#include <QApplication>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_window.h"

namespace {

// The key code a character's key has, 0 for characters without own key.
std::uint16_t KeyOfChar(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint16_t>(KEY_0 + (c - '0'));
  if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(KEY_A + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(KEY_A + (c - 'A'));
  switch (c) {
    case ' ': return KEY_SPACE;
    case ',': return KEY_COMMA;
    case '.': return KEY_POINT;
    case '+': return KEY_ADD;
    case '-': return KEY_SUBTRACT;
    default: return 0;
  }
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons,
               Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Where a key goes without a target: an open popup menu, else the focus in
// the modal window that runs now, else the focus.
QWidget* KeyReceiver() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  QWidget* focus = QApplication::focusWidget();
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && (!focus || (focus != modal && !modal->isAncestorOf(focus))))
    return modal->focusWidget() ? modal->focusWidget() : modal;
  return focus;
}

}  // namespace

void ui_DriveActivate(Window* window) {
  QWidget* w = ui_Widget(window);
  if (!w) return;
  QWidget* top = w->window();
  if (!top->isVisible()) top->show();
  top->activateWindow();
  QApplication::processEvents();
}

void ui_DriveFocus(Window* window) {
  QWidget* w = ui_Widget(window);
  if (!w) return;
  QWidget* top = w->window();
  if (!top->isVisible()) top->show();
  top->activateWindow();
  QApplication::processEvents();
  w->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

void ui_DriveKey(const KeyCode& key, char ch, Window* target) {
  QWidget* w = target ? ui_Widget(target) : KeyReceiver();
  if (!w) return;
  KeyEvent event(ch, key);
  QKeyEvent press = ui_KeyToQt(event, QEvent::KeyPress);
  QApplication::sendEvent(w, &press);
  // The press may have moved the focus or closed the window.
  QWidget* after = target ? ui_Widget(target) : KeyReceiver();
  if (after) {
    QKeyEvent release = ui_KeyToQt(event, QEvent::KeyRelease);
    QApplication::sendEvent(after, &release);
  }
  QApplication::processEvents();
}

void ui_DriveText(const String& text, Window* target) {
  for (xub_StrLen i = 0; i < text.Len(); ++i) {
    char c = text.GetChar(i);
    std::uint16_t mod = (c >= 'A' && c <= 'Z') ? KEY_SHIFT : 0;
    ui_DriveKey(KeyCode(KeyOfChar(c), mod), c, target);
  }
}

void ui_DriveClick(Window* window, const Point* pos, int clicks) {
  QWidget* w = ui_Widget(window);
  if (!w) return;
  QPoint p = pos ? QPoint(pos->x, pos->y) : w->rect().center();
  // The mouse lands on the innermost widget there (a list's viewport, say).
  if (QWidget* child = w->childAt(p)) {
    p = child->mapFrom(w, p);
    w = child;
  }
  // As a real click: the first widget from there up that takes the focus by clicking gets it.
  for (QWidget* f = w; f; f = f->isWindow() ? nullptr : f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      f->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  QPointer<QWidget> guard(w);
  for (int i = 0; i < clicks && guard; ++i) {
    SendMouse(w, i == 0 ? QEvent::MouseButtonPress : QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    if (guard) SendMouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton);
  }
  QApplication::processEvents();
}

void ui_DriveMouse(Window* window, MouseAction action, const Point& pos) {
  QWidget* w = ui_Widget(window);
  if (!w) return;
  const QPoint p(pos.x, pos.y);
  switch (action) {
    case MouseAction::Press: SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton); break;
    case MouseAction::Move: SendMouse(w, QEvent::MouseMove, p, Qt::LeftButton, Qt::NoButton); break;
    case MouseAction::Release: SendMouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton); break;
    case MouseAction::RightPress:
      SendMouse(w, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
      break;
  }
  QApplication::processEvents();
}
