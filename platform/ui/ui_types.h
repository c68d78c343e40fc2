// Plain value types of the windowing layer: points, sizes, rectangles,
// colours, fonts, pens, brushes, key codes and the key and mouse events.
// No toolkit behind them: everything here is copied by value.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const Size&) const = default;
};

// Left, top, right and bottom, all inclusive; RECT_EMPTY as the far edge
// marks an empty rectangle.
constexpr std::int32_t RECT_EMPTY = -32767;

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = RECT_EMPTY;
  std::int32_t bottom = RECT_EMPTY;

  Rect() = default;
  Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) : left(l), top(t), right(r), bottom(b) {}
  // From a position and a size; an empty width or height gives RECT_EMPTY there.
  Rect(Point pos, Size size);
  bool IsEmpty() const { return right == RECT_EMPTY || bottom == RECT_EMPTY; }
  std::int32_t GetWidth() const { return IsEmpty() ? 0 : right - left + 1; }
  std::int32_t GetHeight() const { return IsEmpty() ? 0 : bottom - top + 1; }
  bool IsInside(Point p) const;
  // True when the two rectangles share at least one pixel.
  bool IsOver(const Rect& other) const;
  bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Color&) const = default;
};

constexpr Color COL_BLACK{0, 0, 0};
constexpr Color COL_WHITE{255, 255, 255};
constexpr Color COL_LIGHTGRAY{192, 192, 192};

// The system's colours for three-dimensional controls, and blue.
enum class SysColor { Face3D, Text3D, Light3D, Shadow3D, Blue };
Color ui_GetSysColor(SysColor which);

// A colour given in 16-bit components (the byte doubled: 0x5353); the high byte counts.
constexpr Color ui_Color16(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
  return Color{static_cast<std::uint8_t>(r >> 8), static_cast<std::uint8_t>(g >> 8),
               static_cast<std::uint8_t>(b >> 8)};
}

enum class PenStyle { Solid, Dot, Dash, Null };

struct Pen {
  Color color = COL_BLACK;
  std::uint16_t width = 1;
  PenStyle style = PenStyle::Solid;
  bool operator==(const Pen&) const = default;
};

enum class BrushStyle { Solid, Null };

struct Brush {
  Color color = COL_WHITE;
  BrushStyle style = BrushStyle::Solid;
  bool operator==(const Brush&) const = default;
};

struct Font {
  String name;        // family name; empty: the system's default family
  std::int16_t height = 0;  // point size; 0: the default size
  bool bold = false;
  bool italic = false;
  bool transparent = true;  // text drawn without filling its background
  Color color = COL_BLACK;
  bool operator==(const Font& o) const {
    return name == o.name && height == o.height && bold == o.bold && italic == o.italic &&
           transparent == o.transparent && color == o.color;
  }
};

// Key codes: the code without modifiers, in groups as the program tests them.
constexpr std::uint16_t KEY_0 = 256;         // to KEY_0 + 9
constexpr std::uint16_t KEY_A = 512;         // to KEY_A + 25
constexpr std::uint16_t KEY_F1 = 768;        // to KEY_F1 + 11
constexpr std::uint16_t KEY_DOWN = 1024;
constexpr std::uint16_t KEY_UP = 1025;
constexpr std::uint16_t KEY_LEFT = 1026;
constexpr std::uint16_t KEY_RIGHT = 1027;
constexpr std::uint16_t KEY_HOME = 1028;
constexpr std::uint16_t KEY_END = 1029;
constexpr std::uint16_t KEY_PAGEUP = 1030;
constexpr std::uint16_t KEY_PAGEDOWN = 1031;
constexpr std::uint16_t KEY_RETURN = 1280;
constexpr std::uint16_t KEY_ESCAPE = 1281;
constexpr std::uint16_t KEY_TAB = 1282;
constexpr std::uint16_t KEY_BACKSPACE = 1283;
constexpr std::uint16_t KEY_SPACE = 1284;
constexpr std::uint16_t KEY_INSERT = 1285;
constexpr std::uint16_t KEY_DELETE = 1286;
constexpr std::uint16_t KEY_ADD = 1287;
constexpr std::uint16_t KEY_SUBTRACT = 1288;
constexpr std::uint16_t KEY_COMMA = 1292;
constexpr std::uint16_t KEY_POINT = 1293;

