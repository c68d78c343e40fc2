// The position catalogue of a vehicle type: every position of the repair
// tree that the type's spare-part, labour or paint logic offers, and the
// packages whose positions it holds, ordered by group and position key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

// One catalogue entry.
struct Ut_DVN_Struktur {
  std::int16_t groupSort = 0;   // sort number of the main group
  std::int32_t posSort = 0;     // DDRH_LNR_SORT
  std::int16_t mainGroup = 0;   // DDRH_DVN_HGR
  std::int32_t dvn = 0;         // catalogue position number; negative: a package
  char rc = ' ';
  std::string name;             // DDRH_DVN_BENN_I
  char selectable = 'J';        // DDRH_KZ_I_LI
};

class c_kxilnDVNs_Liste {
 public:
  c_kxilnDVNs_Liste(std::int8_t fza, std::int16_t hst, std::int16_t ht, std::int16_t ut, std::int16_t buildPeriod);

  // Reads the catalogue from the reference database. 0 or the read's result.
  RC Load(std::int32_t db);
  const std::vector<Ut_DVN_Struktur>& Entries() const { return m_entries; }
  // The repair codes of the catalogue in ascending order ('I' always).
  const std::string& Codes() const { return m_codes; }

  // The 17-character key: columns 1-2 group sort, 3-8 position sort, 9-10
  // main group, 11-16 catalogue position number, 17 repair code, each
  // left-aligned and padded with blanks.
  static std::string MakeKey(const Ut_DVN_Struktur& entry);
  static bool ParseKey(const std::string& key, Ut_DVN_Struktur* entry);
  const Ut_DVN_Struktur* FindByNumber(std::int32_t dvn, char rc) const;
  // The included positions of a package that the catalogue holds.
  std::vector<const Ut_DVN_Struktur*> Included(std::int32_t package, char rc) const;

 private:
  void Add(const Ut_DVN_Struktur& entry);
  void AddCode(char code);

  std::int8_t m_fza;
  std::int16_t m_hst;
  std::int16_t m_ht;
  std::int16_t m_ut;
  std::int16_t m_buildPeriod;
  std::vector<Ut_DVN_Struktur> m_entries;
  std::vector<std::string> m_keys;
  std::string m_codes;
  // Package inclusions of the make: package, its code, included position, its code.
  struct t_Inclusion {
    std::int32_t dvn;
    char rc;
    std::int32_t included;
    char includedRc;
  };
  std::vector<t_Inclusion> m_inclusions;
};
