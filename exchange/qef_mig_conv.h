// The key conversions of the release steps: each class converts one group
// of keys of a case tree (market types, main and sub types, sub-type
// references, tyre codes, equipment codes) from the rows of one key kind
// and release of KVRRXSTU. Migrate loads the table on first use, marks the
// case with the step and converts; a key that is not found stays. When the
// table cannot be read, Migrate returns the code and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "exchange/qef_mig_base.h"

// Market types (kind, make, main type, sub-type reference, build year) of
// the vehicle and of the vehicle it was financed against.
class qef_mig_htut_fza_ma : public qef_mig_base {
 public:
  static constexpr std::uint16_t kSize = 18;
  // One of the steps 4204, 4310, 4328, 4330, 4404, 4406, 4408 to 4413.
  explicit qef_mig_htut_fza_ma(std::int16_t step);
  RC Migrate(t_NdKVRRKAKT* tree);
  // An 18-byte key with the old values in their element places; on success
  // *key points to the found element.
  bool FindKey(const std::uint8_t** key);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;
  // Find with the build year when the step searches with it, else (or when
  // that fails) with build year 0.
  bool FindWithYear(std::uint8_t* key, bool withYear, std::int32_t* index) const;

  std::int16_t m_nYear = 0, m_nMonth = 0;
  bool m_bSearchYear = true;
  bool m_bTakeYear = false;
};

// Market types of 4330: one search without build year; a kind that became
// a commercial kind marks the case's value factor, the second market type
// follows from the main-type master, and the kind's name is written.
class qef_mig_htut_fza_ma2 : public qef_mig_htut_fza_ma {
 public:
  qef_mig_htut_fza_ma2() : qef_mig_htut_fza_ma(4330) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  RC AfterLoad() override;

 private:
  std::string m_sKindName;
};

// Market types of 4310, and make 345 of kind 4 that became make 344.
class qef_mig_P39B_Step1 : public qef_mig_htut_fza_ma {
 public:
  qef_mig_P39B_Step1() : qef_mig_htut_fza_ma(4310) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 private:
  bool m_bNameRead = false;
  std::string m_sMakeName;
};

// Main and sub types of the vehicle, of its logic and of the repair list.
class qef_mig_htut : public qef_mig_base {
 public:
  // One of the steps 4102, 4104, 4128, 4129, 4203.
  explicit qef_mig_htut(std::int16_t step);
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;

 private:
  std::int16_t m_nYear = 0, m_nMonth = 0;
};

// Sub-type references of the vehicle and of the financed vehicle (4127).
class qef_mig_ms_ht : public qef_mig_base {
 public:
  qef_mig_ms_ht() : qef_mig_base(4127, 18) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;
};

// Equipment codes after a model-range change (4126, used by qef_mig_zwit).
class qef_mig_zwitav : public qef_mig_base {
 public:
  qef_mig_zwitav() : qef_mig_base(4126, 15) {}
  // The new code of (kind, make, main type, code); the code itself when none.
  std::int32_t Convert(std::int32_t kind, std::int32_t make, std::int32_t mainType, std::int32_t code) const;

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;
};

// Model ranges that changed (4126): the vehicle's types are taken from the
// sub-type master of its market type, its equipment codes converted.
class qef_mig_zwit : public qef_mig_base {
 public:
  qef_mig_zwit() : qef_mig_base(4126, 7) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;

 private:
  std::unique_ptr<qef_mig_zwitav> m_av;
};

// Tyre codes (4120).
class qef_mig_reif : public qef_mig_base {
 public:
  qef_mig_reif() : qef_mig_base(4120, 8) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;
};

// Equipment codes of the vehicle (4100); a code that the conversion makes
// a duplicate of an earlier row's removes that row.
class qef_mig_av : public qef_mig_base {
 public:
  qef_mig_av() : qef_mig_base(4100, 13) {}
  RC Migrate(t_NdKVRRKAKT* tree);

 protected:
  std::string Clause() const override;
  void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const override;
  int Compare(const std::uint8_t* key, const std::uint8_t* element) const override;

 private:
  // The new code of (kind, make, main type, code), or of main type 0; the
  // code itself when none (or none above 0) is found.
  std::int32_t Convert(std::int32_t kind, std::int32_t make, std::int32_t mainType, std::int32_t code) const;
};
