#include "toolkit/utc_butt.h"

#include "base/ut_trace.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_help.h"

namespace {

Color Complement(Color c) {
  return Color{static_cast<std::uint8_t>(255 - c.red), static_cast<std::uint8_t>(255 - c.green),
               static_cast<std::uint8_t>(255 - c.blue)};
}

// The lower-cased character after the first single "~" ("~~" is a literal
// tilde), 0 when there is none.
char FindMnemonic(const String& text) {
  for (xub_StrLen i = 0; i + 1 < text.Len(); ++i) {
    if (text.GetChar(i) != '~') continue;
    if (text.GetChar(i + 1) == '~') {
      ++i;
      continue;
    }
    return cp1252_ToLower(text.GetChar(i + 1));
  }
  return 0;
}

void Line(Window* w, Color color, Point a, Point b) {
  w->SetPen(Pen{color, 1, PenStyle::Solid});
  w->DrawLine(a, b);
}

}  // namespace

utc_Button::utc_Button(Window* parent, std::uint32_t) : Control(parent) { Init(); }

utc_Button::utc_Button(Window* parent, const ResId& id) : Control(parent, id) {
  m_text = Control::GetText();
  Init();
}

void utc_Button::Init() {
  m_mnemonic = 0;
  m_captured = false;
  m_drawnPressed = false;
  m_color = GetFillInBrush().color;
  Resize();
  Control& control = *this;
  m_prevGetFocus = control.SetGetFocusHdl(tl_MakeLink<&utc_Button::OwnGetFocus>(this));
  m_prevLoseFocus = control.SetLoseFocusHdl(tl_MakeLink<&utc_Button::OwnLoseFocus>(this));
}

utc_Button::~utc_Button() {
  if (Application* app = ui_GetApplication(); app && m_accel) app->RemoveAccel(m_accel.get());
}

void utc_Button::SetText(const String& text) {
  m_text = text;
  Control::SetText(text);
  Resize();
}

Link utc_Button::ChangeClickHdl(const Link& link) {
  Link previous = m_clickHdl;
  m_clickHdl = link;
  return previous;
}

Link utc_Button::ChangeRightClickHdl(const Link& link) {
  Link previous = m_rightClickHdl;
  m_rightClickHdl = link;
  return previous;
}

void utc_Button::Resize() {
  const Size size = GetSizePixel();
  const std::int32_t tw = GetTextWidth(m_text);
  const std::int32_t th = GetTextHeight();
  m_textRect = Rect(Point{(size.width - tw) / 2, (size.height - th) / 2}, Size{tw, th});
  m_buttonRect = Rect(0, 0, size.width, size.height);
  Application* app = ui_GetApplication();
  if (m_accel && app) app->RemoveAccel(m_accel.get());
  m_accel.reset();
  m_mnemonic = FindMnemonic(m_text);
  std::uint16_t code = 0;
  if (m_mnemonic >= '0' && m_mnemonic <= '9') code = static_cast<std::uint16_t>(KEY_0 + (m_mnemonic - '0'));
  else if (m_mnemonic >= 'a' && m_mnemonic <= 'z') code = static_cast<std::uint16_t>(KEY_A + (m_mnemonic - 'a'));
  if (code == 0) return;
  m_accel.reset(ut_New(new Accelerator(), "utc_butt.cpp", __LINE__));
  m_accel->InsertItem(1, KeyCode(code, KEY_MOD2));
  m_accel->InsertItem(2, KeyCode(code, 0));
  m_accel->SetSelectHdl(tl_MakeLink<&utc_Button::AccelSelect>(this));
  if (app) app->InsertAccel(m_accel.get());
  if (!HasFocus()) m_accel->EnableItem(2, false);
}

std::int32_t utc_Button::AccelSelect(Accelerator*) {
  if (!m_clickHdl.IsSet()) return 0;
  m_clickHdl.Call(this);
  return 1;
}

std::int32_t utc_Button::OwnGetFocus(void* arg) {
  if (m_accel) m_accel->EnableItem(2, true);
  ShowFocus(m_textRect);
  return m_prevGetFocus.Call(arg);
}

std::int32_t utc_Button::OwnLoseFocus(void* arg) {
  if (m_accel) m_accel->EnableItem(2, false);
  HideFocus();
  return m_prevLoseFocus.Call(arg);
}

void utc_Button::KeyInput(const KeyEvent& event) {
  const std::uint16_t code = event.GetKeyCode().GetCode();
  const char c = event.GetCharCode();
  if (m_clickHdl.IsSet() &&
      ((m_mnemonic != 0 && c != 0 && cp1252_ToLower(c) == m_mnemonic) || code == KEY_RETURN || code == KEY_SPACE)) {
    m_clickHdl.Call(this);
    return;
  }
  Control::KeyInput(event);
}

void utc_Button::MouseButtonDown(const MouseEvent& event) {
  if (event.IsRight() && m_rightClickHdl.IsSet()) {
    m_rightClickHdl.Call(this);
    return;
  }
  if (!m_clickHdl.IsSet() || !event.IsLeft()) return;
  if (!HasFocus()) GrabFocus();
  CaptureMouse();
  m_captured = true;
  m_drawnPressed = true;
  Invalidate();
}

