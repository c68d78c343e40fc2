// The smallest builders of report project text: a font (read from an LL12
// font string, the compact form in which the print classes keep fonts), one
// side of a frame, and a frame of four sides. Each writes its lines of a
// layout project (platform/report/rpt_project.h); lengths are thousandths of
// a millimetre. Plain values: copies are deep, nothing is shared.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

// Entry and exit lines of a builder operation in the trace (bit value 1):
// the signature, a blank and "Entry"/"Exit"; Result adds the returned text.
class cLLTraceScope {
 public:
  explicit cLLTraceScope(const char* signature);
  ~cLLTraceScope();
  cLLTraceScope(const cLLTraceScope&) = delete;
  cLLTraceScope& operator=(const cLLTraceScope&) = delete;
  void Message(const char* text) const;
  void Result(const String& text) const;

 private:
  const char* m_signature;
};

class cLLFont {
 public:
  cLLFont();
  explicit cLLFont(String sLL12Font);
  void Init();
  // Twelve lines, prefixed " DefaultFont/" (bDefault) or two TABs and a blank.
  String GetProjectString(bool bDefault) const;

  void SetFaceName(String name) { m_face = name; }
  void SetCharSet(std::uint16_t v) { m_charSet = v; }
  void SetSize(std::uint16_t v) { m_size = v; }
  void SetWidth(std::uint16_t v) { m_width = v; }
  void SetBold(std::uint8_t v) { m_bold = v; }
  void SetItalic(std::uint8_t v) { m_italic = v; }
  void SetUnderline(std::uint8_t v) { m_underline = v; }
  void SetStrikeout(std::uint8_t v) { m_strikeout = v; }
  void SetPitchAndFamily(std::uint16_t v) { m_pitch = v; }
  void SetOutPrecision(std::uint16_t v) { m_outPrecision = v; }
  void SetRed(std::uint16_t v) { m_red = v; UpdateColor(); }
  void SetGreen(std::uint16_t v) { m_green = v; UpdateColor(); }
  void SetBlue(std::uint16_t v) { m_blue = v; UpdateColor(); }
  // Rebuilds the colour text "RGB(r,g,b)" from the three components.
  void UpdateColor();

 private:
  String m_face;
  std::uint16_t m_charSet = 0;
  std::uint16_t m_size = 9;
  std::uint16_t m_width = 0;
  std::uint8_t m_bold = 0;
  std::uint8_t m_italic = 0;
  std::uint8_t m_underline = 0;
  std::uint8_t m_strikeout = 0;
  String m_color;
  std::uint16_t m_pitch = 18;
  std::uint16_t m_outPrecision = 3;
  std::uint16_t m_red = 0;
  std::uint16_t m_green = 0;
  std::uint16_t m_blue = 0;
};

// One side of a frame.
class cLLLine {
 public:
  cLLLine();
  void Init();
  // The eleven lines of the side block.
  String GetProjectString() const;

  void SetName(String name) { m_name = name; }
  void SetShow(std::uint8_t show) { m_show = show; }
  void SetLineWidth(std::uint16_t width) { m_width = width; }
  cLLLine& SetSpacing(std::uint16_t spacing) {
    m_spacing = spacing;
    return *this;
  }
  std::uint8_t GetShow() const { return m_show; }
  std::uint16_t GetLineWidth() const { return m_width; }
  std::uint16_t GetSpacing() const { return m_spacing; }

 private:
  String m_name;
  std::uint8_t m_show = 0;
  std::uint16_t m_width = 0;
  std::uint16_t m_spacing = 1000;
};

// Side positions of SetLine and SetSpacing.
constexpr std::int32_t LL_FRAME_LEFT = 0;
constexpr std::int32_t LL_FRAME_TOP = 1;
constexpr std::int32_t LL_FRAME_RIGHT = 2;
constexpr std::int32_t LL_FRAME_BOTTOM = 3;

class cLLFrame {
 public:
  cLLFrame();
  // Default flag 0 and the side names; shown, widths and spacings stay.
  void Init();
  // Clears the Default flag, then sets the side at ePosition (0 to 3).
  void SetLine(std::int32_t ePosition, std::int32_t bShow, std::int32_t nWidth, std::int32_t nSpacing);
  void SetSpacing(std::int32_t ePosition, std::int32_t nSpacing);
  // The [Frame] block.
  String GetProjectString() const;

  cLLLine& GetLeft() { return m_left; }
  cLLLine& GetTop() { return m_top; }
  cLLLine& GetRight() { return m_right; }
  cLLLine& GetBottom() { return m_bottom; }
  void SetTopShow(std::uint8_t show) { m_top.SetShow(show); }
  void SetBottomShow(std::uint8_t show) { m_bottom.SetShow(show); }
  void SetBottomWidth(std::uint16_t width) { m_bottom.SetLineWidth(width); }
  void SetDefault(std::uint8_t flag) { m_default = flag; }

 private:
  cLLLine* Side(std::int32_t ePosition);

  std::uint8_t m_default = 0;
  cLLLine m_left;
  cLLLine m_top;
  cLLLine m_right;
  cLLLine m_bottom;
};
