#include "repair/skl_lackvw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackvorbzeile.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlvv.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrllpo.h"

namespace {

// The preparation slots in their printed order.
enum Slot { Haupt, Zusatz, Klavier, Korrosion, Kunststoff, Zusatz1, Zusatz2, kSlots };

struct t_Kandidat {
  bool da = false;
  t_KVRRDLVV dlvv{};
  t_KVRRDATE date{};
  char eba = ' ';
  char ls = ' ';
};

bool IstKunststoff(char eba) { return eba == '0' || eba == 'E' || eba == 'H'; }

// The place of a paint level in the vehicle's order of preference; a level
// not in it comes before every other.
long Folge(const t_SklLack& l, char ls) {
  const std::size_t at = l.szLsFolge.find(ls);
  return at == std::string::npos ? -1 : static_cast<long>(at);
}

std::string Ap(const t_KVRRDLVV& d) { return skl_LackKonstText(d.DLVV_AP, sizeof d.DLVV_AP); }

struct t_Suche {
  const t_SklLack& l;
  t_Kandidat slot[kSlots];
  RC fehler = RC_OK;

  // Looks a row up; false when there is none (a read error is kept).
  bool Holen(char eba, char ls, char art, t_Kandidat* k) {
    k->eba = eba;
    k->ls = ls;
    const RC rc = skl_HoleVwVorbAw(eba, ls, &k->dlvv, &k->date, art);
    if (rc == RC_NOROW) return false;
    if (rc != RC_OK) {
      fehler = rc;
      return false;
    }
    k->da = true;
    return true;
  }

  // Offers a candidate to a slot: the longer time wins, then the higher
  // construction-kind rank, then the earlier paint level.
  void Anbieten(Slot s, const t_Kandidat& k) {
    if (s != Haupt) {
      for (int o = Zusatz; o < kSlots; ++o)
        if (o != s && slot[o].da && Ap(slot[o].dlvv) == Ap(k.dlvv)) return;
    }
    t_Kandidat& best = slot[s];
    bool besser = !best.da;
    if (!besser) {
      const double d = k.dlvv.DLVV_AW - best.dlvv.DLVV_AW;
      if (d > 1e-6) besser = true;
      else if (d > -1e-6) {
        const int ra = skl_EtBauartRang(k.eba), rb = skl_EtBauartRang(best.eba);
        besser = ra > rb || (ra == rb && Folge(l, k.ls) < Folge(l, best.ls));
      }
    }
    if (besser) best = k;
  }

  void Suchen(Slot s, char eba, char ls, char art) {
    t_Kandidat k;
    if (Holen(eba, ls, art, &k)) Anbieten(s, k);
  }
};

}  // namespace

std::int16_t skl_EtBauartRang(char eba) {
  switch (eba) {
    case '0': case 'E': case 'H': return 1;
    case '1': return 0;
    case '2': return 2;
    case '3': return 4;
    case '4': case '5': return 3;
    case '6': case '7': return 4;
    case '8': return 8;
    case '9': return 9;
    default: return -1;
  }
}

