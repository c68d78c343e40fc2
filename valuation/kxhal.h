// The keeper page's lookups without its widgets: how many other cases use a
// customer number, and taking a customer found by the search over into a
// keeper row of the case.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class c_Kunde;
struct t_KVRRKAHA;

// The keeper rows of other cases with the customer number (bound values),
// in case order; the last one read goes to *last when given. A database
// failure ends the count with the rows read so far.
std::int32_t Kx_ZaehleKundenNr(const char* number, const char* caseNo, t_KVRRKAHA* last);
// The customer's values into the case's keeper row of the kind (added when
// the case has none): 0, or RC_NOMEM when no row can be added. The row's
// kind, case number and consent columns stay.
RC Kx_KundeUebernehmen(t_NdKVRRKAKT* tree, char kind, const c_Kunde& kunde);
