#include "vehicle/vin_prcodes.h"

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "tables/kvrrhhac.h"
#include "vehicle/kxiden01_util.h"

namespace {

constexpr const char* kSource = "ktvinfo";

// Digits in groups separated by single commas (blanks around them allowed).
bool IsNumberList(const std::string& text) {
  bool digit = false;
  bool any = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = any = true;
    } else if (c == ',') {
      if (!digit) return false;
      digit = false;
    } else if (c != ' ') {
      return false;
    }
  }
  return any && digit;
}

}  // namespace

RC GetPRCodes(std::uint8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType,
              std::int16_t buildPeriod, const std::string& numbers, std::string* result, bool inTransaction) {
  if (ut_Trace(1))
    ut_TracePrintf(kSource, __LINE__, "%s-Start FZA=%d, HST=%d, HT=%d, UT=%d, BZ=%d, AVs=%s", "GetPRCodes", kind, maker,
                   mainType, subType, buildPeriod, numbers.c_str());
  RC rc = RC_OK;
  if (kind == 0 || maker == 0 || mainType == 0 || subType == 0 || buildPeriod == 0 || !IsNumberList(numbers) ||
      result == nullptr) {
    UT_PARAMETER_ERROR("GetPRCodes");
    rc = RC_PARAM;
  } else {
    result->clear();
    std::int32_t ta = -1;
    if (!inTransaction) {
      rc = sql_UseDb(cv2_lDbIdCd1);
      if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
    }
    if (rc == RC_OK) {
      const std::string where =
          "where HHAC_FZA = " + std::to_string(kind) + " and HHAC_HST = " + std::to_string(static_cast<unsigned>(maker)) +
          " and (HHAC_HT = " + std::to_string(static_cast<unsigned>(mainType)) + " or HHAC_HT = 0) and (HHAC_UT = " +
          std::to_string(static_cast<unsigned>(subType)) + " or HHAC_UT = 0) and HHAC_BZ_VON <= " +
          std::to_string(static_cast<unsigned>(buildPeriod)) + " and HHAC_AV in (0, " + numbers +
          ") order by HHAC_AV, HHAC_HT desc, HHAC_UT desc, HHAC_BZ_VON desc";
      t_KVRRHHAC row;
      for (rc = sql_KVRRHHAC_CRead(cv2_lDbIdCd1, where.c_str(), &row); rc == RC_OK;
           rc = sql_KVRRHHAC_CRead(cv2_lDbIdCd1, nullptr, &row)) {
        const std::string code = kx_TrimRight(row.HHAC_AV_CODE);
        if (code.empty()) continue;
        if (!result->empty()) *result += ",";
        *result += code;
      }
      (void)sql_KVRRHHAC_CRead(cv2_lDbIdCd1, nullptr, nullptr);
      rc = rc_NoRowIsOk(rc);
      if (!inTransaction) (void)sql_TaAbort(ta);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s-Exit RC=%d", "GetPRCodes", static_cast<int>(rc));
  return rc;
}
