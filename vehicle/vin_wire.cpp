#include "vehicle/vin_wire.h"

#include "vehicle/fzvinreq.h"
#include "vehicle/kt_blockedquery.h"

void vin_Wire() { (void)vin_SetBlockedVehicleForm(&kt_RunBlockedVehicleForm); }
