// Where the mouse pointer is, in screen coordinates.
#pragma once

#include "platform/ui/ui_types.h"

Point ui_GetPointerPosPixel();
