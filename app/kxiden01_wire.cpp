#include "app/kxiden01_wire.h"

#include <string>
#include <vector>

#include "app/kxaus01_wire.h"
#include "app/repair_wire.h"
#include "mainwindow/kxhpt.h"
#include "toolkit/kx_action.h"
#include "valuation/c_dlg_kxkal01.h"
#include "valuation/c_dlg_kxkfm01.h"
#include "valuation/c_kxzus01.h"
#include "valuation/kxenvkv1.h"
#include "valuation/kxfzg01.h"
#include "valuation/kxhal_dlg.h"
#include "valuation/kxinfo01.h"
#include "valuation/kxver_daten.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/c_dlg_kxschad.h"
#include "vehicle/kxiden01_seams.h"
#include "vehicle/kxiden01b_run.h"
#include "vehicle/kxiden01_view.h"
#include "vehicle/c_mileageextension.h"

namespace {

// The case the action names: its first parameter when one is given (a case
// number text), else the one selected line of the case list.
bool CaseOf(const kx_ActionCall& call, std::string* az) {
  if (call.param1 != nullptr) {
    *az = static_cast<const char*>(call.param1);
    return !az->empty();
  }
  KXHPT* window = KXHPT::Current();
  if (window == nullptr) return false;
  const std::vector<std::string> selected = window->SelectedCases();
  if (selected.size() != 1) return false;
  *az = selected.front();
  return true;
}

Window* ParentOf(const kx_ActionCall& call) {
  return call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
}

RC NewCase(kx_ActionCall& call) {
  const RC rc = kxiden01_Oeffnen(ParentOf(call), 0, String());
  call.reload = true;
  return rc == 2 ? RC_OK : rc;
}

RC OpenCase(kx_ActionCall& call) {
  std::string az;
  if (!CaseOf(call, &az)) return RC_CANCEL;
  const RC rc = kxiden01_Oeffnen(ParentOf(call), 1, String(az));
  call.reload = true;
  return rc == 2 ? RC_OK : rc;
}

// The emission class and sticker dialog on the case dialog's tree; confirmed
// with OK.
RC EmissionDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  c_dlg_kxschad emission(kxb_BoxParent(*dialog), dialog->GetNdAz(), readOnly);
  return emission.Execute() == 0 ? RC_OK : RC_CANCEL;
}

// The commercial calculation on the case dialog's tree and case-handle mode.
RC KfmDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_DLG_KXKFM01 kfm(kxb_BoxParent(*dialog), dialog->GetNdAz(), static_cast<std::int32_t>(dialog->Mode()));
  return kfm.Execute() == 0 ? RC_OK : RC_CANCEL;
}

// The calculative calculation on the case dialog's tree; it writes back
// only the additional expense.
RC KalDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_DLG_KXKAL01 kal(kxb_BoxParent(*dialog), dialog->GetNdAz());
  return kal.Execute() == 0 ? RC_OK : RC_CANCEL;
}

// The condition dialog on the case dialog's tree; confirmed with OK.
RC ConditionDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  c_KKXZUS01 condition(kxb_BoxParent(*dialog), dialog->GetNdAz(), readOnly != 0);
  const std::int16_t result = condition.Execute();
  return result == 0 ? RC_OK : result == 2 ? RC_CANCEL : static_cast<RC>(result);
}

// The vehicle data dialog on the case dialog's tree, pointing out a changed
// fuel or colour; confirmed with OK.
RC VehicleDataDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_KXFZG vehicle(kxb_BoxParent(*dialog), dialog->GetNdAz(), true);
  const std::int16_t result = vehicle.Execute();
  return result == 0 ? RC_OK : result == 2 ? RC_CANCEL : static_cast<RC>(result);
}

// The keeper dialog on the case dialog's tree; confirmed with OK.
RC KeeperDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_KXHAL keeper(kxb_BoxParent(*dialog), dialog->GetNdAz());
  const std::int16_t result = keeper.Execute();
  return result == 0 ? RC_OK : result == 2 ? RC_CANCEL : static_cast<RC>(result);
}

// The read-only summary of the case's valuation; the mileage unit is built
// afresh for the case shown.
RC InfoDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t) {
  c_MileageExtension::FreeInstance();
  c_DLG_KXINFO01 info(kxb_BoxParent(*dialog), dialog->GetNdAz(), false);
  return info.Execute() == 0 ? RC_OK : RC_CANCEL;
}

// The energy-label values on the case dialog's tree; confirmed with OK.
RC EnergyLabelDialog(c_DLG_KXIDEN01* dialog, std::uint16_t, std::uint8_t readOnly) {
  c_Dlg_KXENVKV1 label(kxb_BoxParent(*dialog), dialog->GetNdAz(), readOnly != 0);
  return label.Execute() == 0 ? RC_OK : RC_CANCEL;
}

}  // namespace

void kxiden01_WireActions() {
  // The case dialog's report status goes to the vehicle export's one entry.
  kxiden01_WireReportstat(&Kx_CheckAndSetReportstat);
  kxiden01_WireSubDialog(131, &EmissionDialog);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_KFM, &KfmDialog);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_KAL, &KalDialog);
  kxiden01_WireSubDialog(101, &ConditionDialog);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_FZG, &VehicleDataDialog);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_HAL, &KeeperDialog);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_INFO, &InfoDialog);
  kxiden01_WireSubDialog(KXID_BP_IDEN01_DENA, &EnergyLabelDialog);
  kxiden01_WireSubDialog(100, &kxaus01_AusstattungDialog);
  kxiden01_WireSubDialog(94, &kxpreis1_PreisButton);
  kxiden01_WireSubDialog(96, &kxsomo01_SomoButton);
  kxiden01_WireSubDialog(KXID_PB_IDEN01_ILI, &repair_ListDialog);
  kx_RegisterAction(KXHPT_ACT_NEW, &NewCase);
  kx_RegisterAction(KXHPT_ACT_OPEN, &OpenCase);
  kx_RegisterAction(KXHPT_ACT_OPEN_VALUE, &OpenCase);
}
