// Registers the actions of the case exchange in the action table.
#pragma once

void exch_WireActions();
