#include "repair/skl_lackartzu.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlzu.h"
#include "tables/kvrrkadk.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

}  // namespace

RC skl_LackVorbDlzuDate(t_SklLackSumme* summe, t_SklLackMat* mat, t_KVRRKADK* row, char apa, std::int16_t anzahl,
                        const std::string& ersatz) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* lp = skl_Lack();
  if (!c || !lp || !row || !summe || !mat || !skl_LackKafl() || !c->options)
    return skl_LogErr(RC_PARAM, "skl_LackVorbDlzuDate", __LINE__);
  t_SklLack& l = *lp;
  const std::int16_t fza = c->fza;
  const std::int16_t ht = l.cHtLackAlt == '1' && l.sHtLack > 0 ? l.sHtLack : c->ht;
  const char art[2] = {apa, '\0'};
  t_KVRRDLZU z;
  bool found = false;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLZU,
                     "WHERE DLZU_FZA = %s AND DLZU_HST = %s AND (DLZU_HT = %s OR DLZU_HT = 0) AND DLZU_APA = %s "
                     "AND DLZU_LNR_ANZ_T <= %s ORDER BY DLZU_LNR_ANZ_T DESC, DLZU_HT DESC",
                     {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&ht), skl_BindText(art), skl_BindShort(&anzahl)},
                     &z, [&]() -> RC {
                       found = true;
                       return RC_NOROW;
                     });
  if (!found) return skl_LogErr(rc == RC_OK ? RC_NOROW : rc, "skl_LackVorbDlzuDate", __LINE__);
  double aw = l.sAwG == 1 ? (z.DLZU_AW_LA_ZU_G_ind == 0 ? z.DLZU_AW_LA_ZU_G : 0) : z.DLZU_AW_LA_ZU;
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && l.sAwUmrechnen == 1 && l.sAwTeiler != 0) aw /= l.sAwTeiler;
  if (!(aw > 1e-6)) return RC_OK;
  const std::string ap = skl_LackKonstText(z.DLZU_AP, sizeof z.DLZU_AP);
  const std::string merk(z.DLZU_MERK, strnlen(z.DLZU_MERK, sizeof z.DLZU_MERK));
  t_KVRRDATE d;
  found = false;
  rc = skl_Select(c->dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                  {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())}, &d,
                  [&]() -> RC {
                    found = true;
                    return RC_NOROW;
                  });
  if (!found) return skl_LogErr(rc == RC_OK ? RC_NOROW : rc, "skl_LackVorbDlzuDate", __LINE__);
  (void)skl_InitKadkFelder(row, 1);
  std::string nr = ap;
  if ((c->hst == 560 || c->hst == 570) && z.DLZU_AP_ZEILE_ind == 0 && nr.find("KVR#") == std::string::npos &&
      nr.find("ARBEITSAUFWAND") == std::string::npos) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", z.DLZU_AP_ZEILE);
    if (nr.size() + std::strlen(digits) < 15) nr += std::string(" ") + digits;
  }
  if (nr.find("KVR#") != std::string::npos || nr.find("ARBEITSAUFWAND") != std::string::npos) nr = ersatz;
  if (skl_PauschalLackMatExist() == 0) {
    if (apa == 'Z') {
      if (l.dLackMatZ > 1e-6) {
        char menge[32];
        std::snprintf(menge, sizeof menge, "%.0f", std::floor(l.dLackMatZ + 0.5));
        t_KVRRKADK m;
        (void)sql_KVRRKADK_Init(&m);
        std::memcpy(m.KADK_AZ, row->KADK_AZ, sizeof m.KADK_AZ);
        m.KADK_KZ_TYP = row->KADK_KZ_TYP;
        m.KADK_BLOCK = 38;
        Put(m.KADK_FELD_5, m.KADK_FELD_5_ind, menge);
        Put(row->KADK_FELD_5, row->KADK_FELD_5_ind, menge);
        if (l.sMatStern == 1) {
          Put(m.KADK_FELD_6, m.KADK_FELD_6_ind, "*");
          Put(row->KADK_FELD_6, row->KADK_FELD_6_ind, "*");
        }
        if ((rc = skl_TextFormatUndInsKalk("", nullptr, "SP", 30, kFlags, &m, 0)) != RC_OK)
          return skl_LogErr(rc, "skl_LackVorbDlzuDate", __LINE__);
      }
    } else if (z.DLZU_MAT_LA_ZU > 0) {
      char menge[32];
      std::snprintf(menge, sizeof menge, "%.0f", static_cast<double>(z.DLZU_MAT_LA_ZU));
      Put(row->KADK_FELD_5, row->KADK_FELD_5_ind, menge);
      summe->dMat += z.DLZU_MAT_LA_ZU;
    }
  }
  rc = skl_LackVorbZeile(summe, nr, skl_LackKonstText(d.DATE_TE, sizeof d.DATE_TE), aw, apa == 'V' || apa == 'P', row);
  if (rc == RC_OK) ++l.sAnzKalkZeilen;
  return skl_LogErr(rc, "skl_LackVorbDlzuDate", __LINE__);
}

RC skl_GenMbLartVorbDat(t_SklLackSumme* summe, t_SklLackMat* mat, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !summe || !mat || !row) return skl_LogErr(RC_PARAM, "skl_GenMbLartVorbDat", __LINE__);
  if (c->hst == 285) {
    const std::int16_t n = l->sApaKFlag != 0 ? 1 : l->asAnzApa['K' - 'A'];
    return n == 0 ? RC_OK : skl_LackVorbDlzuDate(summe, mat, row, 'K', n, l->szApErsatz);
  }
  for (char apa : std::string("ACVGSFZKDWXY")) {
    const std::int16_t n = l->asAnzApa[apa - 'A'];
    if (n == 0) continue;
    const RC rc = skl_LackVorbDlzuDate(summe, mat, row, apa, n, l->szApErsatz);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}
