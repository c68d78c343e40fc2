// The base paint time of a point-method position from its paint area: the
// time formula of its coats, paint level and part-kind group (KVRRDLEL),
// with three- and four-coat paints made of the two-coat time and the
// one-coat time of paint level 1.
#pragma once

#include "base/ut_rc.h"

struct t_SklDvnWerte;
struct t_SklPunktParam;
struct t_KVRRDLEL;

// Sets the entry's dBasisZeit (hours, one decimal) for paint level `ls`.
// 0; the read's result (100: no formula row) with the time found so far;
// 3 a formula that breaks the rules.
RC skl_HoleArbszeitVonFormel(t_SklDvnWerte* werte, char ls, const t_SklPunktParam* param, short zweiSchicht);

// Evaluates a formula (F*a+b)/c of the row for `area`; *time must be 0 on
// entry. 0; 3 a formula that breaks the rules (time 0); 10 area 0 or no
// time.
RC skl_ArbeitszeitKalkulator(double area, const t_KVRRDLEL& row, double* time);
