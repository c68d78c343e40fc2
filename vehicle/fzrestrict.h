// Restrictions of the step-by-step identification: each narrows the six
// level queries (kinds, makers, main types, sub types, variants,
// construction variants) with an SQL fragment built from the level keys
// and its own values. The data reader keeps them in one list; the first
// (the identification restriction) always applies, the others while active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct c_SQLFragment {
  std::string sFrom;     // ",TABLE " behind the query's table list
  std::string sWhere;    // conditions, each opening with " AND " (see the reader)
  std::string sOrderBy;  // order terms
  c_SQLFragment& operator+=(const c_SQLFragment& other);
};

class c_BaseRestriction {
 public:
  virtual ~c_BaseRestriction() = default;
  bool IsActive() const { return m_active; }
  void SetActive(bool active) { m_active = active; }

  virtual c_SQLFragment getSQLForHHFA() const = 0;
  virtual c_SQLFragment getSQLForHHHF(int kind) const = 0;
  virtual c_SQLFragment getSQLForHTHT(int kind, int maker) const = 0;
  virtual c_SQLFragment getSQLForHTUT(int kind, int maker, int mainType) const = 0;
  virtual c_SQLFragment getSQLForHTUV(int kind, int maker, int mainType, int subType) const = 0;
  virtual c_SQLFragment getSQLForMDUV(int kind, int maker, int mainType, int subType, int variant) const = 0;

 private:
  bool m_active = false;
};

// The keys chosen above each level, and the order of the lower levels.
class c_IdentRestriction : public c_BaseRestriction {
 public:
  c_SQLFragment getSQLForHHFA() const override;
  c_SQLFragment getSQLForHHHF(int kind) const override;
  c_SQLFragment getSQLForHTHT(int kind, int maker) const override;
  c_SQLFragment getSQLForHTUT(int kind, int maker, int mainType) const override;
  c_SQLFragment getSQLForHTUV(int kind, int maker, int mainType, int subType) const override;
  c_SQLFragment getSQLForMDUV(int kind, int maker, int mainType, int subType, int variant) const override;
};

// Entries released for E-code identification (release bit 18) and variants
// that are not deactivated.
class c_KVRECodeRestriction : public c_BaseRestriction {
 public:
  c_SQLFragment getSQLForHHFA() const override;
  c_SQLFragment getSQLForHHHF(int kind) const override;
  c_SQLFragment getSQLForHTHT(int kind, int maker) const override;
  c_SQLFragment getSQLForHTUT(int kind, int maker, int mainType) const override;
  c_SQLFragment getSQLForHTUV(int kind, int maker, int mainType, int subType) const override;
  c_SQLFragment getSQLForMDUV(int kind, int maker, int mainType, int subType, int variant) const override;
};

// The rows of the variant map with one type-approval key (and build year);
// used only for its condition, never in a reader's list (its level
// fragments are empty).
class c_KBARestriction : public c_BaseRestriction {
 public:
  void setKBA(const char* maker, const char* type);
  void setBauzeit(std::int16_t constructionTime) { m_time = constructionTime; }
  // The whole where part over KVRRMDUV and KVRRMDKB; the keys quoted.
  std::string getKBAWhere() const;

  c_SQLFragment getSQLForHHFA() const override { return {}; }
  c_SQLFragment getSQLForHHHF(int) const override { return {}; }
  c_SQLFragment getSQLForHTHT(int, int) const override { return {}; }
  c_SQLFragment getSQLForHTUT(int, int, int) const override { return {}; }
  c_SQLFragment getSQLForHTUV(int, int, int, int) const override { return {}; }
  c_SQLFragment getSQLForMDUV(int, int, int, int, int) const override { return {}; }

 private:
  std::string m_maker, m_type;
  std::int16_t m_time = 0;
};

// The test of bit n of a bit-field column: "(COLUMN SUBRANGE(n) = 1)".
std::string ut_SQLBitTest(const char* column, int bit);
// "%02d%03d%03d%03d%04d"
std::string ut_KVRECodeText(int kind, int maker, int mainType, int subType, int variant);

// The restrictions of a data reader, in order; it owns them.
class c_RestrictionList {
 public:
  c_RestrictionList();  // with the identification restriction first
  const std::vector<std::unique_ptr<c_BaseRestriction>>& Items() const { return m_items; }
  void SetAllActive(bool active);
  // The restriction of the class, created (inactive, at the end) when the
  // list has none.
  template <typename R>
  R* Get() {
    for (const auto& r : m_items)
      if (auto* found = dynamic_cast<R*>(r.get())) return found;
    m_items.push_back(std::make_unique<R>());
    return static_cast<R*>(m_items.back().get());
  }
  // The fragment of a level: the first restriction's whatever its flag, then
  // every later active one's, appended.
  template <typename Fn>
  c_SQLFragment Collect(Fn level) const {
    c_SQLFragment f = level(*m_items.front());
    for (std::size_t i = 1; i < m_items.size(); ++i)
      if (m_items[i]->IsActive()) f += level(*m_items[i]);
    return f;
  }

 private:
  std::vector<std::unique_ptr<c_BaseRestriction>> m_items;
};
