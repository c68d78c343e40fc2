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

class c_DLG_KXIDEN01;
// The case dialog's equipment button: the selection window over the case
// dialog's case (read-only when the case dialog is); RC_OK when the values
// were confirmed, RC_CANCEL otherwise. A hand-entered case needs the second
// equipment window, which is not built: it fails loudly.
RC kxaus01_AusstattungDialog(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t readOnly);
