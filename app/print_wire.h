// Wires the print dialogs of the printing layer: the case dialog's print
// button, the main window's print of the marked cases, and the printout's
// calls into the main window.
#pragma once

void print_Wire();
