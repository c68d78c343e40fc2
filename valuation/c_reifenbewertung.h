// The tyre valuation of a case: the catalogue price includes the series
// tyres, so half the value of the series tyres (a series set counts as half
// worn) is deducted and the tyres actually fitted are added by their
// remaining tread. The amounts are computed once per tread unit (percent
// and millimetres) and the two runs averaged.
#pragma once

#include <cstdint>
#include <vector>

#include <string>

#include "base/ut_rc.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrmrei.h"
#include "valuation/c_bereifung.h"

struct t_NdKVRRKAKT;

// One axle of the tyre set: its tyre row, the reference data of the
// actual tyre and of the series tyre (new tread in mm, price converted into
// the current currency) and the number of series tyres on the axle.
struct t_ReifenAchse {
  const t_KVRRKARE* zeile = nullptr;
  int neuMa = 0;
  double preisMa = 0;
  int neuMs = 0;
  std::int32_t nrMs = 0;
  double preisMs = 0;
  int serienAnzahl = 0;
};

struct t_ReifenBetraege {
  double gesamt = 0;
  double montiert = 0;       // axles 1 to 49 and the spare (99)
  double nichtMontiert = 0;  // axles 50 to 88 (a second set)
  double serie = 0;          // value of the series tyres
};

// The figures of the tyre set that the valuation reads.
struct t_ReifenVorgabe {
  char notrad = 'N';        // spare-wheel code: "J"/"R" the spare is no tyre of value
  bool nettoPreis = false;  // the net-price rule holds for the vehicle kind
  double mwst = 0;          // VAT rate of tyre prices
};

// The tyre valuation of one case tree. Built on a loaded tree it loads the
// tyre rows (or three default axles); LadeReferenzen reads the reference
// tyres, values them and writes the sums into the tree. Nothing reaches the
// database: the caller saves the tree.
class c_Reifenbewertung {
 public:
  explicit c_Reifenbewertung(t_NdKVRRKAKT* tree);

  // Reads the reference rows in one read transaction, values the tyres and
  // writes the axle count (and a manual total) into the tree; a case without
  // tyre rows is valued as series tyres when `ohneZeilen` is set. The load's
  // or the transaction's result; nothing is valued after a failure.
  RC LadeReferenzen(bool ohneZeilen);
  // Appends the tyre rows of the set to the case's tyre list and writes the
  // spare-wheel code; RC_NOMEM when a node cannot be made, and then none of
  // this call's rows stays in the tree.
  RC SpeichereReifen();
  // Brings the case's tyre rows to the axles 1, 2 and 99: rows of other
  // axles take a free standard axle or are removed, a missing standard axle
  // gets a default row. RC_FAIL when nothing was done (no tree, vehicle kind
  // 2, no tyre rows); RC_NOMEM when a default row cannot be made.
  static RC NormiereAchsen(t_NdKVRRKAKT* tree);

  RC Ergebnis() const { return m_rc; }
  c_Reifensatz& Satz() { return m_satz; }
  c_Bereifung& Bereifung() { return m_bereifung; }

  // One run over the axles in percent (`mode` 'P') or millimetres ('M'),
  // sums with VAT where the net-price rule does not hold.
  static t_ReifenBetraege BewerteAchsen(const std::vector<t_ReifenAchse>& axles, char mode, const t_ReifenVorgabe& v);
  // Both runs added, halved and brought to whole currency units; the
  // total is mounted plus not mounted.
  static t_ReifenBetraege Bewerte(const std::vector<t_ReifenAchse>& axles, const t_ReifenVorgabe& v);
  // The display text of a tyre: size, then for a tyre with a reference the
  // load index (only a real one: none for 0 or a missing -1), speed symbol
  // and kind, from the reference row when given.
  static std::string ReifenText(const t_KVRRKARE& row, const t_KVRRMREI* ref);

 private:
  void Bewerte();
  void Summen();

  t_NdKVRRKAKT* m_tree;
  c_Reifensatz m_satz;
  c_Bereifung m_bereifung;
  RC m_rc = RC_OK;
};
