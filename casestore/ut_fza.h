// The vehicle-kind bit table of the master-data dialogs: the vehicle kinds
// of kind type "S" or "F" in table order, each with one bit (1, 2, 4, ...),
// so that a set of kinds fits one bit mask. The base master-data dialog
// builds the table when it opens and frees it when it closes; without a
// table the conversions answer as the functions say.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_FzaBit {
  std::int16_t sSchluessel;  // vehicle-kind key
  std::string sName;         // kind name
  std::uint16_t usBit;
};

// Builds the table from the reference database's vehicle kinds (the first
// 16 kinds; a mask has 16 bits). RC_OK or the read's code (no table then).
RC ut_FzaTabelleAufbauen(std::int32_t referenceDb);
// Builds the table from the given kinds (key and name) in their order.
void ut_FzaTabelleSetzen(const std::vector<t_FzaBit>& kinds);
void ut_FzaTabelleFreigeben();
const std::vector<t_FzaBit>* ut_FzaTabelle();

// 0 and the bit of the key; RC_FAIL when the key is not in the table; 0 and
// bit 0 when there is no table.
RC ut_FzaSchluesselZuBit(std::int16_t schluessel, std::uint16_t* bit);
// 0 and the key whose bit equals the value; RC_FAIL when none; 0 and key -1
// when there is no table.
RC ut_FzaBitZuSchluessel(std::uint16_t bit, std::int16_t* schluessel);
// 0 and the key at the position; RC_PARAM for a position past the table;
// 0 and key -1 when there is no table.
RC ut_FzaSchluesselAnPos(std::int32_t pos, std::int16_t* schluessel);
// 0 and the position of the key; RC_FAIL when the key is not in the table
// (output unchanged); RC_FAIL and position -1 when there is no table.
RC ut_FzaPosVonSchluessel(std::int16_t schluessel, std::int32_t* pos);
