#include "repair/skl_punktsumme.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_punktmat.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkoas.h"

namespace {

constexpr unsigned kZeroFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;
constexpr short kLabour = 1, kMaterial = 0;

RC Var(const char* name, const std::string& value, const char* suffix) {
  return skl_InsertTbVarInKadk(name, value.c_str(), SKL_VALUE_GIVEN, suffix, 99);
}

double Rounded(double value) { return ut_Round(value, static_cast<std::int16_t>(g_pSklContext->set.minDecimals)); }

// An amount text without rounding (the run's amount format, decimal sign).
std::string Plain(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, g_pSklContext->set.amountFormat.c_str(), value);
  std::string s = buffer;
  for (char& ch : s)
    if (ch == '.') ch = g_pSklContext->set.decimalSign;
  return s;
}

bool Set(std::int16_t ind) { return ind != -1; }
double Value(double value, std::int16_t ind) { return Set(ind) ? value : 0; }

// The line row, the empty row and the sum row of a lump sum.
RC LumpSumRows(t_KVRRKADK* own, t_KVRRKADK* emptyRow, const std::string& text, const std::string& amount,
               bool showAmount) {
  (void)skl_InitKadkFelder(own, 1);
  RC rc = skl_TextFormatUndInsKalk("[.linie $X_LRAND,$lese_y+1mm,$X_RRAND,$lese_y+1mm]", nullptr, "LI", 30, 0, own, 0);
  if (rc != RC_OK) return rc;
  (void)skl_InitKadkFelder(emptyRow, 1);
  std::strcpy(emptyRow->KADK_KZ_ZEILE, "LZ");
  if ((rc = skl_InsertDsInKadk(emptyRow, 0)) != RC_OK) return rc;
  ++skl_Lack()->sAnzKalkZeilen;
  (void)skl_InitKadkFelder(own, 1);
  if (showAmount) {
    std::strncpy(own->KADK_FELD_9, amount.substr(0, 15).c_str(), sizeof own->KADK_FELD_9 - 1);
    own->KADK_FELD_9_ind = 0;
    std::strcpy(own->KADK_FELD_10, "*");
    own->KADK_FELD_10_ind = 0;
  }
  return skl_TextFormatUndInsKalk(text, nullptr, "PS", 30, kZeroFlags, own, 0);
}

}  // namespace

