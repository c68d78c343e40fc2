// The paint position lines: for every element of the paint list its
// position row in block 35 with the text rows, the maker paint-level row in
// block 36, the rows of not-calculated elements, difficulty lines and paint
// shares, the count of paint positions (ANZ_RC_L) and what the positions add
// to the paint sums.
//
// A position row carries its paint level, work-position number, material
// units, time and amount; the amount is the rounded time times the paint
// rate, and the same rounded amount goes into the sums.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackstru.h"

struct t_KVRRKADK;
struct t_KVRRKOAS;
struct t_SklLackMat;
struct t_SklLackSumme;
struct t_SklPunktParam;

// Writes the position lines of the first sAnzPos elements. *zuschlag
// becomes 1 when a make surcharge line was written. 0; 10; 100 for a
// missing constant text; the first failing writer's result.
RC skl_GenLackDvnZeile(t_SklLackSumme* summe, t_SklLackListe* list, std::int16_t count, t_SklLackMat* mat,
                       std::int16_t* zuschlag, t_KVRRKADK* row);

// The material step of a position: quantity and price group by the cost
// method (nothing with flat paint material or a material code "***" or
// "%"); under method M the material points, added to `param`. texts: the
// designations of groups 1, 2 and of three coats. 0, or the failure of
// adding the points (3 without a price factor of the element).
RC skl_HoleDVNLackmat(t_SklLackMat* mat, t_SklLackKalk* k, t_SklPunktParam* param, const char* text1,
                      const char* text2, const char* text3);
