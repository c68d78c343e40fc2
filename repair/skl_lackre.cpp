#include "repair/skl_lackre.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlvr.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrllpo.h"

namespace {

// One graded row with its text.
struct t_ReZeile {
  char teigr = ' ';
  std::int16_t anzT = 0;
  std::string ap;  // empty: NULL
  double aw = 0;
  std::string text;
};

// The rows of a kind with a text, H before V before W, each from the
// largest part count down; part group H only up to the part count.
RC Lesen(char art, std::int16_t teile, std::vector<t_ReZeile>* out) {
  const t_SklContext& c = *g_pSklContext;
  const t_SklLack& l = *skl_Lack();
  const std::int16_t fza = c.fza, laKo = static_cast<std::int16_t>(static_cast<unsigned char>(l.cLnrLaKo));
  const char artText[2] = {art, '\0'};
  t_KVRRDLVR r;
  std::vector<t_KVRRDLVR> rows;
  RC rc = skl_Select(c.dbRef, tab_KVRRDLVR,
                     "WHERE DLVR_FZA = %s AND DLVR_HST = %s AND DLVR_HT = %s AND DLVR_LNR_LA_KO = %s AND DLVR_KZ_ART = %s "
                     "AND ((DLVR_KZ_TEIGR = 'H' AND DLVR_LNR_ANZ_T <= %s) OR DLVR_KZ_TEIGR IN ('V', 'W')) "
                     "ORDER BY DLVR_KZ_TEIGR, DLVR_LNR_ANZ_T DESC",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ut), skl_BindShort(&laKo),
                      skl_BindText(artText), skl_BindShort(&teile)},
                     &r, [&]() -> RC {
                       rows.push_back(r);
                       return RC_OK;
                     });
  for (const t_KVRRDLVR& d : rows) {
    if (rc != RC_OK) break;
    // Rows join their text: a row without one is no row.
    if (d.DLVR_AP_ind != 0 || d.DLVR_MERK_ind != 0) continue;
    const std::string ap = skl_LackKonstText(d.DLVR_AP, sizeof d.DLVR_AP);
    const std::string merk(d.DLVR_MERK, strnlen(d.DLVR_MERK, sizeof d.DLVR_MERK));
    t_KVRRDATE date;
    bool found = false;
    rc = skl_Select(c.dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                    {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())}, &date,
                    [&]() -> RC {
                      found = true;
                      return RC_NOROW;
                    });
    rc = rc_NoRowIsOk(rc);
    if (!found) continue;
    t_ReZeile z;
    z.teigr = d.DLVR_KZ_TEIGR[0];
    z.anzT = d.DLVR_LNR_ANZ_T;
    z.ap = ap;
    const bool g = l.sAwG == 1;
    if ((g ? d.DLVR_AW_G_ind : d.DLVR_AW_ind) == 0) {
      z.aw = g ? d.DLVR_AW_G : d.DLVR_AW;
      if (std::strncmp(c.kalkLand, "F  ", 3) == 0 && l.sAwUmrechnen == 1 && l.sAwTeiler != 0) z.aw /= l.sAwTeiler;
    }
    z.text = skl_LackKonstText(date.DATE_TE, sizeof date.DATE_TE);
    out->push_back(z);
  }
  return rc;
}

}  // namespace

