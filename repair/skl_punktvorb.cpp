#include "repair/skl_punktvorb.h"

#include <cmath>
#include <cstring>

#include "base/ut_error.h"
#include "base/ut_tools.h"
#include "repair/skl_context.h"
#include "repair/skl_dblvgl.h"
#include "repair/skl_feld.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddso.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kZeroFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

// The last digit of a whole number of steps.
int LastDigit(double steps) { return static_cast<int>(std::llround(std::fabs(steps)) % 10); }

// Value and first text of a constant; 100 when either is NULL.
RC WertUndText(std::int16_t number, double* value, std::string* text) {
  bool found = false;
  t_KVRRXLKO row;
  RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRXLKO, "WHERE XLKO_LNR = %s", {skl_BindShort(&number)}, &row,
                     [&]() -> RC {
                       if (row.XLKO_WERT_ind != 0 || row.XLKO_TEXT_1_ind != 0) return RC_OK;
                       *value = row.XLKO_WERT;
                       *text = row.XLKO_TEXT_1;
                       while (!text->empty() && text->back() == ' ') text->pop_back();
                       found = true;
                       return RC_OK;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  return rc;
}

RC Lookup(const char* kind, char ls, char eba, short coats, std::string* text1, std::string* text2, double* time,
          const t_SklPunktParam* param) {
  for (const t_KVRRDLVZ& r : param->pDlvz) {
    if (r.DLVZ_KZ_ART[0] != kind[0] || r.DLVZ_ANZ_SCHICH != coats || r.DLVZ_ET_BAUART[0] != eba ||
        r.DLVZ_LS[0] != ls)
      continue;
    if (time) *time = ut_Round(r.DLVZ_ZEIT, 1);
    *text1 = r.DLVZ_TEXT_1;
    while (!text1->empty() && text1->back() == ' ') text1->pop_back();
    if (r.DLVZ_TEXT_2_ind == 0) {
      *text2 = r.DLVZ_TEXT_2;
      while (!text2->empty() && text2->back() == ' ') text2->pop_back();
    }
    break;
  }
  return RC_OK;
}

bool ListRowsMissing() {
  return g_pSklContext->listMode && (!g_pSklContext->tree || !skl_LackKafl() || !skl_LackKais() ||
                                     !g_pSklContext->options);
}

bool FlatLabour() { return skl_DblVgl(skl_Lack()->dPauschalLackLohn, 0) != 0; }

// Writes a further text of the current line with its own line kind.
RC FurtherText(const std::string& text, const char* kind, t_KVRRKADK* row) {
  if (text.empty()) return RC_OK;
  const RC rc = skl_TextFormatUndInsKalk(text, nullptr, kind, 30, kZeroFlags, row, 0);
  if (rc != RC_OK) return rc;
  ++skl_Lack()->sAnzKalkZeilen;
  return RC_OK;
}

std::string Text2(const t_KVRRDLVD& r) {
  std::string t = r.DLVD_TEXT_2_ind == 0 ? r.DLVD_TEXT_2 : "";
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

}  // namespace

RC skl_MPRundAw(double* value) {
  if (!value) return skl_LogErr(RC_PARAM, "skl_MPRundAw", __LINE__);
  if (skl_DblVgl(*value, 0) == 0) return RC_OK;
  const t_SklLack* lack = skl_Lack();
  const int perHour = lack ? lack->sZePerStunde : 1;
  const char nk = lack ? lack->cLlZeitNk : '2';
  double v = *value;
  double smallest = 0;
  if (perHour == 1 && (nk == '1' || nk == 1)) {
    v = ut_Round(v, 1);
    smallest = 0.1;
  } else if (perHour == 1 && (nk == '2' || nk == 2)) {
    v = ut_Round(v, 2);
    static const double kStep[10] = {0, -0.01, -0.02, 0.02, 0.01, 0, -0.01, -0.02, 0.02, 0.01};
    v = ut_Round(v + kStep[LastDigit(v * 100)], 2);
    smallest = 0.01;
  } else if (perHour == 1) {
    return RC_OK;
  } else if (perHour == 10 || perHour == 12) {
    v = ut_Round(v, 0);
    smallest = 1;
  } else if (perHour == 100 || perHour == 120) {
    v = ut_Round(v, 0);
    static const int kStep[10] = {0, -1, -2, -3, -4, 5, 4, 3, 2, 1};
    v += kStep[LastDigit(v)];
    smallest = 10;
  } else {
    *value = -1;
    return skl_LogErr(RC_FAIL, "skl_MPRundAw", __LINE__);
  }
  *value = skl_DblVgl(v, 0) == 0 ? smallest : v;
  return RC_OK;
}

RC skl_HoleVorbereitungMP(char ls, char eba, short coats, std::string* text1, std::string* text2, double* time,
                          const t_SklPunktParam* param) {
  if (!text1 || !text2 || !time || !param) return skl_LogErr(RC_PARAM, "skl_HoleVorbereitungMP", __LINE__);
  return Lookup("H", ls, eba, coats, text1, text2, time, param);
}

RC skl_HoleZusatzVorbereitungMP(char ls, char eba, short coats, std::string* text1, std::string* text2,
                                double* time, const t_SklPunktParam* param) {
  if (!text1 || !text2 || !param || eba != '0') return skl_LogErr(RC_PARAM, "skl_HoleZusatzVorbereitungMP", __LINE__);
  return Lookup("Z", ls, eba, coats, text1, text2, time, param);
}

RC skl_PunktVorbZeile(t_SklPunktParam* param, const std::string& text, double hours, double factor, bool threshold,
                      t_KVRRKADK* row) {
  t_SklContext& c = *g_pSklContext;
  t_SklLack& lack = *skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!param || !row || !kafl) return skl_LogErr(RC_PARAM, "skl_PunktVorbZeile", __LINE__);
  (void)skl_InitKadkFelder(row, 1);
  if (!lack.szApVorgabe.empty()) {
    skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, lack.szApVorgabe);
    skl_PutText(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    skl_PutText(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  } else if (!lack.szApErsatz.empty()) {
    skl_PutText(row->KADK_FELD_3, row->KADK_FELD_3_ind, lack.szApErsatz);
  }
  if (!c.listMode && lack.sAnzDms > 0) {
    // The dealer-management take-over of preparation lines.
    static bool reported = false;
    return skl_LogErr(ut_NotWired("skl_DmsWerteEintragen", &reported), "skl_PunktVorbZeile", __LINE__);
  }
  double time = hours * lack.sZePerStunde * factor;
  RC rc = skl_MPRundAw(&time);
  if (rc != RC_OK) return rc;
  param->dSumZeit += time;
  skl_PutText(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(time, false));
  const double rate = kafl->KAFL_LOHN_AW_ind == 0 ? kafl->KAFL_LOHN_AW : 0;
  const double amount = ut_Round(time * rate, static_cast<std::int16_t>(c.set.minDecimals));
  skl_PutText(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(amount, false));
  if (threshold) lack.dSchwellenwert += amount;
  if (c.options && (rc = skl_LlKoasKadkSpalten(c.options, row)) != RC_OK) return rc;
  if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "VN", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
  ++lack.sAnzKalkZeilen;
  return RC_OK;
}

RC skl_PunktVorbMP(t_SklPunktParam* param, double hauptZeit, const std::string& hauptText1,
                   const std::string& hauptText2, short hauptKunststoff, double zusatzZeit,
                   const std::string& zusatzText1, const std::string& zusatzText2, short zusatzKunststoff,
                   t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext || ListRowsMissing()) return skl_LogErr(RC_PARAM, "skl_PunktVorbMP", __LINE__);
  t_SklContext& c = *g_pSklContext;
  t_SklLack& lack = *skl_Lack();
  if (FlatLabour()) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  RC rc = RC_OK;
  if (lack.sMpVorbPauschal == 1) {
    double hours = 0;
    std::string text;
    if ((rc = WertUndText(130, &hours, &text)) != RC_OK) return skl_LogErr(rc, "skl_PunktVorbMP", __LINE__);
    return skl_PunktVorbZeile(param, text, hours, 1, false, row);
  }
  if (skl_DblVgl(hauptZeit, 0) == 1) {
    std::string text = hauptText1;
    if (std::strncmp(c.kalkLand, "CH ", 3) == 0 && (rc = skl_XlkoText(38, &text)) != RC_OK) return rc;
    rc = skl_PunktVorbZeile(param, text, hauptZeit, hauptKunststoff == 1 ? lack.dMpProzentK : lack.dMpProzent, true,
                            row);
    if (rc != RC_OK) return rc;
  }
  if ((rc = FurtherText(hauptText2, "ZB", row)) != RC_OK) return rc;
  if (skl_DblVgl(zusatzZeit, 0) == 1 && !zusatzText1.empty()) {
    rc = skl_PunktVorbZeile(param, zusatzText1, zusatzZeit,
                            zusatzKunststoff == 1 ? lack.dMpProzentK : lack.dMpProzent, true, row);
    if (rc == RC_OK) rc = FurtherText(zusatzText2, "FB", row);
    if (rc != RC_OK) return rc;
  }
  const t_KVRRKAIS& kais = *skl_LackKais();
  const bool special = kais.KAIS_KZ_LACK_A[0] == 'J';
  const bool twoColour = kais.KAIS_KZ_2FARB[0] == 'J';
  if (special || twoColour || kais.KAIS_HST_ALT == 9999) {
    const t_KVRRDLVD* dlvd = nullptr;
    if ((rc = skl_PunktSonderPosition(2, *param, &dlvd, "skl_PunktVorbMP")) != RC_OK) return rc;
    if (dlvd) {
      (void)skl_InitKadkFelder(row, 1);
      std::string note = dlvd->DLVD_TEXT_1;
      while (!note.empty() && note.back() == ' ') note.pop_back();
      if ((rc = skl_TextFormatUndInsKalk(note, nullptr, "UB", 30, kZeroFlags, row, 0)) != RC_OK) return rc;
      if (special && (rc = skl_PunktVorbZeile(param, Text2(*dlvd), dlvd->DLVD_ZEIT, 1, false, row)) != RC_OK)
        return rc;
    }
  }
  if (twoColour) {
    const t_KVRRDLVD* dlvd = nullptr;
    if ((rc = skl_PunktSonderPosition(3, *param, &dlvd, "skl_PunktVorbMP")) != RC_OK) return rc;
    if (dlvd && (rc = skl_PunktVorbZeile(param, Text2(*dlvd), dlvd->DLVD_ZEIT, 1, false, row)) != RC_OK) return rc;
  }
  if (lack.sAnzGeklScheiben > 0 &&
      (rc = skl_VorbGeklebteScheiben(param, nullptr, skl_LackKafl(), c.options, row)) != RC_OK)
    return rc;
  if (lack.sAnzAbdeckKunst > 0) return skl_VorbAbdeckAusKunst(param, nullptr, skl_LackKafl(), c.options, row);
  return RC_OK;
}

