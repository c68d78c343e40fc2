// Wires the case dialog into the main window's actions: a new case, and
// opening the selected case for editing or for its valuation.
#pragma once

void kxiden01_WireActions();
