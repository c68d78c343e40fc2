#include "repair/skl_lackstru.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrddso.h"
#include "tables/kvrrdlzu.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrllpo.h"
#include "repair/skl_dvn.h"

namespace {

constexpr std::int32_t kHintLack = 70;      // the calculation has paint positions
constexpr std::int16_t kDdsoSonder24 = 24;  // special position of make 570
constexpr std::int16_t kLfdNrZuschlag1 = 4444;
constexpr std::int16_t kLfdNrZuschlag2 = 4445;

std::string Trimmed(const char* text, std::size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool Zero(double v) { return v > -1e-6 && v < 1e-6; }

bool Candidate(const t_SklLackKalkListe& kalk, const t_SklLackKalk& k, char method) {
  if (k.cArt == '6') {
    if (!std::strchr("01234", k.cLs) || k.cLs == '\0') return false;
    for (const t_SklLackKalk& o : kalk.kalk)
      if (o.cArt == '4' && o.lDvn == k.lDvn && o.sUnterNr == k.sUnterNr) return false;
  } else if (k.cArt != '4') {
    return false;
  }
  return skl_IstLackDvn(k, method) == 1;
}

// Main work of the logic row.
void HauptArbeit(t_SklLackKalk* k) {
  const t_KVRRLLPO& l = *k->pLlpo;
  k->cKennung = 'H';
  k->pszApNr = Trimmed(l.LLPO_AP_HA, sizeof l.LLPO_AP_HA);
  k->pszMerk = Trimmed(l.LLPO_MERK_HA, sizeof l.LLPO_MERK_HA);
  k->dAw = l.LLPO_AW_HA_L;
}

// The time of a taken element from its logic row.
void ZeitAusLlpo(const t_SklLack& lauf, const t_KVRRKAIS& kais, t_SklLackKalk* k) {
  t_SklLackKalk& f = *k;
  if (!f.pLlpo) {
    k->dAw = -1;
    f.cLaKoNr = f.cLaKoNr2 = 255;
    return;
  }
  const t_KVRRLLPO& l = *f.pLlpo;
  const bool plastic = f.cEbaLlpo == '0' || f.cEbaLlpo == 'E' || f.cEbaLlpo == 'H';
  if (kais.KAIS_KZ_2FARB[0] == 'J' && lauf.lZweifarbDvn > 0 && k->lDvn == lauf.lZweifarbDvn) {
    HauptArbeit(k);
  } else if (lauf.sSonderPosAktiv == 1 && lauf.lSonderPosDvn > 0 && k->lDvn == lauf.lSonderPosDvn) {
    HauptArbeit(k);
  } else if (lauf.sHauptLackArt != -1 && lauf.lHauptLackDvn > 0 && k->lDvn == lauf.lHauptLackDvn && f.cNumf == 'N' &&
             f.cApa == '1' && plastic) {
    if (lauf.sHauptLackArt == 0) {
      HauptArbeit(k);
    } else if (lauf.sHauptLackArt == 2 && l.LLPO_MAT_VN_L_ind == 0) {
      f.cKennung = 'N';
      k->pszApNr = Trimmed(l.LLPO_AP_VN, sizeof l.LLPO_AP_VN);
      f.pszMerk = Trimmed(l.LLPO_MERK_VN, sizeof l.LLPO_MERK_VN);
      k->dAw = l.LLPO_AW_VN_L;
    }
  } else if (f.cKennung == 'H') {
    k->dAw = l.LLPO_AW_HA_L;
  } else if (f.cKennung == 'A') {
    if (l.LLPO_AW_VA_L_ind == 0) k->dAw = l.LLPO_AW_VA_L;
  } else if (f.cKennung == 'N') {
    if (l.LLPO_AW_VN_L_ind == 0) k->dAw = l.LLPO_AW_VN_L;
  } else {
    k->dAw = -1;
  }
  if (k->dAw != -1 && f.cLackAnteilJN == 'J' && (k->cRc == 'L' || k->cRc == 'M')) k->dAw *= f.dLackAnteil;
  f.cLaKoNr = static_cast<std::uint8_t>(lauf.cLnrLaKo);
  f.cLaKoNr2 = static_cast<std::uint8_t>(lauf.cLaKo);
}

// Left out under the manufacturer's method: an own position whose priced
// variant has no time.
bool OhneZeit(const t_SklLackKalk& f) {
  if (!f.pLlpo || f.cNumf != 'E' || f.cOhneLlpoWert == 'J') return false;
  const t_KVRRLLPO& l = *f.pLlpo;
  switch (f.cKennung) {
    case 'H': return Zero(l.LLPO_AW_HA_L);
    case 'A': return l.LLPO_AW_VA_L_ind == 0 && Zero(l.LLPO_AW_VA_L);
    case 'N': return l.LLPO_AW_VN_L_ind == 0 && Zero(l.LLPO_AW_VN_L);
    default: return false;
  }
}

RC Ddso24(t_SklContext& c, t_SklLack& lack) {
  t_KVRRDDSO row;
  bool found = false;
  const std::int16_t fza = c.fza, sonder = kDdsoSonder24;
  RC rc = skl_Select(c.dbRef, tab_KVRRDDSO,
                     "WHERE DDSO_FZA = %s AND DDSO_HST = %s AND DDSO_KZ_SONDER = %s ORDER BY DDSO_DVN_VON",
                     {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&sonder)}, &row, [&]() -> RC {
                       found = true;
                       return RC_NOROW;  // the first row is enough
                     });
  if (found) {
    lack.lDdsoWert24 = row.DDSO_DVN_VON;
    return RC_OK;
  }
  return rc == RC_OK ? RC_NOROW : rc;
}

// A Ford surcharge line: a new paint element of the calculation list.
t_SklLackKalk ZuschlagZeile(const t_KVRRDLZU& z, double faktor, std::int16_t nr) {
  t_SklLackKalk k;
  k.cArt = '4';
  k.cRc = 'L';
  k.lLfdNr = -1;
  k.dAw = faktor * z.DLZU_AW_LA_ZU;
  k.pszApNr = Trimmed(z.DLZU_AP, sizeof z.DLZU_AP);
  k.cKennung = 'H';
  k.dMatVorgabe = faktor * z.DLZU_MAT_LA_ZU;
  k.pszMerk = Trimmed(z.DLZU_MERK, sizeof z.DLZU_MERK);
  k.sZuschlagNr = nr;
  k.cApa = '1';
  k.sLfdNrEingabe = nr == 1 ? kLfdNrZuschlag1 : kLfdNrZuschlag2;
  k.cLs = 1;  // the number 1, as the surcharge lines carry it
  k.cEba = '3';
  return k;
}

bool Sws(char apa) { return apa == 'S' || apa == 'W' || apa == 'X' || apa == 'Y'; }

// Group order of the makes with deductions: islands first, by island, then
// the parent order.
bool GruppeVor(const t_SklLackKalk* a, const t_SklLackKalk* b) {
  const bool freeA = a->lDvn == 0, freeB = b->lDvn == 0;
  if (freeA != freeB) return freeB;
  if (freeA) return false;
  const bool inselA = a->sInsel > 0, inselB = b->sInsel > 0;
  if (inselA != inselB) return inselA;
  if (a->sInsel != b->sInsel) return a->sInsel < b->sInsel;
  auto key = [](const t_SklLackKalk* k) {
    return k->lBezugDvn == -99 ? std::pair<std::int32_t, std::int32_t>(k->lDvn, -99)
                                    : std::pair<std::int32_t, std::int32_t>(k->lBezugDvn, k->lDvn);
  };
  return key(a) < key(b);
}

bool DvnLfdVor(const t_SklLackKalk* a, const t_SklLackKalk* b) {
  if (a->lDvn != b->lDvn) return a->lDvn < b->lDvn;
  return a->sLfdNrEingabe < b->sLfdNrEingabe;
}

bool IstHaupt(const t_SklLackKalk* k) { return k->cKennung == 'H' && k->lDvn > 0 && k->lBezugDvn == -99; }

// Main-work order: main-work elements without parent, then the other
// elements without parent (each group by position), each followed by its
// children; elements whose parent is not in the list keep their place at
// the end.
void SortHaupt(std::vector<t_SklLackKalk*>& v) {
  std::vector<t_SklLackKalk*> roots, rest, out;
  for (t_SklLackKalk* k : v) (k->lBezugDvn == -99 || k->lDvn <= 0 ? roots : rest).push_back(k);
  std::stable_sort(roots.begin(), roots.end(), [](const t_SklLackKalk* a, const t_SklLackKalk* b) {
    const bool ha = IstHaupt(a), hb = IstHaupt(b);
    if (ha != hb) return ha;
    if ((a->lDvn <= 0) != (b->lDvn <= 0)) return a->lDvn > 0;
    return a->lDvn < b->lDvn;
  });
  for (t_SklLackKalk* r : roots) {
    out.push_back(r);
    if (r->lDvn <= 0) continue;
    for (t_SklLackKalk*& k : rest)
      if (k && k->lBezugDvn == r->lDvn) {
        out.push_back(k);
        k = nullptr;
      }
  }
  for (t_SklLackKalk* k : rest)
    if (k) out.push_back(k);
  v = out;
}

}  // namespace

