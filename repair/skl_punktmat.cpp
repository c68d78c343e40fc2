#include "repair/skl_punktmat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktpos.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackspot.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrxlan.h"
#include "tables/kvrrxlko.h"
#include "users/sb_basedb.h"

namespace {

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

RC Var(const char* name, const std::string& value, const char* suffix) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

std::string Amount(double value) { return skl_LackBetragText(value, true); }

double Rounded(double value) { return ut_Round(value, static_cast<std::int16_t>(g_pSklContext->set.minDecimals)); }

// A constant with its value and first text (both required), or its
// minimum and second text.
RC Konstante(std::int16_t number, bool second, double* value, std::string* text) {
  bool complete = false;
  t_KVRRXLKO row;
  RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &row,
                     [&]() -> RC {
                       complete = second ? row.XLKO_WERT_MIN_ind == 0 && row.XLKO_TEXT_2_ind == 0
                                         : row.XLKO_WERT_ind == 0 && row.XLKO_TEXT_1_ind == 0;
                       if (!complete) return RC_OK;
                       *value = second ? row.XLKO_WERT_MIN : row.XLKO_WERT;
                       *text = second ? row.XLKO_TEXT_2 : row.XLKO_TEXT_1;
                       return RC_OK;
                     });
  if (rc == RC_OK && !complete) rc = RC_NOROW;
  return skl_LogErr(rc, "skl_PunktMaterial", __LINE__);
}

RC ToCaseCurrency(double* value) {
  const t_SklContext& c = *g_pSklContext;
  const t_KVRRKAIS* kais = skl_LackKais();
  const char from[2] = {c.set.xlan.XLAN_KZ_EURO[0], '\0'};
  const char to[2] = {kais ? kais->KAIS_KZ_WAE[0] : 'E', '\0'};
  std::int32_t ta = skl_Lack()->lTaId;
  double out = 0;
  const RC rc = IN_ConvertCurrency(*value, &out, from, to, ta >= 0 ? &ta : nullptr);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_PunktMaterial", __LINE__);
  *value = out;
  return RC_OK;
}

}  // namespace

RC skl_WaehrEuXLAN(const char* from, const char* to, t_KVRRXLAN* row) {
  auto known = [](const char* k) { return k && (std::strcmp(k, "L") == 0 || std::strcmp(k, "E") == 0); };
  if (!from || !to || !row || (!known(from) && !known(to))) return skl_LogErr(RC_PARAM, "skl_WaehrEuXLAN", __LINE__);
  if (std::strcmp(from, to) == 0) return RC_OK;
  std::int32_t ta = skl_Lack() ? skl_Lack()->lTaId : -1;
  // The record is packed: each amount is converted through a copy.
  struct {
    double value;
    std::int16_t ind;
  } v[6] = {{row->XLAN_MAT_PUNKT, row->XLAN_MAT_PUNKT_ind},   {row->XLAN_BETR_NUR, row->XLAN_BETR_NUR_ind},
            {row->XLAN_BETR_KEIN, row->XLAN_BETR_KEIN_ind},   {row->XLAN_BETR_NINU, row->XLAN_BETR_NINU_ind},
            {row->XLAN_ZBETR_NINU, row->XLAN_ZBETR_NINU_ind}, {row->XLAN_BETR_LACK, row->XLAN_BETR_LACK_ind}};
  for (auto& a : v) {
    if (a.ind != 0) continue;
    double out = 0;
    const RC rc = IN_ConvertCurrency(a.value, &out, from, to, ta >= 0 ? &ta : nullptr);
    if (rc != RC_OK) return skl_LogErr(rc, "skl_WaehrEuXLAN", __LINE__);
    a.value = out;
  }
  row->XLAN_MAT_PUNKT = v[0].value;
  row->XLAN_BETR_NUR = v[1].value;
  row->XLAN_BETR_KEIN = v[2].value;
  row->XLAN_BETR_NINU = v[3].value;
  row->XLAN_ZBETR_NINU = v[4].value;
  row->XLAN_BETR_LACK = v[5].value;
  return RC_OK;
}

