// The paint preparation of make 520 (vehicle kinds 2 and 4): one row from
// the table KVRRDLVG chosen by the highest-ranking paint level, the main
// paint work, the construction kinds and the material and paint length of
// the paint positions.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRDATE;
struct t_KVRRDLVG;
struct t_KVRRKADK;
struct t_SklLackSumme;

// The preparation row of the paint list. 0 (also without a used position);
// 10; 100 when no table row matches or its text is missing; a reader's or
// writer's result.
RC skl_GenLackManVorbDaten(t_SklLackSumme* summe, const t_SklLackListe& list, std::int16_t count, t_KVRRKADK* row);
// The first table row of the paint level and main work kind that shares a
// construction kind with the positions and whose paint length or material
// threshold the sums exceed, with its text. 0; 10; 100; a read's result.
RC skl_ManDLVG_DATERead(t_KVRRDLVG* dlvg, t_KVRRDATE* date, char ls, char apa, const std::string& vektor,
                        long matSumme, double lfSumme);
// 1 when both texts hold '1' at one position (up to the end of the second).
int skl_IstEinsInBeiden(const char* a, const char* b);
