// The paint list: the ordered paint elements of a run that the paint
// section prices and prints. The calculation-list builder turns the paint
// elements of its calculation list into the paint section's elements
// (skl_LackKalkAusListe) and counts the candidates (skl_AllocLackStru); the
// driver fills and orders the list; every paint line is written in the order
// made here.
//
// Invariants:
// - The list holds pointers into the paint calculation list, which owns the
//   elements and their own copies of their paint logic rows (the paint
//   section may change a row's values for one run). Its containers never
//   move an element that is already there, so the Ford surcharge lines can
//   be appended while the list points into it.
// - A list element is a paint candidate: a kind-4 element, or a kind-6
//   element of paint level 0 to 4 without a kind-4 element of the same
//   position and sub-number, that the paint test accepts for the method.
#pragma once

#include <cstdint>
#include <deque>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"

struct t_KVRRDLZU;

// The calculation list as the paint section sees it.
struct t_SklLackKalkListe {
  std::deque<t_SklLackKalk> kalk;
  std::deque<t_KVRRLLPO> llpo;  // the elements' own copies of their logic rows
};

// The paint elements of the context's calculation list, in its order: each
// with its logic row, paint level, work kind, construction kind and the
// priced work variant (from its island role; an entered time keeps its
// value). 0; 10 outside a run.
RC skl_LackKalkAusListe(t_SklLackKalkListe* kalk);
// Clears the counters, sums and row sets of the run's paint state before a
// run kind's paint section, and takes the case's paint parameters (glued
// windows, plastic covers, time units per hour).
void skl_LackLaufInit(t_SklLack* lack);

// 1 when the element is a paint element for the method letter, else 0.
int skl_IstLackDvn(const t_SklLackKalk& k, char method);

// Counts the paint candidates (raising hint 70 for the run's first kind-4
// element) and the places of the Ford surcharge lines; the list is emptied
// and reserved for that capacity. 0; 10.
RC skl_AllocLackStru(t_SklLackListe* list, std::int16_t* capacity, const t_SklLackKalkListe& kalk, char method);
// Takes the candidates into the list (capacity in, count out), prices their
// time from the logic row, appends the Ford surcharge lines and orders the
// list by running number. 0; 10; RC_SKL_KALKFULL; a read's result (100 for a
// missing special row or surcharge row).
RC skl_FuelleLackStru(t_SklLackListe* list, std::int16_t* count, t_SklLackKalkListe* kalk, char method);
// Orders the first n elements: group order (makes with deductions), main
// work or parent order, then the OD order; elements without position last,
// by position and input line. 0; 10.
RC skl_SortLackDvn(t_SklLackListe* list, std::int16_t n, char vorbSeparat, char method);
// The Ford surcharge row for a number of painted parts: the row with the
// largest part count not above it, a main type's own row before the row of
// every main type. 0; 10; 100 when none; a read's result.
RC skl_LackZuschlagFordDlzu(t_KVRRDLZU* row, int parts);

// Sets each element's batch parent: among the positions that share one main
// work (the work position and feature of their logic row's main work), the
// one with the largest time is the parent of the others (the earlier on a
// tie); a position alone with its main work, or without logic row, has none
// (-99). The children learn the parent's work position.
void skl_BestimmeVater(t_SklLackListe* list, std::int16_t count);

// The parent order: elements without position after those with; then by
// the parent key (the parent's position, or the own one for an element
// without parent or of its own position) and the own key (-99 for such an
// element, so a parent comes before its children). <0, 0, >0.
int skl_VglVater(const t_SklLackKalk& a, const t_SklLackKalk& b);
