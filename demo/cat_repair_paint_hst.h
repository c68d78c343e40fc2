// Paint rows of the made-up repair world that the manufacturer's paint
// method reads: the constants of the paint lines (texts of the material
// groups, paint labels, the first-position remark, make surcharges) and the
// make-specific preparation rows. Tests compute their expected paint lines
// from the figures named here.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

// Make surcharge of the first make group on three-coat paint, in percent
// (constant 18).
constexpr double kDemoLackZuschlagGruppe1 = 10;
// Make surcharge of make 190 on metallic paint, in percent (constant 22).
constexpr double kDemoLackZuschlag190 = 10;
// Make surcharge of make 910, in percent (constant 168).
constexpr double kDemoLackZuschlag910 = 5;

// Glued windows: hours and material per window (constants 94, 95).
constexpr double kDemoLackScheibeStd = 0.3;
constexpr double kDemoLackScheibeMat = 12.5;
// Spot repair: preparation hours in full and reduced, hours per spot line
// and per further spot, preparation material and material per spot.
constexpr double kDemoSpotVorbStd = 0.5;
constexpr double kDemoSpotVorbMinStd = 0.3;
constexpr double kDemoSpotStd = 0.8;
constexpr double kDemoSpotWeitereStd = 0.4;
constexpr double kDemoSpotVorbMat = 6.0;
constexpr double kDemoSpotMat = 8.0;

// Preparation rows of the first repair type (KVRRDLVV, paint combination
// kDemoVorbLaKo, type number = the main type): main preparation of 6 units
// for construction kinds 1, 2, 4, 5 and of 8 units for kind 3, plastic
// preparation (kind Z) of 4 units and piano lacquer (kind K) of 3 units for
// plastic parts, each with its text.
constexpr std::uint8_t kDemoVorbLaKo = 1;
constexpr double kDemoVorbBlech = 6, kDemoVorbBlech3 = 8, kDemoVorbKunst = 4, kDemoVorbKlavier = 3;

// Paint-kind surcharges of the first repair type (KVRRDLZU): paint work
// kind V from 1 part 2 units, from 3 parts 5 units and 4 material units;
// paint work kind C from 1 part 3 units.
constexpr double kDemoZuV1 = 2, kDemoZuV3 = 5, kDemoZuC1 = 3;

// Graded preparation rows of the first repair type (KVRRDLVR, kind O): part
// group H from 1, 3 and 6 parts (2, 3 and 5 units), part group W from 1
// part (1 unit per further part).
constexpr double kDemoReH1 = 2, kDemoReH3 = 3, kDemoReH6 = 5, kDemoReW1 = 1;

// Paint values of the second repair type (KVRRDLWE, combination
// kDemoLackwertLaKo of its second paint data row): the price of a material
// unit per maker paint level 1 to 5, for every construction kind.
constexpr std::uint8_t kDemoLackwertLaKo = 2;
constexpr double kDemoLackwertStufe[5] = {3.00, 3.50, 4.00, 4.50, 5.00};

// The make listed by the paint-kind filter (constant 137): its positions
// combine the maker's paint-level name with their text only on paint work
// kinds L and 1; every other make's positions always do.
constexpr std::int16_t kDemoLackFilterHst = 999;

// Adds the rows (an existing constant is kept). 0 or the first failing
// insert's result.
RC demo_FillRepairPaintHst(std::int32_t db);
