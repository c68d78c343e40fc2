// The case administration's actions on the case list. The rebooking of the
// selected cases (action 151): each case is loaded
// under the user's lock and, by its status, booked into stock (1 or 4,
// right 8003) or from stock to sale (2, right 8004) through its dialog; the
// booking and the case's store are one transaction (Kx_BucheAzNr). Cancel
// in a dialog ends the run.
#include "app/admin_wire.h"

#include <string>
#include <vector>

#include "base/ut_trace.h"
#include "casestore/kxg_users.h"
#include "mainwindow/kxhpt.h"
#include "platform/pictures/pic_library.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "print/c_bewdruckjob.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "toolkit/kx_action.h"
#include "valuation/kx_buchung.h"
#include "valuation/kxfzg_bilder.h"
#include "valuation/kxinfo01.h"
#include "valuation/kxumb01_dlg.h"
#include "valuation/kxumb02_dlg.h"
#include "valuation/kxwhi01_dlg.h"

namespace {

constexpr std::uint16_t kActRebook = 151;
constexpr std::uint16_t kActForwarding = 225;
constexpr std::int16_t kRightToStock = 8003;
constexpr std::int16_t kRightToSale = 8004;

RC BookWithDialog(t_NdKVRRKAKT* work, void* parent) {
  auto* window = static_cast<Window*>(parent);
  const std::int8_t status = gz_Row<t_KVRRKAIB>(work->pHeads[GZ_KVRRKAIB])->KAIB_STATUS_KX;
  if (status == 1 || status == 4) {
    const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(work->pHeads[GZ_KVRRKAFZ]);
    // A case not valued yet has no end values to book with.
    if (fz->KAFZ_VWE_END_LB_ind != 0 || fz->KAFZ_EWE_END_LB_ind != 0) return RC_FAIL;
    if (!Kxg_CheckRecht(kRightToStock, true, nullptr)) return RC_CANCEL;
    c_KXUMB01_Dlg dialog(window, work);
    return static_cast<RC>(dialog.Execute());
  }
  if (status == 2) {
    if (!Kxg_CheckRecht(kRightToSale, true, nullptr)) return RC_CANCEL;
    c_KXUMB02_Dlg dialog(window, work);
    return static_cast<RC>(dialog.Execute());
  }
  return RC_FAIL;
}

RC Rebook(kx_ActionCall& call) {
  KXHPT* main = KXHPT::Current();
  const std::vector<std::string> cases = main != nullptr ? main->SelectedCases() : std::vector<std::string>();
  if (cases.empty()) {
    ut_TracePrintf(__FILE__, __LINE__, "Umbuchen Aufruf ohne markiertes AZ!");
    (void)ui_ShowBox(main, BoxKind::Info, BOX_OK, std::string(), res_String(4441, 29));
    return RC_OK;
  }
  RC rc = RC_OK;
  for (const std::string& az : cases) {
    rc = Kx_BucheAzNr(az.c_str(), &BookWithDialog, main);
    if (rc == RC_CANCEL) break;
  }
  call.reload = call.resort = call.refill = call.info = true;
  return rc == RC_CANCEL ? RC_OK : rc;
}

// The forwarding records of the selected cases (every case's when none is
// selected), shown until the user closes the list.
RC Forwarding(kx_ActionCall&) {
  KXHPT* main = KXHPT::Current();
  const std::vector<std::string> cases = main != nullptr ? main->SelectedCases() : std::vector<std::string>();
  c_KXWHI01 dialog(main, cases);
  if (dialog.GetResult() != RC_OK) return dialog.GetResult();
  (void)dialog.Execute();
  return RC_OK;
}

// The valuation print of the case information dialog: print kind 20 at
// once, one copy, with the purchase value.
RC InfoDruck(Window* parent, t_NdKVRRKAKT* tree) {
  c_BewDruckJob job;
  const RC rc = job.InitForCase(parent, tree, 20, true, 1, true, true, true, 0);
  return rc == RC_OK ? job.Run() : rc;
}

}  // namespace

void admin_WireActions() {
  kx_RegisterAction(kActRebook, &Rebook);
  kx_RegisterAction(kActForwarding, &Forwarding);
  Kx_SetBildImport(&KvrViDllImportImage);
  Kx_SetInfoDruck(&InfoDruck);
}
