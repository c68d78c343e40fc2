// Reference reads of the paint section: paint kinds, text parts, labour
// data, the point method's vehicle search keys and its tables (price
// factors, preparation times, point corrections, special preparations and
// batch texts), read whole or by a simple condition into arrays that live
// for the run (paint state) or for one point-method run (parameter record).
//
// Every read binds its values. Each starts by emptying its target; on a
// failed read the target stays empty and the read's result is returned
// (reported through the kernel's error report).
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_client.h"
#include "repair/skl_lackdaten.h"

struct t_SklPunktParam;
struct t_KVRRDLFP;

// Every paint kind, by DLAR_LA, names without trailing blanks. 0 or the
// read's result.
RC skl_HoleDlarDaten();
// Text parts of kinds 2, 1 and 4 of the vehicle kind (make 0), by DATK_LNR.
RC skl_HoleDatkDaten();
// Text parts of kind 5 of the vehicle kind (make 0), by DATK_LNR.
RC skl_HoleDatk_Art5Daten();
// The labour data rows selected by the caller's clause (after FROM, "%s"
// for each bound value of `in`). 10 without a clause.
RC skl_HoleDdaaDaten(const char* clause, const std::vector<t_HostVar>& in);
// Vehicle search keys of kind 19 for the point method, exact vehicle kind,
// make and main type first. Another paint cost method reads nothing (0).
// 100 when none is found, also after a failed read.
RC skl_HoleMsuc_A19Daten();

// The point method's price factors per material point for the case's
// coats and paint kind (and the two-coat rows where CH/A need them): the
// case's price per point everywhere but CH/A without the material-point
// rate, where the table's factors are brought into the case's currency.
// The case's percent per material point (KAVE_VV_ZINS_EF) is applied to the
// price per point the case was given; the result is written into its paint
// rates, the same for every pass of a run. 10 without record or case rows.
RC skl_HoleDlfpDaten(t_SklPunktParam* param);
// Preparation times, by kind. 10 without record.
RC skl_HoleDlvzDaten(t_SklPunktParam* param);
// Point corrections of the case's coats (100 none) and, with more than two
// coats, of two coats (100 none). 10 without record.
RC skl_HoleDlpkDaten(t_SklPunktParam* param);
// Special preparations of the vehicle kind and the case's coats; 100 none.
RC skl_HoleDlvdDaten(t_SklPunktParam* param);
// Batch texts of the batch parents of the list: each parent gets the text
// of its position as its text. 0 without batch parents (nothing read), 100
// when none was found, 10 without record.
RC skl_HoleDlpdDaten(t_SklPunktParam* param, const t_SklLackListe& list);

// Converts the set price factors of a DLFP row between the currencies "L"
// and "E". 0 (also for equal kinds); 10 missing argument or neither kind L
// or E; else the conversion's result.
RC skl_WaehrEuDLFP(const char* from, const char* to, t_KVRRDLFP* row);
