// Logic-table lookups of one position: the spare-part, labour and paint
// logic headers (KVRRLEHB, KVRRLAHB, KVRRLLHB) valid for the run's vehicle
// (kind, make, main type, sub-type bit, build period) and their work items.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"

// A part of a work item with its price.
struct t_SklPart {
  std::string number;    // LEHD_ET, trimmed
  std::string mark;      // LEHD_MERK
  std::string text;      // DETE_BENN, trimmed; empty when the part has no text
  double multiplier = 1; // LEHD_MULT
  double price = 0;      // unit price (price column 1 with fallback)
  bool hasPrice = false;
};

// A labour or paint work item.
struct t_SklWork {
  std::string position;  // labour position (LAHD_AP, LLPO_AP_HA), trimmed
  double units = 0;      // labour units (LAHD_AW, LLPO_AW_HA_L)
  std::int8_t kind = 0;  // work kind (LAHD_KZ_ARBA); 0 for paint
};

// The lookups of a run, kept for the run: the reference data cannot change
// while the run holds the delta-update lock of the make, and a repair list
// names the same positions again and again.
struct t_SklLogikCache {
  std::map<std::pair<std::int32_t, char>, std::vector<t_SklPart>> parts;
  std::map<std::pair<std::int32_t, char>, std::vector<t_SklWork>> labour;
  std::map<std::int32_t, std::vector<t_SklWork>> paint;
  std::map<std::int32_t, std::string> texts;
};

// True when sub-type u is valid in a sub-type bit field (bit u - 1).
bool skl_BitGesetzt(const void* bits, int u);

// The work items of a position and repair code for the run's vehicle. A
// position without a valid header has no items (0, empty result).
RC skl_ETLogik(std::int32_t dvn, char rc, std::vector<t_SklPart>* parts);
RC skl_ALLogik(std::int32_t dvn, char rc, std::vector<t_SklWork>* items);
RC skl_LLLogik(std::int32_t dvn, std::vector<t_SklWork>* items);
// The text of a position (KVRRDDVN) for the run's vehicle kind; empty when
// the catalogue has none. 0 or the read's result.
RC skl_DvnText(std::int32_t dvn, std::string* text);
