#include "repair/skl_lackstru.h"

#include <algorithm>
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

bool Candidate(const t_SklContext& c, const t_SklKalk& k, char method) {
  if (k.kind != t_SklKalk::Paint) return false;
  if (k.lack.cArt == 6) {
    if (!std::strchr("01234", k.lack.cLs) || k.lack.cLs == '\0') return false;
    for (const t_SklKalk& o : c.kalk)
      if (o.kind == t_SklKalk::Paint && o.lack.cArt == 4 && o.dvn == k.dvn && o.lack.sUnterNr == k.lack.sUnterNr)
        return false;
  } else if (k.lack.cArt != 4) {
    return false;
  }
  return skl_IstLackDvn(k, method) == 1;
}

// Main work of the logic row.
void HauptArbeit(t_SklKalk* k) {
  const t_KVRRLLPO& l = *k->lack.pLlpo;
  k->lack.cKennung = 'H';
  k->code = Trimmed(l.LLPO_AP_HA, sizeof l.LLPO_AP_HA);
  k->lack.pszMerk = Trimmed(l.LLPO_MERK_HA, sizeof l.LLPO_MERK_HA);
  k->units = l.LLPO_AW_HA_L;
}

// The time of a taken element from its logic row.
void ZeitAusLlpo(const t_SklContext& c, const t_KVRRKAIS& kais, t_SklKalk* k) {
  t_SklLackFelder& f = k->lack;
  if (!f.pLlpo) {
    k->units = -1;
    f.cLaKoNr = f.cLaKoNr2 = 255;
    return;
  }
  const t_SklLackLauf& lauf = c.lack;
  const t_KVRRLLPO& l = *f.pLlpo;
  const bool plastic = f.cEbaLlpo == '0' || f.cEbaLlpo == 'E' || f.cEbaLlpo == 'H';
  if (kais.KAIS_KZ_2FARB[0] == 'J' && lauf.lZweifarbDvn > 0 && k->dvn == lauf.lZweifarbDvn) {
    HauptArbeit(k);
  } else if (lauf.sSonderPosAktiv == 1 && lauf.lSonderPosDvn > 0 && k->dvn == lauf.lSonderPosDvn) {
    HauptArbeit(k);
  } else if (lauf.sHauptLackArt != -1 && lauf.lHauptLackDvn > 0 && k->dvn == lauf.lHauptLackDvn && f.cNumf == 'N' &&
             f.cApa == '1' && plastic) {
    if (lauf.sHauptLackArt == 0) {
      HauptArbeit(k);
    } else if (lauf.sHauptLackArt == 2 && l.LLPO_MAT_VN_L_ind == 0) {
      f.cKennung = 'N';
      k->code = Trimmed(l.LLPO_AP_VN, sizeof l.LLPO_AP_VN);
      f.pszMerk = Trimmed(l.LLPO_MERK_VN, sizeof l.LLPO_MERK_VN);
      k->units = l.LLPO_AW_VN_L;
    }
  } else if (f.cKennung == 'H') {
    k->units = l.LLPO_AW_HA_L;
  } else if (f.cKennung == 'A') {
    if (l.LLPO_AW_VA_L_ind == 0) k->units = l.LLPO_AW_VA_L;
  } else if (f.cKennung == 'N') {
    if (l.LLPO_AW_VN_L_ind == 0) k->units = l.LLPO_AW_VN_L;
  } else {
    k->units = -1;
  }
  if (k->units != -1 && f.cLackAnteilJN == 'J' && (k->rc == 'L' || k->rc == 'M')) k->units *= f.dLackAnteil;
  f.cLaKoNr = static_cast<std::uint8_t>(lauf.cLnrLaKo);
  f.cLaKoNr2 = static_cast<std::uint8_t>(lauf.cLaKo);
}