RC skl_LackKalkAusListe(t_SklLackKalkListe* kalk) {
  const t_SklContext* c = g_pSklContext;
  if (!c || !kalk) return skl_LogErr(RC_PARAM, "skl_LackKalkAusListe", __LINE__);
  kalk->kalk.clear();
  kalk->llpo.clear();
  for (const t_SklKalk& e : c->kalk) {
    if (e.kind != t_SklKalk::Paint) continue;
    t_SklLackKalk k;
    k.cArt = '4';
    k.lLfdNr = e.lnr;
    k.lDvn = e.dvn;
    k.cRc = e.rc;
    k.dAw = e.units;
    k.pszApNr = e.code;
    k.pszText = e.text;
    k.sLfdNrEingabe = e.lnr;
    k.sMenge = static_cast<std::int16_t>(e.quantity);
    k.cKennung = e.role == 'A' || e.role == 'N' ? e.role : 'H';
    if (e.entered) k.cOhneLlpoWert = 'J';
    if (e.llpo) {
      kalk->llpo.push_back(*e.llpo);
      const t_KVRRLLPO& l = kalk->llpo.back();
      k.pLlpo = &kalk->llpo.back();
      k.cLs = '1';
      for (std::size_t i = 0; i < strnlen(l.LLPO_LS_LI, sizeof l.LLPO_LS_LI); ++i)
        if (l.LLPO_LS_LI[i] != ' ') {
          k.cLs = l.LLPO_LS_LI[i];
          break;
        }
      k.cApa = l.LLPO_APA_HA_L[0];
      k.cEba = k.cEbaLlpo = l.LLPO_ET_BAUART[0];
      k.cNumf = 'E';
      k.pszMerk = Trimmed(l.LLPO_MERK_HA, sizeof l.LLPO_MERK_HA);
      if (k.cKennung == 'A' && l.LLPO_MERK_VA_ind == 0) k.pszMerk = Trimmed(l.LLPO_MERK_VA, sizeof l.LLPO_MERK_VA);
      if (k.cKennung == 'N' && l.LLPO_MERK_VN_ind == 0) k.pszMerk = Trimmed(l.LLPO_MERK_VN, sizeof l.LLPO_MERK_VN);
    }
    kalk->kalk.push_back(k);
  }
  return RC_OK;
}

