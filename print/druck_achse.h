// The axle table of the case printouts: one report row per tyre row of the
// case, in the order of the axle numbers, and what each row shows.
#pragma once

#include <cstdint>

class c_KX_ListLabel;
struct t_KVRRKARE;
struct t_NdKVRRKAKT;

// The tyre row of an axle number, null when the case has none.
const t_KVRRKARE* Druck_Achse(const t_NdKVRRKAKT* tree, std::int32_t axle);

// Walks the axles: the salesman information prints 1, 2, ... up to the
// first gap; the test report continues after a gap at 50 (then 51) and
// at 99. A case without axle 1 gives one row of axle number 100 alone.
class c_DruckAchsen {
 public:
  c_DruckAchsen(const t_NdKVRRKAKT* tree, bool pruefbericht);
  // Defines the next row into the print; false at the end of the table.
  bool NaechsteZeile(c_KX_ListLabel& print);

 private:
  void Weiter();
  const t_NdKVRRKAKT* m_pTree;
  bool m_bPruefbericht;
  std::int32_t m_nAchse = 1;
  const t_KVRRKARE* m_pReifen;
};
