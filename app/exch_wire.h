// Wires the case exchange into the main window's export of selected cases
// and into the earlier residual-value forecasts' private case copies.
#pragma once

void exch_WireActions();
