// Which identification source leads the vehicle search of the case dialog:
// the VIN before the E-code before the type-approval key (with or without
// the first-registration year) before the year alone.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

class c_Leadable;

class c_LeadingSource {
 public:
  enum : std::int16_t { NONE = 0, ECODE = 1, VIN = 2, KBA_AND_YEAR = 3, KBA = 4, YEAR = 5 };

  // The four sources (borrowed; any may be absent); for country "F  " the
  // French type object stands for the type-approval key.
  c_LeadingSource(c_Leadable* eCode, c_Leadable* vin, c_Leadable* kba, c_Leadable* year)
      : m_pECode(eCode), m_pVin(vin), m_pKba(kba), m_pYear(year) {}
  // Makes the first valid source (by the order above) lead and the others
  // not; its code.
  std::int16_t Determine();
  // The same code without changing the sources.
  std::int16_t Which() const;
  // The text of a code (string list 4480, items 89 to 94).
  static String Text(std::int16_t code);

 private:
  c_Leadable* m_pECode;
  c_Leadable* m_pVin;
  c_Leadable* m_pKba;
  c_Leadable* m_pYear;
};
