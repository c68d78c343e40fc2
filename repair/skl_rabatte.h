// Discounts of a calculation run: on the parts (percentage), on the labour
// (an amount, or a percentage) and on the paint (an amount, or a
// percentage), from the case's parts-pricing and paint-rate rows, each on
// its section total, and the discount total with its VAT.
#pragma once

#include "base/ut_rc.h"

// The section totals the discounts are taken on.
struct t_SklRabattBasis {
  double net = 0;         // the net repair cost (base of the whole-repair discount)
  bool normalRun = true;
  double parts = 0;       // parts lines
  double smallParts = 0;  // small parts charged on them
  double labour = 0;      // labour lines
  double paint = 0;       // paint lines
  bool smallPartsFromLabour = false;  // small parts are a share of the labour (then not discounted)
};

// The discount values of the case's remark 15: "|"-separated, each at most
// 19 characters, the country's decimal sign read as a point; an empty or
// absent position keeps its default.
struct t_SklBemerkung15 {
  double fixedLabour = 0;    // 1: fixed labour amount (Switzerland)
  double partsLumpSum = 0;   // 2: parts lump sum
  double partsAmount = 0;    // 3: parts discount amount, normal run
  double partsAmountOpti = 0;  // 4: the same, optimised run
  double wholeAmount = 0;    // 5: discount amount on the whole repair
  double wholePercent = 0;   // 6: discount percentage on the whole repair
  int labourPercent = -1;    // 7: set-up labour percentage
};
// Reads the remark text. RC_FAIL (nothing taken) for a value longer than 19
// characters, more than seven values, or a value that is no number: a
// discount must not be dropped or cut unseen.
RC skl_Bemerkung15Lesen(const char* text, char decimalSign, t_SklBemerkung15* out);

// The discount settings of the run; a setting is used only when set.
struct t_SklRabattEinst {
  t_SklBemerkung15 remark;
  bool partsPercentSet = false;
  double partsPercent = 0;     // KAFE_WV_ET_PR (optimised run: _ROH_)
  bool labourSet = false;
  double labour = 0;           // KAFE_WV_ET_AL: > 0 an amount, < 0 a percentage with its sign turned
  bool labourPercentSet = false;
  double labourPercent = 0;    // KAFE_WV_ET_P_A: a percentage that takes precedence
  bool paintSet = false;
  double paint = 0;            // KAFL_LMW_TEI: an amount
  bool paintPercentSet = false;
  double paintPercent = 0;     // KAFL_LMW_TEI_PR
};

// One discount kind: percentage (0 for an amount), base, discount.
struct t_SklRabatt {
  double percent = 0;
  double base = 0;
  double amount = 0;
};

struct t_SklRabatte {
  t_SklRabatt whole;  // on the whole repair (normal run only)
  t_SklRabatt parts, labour, paint;
  double total = 0;   // sum of the discounts
  double vat = 0;     // VAT on the total
  double gross = 0;   // total + VAT
};

// The discounts; every amount rounded to cents with the base rounding. A
// discount on the whole repair replaces the parts, labour and paint
// discounts; a parts lump sum replaces the parts discount, a fixed labour
// amount the labour discount.
t_SklRabatte skl_RabatteBerechnen(const t_SklRabattBasis& basis, const t_SklRabattEinst& einst, double vatRate);

// The discounts of the context's run from the case's rows, written as
// text-block variables (RAB_PAUS_ET/_AL/_LO with _NFA and _PR, RAB_SUM_*)
// with the run's suffix. 0 or the variable writer's result.
RC skl_Rabatte(const t_SklRabattBasis& basis, t_SklRabatte* out);
