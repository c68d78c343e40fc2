#include "app/kxiden01b_wire.h"

#include "app/kxaus01_wire.h"

#include "repair/c_kxilndata.h"
#include "valuation/kxwbf01.h"
#include "vehicle/az_seams.h"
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

}  // namespace

void kxiden01b_Wire() {
  kxb_Calls calls{};
  calls.instandListe = &RepairLists;
  calls.avBewertung = &kxaus01_AvBewertung;
  calls.avAutoSelekt = &kxaus01_AvAutoSelekt;
  calls.preisDialog = &kxpreis1_Dialog;
  kxb_Wire(calls);

  // The case handle's calls into the valuation: each member is set where
  // its part is built; the others fail loudly.
  az_Calls az{};
  az.valueFactors = &kxwbf01_Init;
  az_Wire(az);
}
