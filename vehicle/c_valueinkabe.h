// One case value of the remarks table held in memory with its default, the
// case tree it belongs to and a loaded flag; moved between memory and the
// case tree on request (Load, Store, Remove). Get and Set touch memory only.
// After Load the loaded flag tells whether a row yielded a value; the value
// is then what the row held, else the default.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "vehicle/c_kabecontainer.h"

template <class T, class C>
class c_ValueInKabe : public C {
 public:
  c_ValueInKabe(t_NdKVRRKAKT* tree, std::int16_t number, const T& defaultValue)
      : C(number), m_value(defaultValue), m_default(defaultValue), m_pTree(tree) {
    Load();
  }

  void Load() {
    m_value = m_default;
    RC rc = RC_FAIL;
    if constexpr (std::is_same_v<C, c_KABELongContainer>) rc = this->GetLong(m_pTree, &m_value);
    else if constexpr (std::is_same_v<C, c_KABEBoolContainer>) rc = this->GetBool(m_pTree, &m_value);
    else rc = this->GetToken(m_pTree, &m_value);
    m_bLoaded = rc == RC_OK ? 1 : 0;
  }
  // Writes the value into the case tree, then loads it back; 0 or 3.
  RC Store() {
    RC rc = RC_FAIL;
    if constexpr (std::is_same_v<C, c_KABELongContainer>) rc = this->SetLong(m_pTree, m_value);
    else if constexpr (std::is_same_v<C, c_KABEBoolContainer>) rc = this->SetBool(m_pTree, m_value);
    else rc = this->SetToken(m_pTree, m_value);
    Load();
    return rc;
  }
  // Removes the row, then loads (the value becomes the default).
  RC Remove() {
    const RC rc = C::Remove(m_pTree);
    Load();
    return rc;
  }
  // The value lies above the default.
  bool IsSet() const { return m_default < m_value; }
  bool IsLoaded() const { return m_bLoaded != 0; }
  const T& Get() const { return m_value; }
  void Set(const T& value) { m_value = value; }

 private:
  T m_value;
  T m_default;
  t_NdKVRRKAKT* m_pTree;
  std::uint8_t m_bLoaded = 0;
};

using c_KabeLong = c_ValueInKabe<std::int32_t, c_KABELongContainer>;
using c_KabeBool = c_ValueInKabe<bool, c_KABEBoolContainer>;
using c_KabeToken32 = c_ValueInKabe<String, c_KABEToken32InContainer>;

// A double case value; the lowest double marks "no value".
class c_ValueInKabeBem : public c_KABEDoubleContainer {
 public:
  static constexpr double NO_VALUE = std::numeric_limits<double>::lowest();

  c_ValueInKabeBem(t_NdKVRRKAKT* tree, std::int16_t number) : c_KABEDoubleContainer(number), m_pTree(tree) {
    Load();
  }
  void Load();
  RC Store();
  RC Remove();
  // A value other than the marker (loaded or set in memory).
  bool IsSet() const { return m_value >= -static_cast<double>(std::numeric_limits<float>::max()); }
  bool IsLoaded() const { return m_bLoaded != 0; }
  double Get() const { return m_value; }
  void Set(double value) { m_value = value; }

 private:
  double m_value = NO_VALUE;
  t_NdKVRRKAKT* m_pTree;
  std::uint8_t m_bLoaded = 0;
};
