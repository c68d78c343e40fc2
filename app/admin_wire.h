// Wires the case administration's bookings into the main window's actions.
#pragma once

void admin_WireActions();