// Left out under the manufacturer's method: an own position whose priced
// variant has no time.
bool OhneZeit(const t_SklKalk& k) {
  const t_SklLackFelder& f = k.lack;
  if (!f.pLlpo || f.cNumf != 'E' || f.cOhneLlpoWert == 'J') return false;
  const t_KVRRLLPO& l = *f.pLlpo;
  switch (f.cKennung) {
    case 'H': return Zero(l.LLPO_AW_HA_L);
    case 'A': return l.LLPO_AW_VA_L_ind == 0 && Zero(l.LLPO_AW_VA_L);
    case 'N': return l.LLPO_AW_VN_L_ind == 0 && Zero(l.LLPO_AW_VN_L);
    default: return false;
  }
}

RC Ddso24(t_SklContext& c) {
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
    c.lack.lDdsoWert24 = row.DDSO_DVN_VON;
    return RC_OK;
  }
  return rc == RC_OK ? RC_NOROW : rc;
}

// A Ford surcharge line: a new paint element of the calculation list.
t_SklKalk ZuschlagZeile(const t_KVRRDLZU& z, double faktor, std::int16_t nr) {
  t_SklKalk k;
  k.kind = t_SklKalk::Paint;
  k.rc = 'L';
  k.lnr = -1;
  k.units = faktor * z.DLZU_AW_LA_ZU;
  k.code = Trimmed(z.DLZU_AP, sizeof z.DLZU_AP);
  k.lack.cKennung = 'H';
  k.lack.dMatVorgabe = faktor * z.DLZU_MAT_LA_ZU;
  k.lack.pszMerk = Trimmed(z.DLZU_MERK, sizeof z.DLZU_MERK);
  k.lack.sZuschlagNr = nr;
  k.lack.cApa = '1';
  k.lack.sLfdNrEingabe = nr == 1 ? kLfdNrZuschlag1 : kLfdNrZuschlag2;
  k.lack.cLs = 1;  // the number 1, as the surcharge lines carry it
  k.lack.cEba = '3';
  return k;
}

bool Sws(char apa) { return apa == 'S' || apa == 'W' || apa == 'X' || apa == 'Y'; }

// Group order of the makes with deductions: islands first, by island, then
// the parent order.
bool GruppeVor(const t_SklKalk* a, const t_SklKalk* b) {
  const bool freeA = a->dvn == 0, freeB = b->dvn == 0;
  if (freeA != freeB) return freeB;
  if (freeA) return false;
  const bool inselA = a->lack.sInsel > 0, inselB = b->lack.sInsel > 0;
  if (inselA != inselB) return inselA;
  if (a->lack.sInsel != b->lack.sInsel) return a->lack.sInsel < b->lack.sInsel;
  auto key = [](const t_SklKalk* k) {
    return k->lack.lBezugDvn == -99 ? std::pair<std::int32_t, std::int32_t>(k->dvn, -99)
                                    : std::pair<std::int32_t, std::int32_t>(k->lack.lBezugDvn, k->dvn);
  };
  return key(a) < key(b);
}

bool DvnLfdVor(const t_SklKalk* a, const t_SklKalk* b) {
  if (a->dvn != b->dvn) return a->dvn < b->dvn;
  return a->lack.sLfdNrEingabe < b->lack.sLfdNrEingabe;
}

bool IstHaupt(const t_SklKalk* k) { return k->lack.cKennung == 'H' && k->dvn > 0 && k->lack.lBezugDvn == -99; }

// Main-work order: main-work elements without parent, then the other
// elements without parent (each group by position), each followed by its
// children; elements whose parent is not in the list keep their place at
// the end.
void SortHaupt(std::vector<t_SklKalk*>& v) {
  std::vector<t_SklKalk*> roots, rest, out;
  for (t_SklKalk* k : v) (k->lack.lBezugDvn == -99 || k->dvn <= 0 ? roots : rest).push_back(k);
  std::stable_sort(roots.begin(), roots.end(), [](const t_SklKalk* a, const t_SklKalk* b) {
    const bool ha = IstHaupt(a), hb = IstHaupt(b);
    if (ha != hb) return ha;
    if ((a->dvn <= 0) != (b->dvn <= 0)) return a->dvn > 0;
    return a->dvn < b->dvn;
  });
  for (t_SklKalk* r : roots) {
    out.push_back(r);
    if (r->dvn <= 0) continue;
    for (t_SklKalk*& k : rest)
      if (k && k->lack.lBezugDvn == r->dvn) {
        out.push_back(k);
        k = nullptr;
      }
  }
  for (t_SklKalk* k : rest)
    if (k) out.push_back(k);
  v = out;
}

}  // namespace

