// The service entries of a case (KVRRKAAS): a text and an optional mileage
// per entry, the mileage never above the vehicle's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

struct t_KxServiceZeile {
  std::string text;          // at most 100 characters are stored
  std::int32_t km = 0;
  std::int16_t kmInd = -1;   // -1 no mileage
  bool Leer() const { return text.empty() && kmInd != 0; }
};

// The entries of the case in list order.
std::vector<t_KxServiceZeile> Kx_LeseServiceZeilen(const t_NdKVRRKAKT* tree);
// Whether a mileage may be entered: the vehicle has a mileage and this one
// is not above it.
bool Kx_ServiceKmZulaessig(const t_NdKVRRKAKT* tree, std::int32_t km);
// Replaces the case's entries by the non-empty rows, numbered from 0. The
// new list is built whole before the old one goes: 0, or RC_NOMEM with the
// case's entries as they were.
RC Kx_SchreibeServiceZeilen(t_NdKVRRKAKT* tree, const std::vector<t_KxServiceZeile>& rows);
