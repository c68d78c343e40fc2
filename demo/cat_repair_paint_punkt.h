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

// Preparation times in hours (KVRRDLVZ, two coats): main preparation of
// metal parts by paint level 1 and 2, of plastic parts by level 1, and the
// additional preparation of plastic parts by level 1.
constexpr double kDemoVorbMetall1 = 0.50;
constexpr double kDemoVorbMetall2 = 0.80;
constexpr double kDemoVorbKunst1 = 0.40;
constexpr double kDemoVorbZusatz1 = 0.30;
// Special preparations (KVRRDLVD): sample panel and mixing plant, hours.
constexpr double kDemoMusterblechZeit = 0.50;
constexpr double kDemoMischanlageZeit = 0.30;
// Adjacency surcharge for 0 or 1 plastic part (KVRRDLZA); 2 parts 0.2, 4
// parts 0.3.
constexpr double kDemoAkf0 = 0.1;
// Paint-level factors of every part-kind group (KVRRDLFL), levels 1 to 5;
// area factors (KVRRDLFF): from 10 dm2 0.80, from 30 dm2 1.00, from 60 dm2
// 1.10; part kinds (KVRRDLEB): '1' group A factor 1.00, '0' group K 0.90.
constexpr double kDemoDlfl[5] = {1.00, 0.90, 1.10, 1.20, 1.30};
// Time formulas (KVRRDLEL) of groups A and K: two coats, every level; one
// coat, level 1.
constexpr const char* kDemoFormel2 = "(F*0,35+1,2)/1,5";
constexpr const char* kDemoFormel1 = "(F*0,1+0,2)/1";
// Scaffold preparation (constant 142), hours.
constexpr double kDemoGeruestZeit = 0.80;
// Texts of the material-point groups (constants 48 to 50).
constexpr const char* kDemoGruppe1 = "Materialpunkte Stufe 1";
constexpr const char* kDemoGruppe2 = "Materialpunkte Stufe 2/3";
constexpr const char* kDemoGruppe3 = "Materialpunkte Stufe 4/5";

// Writes the rows for the repair world's vehicle kind; the vehicle search
// keys name its first repair type and every vehicle (zeros).
RC demo_FillRepairPaintPunkt(std::int32_t db);