void skl_LackFelderAusLogik(std::int16_t lnr, double quantity, const std::shared_ptr<const t_KVRRLLPO>& row,
                            t_SklKalk* k) {
  if (!k) return;
  t_SklLackFelder& f = k->lack;
  f.cArt = 4;
  f.pLlpo = row;
  f.sLfdNrEingabe = lnr;
  f.sMenge = static_cast<std::int16_t>(quantity);
  f.cKennung = k->role == 'A' || k->role == 'N' ? k->role : 'H';
  if (k->entered) f.cOhneLlpoWert = 'J';
  if (!row) return;
  const t_KVRRLLPO& l = *row;
  f.cLs = '1';
  for (char ch : std::string(l.LLPO_LS_LI, strnlen(l.LLPO_LS_LI, sizeof l.LLPO_LS_LI)))
    if (ch != ' ') {
      f.cLs = ch;
      break;
    }
  f.cApa = l.LLPO_APA_HA_L[0];
  f.cEba = f.cEbaLlpo = l.LLPO_ET_BAUART[0];
  f.cNumf = 'E';
  f.pszMerk = Trimmed(l.LLPO_MERK_HA, sizeof l.LLPO_MERK_HA);
  if (f.cKennung == 'A' && l.LLPO_MERK_VA_ind == 0) f.pszMerk = Trimmed(l.LLPO_MERK_VA, sizeof l.LLPO_MERK_VA);
  if (f.cKennung == 'N' && l.LLPO_MERK_VN_ind == 0) f.pszMerk = Trimmed(l.LLPO_MERK_VN, sizeof l.LLPO_MERK_VN);
}

int skl_IstLackDvn(const t_SklKalk& k, char method) {
  if (k.kind != t_SklKalk::Paint) return 0;
  const t_SklLackFelder& f = k.lack;
  if (f.cArt == 6) return f.cLs >= '0' && f.cLs <= '4' ? 1 : 0;
  if (f.cArt != 4) return 0;
  // A surcharge line or an entered time is always a paint element.
  if (f.sZuschlagNr > 0 || f.cOhneLlpoWert == 'J') return 1;
  if (!f.pLlpo) return k.dvn > 0 || k.units >= 0 ? 1 : 0;
  // The point method prices material points: a position without them is no
  // paint element unless it is the parent of a batch.
  if (method == 'P' && f.pLlpo->LLPO_MAT_GA_L <= 0 && f.cPartie != 'V') return 0;
  return 1;
}

