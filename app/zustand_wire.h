// The condition valuation as the case dialog's valuation run and the case
// handle call it.
#pragma once

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// One condition valuation of the case: tyre values, sale and purchase value
// into the valuation figures; with `neu` the tyre set is built anew from the
// series tyres. A failed tyre load writes nothing and is the result.
RC zustand_Bewertung(t_NdKVRRKAKT* tree, bool neu);
// The tyre set rebuilt from the series tyres (the caller emptied the case's
// tyre list): the series deduction as tyre value and the new tyre rows.
RC zustand_SerienReifen(t_NdKVRRKAKT* tree);
// The tyre rows brought to the standard axles 1, 2 and 99.
RC zustand_AchsNormierung(t_NdKVRRKAKT* tree);
// The private-import switch and value of the valuation sum.
void zustand_WirePrivatImport();
// The main window's action that opens the user's condition remarks for
// input.
void zustand_WireActions();