RC skl_HoleVwVorbAw(char eba, char ls, t_KVRRDLVV* dlvv, t_KVRRDATE* date, char kzArt) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !dlvv || !date) return RC_PARAM;
  const std::int16_t fza = c->fza, laKo = static_cast<std::int16_t>(static_cast<unsigned char>(l->cLnrLaKo));
  const char art1[2] = {kzArt == ' ' ? 'H' : kzArt, '\0'}, art2[2] = {kzArt == ' ' ? 'Z' : kzArt, '\0'};
  // The construction kinds and paint levels of a row are searched here, not
  // by a LIKE pattern: the characters are data.
  bool found = false;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLVV,
                     "WHERE DLVV_FZA = %s AND DLVV_HST = %s AND DLVV_HT = %s AND DLVV_LNR_LA_KO = %s "
                     "AND (DLVV_KZ_ART = %s OR DLVV_KZ_ART = %s) AND DLVV_KZ_AUSGEBA = ' ' ORDER BY DLVV_KZ_ART, DLVV_LNR",
                     {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&c->ut), skl_BindShort(&laKo),
                      skl_BindText(art1), skl_BindText(art2)},
                     dlvv, [&]() -> RC {
                       if (!std::memchr(dlvv->DLVV_ET_BA_KO, eba, strnlen(dlvv->DLVV_ET_BA_KO, sizeof dlvv->DLVV_ET_BA_KO)) ||
                           !std::memchr(dlvv->DLVV_KVR_LS_KO, ls, strnlen(dlvv->DLVV_KVR_LS_KO, sizeof dlvv->DLVV_KVR_LS_KO)))
                         return RC_OK;
                       if ((c->hst == 560 || c->hst == 570) && std::strncmp(dlvv->DLVV_MERK, "06", 2) == 0) return RC_OK;
                       found = true;
                       return RC_NOROW;
                     });
  if (!found) return rc == RC_OK || rc == RC_NOROW ? RC_NOROW : skl_LogErr(rc, "skl_HoleVwVorbAw", __LINE__);
  if (l->sAwG == 1) dlvv->DLVV_AW = dlvv->DLVV_AW_G_ind == 0 ? dlvv->DLVV_AW_G : 0;
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && l->sAwUmrechnen == 1 && l->sAwTeiler != 0) dlvv->DLVV_AW /= l->sAwTeiler;
  const std::string ap = Ap(*dlvv), merk(dlvv->DLVV_MERK, strnlen(dlvv->DLVV_MERK, sizeof dlvv->DLVV_MERK));
  found = false;
  rc = skl_Select(c->dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                  {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())}, date,
                  [&]() -> RC {
                    found = true;
                    return RC_NOROW;
                  });
  if (!found) rc = rc == RC_OK ? RC_NOROW : rc;
  else rc = RC_OK;
  return skl_LogErr(rc, "skl_HoleVwVorbAw", __LINE__);
}

