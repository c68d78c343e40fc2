// The position step of the point method: material amount and paint time of
// every calculated position (first pass) and its print rows (second pass),
// with the lookups they use.
#pragma once

#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRDLFP;
struct t_KVRRKADK;
struct t_SklDvnWerte;
struct t_SklPunktParam;

// The DLFP row of construction kind `eba` (two-coat rows in CH/A for a
// two-coat part on three or more coats). 0; 3 none; 10 missing argument.
RC skl_HoleDlfp(t_KVRRDLFP* out, const t_SklPunktParam* param, char eba, short zweiSchicht);
// The material factor of paint level `ls` (KVRRDLST; 1 without a row).
RC skl_HoleDlstFaktor(double* factor, char ls);
// Corrects a material amount in place: CH/A by the material index and the
// effect surcharge (both summed in the record), elsewhere by the percent
// per material point. 0; 10 missing argument.
RC skl_MaterialpreisKorrektur(t_SklPunktParam* param, double* amount);
// Material amount of element `index` from its DLFP row, added to its group.
RC skl_HoleDlfpIndx(const t_KVRRDLFP& dlfp, t_SklPunktParam* param, const t_SklLackKalk& element,
                    std::vector<t_SklDvnWerte>* werte, double dlstFaktor, std::int16_t index);

// The position step: material amount and time of every calculated
// position, then its rows (position, CH/A block-37, measures, additional
// text, difficulty surcharge, related positions) and ANZ_RC_L. `werte` may
// be null (no calculated position). 0 or the first failure.
RC skl_PunktDvnLst(t_SklPunktParam* param, std::vector<t_SklDvnWerte>* werte, const t_SklLackListe& list,
                   std::int16_t count, t_KVRRKADK* row);
// Removes the vehicle kind's kind-1 text parts from a text.
void skl_DelTextTeil(std::string* text);
// Removes every occurrence of `part` and the trailing blanks.
void skl_DelStr(std::string* text, const std::string& part);
