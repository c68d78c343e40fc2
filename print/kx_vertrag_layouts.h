// The contract layouts the program ships: the purchase contract
// ("Gebrauchtwagenankauf") and the order ("Bestellung"), form layouts of the
// general form printer, and the field-catalogue rows of the variables they
// print. An installation gets them once; what it holds already stays as it
// is (a layout the user changed in the designer is never overwritten).
#pragma once

#include <string>

#include "base/ut_rc.h"

// Stores the layouts read from `folder` (the resource folder's "layouts")
// under the installation's country and language, and the missing catalogue
// rows, in one transaction. 0; RC_CANCEL when a layout file cannot be read;
// the table modules' codes.
RC KX_VertragslayoutsEinrichten(const std::string& folder);
// The shipped layouts' folder: "layouts" beside the program's resource
// library.
std::string KX_Layoutordner();
