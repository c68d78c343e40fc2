// Calls of the case dialog's valuation run into the parts that compute the
// valuation (equipment, repair list, bodies, condition, the correction
// engine and its dialogs, the certified programme, the plausibility check,
// the dealer-management files, the user options). app/ wires each one whose
// part is built; until then a call fails loudly: RC_NOTWIRED, the last error
// text names the missing part, once per run a line on standard error. The
// run stops at such a result like at any failed stage.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;
struct t_KVRRMDUB;

// The build-year rows a correction works on: the current row and its two
// neighbours (null where there is none).
struct kxb_MdubRows {
  const t_KVRRMDUB* akt = nullptr;
  const t_KVRRMDUB* vor = nullptr;
  const t_KVRRMDUB* nach = nullptr;
};

struct kxb_Calls {
  // c_DLG_KXAUS01 (parent, tree, 0, 1, build period) and its valuation with
  // the kind (0 valuation, 1 new valuation), the dialog not shown.
  RC (*avBewertung)(t_NdKVRRKAKT* tree, Window* parent, int kind, std::int16_t buildPeriod);
  // The same object's automatic selection: the series equipment of the
  // vehicle type taken over, the dialog not shown.
  RC (*avAutoSelekt)(t_NdKVRRKAKT* tree, Window* parent, std::int16_t buildPeriod);
  // c_kxilnDATA (tree, dialog, 1, 0) and its valuation with the kind: the
  // repair positions of both lists priced, the amounts stored in the case.
  RC (*instandListe)(t_NdKVRRKAKT* tree, Window* parent, int kind);
  // c_DLG_KXAUFB_BEW on the tree: Kx_AufbautenNachbewerten for kind 0,
  // Kx_AufbautenNeubewerten for kind 1.
  RC (*aufbauten)(t_NdKVRRKAKT* tree, int kind);
  // Kx_SerienaufbauBewerten (tree, series body's vehicle kind, build-year
  // row): the series-body row removed and, for a kind, made anew.
  RC (*serienaufbauBewerten)(t_NdKVRRKAKT* tree, std::uint8_t kind, const t_KVRRMDUB* row);
  // c_ZustandBewertung (tree, new-valuation flag) run once: tyre values and
  // the selling and buying end values of the case.
  RC (*zustandBewertung)(t_NdKVRRKAKT* tree, bool neu);
  // c_ZustandBewertung (tree, 1) and its series-tyre computation.
  RC (*serienReifen)(t_NdKVRRKAKT* tree);
  // The condition part's axle normalisation of the tyre rows: 0 when it
  // accepts them.
  RC (*achsNormierung)(t_NdKVRRKAKT* tree);
  // Kx_GtsSiegelBewerten (tree).
  RC (*gtsSiegel)(t_NdKVRRKAKT* tree);
  // The correction engine of the dialog: the new-valuation correction for
  // the three rows; the correction with the final flag; the automatic
  // mileage set-up for a row (*needsEntry: the mileage needs an entry); the
  // first-registration check (*deviation: months between first
  // registration and build year).
  RC (*ezkNeubewertung)(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows);
  RC (*ezkKorrektur)(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows, bool final);
  RC (*ezkAutoKm)(t_NdKVRRKAKT* tree, const t_KVRRMDUB* row, bool* needsEntry);
  RC (*ezkEzlPruefung)(t_NdKVRRKAKT* tree, bool* deviation);
  // c_KXEZK01 (dialog, engine, a, b) executed, or only computed without a
  // window when the parent is null; its end code.
  RC (*ezkDialog)(t_NdKVRRKAKT* tree, Window* parent, int a, int b);
  // c_KXKMK01 (dialog, engine, a, read-only) executed; its end code.
  RC (*kmkDialog)(t_NdKVRRKAKT* tree, Window* parent, int a, bool readOnly);
  // c_DLG_KXPREIS1 (dialog, status line, tree, 1, 0, catalogue has a list
  // new price) executed; its end code.
  RC (*preisDialog)(t_NdKVRRKAKT* tree, Window* parent, bool datLnp);
  // Kx_PlausiPruefung of the case: 0 when plausible.
  RC (*plausiPruefung)(t_NdKVRRKAKT* tree);
  // c_KXSCHN01_Daten (tree, paths) and WriteDmsAnswerFiles.
  RC (*dmsDateien)(t_NdKVRRKAKT* tree);
  // The user options' label check: whether a price label is written.
  RC (*labelOption)(bool* active);
};

// Wires the parts in (null members unwire them).
void kxb_Wire(const kxb_Calls& calls);

RC kxb_CallAvBewertung(t_NdKVRRKAKT* tree, Window* parent, int kind, std::int16_t buildPeriod);
RC kxb_CallAvAutoSelekt(t_NdKVRRKAKT* tree, Window* parent, std::int16_t buildPeriod);
RC kxb_CallInstandListe(t_NdKVRRKAKT* tree, Window* parent, int kind);
RC kxb_CallAufbauten(t_NdKVRRKAKT* tree, int kind);
RC kxb_CallSerienaufbauBewerten(t_NdKVRRKAKT* tree, std::uint8_t kind, const t_KVRRMDUB* row);
RC kxb_CallZustandBewertung(t_NdKVRRKAKT* tree, bool neu);
RC kxb_CallSerienReifen(t_NdKVRRKAKT* tree);
RC kxb_CallAchsNormierung(t_NdKVRRKAKT* tree);
RC kxb_CallGtsSiegel(t_NdKVRRKAKT* tree);
RC kxb_CallEzkNeubewertung(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows);
RC kxb_CallEzkKorrektur(t_NdKVRRKAKT* tree, const kxb_MdubRows& rows, bool final);
RC kxb_CallEzkAutoKm(t_NdKVRRKAKT* tree, const t_KVRRMDUB* row, bool* needsEntry);
RC kxb_CallEzkEzlPruefung(t_NdKVRRKAKT* tree, bool* deviation);
RC kxb_CallEzkDialog(t_NdKVRRKAKT* tree, Window* parent, int a, int b);
RC kxb_CallKmkDialog(t_NdKVRRKAKT* tree, Window* parent, int a, bool readOnly);
RC kxb_CallPreisDialog(t_NdKVRRKAKT* tree, Window* parent, bool datLnp);
RC kxb_CallPlausiPruefung(t_NdKVRRKAKT* tree);
RC kxb_CallDmsDateien(t_NdKVRRKAKT* tree);
RC kxb_CallLabelOption(bool* active);