RC skl_AllocLackStru(t_SklLackListe* list, std::int16_t* capacity, char method) {
  t_SklContext* c = g_pSklContext;
  if (!c || !list || !capacity) return skl_LogErr(RC_PARAM, "skl_AllocLackStru", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_AllocLackStru");
  c->lack.sLfdNrDa = 0;
  std::int16_t n = 0;
  for (const t_SklKalk& k : c->kalk) {
    if (!Candidate(*c, k, method)) continue;
    ++n;
    if (k.lack.cArt != 4) continue;
    if (k.lnr != -1) c->lack.sLfdNrDa = 1;
    if (c->lack.sHinweis70 == 0) {
      c->lack.sHinweis70 = 1;
      (void)skl_InsertHinweisParam(kHintLack, 1, 0, 0, "%s", "");
    }
  }
  if (n > 0) {
    if (c->lack.sAnzLackTeileZu > 0) ++n;
    if (c->lack.sAnzLackTeileZu > 1) ++n;
  }
  list->clear();
  list->reserve(static_cast<std::size_t>(n));
  *capacity = n;
  skl_TraceExit(__FILE__, __LINE__, "skl_AllocLackStru", RC_OK);
  return RC_OK;
}

RC skl_LackZuschlagFordDlzu(t_KVRRDLZU* row, int parts) {
  t_SklContext* c = g_pSklContext;
  if (!c || !row) return skl_LogErr(RC_PARAM, "skl_LackZuschlagFordDlzu", __LINE__);
  const std::int16_t fza = c->fza;
  const std::int16_t ht = c->lack.cHtLackAlt == '1' && c->lack.sHtLack > 0 ? c->lack.sHtLack : c->ht;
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
  if (c->lack.sAwG == 1) row->DLZU_AW_LA_ZU = row->DLZU_AW_LA_ZU_G_ind == 0 ? row->DLZU_AW_LA_ZU_G : 0;
  if (std::strncmp(c->kalkLand, "F  ", 3) == 0 && c->lack.sAwUmrechnen == 1 && c->lack.sAwTeiler != 0)
    row->DLZU_AW_LA_ZU /= c->lack.sAwTeiler;
  return RC_OK;
}

RC skl_FuelleLackStru(t_SklLackListe* list, std::int16_t* count, char method) {
  t_SklContext* c = g_pSklContext;
  if (!c || !list || !count) return skl_LogErr(RC_PARAM, "skl_FuelleLackStru", __LINE__);
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!kais) return skl_LogErr(RC_PARAM, "skl_FuelleLackStru", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_FuelleLackStru");
  RC rc = RC_OK;
  if (c->hst == 570 && c->fza == 2 && (c->ht == 46 || c->ht == 24) && (rc = Ddso24(*c)) != RC_OK)
    return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
  // The surcharge lines go into the calculation list before any element
  // pointer is taken.
  const std::int16_t teile = c->lack.sAnzLackTeileZu;
  std::size_t zuschlag = 0;
  if (teile > 0) {
    t_KVRRDLZU z;
    if ((rc = skl_LackZuschlagFordDlzu(&z, 1)) != RC_OK) return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
    c->lack.dZuschlAw1 = z.DLZU_AW_LA_ZU;
    c->lack.dZuschlMat1 = z.DLZU_MAT_LA_ZU;
    std::vector<t_SklKalk> lines{ZuschlagZeile(z, 1, 1)};
    if (teile > 1) {
      if ((rc = skl_LackZuschlagFordDlzu(&z, teile)) != RC_OK) return skl_LogErr(rc, "skl_FuelleLackStru", __LINE__);
      c->lack.dZuschlAw2 = z.DLZU_AW_LA_ZU;
      c->lack.dZuschlMat2 = z.DLZU_MAT_LA_ZU;
      lines.push_back(ZuschlagZeile(z, teile - 1, 2));
    }
    if (c->kalk.size() + lines.size() > SKL_KALK_MAX) return skl_LogErr(RC_SKL_KALKFULL, "skl_FuelleLackStru", __LINE__);
    for (const t_SklKalk& l : lines) c->kalk.push_back(l);
    zuschlag = lines.size();
  }
  const std::size_t capacity = static_cast<std::size_t>(std::max<std::int16_t>(*count, 0));
  const std::size_t ende = c->kalk.size() - zuschlag;
  list->clear();
  c->lack.sAnzSpot = 0;
  for (std::size_t i = 0; i < ende && list->size() + zuschlag < capacity; ++i) {
    t_SklKalk& k = c->kalk[i];
    if (!Candidate(*c, k, method)) continue;
    if (method == 'P' && k.lack.pLlpo && std::strstr(k.lack.pLlpo->LLPO_AP_HA, "NVL")) continue;
    if (method != 'P' && OhneZeit(k)) continue;
    list->push_back(&k);
    k.lack.szTextFest.clear();
    k.lack.dLackMat = -1;
    if (k.lack.cArt == 6) k.lack.cKennung = 'H';
    if (k.lack.cOhneLlpoWert != 'J') ZeitAusLlpo(*c, *kais, &k);
    if (k.lack.sNichtKalk == 1) ++c->lack.sAnzNichtKalk;
    // The spot count is the number of flagged elements taken, so that the
    // driver's move to the end always finds as many as it moves.
    if (k.lack.sSpot == 1) ++c->lack.sAnzSpot;
  }
  for (std::size_t i = ende; i < c->kalk.size(); ++i) list->push_back(&c->kalk[i]);
  std::stable_sort(list->begin(), list->end(), [](const t_SklKalk* a, const t_SklKalk* b) { return a->lnr < b->lnr; });
  *count = static_cast<std::int16_t>(list->size());
  skl_TraceExit(__FILE__, __LINE__, "skl_FuelleLackStru", RC_OK);
  return RC_OK;
}

int skl_VglVater(const t_SklKalk& a, const t_SklKalk& b) {
  const bool freeA = a.dvn <= 0, freeB = b.dvn <= 0;
  if (freeA != freeB) return freeA ? 1 : -1;
  if (freeA) return 0;
  auto parent = [](const t_SklKalk& k) {
    return k.lack.lBezugDvn == -99 || k.lack.cNumf == 'E' ? k.dvn : k.lack.lBezugDvn;
  };
  auto own = [](const t_SklKalk& k) {
    return k.lack.lBezugDvn == -99 || k.lack.cNumf == 'E' ? std::int32_t{-99} : k.dvn;
  };
  if (parent(a) != parent(b)) return parent(a) < parent(b) ? -1 : 1;
  if (own(a) != own(b)) return own(a) < own(b) ? -1 : 1;
  return 0;
}

RC skl_SortLackDvn(t_SklLackListe* list, std::int16_t n, char vorbSeparat, char method) {
  t_SklContext* c = g_pSklContext;
  if (!c || !list || n < 0 || static_cast<std::size_t>(n) > list->size())
    return skl_LogErr(RC_PARAM, "skl_SortLackDvn", __LINE__);
  const auto first = list->begin(), last = list->begin() + n;
  const t_SklLackLauf& l = c->lack;
  auto ohneDvn = [](const t_SklKalk* k) { return k->dvn == 0; };
  const bool gruppe = method != 'P' && (c->hst == 670 || ((c->hst == 190 || c->hst == 235) && l.sCitroenMitAbzug == 1) ||
                                        (c->hst == 650 && l.sGruppenSort650 == 1 && l.sCitroenMitAbzug == 1));
  if (gruppe) {
    std::stable_sort(first, last, GruppeVor);
    std::stable_sort(std::find_if(first, last, ohneDvn), last, DvnLfdVor);
    return RC_OK;
  }
  if (vorbSeparat == 'N' || c->fza == 1 || (c->hst == 550 && c->ut == 999) || c->hst == 285) {
    std::vector<t_SklKalk*> v(first, last);
    SortHaupt(v);
    std::copy(v.begin(), v.end(), first);
  } else {
    std::stable_sort(first, last, [](const t_SklKalk* a, const t_SklKalk* b) { return skl_VglVater(*a, *b) < 0; });
  }
  auto start = std::find_if(first, last, ohneDvn);
  if (!l.szOd.empty()) {
    // OD order: the difficulty lines without position follow the position
    // they belong to; the other elements without position come last.
    std::vector<t_SklKalk*> copy(first, last), b, r;
    for (std::size_t i = 0; i < copy.size(); ++i) {
      t_SklKalk* k = copy[i];
      if (!k) continue;
      if (k->dvn != 0) {
        b.push_back(k);
        if (!Sws(k->lack.cApa)) continue;
        for (std::size_t j = i + 1; j < copy.size(); ++j)
          if (copy[j] && copy[j]->dvn == 0 && copy[j]->lack.lBezugDvn == k->dvn) {
            b.push_back(copy[j]);
            copy[j] = nullptr;
            break;
          }
      } else {
        (Sws(k->lack.cApa) ? b : r).push_back(k);
      }
    }
    std::copy(b.begin(), b.end(), first);
    std::copy(r.begin(), r.end(), first + static_cast<std::ptrdiff_t>(b.size()));
    start = first + static_cast<std::ptrdiff_t>(b.size());
  }
  if (start < last) std::stable_sort(start, last, DvnLfdVor);
  return RC_OK;
}
