#include "app/kxiden01b_wire.h"

#include "app/cv2_kxapp.h"
#include "app/ezk_wire.h"
#include "app/kxaus01_wire.h"
#include "app/zustand_wire.h"
#include "casestore/kxplausi.h"
#include "platform/ui/ui_help.h"
#include "repair/c_kxilndata.h"
#include "valuation/c_reifenbewertung.h"
#include "valuation/c_zustandbewertung.h"
#include "valuation/kxgts_kriterien.h"
#include "valuation/kxwbf01.h"
#include "vehicle/az_seams.h"
#include "vehicle/fzdatalist.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

// Both repair lists of the case (costs R, value-increasing work I): each
// list the case holds is calculated again and stored in the case; a list
// the case does not hold is skipped. The first failure is the result.
RC RepairLists(t_NdKVRRKAKT* tree, Window*, int) {
  for (const char kind : {'R', 'I'}) {
    c_kxilnDATA list(tree, kind);
    RC rc = list.Load();
    if (rc == RC_NOROW) continue;
    if (rc == RC_OK) rc = list.RunKernel();
    if (rc == RC_OK) rc = list.Store();
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

// The combined plausibility check of the case's dates.
RC PlausiPruefung(t_NdKVRRKAKT* tree) { return c_KXPlausi().SetzeAz(tree).PruefeAlles(); }

// Shows the help of a help file of the application's help folder, then
// switches back to the program's own help. Where the help cannot be shown
// (no viewer for help files, a missing page) the help object says so itself.
RC ShowHelpFile(const char* name) {
  auto* app = dynamic_cast<cv2_KXApplication*>(cv2_Application::Get());
  if (app == nullptr || app->GetHelp() == nullptr) return RC_FAIL;
  const String previous = app->SetHelpFile(String(name));
  (void)app->GetHelp()->Start(0);
  (void)app->SetHelpFile(previous);
  return RC_OK;
}

}  // namespace

void kxiden01b_Wire() {
  // The valuation run's calls and the case handle's calls into the
  // valuation: each member is set where its part is built; the others fail
  // loudly.
  kxb_Calls calls{};
  calls.instandListe = &RepairLists;
  calls.gtsSiegel = &Kx_GtsSiegelBewerten;
  calls.plausiPruefung = &PlausiPruefung;
  calls.zustandBewertung = &Kx_ZustandBewertungLauf;
  calls.serienReifen = &Kx_SerienReifenLauf;
  calls.achsNormierung = &c_Reifenbewertung::NormiereAchsen;
  calls.avBewertung = &kxaus01_AvBewertung;
  calls.avAutoSelekt = &kxaus01_AvAutoSelekt;
  calls.preisDialog = &kxpreis1_Dialog;
  az_Calls az{};
  az.showHelpFile = &ShowHelpFile;
  az.valueFactors = &kxwbf01_Init;
  az.conditionValuation = &Kx_ZustandBewertungLauf;
  az.findHtuvOfAz = &Kxg_FindHtuvOfAz;
  az.findHtuvOfKey = &Kxg_FindHtuvOfKey;
  ezk_Wire(calls, az);
  kxb_Wire(calls);
  az_Wire(az);
  zustand_WirePrivatImport();
}