void skl_LackLaufInit(t_SklLack* lack) {
  if (!lack) return;
  t_SklLack& l = *lack;
  // The case parameters of the paint section: glued windows ('J' one, '2'
  // to '9', 'A' ten), plastic covers (1 to 10) and the paint time units per
  // hour of the make.
  if (const t_KVRRKAIS* kais = skl_LackKais()) {
    const char w = kais->KAIS_KZ_ABD_WIN[0];
    l.sAnzGeklScheiben = w == 'J' ? 1 : w >= '2' && w <= '9' ? w - '0' : w == 'A' ? 10 : 0;
    const int covers = kais->KAIS_RESERVE_4_ind == 0 ? std::atoi(kais->KAIS_RESERVE_4) : 0;
    l.sAnzAbdeckKunst = static_cast<std::int16_t>(covers >= 1 && covers <= 10 ? covers : 0);
  }
  if (g_pSklContext && g_pSklContext->paintUnitsPerHour > 0)
    l.sZePerStunde = static_cast<std::int16_t>(g_pSklContext->paintUnitsPerHour);
  l.sHinweis70 = l.sAnzKalkZeilen = l.sLfdNrDa = l.sAnzNichtKalk = l.sAnzLackPos = l.sAnzSpot = 0;
  l.sAnzMusterbleche = l.sAnzMattschwarz = l.sEtMetallDa = l.sEtKunststoffDa = 0;
  l.sAnzLmZeilen = l.sAnzMatEhZeilen = l.sAnzZeitEhZeilen = l.sLackVorbZeile = l.sMatSpFlag = 0;
  l.cLaKoNrPaug1 = l.cLaKoNrPaug2 = 255;
  l.dLackSumme = l.dLackMatSumme = l.dSumFestBetrag = l.dEntsorgung = 0;
  l.dVorbZeitSumme = l.dLackMatZ = 0;
  l.dDmsPreisSumme = l.dDmsZeitSumme = 0;
  l.dPauschalLackLohn = l.dPauschalLackMatBetr = l.dPauschalLackMatProz = 0;
  l.sPauschalLackMat = 0;
  l.pDlaz.clear();
  l.pDlzh.clear();
}

