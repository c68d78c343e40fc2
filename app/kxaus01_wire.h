// The case dialog's calls into the equipment, price and special-model
// parts: the headless equipment runs over the program's reference and
// customer databases, and the windows behind the dialog's buttons.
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

// The price dialog for the valuation run (automatic: a discount proposed;
// `datLnp` the catalogue gives the list price): RC_OK after OK, RC_CANCEL.
RC kxpreis1_Dialog(t_NdKVRRKAKT* tree, Window* parent, bool datLnp);
// The case dialog's price and special-model buttons.
RC kxpreis1_PreisButton(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t readOnly);
RC kxsomo01_SomoButton(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t readOnly);
