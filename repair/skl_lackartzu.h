// Paint-kind preparation surcharges: per paint work kind letter and number
// of parts, a preparation row with time and material from the surcharge
// table KVRRDLZU.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_SklLackMat;
struct t_SklLackSumme;

// The surcharge rows of every paint work kind that has parts on the vehicle
// (make 285: paint work kind K only). 0; 10; the first failing row's result.
RC skl_GenMbLartVorbDat(t_SklLackSumme* summe, t_SklLackMat* mat, t_KVRRKADK* row);
// The surcharge row of one paint work kind for a number of parts. 0 (also
// when its time is 0); 10; 100 when the table or the text has no row; a
// reader's or writer's result.
RC skl_LackVorbDlzuDate(t_SklLackSumme* summe, t_SklLackMat* mat, t_KVRRKADK* row, char apa, std::int16_t anzahl,
                        const std::string& ersatz);
