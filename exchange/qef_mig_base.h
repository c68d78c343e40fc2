// The common machinery of the key conversions between data releases: the
// rows of one key kind and release are read from the key conversion table
// KVRRXSTU of the reference database once, each packed into a small
// fixed-size element, and looked up by halving search.
//
// What always holds:
// - After a load that succeeded the elements are ordered by Compare, so
//   that the search finds every key the table holds, whatever order the
//   database delivered the rows in.
// - A load that failed keeps no element and reports its code; the object
//   tries again at its next use. A conversion whose table could not be read
//   converts nothing and does not mark the case with its step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrxstu.h"

class qef_mig_base {
 public:
  qef_mig_base(std::int16_t step, std::uint16_t elementSize);
  virtual ~qef_mig_base() = default;
  qef_mig_base(const qef_mig_base&) = delete;
  qef_mig_base& operator=(const qef_mig_base&) = delete;

  // Reads the table when it is not held yet: 0 or the database's code.
  RC Load();
  bool IsLoaded() const { return m_bLoaded; }
  // The index of an element equal to the key (packed like an element).
  bool Find(const std::uint8_t* key, std::int32_t* index) const;
  const std::uint8_t* Element(std::int32_t index) const { return &m_elements[static_cast<std::size_t>(index) * m_nSize]; }
  std::int32_t Count() const { return static_cast<std::int32_t>(m_elements.size() / m_nSize); }
  // The case's data version becomes the step.
  void MarkVersion(t_NdKVRRKAKT* tree) const;
  std::int16_t Step() const { return m_nStep; }
  std::uint16_t ElementSize() const { return m_nSize; }

  // Little-endian fields of an element or key.
  static void Put16(std::uint8_t* at, std::int32_t value);
  static void Put32(std::uint8_t* at, std::int32_t value);
  static std::int16_t Get16(const std::uint8_t* at);
  static std::int32_t Get32(const std::uint8_t* at);

 protected:
  // The where and order-by text of the rows of this conversion.
  virtual std::string Clause() const = 0;
  // Packs the row into the element.
  virtual void StoreRow(const t_KVRRXSTU& row, std::uint8_t* element) const = 0;
  // 1 when the key is above the element, -1 below, 0 equal.
  virtual int Compare(const std::uint8_t* key, const std::uint8_t* element) const = 0;
  // Runs after the rows were read; its code becomes the load's.
  virtual RC AfterLoad() { return RC_OK; }

 private:
  std::int16_t m_nStep;
  std::uint16_t m_nSize;
  bool m_bLoaded = false;
  std::vector<std::uint8_t> m_elements;
};

// Signed comparison of two numbers, as Compare answers.
inline int qef_MigCmp(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The row of a single-row list of the case (null when the case has none).
template <class T>
T* qef_MigRow(t_NdKVRRKAKT* tree, std::uint16_t head) {
  t_NdKVRRTab* node = tree ? tree->pHeads[head] : nullptr;
  return node ? static_cast<T*>(node->pData) : nullptr;
}

// Calls `take` with every row of a list of the case.
template <class T, class Take>
void qef_MigRows(t_NdKVRRKAKT* tree, std::uint16_t head, Take take) {
  for (t_NdKVRRTab* n = tree ? tree->pHeads[head] : nullptr; n; n = n->pNext)
    if (n->pData) take(*static_cast<T*>(n->pData));
}
