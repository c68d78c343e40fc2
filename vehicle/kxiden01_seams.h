// The sub-dialogs the case dialog opens, by the id of their button: each is
// another subsystem's dialog, wired by app/ once that subsystem is built.
// A button whose sub-dialog is not wired fails loudly (RC_NOTWIRED) and a
// case is not asked to have confirmed it.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class c_DLG_KXIDEN01;
struct t_NdKVRRKAKT;

// Runs the sub-dialog modally on the dialog's case tree; 0 when the user
// confirmed it, else its own result.
using kxiden01_SubDialogFn = RC (*)(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t bReadOnly);

// A later registration replaces an earlier one; null removes it.
void kxiden01_WireSubDialog(std::uint16_t buttonId, kxiden01_SubDialogFn fn);
kxiden01_SubDialogFn kxiden01_FindSubDialog(std::uint16_t buttonId);

// The vehicle export's recomputation of a case's report status before the
// case dialog writes it: mode 1 for a new or copied case, 2 for an existing
// one. Unwired it answers not wired (reported once); the save goes on.
using kxiden01_ReportstatFn = RC (*)(t_NdKVRRKAKT* tree, std::int16_t mode);
void kxiden01_WireReportstat(kxiden01_ReportstatFn fn);
RC kxiden01_CallReportstat(t_NdKVRRKAKT* tree, std::int16_t mode);
