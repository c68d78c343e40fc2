// The type-level caches of the step-by-step identification: one list per
// level (vehicle kinds, makers, main types, sub types, variants), each with
// its rows, a current key and a current row, nested so that each list holds
// the list of the next more general level. c_MDUVList is the outer list: it
// holds the chain and the handles of the data reader's restrictions.
//
// What always holds:
// - A list's rows are those its Load read for the current keys of the lists
//   it holds, under the reader's active restrictions; setting an outer key
//   drops the rows of the inner levels, which load again when next needed.
// - The current row is one of the rows, or none; the current key may name
//   no row (a key chosen before its rows were read).
// - A load that reads exactly one row makes it current.
// - A chain reads through the reader it was given: the interactive reader,
//   or a reader of its own, so that its restrictions never change the
//   interactive ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "vehicle/fzrows.h"

class c_DataReader;
struct t_NdKVRRKAKT;
struct t_KVRRHTUV;

// The process-wide auto-load switch: while on, selecting a key in an empty
// list loads it first. On at start.
bool ut_GetAutoRefresh();
void ut_SetAutoRefresh(bool on);

template <class K, class T>
class c_DataList {
 public:
  virtual ~c_DataList() = default;
  virtual K KeyOf(const T& row) const = 0;
  virtual void Load() = 0;
  virtual void Clear() {
    m_current = -1;
    m_key = K{};
    m_rows.clear();
  }
  // The row at the position becomes current; no row there: nothing changes.
  void SelectAt(std::size_t position) {
    if (position >= m_rows.size()) return;
    m_current = static_cast<std::ptrdiff_t>(position);
    m_key = KeyOf(m_rows[position]);
  }
  // Loads an empty list first (auto-load on); the key becomes current also
  // when no row has it; the first row with the key becomes the current row
  // (none: the current row stays as it was).
  const T* Select(const K& key) {
    if (m_rows.empty() && ut_GetAutoRefresh()) Load();
    m_key = key;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      if (KeyOf(m_rows[i]) != key) continue;
      m_current = static_cast<std::ptrdiff_t>(i);
      return &m_rows[i];
    }
    return nullptr;
  }
  // The current row; when there is none, the list is read again and the
  // current key selected.
  const T* GetCurrentRow() {
    if (m_current >= 0 && static_cast<std::size_t>(m_current) < m_rows.size()) return &m_rows[m_current];
    const K key = m_key;
    Clear();
    return Select(key);
  }
  // Reads the rows again and keeps the current key's row current.
  void Reload() {
    const K key = m_key;
    Clear();
    Load();
    const T* row = m_current >= 0 ? &m_rows[m_current] : nullptr;
    if (row == nullptr || (KeyOf(*row) != key && key != K{})) (void)Select(key);
  }
  const K& GetKey() const { return m_key; }
  bool HasCurrentRow() const { return m_current >= 0; }
  const std::deque<T>& GetList() const { return m_rows; }

 protected:
  std::deque<T> m_rows;
  std::ptrdiff_t m_current = -1;
  K m_key{};
};

class c_HHFAList : public c_DataList<std::int8_t, Ut_FZA_Struktur> {
 public:
  explicit c_HHFAList(c_DataReader* reader) : m_reader(reader) {}
  std::int8_t KeyOf(const Ut_FZA_Struktur& row) const override { return static_cast<std::int8_t>(row.fza); }
  void Load() override;

 private:
  c_DataReader* m_reader;
};

class c_HHHFList : public c_DataList<std::int16_t, Ut_HST_Struktur> {
 public:
  explicit c_HHHFList(c_DataReader* reader) : m_reader(reader), m_kinds(reader) {}
  std::int16_t KeyOf(const Ut_HST_Struktur& row) const override { return row.hst; }
  void Load() override;
  void SetFZA(std::int8_t kind);
  c_HHFAList& Kinds() { return m_kinds; }

 private:
  c_DataReader* m_reader;
  c_HHFAList m_kinds;
};

