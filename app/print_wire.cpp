#include "app/print_wire.h"

#include <string>
#include <utility>
#include <vector>

#include "casestore/kxg_modes.h"
#include "mainwindow/kxhpt.h"
#include "mainwindow/kxhpt_brutto.h"
#include "print/c_kx_druck.h"
#include "print/c_kxdru01.h"
#include "print/c_kxdru02.h"
#include "print/c_kxdru03.h"
#include "print/c_lllve01.h"
#include "tables/kvrrkakt.h"
#include "toolkit/kx_action.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01_maske.h"
#include "vehicle/kxiden01_seams.h"
#include "vehicle/kxiden01b_run.h"

namespace {

constexpr std::uint16_t kActDruck = 105;
constexpr std::uint16_t kActLayoutverwaltung = 140;

// The print of the working mode: mode 2 the print dialog, modes 1 and 6 the
// order dialog, any other the purchase-contract dialog. The main window
// passes the full case right; the case dialog passes none.
template <class Dialog, class... Args>
RC Zeige(Args&&... args) {
  Dialog dialog(std::forward<Args>(args)...);
  const RC rc = dialog.Run();
  return rc == RC_CANCEL ? RC_OK : rc;
}

RC DruckNachModus(Window* parent, const std::vector<std::string>& cases, t_NdKVRRKAKT* tree,
                  const std::int32_t* right) {
  const std::int16_t mode = Kxg_GetModus();
  if (mode == 2) return Zeige<c_KXDRU01>(parent, cases, tree);
  if (mode == 1 || mode == 6) return Zeige<c_KXDRU03>(parent, cases, tree, right);
  return Zeige<c_KXDRU02>(parent, cases, tree, right);
}

RC CaseDialogPrint(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  t_NdKVRRKAKT* tree = dialog->GetNdAz();
  std::string az(tree->pData->KAKT_AZ);
  while (!az.empty() && az.back() == ' ') az.pop_back();
  return DruckNachModus(kxb_BoxParent(*dialog), {az}, tree, nullptr);
}

RC MarkedCasesPrint(kx_ActionCall& call) {
  KXHPT* window = KXHPT::Current();
  if (window == nullptr) return RC_CANCEL;
  const std::vector<std::string> cases = window->SelectedCases();
  if (cases.empty()) return RC_CANCEL;
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : window;
  static const std::int32_t voll = 2;
  return DruckNachModus(parent, cases, nullptr, &voll);
}

// The layout manager over the main window; every layout name is listed.
RC Layoutverwaltung(kx_ActionCall& call) {
  KXHPT* window = KXHPT::Current();
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : window;
  c_LLLVE01 dialog(parent, "KDAL_LAYOUT not in ('') ");
  (void)dialog.Execute();
  return RC_OK;
}

}  // namespace

void print_Wire() {
  kxiden01_WireSubDialog(KXID_PB_IDEN01_DRUCK, &CaseDialogPrint);
  kx_RegisterAction(kActDruck, &MarkedCasesPrint);
  kx_RegisterAction(kActLayoutverwaltung, &Layoutverwaltung);
  t_DruckSeams seams;
  seams.fallAktualisieren = &kxhpt_BruttoUmstellungAz;
  KX_Druck_SetSeams(seams);
}
