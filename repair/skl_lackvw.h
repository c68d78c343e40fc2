// The preparation of the vehicle for painting from the preparation table
// KVRRDLVV: per painted part the rows by kind (main, additional, piano
// lacquer, corrosion protection), construction kind and paint level; the
// best row per preparation slot becomes one priced "VN" row.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRDATE;
struct t_KVRRDLVV;
struct t_KVRRKADK;
struct t_SklLackMat;
struct t_SklLackSumme;

// The preparation rows of the paint list. 0; 10; the first failing lookup's
// or writer's result.
RC skl_GenLackVwVorbDaten(t_SklLackSumme* summe, t_SklLackMat* mat, const t_SklLackListe& list, std::int16_t count,
                          t_KVRRKADK* row);
// The first preparation row of a kind (blank: main or additional) for a
// construction kind and paint level, with its text. 0; 10; 100 when none or
// its text is missing; a read's result.
RC skl_HoleVwVorbAw(char eba, char ls, t_KVRRDLVV* dlvv, t_KVRRDATE* date, char kzArt);
// Rank of a construction kind for choosing between equal preparation times.
std::int16_t skl_EtBauartRang(char eba);
