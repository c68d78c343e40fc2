#include "app/ezk_wire.h"

#include "masterdata/kxsdfkd1.h"
#include "valuation/c_extendedmileagekorrection.h"
#include "valuation/c_ezlkmkorrektur.h"
#include "valuation/c_kxezk01.h"
#include "valuation/c_kxezk01_dlg.h"
#include "valuation/c_kxkmk01.h"
#include "valuation/c_kxkmk02.h"
#include "valuation/kx_zuk03.h"
#include "vehicle/az_seams.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

// The one engine of the case dialog: it works on the case the dialog hands
// over with each call, and keeps its figures between the calls of one
// valuation (the dialogs read what the mileage set-up computed).
t_NdKVRRKAKT* g_pAz = nullptr;
// The case of the rows the engine holds (they belong to its selection).
t_NdKVRRKAKT* g_pRowAz = nullptr;

c_EzlKmKorrektur& Engine(t_NdKVRRKAKT* tree) {
  static c_EzlKmKorrektur engine(&g_pAz, false);
  g_pAz = tree;
  return engine;
}

RC Neubewertung(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows) {
  g_pRowAz = tree;
  return Engine(tree).NeuBewertung(rows.akt, rows.vor, rows.nach);
}

RC Korrektur(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows, bool final) {
  g_pRowAz = tree;
  return Engine(tree).Berechne(rows.akt, rows.vor, rows.nach, final);
}

RC AutoKm(t_NdKVRRKAKT* tree, const t_KVRRMDUB* row, bool* needsEntry) {
  g_pRowAz = tree;
  *needsEntry = Engine(tree).BeginManKmKorr(row);
  return RC_OK;
}

RC EzlPruefung(t_NdKVRRKAKT* tree, bool* deviation) {
  *deviation = Engine(tree).BeginManEzlKorr() != 0;
  return RC_OK;
}

// The mileage dialog: from the mileage button (type 0) the correction of
// the current row is set up again; within the step table the manual
// percent is entered, beyond it (and from the entry of a mileage, type 1)
// the dialog of the mileage beyond the table explains the correction.
RC KmkDialog(t_NdKVRRKAKT* tree, Window* parent, int type, bool readOnly) {
  c_EzlKmKorrektur& engine = Engine(tree);
  if (engine.KmAktuell().row == nullptr || g_pRowAz != tree) return RC_FAIL;
  if (type == 0) (void)engine.BeginManKmKorr(engine.KmAktuell().row);
  if (type != 0 || engine.KmAktuell().ausserhalb) {
    c_KXKMK01 dialog(parent, tree, engine, type, readOnly);
    return rc_From(static_cast<std::uint16_t>(dialog.Execute()));
  }
  c_KXKMK02 dialog(parent, tree, engine, readOnly);
  return rc_From(static_cast<std::uint16_t>(dialog.Execute()));
}

// The first-registration dialog on the figures the engine computed for
// the case; without a parent window the block is renewed and written as
// the dialog's silent path does.
RC EzkDialog(t_NdKVRRKAKT* tree, Window* parent, int open, int) {
  c_EzlKmKorrektur& engine = Engine(tree);
  if (g_pRowAz != tree) return RC_FAIL;
  if (parent == nullptr) {
    c_KXEZK01_Daten daten(tree, engine);
    return daten.AktualisiereUndSchreibe();
  }
  c_KXEZK01 dialog(parent, tree, engine, open);
  return rc_From(static_cast<std::uint16_t>(dialog.Execute()));
}

// The mileage-correction calculator of a case: the rate of the smallest
// step of the vehicle's table that bounds the mileage (-1 beyond it) and
// the table's largest step.
RC KmKorrRechner(const t_NdKVRRKAKT* tree, std::int32_t mileage, double* percent, std::int32_t* largest) {
  const c_KXZUK03 table(tree);
  *percent = table.GetKwPr(mileage);
  *largest = table.GetMaxKmd();
  return RC_OK;
}

// The new-price mileage factor: the extended mileage correction of the
// loaded sub type for a mileage without a normal mileage, and its class.
RC NpKmFaktor(std::int32_t mileage, double* factor, std::int16_t* ruleCase) {
  c_ExtendedMileageKorrection& k = c_ExtendedMileageKorrection::Instance();
  *factor = 1.0;
  (void)k.GetKorrekturFaktor(mileage, 0, 0, factor);
  *ruleCase = static_cast<std::int16_t>(k.Klasse());
  return RC_OK;
}

}  // namespace

void ezk_Wire(kxb_Calls& calls, az_Calls& az) {
  calls.ezkNeubewertung = &Neubewertung;
  calls.ezkKorrektur = &Korrektur;
  calls.ezkAutoKm = &AutoKm;
  calls.ezkEzlPruefung = &EzlPruefung;
  calls.ezkDialog = &EzkDialog;
  calls.kmkDialog = &KmkDialog;
  az.korrFaktoren = &Kxg_GetKorrFaktoren;
  az.kmKorr = &KmKorrRechner;
  az.npKmFaktor = &NpKmFaktor;
}
