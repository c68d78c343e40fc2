#include "repair/skl_punktsonder.h"

#include <cstring>

#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktpos.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlfp.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kZeroFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

bool Country(const char* code) { return std::strncmp(g_pSklContext->kalkLand, code, 3) == 0; }

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const t_KVRRDLVD* Position(const t_SklPunktParam& param, std::int32_t dvn) {
  for (const t_KVRRDLVD& r : param.pDlvd)
    if (r.DLVD_DVN == dvn) return &r;
  return nullptr;
}

bool RowsMissing() {
  return g_pSklContext->listMode && (!skl_LackKafl() || !g_pSklContext->options);
}

// Time and amount of a preparation row into its columns (no values
// without a labour rate of the case). The computed amount counts towards
// the threshold in the normal run.
RC PricedColumns(t_SklPunktParam* param, double hours, t_KVRRKADK* row) {
  t_SklContext& c = *g_pSklContext;
  t_SklLack& lack = *skl_Lack();
  const t_KVRRKAFL& kafl = *skl_LackKafl();
  if (!lack.szApVorgabe.empty()) {
    skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, lack.szApVorgabe);
    skl_PutText(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    skl_PutText(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  }
  if (!c.listMode && lack.sAnzDms > 0) {
    static bool reported = false;
    return skl_LogErr(ut_NotWired("skl_DmsWerteEintragen", &reported), "skl_InsertABVorbZeile", __LINE__);
  }
  double amount = 0;
  if (kafl.KAFL_LOHN_STU_ind == 0 || kafl.KAFL_LOHN_AW_ind == 0 || kafl.KAFL_LM_EINHEIT_ind == 0 ||
      kafl.KAFL_LM_STUNDE_ind == 0) {
    double time = hours * lack.sZePerStunde;
    const RC rc = skl_MPRundAw(&time);
    if (rc != RC_OK) return rc;
    param->dSumZeit += time;
    skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(time, false));
    amount = ut_Round(time * (kafl.KAFL_LOHN_AW_ind == 0 ? kafl.KAFL_LOHN_AW : 0),
                      static_cast<std::int16_t>(c.set.minDecimals));
    skl_PutText(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(amount, false));
  }
  if (c.runKind == 'N') lack.dSchwellenwert += amount;
  return RC_OK;
}

RC InsertVN(const std::string& text, t_KVRRKADK* row) {
  if (g_pSklContext->options) (void)skl_LlKoasKadkSpalten(g_pSklContext->options, row);
  const RC rc = skl_TextFormatUndInsKalk(text, nullptr, "VN", 30, kZeroFlags, row, 0);
  if (rc == RC_OK) ++skl_Lack()->sAnzKalkZeilen;
  return rc;
}

// The note row of a count ("MA"), the template's placeholder filled.
RC NoteRow(const t_KVRRDLVD& dlvd, std::int16_t count, t_KVRRKADK* row) {
  const std::string pattern = Trimmed(dlvd.DLVD_TEXT_1);
  if (pattern.empty()) return RC_OK;
  std::string text;
  const std::size_t at = pattern.find("%d");
  text = at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(count) + pattern.substr(at + 2);
  (void)skl_InitKadkFelder(row, 1);
  return skl_TextFormatUndInsKalk(text.substr(0, 30), nullptr, "MA", 30, 0, row, 0);
}

}  // namespace

RC skl_InsertABVorbZeile(t_SklPunktParam* param, const std::string& apNr, const std::string& text, double hours,
                         t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext || RowsMissing() || apNr.empty() || text.empty())
    return skl_LogErr(RC_PARAM, "skl_InsertABVorbZeile", __LINE__);
  if (skl_DblVgl(hours, 0) != 1) return RC_OK;
  if (skl_Lack()->szApVorgabe.empty()) skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, apNr);
  const RC rc = PricedColumns(param, hours, row);
  return rc != RC_OK ? rc : InsertVN(text, row);
}

RC skl_MusterblechVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_MusterblechVorbereitung", __LINE__);
  const t_SklLack& lack = *skl_Lack();
  if (lack.szLackZusatz.find('B') == std::string::npos || lack.sAnzMusterbleche <= 0) return RC_OK;
  const t_KVRRDLVD* dlvd = Position(*param, SKL_DVN_MUSTERBLECH);
  if (!dlvd || dlvd->DLVD_TEXT_2_ind != 0) return RC_OK;
  const double hours = lack.sAnzMusterbleche * dlvd->DLVD_ZEIT;
  if (skl_DblVgl(hours, 0) != 1) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  const RC rc = skl_InsertABVorbZeile(param, lack.szApErsatz, Trimmed(dlvd->DLVD_TEXT_2), hours, row);
  return rc != RC_OK ? rc : NoteRow(*dlvd, lack.sAnzMusterbleche, row);
}

