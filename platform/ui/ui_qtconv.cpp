// Conversions between our value types and Qt's, at the layer's boundary.
#include <iterator>

#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_impl.h"

QString ui_ToQt(const String& text) {
  QString out;
  out.reserve(text.Len());
  for (xub_StrLen i = 0; i < text.Len(); ++i) {
    char32_t u = cp1252_ToUnicode(text.GetChar(i));
    out.append(QChar(static_cast<char16_t>(u)));  // every Windows-1252 character is in the BMP
  }
  return out;
}

String ui_FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (char32_t u : text.toUcs4()) {
    char c = '?';
    if (!cp1252_FromUnicode(u, &c)) c = '?';
    out.push_back(c);
  }
  return String(out);
}

QColor ui_ToQColor(Color color) { return QColor(color.red, color.green, color.blue); }

QFont ui_ToQFont(const Font& font) {
  QFont f;
  if (!font.name.IsEmpty()) f.setFamily(ui_ToQt(font.name));
  if (font.height > 0) f.setPointSize(font.height);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  return f;
}

namespace {

struct KeyPair {
  int qt;
  std::uint16_t ours;
};

const KeyPair kKeys[] = {
    {Qt::Key_Down, KEY_DOWN},         {Qt::Key_Up, KEY_UP},
    {Qt::Key_Left, KEY_LEFT},         {Qt::Key_Right, KEY_RIGHT},
    {Qt::Key_Home, KEY_HOME},         {Qt::Key_End, KEY_END},
    {Qt::Key_PageUp, KEY_PAGEUP},     {Qt::Key_PageDown, KEY_PAGEDOWN},
    {Qt::Key_Return, KEY_RETURN},     {Qt::Key_Enter, KEY_RETURN},
    {Qt::Key_Escape, KEY_ESCAPE},     {Qt::Key_Tab, KEY_TAB},
    {Qt::Key_Backspace, KEY_BACKSPACE}, {Qt::Key_Space, KEY_SPACE},
    {Qt::Key_Insert, KEY_INSERT},     {Qt::Key_Delete, KEY_DELETE},
    {Qt::Key_Plus, KEY_ADD},          {Qt::Key_Minus, KEY_SUBTRACT},
    {Qt::Key_Comma, KEY_COMMA},       {Qt::Key_Period, KEY_POINT},
};

std::uint16_t CodeFromQt(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint16_t>(KEY_0 + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint16_t>(KEY_A + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<std::uint16_t>(KEY_F1 + (key - Qt::Key_F1));
  for (const KeyPair& k : kKeys) {
    if (k.qt == key) return k.ours;
  }
  return 0;
}

int CodeToQt(std::uint16_t code) {
  if (code >= KEY_0 && code <= KEY_0 + 9) return Qt::Key_0 + (code - KEY_0);
  if (code >= KEY_A && code <= KEY_A + 25) return Qt::Key_A + (code - KEY_A);
  if (code >= KEY_F1 && code <= KEY_F1 + 11) return Qt::Key_F1 + (code - KEY_F1);
  for (const KeyPair& k : kKeys) {
    if (k.ours == code) return k.qt;
  }
  return 0;
}

std::uint16_t ModifiersFromQt(Qt::KeyboardModifiers m) {
  std::uint16_t out = 0;
  if (m & Qt::ShiftModifier) out |= KEY_SHIFT;
  if (m & Qt::ControlModifier) out |= KEY_MOD1;
  if (m & Qt::AltModifier) out |= KEY_MOD2;
  return out;
}

}  // namespace

KeyEvent ui_KeyFromQt(const QKeyEvent& event) {
  std::uint16_t modifiers = ModifiersFromQt(event.modifiers());
  std::uint16_t code = 0;
  if (event.key() == Qt::Key_Backtab) {
    code = KEY_TAB;
    modifiers |= KEY_SHIFT;
  } else {
    code = CodeFromQt(event.key());
  }
  char c = 0;
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() != 127) {
    if (!cp1252_FromUnicode(text[0].unicode(), &c)) c = 0;
  }
  return KeyEvent(c, KeyCode(code, modifiers), static_cast<std::uint16_t>(event.isAutoRepeat() ? 1 : 0));
}

QKeyEvent ui_KeyToQt(const KeyEvent& event, QEvent::Type type) {
  const KeyCode& key = event.GetKeyCode();
  Qt::KeyboardModifiers m;
  if (key.IsShift()) m |= Qt::ShiftModifier;
  if (key.IsMod1()) m |= Qt::ControlModifier;
  if (key.IsMod2()) m |= Qt::AltModifier;
  int qtKey = CodeToQt(key.GetCode());
  if (key.GetCode() == KEY_TAB && key.IsShift()) qtKey = Qt::Key_Backtab;
  QString text;
  if (event.GetCharCode() != 0) {
    text = QString(QChar(static_cast<char16_t>(cp1252_ToUnicode(event.GetCharCode()))));
    if (qtKey == 0) qtKey = text[0].toUpper().unicode();
  } else if (key.GetCode() == KEY_RETURN) {
    text = QStringLiteral("\r");
  } else if (key.GetCode() == KEY_TAB && !key.IsShift()) {
    text = QStringLiteral("\t");
  } else if (key.GetCode() == KEY_BACKSPACE) {
    text = QString(QChar(8));
  } else if (key.GetCode() == KEY_SPACE) {
    text = QStringLiteral(" ");
  }
  return QKeyEvent(type, qtKey, m, text, event.GetRepeat() != 0);
}

MouseEvent ui_MouseFromQt(const QMouseEvent& event, std::uint16_t clicks) {
  std::uint16_t buttons = 0;
  Qt::MouseButtons b = event.buttons() | event.button();
  if (b & Qt::LeftButton) buttons |= MOUSE_LEFT;
  if (b & Qt::MiddleButton) buttons |= MOUSE_MIDDLE;
  if (b & Qt::RightButton) buttons |= MOUSE_RIGHT;
  QPoint p = event.position().toPoint();
  return MouseEvent(Point{p.x(), p.y()}, clicks, buttons, ModifiersFromQt(event.modifiers()));
}
