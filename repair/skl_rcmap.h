// Repair-code mapping: the technical repair codes of KVRRDDRC with the form
// the user sees, loaded once per run and kept until the next load.
#pragma once

#include "base/ut_rc.h"

// Clears and reloads the whole mapping (every row of the table). 0 or the
// database's result (the rows read so far stay).
RC skl_Lese_RC_Mapping();
// The technical code whose display name is `name` exactly; null when none.
const char* skl_GetTechnischeRC(const char* name);
// The display name of the technical code `code`; " " when none.
const char* skl_GetRCBenennung(char code);
// The number of loaded codes.
int skl_RCMappingCount();