constexpr std::uint16_t KEY_SHIFT = 0x1000;
constexpr std::uint16_t KEY_MOD1 = 0x2000;  // Ctrl
constexpr std::uint16_t KEY_MOD2 = 0x4000;  // Alt
constexpr std::uint16_t KEY_CODEMASK = 0x0FFF;
constexpr std::uint16_t KEY_MODMASK = 0xF000;

class KeyCode {
 public:
  KeyCode() = default;
  explicit KeyCode(std::uint16_t fullCode) : m_code(fullCode) {}
  KeyCode(std::uint16_t code, std::uint16_t modifiers)
      : m_code(static_cast<std::uint16_t>((code & KEY_CODEMASK) | (modifiers & KEY_MODMASK))) {}
  std::uint16_t GetCode() const { return m_code & KEY_CODEMASK; }
  std::uint16_t GetModifier() const { return m_code & KEY_MODMASK; }
  std::uint16_t GetFullCode() const { return m_code; }
  bool IsShift() const { return (m_code & KEY_SHIFT) != 0; }
  bool IsMod1() const { return (m_code & KEY_MOD1) != 0; }
  bool IsMod2() const { return (m_code & KEY_MOD2) != 0; }
  bool operator==(const KeyCode&) const = default;

 private:
  std::uint16_t m_code = 0;
};

// Parses "SHIFT+TAB", "CTRL+F", "F5", "RETURN"...; false for an unknown name.
bool ui_ParseKeyCode(const String& text, KeyCode* out);

class KeyEvent {
 public:
  KeyEvent() = default;
  KeyEvent(char charCode, KeyCode key, std::uint16_t repeat = 0)
      : m_char(charCode), m_key(key), m_repeat(repeat) {}
  // The typed character as a Windows-1252 byte, 0 for keys without one.
  char GetCharCode() const { return m_char; }
  const KeyCode& GetKeyCode() const { return m_key; }
  std::uint16_t GetRepeat() const { return m_repeat; }

 private:
  char m_char = 0;
  KeyCode m_key;
  std::uint16_t m_repeat = 0;
};

constexpr std::uint16_t MOUSE_LEFT = 1;
constexpr std::uint16_t MOUSE_MIDDLE = 2;
constexpr std::uint16_t MOUSE_RIGHT = 4;

class MouseEvent {
 public:
  MouseEvent() = default;
  MouseEvent(Point pos, std::uint16_t clicks, std::uint16_t buttons, std::uint16_t modifiers)
      : m_pos(pos), m_clicks(clicks), m_buttons(buttons), m_modifiers(modifiers) {}
  const Point& GetPosPixel() const { return m_pos; }
  std::uint16_t GetClicks() const { return m_clicks; }
  std::uint16_t GetButtons() const { return m_buttons; }
  bool IsLeft() const { return (m_buttons & MOUSE_LEFT) != 0; }
  bool IsRight() const { return (m_buttons & MOUSE_RIGHT) != 0; }
  bool IsShift() const { return (m_modifiers & KEY_SHIFT) != 0; }
  bool IsMod1() const { return (m_modifiers & KEY_MOD1) != 0; }
  std::uint16_t GetModifier() const { return m_modifiers; }

 private:
  Point m_pos;
  std::uint16_t m_clicks = 0;
  std::uint16_t m_buttons = 0;
  std::uint16_t m_modifiers = 0;
};

enum class PointerStyle { Arrow, HSize, Wait };

// A resource id of the resource library (dialog, control, accelerator, font...).
struct ResId {
  explicit ResId(std::uint16_t id) : id(id) {}
  std::uint16_t id;
};
