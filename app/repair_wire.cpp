#include "app/repair_wire.h"

#include "casestore/kxg_fields.h"
#include "repair/c_dlg_kxilnm01.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01b_run.h"

RC repair_ListDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  c_dlg_kxilnm01_Eingabe list(kxb_BoxParent(*dialog), Kxg_GetHptTitelFenster(), dialog->GetNdAz(), readOnly != 0, 'R');
  return list.Execute() == 0 ? RC_OK : RC_CANCEL;
}

RC repair_ConditionList(Window* parent, t_NdKVRRKAKT* tree, bool readOnly, char kind) {
  c_dlg_kxilnm01_Eingabe list(parent, Kxg_GetHptTitelFenster(), tree, readOnly, kind);
  return list.Execute() == 0 ? RC_OK : RC_CANCEL;
}