RC skl_MischanlageVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext) return skl_LogErr(RC_PARAM, "skl_MischanlageVorbereitung", __LINE__);
  const t_SklLack& lack = *skl_Lack();
  if (lack.szLackZusatz.find('A') == std::string::npos) return RC_OK;
  const t_KVRRDLVD* dlvd = Position(*param, SKL_DVN_MISCHANLAGE);
  if (!dlvd || dlvd->DLVD_TEXT_2_ind != 0 || skl_DblVgl(dlvd->DLVD_ZEIT, 0) != 1) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  return skl_InsertABVorbZeile(param, lack.szApErsatz, Trimmed(dlvd->DLVD_TEXT_2), dlvd->DLVD_ZEIT, row);
}

RC skl_MattschwarzVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext || RowsMissing())
    return skl_LogErr(RC_PARAM, "skl_MattschwarzVorbereitung", __LINE__);
  const t_SklLack& lack = *skl_Lack();
  if (lack.sAnzMattschwarz <= 0) return RC_OK;
  const t_KVRRDLVD* dlvd = Position(*param, SKL_DVN_MATTSCHWARZ);
  if (!dlvd) return skl_LogErr(RC_SKL_PUNKTFEHLT, "skl_MattschwarzVorbereitung", __LINE__);
  const double hours = lack.sAnzMattschwarz * dlvd->DLVD_ZEIT;
  if (skl_DblVgl(hours, 0) == 0) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  RC rc = PricedColumns(param, hours, row);
  if (rc != RC_OK) return rc;
  const std::int16_t number = 169;
  bool complete = false;
  t_KVRRXLKO k;
  rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &k,
                  [&]() -> RC {
                    complete = k.XLKO_TEXT_1_ind == 0 && k.XLKO_TEXT_2_ind == 0 && k.XLKO_WERT_ind == 0 &&
                               k.XLKO_WERT_MIN_ind == 0;
                    return RC_OK;
                  });
  if (rc == RC_OK && !complete) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, "skl_MattschwarzVorbereitung", __LINE__);
  char level[32];
  std::snprintf(level, sizeof level, "%d", static_cast<int>(k.XLKO_WERT_MIN));
  const char ls = level[0];
  const char eba = k.XLKO_TEXT_2[0];
  const bool plastic = skl_PunktKunststoff(eba);
  std::string code;
  if (!skl_PunktChA()) {
    code = std::string(1, ls);
  } else if (!(Country("CH ") && plastic)) {
    switch (ls) {
      case '1': code = "2"; break;
      case '2': code = "3"; break;
      case '3': code = plastic ? "1" : "4"; break;
      case '4': code = "5"; break;
      case '5': code = Country("CH ") ? "5" : "1"; break;
      default: break;
    }
  }
  if (!code.empty()) skl_PutText(row->KADK_FELD_2, row->KADK_FELD_2_ind, code);
  double quantity = lack.sAnzMattschwarz * k.XLKO_WERT;
  double amount = 0;
  if ((rc = skl_MPLackmaterialpreis(param, Trimmed(k.XLKO_TEXT_1), &quantity, ls, eba, &amount, 0)) != RC_OK)
    return rc;
  skl_PutText(row->KADK_FELD_5, row->KADK_FELD_5_ind, std::to_string(static_cast<long>(quantity)));
  if ((rc = InsertVN(Trimmed(dlvd->DLVD_TEXT_2_ind == 0 ? dlvd->DLVD_TEXT_2 : ""), row)) != RC_OK) return rc;
  return NoteRow(*dlvd, lack.sAnzMattschwarz, row);
}

