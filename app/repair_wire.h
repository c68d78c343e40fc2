// The repair list's dialogs as sub-dialogs of the case dialog.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class c_DLG_KXIDEN01;
class Window;
struct t_NdKVRRKAKT;

// The repair-list input of the case dialog's tree (the case's repair
// costs); 0 when the list was taken over into the case.
RC repair_ListDialog(c_DLG_KXIDEN01* dialog, std::uint16_t buttonId, std::uint8_t readOnly);
// The repair-list input opened from the condition dialog on its working
// tree: kind 'R' the required repairs, 'I' the value-increasing work.
RC repair_ConditionList(Window* parent, t_NdKVRRKAKT* tree, bool readOnly, char kind);
