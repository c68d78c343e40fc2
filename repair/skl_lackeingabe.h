// The paint inputs of a run: what the paint section reads beside its
// elements, taken from the case and from the vehicle's paint data before
// the paint list is built.
//
// - The paint cost method letter (kalkArt of the work context) is the first
//   character of the case's KAIS_KZ_KALK_AR ('P' the point method; 'B', 'C'
//   the material variants; 'M' material by points; any other the
//   manufacturer's method with variant A).
// - The paint additions of the case (its KVRRKALZ rows): their letters, the
//   sample panels ('B') and the matt-black parts ('F').
// - The vehicle's paint data rows (KVRRDLDA): row 1 gives the combination
//   number of the preparation tables, the paint-level order and the mixing,
//   sample-panel and flat rows; row 2 (outside the point method) the
//   combination number and main type of the paint values (KVRRDLWE). They
//   settle the paint kind when the case names none.
// - Per element: the spot-repair flag (a position entered with repair code
//   'C'), the paint island it belongs to, and the counts the paint lines
//   need (spots, paint work kinds).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_SklLackKalkListe;
struct t_KVRRDLDA;

// Fills the run's paint inputs and those of the elements. 0; 10 outside a
// run or without the case's calculation settings; 3 when the vehicle has no
// usable paint data row (the hint of the missing row is raised); a read's
// result.
RC skl_LackEingabe(t_SklLackKalkListe* kalk);

// Reads paint data row 1 (and row 2 unless the point method is in force)
// into the run's paint state and settles the paint kind. 0; 10; 3 when no
// row names a paint kind or a chosen row's work position lacks its feature;
// a read's or a currency conversion's result.
RC skl_LeseLackDaten();

// Converts the money columns of a paint data row between the currency kinds
// "L" and "E". 0; 10 for a null argument or when neither kind is known; the
// conversion's result.
RC skl_WaehrEuDLDI(const char* from, const char* to, t_KVRRDLDA* row);
