// The totals of a paint block priced by material points: labour, material
// (lump sum, percentage of labour or point material), fixed amounts,
// disposal and the paint total, as sum rows and LL_* / LM_* variables; the
// totals are kept in the paint state for the end sum.
#pragma once

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_SklPunktParam;

// 0; 10 missing argument or case rows; else the first failure.
RC skl_PunktSumLst(t_SklPunktParam* param, t_KVRRKADK* row, const t_SklLackListe& list, short count);
