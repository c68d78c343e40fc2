// The mileage-difference steps and deduction rates of a case's vehicle, for
// the future-value forecast: the vehicle's scale and km-value codes from its
// valuation base, its steps in ascending distance, and the rate of a step.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

class c_KXZUK03 {
 public:
  // Reads the valuation base and the steps at once (read codes kept, not
  // acted on: without steps every distance lies beyond the table).
  explicit c_KXZUK03(const t_NdKVRRKAKT* tree);

  RC GetKVRRMDUB();
  RC GetKVRRMBMK();
  RC GetMBMP(std::int16_t step, double* rate, double* second) const;
  // The smallest step distance at least `distance`; RC_FAIL without steps.
  RC SucheStufe(std::int32_t distance, std::int32_t* stepDistance, std::int16_t* step) const;
  // Deduction rate in percent for driving `distance`; -1 beyond the last step.
  double GetKwPr(std::int32_t distance) const;
  std::int32_t GetMaxKmd() const { return steps_.empty() ? 0 : steps_.back().first; }
  std::int32_t GetMinKmd() const { return minKmd_; }
  // Test and print use: the steps as they stand.
  void SetStufen(std::vector<std::pair<std::int32_t, std::int16_t>> steps, char kwk);

 private:
  const t_NdKVRRKAKT* tree_;
  std::vector<std::pair<std::int32_t, std::int16_t>> steps_;  // distance, step number
  char kmdst_[2] = {};
  char kwk_[2] = {};
  std::int32_t minKmd_ = 0;
};
