// The work context of one calculation run.
//
// Invariants:
// - g_pSklContext points at the context of the run in progress, or is null
//   between runs. skl_Main sets it at the start of a run and clears it at
//   its end; a nested run (skl_NestedRun) saves the outer pointer, runs on a
//   context of its own and puts the outer pointer back.
// - g_sklRunOk is 1 from the start of a run until the first reported error
//   or a cancel (skl_LogErr, skl_CheckSqlError, skl_ShowProgress); every
//   later stage of the run is then skipped.
// - The context owns its result-row lists, hint lists and input positions;
//   the case tree and the options row stay the caller's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "repair/skl_dvn.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrxlan.h"

struct t_NdKVRRKAKT;
struct t_KVRRKOAS;
struct t_KVRRLLPO;
struct t_SklHinweisList;
struct t_SklLack;
struct t_SklLogikCache;

// Settings of the run: country row, number formats and switches (filled by
// skl_LandFormate).
struct t_SklSettings {
  t_KVRRXLAN xlan;             // the reference country's row
  t_KVRRKAIS kais;             // the case's calculation settings
  char decimalSign = ',';
  char thousandsSign = '.';
  char dateSign = '.';
  char euro = ' ';             // XLAN_KZ_EURO
  std::string currency;        // currency text of the run ("EUR", the local currency, or empty)
  int minDecimals = 2;
  int maxDecimals = 4;
  std::string amountFormat = "%0.2f";
  std::string zeroText = "0,00";
  bool optiRows = false;       // optimised rows are stored
};

// One row list of the run: rows in the order they were appended and the
// line counters of its blocks.
struct t_SklKadkList {
  std::vector<t_KVRRKADK> rows;
  std::int16_t counters[35] = {};
};

// One input position of the order (read from the case's KVRRKADV rows).
struct t_SklInpDvn {
  std::int16_t active = 1;     // 0: dropped by a filter step
  std::int16_t lnr = -1;       // running number of the position (KADV_LNR_DVN)
  std::int32_t dvn = 0;        // catalogue position; 0 for a free position
  char rc = '\0';              // repair code
  double price = -1;           // entered part price; -1 none
  double time = -1;            // entered time; -1 none
  std::int16_t workStep = -1;  // KADV_KZ_RS; -1 none
  std::int16_t workKind = -1;  // KADV_KZ_ARBA; -1 none
  double quantity = 0;         // KADV_ME
  double multiplier = -1;      // KADV_MULT; -1 none
  char inputKind = ' ';        // KADV_KZ_EINGABE
  char priceMark = 'E';        // KADV_KZ_PREIS, "E" when NULL
  double percent = 0;          // KADV_ET_AB_PR: deduction or discount percentage of a part
  std::string text;            // KADV_ZU_BES_DVN without trailing blanks
  std::string part;            // KADV_ET_AP without trailing blanks
};

// One element of the calculation list: a part, a labour or a paint work of
// a position, with its amount.
struct t_SklKalk {
  // Part lines, labour, paint; deductible parts (repair code 'K') and risk
  // parts (repair code 'R') are listed apart from the parts.
  enum Kind { Part, Labour, Paint, Deduction, Risk } kind = Part;
  std::int32_t dvn = 0;
  char rc = ' ';
  std::int16_t lnr = -1;       // input line of its position
  std::string text;            // the line's text
  std::string code;            // part number, labour position, or a free position's code
  double quantity = 1;         // parts
  double unitPrice = 0;        // parts
  bool hasPrice = false;       // parts: a price was found or entered
  double units = 0;            // labour and paint units; free positions: hundredths of an hour
  bool hundredths = false;     // units of a free position are hundredths of an hour
  std::int8_t workKind = 0;    // labour: 1 mechanics, 2 body, 3 electrics
  bool entered = false;        // price or time entered by the user
  char role = ' ';             // paint: island role ('H' main, 'N' representative, 'A' member)
  double percent = 0;          // deductible and risk parts: their percentage
  double amount = 0;
  std::shared_ptr<const t_KVRRLLPO> llpo;  // paint elements: their paint logic row
};

// Sums of the result lines of one run kind.
struct t_SklSums {
  double parts = 0;
  double labour = 0;
  double paint = 0;
  double other = 0;         // incidental costs
  double deduction = 0;     // remaining amounts of the deductible parts
  double risk = 0;          // risk parts
  double riskDiscount = 0;  // discounts on the risk parts
};

