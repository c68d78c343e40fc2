// Calls of the case handle's clean-up and of the case figures into
// subsystems above this folder (condition valuation, value factors,
// correction factors, mileage correction, the new-price mileage factor, the
// variant of a case through the type-level caches, the application's help).
// app/ wires each one whose subsystem is built; until then a call fails loudly: RC_NOTWIRED,
// the last error text names the missing part, once per run a line on
// standard error.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;
struct t_KVRRKAFH;
struct t_KVRRHTUV;

struct az_Calls {
  // c_ZustandBewertung on the tree with the new-valuation flag given, its
  // results transferred into the valuation-figures row (KAFZ); the case's
  // tyre rows are read, never written.
  RC (*conditionValuation)(t_NdKVRRKAKT* tree, bool neu);
  // c_KXWBF01 (parent, tree, 0) and its Init, not shown: the case's costs,
  // trade margins and stock days computed into the tree.
  RC (*valueFactors)(t_NdKVRRKAKT* tree, Window* parent);
  // Kxg_GetKorrFaktoren: the correction factor of the vehicle data (sum of
  // the two percentages minus 100, kept between 70 and 130).
  RC (*korrFaktoren)(const t_KVRRKAFH* kafh, std::int16_t* factor);
  // c_KmKorrRechner of the case: the percentage for a mileage (-1 when it
  // lies above the table) and the table's largest mileage.
  RC (*kmKorr)(const t_NdKVRRKAKT* tree, std::int32_t mileage, double* percent, std::int32_t* largest);
  // g_NpKmFaktor: the new-price dialog's mileage factor for a mileage and
  // the case (1 to 13) of its rules that applied.
  RC (*npKmFaktor)(std::int32_t mileage, double* factor, std::int16_t* ruleCase);
  // Kxg_FindHtuvOfAz: the variant row of the case through the type-level
  // caches (type keys and the case's equipment).
  RC (*findHtuvOfAz)(const t_NdKVRRKAKT* tree, t_KVRRHTUV* row);
  // Kxg_FindHtuvOfKey: the same for a valuation-key text.
  RC (*findHtuvOfKey)(const char* key, t_KVRRHTUV* row);
  // cv2_KXApplication::SetHelpFile around showing the help: shows the help
  // file of that name and switches back to the previous one.
  RC (*showHelpFile)(const char* name);
};

// Wires the parts in (null members unwire them).
void az_Wire(const az_Calls& calls);

RC az_CallConditionValuation(t_NdKVRRKAKT* tree, bool neu);
RC az_CallValueFactors(t_NdKVRRKAKT* tree, Window* parent);
RC az_CallKorrFaktoren(const t_KVRRKAFH* kafh, std::int16_t* factor);
RC az_CallKmKorr(const t_NdKVRRKAKT* tree, std::int32_t mileage, double* percent, std::int32_t* largest);
RC az_CallNpKmFaktor(std::int32_t mileage, double* factor, std::int16_t* ruleCase);
RC az_CallFindHtuvOfAz(const t_NdKVRRKAKT* tree, t_KVRRHTUV* row);
RC az_CallFindHtuvOfKey(const char* key, t_KVRRHTUV* row);
RC az_CallShowHelpFile(const char* name);
