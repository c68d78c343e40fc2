// Internal to platform/ui: the Qt side of our windows. Only the .cpp files
// of this folder include it; no header that others include may.
//
// Every window of ours owns one Qt widget made as ui_Hooked<QtClass>: it
// passes Qt's events to the owning Window's handlers (KeyInput, Paint,
// GetFocus ...), whose defaults hand them back to the Qt class.
#pragma once

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Window;
struct ui_ControlRes;
struct ui_DialogRes;

// Windows-1252 texts to Unicode and back; a character without a
// Windows-1252 byte becomes "?".
QString ui_ToQt(const String& text);
String ui_FromQt(const QString& text);

QColor ui_ToQColor(Color color);
QFont ui_ToQFont(const Font& font);
KeyEvent ui_KeyFromQt(const QKeyEvent& event);
// The Qt key event of one of ours (type KeyPress or KeyRelease).
QKeyEvent ui_KeyToQt(const KeyEvent& event, QEvent::Type type);
MouseEvent ui_MouseFromQt(const QMouseEvent& event, std::uint16_t clicks);

// The part of a hooked widget that its Window talks to.
class ui_Hook {
 public:
  virtual ~ui_Hook() = default;
  virtual QWidget* Widget() = 0;
  virtual void BaseKeyPress(QKeyEvent* e) = 0;
  virtual void BasePaint(QPaintEvent* e) = 0;
  virtual void BaseMousePress(QMouseEvent* e) = 0;
  virtual void BaseMouseRelease(QMouseEvent* e) = 0;
  virtual void BaseMouseMove(QMouseEvent* e) = 0;

  Window* owner = nullptr;           // null once the Window is being destroyed
  QKeyEvent* currentKey = nullptr;    // the Qt event behind the KeyInput running now
  QPaintEvent* currentPaint = nullptr;
  QMouseEvent* currentMouse = nullptr;
};

// Event entry points, in ui_window.cpp.
void ui_DispatchKey(ui_Hook* hook, QKeyEvent* e);
void ui_DispatchPaint(ui_Hook* hook, QPaintEvent* e);
void ui_DispatchMouse(ui_Hook* hook, QMouseEvent* e, int kind);  // 0 down, 1 up, 2 move, 3 double
void ui_DispatchFocus(ui_Hook* hook, bool in);
void ui_DispatchResize(ui_Hook* hook);
void ui_DispatchMove(ui_Hook* hook);

template <class Base>
class ui_Hooked : public Base, public ui_Hook {
 public:
  template <class... Args>
  explicit ui_Hooked(Args&&... args) : Base(std::forward<Args>(args)...) {}

  QWidget* Widget() override { return this; }
  void BaseKeyPress(QKeyEvent* e) override { Base::keyPressEvent(e); }
  void BasePaint(QPaintEvent* e) override { Base::paintEvent(e); }
  void BaseMousePress(QMouseEvent* e) override { Base::mousePressEvent(e); }
  void BaseMouseRelease(QMouseEvent* e) override { Base::mouseReleaseEvent(e); }
  void BaseMouseMove(QMouseEvent* e) override { Base::mouseMoveEvent(e); }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (owner) ui_DispatchKey(this, e); else Base::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    if (owner) ui_DispatchPaint(this, e); else Base::paintEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (owner) ui_DispatchMouse(this, e, 0); else Base::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (owner) ui_DispatchMouse(this, e, 1); else Base::mouseReleaseEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (owner) ui_DispatchMouse(this, e, 2); else Base::mouseMoveEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    Base::mouseDoubleClickEvent(e);
    if (owner) ui_DispatchMouse(this, e, 3);
  }
  void focusInEvent(QFocusEvent* e) override {
    Base::focusInEvent(e);
    if (owner) ui_DispatchFocus(this, true);
  }
  void focusOutEvent(QFocusEvent* e) override {
    Base::focusOutEvent(e);
    if (owner) ui_DispatchFocus(this, false);
  }
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    if (owner) ui_DispatchResize(this);
  }
  void moveEvent(QMoveEvent* e) override {
    Base::moveEvent(e);
    if (owner) ui_DispatchMove(this);
  }
};

// What a Window keeps of its Qt side.
struct ui_WindowImpl {
  ui_Hook* hook = nullptr;
  QPointer<QWidget> widget;
  Window* parent = nullptr;
  const ui_DialogRes* dialogRes = nullptr;  // set for windows built from a dialog resource
  String helpText;
  std::uint32_t helpId = 0;
  Pen pen;
  Brush fill;
  Brush background;
  bool hasBackground = false;
  QPainter* painter = nullptr;  // open while Paint draws
  QRect clip;
  bool clipped = false;
  bool hasTextColor = false;
  Color textColor;
  bool hasTextFill = false;
  Color textFill;
  bool hasFocusRect = false;
  QRect focusRect;  // drawn as a dotted frame after Paint
  struct State {
    Pen pen;
    Brush fill;
    bool hasTextColor;
    Color textColor;
    bool hasTextFill;
    Color textFill;
  };
  std::vector<State> states;  // Push and Pop
};

// The Qt widget of a window (null when there is none any more).
QWidget* ui_Widget(const Window* window);
// The control resource with that id in the dialog resource of parent or of
// one of its ancestors; reports a missing one on standard error and gives null.
const ui_ControlRes* ui_FindControlRes(Window* parent, std::uint16_t id);
