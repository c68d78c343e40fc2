#include "repair/skl_kalk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_gutachten.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackeingabe.h"
#include "repair/skl_lackierung.h"
#include "repair/skl_lackref.h"
#include "repair/skl_lackstru.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_rabatte.h"
#include "repair/skl_rcmap.h"
#include "repair/skl_string.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafe.h"

namespace {

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

double LabourRate(const t_SklContext& c, std::int8_t kind) {
  return kind == 1 ? c.rateMechanics : kind == 3 ? c.rateElectrics : c.rateBody;
}

char KindLetter(std::int8_t kind) { return kind == 1 ? 'M' : kind == 3 ? 'E' : 'K'; }

// Copies a text into a column, cut to its width.
template <std::size_t N>
void Copy(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
}

t_KVRRKADK NewRow(const t_SklContext& c, std::int8_t block, const t_SklKalk& k, const char* lineKind) {
  t_KVRRKADK row;
  (void)sql_KVRRKADK_Init(&row);
  std::memcpy(row.KADK_AZ, c.az, sizeof row.KADK_AZ - 1);
  row.KADK_KZ_TYP = static_cast<std::int8_t>(c.runKind == 'O' ? 2 : c.runKind == 'G' ? 3 : 1);
  row.KADK_BLOCK = block;
  Copy(row.KADK_KZ_ZEILE, lineKind);
  if (k.dvn > 0) {
    char dvn[16];
    std::snprintf(dvn, sizeof dvn, "%05d", static_cast<int>(k.dvn));
    skl_PutText(row.KADK_FELD_1, row.KADK_FELD_1_ind, dvn);
  }
  skl_PutText(row.KADK_FELD_2, row.KADK_FELD_2_ind, std::string(1, k.rc));
  skl_PutText(row.KADK_FELD_3, row.KADK_FELD_3_ind, k.code);
  skl_PutText(row.KADK_FELD_4, row.KADK_FELD_4_ind, k.text);
  skl_PutText(row.KADK_RC_KUERZEL, row.KADK_RC_KUERZEL_ind, skl_GetRCBenennung(k.rc));
  return row;
}

RC WriteElement(t_SklContext& c, t_SklKalk& k) {
  t_KVRRKADK row;
  switch (k.kind) {
    case t_SklKalk::Part: {
      k.amount = k.hasPrice ? ut_Round(k.unitPrice * k.quantity, 2) : 0;
      row = NewRow(c, 20, k, "ET");
      skl_PutText(row.KADK_FELD_5, row.KADK_FELD_5_ind, Fixed(k.quantity, 2));
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, k.hasPrice ? Fixed(k.amount, 2) : std::string("?"));
      if (k.entered) skl_PutText(row.KADK_FELD_10, row.KADK_FELD_10_ind, "*");
      c.sums.parts += k.amount;
      break;
    }
    case t_SklKalk::Labour: {
      if (!k.hundredths) skl_RundAw(SKL_AW_LOHN, &k.units);
      const double hours = k.hundredths ? k.units / 100.0 : k.units / c.unitsPerHour;
      k.amount = ut_Round(hours * LabourRate(c, k.workKind), 2);
      row = NewRow(c, 30, k, "AL");
      skl_PutText(row.KADK_FELD_5, row.KADK_FELD_5_ind, std::string(1, KindLetter(k.workKind)));
      skl_PutText(row.KADK_FELD_7, row.KADK_FELD_7_ind, Fixed(k.units, k.hundredths ? 0 : skl_AwDezimalen(SKL_AW_LOHN)));
      if (k.hundredths) skl_PutText(row.KADK_FELD_8, row.KADK_FELD_8_ind, "*");
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, Fixed(k.amount, 2));
      c.sums.labour += k.amount;
      break;
    }
    case t_SklKalk::Paint:
      return RC_OK;  // the paint section writes the paint block
    case t_SklKalk::Deduction: {
      // Price (a catalogue price with the firm's part surcharge), the
      // deduction percentage and the remaining amount.
      double price = k.hasPrice ? ut_Round(k.unitPrice * k.quantity, 2) : 0;
      const auto* kafe = c.tree ? gz_Row<t_KVRRKAFE>(c.tree->pHeads[GZ_KVRRKAFE]) : nullptr;
      if (!k.entered && kafe && kafe->KAFE_AUFSCHLAG_ind == 0)
        price = ut_Round(price * (1 + kafe->KAFE_AUFSCHLAG / 100.0), 2);
      const double percent = k.percent > 0 ? k.percent : 0;
      k.amount = ut_Round((1 - percent / 100.0) * price, 2);
      row = NewRow(c, 45, k, "SP");
      skl_PutText(row.KADK_FELD_5, row.KADK_FELD_5_ind, Fixed(price, 2));
      if (percent > 0) skl_PutText(row.KADK_FELD_7, row.KADK_FELD_7_ind, Fixed(percent, 2));
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, Fixed(k.amount, 2));
      c.sums.deduction += k.amount;
      break;
    }
    case t_SklKalk::Risk: {
      k.amount = k.hasPrice ? ut_Round(k.unitPrice * k.quantity, 2) : 0;
      row = NewRow(c, 55, k, "SP");
      skl_PutText(row.KADK_FELD_5, row.KADK_FELD_5_ind, Fixed(k.quantity, 2));
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, k.hasPrice ? Fixed(k.amount, 2) : std::string("?"));
      c.sums.risk += k.amount;
      RC rc = skl_InsertDsInKadk(&row, SKL_ZERO_FELD5);
      ++c.resultLines;
      if (rc != RC_OK || k.percent <= 0 || !k.hasPrice) return rc;
      // The discount on a risk part: a row of its own.
      const double discount = ut_Round(k.percent / 100.0 * k.amount, 2);
      row = NewRow(c, 60, k, "SP");
      skl_PutText(row.KADK_FELD_5, row.KADK_FELD_5_ind, Fixed(k.amount, 2));
      skl_PutText(row.KADK_FELD_7, row.KADK_FELD_7_ind, Fixed(k.percent, 2));
      skl_PutText(row.KADK_FELD_9, row.KADK_FELD_9_ind, Fixed(discount, 2));
      c.sums.riskDiscount += discount;
      return skl_InsertDsInKadk(&row, 0);
    }
  }
  ++c.resultLines;
  // A part line without quantity shows none; labour lines keep their kind.
  return skl_InsertDsInKadk(&row, k.kind == t_SklKalk::Part ? SKL_ZERO_FELD5 : 0);
}