// An optimisation position of the vehicle's sub type with its thresholds
// (position -1: none), for the optimised run.
struct t_SklOpti {
  std::int32_t dvn = -1;
  char rc = ' ';
  double low = -1;   // threshold without optimisation (HTUT_SWOO_n)
  double high = -1;  // threshold with optimisation (HTUT_SWMO_n)
};

struct t_SklContext {
  t_NdKVRRKAKT* tree = nullptr;        // list mode: the case, read and appended to
  const t_KVRRKOAS* options = nullptr; // the calculation-options row
  bool listMode = false;
  std::int16_t mode = 0;               // 0 normal, 1 replacement comparison, 2 labour distribution
  std::int32_t dbRef = -1;             // reference database
  std::int32_t dbCase = -1;            // customer database
  char az[13] = {};
  char refLkz[4] = "D  ";
  char refSpr[4] = "D  ";
  char progLkz[4] = "D  ";
  char kalkLand[4] = "D  ";            // calculation country (the logic country)
  char runKind = 'N';                  // 'N' normal, 'O' optimised, 'G' glass
  char phase = ' ';                    // 'I' input check, 'P' calculation list
  char kalkArt = ' ';                  // paint cost method: 'P' point method; 'B', 'C' material variants; 'M' material by points
  bool cancelled = false;

  // The vehicle of the order.
  std::int8_t fza = 0;
  std::int16_t hst = 0;
  std::int16_t ht = 0;
  std::int16_t ut = 0;
  std::int16_t buildPeriod = 0;        // build period the logic is searched with (9999: none given)
  std::string paintKind;               // KAFH_LACKART
  std::int32_t avLowest = 0;           // lowest country equipment code (constant 25)
  std::int32_t avLength = 0;           // equipment-code length (constant 88)
  t_SklOpti opti[2];                   // the sub type's optimisation positions
  std::vector<std::int32_t> avs;       // the AVs the vehicle has (valid entries of the AV logic)
  std::int16_t phantom = 0;            // 1: the vehicle's names are not the catalogue's

  // Labour and paint rates of the order, per hour.
  double rateMechanics = 0;
  double rateBody = 0;
  double rateElectrics = 0;
  double ratePaint = 0;
  double unitsPerHour = 10;            // labour units per hour of the make
  double paintUnitsPerHour = 10;       // paint units per hour of the make
  int labourDecimals = 0;              // decimals of printed labour units
  int paintDecimals = 0;               // decimals of printed paint units
  double vatRate = 0;

  t_SklSettings set;
  std::vector<t_SklInpDvn> inputs;

  t_SklKadkList variables;             // kinds 0 and 2 of blocks 98 and 99
  std::int16_t varCounter99 = 1;
  std::int16_t varCounter98 = 1;
  t_SklKadkList kinds[3];              // kinds 1 (normal), 2 (optimised), 3 (glass)
  std::int16_t numberColumnCount5 = 0;
  std::int16_t numberColumnCount7 = 0;

  std::vector<t_SklKalk> kalk;         // calculation list of the variant
  t_SklDvnArray dvns;                  // work positions of the variant's logic run
  std::vector<t_SklDvn> saved;         // the input positions, as the normal run saw them
  std::int32_t glassParts = 0;         // positions of the normal run with a glass part
  t_SklSums sums;
  double repairNet = 0;                // net repair total of the normal run
  double discountTotal = 0;            // total of the normal run's discount lines
  std::int32_t resultLines = 0;        // lines written by the calculation list of the variant

  t_SklContext();
  ~t_SklContext();
  t_SklContext(const t_SklContext&) = delete;
  t_SklContext& operator=(const t_SklContext&) = delete;

  // The hint lists of the run: normal, optimised, third (Italian).
  std::unique_ptr<t_SklHinweisList> hints[3];
  // The logic lookups made in the run (skl_logik.h).
  std::unique_ptr<t_SklLogikCache> logik;
  // The paint section's state of the run (skl_lackdaten.h; made on first use).
  std::unique_ptr<t_SklLack> lack;
};

extern t_SklContext* g_pSklContext;
extern std::int16_t g_sklRunOk;
extern std::int16_t g_SilentMode;
