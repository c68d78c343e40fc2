// The valuation-key (MA key) restriction: every selection level keeps only
// what the variant map (KVRRMDUV) links to one valuation key: valuation
// kind, maker, valuation main type, sub-type reference and build year.
// The key text is "kind/maker/main type/year/sub-type reference"; a year
// below 50 counts as 2000 plus the year, below 100 as 1900 plus the year.
// The key goes into the statements as numbers only.
#pragma once

#include <cstdint>

#include "vehicle/fzavrestrict.h"

class c_MARestriction : public c_BaseAVRestriction {
 public:
  // Takes the key text apart (missing parts 0, a missing year 2000); a null
  // text changes nothing.
  void setMAKEY(const char* text);
  // Stores a calendar year (two digits allowed) as 3000 minus the year.
  void SetYear(int year);
  int GetYear() const;

  std::uint8_t GetFzaMa() const { return m_fzaMa; }
  std::int16_t GetHst() const { return m_hst; }
  std::int16_t GetHtMa() const { return m_htMa; }
  std::int16_t GetUtRefTx() const { return m_utRefTx; }
  std::int16_t GetBj() const { return m_bj; }

  // True when the variant map holds a row for the key (false also when no
  // read transaction could be started).
  bool isMAKEYValid() const;

  c_SQLFragment getSQLForHHFA() const override;
  c_SQLFragment getSQLForHHHF(int kind) const override;
  c_SQLFragment getSQLForHTHT(int kind, int maker) const override;
  c_SQLFragment getSQLForHTUT(int kind, int maker, int mainType) const override;
  c_SQLFragment getSQLForHTUV(int kind, int maker, int mainType, int subType) const override;
  c_SQLFragment getSQLForMDUV(int kind, int maker, int mainType, int subType, int variant) const override;

 private:
  // " AND MDUV_FZA_MA=.. AND MDUV_HST=.. AND MDUV_HT_MA=.. AND MDUV_UT_REF_TX=.. AND MDUV_BJ=..  "
  std::string MduvWhere() const;
  c_SQLFragment Joined(const char* join) const;

  std::uint8_t m_fzaMa = 0;
  std::int16_t m_hst = 0;
  std::int16_t m_htMa = 0;
  std::int16_t m_utRefTx = 0;
  std::int16_t m_bj = 0;
};
