#include "print/cllfont.h"

#include <cstdlib>

#include "base/ut_trace.h"

namespace {

// A field of an LL12 font string as a decimal integer: leading blanks, an
// optional sign, digits; anything else ends it; no digits give 0.
std::int32_t FieldNumber(const String& field) { return static_cast<std::int32_t>(std::strtol(field.GetStr(), nullptr, 10)); }

String Flag(std::uint8_t v) { return String(v == 1 ? "True\n" : "False\n"); }

}  // namespace

cLLTraceScope::cLLTraceScope(const char* signature) : m_signature(signature) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", m_signature);
}
cLLTraceScope::~cLLTraceScope() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit", m_signature);
}
void cLLTraceScope::Message(const char* text) const {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s %s", m_signature, text);
}
void cLLTraceScope::Result(const String& text) const {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Projekt-String = %s", m_signature, text.GetStr());
}

cLLFont::cLLFont() {
  cLLTraceScope t("cLLFont::cLLFont() - Standard Konstruktor");
  Init();
}

cLLFont::cLLFont(String sLL12Font) {
  cLLTraceScope t("cLLFont::cLLFont( String sLL12Font ) - Konstruktor f\xFCr LL12 Font-String");
  Init();
  sLL12Font.EraseAllChars('{');
  sLL12Font.EraseAllChars('}');
  sLL12Font.EraseAllChars('(');
  sLL12Font.EraseAllChars(')');
  const auto field = [&sLL12Font](xub_StrLen n) { return sLL12Font.GetToken(n, ','); };
  SetFaceName(field(17));
  SetCharSet(static_cast<std::uint16_t>(FieldNumber(field(12))));
  SetSize(static_cast<std::uint16_t>(FieldNumber(field(3))));
  SetWidth(static_cast<std::uint16_t>(FieldNumber(field(5))));
  SetBold(FieldNumber(field(8)) == 700 ? 1 : 0);
  SetItalic(static_cast<std::uint8_t>(FieldNumber(field(9))));
  SetUnderline(static_cast<std::uint8_t>(FieldNumber(field(10))));
  SetStrikeout(static_cast<std::uint8_t>(FieldNumber(field(11))));
  SetPitchAndFamily(static_cast<std::uint16_t>(FieldNumber(field(16))));
  SetOutPrecision(static_cast<std::uint16_t>(FieldNumber(field(13))));
  SetRed(static_cast<std::uint16_t>(FieldNumber(field(0))));
  SetGreen(static_cast<std::uint16_t>(FieldNumber(field(1))));
  SetBlue(static_cast<std::uint16_t>(FieldNumber(field(2))));
}

void cLLFont::Init() {
  cLLTraceScope t("cLLFont::Init()");
  m_face = "Times New Roman";
  m_charSet = 0;
  m_size = 9;
  m_width = 0;
  m_bold = m_italic = m_underline = m_strikeout = 0;
  m_color = "LL.Color.Black";
  m_pitch = 18;
  m_outPrecision = 3;
  m_red = m_green = m_blue = 0;
}

void cLLFont::UpdateColor() {
  m_color = "RGB(";
  m_color.AppendNumber(m_red).Append(',').AppendNumber(m_green).Append(',').AppendNumber(m_blue).Append(')');
}

String cLLFont::GetProjectString(bool bDefault) const {
  cLLTraceScope t("cLLFont::GetProjectString(BOOL bDefault)");
  const char* p = bDefault ? " DefaultFont/" : "\t\t ";
  String s;
  s.Append(p).Append("Default=False\n");
  s.Append(p).Append("FaceName=\"").Append(m_face).Append("\"\n");
  s.Append(p).Append("GdiCharSet=").AppendNumber(m_charSet).Append('\n');
  s.Append(p).Append("Size=").AppendNumber(m_size).Append(".0\n");
  s.Append(p).Append("Width=").AppendNumber(m_width).Append('\n');
  s.Append(p).Append("Bold=").Append(Flag(m_bold));
  s.Append(p).Append("Italic=").Append(Flag(m_italic));
  s.Append(p).Append("Underline=").Append(Flag(m_underline));
  s.Append(p).Append("Strikeout=").Append(Flag(m_strikeout));
  s.Append(p).Append("Color=").Append(m_color).Append('\n');
  s.Append(p).Append("PitchAndFamily=").AppendNumber(m_pitch).Append('\n');
  s.Append(p).Append("OutPrecision=").AppendNumber(m_outPrecision).Append('\n');
  t.Result(s);
  return s;
}

