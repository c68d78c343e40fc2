// The paint list: the ordered paint elements of a run's calculation list
// that the paint section prices and prints. Allocated (counted) by the
// calculation-list builder, filled and ordered by the paint section driver;
// every paint line is written in the order made here.
//
// Invariants:
// - The list holds pointers into the context's calculation list; the
//   elements stay the calculation list's. The Ford surcharge lines are
//   appended to the calculation list before any pointer is taken, so no
//   pointer of the list is ever left dangling by a later append.
// - A list element is a paint candidate: a kind-4 element, or a kind-6
//   element of paint level 0 to 4 without a kind-4 element of the same
//   position and sub-number, that the paint test accepts for the method.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/ut_rc.h"

struct t_SklKalk;
struct t_KVRRLLPO;
struct t_KVRRDLZU;

using t_SklLackListe = std::vector<t_SklKalk*>;

// Gives a paint element made by the paint logic its paint fields: the logic
// row, paint level, work kind, construction kind and the priced work variant
// (from its island role; an entered time keeps its value).
void skl_LackFelderAusLogik(std::int16_t lnr, double quantity, const std::shared_ptr<const t_KVRRLLPO>& row,
                            t_SklKalk* k);

// 1 when the element is a paint element for the method letter, else 0.
int skl_IstLackDvn(const t_SklKalk& k, char method);

// Counts the paint candidates of the calculation list (raising hint 70 for
// the run's first kind-4 element) and the places of the Ford surcharge
// lines; the list is emptied and reserved for that capacity. 0; 10.
RC skl_AllocLackStru(t_SklLackListe* list, std::int16_t* capacity, char method);
// Takes the candidates into the list (capacity in, count out), prices their
// time from the logic row, appends the Ford surcharge lines and orders the
// list by running number. 0; 10; 9; a read's result (100 for a missing
// special row or surcharge row).
RC skl_FuelleLackStru(t_SklLackListe* list, std::int16_t* count, char method);
// Orders the first n elements: group order (makes with deductions), main
// work or parent order, then the OD order; elements without position last,
// by position and input line. 0; 10.
RC skl_SortLackDvn(t_SklLackListe* list, std::int16_t n, char vorbSeparat, char method);
// The Ford surcharge row for a number of painted parts: the row with the
// largest part count not above it, a main type's own row before the row of
// every main type. 0; 10; 100 when none; a read's result.
RC skl_LackZuschlagFordDlzu(t_KVRRDLZU* row, int parts);

// The parent order: elements without position after those with; then by
// the parent key (the parent's position, or the own one for an element
// without parent or of its own position) and the own key (-99 for such an
// element, so a parent comes before its children). <0, 0, >0.
int skl_VglVater(const t_SklKalk& a, const t_SklKalk& b);
