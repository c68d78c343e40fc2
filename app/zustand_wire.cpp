#include "app/zustand_wire.h"

#include "app/repair_wire.h"

#include "mainwindow/kxhpt.h"
#include "toolkit/kx_action.h"
#include "valuation/c_dlg_zust_bem.h"
#include "valuation/c_zustandbewertung.h"
#include "valuation/kxg_bewertung.h"
#include "valuation/kxzus01_seams.h"
#include "vehicle/c_va32activator.h"

void zustand_WirePrivatImport() {
  Kxg_SetPrivatImport({[] { return kxg_VA32Activator().IsActive(); },
                       [](const t_NdKVRRKAKT* tree, double* value) { return Kxg_PrivatImportWert(tree, value); }});
}

namespace {

constexpr std::uint16_t kActionRemarks = 335;

RC RemarksInput(kx_ActionCall& call) {
  Window* parent = call.caller != nullptr ? static_cast<Window*>(call.caller) : KXHPT::Current();
  c_dlg_Zust_Bem remarks(parent, c_dlg_Zust_Bem::MODE_INPUT, std::string());
  return remarks.Execute() == 0 ? RC_OK : RC_CANCEL;
}

}  // namespace

void zustand_WireActions() { kx_RegisterAction(kActionRemarks, &RemarksInput); }

void zustand_WireSubDialogs() {
  kxzus_Calls calls;
  calls.reparaturliste = &repair_ConditionList;
  kxzus_SetCalls(calls);
}
