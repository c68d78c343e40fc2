// Locale identifiers of the resources, the customer database and the
// reference database, computed from their country and language codes.
#pragma once

#include <cstdint>

constexpr std::int32_t IN_LCID_UNSET = 255;  // not yet computed

extern std::int32_t cv2_lLcidRes;  // resources ("RES")
extern std::int32_t cv2_lLcidKdb;  // customer database ("KDB")
extern std::int32_t cv2_lLcidCdb;  // reference database ("CDB")

// Writes the identifier of the (country, language) pair into target; a pair
// that the table does not hold leaves target unchanged.
void IN_LcidFromCountry(std::int32_t* target, const char* country, const char* language);

// 3, 2 or 1 when id equals the identifier of the reference database ("CDB"),
// the customer database ("KDB") or the resources ("RES"), else 0. An
// identifier still unset is computed first.
int IN_IsLcid(std::int32_t id, const char* which);
