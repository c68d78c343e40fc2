// The Mercedes-Benz paint preparation (makes 285, 560 and 570): the
// preparation work of the positions and processes (KVRRDLMB with its texts),
// and the paint islands counted into installed, removed and composite parts
// whose graded preparation comes from KVRRDLVM.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_SklLackMat;
struct t_SklLackSumme;

// The parts of the paint islands by state.
struct t_SklInselStatistik {
  std::int16_t sAnzInsel = 0;        // islands of the vehicle
  std::int16_t sAndererVorgang = 0;  // 1: a row of another process was printed (no part counting)
  std::int16_t sEin = 0;             // installed parts
  std::int16_t sAus = 0;             // removed parts (0 after the composite rule)
  std::int16_t sVerbund = 0;         // composite parts
  std::int16_t sInselnMitTeilen = 0; // islands with an installed or removed part
  std::int16_t sKleinteile = 0;      // small removed parts of the whole list (kind 5)
  std::int16_t sEba1 = 0;            // island parts of construction kind 1
};

// Counts the island parts of the first `count` elements of the list.
void skl_LackInselStatist(t_SklInselStatistik* stat, const t_SklLackListe& list, std::int16_t count);

// The graded island preparation rows of the counted parts. 0; 10; 100 when
// the vehicle has counted parts but no island rows; a read's or writer's
// result.
RC skl_GenMbInselVorbDat(t_SklLackSumme* summe, const t_SklInselStatistik& stat, t_KVRRKADK* row);

// The Mercedes-Benz preparation rows of the paint list, the island rows and
// the paint-kind surcharges. 0 (also when no position has a number); 10; a
// read's or writer's result.
RC skl_GenLackMbVorbDaten(t_SklLackSumme* summe, t_SklLackMat* mat, const t_SklLackListe& list, std::int16_t count,
                          t_KVRRKADK* row);
