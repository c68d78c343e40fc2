#include "repair/c_kxilnm01_grid.h"

void c_kxilnm01_Grid::DisableKeys() {
  DisableStartEditKey();
  DisableSelectKey();
}

void c_kxilnm01_ComboBox::InitCompanions(utc_ControlList* controls, const Link& keyLink) { Init(controls, keyLink); }

void c_kxilnm01_ComboBox::Activate() { EnableAll(true); }