RC skl_PunktSumLst(t_SklPunktParam* param, t_KVRRKADK* row, const t_SklLackListe& list, short count) {
  const t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKOAS* koas = c ? c->options : nullptr;
  if (!param || !row || !c || !kafl || !koas || !skl_LackKais()) return skl_LogErr(RC_PARAM, "skl_PunktSumLst", __LINE__);
  t_SklLack& lack = *skl_Lack();
  const char* suffix = skl_GetTBVarExt();
  const bool opti = c->runKind == 'O';
  const bool detail = koas->KOAS_KZ_LL_AW[0] == 'J';
  const bool summary = koas->KOAS_KZ_LL_AW[0] == 'N';
  t_KVRRKADK own;
  (void)sql_KVRRKADK_Init(&own);
  std::memcpy(own.KADK_AZ, c->az, sizeof own.KADK_AZ - 1);
  own.KADK_KZ_TYP = skl_LackKadkTyp();
  own.KADK_BLOCK = 35;
  // A partner column wins; the optimised run's column counts only without it.
  auto pick = [&](double tei, std::int16_t teiInd, double roh, std::int16_t rohInd, double* value) {
    if (Set(teiInd)) {
      *value = tei;
      return true;
    }
    if (opti && Set(rohInd)) {
      *value = roh;
      return true;
    }
    return false;
  };
  double lumpLM = 0, lumpL = 0, lumpM = 0, percentM = 0;
  const bool hasLM = pick(kafl->KAFL_LM_TEI, kafl->KAFL_LM_TEI_ind, kafl->KAFL_LM_ROH, kafl->KAFL_LM_ROH_ind, &lumpLM);
  const bool hasL = pick(kafl->KAFL_LOHN_TEI, kafl->KAFL_LOHN_TEI_ind, kafl->KAFL_LOHN_ROH, kafl->KAFL_LOHN_ROH_ind,
                         &lumpL);
  const bool hasM = pick(kafl->KAFL_MAT_TEI, kafl->KAFL_MAT_TEI_ind, kafl->KAFL_MAT_ROH, kafl->KAFL_MAT_ROH_ind, &lumpM);
  const bool hasP = pick(kafl->KAFL_MAT_TEI_PR, kafl->KAFL_MAT_TEI_PR_ind, kafl->KAFL_MAT_ROH_PR,
                         kafl->KAFL_MAT_ROH_PR_ind, &percentM);
  const double rate = Value(kafl->KAFL_LOHN_AW, kafl->KAFL_LOHN_AW_ind);
  double total = 0, labour = 0, material = 0;
  RC rc = RC_OK;

  // Fixed amounts of the not-calculated elements.
  if (!hasLM && (skl_DblVgl(lack.dSumFestBetrag, 0) == 1 || lack.sAnzNichtKalk > 0)) {
    total += lack.dSumFestBetrag;
    rc = Var("TEXT_9", skl_GetMsgText(194), "");
    if (rc == RC_OK) rc = Var("LL_SUM_PAUS_PR", Plain(lack.dSumFestBetrag), suffix);
    std::string prefix = "+ ";
    if (rc == RC_OK && lack.sAnzNichtKalk >= lack.sAnzLackPos) {
      prefix.clear();
      rc = Var("LL_NUR_PAUS", "J", "");
    }
    if (rc == RC_OK) rc = Var("LL_SUM_PAUS_T", prefix + skl_GetMsgText(197), "");
    if (rc != RC_OK) return rc;
  }
  if (lack.sAnzLackPos > 0 && lack.sAnzSpot == 0 && lack.sAnzLackPos == lack.sAnzNichtKalk &&
      (Set(kafl->KAFL_LM_EINHEIT_ind) || Set(kafl->KAFL_LM_STUNDE_ind) || Set(kafl->KAFL_LOHN_TEI_ind) ||
       Set(kafl->KAFL_MAT_TEI_ind) || (opti && (Set(kafl->KAFL_LOHN_ROH_ind) || Set(kafl->KAFL_MAT_ROH_ind))))) {
    lack.dLackSumme = total;
    return Var("LL_SUM_GES", Plain(total), suffix);
  }
  rc = Var("LL_MP_PROZENT", std::to_string(static_cast<int>(lack.dMpProzent * 100)), "");
  if (rc == RC_OK) rc = Var("LL_MP_PROZ_K", std::to_string(static_cast<int>(lack.dMpProzentK * 100)), "");
  if (rc != RC_OK) return rc;
  const double time = param->dSumZeit;
  const std::string timeText = Plain(time);
  const double perUnit = Value(kafl->KAFL_LM_EINHEIT, kafl->KAFL_LM_EINHEIT_ind);

  // France: labour and material per time unit.
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && skl_DblVgl(time, 0) == 1 && skl_DblVgl(perUnit, 0) == 1 &&
      skl_DblVgl(rate, 0) == 1) {
    labour = Rounded(time * rate);
    rc = Var("LL_SUM_LOHN", Plain(labour), suffix);
    if (rc == RC_OK && summary) rc = Var("LL_LO_GES_TIT", skl_LackMsg(37, {Plain(labour)}), suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", timeText, suffix);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(suffix, time, labour, kLabour);
    material = Rounded(time * perUnit);
    lack.dLackMatSumme = material;
    if (rc == RC_OK) rc = Var("LL_SUM_MAT", Plain(material), suffix);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(suffix, time, material, kMaterial);
    if (rc == RC_OK && summary) rc = Var("LL_MA_GES_TIT", skl_LackMsg(38, {Plain(material)}), suffix);
    if (rc == RC_OK) rc = Var("LL_MAT_TITEL", skl_GetMsgText(54), suffix);
    if (rc != RC_OK) return rc;
    if (Set(kafl->KAFL_ENTS_LA_PR_ind)) {
      double disposal = material * kafl->KAFL_ENTS_LA_PR / 100;
      if (skl_DblVgl(disposal, 0) == 1) {
        disposal = Rounded(disposal);
        lack.dEntsorgung = disposal;
        rc = Var("LL_SUM_MAT_ENT", Plain(disposal), suffix);
        if (rc == RC_OK) rc = Var("LL_MAT_ENT_PROZ", Plain(Rounded(kafl->KAFL_ENTS_LA_PR)), suffix);
        if (rc != RC_OK) return rc;
        lack.dLackSumme += disposal;
      }
    }
    total += labour + material;
    lack.dLackSumme += total;
    return Var("LL_SUM_GES", Plain(total), suffix);
  }

  // A combined rate per time unit.
  if (Set(kafl->KAFL_LM_EINHEIT_ind)) {
    labour = Rounded(time * perUnit);
    total += labour;
    lack.dLackSumme = total;
    rc = Var("LL_SUM_LOHN", Plain(labour), suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", timeText, suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_GES", Plain(total), suffix);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(suffix, time, labour, kLabour);
    return rc;
  }

  // A combined lump sum.
  if (hasLM) {
    lack.dLackSumme = lumpLM;
    const std::string text = Plain(lack.dLackSumme);
    rc = Var("LL_PAUSCHAL_LM", "J", suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_GES", text, suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_LOHN_TXT", skl_LackMsg(50, {text}), suffix);
    if (rc == RC_OK && summary) rc = Var("LL_LM_GES_TIT", skl_LackMsg(39, {text}), suffix);
    if (rc == RC_OK) rc = LumpSumRows(&own, &own, skl_GetMsgText(48), text, koas->KOAS_KZ_LL_DM[0] != 'N');
    return rc;
  }

  // Labour.
  if (hasL) {
    labour = Rounded(lumpL);
    const std::string text = Plain(labour);
    rc = Var("LL_PAUSCHAL_L", "J", suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_LOHN", text, suffix);
    if (rc == RC_OK)
      rc = summary ? Var("LL_LO_GES_TIT", skl_LackMsg(37, {text}), suffix)
                   : Var("LL_SUM_LOHN_TXT", skl_LackMsg(51, {text}), suffix);
    if (rc == RC_OK) rc = LumpSumRows(&own, row, skl_GetMsgText(49), text, koas->KOAS_KZ_LL_DM[0] != 'N');
    if (rc != RC_OK) return rc;
  } else if (skl_DblVgl(time, 0) == 1) {
    labour = Rounded(time * rate);
    rc = Var("LL_SUM_LOHN", Plain(labour), suffix);
    if (rc == RC_OK) rc = Var("LL_SUM_GES_ZEIT", timeText, suffix);
    if (rc == RC_OK) rc = skl_TbMakroLlLohn(suffix, time, labour, kLabour);
    if (rc != RC_OK) return rc;
  }
  total += labour;

  // Material.
  if (hasM) {
    const double lump = Rounded(lumpM);
    material += lump;
    if (detail) {
      rc = Var("LL_PAUSCHAL_M", "J", suffix);
      if (rc == RC_OK) rc = Var("LL_SUM_MAT1", skl_LackMsg(57, {Plain(lump), " "}), suffix);
    }
  } else if (hasP) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%0.2f", percentM);
    std::string percentText = percent;
    for (char& ch : percentText)
      if (ch == '.') ch = c->set.decimalSign;
    rc = Var("LM_MAT_PROZ", percentText, suffix);
    const double base = labour + lack.dDmsPreisSumme;
    const double share = Rounded(base * percentM / 100);
    material += share;
    if (rc == RC_OK && detail)
      rc = Var("LL_SUM_MAT2", skl_LackMsg(61, {percentText, Plain(base).substr(0, 19), Plain(share), " "}), suffix);
  } else if (lack.sAnzNichtKalk < lack.sAnzLackPos || lack.sAnzSpot > 0) {
    rc = skl_PunktMaterial(param, suffix, list, count, &material);
  }
  if (rc != RC_OK) return rc;
  if (skl_DblVgl(material, 0) == 1 || Set(kafl->KAFL_MAT_TEI_PR_ind) || Set(kafl->KAFL_MAT_TEI_ind) ||
      (opti && (Set(kafl->KAFL_MAT_ROH_PR_ind) || Set(kafl->KAFL_MAT_ROH_ind)))) {
    material = Rounded(material);
    lack.dLackMatSumme = material;
    const std::string text = Plain(material);
    rc = Var("LL_SUM_MAT", text, suffix);
    if (rc == RC_OK && c->kalkArt != 'M') rc = Var("LL_SUM_MAT8", skl_LackMsg(74, {text}), suffix);
    if (rc == RC_OK && summary) rc = Var("LL_MA_GES_TIT", skl_LackMsg(38, {text}), suffix);
    std::string title = skl_GetMsgText(54);
    const bool addition = std::strncmp(c->kalkLand, "CZ ", 3) == 0 || std::strncmp(c->kalkLand, "SK ", 3) == 0 ||
                          std::strncmp(c->kalkLand, "PL ", 3) == 0;
    if (addition) title = (title + lack.szMatTitelZusatz).substr(0, 200);
    if (rc == RC_OK) rc = Var("LL_MAT_TITEL", title, suffix);
    if (rc != RC_OK) return rc;
    total += material;
  }
  if (Set(kafl->KAFL_ENTS_LA_PR_ind) && skl_DblVgl(material, 0) == 1) {
    double disposal = material * kafl->KAFL_ENTS_LA_PR / 100;
    if (skl_DblVgl(disposal, 0) == 1) {
      disposal = Rounded(disposal);
      lack.dEntsorgung = disposal;
      rc = Var("LL_SUM_MAT_ENT", Plain(disposal), suffix);
      if (rc == RC_OK) rc = Var("LL_MAT_ENT_PROZ", Plain(Rounded(kafl->KAFL_ENTS_LA_PR)), suffix);
      if (rc != RC_OK) return rc;
    }
    total += lack.dEntsorgung;
  }
  if (skl_DblVgl(lack.dDmsPreisSumme, 0) == 1) total += lack.dDmsPreisSumme;
  if (skl_DblVgl(total, 0) == 1) {
    total = Rounded(total);
    lack.dLackSumme = total;
    if ((rc = Var("LL_SUM_GES", Plain(total), suffix)) != RC_OK) return rc;
  }
  if (skl_DblVgl(lack.dDmsPreisSumme, 0) == 1 || lack.sAnzDms > 0)
    return Var("LL_GLOHN_DMS", Plain(lack.dDmsPreisSumme).substr(0, 19), suffix);
  return RC_OK;
}
