// The point-material amount: the material the position lines collected in
// the material-point groups plus the material constants of the run
// (country constants, two colours, special paint, sample panels, glued
// glass, covers, spot repair, given material, water-based paint), with
// their text-block variables.
#pragma once

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRXLAN;
struct t_SklPunktParam;

// Adds the point material of the run to *material. 0; 100 an incomplete
// constant row; else the first failure.
RC skl_PunktMaterial(t_SklPunktParam* param, const char* suffix, const t_SklLackListe& list, short count,
                     double* material);
// Converts the set amount columns of a country row between "L" and "E" in
// place. 0 (also for equal kinds); 10 missing argument or neither kind L or
// E; else the conversion's result.
RC skl_WaehrEuXLAN(const char* from, const char* to, t_KVRRXLAN* row);
