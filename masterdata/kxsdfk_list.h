// The rows of the installation's correction factors (table KVRRKFKV) of one
// kind held in memory: each entry is known by its 27-character row key,
// carries a one-character mark and the whole row.
#pragma once

#include <cstdint>
#include <string>

#include "casestore/c_base_list.h"

struct t_KVRRKFKV;

class c_kxsdfk_List : public c_KeyText_Text {
 public:
  static constexpr std::int32_t KEY_LEN = 27;
  // The first characters of a row key that name the factor (without the
  // time of change).
  static constexpr std::int32_t PREFIX_LEN = 13;

  explicit c_kxsdfk_List(std::int16_t art);

  // The where/order clause of the next load.
  void SetzeClause(const std::string& clause) { m_clause = clause; }
  // Adds a row under its key after loading (mark blank).
  RC NeuerEintrag(const std::string& key, const t_KVRRKFKV& row);

 protected:
  // Reads the rows of the clause from the customer database.
  RC SqlRead() override;

 private:
  std::int16_t m_art;
  std::string m_clause;
};