RC skl_GenLackVwVorbDaten(t_SklLackSumme* summe, t_SklLackMat* mat, const t_SklLackListe& list, std::int16_t count,
                          t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* lp = skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !lp || !summe || !mat || !row || !kafl || !c->options) return skl_LogErr(RC_PARAM, "skl_GenLackVwVorbDaten", __LINE__);
  t_SklLack& l = *lp;
  l.dVorbZeitSumme = 0;
  std::vector<const t_SklLackKalk*> teile;
  int kunst = 0, andere = 0;
  bool alleH = true, blech = true;
  for (std::int16_t i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i) {
    const t_SklLackKalk* k = list[static_cast<std::size_t>(i)];
    if (k->sNichtKalk == 1 || k->cArt == '6' || !k->pLlpo || (k->cApa == '4' && k->cOhneLlpoWert != 'J')) continue;
    teile.push_back(k);
    if (IstKunststoff(k->cEba)) {
      ++kunst;
      alleH = alleH && k->cEba == 'H';
    } else {
      ++andere;
      blech = blech && (k->cEba == '5' || k->cEba == '2');
    }
  }
  if (alleH && blech) blech = false;
  t_Suche s{l, {}, RC_OK};
  const bool hst5x = c->hst == 560 || c->hst == 570;
  if (hst5x) {
    if (c->ut != 999 || (c->fza != 1 && c->fza != 2 && c->fza != 4)) return RC_OK;
    int zusatz = 0;
    std::string merk;
    for (const t_SklLackKalk* k : teile) {
      s.Suchen(Haupt, k->cEba, k->cLs, 'H');
      t_Kandidat z;
      if (s.Holen(k->cEba, k->cLs, 'Z', &z)) {
        if (zusatz++ == 0) merk.assign(z.dlvv.DLVV_MERK, strnlen(z.dlvv.DLVV_MERK, sizeof z.dlvv.DLVV_MERK));
        s.Anbieten(Zusatz, z);
      }
    }
    const int n = std::atoi(merk.c_str());
    if (!(n >= 1 && zusatz >= n)) s.slot[Zusatz] = t_Kandidat();
  } else if (kunst > 0 && andere == 0) {
    for (const t_SklLackKalk* k : teile) {
      if (s.fehler == RC_OK) s.Suchen(Haupt, k->cEba, k->cLs, ' ');
      if (s.fehler == RC_OK) s.Suchen(Klavier, k->cEba, k->cLs, 'K');
    }
  } else {
    const char typ = [&] {
      for (const t_KVRRDLAR& a : l.pDlar)
        if (skl_LackKonstText(a.DLAR_LA, sizeof a.DLAR_LA) == c->paintKind) return a.DLAR_LA_TYP[0];
      return '\0';
    }();
    for (const t_SklLackKalk* k : teile) {
      if (s.fehler != RC_OK) break;
      const bool plastik = IstKunststoff(k->cEba);
      if (!plastik && !(blech && kunst > 0)) {
        const char z = k->pLlpo->LLPO_LA_ZUSATZ[0];
        if (z == ' ' || z == '\0' || (typ != '\0' && z == typ)) s.Suchen(Haupt, k->cEba, k->cLs, 'H');
        else s.Suchen(Zusatz, k->cEba, k->cLs, 'Z');
      }
      if (s.fehler == RC_OK) s.Suchen(Klavier, k->cEba, k->cLs, 'K');
      if (s.fehler == RC_OK) s.Suchen(Korrosion, k->cEba, k->cLs, 'R');
      if (s.fehler == RC_OK && plastik) s.Suchen(blech ? Haupt : Kunststoff, k->cEba, k->cLs, blech ? 'H' : 'Z');
      if (s.fehler == RC_OK && !plastik) {
        t_Kandidat z;
        if (s.Holen(k->cEba, k->cLs, 'Z', &z))
          s.Anbieten(!s.slot[Zusatz1].da || Ap(s.slot[Zusatz1].dlvv) == Ap(z.dlvv) ? Zusatz1 : Zusatz2, z);
      }
    }
    if (s.fehler != RC_OK) return skl_LogErr(s.fehler, "skl_GenLackVwVorbDaten", __LINE__);
  }
  RC rc = RC_OK;
  for (int i = 0; i < kSlots && rc == RC_OK; ++i) {
    const t_Kandidat& k = s.slot[i];
    if (!k.da || (k.dlvv.DLVV_AW > -1e-6 && k.dlvv.DLVV_AW < 1e-6)) continue;
    (void)skl_InitKadkFelder(row, 1);
    // Material of the preparation, shown where the case gives no material
    // rate.
    if (l.sMatSpFlag != 0 && (k.dlvv.DLVV_MAT > 0 || c->hst == 650)) {
      double q = 0;
      if (c->hst == 650) {
        q = k.dlvv.DLVV_AW * l.dLackZeitFaktor;
        l.dVorbZeitSumme += q;
        q = std::floor(q * 10 + 0.5);
      } else {
        q = std::floor(k.dlvv.DLVV_MAT * l.dLackZeitFaktor + 0.5);
      }
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", q);
      std::snprintf(row->KADK_FELD_5, sizeof row->KADK_FELD_5, "%s", text);
      row->KADK_FELD_5_ind = 0;
      if (l.dLackZeitFaktor < 1.0) {
        std::snprintf(row->KADK_FELD_6, sizeof row->KADK_FELD_6, "*");
        row->KADK_FELD_6_ind = 0;
      }
      summe->dMat += q;
    }
    rc = skl_LackVorbZeile(summe, Ap(k.dlvv), skl_LackKonstText(k.date.DATE_TE, sizeof k.date.DATE_TE), k.dlvv.DLVV_AW, true,
                           row);
    if (rc == RC_OK) ++l.sAnzKalkZeilen;
  }
  if (rc == RC_OK && hst5x) rc = s.fehler;
  return skl_LogErr(rc, "skl_GenLackVwVorbDaten", __LINE__);
}
