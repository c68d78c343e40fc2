// The conversion of stored vehicle codes (the 15-digit E-code and its
// container code) to the current edition of the supplier's catalogue, by
// the key conversion table KVRRXSTU of the reference database.
//
// What always holds:
// - The 'G' rows (full vehicle key at an edition date) are read once, in
//   edition order, and kept until ReleaseData; a load that failed keeps no
//   row and is tried again at the next use, so a failure never leaves a
//   half-read table behind as if it were the whole.
// - No operation writes to the database; every transaction it starts is
//   aborted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrxstu.h"

class c_ECODE_Migration {
 public:
  virtual ~c_ECODE_Migration() = default;

  // Reads the 'G' rows when they are not held yet; 0 or the database's code.
  RC EnsureLoaded();
  RC LoadData();
  void ReleaseData();

  // The E-code through the chain of 'G' conversions, written back in 15
  // digits; an empty text stays. 0, or the load's code (text unchanged).
  RC MigrateECode(std::string* eCode);
  // The E-code with its container code through the pair search ('C', 'E'
  // and 'G' rows and the variant table KVRRHTUC). 0, or the code of the
  // transaction start (both texts unchanged).
  RC MigrateECodeCON(std::string* eCode, std::string* container);

  // "%02d%03d%03d%03d%04d" of the five parts.
  static std::string MakeECode(int kind, int make, int mainType, int subType, int variant);

 private:
  // The key record's current vehicle key after the walk over the rows.
  void ListSearch(t_KVRRXSTU* key) const;
  // -1, 1 (date before, after the row's), 0 (same key) or 6 (another key).
  int CompareRow(const t_KVRRXSTU& key, const t_KVRRXSTU& row) const;
  bool ListSearchPairNew(t_KVRRXSTU* key);

  std::vector<t_KVRRXSTU> m_rows;
  bool m_bLoaded = false;
};

// The program's one conversion object.
c_ECODE_Migration& c_ECODE_Migration_Instance();
