#include "repair/skl_lackspot.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackscheibe.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktvorb.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

// The constants of one spot situation (0 = none).
struct t_Konst {
  std::int16_t vorbNicht = 0, vorbKunst = 0, oesterreich = 0, spot = 0, weitere = 0, mat4 = 0, mat5 = 0;
};

t_Konst Konstanten(std::int16_t s, std::int16_t a, std::int16_t b) {
  if (s == 1 && a == 1 && b == 0) return {98, 0, 99, 101, 0, 102, 114};
  if (s == 1 && a == 0 && b == 1) return {0, 103, 104, 106, 0, 107, 121};
  if (s > 1 && a == 1 && b == 0) return {108, 0, 109, 111, 113, 112, 114};
  if (s > 1 && a == 0 && b == 1) return {0, 115, 116, 118, 120, 119, 121};
  if (s > 1 && a == 1 && b == 1) return {122, 123, 124, 126, 128, 127, 129};
  return {};
}

// The group state: other paint work of the groups (N, P), the number of
// ordinary elements (n) and the full-charge flag (L).
struct t_Gruppen {
  bool nicht = false, kunst = false, voll = false;
  std::int16_t n = 0;
};

t_Gruppen Gruppen(const t_SklContext& c, const t_SklLack& l, const t_SklLackSumme* summe,
                  const t_SklPunktParam* param, const t_SklLackListe& list) {
  t_Gruppen g;
  const bool punkte = c.kalkArt == 'P';
  if (punkte) {
    g.nicht = param->sAnzNichtKunststoff > 0;
    g.kunst = param->sAnzKunststoff > 0;
    g.n = l.sAnzLackPos;
  } else {
    g.nicht = l.sEtMetallDa == 1;
    g.kunst = l.sEtKunststoffDa == 1;
    g.n = summe->sAnzPos;
  }
  const t_KVRRKAIS* kais = skl_LackKais();
  const bool kunstSchalter =
      punkte && kais && kais->KAIS_RESERVE_2_ind == 0 && std::strlen(kais->KAIS_RESERVE_2) >= 4 && kais->KAIS_RESERVE_2[3] == 'J';
  for (std::int16_t i = 0; i < g.n && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)]; ++i) {
    const char e = list[static_cast<std::size_t>(i)]->cEba;
    if (e != '\0' && std::strchr("134689", e)) {
      g.voll = false;
      break;
    }
    if (e == '0' || e == 'E' || e == 'H') {
      if (kunstSchalter) {
        g.voll = false;
        break;
      }
    }
    g.voll = true;
  }
  return g;
}

char Modus(bool voll, bool eigene, bool andere, bool oesterreich) {
  if (voll) return 'H';
  if (eigene) return 'K';
  if (andere) return oesterreich ? 'V' : 'K';
  return 'H';
}

RC Lesen(std::int16_t nr, t_KVRRXLKO* k, bool wert, bool min, bool text1, bool text2) {
  const RC rc = skl_LackKonstante(nr, k);
  if (rc != RC_OK) return rc;
  if ((wert && k->XLKO_WERT_ind != 0) || (min && k->XLKO_WERT_MIN_ind != 0) || (text1 && k->XLKO_TEXT_1_ind != 0) ||
      (text2 && k->XLKO_TEXT_2_ind != 0))
    return RC_NOROW;
  return RC_OK;
}

// One priced line: time from the hours, amount at the rate, into the
// caller's sums; flat paint labour leaves time and amount empty.
RC Zeile(t_SklLackSumme* summe, t_SklPunktParam* param, const t_KVRRKOAS& koas, t_KVRRKADK* row,
         const std::string& text, const char* art, double stunden, double satz) {
  t_SklContext& c = *g_pSklContext;
  t_SklLack& l = *skl_Lack();
  double t = c.paintUnitsPerHour * stunden;
  RC rc = RC_OK;
  if (c.kalkArt == 'P') {
    if ((rc = skl_MPRundAw(&t)) != RC_OK) return rc;
    param->dSumZeit += t;
  } else {
    skl_RundAw(SKL_AW_LACK, &t);
    summe->dZeitPos += t;
  }
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  const double betrag = ut_Round(t * satz, skl_LackBetragNk());
  if (c.kalkArt != 'P') summe->dBetragPos += betrag;
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(betrag, true));
  (void)skl_LlKoasKadkSpalten(&koas, row);
  if (l.dPauschalLackLohn > 1e-6) {
    row->KADK_FELD_7[0] = row->KADK_FELD_9[0] = '\0';
    row->KADK_FELD_7_ind = row->KADK_FELD_9_ind = -1;
  }
  if ((rc = skl_TextFormatUndInsKalk(text, nullptr, art, 30, kFlags, row, 0)) != RC_OK) return rc;
  ++l.sAnzKalkZeilen;
  return RC_OK;
}

