#include "demo/cat_residual.h"

#include <cmath>
#include <cstdio>

#include "demo/cat_vehicles.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmbkf.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"

namespace {

struct t_Klasse {
  char letter;
  int perYear;  // thousands of km
};
constexpr t_Klasse kKlassen[] = {{'A', 15}, {'B', 20}, {'C', 30}};

// Steps of the mileage difference and the percent deducted above the
// default mileage; below it the value rises by percent x 0.5.
struct t_Stufe {
  std::int32_t km;
  double prozent;
};
constexpr t_Stufe kStufen[] = {{5000, 1.5}, {10000, 3.0}, {20000, 6.0}, {40000, 10.0}, {80000, 16.0}};

// Depreciation classes of special equipment: percent of the new price left
// after the first 6 months and lost per further month.
struct t_Abwertung {
  const char* klasse;
  double start;
  double proMonat;
};
constexpr t_Abwertung kAbwertungen[] = {{"T1", 85.0, 0.9}, {"T2", 80.0, 0.8}, {"T3", 70.0, 0.7}, {"T", 75.0, 1.0}};
constexpr std::int8_t kFahrzeugarten[] = {kCatKindCar, kCatKindVan};

#define CAT_TRY(call)                  \
  do {                                 \
    if (const RC rc_ = (call); rc_ != RC_OK) return rc_; \
  } while (0)

}  // namespace

std::int16_t demo_DefaultMileage(char klasse, int months) {
  for (const t_Klasse& k : kKlassen)
    if (k.letter == klasse) return static_cast<std::int16_t>(std::lround(months * k.perYear / 12.0));
  return 0;
}

RC demo_FillResidual(std::int32_t db) {
  for (const t_Klasse& k : kKlassen) {
    // 67 default mileages from month 6 (key 10/0) to month 72 (key 4/6).
    for (int months = 6; months <= 72; ++months) {
      t_KVRRMBKF row;
      CAT_TRY(sql_KVRRMBKF_Init(&row));
      const int index = months - 6 + 9;  // month 6 is the 10th key of year 0
      row.MBKF_ZI = static_cast<std::int8_t>(index % 12 + 1);
      row.MBKF_JAHR = static_cast<std::int8_t>(index / 12);
      row.MBKF_KMDST[0] = k.letter;
      row.MBKF_KMDST[1] = '\0';
      row.MBKF_FWERT = demo_DefaultMileage(k.letter, months);
      CAT_TRY(sql_KVRRMBKF_Insert(db, &row));
    }
    std::int16_t lnr = 0;
    for (const t_Stufe& s : kStufen) {
      ++lnr;
      t_KVRRMBMK step;
      CAT_TRY(sql_KVRRMBMK_Init(&step));
      step.MBMK_KMDST[0] = k.letter;
      step.MBMK_KMDST[1] = '\0';
      step.MBMK_LNR = lnr;
      step.MBMK_KMD = s.km;
      CAT_TRY(sql_KVRRMBMK_Insert(db, &step));
      t_KVRRMBMP value;
      CAT_TRY(sql_KVRRMBMP_Init(&value));
      value.MBMP_KWK[0] = k.letter;
      value.MBMP_KWK[1] = '\0';
      value.MBMP_LNR = lnr;
      value.MBMP_KW_PR = s.prozent;
      value.MBMP_IND_MI_BE = 0.5;
      value.MBMP_KZ_VERWEND[0] = 'G';
      value.MBMP_KZ_VERWEND[1] = '\0';
      CAT_TRY(sql_KVRRMBMP_Insert(db, &value));
    }
  }
  for (std::int8_t art : kFahrzeugarten) {
    for (const t_Abwertung& a : kAbwertungen) {
      for (int age = 6; age <= 72; age += 6) {
        t_KVRRMBAB row;
        CAT_TRY(sql_KVRRMBAB_Init(&row));
        row.MBAB_FZA_MA = art;
        row.MBAB_AST_ALTER = static_cast<std::int16_t>(age);
        row.MBAB_PR_ABWE_SO = std::round((a.start - (age - 6) * a.proMonat) * 10) / 10;
        std::snprintf(row.MBAB_ABWE_KL_SO, sizeof row.MBAB_ABWE_KL_SO, "%s", a.klasse);
        CAT_TRY(sql_KVRRMBAB_Insert(db, &row));
      }
    }
  }
  return RC_OK;
}
