// Paint islands with deductions (Peugeot and Citroen makes): the paint
// labour of the parts of one island gets a deduction in percent by the
// number of parts and whether they are painted installed, removed or both
// (KVRRDLAP with its texts); and the vehicle's flat paint line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_SklLackSumme;

// One deduction row.
struct t_SklPeugAbzug {
  char cZustand = ' ';         // 'E' installed, 'A' removed, 'V' both
  std::int16_t sAnzTeile = 0;  // number of parts from which the row applies
  std::int16_t sAbzugProz = 0; // deduction in percent
  std::string szText;
};

// True when the run's make takes the island deductions.
bool skl_PeugBedingung();
// The deduction rows of the vehicle, by state and then the largest part
// count first, each with its text. 0 (also for none); 10; a read's result.
RC skl_HolePeugAbzug(std::vector<t_SklPeugAbzug>* abzug);
// The deduction for an island of `ein` installed and `aus` removed parts:
// *proz -1 when none; for both kinds without a row, the installed parts
// alone (*nurEin 1).
void skl_HoleAbzugPeug(std::int16_t* proz, std::string* text, std::int16_t ein, std::int16_t aus,
                       const std::vector<t_SklPeugAbzug>& abzug, std::int16_t* nurEin);
// Collects the elements of the current island; when the island ends (a
// new island number, or no element: the last call) writes its sum and
// deduction lines and takes the deduction off the sums. `erster` resets the
// island state. 0; 10; a writer's result.
RC skl_PeugeotLackInsel(const std::vector<t_SklPeugAbzug>& abzug, t_SklLackSumme* summe, t_SklLackKalk* kalk,
                        std::int16_t erster, t_KVRRKADK* row);
// The vehicle's flat paint line; *aw and *betrag its time and amount. 0;
// 10; 100 when its text is missing; a reader's or writer's result.
RC skl_SchreibePeugPauschalTxt(double* aw, double* betrag, t_KVRRKADK* row);
