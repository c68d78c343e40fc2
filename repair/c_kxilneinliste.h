// The input list of a repair list: catalogue positions, free entries and
// the entry of an outside calculation, in the order the user made them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Main groups of entries that are not catalogue positions.
constexpr std::int16_t KXILN_GROUP_FREE = 0;
constexpr std::int16_t KXILN_GROUP_OUTSIDE = 30;
// Group sort number of free entries and of the outside calculation.
constexpr std::int16_t KXILN_SORT_FREE = 99;

struct t_kxilnEingabe {
  std::int16_t groupSort = 0;   // group sort number (99 for free entries)
  std::int32_t posSort = 0;     // position sort number within the group
  std::int16_t mainGroup = 0;   // main group; 0 free, 30 outside calculation
  std::int32_t dvn = 0;         // catalogue position number; negative: a package
  char rc = 'E';                // repair code
  char mark = ' ';              // 'X' a catalogue position, '*' a free one
  std::string text;
  std::string rcText;           // the repair method's name as shown
  double workTime = 0;          // hours
  double materialPrice = 0;
  double total = 0;
  bool manualTotal = false;     // the total was typed in

  // The kernel's code of a free entry: "99" and five digits.
  std::string KernelCode() const;
  bool IsCatalogue() const { return mainGroup != KXILN_GROUP_FREE && mainGroup != KXILN_GROUP_OUTSIDE; }
};

using c_kxilnEinListe = std::vector<t_kxilnEingabe>;
