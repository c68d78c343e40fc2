// The case dialog's first-registration and mileage correction engine and
// the case handle's correction lookups, as the calls of the valuation run
// and of the case handle take them.
#pragma once

struct kxb_Calls;
struct az_Calls;

void ezk_Wire(kxb_Calls& calls, az_Calls& az);
