// The paint section driver: fills and orders the paint list, picks the
// paint cost method, reads the reference rows that the paint lines need,
// works out the material unit values of the manufacturer's method and hands
// everything to the paint line writer. The driver writes no print row.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "repair/skl_lackstru.h"

struct t_KVRRDLAZ;
struct t_SklLackMat;

// The paint section of a run kind over the paint list that
// skl_AllocLackStru allocated for the paint calculation list `kalk`;
// *count becomes the number of elements taken.
// 0, or the first failing step's result (rows written before stay).
RC skl_Lackierung(t_SklLackListe* list, std::int16_t* count, t_SklLackKalkListe* kalk);

// Sets sMatSpFlag: 1 when no paint-material rate is given in the case. 0;
// 10 without the case's paint rates.
RC skl_ErmittleMatSpFlag();
// Paint combination numbers of the elements whose paint addition names
// another paint type than the vehicle's (read from KVRRDLDA for the first
// and the second paint kind). 0; 10; a read's result (100 when none).
RC skl_ErmittleDVNLackzusatz(const t_SklLackMat* mat, t_SklLackListe* list, std::int16_t count,
                             t_SklLackKalkListe* kalk);
// The paint kind of a paint-addition letter (DLAZ_LA); empty when none.
void skl_LaZusatzZuordnung(std::string* out, const char* zusatz, const std::vector<t_KVRRDLAZ>& rows);
// Every KVRRDLAZ row, and the KVRRDLZH rows of the vehicle (most specific
// first), into the paint state. 0 or the read's result (rows dropped).
RC skl_HoleDlazDaten();
RC skl_HoleDlzhDaten();
