// The condition valuation's wiring beside the valuation run's calls: the
// private-import seam of the valuation sum and the condition remarks action.
#pragma once

// The private-import switch and value of the valuation sum.
void zustand_WirePrivatImport();
// The main window's action that opens the user's condition remarks for
// input.
void zustand_WireActions();
// The condition dialog's sub-dialogs that other folders provide.
void zustand_WireSubDialogs();
