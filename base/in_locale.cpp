#include "base/in_locale.h"

#include <cstring>

#include "base/cv2_globals.h"

std::int32_t cv2_lLcidRes = IN_LCID_UNSET;
std::int32_t cv2_lLcidKdb = IN_LCID_UNSET;
std::int32_t cv2_lLcidCdb = IN_LCID_UNSET;

namespace {

struct LcidRow {
  const char* country;
  const char* language;
  std::int32_t lcid;
};

constexpr LcidRow kLcids[] = {
    {"D  ", "D  ", 1031}, {"I  ", "I  ", 1040}, {"F  ", "F  ", 1036}, {"CH ", "F  ", 4108},
    {"CH ", "D  ", 2055}, {"CH ", "I  ", 2064}, {"RUS", "RUS", 1049}, {"E  ", "E  ", 1034},
    {"A  ", "D  ", 4103}, {"H  ", "H  ", 1038}, {"PL ", "PL ", 1045}, {"RO ", "RO ", 1048},
    {"D  ", "ENG", 9},    {"GR ", "GR ", 1032}, {"TR ", "TR ", 1055}, {"CZ ", "CZ ", 1029},
    {"SK ", "SK ", 1051},
};

int Compare(std::int32_t* lcid, const char* country, const char* language, std::int32_t id,
            int result) {
  if (*lcid == IN_LCID_UNSET) IN_LcidFromCountry(lcid, country, language);
  return *lcid == id ? result : 0;
}

}  // namespace

void IN_LcidFromCountry(std::int32_t* target, const char* country, const char* language) {
  if (target == nullptr || country == nullptr || language == nullptr) return;
  for (const LcidRow& row : kLcids) {
    if (std::strcmp(row.country, country) == 0 && std::strcmp(row.language, language) == 0) {
      *target = row.lcid;
      return;
    }
  }
}

int IN_IsLcid(std::int32_t id, const char* which) {
  if (which == nullptr) return 0;
  if (std::strcmp(which, "CDB") == 0) return Compare(&cv2_lLcidCdb, cv2_szCdbCountry, cv2_szCdbLanguage, id, 3);
  if (std::strcmp(which, "KDB") == 0) return Compare(&cv2_lLcidKdb, cv2_szKdbCountry, cv2_szKdbLanguage, id, 2);
  if (std::strcmp(which, "RES") == 0) return Compare(&cv2_lLcidRes, cv2_szResCountry, cv2_szResLanguage, id, 1);
  return 0;
}
