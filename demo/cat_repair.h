// The made-up repair world of the catalogue: repair codes, positions, the
// spare-part, labour and paint logic of a few vehicle types, part prices and
// texts, paint data and the VAT rates. Tests compute their expected lines
// from the figures named here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "demo/cat_vehicles.h"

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
  const char* glass;       // glass mark of the spare-part header ('J', 'U'); null: none
};

// Paint material units of a paint position's main work, per paint unit
// (bumper: 11 units).
constexpr double kDemoPaintMatJeEinheit = 0.5;
// Material points of a paint position for the point method, per paint unit
// of its main work (bumper 22 units: 11 points).
constexpr double kDemoPaintPunkteJeEinheit = 0.5;
// Painted area of a paint position in dm2, per paint unit (bumper: 33 dm2).
constexpr double kDemoPaintFlaecheJeEinheit = 1.5;

// Paint units of a position painted as a member of a paint island (its
// first secondary work) and as the representative of a further island (its
// second secondary work), as shares of its main paint units.
constexpr double kDemoPaintVaShare = 0.5;
constexpr double kDemoPaintVnShare = 0.8;

// The logic rules of the repair world (every repair type has them):
// - replacing the bumper includes the number-plate holder (parts and
//   labour), and painting the bumper includes painting the holder;
// - replacing the hood needs its hinge, which it does not include;
// - replacing the fender includes the labour of the wheel-arch liner, not
//   the liner itself;
// - the windscreen (glass mark 'U') includes its adhesive set, except in the
//   glass run, where the adhesive set is calculated instead;
// - the headlamp's labour is 3 units instead of 6 when the bumper is
//   replaced too (preliminary work, labour position "SWL-100V");
// - the fender can be entered as a deductible part (repair code 'K'), the
//   hood as a risk part (repair code 'R'), with the parts of their 'E' logic;
// - bumper and fender adjoin each other for paint; the hood lists the
//   fender as adjoining, but not the other way round.
constexpr std::int32_t kDemoBumper = 10100, kDemoPlateHolder = 10150, kDemoFender = 10200, kDemoArchLiner = 10210,
                       kDemoHood = 10300, kDemoHinge = 10310, kDemoHeadlamp = 20100, kDemoWindscreen = 40100,
                       kDemoAdhesive = 40110;
constexpr double kDemoHeadlampPrelimAw = 3;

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
// cars in the catalogue (by make and main type), so the repair
// world names only types that the catalogue has.
struct t_DemoRepairType {
  std::int16_t make;
  std::int16_t mainType;
};
// The repair world's vehicle kind in the vehicle catalogue's own numbering
// (a case's KAFH_FZA), distinct from the valuation kinds of the catalogue's
// cars (kCatKindCar) whose types it takes.
constexpr std::int8_t kDemoRepairKind = 1;
constexpr std::size_t kDemoRepairTypes = 4;
// A numbered constant of the repair data (KVRRXLKO): a negative value,
// minimum or maximum and a null text stay NULL. The first area that writes
// a number keeps it; a later one leaves it as it is.
struct t_DemoRepairConstant {
  std::int16_t number;
  double value = -1, minimum = -1, maximum = -1;
  const char* text1 = nullptr;
  const char* text2 = nullptr;
};
RC demo_RepairConstant(std::int32_t db, const t_DemoRepairConstant& k);

// The equipment of the repair world's vehicles (sub type 1 of every repair
// type): AV, special flag ('S' standard, 'X' special, 'V' forbidden), kind
// of the make's equipment row ('M' engine, 'G' glass, 'A' other), name.
// Links: 200 and 300 include 500 (UMF); 300 is impossible with 200 (NIWE);
// 600 needs 700 (NUWE). AV 800 is standard up to build period 2999 and
// special from 3000 on.
struct t_DemoRepairAv {
  std::int32_t av;
  char flag;
  char kind;
  const char* name;
};
constexpr t_DemoRepairAv kDemoRepairAvs[] = {
    {100, 'S', 'A', "Servolenkung"},      {200, 'X', 'A', "Schiebedach"},
    {300, 'X', 'A', "Sportpaket"},        {400, 'V', 'A', "Anh\xE4ngerkupplung"},
    {500, 'X', 'G', "Frontscheibe beheizt"}, {600, 'S', 'M', "Motor 2,0 l"},
    {700, 'X', 'A', "Automatikgetriebe"}, {800, 'S', 'A', "Leichtmetallr\xE4" "der"},
};
struct t_DemoRepairAvLink {
  std::int32_t av;
  std::int8_t logic;  // 1 NIWE, 2 NUWE, 3 UMF, 4 NUMF
  std::int32_t condition;
};
constexpr t_DemoRepairAvLink kDemoRepairAvLinks[] = {{200, 3, 500}, {300, 1, 200}, {300, 3, 500}, {600, 2, 700}};
constexpr std::int16_t kDemoAvPeriodChange = 3000;
// The windscreen's spare-part row is not wanted for a vehicle with the
// heated windscreen (any-of minus group).
constexpr const char* kDemoWindscreenMinus = "(500 / 510)";

// The make list of the preparation-labour constant (91): makes 650 and 651.
constexpr const char* kDemoPreparationMakes = "Marken:::650651";

// The repair types of the catalogue in database `db`; 0 or the read's result.
RC demo_RepairTypes(std::int32_t db, std::vector<t_DemoRepairType>* types);

// Labour units per hour of the repair world's labour and paint times.
constexpr double kDemoUnitsPerHour = 10.0;
// The standard VAT rate valid today, in percent.
constexpr double kDemoVatRate = 19.0;

// The work item (HUA_2) of a position and repair code of a main type in
// every logic table of the repair world.
std::int32_t demo_RepairHua2(std::int16_t mainType, std::int32_t dvn, char rc);
// The inclusion, not-inclusion, preliminary-work and adjacency rows of one
// repair type (the rules listed above). First failure's result.
RC demo_FillRepairRules(std::int32_t db, std::int16_t make, std::int16_t mainType);

// Fills the repair world into the open reference database `db` (caller's
// transaction); needs the makes and types of the catalogue. First failure's
// result.
RC demo_FillRepair(std::int32_t db);
