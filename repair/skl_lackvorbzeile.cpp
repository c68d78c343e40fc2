#include "repair/skl_lackvorbzeile.h"

#include <cstdio>
#include <cstring>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlvd.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;
constexpr std::int32_t kMusterDvn = 8146;  // special preparation row of the sample-panel text

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

// The text of a work position (KVRRDATE) of the vehicle kind and make. 0,
// 100 when there is none, or the read's result.
RC DateText(const std::string& ap, const std::string& merk, std::string* text) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  t_KVRRDATE row;
  bool found = false;
  const RC rc = skl_Select(c.dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                           {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())},
                           &row, [&]() -> RC {
                             found = true;
                             *text = skl_LackKonstText(row.DATE_TE, sizeof row.DATE_TE);
                             return RC_NOROW;
                           });
  if (!found) return rc == RC_OK ? RC_NOROW : rc;
  return RC_OK;
}

// Makes 560 and 570 append the line number of the work position.
std::string MitZeile(const t_SklContext& c, std::string nr, std::int16_t zeile) {
  if ((c.hst != 560 && c.hst != 570) || zeile < 0 || nr.find("KVR#") != std::string::npos ||
      nr.find("ARBEITSAUFWAND") != std::string::npos)
    return nr;
  while (!nr.empty() && nr.back() == ' ') nr.pop_back();
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", zeile);
  if (nr.size() + std::strlen(digits) < 15) nr += std::string(" ") + digits;
  return nr;
}

}  // namespace

RC skl_LackVorbZeile(t_SklLackSumme* summe, const std::string& apNr, const std::string& text, double aw, bool faktor,
                     t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !l || !summe || !row || !kafl || !c->options) return RC_PARAM;
  if (!l->szApVorgabe.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l->szApVorgabe);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  } else {
    const bool ersetzen = apNr.find("KVR#") != std::string::npos || apNr.find("ARBEITSAUFWAND") != std::string::npos;
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, ersetzen ? l->szApErsatz : apNr);
  }
  double t = faktor ? aw * l->dLackZeitFaktor : aw;
  skl_RundAw(SKL_AW_LACK, &t);
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  summe->dZeit += t;
  if (faktor && l->dLackZeitFaktor < 1.0 - 1e-6) Put(row->KADK_FELD_8, row->KADK_FELD_8_ind, "*");
  const double betrag = ut_Round(t * skl_LackLohnAw(*kafl), skl_LackBetragNk());
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(betrag, true));
  summe->dBetrag += betrag;
  if (c->runKind == 'N') l->dSchwellenwert += betrag;
  (void)skl_LlKoasKadkSpalten(c->options, row);
  l->sLackVorbZeile = 1;
  return skl_TextFormatUndInsKalk(text, nullptr, "VN", 30, kFlags, row, 0);
}

RC skl_InsertABLackZeile(t_SklLackSumme* summe, const char* apNr, const char* text, double aw, t_KVRRKADK* row) {
  if (!g_pSklContext || !skl_Lack() || !summe || !row || !apNr || !*apNr || !text || !*text || !skl_LackKafl() ||
      !g_pSklContext->options)
    return skl_LogErr(RC_PARAM, "skl_InsertABLackZeile", __LINE__);
  if (!(aw > 0)) return RC_OK;
  const RC rc = skl_LackVorbZeile(summe, apNr, text, aw, false, row);
  if (rc == RC_OK) ++skl_Lack()->sAnzKalkZeilen;
  return skl_LogErr(rc, "skl_InsertABLackZeile", __LINE__);
}

RC skl_GenLackMusterDaten(t_SklLackSumme* summe, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* lp = skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !lp || !summe || !row || !kafl || !skl_LackKais()) return skl_LogErr(RC_PARAM, "skl_GenLackMusterDaten", __LINE__);
  t_SklLack& l = *lp;
  const bool muster = l.szLackZusatz.find('B') != std::string::npos;
  const bool misch = l.szLackZusatz.find('A') != std::string::npos;
  RC rc = RC_OK;
  std::string text;
  const bool hst5x = c->hst == 560 || c->hst == 570;
  if (muster && !l.szApMusterblech.empty() && !l.szMerkMusterblech.empty() && l.dAwMusterblech >= 0) {
    if ((rc = DateText(l.szApMusterblech, l.szMerkMusterblech, &text)) != RC_OK)
      return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
    (void)skl_InitKadkFelder(row, 1);
    const std::string nr = MitZeile(*c, l.szApMusterblech, l.sApZeileMusterblech);
    double aw = l.dAwMusterblech;
    if (hst5x) {
      if (l.sAnzMusterbleche < 1) l.sAnzMusterbleche = 1;
      aw *= l.sAnzMusterbleche;
    }
    if ((rc = skl_InsertABLackZeile(summe, nr.c_str(), text.c_str(), aw, row)) != RC_OK)
      return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
    if (hst5x) {
      const std::int16_t fza = c->fza;
      const std::int32_t dvn = kMusterDvn;
      t_KVRRDLVD d;
      bool found = false;
      rc = skl_Select(c->dbRef, tab_KVRRDLVD, "WHERE DLVD_FZA = %s AND DLVD_DVN = %s", {skl_BindShort(&fza), skl_BindInt(&dvn)},
                      &d, [&]() -> RC {
                        found = true;
                        return RC_NOROW;
                      });
      if (rc == RC_OK && !found) rc = RC_NOROW;
      if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
      const std::string t1 = skl_LackKonstText(d.DLVD_TEXT_1, sizeof d.DLVD_TEXT_1);
      if (!t1.empty()) {
        (void)skl_InitKadkFelder(row, 1);
        if ((rc = skl_TextFormatUndInsKalk(skl_LackFormatZahl(t1, l.sAnzMusterbleche).substr(0, 30), nullptr, "MA", 30, 0, row, 0)) != RC_OK)
          return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
      }
      if (l.dMatMusterblech > 0 && l.sPauschalLackMat == 0 && kafl->KAFL_LM_EINHEIT_ind != 0 && kafl->KAFL_LM_STUNDE_ind != 0) {
        t_KVRRXLKO k;
        rc = skl_LackKonstante(29, &k);
        if (rc == RC_OK && k.XLKO_TEXT_1_ind != 0) rc = RC_NOROW;
        if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
        const double betrag = ut_Round(l.sAnzMusterbleche * l.dMatMusterblech, skl_LackBetragNk());
        summe->dMatGesamt += betrag;
        const std::string t = skl_LackFormatZahl(skl_LackKonstText(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1), l.sAnzMusterbleche);
        rc = skl_InsertTbVarInKadk("LL_SUM_KON_MU_T", t.substr(0, 200).c_str(), SKL_VALUE_GIVEN, "", 99);
        if (rc == RC_OK)
          rc = skl_InsertTbVarInKadk("LL_SUM_KON_MU", skl_LackBetragText(betrag, true).c_str(), SKL_VALUE_GIVEN, "", 99);
        if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
      }
    }
  }
  if (misch && !l.szApMischanlage.empty() && !l.szMerkMischanlage.empty() && l.dAwMischanlage >= 0) {
    if ((rc = DateText(l.szApMischanlage, l.szMerkMischanlage, &text)) != RC_OK)
      return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
    (void)skl_InitKadkFelder(row, 1);
    const std::string nr = MitZeile(*c, l.szApMischanlage, l.sApZeileMischanlage);
    rc = skl_InsertABLackZeile(summe, nr.c_str(), text.c_str(), l.dAwMischanlage, row);
  }
  return skl_LogErr(rc, "skl_GenLackMusterDaten", __LINE__);
}