RC skl_PunktMaterial(t_SklPunktParam* param, const char* suffix, const t_SklLackListe& list, short count,
                     double* material) {
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!param || !suffix || !material || !kafl || !kais) return skl_LogErr(RC_PARAM, "skl_PunktMaterial", __LINE__);
  const t_SklContext& c = *g_pSklContext;
  t_SklLack& lack = *skl_Lack();
  const t_KVRRKAVE* kave = skl_LackKave();
  const bool detail = c.options && c.options->KOAS_KZ_LL_AW[0] == 'J';
  const bool chA = skl_PunktChA();
  RC rc = RC_OK;
  double c1 = 0, ck = 0, f2 = 0, a = 0, mu = 0, v = 0, g1 = 0, g2 = 0, s1 = 0, s2 = 0, q = 0, w = 0;
  if (lack.sSpotMenge > 0 &&
      (rc = skl_SpotRepairKonstanten(nullptr, param, &s1, &s2, suffix, list, count)) != RC_OK)
    return rc;

  // The price per point and the percent on it.
  bool priceMark = false;
  if (kafl->KAFL_MAT_PUNKT_ind == 0) {
    if ((rc = Var("LL_PREIS_PRO_MP", Amount(kafl->KAFL_MAT_PUNKT), "")) != RC_OK) return rc;
    if (Country("PL ") && lack.sMpPreisStern == 1) {
      priceMark = true;
      if ((rc = Var("LL_PR_PRO_MP_KZ", "*", "")) != RC_OK) return rc;
    }
    if (kave && kave->KAVE_VV_ZINS_EF_ind == 0 && skl_DblVgl(kave->KAVE_VV_ZINS_EF, 0) == 1) {
      param->sProzProMp = static_cast<std::int16_t>(kave->KAVE_VV_ZINS_EF);
      std::string text145;
      if ((rc = Var("LL_PROZ_PRO_MP", std::to_string(param->sProzProMp), "")) != RC_OK) return rc;
      if ((rc = skl_XlkoText(145, &text145)) != RC_OK) return rc;
      if ((rc = Var("LL_PROZ_PRO_MP_T", text145, "")) != RC_OK) return rc;
      if ((rc = skl_InsertHinweisParam(56, 1, 0, 0, "%d", param->sProzProMp)) != RC_OK) return rc;
    }
  }

  // The groups.
  const double groupAmount[3] = {param->dMpPrGr1, param->dMpPrGr2, param->dMpPrGr3};
  const double groupPoints[3] = {param->dMpGr1, param->dMpGr2, param->dMpGr3};
  const std::string* groupText[3] = {&param->szTextGr1, &param->szTextGr2, &param->szTextGr3};
  std::string pointsText[3], amountText[3];
  for (int g = 0; g < 3; ++g) {
    if (skl_DblVgl(groupAmount[g], 0) != 1) continue;
    *material += groupAmount[g];
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", groupPoints[g]);
    pointsText[g] = buffer;
    amountText[g] = Amount(groupAmount[g]);
  }
  std::string p;
  if (kafl->KAFL_MAT_PUNKT_ind == 0) {
    p = Amount(kafl->KAFL_MAT_PUNKT) + (priceMark ? " * " : " ") +
        (kais->KAIS_KZ_WAE[0] == 'L' ? skl_GetMsgText(85) : kais->KAIS_KZ_WAE[0] == 'E' ? "EUR" : "");
  }
  bool anyPoints = false;
  for (int g = 0; g < 3; ++g) {
    if (std::atol(pointsText[g].c_str()) <= 0) continue;
    anyPoints = true;
    if (!detail || chA) continue;
    const std::string n = std::to_string(g + 1);
    rc = Var(("LL_MAT_" + n + "_NAME").c_str(), *groupText[g], suffix);
    if (rc == RC_OK) rc = Var(("LL_MAT_" + n + "_MP").c_str(), pointsText[g], suffix);
    if (rc == RC_OK) rc = Var(("LL_MAT_" + n + "_PR").c_str(), amountText[g], suffix);
    if (rc == RC_OK)
      rc = Var(("LL_SUM_MAT" + n).c_str(), skl_LackMsg(58, {*groupText[g], pointsText[g], p, amountText[g]}), suffix);
    if (rc != RC_OK) return rc;
  }
  if (chA && (anyPoints || skl_DblVgl(param->dSumMatVorgabe, 0) == 1) && detail) {
    const double s = Rounded(param->dMpPrGr1 + param->dMpPrGr2 + param->dMpPrGr3 + param->dSumMatVorgabe);
    if ((rc = Var("LL_SUM_MAT1", skl_LackMsg(59, {" ", Amount(s)}), suffix)) != RC_OK) return rc;
  }

  // Water-based paint.
  if (kave && kave->KAVE_VV_PR_BAR_ind == 0 && skl_DblVgl(kave->KAVE_VV_PR_BAR, 0) == 1) {
    w = Rounded(kave->KAVE_VV_PR_BAR);
    std::string text144;
    if ((rc = Var("LM_WWSTOFF", Amount(w), suffix)) != RC_OK) return rc;
    if ((rc = skl_XlkoText(144, &text144)) != RC_OK) return rc;
    if ((rc = Var("LM_WWSTOFF_T", text144, "")) != RC_OK) return rc;
  }

  // The country constants, in the case's currency (a copy of the country
  // row, so that every run kind starts from the reference amounts).
  t_KVRRXLAN xlan = c.set.xlan;
  const char euro[2] = {xlan.XLAN_KZ_EURO[0], '\0'};
  const char currency[2] = {kais->KAIS_KZ_WAE[0], '\0'};
  if (lack.sMpVorbPauschal != 1 && param->sKeinePos == 0) {
    if ((rc = skl_WaehrEuXLAN(euro, currency, &xlan)) != RC_OK) return rc;
    double amount = 0, factor = 0;
    std::string text;
    const bool mixed = param->sAnzKunststoff != 0 && param->sAnzNichtKunststoff != 0;
    auto take = [](double value, std::int16_t ind) { return ind == 0 ? value : 0.0; };
    auto label = [](const char* t, std::int16_t ind) { return ind == 0 ? std::string(t) : std::string(); };
    if (param->sAnzKunststoff != 0 && param->sAnzNichtKunststoff == 0) {
      amount = take(xlan.XLAN_BETR_NUR, xlan.XLAN_BETR_NUR_ind);
      factor = lack.dMpProzentK;
      text = label(xlan.XLAN_TE_NUR, xlan.XLAN_TE_NUR_ind);
    } else if (param->sAnzKunststoff == 0 && lack.sAnzLackPos > 0) {
      amount = take(xlan.XLAN_BETR_KEIN, xlan.XLAN_BETR_KEIN_ind);
      factor = lack.dMpProzent;
      text = label(xlan.XLAN_TE_KEIN, xlan.XLAN_TE_KEIN_ind);
    } else if (lack.sAnzLackPos > 0) {
      amount = take(xlan.XLAN_BETR_NINU, xlan.XLAN_BETR_NINU_ind);
      factor = lack.dMpProzent;
      text = label(xlan.XLAN_TE_NINU, xlan.XLAN_TE_NINU_ind);
    }
    if (skl_DblVgl(amount, 0) != 0) {
      c1 = amount * factor;
      (void)skl_MaterialpreisKorrektur(param, &c1);
      rc = Var("LL_SUM_KON_TXT", Trimmed(text), suffix);
      if (rc == RC_OK) rc = Var("LL_SUM_KON", Amount(c1), suffix);
      if (rc == RC_OK && detail) rc = Var("LL_SUM_MAT4", skl_LackMsg(59, {text, Amount(c1)}), suffix);
      if (rc != RC_OK) return rc;
    }
    const double extra = take(xlan.XLAN_ZBETR_NINU, xlan.XLAN_ZBETR_NINU_ind);
    if (mixed && lack.sAnzLackPos > 0 && skl_DblVgl(extra, 0) != 0) {
      ck = extra * lack.dMpProzentK;
      (void)skl_MaterialpreisKorrektur(param, &ck);
      const std::string t = label(xlan.XLAN_ZTE_NINU, xlan.XLAN_ZTE_NINU_ind);
      rc = Var("LL_SUM_KON_K_T", Trimmed(t), suffix);
      if (rc == RC_OK) rc = Var("LL_SUM_KON_K", Amount(ck), suffix);
      if (rc == RC_OK && detail) rc = Var("LL_SUM_MAT5", skl_LackMsg(59, {t, Amount(ck)}), suffix);
      if (rc != RC_OK) return rc;
    }
  }

  if (lack.sMpVorbPauschal == 1 && lack.sAnzLackPos > 0) {
    std::string text;
    if ((rc = Konstante(130, true, &q, &text)) != RC_OK) return rc;
    if (skl_DblVgl(q, 0) == 1) {
      (void)skl_MaterialpreisKorrektur(param, &q);
      if ((rc = ToCaseCurrency(&q)) != RC_OK) return rc;
      rc = Var("LM_MAT_KON_1_T", Trimmed(text), suffix);
      if (rc == RC_OK) rc = Var("LM_MAT_KON_1", Amount(q), suffix);
      if (rc != RC_OK) return rc;
    } else {
      q = 0;
    }
  } else if (param->sKeinePos == 0 || lack.sAnzSpot > 0) {
    if (kais->KAIS_KZ_2FARB[0] == 'J' && lack.sAnzLackPos > 0 && xlan.XLAN_BETR_LACK_ind == 0) {
      f2 = xlan.XLAN_BETR_LACK * (param->sAnzSchichten == 4 ? 2 : 1);
      (void)skl_MaterialpreisKorrektur(param, &f2);
      if (skl_DblVgl(f2, 0) != 0) {
        const std::string t = xlan.XLAN_TE_LACK_ind == 0 ? xlan.XLAN_TE_LACK : "";
        rc = Var("LL_SUM_KON_2F_T", Trimmed(t), suffix);
        if (rc == RC_OK) rc = Var("LL_SUM_KON_2F", Amount(f2), suffix);
        if (rc == RC_OK && detail) rc = Var("LL_SUM_MAT6", skl_LackMsg(59, {t, Amount(f2)}), suffix);
        if (rc != RC_OK) return rc;
      }
    }
    if (kais->KAIS_KZ_LACK_A[0] == 'J' && lack.sAnzLackPos > 0) {
      std::string text;
      if ((rc = Konstante(1, false, &a, &text)) != RC_OK) return rc;
      if (skl_DblVgl(a, 0) == 1) {
        (void)skl_MaterialpreisKorrektur(param, &a);
        if ((rc = ToCaseCurrency(&a)) != RC_OK) return rc;
        const std::string t = Trimmed(text.substr(0, 200));
        rc = Var("LL_SUM_KON_AU_T", t, suffix);
        if (rc == RC_OK) rc = Var("LL_SUM_KON_AU", Amount(a), suffix);
        if (rc == RC_OK && detail) rc = Var("LL_SUM_MAT7", skl_LackMsg(59, {t, Amount(a)}), suffix);
        if (rc != RC_OK) return rc;
      } else {
        a = 0;
      }
    }
    if (lack.szLackZusatz.find('B') != std::string::npos) {
      double each = 0;
      std::string text;
      if ((rc = Konstante(29, false, &each, &text)) != RC_OK) return rc;
      mu = lack.sAnzMusterbleche * each;
      if (skl_DblVgl(mu, 0) == 1) {
        (void)skl_MaterialpreisKorrektur(param, &mu);
        if ((rc = ToCaseCurrency(&mu)) != RC_OK) return rc;
        const std::string t =
            Trimmed(text.size() > 200 ? std::string() : skl_LackFormat(Trimmed(text), {std::to_string(lack.sAnzMusterbleche)}));
        rc = Var("LL_SUM_KON_MU_T", t, "");
        if (rc == RC_OK) rc = Var("LL_SUM_KON_MU", Amount(mu), "");
        if (rc == RC_OK && detail)
          rc = Var("LL_SUM_MAT10",
                   Country("CH ") ? "~" + t + "~=~" + Amount(mu) : skl_LackMsg(59, {t, Amount(mu)}), suffix);
        if (rc != RC_OK) return rc;
      } else {
        mu = 0;
      }
    }
    if (lack.sAnzLackPos > 0) {
      if (lack.sAnzGeklScheiben > 0 && (rc = skl_KonstGeklebteScheiben(&g1, suffix, param)) != RC_OK)
        return rc;
      if (lack.sAnzAbdeckKunst > 0 && (rc = skl_KonstAbdeckAusKunst(&g2, suffix, param)) != RC_OK)
        return rc;
    }
  }

  if (skl_DblVgl(param->dSumMatVorgabe, 0) != 0) {
    v = param->dSumMatVorgabe;
    std::string text52;
    if ((rc = skl_XlkoText(52, &text52)) != RC_OK) return rc;
    rc = Var("LL_SUM_MAN_TEXT", Trimmed(text52.substr(0, 200)), suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_MAN_PRS", Amount(v), suffix);
    if (rc == RC_OK && detail && !chA) rc = Var("LL_SUM_MAT9", skl_LackMsg(59, {text52, Amount(v)}), suffix);
    if (rc != RC_OK) return rc;
  }
  if (Country("CH ")) {
    if (skl_DblVgl(param->dSumEffekt, 0) == 1) {
      param->dSumEffekt = Rounded(param->dSumEffekt);
      if ((rc = Var("LM_EFFEKT", Amount(param->dSumEffekt), suffix)) != RC_OK) return rc;
    }
    if (skl_DblVgl(param->dSumIndexKorr, 0) == 1) {
      param->dSumIndexKorr = Rounded(param->dSumIndexKorr);
      if ((rc = Var("LM_ZINDEX", Amount(param->dSumIndexKorr), suffix)) != RC_OK) return rc;
    }
  }
  *material += c1 + ck + f2 + a + mu + v + g1 + g2 + s1 + s2 + q + w;
  return RC_OK;
}