// The replacement work-position number of the spot-repair lines.
std::string Ersatz(const t_SklLack& l, const t_SklLackListe& list, std::int16_t n) {
  for (std::size_t i = static_cast<std::size_t>(n); i < static_cast<std::size_t>(n + l.sAnzSpot) && i < list.size(); ++i)
    if (list[i]->cApNrErsatzKz == 'J' && !list[i]->szApNrErsatz.empty()) return list[i]->szApNrErsatz.substr(0, 15);
  return l.szLackFremd.substr(0, 15);
}

void ApNr(t_KVRRKADK* row, const std::string& nr, bool info) {
  Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, nr);
  Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
  if (info) Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
}

// Material correction of the point method in Switzerland and Austria: the
// material index and the effect-paint surcharge.
void Korrektur(const t_SklContext& c, t_SklPunktParam* param, double* a) {
  if (!param || (std::strncmp(c.kalkLand, "CH ", 3) != 0 && std::strncmp(c.kalkLand, "A  ", 3) != 0)) return;
  if (param->dMatIndexProz - 100 > 1e-6 || param->dMatIndexProz - 100 < -1e-6) {
    const double neu = *a * param->dMatIndexProz / 100;
    param->dSumIndexKorr += neu - *a;
    *a = neu;
  }
  if (param->sEffektProz > 0) {
    const double z = param->sEffektProz * *a / 100;
    param->dSumEffekt += z;
    *a += z;
  }
}

}  // namespace

RC skl_GenLackSpotRepair(t_SklLackSumme* summe, t_SklPunktParam* param, const t_SklLackListe& list, std::int16_t,
                         t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* lp = skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const bool punkte = c && c->kalkArt == 'P';
  if (!c || !lp || (punkte && !param) || (!punkte && !summe) || !row || !c->options || !kafl || !skl_LackKais())
    return skl_LogErr(RC_PARAM, "skl_GenLackSpotRepair", __LINE__);
  t_SklLack& l = *lp;
  const t_KVRRKOAS& koas = *c->options;
  const t_Gruppen g = Gruppen(*c, l, summe, param, list);
  const bool oesterreich = std::strncmp(c->kalkLand, "A  ", 3) == 0;
  char nicht = l.sSpotNichtKunst == 1 ? Modus(g.voll, g.nicht, g.kunst, oesterreich) : 'K';
  char kunst = l.sSpotKunst == 1 ? Modus(g.voll, g.kunst, g.nicht, oesterreich) : 'K';
  if (!oesterreich && l.sSpotKunst == 1 && l.sSpotNichtKunst == 1 && nicht == 'H' && kunst == 'H') {
    kunst = 'K';
    l.sSpotKunst = 0;
  }
  const t_Konst k = Konstanten(l.sSpotMenge, l.sSpotNichtKunst, l.sSpotKunst);
  const std::string r = Ersatz(l, list, g.n);
  const double lohnAw = skl_LackLohnAw(*kafl);
  bool kopf = false;
  RC rc = RC_OK;
  auto vorb = [&](std::int16_t nr, char modus, bool oe) -> RC {
    t_KVRRXLKO x;
    RC r2 = Lesen(nr, &x, true, !oe, true, true);
    if (r2 != RC_OK) return r2;
    if (!kopf) {
      kopf = true;
      if ((r2 = skl_SchreibeLeereZeileInKadk(row)) != RC_OK) return r2;
      if ((r2 = skl_TextFormatUndInsKalk(skl_LackKonstText(x.XLKO_TEXT_2, sizeof x.XLKO_TEXT_2), nullptr, "UB", 30, 0,
                                         row, 0)) != RC_OK)
        return r2;
      if ((r2 = skl_SchreibeLeereZeileInKadk(row)) != RC_OK) return r2;
    }
    if (modus == 'K') return RC_OK;
    (void)skl_InitKadkFelder(row, 1);
    if (!r.empty()) ApNr(row, r, true);
    return Zeile(summe, param, koas, row, skl_LackKonstText(x.XLKO_TEXT_1, sizeof x.XLKO_TEXT_1), "VN",
                 modus == 'V' ? x.XLKO_WERT_MIN : x.XLKO_WERT, lohnAw);
  };
  if (k.vorbNicht > 0) rc = vorb(k.vorbNicht, nicht, false);
  if (rc == RC_OK && k.vorbKunst > 0) rc = vorb(k.vorbKunst, kunst, false);
  if (rc == RC_OK && oesterreich && !g.nicht && !g.kunst && k.oesterreich > 0) rc = vorb(k.oesterreich, 'H', true);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackSpotRepair", __LINE__);
  if (k.spot == 0) return RC_OK;  // no spot counted: nothing to price
  t_KVRRXLKO spot, weitere;
  rc = Lesen(k.spot, &spot, true, false, false, false);
  if (rc == RC_OK && l.sSpotMenge > 1) rc = Lesen(k.weitere, &weitere, true, false, true, false);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackSpotRepair", __LINE__);
  const bool frankreich = std::strncmp(c->kalkLand, "F  ", 3) == 0;
  const double satz = !frankreich && kafl->KAFL_LM_EINHEIT_ind == 0 ? kafl->KAFL_LM_EINHEIT : lohnAw;
  for (std::size_t i = static_cast<std::size_t>(g.n); i < static_cast<std::size_t>(g.n + l.sAnzSpot) && i < list.size(); ++i) {
    const t_SklLackKalk& e = *list[i];
    (void)skl_InitKadkFelder(row, 1);
    char dvn[16];
    std::snprintf(dvn, sizeof dvn, "%05ld", static_cast<long>(e.lDvn));
    Put(row->KADK_FELD_1, row->KADK_FELD_1_ind, dvn);
    if (!r.empty()) ApNr(row, r, true);
    else if (!e.szApNrErsatz.empty()) ApNr(row, e.szApNrErsatz, false);
    if ((rc = Zeile(summe, param, koas, row, e.szDvnText, "SR", spot.XLKO_WERT, satz)) != RC_OK) break;
    const int weitereSpots = static_cast<int>(e.dMatVorgabe);
    if (weitereSpots <= 1 || l.sSpotMenge <= 1) continue;
    (void)skl_InitKadkFelder(row, 1);
    if (!r.empty()) ApNr(row, r, true);
    else if (!e.szApNrErsatz.empty()) ApNr(row, e.szApNrErsatz, true);
    const std::string text = skl_LackFormat(skl_LackKonstText(weitere.XLKO_TEXT_1, sizeof weitere.XLKO_TEXT_1),
                                            {std::to_string(weitereSpots - 1)})
                                 .substr(0, 250);
    if ((rc = Zeile(summe, param, koas, row, text, "AP", weitere.XLKO_WERT * (weitereSpots - 1), satz)) != RC_OK) break;
  }
  return skl_LogErr(rc, "skl_GenLackSpotRepair", __LINE__);
}

