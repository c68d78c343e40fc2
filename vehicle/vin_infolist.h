// The information list of a VIN answer: what the service said about the
// vehicle (its candidate types with their codes and build data, the
// equipment with its codes, the colours) as lines of text, shown in the
// program's list window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/net/net_vinanswer.h"

class Window;

// The lines of the list; with keyLines each type is followed by its
// valuation keys. Message formats of the resource library take only whole
// numbers; any other conversion in them is shown as it stands.
std::vector<std::string> vin_InfoLines(const std::string& vin, const NetVinAnswer& answer, bool keyLines);

// Shows the list over the parent. The key lines are shown when key "ViewFBCode" of section "VIN"
// of the remote-call INI file is "1" (read once per run). RC_OK, or RC_NOMEM
// when the window cannot be made.
RC VINShowInfoList(Window* parent, const std::string& vin, const NetVinAnswer& answer);
