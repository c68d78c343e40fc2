// The made-up repair world of the catalogue: repair codes, positions, the
// spare-part, labour and paint logic of a few vehicle types, part prices and
// texts, paint data and the VAT rates. Tests compute their expected lines
// from the figures named here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/ut_rc.h"

// One position of the repair world as a vehicle type's logic resolves it.
struct t_DemoRepairPos {
  std::int32_t dvn;        // position number
  std::int8_t mainGroup;   // main group of the repair tree
  const char* text;        // position text (KVRRDDVN)
  const char* part;        // part number replaced with repair code E, or null
  double partMult;         // quantity of the part
  double price1;           // price column 1 of the part (< 0: NULL)
  double price2;           // price column 2 of the part (< 0: NULL)
  double awReplace;        // labour units of repair code E (0: no labour row)
  std::int8_t workKind;    // labour kind of the units: 1 mechanics, 2 body, 3 electrics
  double awRepair;         // labour units of repair code I (0: none)
  double awPaint;          // paint units of repair code L (0: not paintable)
};

// A package of the repair tree: a negative position number that stands for
// two positions with repair code E.
constexpr std::int32_t kDemoPackage = -10;
constexpr std::int32_t kDemoPackageParts[2] = {10100, 10200};

// A paint batch and its sub-positions (107 is one of the special ones).
constexpr std::int32_t kDemoPaintBatch = 90000;
constexpr std::int32_t kDemoPaintBatchParts[3] = {107, 10100, 10200};

// The positions of the repair world; the same for every repair type.
std::size_t demo_RepairPosCount();
const t_DemoRepairPos& demo_RepairPos(std::size_t i);

// The vehicle types that have a repair world: the first few main types of
// vehicle kind 1 in the catalogue (by make and main type), so the repair
// world names only types that the catalogue has.
struct t_DemoRepairType {
  std::int16_t make;
  std::int16_t mainType;
};
constexpr std::int8_t kDemoRepairKind = 1;
constexpr std::size_t kDemoRepairTypes = 4;
// The repair types of the catalogue in database `db`; 0 or the read's result.
RC demo_RepairTypes(std::int32_t db, std::vector<t_DemoRepairType>* types);

// Labour units per hour of the repair world's labour and paint times.
constexpr double kDemoUnitsPerHour = 10.0;
// The standard VAT rate valid today, in percent.
constexpr double kDemoVatRate = 19.0;

// Fills the repair world into the open reference database `db` (caller's
// transaction); needs the makes and types of the catalogue. First failure's
// result.
RC demo_FillRepair(std::int32_t db);
