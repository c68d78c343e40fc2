#include "repair/c_kxilnm01_grid.h"

#include "platform/ui/ui_accel.h"

void c_kxilnm01_Grid::DisableKeys() {
  DisableStartEditKey();
  DisableSelectKey();
}

void c_kxilnm01_ComboBox::InitCompanions(utc_ControlList* controls, const Link& keyLink) { Init(controls, keyLink); }

void c_kxilnm01_ComboBox::PlaceOverCell(Point topLeft, Size size) {
  size.width -= size.height * 4 / 5 + 1;
  SetPosSizePixel(topLeft, size);
}

void c_kxilnm01_ComboBox::Activate() { EnableAll(true); }
