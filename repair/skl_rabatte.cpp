#include "repair/skl_rabatte.h"

#include <cstdlib>
#include <string>

#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafl.h"

namespace {

double Cents(double v) { return ut_Round(v, 2); }

// An amount setting gives the discount itself; otherwise a percentage gives
// it on the base.
t_SklRabatt Kind(double base, bool amountSet, double amount, bool percentSet, double percent) {
  t_SklRabatt r;
  r.base = Cents(base);
  if (amountSet && amount > 0) {
    r.amount = Cents(amount);
  } else if (percentSet && percent > 0) {
    r.percent = percent;
    r.amount = Cents(r.base * percent / 100.0);
  }
  return r;
}

RC Write(const char* name, const std::string& value, const char* suffix) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

RC WriteKind(const char* name, const t_SklRabatt& r, const char* suffix) {
  if (r.amount == 0) return RC_OK;
  const std::string n = name;
  RC rc = RC_OK;
  if (r.percent > 0) {
    rc = Write((n + "_NFA").c_str(), skl_FormatNumber(r.percent, 2, true), suffix);
    if (rc == RC_OK) rc = Write(name, skl_FormatNumber(r.base, 2, true), suffix);
  }
  if (rc == RC_OK) rc = Write((n + "_PR").c_str(), skl_FormatNumber(r.amount, 2, true), suffix);
  return rc;
}

}  // namespace

