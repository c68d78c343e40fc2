// The value-factor dialog of a case as other parts open it. The dialog
// works on the caller's case tree only; storing the tree stays the caller's.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;

// Initialises the case's value factors without showing a window: the
// default cost entries of the vehicle, the stock days, the repair defaults
// written into the tree and the condition valuation run again. RC_OK, or the
// first failure (RC_NOMEM when the dialog could not be made).
RC kxwbf01_Init(t_NdKVRRKAKT* tree, Window* parent);

// Shows the dialog modally: mode 1, or 3 with OK and the intermediate save
// disabled. RC_OK when the tree holds changes from the dialog (the caller
// recomputes what depends on the value factors), RC_FAIL when the tree is
// unchanged, RC_PARAM for another mode or no tree, RC_NOMEM when the
// dialog could not be made.
RC kxwbf01_Oeffnen(t_NdKVRRKAKT* tree, Window* parent, std::int32_t mode);