int skl_IstLackDvn(const t_SklLackKalk& f, char method) {
  if (f.cArt == '6') return f.cLs >= '0' && f.cLs <= '4' ? 1 : 0;
  if (f.cArt != '4') return 0;
  // A surcharge line or an entered time is always a paint element.
  if (f.sZuschlagNr > 0 || f.cOhneLlpoWert == 'J') return 1;
  if (!f.pLlpo) return f.lDvn > 0 || f.dAw >= 0 ? 1 : 0;
  // The point method prices material points: a position without them is no
  // paint element unless it is the parent of a batch.
  if (method == 'P' && f.pLlpo->LLPO_MAT_GA_L <= 0 && f.cPartie != 'V') return 0;
  return 1;
}

RC skl_AllocLackStru(t_SklLackListe* list, std::int16_t* capacity, const t_SklLackKalkListe& kalk, char method) {
  t_SklLack* l = skl_Lack();
  if (!l || !list || !capacity) return skl_LogErr(RC_PARAM, "skl_AllocLackStru", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_AllocLackStru");
  l->sLfdNrDa = 0;
  std::int16_t n = 0;
  for (const t_SklLackKalk& k : kalk.kalk) {
    if (!Candidate(kalk, k, method)) continue;
    ++n;
    if (k.cArt != '4') continue;
    if (k.lLfdNr != -1) l->sLfdNrDa = 1;
    if (l->sHinweis70 == 0) {
      l->sHinweis70 = 1;
      (void)skl_InsertHinweisParam(kHintLack, 1, 0, 0, "%s", "");
    }
  }
  if (n > 0) {
    if (l->sAnzLackTeileZu > 0) ++n;
    if (l->sAnzLackTeileZu > 1) ++n;
  }
  list->clear();
  list->reserve(static_cast<std::size_t>(n));
  *capacity = n;
  skl_TraceExit(__FILE__, __LINE__, "skl_AllocLackStru", RC_OK);
  return RC_OK;
}

RC skl_LackZuschlagFordDlzu(t_KVRRDLZU* row, int parts) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !row) return skl_LogErr(RC_PARAM, "skl_LackZuschlagFordDlzu", __LINE__);
  const std::int16_t fza = c->fza;
  const std::int16_t ht = l->cHtLackAlt == '1' && l->sHtLack > 0 ? l->sHtLack : c->ht;
  const std::int16_t anz = static_cast<std::int16_t>(parts);
  bool found = false;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLZU,
                     "WHERE DLZU_FZA = %s AND DLZU_HST = %s AND (DLZU_HT = %s OR DLZU_HT = 0) "
                     "AND DLZU_LNR_ANZ_T <= %s ORDER BY DLZU_LNR_ANZ_T DESC, DLZU_HT DESC",
                     {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&ht), skl_BindShort(&anz)}, row,
                     [&]() -> RC {
                       found = true;
                       return RC_NOROW;  // the first row is the one
                     });
  if (!found) return skl_LogErr(rc == RC_OK ? RC_NOROW : rc, "skl_LackZuschlagFordDlzu", __LINE__);
  if (l->sAwG == 1) row->DLZU_AW_LA_ZU = row->DLZU_AW_LA_ZU_G_ind == 0 ? row->DLZU_AW_LA_ZU_G : 0;
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && l->sAwUmrechnen == 1 && l->sAwTeiler != 0)
    row->DLZU_AW_LA_ZU /= l->sAwTeiler;
  return RC_OK;
}

