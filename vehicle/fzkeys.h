// Vehicle keys carried between the identification steps: the five numbers
// of the supplier's 15-digit E-code, the valuation (MA) key with a weight,
// and one vehicle of a VIN answer with its MA keys.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>
#include <vector>

// The chosen vehicle of a selection as numbers (0 for an empty part): the
// parts the lower tables are keyed by (the main type's own kind and
// number) and the parts as chosen (the kind and the main-type number
// offered for it, which differ when the main type is listed under a second
// kind).
struct t_SelectKeyParts {
  std::int16_t catalogueKind = 0;      // the main type's MSHT_FZA_MA
  std::int16_t make = 0;
  std::int16_t catalogueMainType = 0;  // MSHT_HT_MA
  std::int16_t subType = 0;            // MSUT_UT_REF_TX
  std::int16_t shownKind = 0;
  std::int16_t shownMainType = 0;
  std::int16_t buildYear = 0;          // calendar year
};

// Equipment keys in order, without repeats.
class c_AVKeyList {
 public:
  c_AVKeyList() = default;
  // The keys up to the first 0, repeats dropped.
  c_AVKeyList(std::initializer_list<std::int32_t> keys);
  bool Contains(std::int32_t key) const;
  void AddUnique(std::int32_t key);
  // The low 16 bits of the first key; 0 for an empty list.
  std::int16_t First() const;
  // "5,7": the keys joined by commas.
  std::string ToText() const;
  const std::list<std::int32_t>& Keys() const { return m_keys; }

 private:
  std::list<std::int32_t> m_keys;
};

// 16-bit codes in order.
class c_ShortKeyList {
 public:
  c_ShortKeyList(std::initializer_list<std::int16_t> codes) : m_codes(codes) {}
  bool Contains(std::int16_t code) const;

 private:
  std::list<std::int16_t> m_codes;
};

// The special make group of a make: 1072 for makes 720 and 194, 1073 for
// 550, else 0.
std::int16_t Kx_HstSonderGruppe(std::int16_t make);
bool Kx_IstHstSonderGruppe(std::int16_t make);

// The valuation key: kind, maker, main type, reference text number and the
// build year in stored form (3000 minus the year).
class c_KeyMa {
 public:
  virtual ~c_KeyMa() = default;
  void Set(std::uint8_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx, std::int16_t bj);
  // "kind/maker/main type/build year mod 100/reference text".
  virtual std::string ToText() const;

  std::uint8_t fzaMa = 0;
  std::int16_t hst = 0;
  std::int16_t htMa = 0;
  std::int16_t utRefTx = 0;
  std::int16_t bj = 0;
};

class c_WeightedKeyMa : public c_KeyMa {
 public:
  void SetWeight(std::int16_t weight) { m_weight = weight; }
  std::int16_t GetWeight() const { return m_weight; }

 private:
  std::int16_t m_weight = -1;
};

class c_KeyKVRECode {
 public:
  virtual ~c_KeyKVRECode() = default;
  void Set(std::int8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType, std::int16_t variant);
  // From the 15 digits (kind 2, maker 3, main type 3, sub type 3, variant 4),
  // each part read as far as it has digits; another length changes nothing.
  void SetFromText(const char* text);
  // "%02d %04d %04d %04d %04d"
  virtual std::string ToText() const;

  std::int8_t GetFza() const { return m_kind; }
  std::int16_t GetHst() const { return m_maker; }
  std::int16_t GetHt() const { return m_mainType; }
  std::int16_t GetUt() const { return m_subType; }
  std::int16_t GetUtv() const { return m_variant; }

 private:
  std::int8_t m_kind = 0;
  std::int16_t m_maker = 0;
  std::int16_t m_mainType = 0;
  std::int16_t m_subType = 0;
  std::int16_t m_variant = 0;
};

// One vehicle of a VIN answer: its E-code key, build period (bz), marker
// (kz), production period (bzp) and the weighted MA keys it owns.
class c_VINFzg : public c_KeyKVRECode {
 public:
  void Set(std::int8_t kind, std::int16_t maker, std::int16_t mainType, std::int16_t subType, std::int16_t variant,
           std::int16_t bz, std::int16_t kz, std::int16_t bzp);
  void AddKeyMa(std::uint8_t fzaMa, std::int16_t hst, std::int16_t htMa, std::int16_t utRefTx, std::int16_t weight);
  std::string ToText() const override;

  const std::vector<std::unique_ptr<c_WeightedKeyMa>>& Keys() const { return m_keys; }
  std::int16_t bz = 0;
  std::int16_t kz = 0;
  std::int16_t bzp = 0;
  std::int16_t x = 0;

 private:
  std::vector<std::unique_ptr<c_WeightedKeyMa>> m_keys;
};
