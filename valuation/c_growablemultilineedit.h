// A remark field that grows while it has the focus: four times as high,
// upwards, so that its bottom edge stays where it was, and brought to the
// front over the controls above it.
#pragma once

#include "toolkit/utc_edit.h"

class c_GrowableMultiLineEdit : public utc_MultiLineEdit {
 public:
  c_GrowableMultiLineEdit(Window* parent, const ResId& id);
  void Grow();
  void Shrink();

 private:
  // The normal rectangle as the field stands; the grown one from it. Taken
  // at the first Grow, once the dialog has laid the field out.
  void Kx_InitRechtecke();

  bool m_rechtecke = false;
  Point m_normalPos;
  Size m_normalSize;
  Point m_grossPos;
  Size m_grossSize;
};
