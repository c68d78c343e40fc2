// Work-item resolution: the spare-part, labour and paint logic headers
// (KVRRLEHB, KVRRLAHB, KVRRLLHB) valid for the run's vehicle (kind, make,
// main type, sub-type bit, build period) give each position of a branch its
// work item, and the work item its parts (KVRRLEHD), labour (KVRRLAHD) or
// paint rows (KVRRLLPO).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_SklDvnArray;
struct t_KVRRLLPO;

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
  // Paint rows only: the secondary groups of the row, its construction
  // kind, main-work kind letter and main-work material.
  double unitsVa = 0;    // LLPO_AW_VA_L: member of a paint island
  double unitsVn = 0;    // LLPO_AW_VN_L: representative of a further island
  std::string positionVa;
  std::string positionVn;
  char bauart = ' ';     // LLPO_ET_BAUART
  char apa = ' ';        // LLPO_APA_HA_L
  std::int32_t material = 0;  // LLPO_MAT_HA_L
  std::shared_ptr<const t_KVRRLLPO> row;  // the whole paint row, for the paint section
};

// The lookups of a run by work item, kept for the run: the reference data
// cannot change while the run holds the delta-update lock of the make, and
// a repair list names the same work again and again.
struct t_SklLogikCache {
  std::map<std::int32_t, std::vector<t_SklPart>> parts;
  std::map<std::int32_t, std::vector<t_SklWork>> labour;
  std::map<std::int32_t, std::vector<t_SklWork>> paint;
  std::map<std::int32_t, std::string> texts;
};

// Positions read per header statement.
constexpr std::size_t SKL_HUA_BATCH = 50;

// True when sub-type u is valid in a sub-type bit field (bit u - 1).
bool skl_BitGesetzt(const void* bits, int u);
// The work-item group of the run's vehicle: kind in bits 10 to 14, make in
// bits 0 to 9.
std::int16_t skl_Hua1();

// Gives every position from the branch start that has none yet the work
// item of its first valid header of the branch's logic ('E' spare parts,
// 'A' labour, 'L' paint: by DVN only, for positions with a paint stage).
// Headers are read for batches of positions; a header row is only ever
// given to a position of its own batch with its DVN and repair code. The
// spare-part step also takes the glass and keep marks. 0 or the read's
// result.
RC skl_GetHUA(t_SklDvnArray* array, char step);

// The parts, labour rows and paint rows of a work item (empty for -1).
RC skl_HoleTeile(std::int32_t hua2, std::vector<t_SklPart>* parts);
RC skl_HoleArbeit(std::int32_t hua2, std::vector<t_SklWork>* items);
RC skl_HoleLack(std::int32_t hua2, std::vector<t_SklWork>* items);
// The text of a position (KVRRDDVN) for the run's vehicle kind; empty when
// the catalogue has none. 0 or the read's result.
RC skl_DvnText(std::int32_t dvn, std::string* text);
