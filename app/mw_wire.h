// Wires the main window's calls into the case dialog: the valuation of a
// case without showing its dialog, which the batch valuation of the case
// list, the remote callers' valuation and the gross conversion use, and
// which the stock booking uses to value a case anew when its mileage
// changed; and the case dialog with its window for the main window.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class Window;

void mw_WireActions();

// The valuation (the case dialog's batch valuation): with a tree, the tree
// is valued and left unwritten to the caller; without one, the stored case
// is loaded, valued and written.
RC mw_BatchBewertung(Window* parent, const std::string& az, t_NdKVRRKAKT* tree, std::int16_t neu,
                     std::int32_t param2);
