// One reference value-factor row seen as a cost item: the supplier's
// depreciation row (named "Wertverlust" in any letter case) always carries
// cost kind 4, whatever cost kind it was delivered with.
#pragma once

#include <cstdint>

struct t_KVRRMBWF;

class c_WbfZeile {
 public:
  c_WbfZeile& Setze(t_KVRRMBWF* row);
  bool IstWertverlust() const;
  void SetzeKosten(std::int8_t kind);
  // Sets the cost kind when the row is the depreciation row.
  void WertverlustKosten(std::int8_t kind);

 private:
  t_KVRRMBWF* m_pRow = nullptr;
};

// The readers' rule in one call: the depreciation row gets `kind`.
void MarkiereWertverlust(t_KVRRMBWF* row, std::int8_t kind);