RC skl_FuelleLackStru(t_SklLackListe* list, std::int16_t* count, t_SklLackKalkListe* kalk, char method) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !list || !count || !kalk) return skl_LogErr(RC_PARAM, "skl_FuelleLackStru", __LINE__);
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!kais) return skl_LogErr(RC_PARAM, "skl_FuelleLackStru", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_FuelleLackStru");
  RC rc = RC_OK;
  if (c->hst == 570 && c->fza == 2 && (c->ht == 46 || c->ht == 24) && (rc = Ddso24(*c, *l)) != RC_OK)
    return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
  // The surcharge lines join the calculation list behind its elements.
  const std::int16_t teile = l->sAnzLackTeileZu;
  const std::size_t ende = kalk->kalk.size();
  if (teile > 0) {
    t_KVRRDLZU z;
    if ((rc = skl_LackZuschlagFordDlzu(&z, 1)) != RC_OK) return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
    l->dZuschlAw1 = z.DLZU_AW_LA_ZU;
    l->dZuschlMat1 = z.DLZU_MAT_LA_ZU;
    std::vector<t_SklLackKalk> lines{ZuschlagZeile(z, 1, 1)};
    if (teile > 1) {
      if ((rc = skl_LackZuschlagFordDlzu(&z, teile)) != RC_OK) return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
      l->dZuschlAw2 = z.DLZU_AW_LA_ZU;
      l->dZuschlMat2 = z.DLZU_MAT_LA_ZU;
      lines.push_back(ZuschlagZeile(z, teile - 1, 2));
    }
    if (kalk->kalk.size() + lines.size() > SKL_KALK_MAX) return skl_LogErr(RC_SKL_KALKFULL, "skl_FuelleLackStru", __LINE__);
    for (const t_SklLackKalk& z2 : lines) kalk->kalk.push_back(z2);
  }
  const std::size_t zuschlag = kalk->kalk.size() - ende;
  const std::size_t capacity = static_cast<std::size_t>(std::max<std::int16_t>(*count, 0));
  list->clear();
  l->sAnzSpot = 0;
  for (std::size_t i = 0; i < ende && list->size() + zuschlag < capacity; ++i) {
    t_SklLackKalk& k = kalk->kalk[i];
    if (!Candidate(*kalk, k, method)) continue;
    if (method == 'P' && k.pLlpo && std::strstr(k.pLlpo->LLPO_AP_HA, "NVL")) continue;
    if (method != 'P' && OhneZeit(k)) continue;
    list->push_back(&k);
    k.szTextFest.clear();
    k.dLackMat = -1;
    if (k.cArt == '6') k.cKennung = 'H';
    if (k.cOhneLlpoWert != 'J') ZeitAusLlpo(*l, *kais, &k);
    if (k.sNichtKalk == 1) ++l->sAnzNichtKalk;
    // The spot count is the number of flagged elements taken, so that the
    // driver's move to the end always finds as many as it moves.
    if (k.sSpot == 1) ++l->sAnzSpot;
  }
  for (std::size_t i = ende; i < kalk->kalk.size(); ++i) list->push_back(&kalk->kalk[i]);
  std::stable_sort(list->begin(), list->end(),
                   [](const t_SklLackKalk* a, const t_SklLackKalk* b) { return a->lLfdNr < b->lLfdNr; });
  *count = static_cast<std::int16_t>(list->size());
  skl_TraceExit(__FILE__, __LINE__, "skl_FuelleLackStru", RC_OK);
  return RC_OK;
}

void skl_BestimmeVater(t_SklLackListe* list, std::int16_t count) {
  if (!list || count < 0 || static_cast<std::size_t>(count) > list->size()) {
    (void)skl_LogErr(RC_PARAM, "skl_BestimmeVater", __LINE__);
    return;
  }
  auto haupt = [](const t_SklLackKalk& k) {
    return Trimmed(k.pLlpo->LLPO_AP_HA, sizeof k.pLlpo->LLPO_AP_HA) + "|" +
           Trimmed(k.pLlpo->LLPO_MERK_HA, sizeof k.pLlpo->LLPO_MERK_HA);
  };
  const auto first = list->begin(), last = list->begin() + count;
  for (auto i = first; i != last; ++i) {
    t_SklLackKalk& k = **i;
    k.lBezugDvn = -99;
    if (k.lDvn <= 0 || !k.pLlpo || Trimmed(k.pLlpo->LLPO_AP_HA, sizeof k.pLlpo->LLPO_AP_HA).empty()) continue;
    const std::string key = haupt(k);
    const t_SklLackKalk* vater = nullptr;
    for (auto j = first; j != last; ++j) {
      const t_SklLackKalk& o = **j;
      if (o.lDvn <= 0 || !o.pLlpo || haupt(o) != key) continue;
      if (!vater || o.dAw > vater->dAw + 1e-6) vater = &o;
    }
    if (vater && vater != &k && vater->lDvn != k.lDvn) {
      k.lBezugDvn = vater->lDvn;
      k.szVaterApNr = vater->pszApNr;
    }
  }
}