bool HasKind(const t_SklContext& c, t_SklKalk::Kind kind) {
  return std::any_of(c.kalk.begin(), c.kalk.end(), [kind](const t_SklKalk& k) { return k.kind == kind; });
}

RC Sum(const char* name, double value, const char* suffix) {
  const std::string text = skl_FormatNumber(value, 2, true);
  return skl_InsertTbVarInKadk(name, text.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

bool Country(const t_SklContext& c, const char* code) { return std::strncmp(c.kalkLand, code, 3) == 0; }

// Small parts charged as a share of the labour (Switzerland, Austria,
// Poland): a percentage of the labour sum, capped by the firm's maximum
// (not in Poland) and, in Austria, raised to its minimum; in Austria the
// minimum also stands alone when no percentage is set. 0 or the variable
// writer's result; *sum the small-parts amount.
RC SmallParts(const t_SklContext& c, const char* suffix, double* sum) {
  *sum = 0;
  const bool austria = Country(c, "A  ");
  if (!austria && !Country(c, "CH ") && !Country(c, "PL ")) return RC_OK;
  const auto* kafe = c.tree ? gz_Row<t_KVRRKAFE>(c.tree->pHeads[GZ_KVRRKAFE]) : nullptr;
  if (!kafe || c.runKind == 'G') return RC_OK;
  const bool hasLohn = kafe->KAFE_KLT_LOHN_ind == 0;
  const bool hasMin = kafe->KAFE_KLT_MIN_ind == 0;
  bool charged = false;
  std::string percent;
  if (hasLohn && kafe->KAFE_KLT_LOHN != 0 && c.sums.labour > 0) {
    double p = kafe->KAFE_KLT_LOHN;
    double m = c.sums.labour * p / 100.0;
    if (kafe->KAFE_KLT_MAX_ind == 0 && kafe->KAFE_KLT_MAX < m && !Country(c, "PL ")) {
      m = kafe->KAFE_KLT_MAX;
      if (austria) p = 0;
    }
    if (austria && hasMin && kafe->KAFE_KLT_MIN > m) {
      m = kafe->KAFE_KLT_MIN;
      p = 0;
    }
    if (p > 0) percent = skl_FormatNumber(p, 2, false);
    *sum = ut_Round(m, 2);
    charged = true;
  }
  const bool anyParts = c.sums.parts > 0 || std::any_of(c.kalk.begin(), c.kalk.end(), [](const t_SklKalk& k) {
                          return k.kind == t_SklKalk::Part;
                        });
  if (austria && anyParts && hasMin && kafe->KAFE_KLT_MIN > 0 &&
      ((kafe->KAFE_KLT_REP_ET_ind != 0 && !hasLohn) || (hasLohn && kafe->KAFE_KLT_LOHN == 0))) {
    percent.clear();
    *sum = ut_Round(kafe->KAFE_KLT_MIN, 2);
    charged = true;
  }
  if (!charged) return RC_OK;
  RC rc = skl_InsertTbVarInKadk("ET_SUM_KL_LOHN", "J", SKL_VALUE_GIVEN, suffix, 99);
  if (rc == RC_OK) rc = skl_InsertTbVarInKadk("ET_SUM_KL_PROZ", percent.c_str(), SKL_VALUE_GIVEN, suffix, 99);
  if (rc == RC_OK) rc = Sum("ET_SUM_KL_PR", *sum, suffix);
  return rc;
}

// The paint section over the paint elements of the list; the paint list
// and the paint row sets are dropped afterwards, also on a failure.
RC Lack(t_SklContext& c) {
  t_SklLack* lack = skl_Lack();
  skl_LackLaufInit(lack);
  t_SklLackKalkListe kalk;
  t_SklLackListe list;
  std::int16_t count = 0;
  RC rc = skl_LackKalkAusListe(&kalk);
  if (rc == RC_OK) rc = skl_LackEingabe(&kalk);
  if (rc == RC_OK && lack->pDlar.empty()) rc = skl_HoleDlarDaten();
  if (rc == RC_OK) rc = skl_AllocLackStru(&list, &count, kalk, c.kalkArt);
  if (rc == RC_OK && count == 0) rc = skl_InsertTbVarInKadk("LL_SUM_GES", "", SKL_VALUE_GIVEN, skl_GetTBVarExt(), 99);
  else if (rc == RC_OK) rc = skl_Lackierung(&list, &count, &kalk);
  c.sums.paint = lack->dLackSumme;
  c.resultLines += lack->sAnzKalkZeilen;
  lack->pDlaz.clear();
  lack->pDlzh.clear();
  return rc;
}

}  // namespace

RC skl_KalkList() {
  t_SklContext* c = g_pSklContext;
  if (!c) return skl_LogErr(RC_PARAM, "skl_KalkList", __LINE__);
  c->sums = t_SklSums();
  c->resultLines = 0;
  RC rc = RC_OK;
  if (skl_ShowProgress(0, 70, 85) != RC_OK) return RC_CANCEL;
  for (t_SklKalk& k : c->kalk)
    if ((rc = WriteElement(*c, k)) != RC_OK) return rc;
  if ((rc = Lack(*c)) != RC_OK) return rc;
  (void)skl_ShowProgress(0, 100, 100);
  // The sums add the rounded line amounts, so a total is the sum of the
  // lines it prints.
  const char* suffix = skl_GetTBVarExt();
  double smallParts = 0;
  if ((rc = SmallParts(*c, suffix, &smallParts)) != RC_OK) return rc;
  const double partsTotal = ut_Round(c->sums.parts + smallParts, 2);
  if ((rc = Sum("ET_SUM_GES", partsTotal, suffix)) != RC_OK) return rc;
  double incidental = 0;
  if ((rc = skl_Nebenkosten(&incidental)) != RC_OK) return rc;
  c->sums.other = incidental;
  const double net = ut_Round(partsTotal + incidental + c->sums.labour + c->sums.paint, 2);
  const double vat = ut_Round(net * c->vatRate / 100.0, 2);
  t_SklRabattBasis basis;
  basis.net = net;
  basis.normalRun = c->runKind == 'N';
  basis.parts = c->sums.parts;
  basis.smallParts = smallParts;
  basis.smallPartsFromLabour = smallParts > 0;
  basis.labour = c->sums.labour;
  basis.paint = c->sums.paint;
  t_SklRabatte discounts;
  if ((rc = skl_Rabatte(basis, &discounts)) != RC_OK) return rc;
  const struct {
    const char* name;
    double value;
  } sums[] = {{"ET_SUMME", c->sums.parts}, {"AL_SUMME", c->sums.labour}, {"LL_SUMME", c->sums.paint},
              {"REP_KOST_NETTO", net},     {"MWST_SATZ", c->vatRate},    {"MWST_BETRAG", vat},
              {"REP_KOST_BRT", ut_Round(net + vat, 2)}};
  for (const auto& s : sums)
    if ((rc = Sum(s.name, s.value, suffix)) != RC_OK) return rc;
  // The deductible and risk parts, each with its VAT and gross.
  const double deduction = ut_Round(c->sums.deduction, 2);
  const double deductionVat = ut_Round(deduction * c->vatRate / 100.0, 2);
  const struct {
    const char* prefix;
    double net;
    bool any;
  } apart[] = {{"ABZ", deduction, HasKind(*c, t_SklKalk::Deduction)},
               {"RIS1", c->sums.risk, HasKind(*c, t_SklKalk::Risk)},
               {"RIS2", c->sums.riskDiscount, HasKind(*c, t_SklKalk::Risk)}};
  for (const auto& a : apart) {
    if (!a.any) continue;
    const double n = ut_Round(a.net, 2);
    const double v = ut_Round(n * c->vatRate / 100.0, 2);
    const std::string p = a.prefix;
    rc = Sum((p + "_SUM_NET_PR").c_str(), n, suffix);
    if (rc == RC_OK) rc = Sum((p + "_SUM_MWST").c_str(), v, suffix);
    if (rc == RC_OK) rc = Sum((p + "_SUM_BRT_PR").c_str(), ut_Round(n + v, 2), suffix);
    if (rc != RC_OK) return rc;
  }
  // The end sums corrected by the discounts and the deductible parts.
  if (discounts.total != 0 || deduction != 0) {
    const double correctedNet = ut_Round(net - discounts.total - deduction, 2);
    const double correctedVat = ut_Round(vat - discounts.vat - deductionVat, 2);
    rc = Sum("KOR_REP_NET_PR", correctedNet, suffix);
    if (rc == RC_OK) rc = Sum("KOR_REP_MWST", correctedVat, suffix);
    if (rc == RC_OK) rc = Sum("KOR_REP_BRT_PR", ut_Round(correctedNet + correctedVat, 2), suffix);
    if (rc != RC_OK) return rc;
  }
  // The report variables once, with the totals of the normal run.
  if (c->runKind == 'N') {
    c->repairNet = net;
    c->discountTotal = discounts.total;
    if ((rc = skl_GutachtenTB()) != RC_OK) return rc;
  }
  // The prints look for a calculation of the run by this variable.
  if (c->resultLines > 0 && (rc = skl_InsertTbVarInKadk("EXIST_KALK", "J", SKL_VALUE_GIVEN, suffix, 99)) != RC_OK)
    return rc;
  if (c->runKind != 'N') return RC_OK;
  return skl_InsertTbVarInKadk("WAEHRUNG", c->set.currency.c_str(), SKL_VALUE_GIVEN, "", 99);
}
