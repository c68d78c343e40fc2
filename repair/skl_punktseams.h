// The calls of the point method into the other units of the paint section
// (line writer, paint kinds, spot repair, glued glass and covers). Each is
// a seam that the program wires to its unit; until then it answers
// RC_NOTWIRED (reported once), so a run that needs it fails loudly.
#pragma once

#include <functional>
#include <string>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRKADK;
struct t_KVRRKAFL;
struct t_KVRRKOAS;
struct t_SklPunktParam;

struct t_SklPunktSeams {
  // Number of coats of a paint-kind text; below 0 when the paint kind is
  // not in the paint-kind table.
  std::function<short(const std::string& paintKind)> HoleAnzSchichten;
  // Text-block macros of the paint labour (labour 1) or material (0) sums.
  std::function<RC(const char* suffix, double time, double amount, short labour)> TbMakroLlLohn;
  // Text-block macros of the paint block.
  std::function<RC(const char* suffix)> TbMakroLl;
  // The spot-repair lines of the paint list (elements `count` and on).
  std::function<RC(t_SklPunktParam*, const t_SklLackListe&, short count, t_KVRRKADK*)> GenLackSpotRepair;
  // The spot-repair material constants: two amounts.
  std::function<RC(t_SklPunktParam*, double* s1, double* s2, const char* suffix, const t_SklLackListe&, short count)>
      SpotRepairKonstanten;
  // The material constants of glued windows and of plastic covers.
  std::function<RC(double* amount, const char* suffix, t_SklPunktParam*)> KonstGeklebteScheiben;
  std::function<RC(double* amount, const char* suffix, t_SklPunktParam*)> KonstAbdeckKunst;
  // The preparation lines of glued windows and of plastic covers.
  std::function<RC(t_SklPunktParam*, const t_KVRRKAFL*, const t_KVRRKOAS*, t_KVRRKADK*)> VorbGeklebteScheiben;
  std::function<RC(t_SklPunktParam*, const t_KVRRKAFL*, const t_KVRRKOAS*, t_KVRRKADK*)> VorbAbdeckAusKunst;
};

// The seams of the program; every member starts unwired.
t_SklPunktSeams& skl_PunktSeams();