void utc_Button::MouseMove(const MouseEvent& event) {
  if (!m_captured) return;
  const bool inside = m_buttonRect.IsInside(event.GetPosPixel());
  if (inside != m_drawnPressed) {
    m_drawnPressed = inside;
    Invalidate();
  }
}

void utc_Button::MouseButtonUp(const MouseEvent& event) {
  if (m_captured) {
    ReleaseMouse();
    m_captured = false;
    m_drawnPressed = false;
    Invalidate();
    if (m_clickHdl.IsSet() && m_buttonRect.IsInside(event.GetPosPixel())) m_clickHdl.Call(this);
  }
  m_drawnPressed = false;
}

// The face, the text in the complementary colour, and the pressed state
// drawn inverted (Qt paints only in Paint, so the inversion is part of it).
void utc_Button::Paint(const Rect&) {
  Push();
  SetPen(Pen{m_color, 1, PenStyle::Solid});
  SetFillColor(m_color);
  DrawRect(m_buttonRect);
  SetTextColor(Complement(m_color));
  SetTextFillColor(m_color);
  DrawCtrlText(Point{m_textRect.left, m_textRect.top}, m_text);
  if (m_drawnPressed) Invert(m_buttonRect);
  Pop();
}

rideButton::rideButton(Window* parent, const ResId& id) : PushButton(parent, id) {}

void rideButton::MouseMove(const MouseEvent& event) {
  static bool inside = false;
  if (inside) return;
  inside = true;
  const Size size = GetSizePixel();
  const Rect area(0, 0, size.width - 1, size.height - 1);
  if (!area.IsInside(event.GetPosPixel())) {
    Help::ShowBalloon(this, event.GetPosPixel(), String());
  } else if (m_balloon && Help::IsBalloonHelpEnabled()) {
    Help::ShowBalloon(this, Point{size.width / 2, size.height / 2}, GetHelpText());
  }
  inside = false;
}

void rideButton::Paint(const Rect& rect) {
  static bool inside = false;
  if (inside) return;
  inside = true;
  PushButton::Paint(rect);
  const Size size = GetSizePixel();
  const std::int32_t L = 0, T = 0, R = size.width - 1, B = size.height - 1;
  const Pen old = GetPen();
  const Color face = ui_GetSysColor(SysColor::Face3D);
  const Color text = ui_GetSysColor(SysColor::Text3D);
  const Color shadow = ui_GetSysColor(SysColor::Shadow3D);
  const Color light = ui_GetSysColor(SysColor::Light3D);
  SetFillInBrush(Brush{face, BrushStyle::Null});
  SetPen(Pen{face, 1, PenStyle::Solid});
  for (std::int32_t i = 0; i <= 4; ++i) DrawRect(Rect(L + i, T + i, R - i, B - i));
  Line(this, text, Point{R - 3, T}, Point{R, T + 3});
  Line(this, text, Point{R, T + 3}, Point{R, B});
  if (m_selected) {
    Line(this, shadow, Point{R - 1, T + 3}, Point{R - 1, B});
  } else {
    Line(this, shadow, Point{R - 1, T + 3}, Point{R - 1, B - 1});
    Line(this, shadow, Point{L + 1, B - 1}, Point{R - 1, B - 1});
  }
  Line(this, light, Point{L, B}, Point{L, T + 1});
  Line(this, light, Point{L, T + 1}, Point{L + 1, T});
  Line(this, light, Point{L + 1, T}, Point{R - 3, T});
  if (m_selected) {
    Line(this, light, Point{R - 1, B}, Point{R - 1, B});
    Line(this, light, Point{R, B}, Point{R, B});
  } else {
    Line(this, light, Point{L, B}, Point{R, B});
  }
  if (HasFocus()) {
    for (std::int32_t j = 0; j <= 3; ++j) Line(this, ui_GetSysColor(SysColor::Blue),
                                               Point{L + 3, T + 3 + j}, Point{L + 6 - j, T + 3 + j});
  }
  SetPen(old);
  inside = false;
}

solidGroup::solidGroup(Window* parent, const ResId& id) : GroupBox(parent, id) {}

void solidGroup::Paint(const Rect& rect) {
  static bool inside = false;
  if (inside) return;
  inside = true;
  GroupBox::Paint(rect);
  const Size size = GetSizePixel();
  const std::int32_t L = 0, T = 0, R = size.width - 1, B = size.height - 1;
  const Pen old = GetPen();
  Line(this, ui_GetSysColor(SysColor::Light3D), Point{L, T + 7}, Point{L, B});
  Line(this, ui_GetSysColor(SysColor::Text3D), Point{R, T + 7}, Point{R, B});
  Line(this, ui_GetSysColor(SysColor::Text3D), Point{R, B}, Point{L, B});
  Line(this, ui_GetSysColor(SysColor::Face3D), Point{L + 1, T + 8}, Point{L + 1, B - 2});
  Line(this, ui_GetSysColor(SysColor::Face3D), Point{L, T + 6}, Point{L, T + 6});
  SetPen(old);
  inside = false;
}
