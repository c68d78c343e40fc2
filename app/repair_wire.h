// The repair list's dialogs as sub-dialogs of the case dialog.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class c_DLG_KXIDEN01;

// The repair-list input of the case dialog's tree (the case's repair
// costs); 0 when the list was taken over into the case.
RC repair_ListDialog(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t readOnly);
