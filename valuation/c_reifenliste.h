// The catalogue tyres that fit the vehicle of one case: every tyre of the
// reference catalogue (KVRRMREI) that the tyre-to-kind table (KVRRMRRF)
// offers for either of the case's vehicle kinds, in the order of size,
// speed index, load indices, kind, tread and price, behind a placeholder
// entry (key 0, the "no tyre" text as its size) that is always at index 0.
// Each entry's extra part is the whole catalogue row, its price already in
// the current currency (a NULL price stays NULL).
#pragma once

#include <cstdint>

#include "casestore/c_base_list.h"
#include "tables/kvrrmrei.h"

struct t_NdKVRRKAKT;

class c_KVRRMREI_LIST : public c_KeyLong_Text {
 public:
  // Takes the two vehicle kinds from the case's vehicle row (none without
  // one) and loads at once; GetState tells how the load went.
  explicit c_KVRRMREI_LIST(const t_NdKVRRKAKT* root);

  // The catalogue row of the entry at the list index; null when there is
  // none.
  t_KVRRMREI* Row(std::uint32_t index) const;

 protected:
  // The placeholder, then the fitting rows; the last code (100 at the end).
  RC SqlRead() override;

 private:
  std::int8_t m_kind = 0;
  std::int8_t m_kind2 = 0;
};