RC skl_MPLackmaterialpreis(t_SklPunktParam* param, const std::string& text, double* quantity, char ls, char eba,
                           double* amount, short zweiSchicht) {
  if (!param || !quantity || !amount) return skl_LogErr(RC_PARAM, "skl_MPLackmaterialpreis", __LINE__);
  if (*quantity == 0) return RC_OK;
  const bool chA = skl_PunktChA();
  const std::int16_t mpSatz = skl_Lack()->sMpSatz;
  double q = *quantity;
  double factor = 1;
  // A correction only where one is found; a missing one leaves the quantity.
  if ((!chA || mpSatz == 1) && skl_HoleMpFaktor(param, ls, eba, zweiSchicht, &factor) &&
      skl_DblVgl(factor, 1) != 0)
    q = q * factor + 0.5;
  q = ut_Round(q, 0);
  if (static_cast<long>(q) == 0) q = 1;
  *quantity = q;
  const t_KVRRDLFP* dlfp = nullptr;
  for (const t_KVRRDLFP& r : param->pDlfp)
    if (r.DLFP_ANZ_SCHICH == param->sAnzSchichten && r.DLFP_ET_BAUART[0] == eba) {
      dlfp = &r;
      break;
    }
  if (!dlfp) return skl_LogErr(RC_SKL_PUNKTFEHLT, "skl_MPLackmaterialpreis", __LINE__);
  double dlst = 1;
  RC rc = RC_OK;
  if (chA && mpSatz != 1 && (rc = skl_HoleDlstFaktor(&dlst, ls)) != RC_OK) return rc;
  t_SklContext& c = *g_pSklContext;
  t_KVRRKADK out;
  (void)sql_KVRRKADK_Init(&out);
  std::memcpy(out.KADK_AZ, c.az, sizeof out.KADK_AZ - 1);
  out.KADK_KZ_TYP = skl_LackKadkTyp();
  out.KADK_BLOCK = static_cast<std::int8_t>(chA ? 37 : 38);
  const bool plastic = skl_PunktKunststoff(eba);
  const double factors[5] = {dlfp->DLFP_FKT_LS_1, dlfp->DLFP_FKT_LS_2, dlfp->DLFP_FKT_LS_3, dlfp->DLFP_FKT_LS_4,
                             dlfp->DLFP_FKT_LS_5};
  const char* texts[5] = {dlfp->DLFP_TEXT_LS_1, dlfp->DLFP_TEXT_LS_2, dlfp->DLFP_TEXT_LS_3, dlfp->DLFP_TEXT_LS_4,
                          dlfp->DLFP_TEXT_LS_5};
  double* groupPoints[4] = {nullptr, &param->dMpGr1, &param->dMpGr2, &param->dMpGr3};
  double* groupAmount[4] = {nullptr, &param->dMpPrGr1, &param->dMpPrGr2, &param->dMpPrGr3};
  const std::string* groupText[4] = {nullptr, &param->szTextGr1, &param->szTextGr2, &param->szTextGr3};
  int group = 0;
  switch (ls) {
    case '1': group = 1; break;
    case '2': group = 2; break;
    case '3': group = plastic ? 3 : 2; break;
    case '4': case '5': group = 3; break;
    default: break;
  }
  const int n = ls >= '1' && ls <= '5' ? ls - '1' : -1;
  double value = 0;
  std::string label;
  if (!chA && n >= 0) {
    value = factors[n] * q;
    *groupPoints[group] += q;
    label = std::to_string(ls == '1' ? 1 : ls <= '3' ? 2 : 3);
    skl_PutText(out.KADK_FELD_2, out.KADK_FELD_2_ind, std::string(1, ls));
    skl_PutText(out.KADK_FELD_5, out.KADK_FELD_5_ind, std::to_string(static_cast<long>(q)));
  } else if (chA && n >= 0 && n <= 3) {
    *groupPoints[group] += q;
    if (mpSatz == 1) {
      value = factors[n] * q;
    } else {
      value = factors[n] / 10 * dlst * q * 3;
      (void)skl_MaterialpreisKorrektur(param, &value);
    }
    label = Trimmed(texts[n]);
  }
  if (group > 0 && !(chA && n == 4)) *groupAmount[group] += value;
  if (!label.empty()) skl_PutText(out.KADK_FELD_3, out.KADK_FELD_3_ind, label);
  skl_PutText(out.KADK_FELD_9, out.KADK_FELD_9_ind, skl_LackBetragText(value, false).substr(0, 15));
  *amount = value;
  std::string rowText = text;
  if (!chA) {
    out.KADK_ZEILE = skl_LackZeile35();
    rowText = group > 0 ? *groupText[ls == '1' ? 1 : ls <= '3' ? 2 : 3] : text;
  }
  if ((rc = skl_TextFormatUndInsKalk(rowText, nullptr, "SP", 30, kZeroFlags, &out, 0)) != RC_OK) return rc;
  ++skl_Lack()->sAnzKalkZeilen;
  return RC_OK;
}

RC skl_WasserbasisVorbereitung(t_SklPunktParam* param, t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext || RowsMissing() || !skl_LackKais())
    return skl_LogErr(RC_PARAM, "skl_WasserbasisVorbereitung", __LINE__);
  if (skl_LackKais()->KAIS_HST_ALT != 9999) return RC_OK;
  const t_KVRRDLVD* dlvd = nullptr;
  const RC rc = skl_PunktSonderPosition(4, *param, &dlvd, "skl_WasserbasisVorbereitung");
  if (rc != RC_OK) return rc;
  if (!dlvd) return RC_OK;
  return skl_PunktVorbZeile(param, Trimmed(dlvd->DLVD_TEXT_2_ind == 0 ? dlvd->DLVD_TEXT_2 : ""), dlvd->DLVD_ZEIT, 1,
                            false, row);
}
