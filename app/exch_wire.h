// Wires the case exchange into the main window's export of selected cases.
#pragma once

void exch_WireActions();
