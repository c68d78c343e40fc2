// Report variables of the cost estimate: the tyre tread depths of the case,
// the case remarks (vehicle condition, Swiss master number and tyre state,
// Greek use and age, Polish mileage unit) and the insurance data with its
// summary (flat repair amount or the repair total, hire vehicle, further
// amounts, discounts, deductible).
#pragma once

#include "base/ut_rc.h"

// The tyre variables, KOST_TIT and the insurance variables (after the end
// sums of the normal run). 0 or the first failure.
RC skl_GutachtenTB();
// RPT_1 ... RPT_12 with their titles, the spare wheel and REIFENPT_T.
RC skl_Reifenprofiltiefe();
// The variables and vehicle-condition rows (block 4) of remarks row 16.
RC skl_AzBemerkung();
// The variables and insurance-remark rows (block 2) of remarks row 17 and
// the insurance summary.
RC skl_Versicherungsdaten();