RC skl_GeruestVorbMP(t_SklPunktParam* param, t_KVRRKADK* row) {
  if (!param || !row || !g_pSklContext || ListRowsMissing()) return skl_LogErr(RC_PARAM, "skl_GeruestVorbMP", __LINE__);
  if (FlatLabour()) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  const t_KVRRKAIS& kais = *skl_LackKais();
  const std::int8_t fza = g_pSklContext->fza;
  if (kais.KAIS_KALK_PLATT[0] != 'J' || fza == 7 || fza == 8) return RC_OK;
  double hours = 0;
  std::string text;
  if (const RC rc = WertUndText(142, &hours, &text); rc != RC_OK) return skl_LogErr(rc, "skl_GeruestVorbMP", __LINE__);
  return skl_PunktVorbZeile(param, text, hours, 1, false, row);
}

RC skl_PunktSonderPosition(std::int16_t kind, const t_SklPunktParam& param, const t_KVRRDLVD** dlvd,
                           const char* caller) {
  *dlvd = nullptr;
  const std::int16_t fza = g_pSklContext->fza, make = 0;
  bool found = false;
  std::int32_t dvn = 0;
  t_KVRRDDSO row;
  RC rc = skl_Select(g_pSklContext->dbRef, tab_KVRRDDSO,
                     "WHERE DDSO_FZA = %s AND DDSO_HST = %s AND DDSO_KZ_SONDER = %s ORDER BY DDSO_DVN_VON",
                     {skl_BindShort(&fza), skl_BindShort(&make), skl_BindShort(&kind)}, &row, [&]() -> RC {
                       if (!found) dvn = row.DDSO_DVN_VON;
                       found = true;
                       return RC_OK;
                     });
  if (rc == RC_OK && !found) rc = RC_NOROW;
  if (rc != RC_OK) return skl_LogErr(rc, caller, __LINE__);
  for (const t_KVRRDLVD& r : param.pDlvd)
    if (r.DLVD_DVN == dvn) {
      *dlvd = &r;
      break;
    }
  return RC_OK;
}
