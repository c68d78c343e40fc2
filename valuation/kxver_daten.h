// The hand-over record between the case administration and its booking
// dialogs, and the follow-up of a booking on a case tree: the report-status
// event for the vehicle export and, after a reversal, the reset of the
// columns of the undone booking.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/tl_string.h"

class List;

// The administration mask's values as shown, handed to one sub-dialog and
// taken back. The lists belong to the administration dialog.
struct t_KxVerDaten {
  List* lists[7] = {};
  String text[17];  // items 1 to 16 as numbered by the mask; 0 unused
};

// Report-status events of a booking.
enum : std::int16_t {
  KX_EVENT_INSTOCK = 3,   // rebooked, now in stock
  KX_EVENT_SOLD = 4,      // rebooked, now sold
  KX_EVENT_BACKSTOCK = 5, // sale reversed, back in stock
  KX_EVENT_PRESTOCK = 6,  // stock booking reversed, back in pre-stock
};

// The vehicle export's recomputation of a case's report status for an
// event. Until the export managers are wired it answers not wired.
using Kx_ReportstatFn = RC (*)(t_NdKVRRKAKT* tree, std::int16_t event);
void Kx_SetReportstat(Kx_ReportstatFn fn);
RC Kx_CheckAndSetReportstat(t_NdKVRRKAKT* tree, std::int16_t event);

// After a rebooking: event 4 when the case is sold now, else 3.
void Kx_MeldeUmbuchungAz(t_NdKVRRKAKT* tree);
// After a reversal, by the case's new status: 2 clears the sale columns, 1
// the purchase columns and seal stage 1; any other status nothing.
void Kx_StornoSpaltenZuruecksetzen(t_NdKVRRKAKT* tree);
// The same, then event 5 for status 2, else 6.
void Kx_StornoAzZuruecksetzen(t_NdKVRRKAKT* tree);
// The event of a booking from one status to another: 3, 4, 5, 6, or 0 for a
// change that is no booking.
std::int16_t Kx_BuchungsEreignis(std::int8_t before, std::int8_t after);
