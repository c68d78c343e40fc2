// Paint material of the manufacturer's method: the material record of one
// paint section call with its ten price groups (1 to 5 for the vehicle's
// paint kind, 1a to 5a for an additional paint kind), the unit prices of the
// groups (variants A, B and C by the cost method letter), the paint-addition
// letter of the run and the two checks whether the case's paint rates make
// paint labour or paint material a flat amount.
//
// A unit price that the case's paint rates give wins over the paint-value
// table's and marks the group with "*" (never in the Czech Republic or
// Slovakia).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackstru.h"
#include "tables/kvrrkafl.h"

struct t_SklLackMatGruppe {
  double dLmMenge = 0;      // summed material quantity of the group
  double dLmPrEh = 0;       // unit price applied to the group
  double dLmPrEhDlwe = 0;   // unit price of the paint-value table
  double dLmProz = 0;       // percentage constant of the group as a fraction (method C)
  char cVorgabeKz = ' ';    // '*' when dLmPrEh comes from the case's paint rates
  char szBenennung[41] = {};  // designation; empty = group not set up
};

struct t_SklLackMat {
  std::int16_t sAnzEin = 0;  // paint positions counted as painted installed
  std::int16_t sAnzAus = 0;  // paint positions counted as painted removed
  double dKonstante = 0;     // largest positive material constant met
  double dDvnLmMenge = 0;    // material quantity of the position being costed; -1 not given
  t_SklLackMatGruppe aGruppe[10];  // groups 1 to 5, then 1a to 5a
  // The case's paint rates for this call; the material step may set its
  // KAFL_MAT_KONS_E (the case's own row stays unchanged).
  t_KVRRKAFL Kafl{};
};

// Clears the record. 0; 10 for a missing record.
RC skl_InitLackMat(t_SklLackMat* mat);

// Chooses the paint-addition letter of the run (cLaZusatz) from the paint
// values of the combination number and main type, and publishes its name
// as LM_LZUSATZ. 0; 10 for a combination number outside 1 to 99; a read's
// or the variable writer's result.
RC skl_HoleDlweLAZusatz(char laKo, std::int16_t ht);

// Unit prices and designations of the groups: variant A (uni and metallic),
// B (five maker paint levels, own and additional paint kind), C (three maker
// paint levels). 0; 10; the first failing read's result.
RC skl_InitLackMatEhWertA(t_SklLackMat* mat, const t_SklLackListe* list, std::int16_t count);
RC skl_InitLackMatEhWertB(t_SklLackMat* mat, const t_SklLackListe* list, std::int16_t count);
RC skl_InitLackMatEhWertC(t_SklLackMat* mat);

// 1 when the case's paint rates make the paint labour a flat amount (kept in
// dPauschalLackLohn), else 0.
int skl_PauschalLackLohnExist();
// 1 when the case's paint material is flat (sPauschalLackMat with its amount
// or percentage), else 0.
int skl_PauschalLackMatExist();
