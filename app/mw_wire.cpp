#include "app/mw_wire.h"

#include <cstdint>

#include "mainwindow/kxhpt_brutto.h"
#include "tables/kvrrkakt.h"
#include "valuation/kxumb01.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01_view.h"

namespace {

// The booking's new valuation of the tree it holds (and writes itself).
RC NeubewertungBaum(t_NdKVRRKAKT* tree) {
  std::string az = tree != nullptr && tree->pData != nullptr ? tree->pData->KAKT_AZ : "";
  az.erase(az.find_last_not_of(' ') + 1);
  return mw_BatchBewertung(nullptr, az, tree, 1, 0);
}

}  // namespace

RC mw_BatchBewertung(Window* parent, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu,
                     std::int32_t param2) {
  // A handed-over tree is borrowed by the dialog's case handle: the handle
  // neither writes nor frees it, so the caller's transaction and lock hold.
  c_DLG_KXIDEN01 dialog(parent, c_DLG_KXIDEN01::AZ_OFFEN, String(az), 1, tree, param2);
  return dialog.Kx_BatchBewertungAz(neu);
}

namespace {

RC CaseDialog(Window* parent, std::int32_t mode, const std::string& az) {
  return kxiden01_Oeffnen(parent, mode, String(az));
}

}  // namespace

void mw_WireActions() {
  kxhpt_WireBatchBewertung(&mw_BatchBewertung);
  kxhpt_WireCaseDialog(&CaseDialog);
  Kx_SetNeubewertung(&NeubewertungBaum);
}
