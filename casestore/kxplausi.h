// Plausibility checks of a case held in memory: the order of its purchase,
// intake, sale and invoice dates and the purchase against the build year,
// on the first price row (KVRRKAVE) and the first vehicle-data row
// (KVRRKAFH) of the case tree. The checker only points at the tree.
//
// Results: 0 plausible, RC_FAIL (3) a single comparison failed, RC_PARAM
// (10) a needed value is NULL or the order is wrong, RC_BADAZ (14) no case.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"

class c_KXPlausi {
 public:
  c_KXPlausi& SetzeAz(const t_NdKVRRKAKT* az) {
    m_az = az;
    return *this;
  }
  // The four checks below in this order: the first result that is not 0.
  RC PruefeAlles() const;
  // Purchase date on or before the intake date.
  RC PruefeEkHereinnahme() const;
  // Purchase date before the sale date.
  RC PruefeEkVk() const;
  // Purchase year not before the build year (the column holds 3000 minus
  // the year; the check compares real years).
  RC PruefeEkBaujahr() const;
  // Invoice date after the intake date.
  RC PruefeRechnungHereinnahme() const;

  // Dates packed as day + 100 * month + 10000 * year: 0 when a is on or
  // after b, else RC_FAIL.
  static RC NichtVor(std::int32_t a, std::int32_t b);
  // RC_FAIL when the packed date's year is below the year, else 0.
  static RC JahrNichtVor(std::int32_t datum, std::int32_t jahr);
  // 0 when a + b + c reaches the limit, else RC_FAIL.
  static RC SummeReicht(double limit, double a, double b, double c);

 private:
  const t_NdKVRRKAKT* m_az = nullptr;
};
