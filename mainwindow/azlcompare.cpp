#include "mainwindow/azlcompare.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrkakt.h"

namespace {

// A user without stored options sorts by case number on every level.
constexpr t_AzlSortSettings kFirstLoadSort = {{AZL_COL_AZ, AZL_COL_AZ, AZL_COL_AZ}, {1, 1, 1}};
const t_AzlSortSettings* g_sort = &kFirstLoadSort;

constexpr std::int16_t kLevels = 3;
constexpr std::int16_t kDescending = 2;
constexpr std::size_t kAzWidth = 12;

template <class T>
int Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Locale comparison of the program's international settings (flags 9).
int CmpText(const char* a, const char* b) { return Cmp(ut_StrCompareColl(String(a), String(b)), 0); }

int CmpTwoTexts(const char* a1, const char* a2, const char* b1, const char* b2) {
  const int first = CmpText(a1, b1);
  return first != 0 ? first : CmpText(a2, b2);
}

int CmpChars(char a1, char a2, char b1, char b2) {
  const char ta1[2] = {a1, 0};
  const char ta2[2] = {a2, 0};
  const char tb1[2] = {b1, 0};
  const char tb2[2] = {b2, 0};
  return CmpTwoTexts(ta1, ta2, tb1, tb2);
}

std::string Trimmed(const char* text) {
  std::string s(text);
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The identification-number column compares b against a.
int CmpTrimmedReversed(const char* a, const char* b) { return CmpText(Trimmed(b).c_str(), Trimmed(a).c_str()); }

int CmpSmall(char a, char b) {
  return Cmp(static_cast<std::int32_t>(static_cast<signed char>(a)),
             static_cast<std::int32_t>(static_cast<signed char>(b)));
}

int CmpDateTime(const t_DateTime& a, const t_DateTime& b) { return Cmp(sqlt_DtCompare(a, b), 0); }

// Equal indicators: both NULL equal, else by value; otherwise NULL first.
int CmpWithNull(double a, std::int16_t aInd, double b, std::int16_t bInd) {
  const bool aNull = aInd != 0;
  const bool bNull = bInd != 0;
  if (aNull != bNull) return aNull ? -1 : 1;
  return aNull ? 0 : Cmp(a, b);
}

// Status order 0, 1, 4, 2, 3: twice the status, status 4 between 1 and 2.
int StateKey(std::uint8_t state) { return state == 4 ? 3 : 2 * state; }

int CmpSeal(const t_AzlRow& a, const t_AzlRow& b, std::int16_t bit) {
  return Cmp(static_cast<int>(ut_TestFlagBit(bit, a.cSiegelStu, 0)),
             static_cast<int>(ut_TestFlagBit(bit, b.cSiegelStu, 0)));
}

int CmpAz(const t_AzlRow& a, const t_AzlRow& b) { return CmpText(a.szAz, b.szAz); }

// The comparison of one column, grouped by the kind of its values.
int CmpColumn(const t_AzlRow& a, const t_AzlRow& b, std::int16_t column) {
  const Ut_AzlZeileErw& x = a.erw;
  const Ut_AzlZeileErw& y = b.erw;
  switch (column) {
    // texts
    case AZL_COL_PLATE: return CmpText(a.szAmtlKz, b.szAmtlKz);
    case AZL_COL_DEALER: return CmpText(a.szHaendlNr, b.szHaendlNr);
    case AZL_COL_REPORT_TEXT: return CmpText(a.szMeld, b.szMeld);
    case AZL_COL_FILE_REF: return CmpText(a.szAkte, b.szAkte);
    case AZL_COL_CERTIFICATE: return CmpText(a.szUrkundenNr, b.szUrkundenNr);
    case AZL_COL_COLOUR: return CmpText(a.szFarbe, b.szFarbe);
    case AZL_COL_MAKE: return CmpText(a.szHstBenn, b.szHstBenn);
    case AZL_COL_BUYER: return CmpText(a.szKbKueEin, b.szKbKueEin);
    case AZL_COL_SELLER: return CmpText(a.szKbKueVer, b.szKbKueVer);
    case AZL_COL_APPRAISER: return CmpText(a.szKbKueSv, b.szKbKueSv);
    case AZL_COL_USER_GROUP: return CmpText(a.szBenuGrp, b.szBenuGrp);
    case AZL_COL_BRANCH: return CmpText(a.szFiliale, b.szFiliale);
    case AZL_COL_VEHICLE_GROUP: return CmpText(a.szFgBenn, b.szFgBenn);
    case AZL_COL_FREE_COLOUR: return CmpText(x.szFarbeFrei, y.szFarbeFrei);
    case AZL_COL_FUEL: return CmpText(x.szKstoffArt, y.szKstoffArt);
    case AZL_COL_LOCATION: return CmpText(x.szStandort, y.szStandort);
    case AZL_COL_CUSTOMER_NO: return CmpText(x.szKundenNr, y.szKundenNr);
    // two texts
    case AZL_COL_NAME: return CmpTwoTexts(a.szName, a.szVorname, b.szName, b.szVorname);
    case AZL_COL_TYPE: return CmpTwoTexts(a.szHtText, a.szUtText, b.szHtText, b.szUtText);
    case AZL_COL_REPORT_STATE: return CmpChars(a.cStMeldAe, a.cStMeld, b.cStMeldAe, b.cStMeld);
    // text, trimmed, reversed
    case AZL_COL_VIN: return CmpTrimmedReversed(a.szFzIdent, b.szFzIdent);
    // 16-bit numbers
    case AZL_COL_LOCK: return Cmp(a.nSperre, b.nSperre);
    case AZL_COL_BUILD_YEAR: return Cmp(a.nBaujahr, b.nBaujahr);
    case AZL_COL_TEXT_VARS: return Cmp(a.nProgDatenInd, b.nProgDatenInd);
    case AZL_COL_STOCK_DAYS: return Cmp(x.nStandtage, y.nStandtage);
    case AZL_COL_STORED_DAYS: return Cmp(x.nStandtageKvr, y.nStandtageKvr);
    // small numbers
    case AZL_COL_TAX: return CmpSmall(x.cKzSteu, y.cKzSteu);
    case AZL_COL_RESERVED: return CmpSmall(x.cReserviert, y.cReserviert);
    // integer part
    case AZL_COL_PRICE: return Cmp(std::trunc(a.dPreis), std::trunc(b.dPreis));
    // flag bits
    case AZL_COL_SEAL_0: return CmpSeal(a, b, 0);
    case AZL_COL_SEAL_1: return CmpSeal(a, b, 1);
    // date-times
    case AZL_COL_CHANGED: return CmpDateTime(a.dtLae, b.dtLae);
    case AZL_COL_CREATED: return CmpDateTime(a.dtErst, b.dtErst);
    case AZL_COL_FIRST_REG: return CmpDateTime(x.dtErstzul, y.dtErstzul);
    case AZL_COL_RESERVED_UNTIL: return CmpDateTime(x.dtResBis, y.dtResBis);
    // values with NULL (KAFZ_INS_WE_I is read without an indicator)
    case AZL_COL_MILEAGE: return CmpWithNull(x.lKmGesch, x.nKmGeschInd, y.lKmGesch, y.nKmGeschInd);
    case AZL_COL_REPAIR_VALUE: return CmpWithNull(x.dInsWeI, 0, y.dInsWeI, 0);
    case AZL_COL_PURCHASE_VALUE: return CmpWithNull(x.dEweEndLb, x.nEweEndLbInd, y.dEweEndLb, y.nEweEndLbInd);
    case AZL_COL_PURCHASE_PRICE: return CmpWithNull(x.dEk, x.nEkInd, y.dEk, y.nEkInd);
    case AZL_COL_SALES_VALUE: return CmpWithNull(x.dVweEndLb, x.nVweEndLbInd, y.dVweEndLb, y.nVweEndLbInd);
    case AZL_COL_SALE_PRICE: return CmpWithNull(x.dVk, x.nVkInd, y.dVk, y.nVkInd);
    case AZL_COL_POWER: return CmpWithNull(x.dKilowatt, x.nKilowattInd, y.dKilowatt, y.nKilowattInd);
    case AZL_COL_CCM: return CmpWithNull(x.lCcm, x.nCcmInd, y.lCcm, y.nCcmInd);
    // state
    case AZL_COL_STATUS: return Cmp(StateKey(a.cStatus), StateKey(b.cStatus));
    // the case number: column 46, 66, 68 to 99 and every other id
    default: return CmpAz(a, b);
  }
}

}  // namespace

void AzListSetSortSettings(const t_AzlSortSettings* settings) { g_sort = settings ? settings : &kFirstLoadSort; }

int AzListCompare(const void* a, const void* b) {
  return AzListCompareLevel(static_cast<const t_AzlRow*>(a), static_cast<const t_AzlRow*>(b), 0);
}

int AzListCompareLevel(const t_AzlRow* a, const t_AzlRow* b, std::int16_t level) {
  if (!a || !b || level < 0) {
    UT_PARAMETER_ERROR("AzListCompareLevel");
    return 0;
  }
  if (level >= kLevels) return CmpAz(*a, *b);
  const t_AzlSortSettings& sort = *g_sort;
  int result = CmpColumn(*a, *b, sort.nKey[level]);
  if (sort.nDir[level] == kDescending) result = -result;
  if (result != 0) return result;
  // A level that repeats the column of the level before it adds nothing.
  std::int16_t next = static_cast<std::int16_t>(level + 1);
  while (next < kLevels && sort.nKey[next] == sort.nKey[next - 1]) ++next;
  return AzListCompareLevel(a, b, next);
}

bool ut_TestFlagBit(std::int16_t bit, std::int32_t value, std::int16_t indicator) {
  if (indicator != 0 || bit < 0 || bit > 31) return false;
  return (static_cast<std::uint32_t>(value) & (1u << bit)) != 0;
}

std::int16_t AzIsBusy(const char* az) {
  static const char kFn[] = "AzIsBusy";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  if (!az) {
    UT_PARAMETER_ERROR(kFn);
    return 1;
  }
  std::int16_t busy = 1;
  // A number longer than the column cannot name a case; cut, it might name another.
  if (std::strlen(az) <= kAzWidth) {
    t_KVRRKAKT header{};
    (void)sql_KVRRKAKT_Init(&header);
    std::memcpy(header.KAKT_AZ, az, std::strlen(az) + 1);
    std::int32_t ta = -1;
    if (sql_UseDb(cv2_lDbIdDisk) == RC_OK && sql_TaStartLevel(&ta, 1) == RC_OK) {
      const RC rc = sql_KVRRKAKT_Read(cv2_lDbIdDisk, &header);
      (void)sql_TaAbort(ta);
      busy = rc != RC_OK || header.KAKT_ZUG_SCHL > 0 ? 1 : 0;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC = %d", kFn, static_cast<int>(busy));
  return busy;
}
