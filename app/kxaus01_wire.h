// The case dialog's headless equipment calls, on the equipment engine over
// the program's reference and customer databases.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;

// The equipment valuation of the case (kind 0 valuation, 1 new valuation:
// the user's values dropped first).
RC kxaus01_AvBewertung(t_NdKVRRKAKT* tree, Window* parent, int kind, std::int16_t buildPeriod);
// The automatic selection of a case without equipment rows.
RC kxaus01_AvAutoSelekt(t_NdKVRRKAKT* tree, Window* parent, std::int16_t buildPeriod);