cLLLine::cLLLine() {
  cLLTraceScope t("cLLLine::cLLLine() - Standard Konstruktor");
  Init();
}

void cLLLine::Init() {
  cLLTraceScope t("cLLLine::Init()");
  m_name = "Left";
  m_show = 0;
  m_width = 0;
  m_spacing = 1000;
}

String cLLLine::GetProjectString() const {
  cLLTraceScope t("cLLLine::GetProjectString()");
  String s;
  s.Append("\t\t  [").Append(m_name).Append("]\n");
  s.Append("\t\t   {\n");
  s.Append("\t\t   Spacing=").AppendNumber(m_spacing).Append('\n');
  s.Append("\t\t   Line=").Append(m_show != 0 ? "True\n" : "False\n");
  s.Append("\t\t   [Line]\n");
  s.Append("\t\t\t{\n");
  s.Append("\t\t\tColor=LL.Color.Black\n");
  s.Append("\t\t\tLineType=0\n");
  s.Append("\t\t\t}\n");
  s.Append("\t\t   LineWidth=").AppendNumber(m_width).Append('\n');
  s.Append("\t\t   }\n");
  t.Result(s);
  return s;
}

cLLFrame::cLLFrame() {
  cLLTraceScope t("cLLFrame::cLLFrame() - Standard Konstruktor");
  Init();
}

void cLLFrame::Init() {
  cLLTraceScope t("cLLFrame::Init()");
  m_default = 0;
  m_left.SetName("Left");
  m_top.SetName("Top");
  m_right.SetName("Right");
  m_bottom.SetName("Bottom");
}

cLLLine* cLLFrame::Side(std::int32_t ePosition) {
  switch (static_cast<std::uint32_t>(ePosition)) {
    case LL_FRAME_LEFT: return &m_left;
    case LL_FRAME_TOP: return &m_top;
    case LL_FRAME_RIGHT: return &m_right;
    case LL_FRAME_BOTTOM: return &m_bottom;
    default: return nullptr;
  }
}

void cLLFrame::SetLine(std::int32_t ePosition, std::int32_t bShow, std::int32_t nWidth, std::int32_t nSpacing) {
  cLLTraceScope t("cLLFrame::SetLine(ePosition, bShow, nWidth, nSpacing)");
  m_default = 0;
  cLLLine* side = Side(ePosition);
  if (side == nullptr) {
    t.Message("Fehler beim Setzen der Linien-Eigenschaften, unerwartete Position.");
    return;
  }
  side->SetShow(static_cast<std::uint8_t>(bShow & 0xFF));
  side->SetLineWidth(static_cast<std::uint16_t>(nWidth & 0xFFFF));
  side->SetSpacing(static_cast<std::uint16_t>(nSpacing & 0xFFFF));
}

void cLLFrame::SetSpacing(std::int32_t ePosition, std::int32_t nSpacing) {
  cLLTraceScope t("cLLFrame::SetSpacing(ePosition, nSpacing)");
  m_default = 0;
  cLLLine* side = Side(ePosition);
  if (side == nullptr) {
    t.Message("Fehler beim Setzen der Abstand-Eigenschaften, unerwartete Position.");
    return;
  }
  side->SetSpacing(static_cast<std::uint16_t>(nSpacing & 0xFFFF));
}

String cLLFrame::GetProjectString() const {
  cLLTraceScope t("cLLFrame::GetProjectString()");
  String s("\t\t [Frame]\n\t\t  {\n\t\t  Default=");
  s.Append(m_default != 0 ? "True\n" : "False\n");
  s.Append("\t\t  Layout=1\n");
  s.Append(m_left.GetProjectString()).Append(m_top.GetProjectString());
  s.Append(m_right.GetProjectString()).Append(m_bottom.GetProjectString());
  s.Append("\t\t  }\n");
  t.Result(s);
  return s;
}
