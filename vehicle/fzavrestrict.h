// The equipment restriction: only the variants of the chosen sub type that
// carry every required equipment code (after the catalogue's logic links)
// and no excluded one stay in the variant list. Values of the code list:
// above 0 required, -10 "no code of classification group 10", others
// ignored.
//
// A restriction that cannot be met (required codes that no variant carries
// together) or cannot be computed (no read transaction) lets no variant
// through: it never widens the list to every variant.
#pragma once

#include <cstdint>
#include <vector>

#include "vehicle/fzrestrict.h"

class c_BaseAVRestriction : public c_BaseRestriction {
 public:
  // The codes in order, repeats dropped.
  void setAVList(const std::vector<std::int32_t>& codes);
  const std::vector<std::int32_t>& AVList() const { return m_codes; }

  c_SQLFragment getSQLForHHFA() const override { return {}; }
  c_SQLFragment getSQLForHHHF(int) const override { return {}; }
  c_SQLFragment getSQLForHTHT(int, int) const override { return {}; }
  c_SQLFragment getSQLForHTUT(int, int, int) const override { return {}; }
  c_SQLFragment getSQLForHTUV(int kind, int maker, int mainType, int subType) const override;
  c_SQLFragment getSQLForMDUV(int, int, int, int, int) const override { return {}; }

  // Required codes (linked codes of the same group in their place) and the
  // negated codes of group 10 for the marker. False when the transaction
  // asked for could not be started.
  bool getResolvedAVList(std::vector<std::int32_t>* out, int kind, int maker, int mainType, int subType,
                         bool ownTransaction) const;

 private:
  std::int32_t CheckHTLK(std::int32_t code, int kind, int maker, int mainType, int subType) const;
  void AddGroupCodes(std::vector<std::int32_t>* list, int kind, int maker, int mainType, int subType,
                     int group) const;

  std::vector<std::int32_t> m_codes;
};

class c_AVRestriction : public c_BaseAVRestriction {};
