// Paint preparation that belongs to no position: glued windows and plastic
// covers. Each has a priced preparation line with its count line in the
// paint block, and a material amount with its text as text-block
// variables; time per piece, material per piece and texts are numbered
// constants of the reference data.
#pragma once

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_KVRRKAFL;
struct t_KVRRKOAS;
struct t_SklLackSumme;
struct t_SklPunktParam;

// The preparation lines of glued windows and of plastic covers: the point
// method passes its record, the manufacturer's method its sums. 0 (also
// when nothing is written); 10; 100 for a constant without value or texts;
// a writer's result.
RC skl_VorbGeklebteScheiben(t_SklPunktParam* param, t_SklLackSumme* summe, const t_KVRRKAFL* kafl,
                            const t_KVRRKOAS* koas, t_KVRRKADK* row);
RC skl_VorbAbdeckAusKunst(t_SklPunktParam* param, t_SklLackSumme* summe, const t_KVRRKAFL* kafl,
                          const t_KVRRKOAS* koas, t_KVRRKADK* row);
// The material amounts of glued windows and plastic covers (LM_MAT_KON_1,
// LM_MAT_KON_2 with their texts) in the case currency; *wert the amount.
// 0; 10; 100 for a constant without value or text; a writer's result.
RC skl_KonstGeklebteScheiben(double* wert, const char* ext, t_SklPunktParam* param);
RC skl_KonstAbdeckAusKunst(double* wert, const char* ext, t_SklPunktParam* param);

// The currency kind ("E" or "L") of the reference amounts: the country
// row's euro mark ('E' or 'J' euro, else the national currency).
const char* skl_LackRefWaehrung();
// Converts an amount of the reference data into the case currency and
// rounds it to the amount decimals. 0; 10 without the case settings; the
// conversion's result.
RC skl_LackInFallWaehrung(double* betrag);