RC skl_Bemerkung15Lesen(const char* text, char decimalSign, t_SklBemerkung15* out) {
  if (!text || !out) return RC_PARAM;
  t_SklBemerkung15 values;
  double* decimals[] = {&values.fixedLabour, &values.partsLumpSum, &values.partsAmount, &values.partsAmountOpti,
                        &values.wholeAmount, &values.wholePercent};
  std::string all = text;
  while (!all.empty() && all.back() == ' ') all.pop_back();
  std::size_t position = 0, start = 0;
  while (start <= all.size() && !all.empty()) {
    const std::size_t bar = all.find('|', start);
    std::string value = all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(value.begin());
    if (position >= 7 || value.size() > 19) return RC_FAIL;
    if (!value.empty()) {
      for (char& ch : value)
        if (ch == decimalSign) ch = '.';
      char* end = nullptr;
      if (position < 6) {
        *decimals[position] = std::strtod(value.c_str(), &end);
      } else {
        values.labourPercent = static_cast<int>(std::strtol(value.c_str(), &end, 10));
      }
      if (!end || *end != '\0') return RC_FAIL;
    }
    ++position;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  *out = values;
  return RC_OK;
}

t_SklRabatte skl_RabatteBerechnen(const t_SklRabattBasis& b, const t_SklRabattEinst& e, double vatRate) {
  t_SklRabatte r;
  const t_SklBemerkung15& m = e.remark;
  const bool whole = m.wholeAmount > 0 || m.wholePercent > 0;
  if (whole && b.normalRun && b.net > 0) r.whole = Kind(b.net, true, m.wholeAmount, true, m.wholePercent);
  const double partsBase = b.smallPartsFromLabour ? b.parts : b.parts + b.smallParts;
  if (!whole && m.partsLumpSum == 0) {
    const double amount = b.normalRun ? m.partsAmount : m.partsAmountOpti;
    r.parts = Kind(partsBase, amount != 0, amount, e.partsPercentSet, e.partsPercent);
  }
  // Labour: a positive value is an amount, a negative one a percentage; a
  // percentage of its own takes precedence over the latter.
  bool percentSet = e.labourSet && e.labour < 0;
  double percent = percentSet ? -e.labour : 0;
  if (e.labourPercentSet) {
    percentSet = true;
    percent = e.labourPercent;
  }
  if (!whole && m.fixedLabour == 0)
    r.labour = Kind(b.labour, e.labourSet && e.labour > 0, e.labour, percentSet, percent);
  if (!whole) r.paint = Kind(b.paint, e.paintSet, e.paint, e.paintPercentSet, e.paintPercent);
  r.total = Cents(r.whole.amount + r.parts.amount + r.labour.amount + r.paint.amount);
  r.vat = Cents(r.total * vatRate / 100.0);
  r.gross = Cents(r.total + r.vat);
  return r;
}

RC skl_Rabatte(const t_SklRabattBasis& basis, t_SklRabatte* out) {
  t_SklContext* c = g_pSklContext;
  if (!c || !out) return skl_LogErr(RC_PARAM, "skl_Rabatte", __LINE__);
  *out = t_SklRabatte();
  const auto* kafe = c->tree ? gz_Row<t_KVRRKAFE>(c->tree->pHeads[GZ_KVRRKAFE]) : nullptr;
  const auto* kafl = c->tree ? gz_Row<t_KVRRKAFL>(c->tree->pHeads[GZ_KVRRKAFL]) : nullptr;
  if (!kafe || !kafl) return RC_OK;
  const bool opti = c->runKind == 'O';
  t_SklRabattEinst e;
  e.partsPercentSet = (opti ? kafe->KAFE_WV_ROH_PR_ind : kafe->KAFE_WV_ET_PR_ind) == 0;
  e.partsPercent = opti ? kafe->KAFE_WV_ROH_PR : kafe->KAFE_WV_ET_PR;
  e.labourSet = (opti ? kafe->KAFE_WV_ROH_AL_ind : kafe->KAFE_WV_ET_AL_ind) == 0;
  e.labour = opti ? kafe->KAFE_WV_ROH_AL : kafe->KAFE_WV_ET_AL;
  e.labourPercentSet = (opti ? kafe->KAFE_WV_ROH_P_A_ind : kafe->KAFE_WV_ET_P_A_ind) == 0;
  e.labourPercent = opti ? kafe->KAFE_WV_ROH_P_A : kafe->KAFE_WV_ET_P_A;
  e.paintSet = (opti ? kafl->KAFL_LMW_ROH_ind : kafl->KAFL_LMW_TEI_ind) == 0;
  e.paint = opti ? kafl->KAFL_LMW_ROH : kafl->KAFL_LMW_TEI;
  e.paintPercentSet = (opti ? kafl->KAFL_LMW_ROH_PR_ind : kafl->KAFL_LMW_TEI_PR_ind) == 0;
  e.paintPercent = opti ? kafl->KAFL_LMW_ROH_PR : kafl->KAFL_LMW_TEI_PR;
  for (const t_NdKVRRTab* n = c->tree->pHeads[GZ_KVRRKABE]; n && n->pData; n = n->pNext) {
    const auto* remark = static_cast<const t_KVRRKABE*>(n->pData);
    if (remark->KABE_LNR != 15) continue;
    if (skl_Bemerkung15Lesen(remark->KABE_BEM, c->set.decimalSign, &e.remark) != RC_OK)
      return skl_LogErr(RC_FAIL, "skl_Rabatte", __LINE__);
  }
  *out = skl_RabatteBerechnen(basis, e, c->vatRate);
  const char* suffix = skl_GetTBVarExt();
  // The whole-repair discount given as an amount is the case's, not the
  // run's: it is written without suffix.
  RC rc = WriteKind("RAB_PAUS_GES", out->whole, out->whole.percent > 0 ? suffix : "");
  if (rc == RC_OK) rc = WriteKind("RAB_PAUS_ET", out->parts, suffix);
  if (rc == RC_OK) rc = WriteKind("RAB_PAUS_AL", out->labour, suffix);
  if (rc == RC_OK) rc = WriteKind("RAB_PAUS_LO", out->paint, suffix);
  if (rc == RC_OK && out->total != 0) {
    rc = Write("RAB_SUM_NET_PR", skl_FormatNumber(out->total, 2, true), suffix);
    if (rc == RC_OK) rc = Write("RAB_SUM_MWST", skl_FormatNumber(out->vat, 2, true), suffix);
    if (rc == RC_OK) rc = Write("RAB_SUM_BRT_PR", skl_FormatNumber(out->gross, 2, true), suffix);
  }
  return rc;
}
