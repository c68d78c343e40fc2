// Selection lists of the repair list read from the reference tables: the
// repair codes (KVRRDDRC) with their names, and the position main groups of
// a vehicle kind (KVRRDGHG) behind two fixed entries, "all positions of the
// list" (sort number 99) and "free positions" (sort number 0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class c_kxilnDDRC_Liste {
 public:
  struct t_Code {
    char rc = ' ';
    std::string name;       // DDRC_BENN, trailing blanks removed
    std::string shortName;  // DDRC_BENN_S, trailing blanks removed
  };
  // Reads every repair code. 0 or the read's result.
  RC Load(std::int32_t db);
  const std::vector<t_Code>& Codes() const { return m_codes; }
  // The name of a code (the short name with `shortName`); empty when the
  // code is unknown.
  std::string GetCodeText(char rc, bool shortName) const;
  // The code that a name stands for (trailing blanks ignored); 0 when none.
  char GetCodeForText(const std::string& name, bool shortName) const;

 private:
  std::vector<t_Code> m_codes;
};

class c_kxilnDGHG_Liste {
 public:
  struct t_Group {
    std::int16_t mainGroup = 0;  // DGHG_DVN_HGR
    std::int16_t sort = 0;       // DGHG_LNR_SORT
    std::string name;            // DGHG_BENN, trailing blanks removed
  };
  // Sort number of the first fixed entry (every position of the list).
  static constexpr std::int16_t SORT_ALL = 99;
  // Sort number of the second fixed entry (free positions).
  static constexpr std::int16_t SORT_FREE = 0;

  // The two fixed entries (texts 4973/75 and 4973/76), then the main groups
  // of the vehicle kind by their sort number. 0 or the read's result.
  RC Load(std::int32_t db, std::int8_t fza);
  const std::vector<t_Group>& Groups() const { return m_groups; }
  // The sort number a list entry's name stands for: the first fixed entry
  // gives 0 (every position), the second 99 (free positions, which carry
  // that sort number), a main group its sort number; -1 for an unknown name.
  std::int16_t SortOfGroupName(const std::string& name) const;
  // The sort number of a main group; 99 for main group 0, 0 when unknown.
  std::int16_t GetSortForGroup(std::int16_t mainGroup) const;

 private:
  std::vector<t_Group> m_groups;
};
