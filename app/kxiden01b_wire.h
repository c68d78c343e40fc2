// Wires the case dialog's valuation run to the parts of the program that
// value what it hands on (so far the repair lists), and the case handle's
// calls into the valuation.
#pragma once

void kxiden01b_Wire();
