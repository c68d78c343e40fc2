// The key moment of a new price-history row (KAPH_ZP_AEP of KVRRKAPH).
//
// A case's price-history rows are keyed by the case number and the moment of
// the event. Two events of one case within the same hundredth of a second
// would share a key and abort the save of the whole case, so every writer of
// a new row takes its moment from here: the current time to the millisecond,
// and always later than the newest moment the case already has.
#pragma once

#include "platform/sql/sql_types.h"

// Sets `moment` (range [YY:MS]) to the current time, or to one millisecond
// after `latest` when that is not earlier; `latest` is the newest
// KAPH_ZP_AEP among the case's rows, nullptr when the case has none.
void kaph_NewMoment(const t_DateTime* latest, t_DateTime* moment);