class c_HTHTList : public c_DataList<std::int16_t, Ut_HT_Struktur> {
 public:
  explicit c_HTHTList(c_DataReader* reader) : m_reader(reader), m_makers(reader) {}
  std::int16_t KeyOf(const Ut_HT_Struktur& row) const override { return row.ht; }
  void Load() override;
  void SetFZA(std::int8_t kind);
  void SetHST(std::int16_t maker);
  c_HHHFList& Makers() { return m_makers; }

 private:
  c_DataReader* m_reader;
  c_HHHFList m_makers;
};

class c_HTUTList : public c_DataList<std::int16_t, Ut_UT_Struktur> {
 public:
  explicit c_HTUTList(c_DataReader* reader) : m_reader(reader), m_mainTypes(reader) {}
  std::int16_t KeyOf(const Ut_UT_Struktur& row) const override { return row.ut; }
  void Load() override;
  void SetFZA(std::int8_t kind);
  void SetHST(std::int16_t maker);
  void SetHT(std::int16_t mainType);
  c_HTHTList& MainTypes() { return m_mainTypes; }

 private:
  c_DataReader* m_reader;
  c_HTHTList m_mainTypes;
};

class c_HTUVList : public c_DataList<std::int16_t, Ut_UTV_Struktur> {
 public:
  explicit c_HTUVList(c_DataReader* reader) : m_reader(reader), m_subTypes(reader) {}
  std::int16_t KeyOf(const Ut_UTV_Struktur& row) const override { return row.utv; }
  void Load() override;
  void SetFZA(std::int8_t kind);
  void SetHST(std::int16_t maker);
  void SetHT(std::int16_t mainType);
  void SetUT(std::int16_t subType);
  c_HTUTList& SubTypes() { return m_subTypes; }

 private:
  c_DataReader* m_reader;
  c_HTUTList m_subTypes;
};

// The outer list: the chain with its key setters and the restrictions of
// the reader it reads through.
class c_MDUVList {
 public:
  explicit c_MDUVList(c_DataReader* reader);

  void SetFZA(std::int8_t kind) { m_variants.SetFZA(kind); }
  void SetHST(std::int16_t maker) { m_variants.SetHST(maker); }
  void SetHT(std::int16_t mainType) { m_variants.SetHT(mainType); }
  void SetUT(std::int16_t subType) { m_variants.SetUT(subType); }
  // The equipment restriction's codes (activated).
  void SetAVRestriction(const std::vector<std::int32_t>& codes);
  // The valuation-key restriction's key text (activated).
  void SetMAKey(const char* key);
  // Reads every level again, kinds first, each keeping its current key.
  void ResetLevels();

  // The current keys of the levels, walked down the nesting.
  std::int8_t GetFza() { return m_variants.SubTypes().MainTypes().Makers().Kinds().GetKey(); }
  std::int16_t GetHst() { return m_variants.SubTypes().MainTypes().Makers().GetKey(); }
  std::int16_t GetHt() { return m_variants.SubTypes().MainTypes().GetKey(); }
  std::int16_t GetUt() { return m_variants.SubTypes().GetKey(); }
  std::int16_t GetUtv() const { return m_variants.GetKey(); }
  c_HTUVList& GetDataList() { return m_variants; }

 private:
  c_DataReader* m_reader;
  c_HTUVList m_variants;
};

// The variant row of the case: the chain set to the case's type keys
// (KAFH_FZA, KAFH_HST, KAFH_HT, KAFH_UT) with the case's equipment codes as
// the equipment restriction. 0 with the row; RC_NOROW when the equipment
// leaves no single variant; else the database's result.
RC Kxg_FindHtuvOfAz(const t_NdKVRRKAKT* tree, t_KVRRHTUV* row);
// The same for a valuation-key text ("kind/maker/main type/year/sub type").
RC Kxg_FindHtuvOfKey(const char* key, t_KVRRHTUV* row);
