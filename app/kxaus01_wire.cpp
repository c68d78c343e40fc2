#include "app/kxaus01_wire.h"

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "valuation/kxaus01_dlg.h"
#include "valuation/kxpreis1.h"
#include "valuation/kxsomo01.h"
#include "tables/kvrrmdub.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01b_run.h"
#include "valuation/kxaus01.h"

RC kxaus01_AvBewertung(t_NdKVRRKAKT* tree, Window*, int kind, std::int16_t buildPeriod) {
  c_DLG_KXAUS01 equipment(cv2_lDbIdCd1, cv2_lDbIdDisk);
  return equipment.Kx_BatchBewAv(tree, buildPeriod, kind == 1 ? 1 : 0);
}

RC kxaus01_AvAutoSelekt(t_NdKVRRKAKT* tree, Window*, std::int16_t buildPeriod) {
  c_DLG_KXAUS01 equipment(cv2_lDbIdCd1, cv2_lDbIdDisk);
  return equipment.Kx_BatchAvSelektion(tree, buildPeriod);
}

RC kxaus01_AusstattungDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  if (dialog->IsManual()) {
    static bool reported = false;
    return ut_NotWired("c_DLG_KXAUS02", &reported);
  }
  c_KXAUS01_Dlg equipment(kxb_BoxParent(*dialog), dialog->GetNdAz(), readOnly != 0, 0);
  return equipment.Execute() == 0 ? RC_OK : RC_CANCEL;
}

RC kxpreis1_Dialog(t_NdKVRRKAKT* tree, Window* parent, bool datLnp) {
  c_DLG_KXPREIS1 prices(parent, tree, true, false, datLnp);
  return prices.Execute() == 0 ? RC_OK : RC_CANCEL;
}

RC kxpreis1_PreisButton(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  const t_KVRRMDUB* row = dialog->SelectFahrzeug.GetSelectedBJRow();
  const bool listPriceGiven = row != nullptr && (row->MDUB_NEUPREIS_1_ind == 0 || row->MDUB_NEUPREIS_2_ind == 0);
  c_DLG_KXPREIS1 prices(kxb_BoxParent(*dialog), dialog->GetNdAz(), false, readOnly != 0, listPriceGiven);
  return prices.Execute() == 0 ? RC_OK : RC_CANCEL;
}

RC kxsomo01_SomoButton(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_DLG_KXSOMO01 texts(kxb_BoxParent(*dialog), dialog->GetNdAz());
  return texts.Execute() == 0 ? RC_OK : RC_CANCEL;
}
