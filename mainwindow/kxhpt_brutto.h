// The gross conversion of a case: a case taken over with net prices
// (KAIB_KZ_WF_INI "M") is valued without showing the case dialog, its
// prices are turned into gross prices at the case's VAT rate, and it is
// marked converted ("J"). It runs before a case is opened from the list.
//
// The case stays locked from its load to its save: it is loaded with the
// lock kept, so no other workstation can change it in between.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class Window;

// The valuation of a case without showing its dialog (the case dialog's
// subsystem): with a tree, that tree is valued and left to the caller
// unwritten; without one, the stored case `az` is loaded, valued and
// written. `neu` 1 asks for a new valuation; `param2` is handed to the case
// dialog. Unwired it fails loudly through ut_NotWired.
using kxhpt_BatchBewertungFn = RC (*)(Window* parent, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu,
                                      std::int32_t param2);
void kxhpt_WireBatchBewertung(kxhpt_BatchBewertungFn fn);
// Runs the wired valuation (see above).
RC kxhpt_BatchBewertung(Window* parent, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu,
                        std::int32_t param2);

// Converts a loaded tree marked "M": the valuation's result when it failed,
// else RC_OK. A tree not marked "M" is left alone (RC_OK).
RC kxhpt_BruttoUmstellungBaum(t_NdKVRRKAKT* tree);
// Converts the stored case when it is marked "M": lock, load, convert,
// save, unlock. RC_OK when there was nothing to do or the case was
// converted; else the failing step's code (a case held by another user is
// reported with its holder).
RC kxhpt_BruttoUmstellungAz(Window* parent, const char* az);

// Runs the case dialog with its window in a mode of the dialog for the case
// `az` (the case dialog's subsystem); its result. Unwired it fails loudly.
using kxhpt_CaseDialogFn = RC (*)(Window* parent, std::int32_t mode, const std::string& az);
void kxhpt_WireCaseDialog(kxhpt_CaseDialogFn fn);
RC kxhpt_CaseDialog(Window* parent, std::int32_t mode, const std::string& az);