std::int16_t skl_ReVorbTeile(const t_SklLackListe& list, std::int16_t count, std::int16_t* ueber10, bool* opti) {
  const t_SklLack& l = *skl_Lack();
  std::int16_t teile = 0;
  *ueber10 = 0;
  *opti = false;
  for (std::int16_t i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i) {
    const t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
    if (k.cArt == '6' || k.sNichtKalk == 1) continue;
    if (k.lDvn == l.lOptiDvn) *opti = true;
    if ((k.cApa != '\0' && std::strchr("6ABCVFGZXDKWY", k.cApa)) || (k.cApa == '4' && k.cOhneLlpoWert != 'J')) continue;
    if (!k.pLlpo || k.cEba == '\0' || !std::strchr("134567", k.cEba)) continue;
    const t_KVRRLLPO& p = *k.pLlpo;
    int merk = 0;
    if (k.cKennung == 'A') merk = p.LLPO_MERK_VA_ind == 0 ? std::atoi(std::string(p.LLPO_MERK_VA, 2).c_str()) : 0;
    else if (k.cKennung == 'H') merk = std::atoi(std::string(p.LLPO_MERK_HA, 2).c_str());
    else if (k.cKennung == 'N') merk = p.LLPO_MERK_VN_ind == 0 ? std::atoi(std::string(p.LLPO_MERK_VN, 2).c_str()) : 0;
    if (merk >= 10) {
      ++*ueber10;
      teile = static_cast<std::int16_t>(teile + merk / 10);
    } else if (k.cEba != '1') {
      ++teile;
    }
  }
  if (*opti) teile = static_cast<std::int16_t>(teile + 5);
  if (teile == 1 && *ueber10 != 1) teile = 0;
  return teile;
}

RC skl_GenLackReVorbDaten(t_SklLackSumme* summe, const t_SklLackListe& list, std::int16_t count, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !summe || !row || !skl_LackKafl() || !c->options) return skl_LogErr(RC_PARAM, "skl_GenLackReVorbDaten", __LINE__);
  std::int16_t ueber10 = 0;
  bool opti = false;
  const std::int16_t teileO = skl_ReVorbTeile(list, count, &ueber10, &opti);
  const std::int16_t teileZ = l->asAnzApa['S' - 'A'];
  RC rc = RC_OK;
  std::string vorher;
  for (char art : {'O', 'Z'}) {
    std::vector<t_ReZeile> zeilen;
    std::int16_t teile = art == 'O' ? teileO : teileZ;
    if ((rc = Lesen(art, teile, &zeilen)) != RC_OK) return skl_LogErr(rc, "skl_GenLackReVorbDaten", __LINE__);
    int zustand = 0, rest = 0;
    bool optiOffen = art == 'O' && opti;
    auto schreiben = [&](const t_ReZeile& z, double aw) -> RC {
      (void)skl_InitKadkFelder(row, 1);
      const RC r2 = skl_LackVorbZeile(summe, z.ap, z.text, aw, true, row);
      if (r2 == RC_OK) ++l->sAnzKalkZeilen;
      return r2;
    };
    for (const t_ReZeile& z : zeilen) {
      if (rc != RC_OK) break;
      if (zustand == 0 && z.teigr == 'H') {
        if (optiOffen) {
          rest = teile - 5;
          optiOffen = false;
          zustand = 1;
          continue;
        }
        if (!z.ap.empty() && z.ap != vorher) {
          zustand = 1;
          rc = schreiben(z, z.aw);
          rest = teile - z.anzT;
          vorher = z.ap;
          continue;
        }
        vorher = z.ap;
      }
      if (zustand != 2 && teile > 0 && z.teigr == 'V' && teile >= z.anzT) {
        if (!z.ap.empty() && z.ap != vorher) {
          zustand = 2;
          rc = schreiben(z, z.aw);
          rest = teile - z.anzT;
          vorher = z.ap;
          continue;
        }
        vorher = z.ap;
      }
      if (zustand != 3 && rest >= 1 && z.teigr == 'W') {
        if (!z.ap.empty() && z.ap != vorher) {
          zustand = 3;
          rest = 0;
        }
        const double aw = teile > z.anzT ? z.aw * (teile - z.anzT + 1) : z.aw;
        if (!(aw > 1e-6)) continue;
        rc = schreiben(z, aw);
        vorher = z.ap;
      }
    }
    if (rc != RC_OK) break;
  }
  return skl_LogErr(rc, "skl_GenLackReVorbDaten", __LINE__);
}