int skl_VglVater(const t_SklLackKalk& a, const t_SklLackKalk& b) {
  const bool freeA = a.lDvn <= 0, freeB = b.lDvn <= 0;
  if (freeA != freeB) return freeA ? 1 : -1;
  if (freeA) return 0;
  auto parent = [](const t_SklLackKalk& k) { return k.lBezugDvn == -99 || k.cNumf == 'E' ? k.lDvn : k.lBezugDvn; };
  auto own = [](const t_SklLackKalk& k) {
    return k.lBezugDvn == -99 || k.cNumf == 'E' ? std::int32_t{-99} : k.lDvn;
  };
  if (parent(a) != parent(b)) return parent(a) < parent(b) ? -1 : 1;
  if (own(a) != own(b)) return own(a) < own(b) ? -1 : 1;
  return 0;
}

RC skl_SortLackDvn(t_SklLackListe* list, std::int16_t n, char vorbSeparat, char method) {
  t_SklContext* c = g_pSklContext;
  if (!c || !skl_Lack() || !list || n < 0 || static_cast<std::size_t>(n) > list->size())
    return skl_LogErr(RC_PARAM, "skl_SortLackDvn", __LINE__);
  const auto first = list->begin(), last = list->begin() + n;
  const t_SklLack& l = *skl_Lack();
  auto ohneDvn = [](const t_SklLackKalk* k) { return k->lDvn == 0; };
  const bool gruppe = method != 'P' && (c->hst == 670 || ((c->hst == 190 || c->hst == 235) && l.sCitroenMitAbzug == 1) ||
                                        (c->hst == 650 && l.sGruppenSort650 == 1 && l.sCitroenMitAbzug == 1));
  if (gruppe) {
    std::stable_sort(first, last, GruppeVor);
    std::stable_sort(std::find_if(first, last, ohneDvn), last, DvnLfdVor);
    return RC_OK;
  }
  if (vorbSeparat == 'N' || c->fza == 1 || (c->hst == 550 && c->ut == 999) || c->hst == 285) {
    std::vector<t_SklLackKalk*> v(first, last);
    SortHaupt(v);
    std::copy(v.begin(), v.end(), first);
  } else {
    std::stable_sort(first, last, [](const t_SklLackKalk* a, const t_SklLackKalk* b) { return skl_VglVater(*a, *b) < 0; });
  }
  auto start = std::find_if(first, last, ohneDvn);
  if (!l.szOd.empty()) {
    // OD order: the difficulty lines without position follow the position
    // they belong to; the other elements without position come last.
    std::vector<t_SklLackKalk*> copy(first, last), b, r;
    for (std::size_t i = 0; i < copy.size(); ++i) {
      t_SklLackKalk* k = copy[i];
      if (!k) continue;
      if (k->lDvn != 0) {
        b.push_back(k);
        if (!Sws(k->cApa)) continue;
        for (std::size_t j = i + 1; j < copy.size(); ++j)
          if (copy[j] && copy[j]->lDvn == 0 && copy[j]->lBezugDvn == k->lDvn) {
            b.push_back(copy[j]);
            copy[j] = nullptr;
            break;
          }
      } else {
        (Sws(k->cApa) ? b : r).push_back(k);
      }
    }
    std::copy(b.begin(), b.end(), first);
    std::copy(r.begin(), r.end(), first + static_cast<std::ptrdiff_t>(b.size()));
    start = first + static_cast<std::ptrdiff_t>(b.size());
  }
  if (start < last) std::stable_sort(start, last, DvnLfdVor);
  return RC_OK;
}
