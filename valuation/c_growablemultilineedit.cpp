#include "valuation/c_growablemultilineedit.h"

c_GrowableMultiLineEdit::c_GrowableMultiLineEdit(Window* parent, const ResId& id) : utc_MultiLineEdit(parent, id) {}

void c_GrowableMultiLineEdit::Kx_InitRechtecke() {
  m_normalPos = GetPosPixel();
  m_normalSize = GetSizePixel();
  m_grossSize = Size{m_normalSize.width, m_normalSize.height * 4};
  m_grossPos = Point{m_normalPos.x, m_normalPos.y - m_normalSize.height * 3};
  m_rechtecke = true;
}

void c_GrowableMultiLineEdit::Grow() {
  if (!m_rechtecke) Kx_InitRechtecke();
  SetPosSizePixel(m_grossPos, m_grossSize);
  ToTop();
}

void c_GrowableMultiLineEdit::Shrink() {
  if (!m_rechtecke) return;
  SetPosSizePixel(m_normalPos, m_normalSize);
  ToTop();
}
