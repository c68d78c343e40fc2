// Wiring of the VIN query's seams into the parts built above them: the
// blocked-vehicle request form. The key migration of Austrian reference data
// (vin_SetKeyMigration) has no target yet and stays unwired.
#pragma once

void vin_Wire();
