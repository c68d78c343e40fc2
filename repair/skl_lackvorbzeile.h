// Paint preparation rows: the one procedure that turns a piece of
// make-specific preparation work into a print row of the paint block
// (work-position number, time, amount, marks, text), the single-row call of
// it, and the rows of the vehicle's paint additions sample panel and mixing
// plant with the constant sample-panel material.
#pragma once

#include <string>

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_SklLackSumme;

// The preparation row procedure on a cleared row: the work position (the
// run's replacement number, or the given one with "KVR#" and
// "ARBEITSAUFWAND" numbers replaced whole), the time (times the paint time
// factor when `faktor`, marked "*" below 1), the amount at the paint rate,
// both into the sums, and the text as "VN" rows. 0; 10; the writer's result.
RC skl_LackVorbZeile(t_SklLackSumme* summe, const std::string& apNr, const std::string& text, double aw, bool faktor,
                     t_KVRRKADK* row);
// One preparation row without the time factor; nothing for a time of 0 or
// less. 0; 10 for a missing argument or an empty number or text; the
// procedure's result.
RC skl_InsertABLackZeile(t_SklLackSumme* summe, const char* apNr, const char* text, double aw, t_KVRRKADK* row);
// The sample-panel (paint addition B) and mixing-plant (A) rows of the
// vehicle. 0; 10; 100 for a missing text or special row; a reader's or
// writer's result.
RC skl_GenLackMusterDaten(t_SklLackSumme* summe, t_KVRRKADK* row);
