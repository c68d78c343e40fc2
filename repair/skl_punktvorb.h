// Preparation lines of the point method: the main and additional
// preparation by paint level, construction kind and coats (KVRRDLVZ), the
// scaffold line, the flat preparation, the special preparations that the
// case's settings switch on, and the rounding of every point-method time.
#pragma once

#include <string>

#include "base/ut_rc.h"

struct t_KVRRKADK;
struct t_KVRRDLVD;
struct t_SklPunktParam;

// Rounds a point-method time in place by the run's time units per hour
// (hours to one or two decimals, the latter to multiples of 0.05; tenths
// and twelfths to whole units; hundredths to multiples of 10); a result of
// 0 becomes the smallest step. 0; 3 unsupported units (value -1); 10 no
// value.
RC skl_MPRundAw(double* value);

// The main preparation ("H") of paint level `ls`, construction kind `eba`
// and `coats`: time in hours (one decimal) and its two texts; without a
// matching row nothing is written. 0; 10 missing argument.
RC skl_HoleVorbereitungMP(char ls, char eba, short coats, std::string* text1, std::string* text2, double* time,
                          const t_SklPunktParam* param);
// The same for the additional preparation ("Z"); the construction kind
// must be '0'.
RC skl_HoleZusatzVorbereitungMP(char ls, char eba, short coats, std::string* text1, std::string* text2,
                                double* time, const t_SklPunktParam* param);

// Writes one priced preparation line with line kind "VN": text, time in
// hours times the units per hour and `factor`, amount at the case's paint
// rate; the time counts in the record's dSumZeit, the amount towards the
// threshold when `threshold`. 0 or the first failure.
RC skl_PunktVorbZeile(t_SklPunktParam* param, const std::string& text, double hours, double factor, bool threshold,
                      t_KVRRKADK* row);

// Writes the preparation lines (without the scaffold line). Times in hours;
// the plastic flags choose the plastic time factor. No line under a flat
// paint labour. 0 or the first failure.
RC skl_PunktVorbMP(t_SklPunktParam* param, double hauptZeit, const std::string& hauptText1,
                   const std::string& hauptText2, short hauptKunststoff, double zusatzZeit,
                   const std::string& zusatzText1, const std::string& zusatzText2, short zusatzKunststoff,
                   t_KVRRKADK* row);
// Writes the scaffold preparation line (constant 142) when the case asks
// for it. 0 or the first failure.
RC skl_GeruestVorbMP(t_SklPunktParam* param, t_KVRRKADK* row);

// The special position of `kind` (KVRRDDSO, make 0) and its special
// preparation row among the run's; *dlvd null when the vehicle kind has
// none. 0, 100 no position (reported under the caller's name), or the
// read's result.
RC skl_PunktSonderPosition(std::int16_t kind, const t_SklPunktParam& param, const t_KVRRDLVD** dlvd,
                           const char* caller);
