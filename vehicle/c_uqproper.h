// This program's variant of the case clean-up and copy class: a copied
// used-vehicle case also gets a fresh condition valuation and correction
// factor, fresh value factors (costs, margins, stock days), keeps its series
// body, and carries its picture and vehicle-list rows along.
// Like its base it changes the tree in memory and never frees it.
#pragma once

#include <cstdint>

#include "casestore/c_mrproper.h"

struct t_NdKVRRTab;

class c_UQProper : public c_MrProper {
 public:
  // Without a tree: for LogicalCopy, which loads the tree itself.
  c_UQProper() = default;
  c_UQProper(t_NdKVRRKAKT* tree, Window* parent) : c_MrProper(tree, parent) {}

  // Base reset, then (unless the case was captured by hand, a row is
  // missing or the vehicle is of second kind 2) a condition valuation into
  // the valuation figures and the correction factor.
  void ClearValuationValues() override;
  // Base reset, then the value factors computed afresh.
  void ClearStockDays() override;
  // Frees the body list but keeps the series body (marked "A", without its
  // equipment rows).
  void ClearKaab() override;
  // The copy's hook: ReadVehicleLists.
  RC CheckCopy(std::int32_t* taId) override;

  // Reads the picture-assignment and vehicle-list rows of the case still
  // named in the tree, unless the tree holds some already: 0, 3 without a
  // tree, or the read's code.
  RC ReadVehicleLists(std::int32_t* taId);
};

// The first body row of the tree whose KAAB_KZ_STAND is "S" (the series
// body), or null; *notManual tells whether its KAAB_KZ_MANUELL is not "M".
t_NdKVRRTab* Kxg_FindKaktNodeS(const t_NdKVRRKAKT* tree, bool* notManual);
