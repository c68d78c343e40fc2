#include "toolkit/in_progress.h"

#include <cstdio>

#include "platform/ui/ui_app.h"

namespace {

constexpr std::uint16_t DLG_PROGRESS = 16334;
constexpr Color PEN_COLOUR = ui_Color16(0x5353, 0xB3B3, 0x4F4F);
constexpr Color FILL_COLOUR = ui_Color16(0x2222, 0xD9D9, 0x2525);

}  // namespace

Point in_CentrePosition(const Size& size, const Point& pos, const Size& area) {
  const auto x = static_cast<std::int16_t>(pos.x + static_cast<std::int16_t>(area.width - size.width) / 2);
  const auto y = static_cast<std::int16_t>(pos.y + static_cast<std::int16_t>(area.height - size.height) / 2);
  return Point{x, y};
}

IN_ProgressIndicator::IN_ProgressIndicator(Window* parent, std::uint16_t controlId)
    : Control(parent, ResId(controlId)) {
  SetPen(Pen{PEN_COLOUR, 1, PenStyle::Solid});
  SetFillInBrush(Brush{FILL_COLOUR, BrushStyle::Solid});
  Font font = GetFont();
  font.transparent = true;
  SetFont(font);
}

IN_ProgressIndicator::~IN_ProgressIndicator() = default;

void IN_ProgressIndicator::SetValue(std::int16_t percent) {
  m_percent = percent;
  Invalidate();
  Update();
}

std::vector<std::int32_t> IN_ProgressIndicator::BlockPositions(std::int32_t width, std::int16_t percent) {
  std::vector<std::int32_t> xs;
  const std::int32_t filled = width * percent / 100;
  for (std::int32_t x = 1; x + 10 <= filled; x += 10) xs.push_back(x);
  return xs;
}

void IN_ProgressIndicator::Paint(const Rect&) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d%%", m_percent);
  const Size out = GetOutputSizePixel();
  const String label(text);
  const Point at{(out.width - GetTextWidth(label)) / 2, (out.height - GetTextHeight()) / 2};
  DrawText(at, label);
  for (std::int32_t x : BlockPositions(out.width, m_percent)) {
    DrawRect(Rect(Point{x, 1}, Size{9, out.height - 4}), 1, 1);
    DrawText(at, label);
  }
}

IN_ProgressDialog::IN_ProgressDialog(Window* parent, bool centreOnParent)
    : ModelessDialog(parent, ResId(DLG_PROGRESS)),
      m_text(this, ResId(1)),
      m_indicator(this, 2),
      m_centreWindow(centreOnParent ? parent : nullptr) {
  Center();
  if (Application* app = ui_GetApplication()) app->EnterWait();
  Show();
  Update();
}

IN_ProgressDialog::~IN_ProgressDialog() {
  if (Application* app = ui_GetApplication()) app->LeaveWait();
}

void IN_ProgressDialog::SetText(const String& text) { m_text.SetText(text); }

void IN_ProgressDialog::SetTextAndValue(const String& text, std::int16_t percent) {
  SetText(text);
  SetValue(percent);
}

void in_CentreWindow(Window& window, Window* on) {
  if (on) {
    window.SetPosPixel(in_CentrePosition(window.GetSizePixel(), on->GetPosPixel(), on->GetSizePixel()));
  } else {
    Application* app = ui_GetApplication();
    window.SetPosPixel(in_CentrePosition(window.GetSizePixel(), Point{}, app ? app->GetScreenSize() : Size{}));
  }
}

void IN_ProgressDialog::Center() {
  in_CentreWindow(*this, m_centreWindow);
  Update();
}