RC skl_SpotRepairKonstanten(t_SklLackSumme* summe, t_SklPunktParam* param, double* kon4, double* kon5,
                            const char* ext, const t_SklLackListe& list, std::int16_t) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* lp = skl_Lack();
  const bool punkte = c && c->kalkArt == 'P';
  if (!c || !lp || (punkte && !param) || (!punkte && !summe) || !kon4 || !kon5 || !ext || !skl_LackKais())
    return skl_LogErr(RC_PARAM, "skl_SpotRepairKonstanten", __LINE__);
  t_SklLack& l = *lp;
  *kon4 = *kon5 = 0;
  const t_Gruppen g = Gruppen(*c, l, summe, param, list);
  const t_Konst k = Konstanten(l.sSpotMenge, l.sSpotNichtKunst, l.sSpotKunst);
  if (k.mat5 == 0) return RC_OK;  // no spot counted: no material
  RC rc = RC_OK;
  auto publish = [&](double* a, const char* var, const std::string& text) -> RC {
    Korrektur(*c, param, a);
    RC r2 = skl_LackInFallWaehrung(a);
    if (r2 == RC_OK) r2 = skl_InsertTbVarInKadk(var, skl_LackBetragText(*a, true).c_str(), SKL_VALUE_GIVEN, ext, 99);
    if (r2 != RC_OK) return r2;
    if (!punkte) ++l.sAnzLmZeilen;
    const std::string name = std::string(var) + "_T";
    return skl_InsertTbVarInKadk(name.c_str(), text.c_str(), SKL_VALUE_GIVEN, ext, 99);
  };
  if ((!g.nicht && !g.kunst) || g.voll) {
    t_KVRRXLKO x;
    rc = Lesen(k.mat4, &x, !g.voll, g.voll, true, false);
    if (rc == RC_OK) {
      *kon4 = g.voll ? x.XLKO_WERT_MIN : x.XLKO_WERT;
      if (*kon4 > 0) rc = publish(kon4, "LM_MAT_KON_4", skl_LackKonstText(x.XLKO_TEXT_1, sizeof x.XLKO_TEXT_1));
    }
  }
  if (rc == RC_OK) {
    t_KVRRXLKO x;
    rc = Lesen(k.mat5, &x, true, false, true, false);
    if (rc == RC_OK) {
      *kon5 = l.sSpotMenge * x.XLKO_WERT;
      if (*kon5 > 0)
        rc = publish(kon5, "LM_MAT_KON_5",
                     skl_LackFormat(skl_LackKonstText(x.XLKO_TEXT_1, sizeof x.XLKO_TEXT_1),
                                    {std::to_string(l.sSpotMenge)})
                         .substr(0, 200));
    }
  }
  return skl_LogErr(rc, "skl_SpotRepairKonstanten", __LINE__);
}
