// The paint reference rows of the made-up repair world that the point
// method and the paint section's reference reads use: paint kinds, text
// parts, the point method's price factors, preparation times, point
// corrections, special preparations, batch texts, vehicle search keys and
// the factor tables of parts, paint levels and areas. Tests compute their
// expected figures from the values named here.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Paint kinds (KVRRDLAR): uni with two coats, metallic with two coats, pearl
// with three and with four coats.
constexpr const char* kDemoLackUni = "01";
constexpr const char* kDemoLackMetallic = "02";
constexpr const char* kDemoLackPerl3 = "03";
constexpr const char* kDemoLackPerl4 = "04";

// Price factors per material point (KVRRDLFP) of the CH/A countries: the
// row of paint kind 01 and the row for every paint kind ("  "), per paint
// level 1 to 5, for construction kind '1' and coats 2; two-coat rows exist
// for coats 3 and 4 as well.
constexpr double kDemoDlfpUni[5] = {1.10, 1.20, 1.30, 1.40, 1.50};
constexpr double kDemoDlfpAlle[5] = {2.10, 2.20, 2.30, 2.40, 2.50};

// Point corrections (KVRRDLPK): two coats, paint level 1 for every
// construction kind 0.95; paint level 2 for metal parts 1.00; three coats
// paint level 1 1.10. No row for four coats.
constexpr double kDemoDlpk2Ls1 = 0.95;
constexpr double kDemoDlpk2Ls2 = 1.00;
constexpr double kDemoDlpk3Ls1 = 1.10;

// Batch texts (KVRRDLPD) of the repair world's paint batch.
constexpr const char* kDemoBatchText = "Lackierpartie Seitenwand";

// Work-position texts (KVRRDATE) of every repair type's make: two paint
// work positions with feature "01", and the texts of the labour work
// positions of the bumper and the fender (feature blank).
constexpr const char* kDemoApLackStf = "LCK-100";
constexpr const char* kDemoApLackKfl = "LCK-200";
constexpr const char* kDemoTextLackStf = "STOSSFAENGER (VORN) LACKIEREN, GRUNDIERT";
constexpr const char* kDemoTextLackKfl = "KOTFLUEGEL LACKIEREN";
constexpr const char* kDemoTextStf = "Stossfaenger aus- und einbauen";
constexpr const char* kDemoTextKfl = "Kotfluegel aus- und einbauen";

// Writes the rows for the repair world's vehicle kind; the vehicle search
// keys name its first repair type and every vehicle (zeros).
RC demo_FillRepairPaintPunkt(std::int32_t db);
