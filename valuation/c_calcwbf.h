// The cost and margin calculator of one case: the sums of the case's value
// factors for a price and a number of stock days, the vehicle class and the
// planned stock days, the actual stock days, the days until the margin is
// used up, and the maximum trade margin. Derived values (vehicle-class days,
// supplier's target days, stock-time class, maximum margin percentage) are
// written into the case's valuation row once found, so that they are
// computed once per case and saved with it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/kxg_lists.h"

struct t_NdKVRRKAKT;
struct t_KVRRKAWF;

// Purchase and sale price of a case for its status (1 and 4 pre-stock, 2 in
// stock, 3 sold); the planned repair share comes off the sale price.
void kxg_SetCalcEkVk(const t_NdKVRRKAKT* tree, double* ek, double* vk);

class c_CalcWbf {
 public:
  explicit c_CalcWbf(t_NdKVRRKAKT* tree);

  // Sum over the case's value factors of a group (1 price calculations and
  // commission, 0 the valuation's trade margin) and kind (1 one-off, 0
  // recurring) of a cost kind (99 all).
  double SummeFaktoren(int group, int kind, double price, int days, int costKind) const;
  double WertFaktor(const t_KVRRKAWF& row, double price, int days) const;
  std::int16_t ErmittleSollstandtage(double price);
  // The class of the price band (0 when none); `days` gets the band's days.
  static char ErmittleFahrzeugklasse(int kind, const std::string& tokl, double price, std::int16_t* days);
  std::int16_t ErmittleKVRSollstandtage();
  static std::int16_t ErmittleIstStandtage(const t_NdKVRRKAKT* tree);
  // The target stock days found at construction.
  std::int16_t GetStandtage() const { return nSollstandtage_; }
  std::int16_t GetSollstandtageBewertung() const;
  std::int16_t GetSollstandtageVerkauf() const;
  // Days until the one-off margin is used up by the recurring costs; 0 when
  // it is negative already, -9999 without planned sale days.
  std::int16_t ErmittleTageBisKeinErtrag() const;
  RC kxg_GetMaxHandelsspanne(double price, double* maximum, bool neu = false);
  // Price with the trade margin; true when it was capped at the maximum.
  bool BerechneHandelsspanne(double price, double* out, bool cap, double base);
  bool GetHandelsspanne(double price, double* out, bool cap, double base);
  bool kxg_FreieFaktorenInAz();

  double Vk() const { return dVk_; }
  double Ek() const { return dEk_; }

 private:
  void LadeListen();

  t_NdKVRRKAKT* tree_;
  double dVk_ = 0;
  double dEk_ = 0;
  std::int16_t nSollstandtage_ = 0;
  mutable c_kxgKVRRMXBI_List intervalle_;
  std::vector<std::pair<char, int>> standzeiten_;  // stock-time class of the vehicle kind, days
};
