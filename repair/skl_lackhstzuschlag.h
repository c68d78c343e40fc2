// The make paint surcharge: a percentage of the paint time of the positions
// of a make group (multi-coat paint), as one surcharge line with its time
// and amount, added to the paint sums.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_KVRRKAFL;
struct t_KVRRKOAS;
struct t_SklLackSumme;

// The surcharge line of group 1 to 5 for the group's paint time sum. 0
// (also when make 650 lists the main type as an exception); 10; 100 for a
// constant without value or text, or make 650 without its exception row; a
// reader's or writer's result.
RC skl_HstLackZuschlag(t_SklLackSumme* summe, double wert, std::int16_t gruppe, const t_KVRRKOAS* koas,
                       const t_KVRRKAFL* kafl, t_KVRRKADK* row);
// The make group (1, 2, 3, 5) whose surcharge sums a make's paint times; 0
// for a make without surcharge.
std::int16_t skl_HstLackGruppe(std::int16_t hst);
