#include "repair/skl_lackeingabe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "repair/skl_hinweis.h"
#include "repair/skl_lackinsel.h"
#include "repair/skl_lackstru.h"
#include "repair/skl_select.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlda.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkalz.h"
#include "tables/kvrrllpo.h"
#include "users/sb_basedb.h"

namespace {

constexpr std::int32_t kHintLackDaten = 25;  // the paint data lack the row of a paint addition
constexpr std::size_t kMaxZusaetze = 26;     // paint additions a case holds at most
constexpr int kKeineLackart = 99;            // start value of the smallest paint kind

std::string Text(const char* column, std::size_t width, std::int16_t ind = 0) {
  if (ind != 0) return std::string();
  std::string s(column, strnlen(column, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A paint kind column read as a number; 0 for blanks or anything else.
int LackartNr(const char (&la)[3]) {
  if (la[0] < '0' || la[0] > '9') return 0;
  return std::atoi(la);
}

bool NenntLackart(const t_KVRRDLDA& r, int la) {
  for (const auto* col : {&r.DLDA_LA_1, &r.DLDA_LA_2, &r.DLDA_LA_3, &r.DLDA_LA_4, &r.DLDA_LA_5})
    if (LackartNr(*col) == la) return true;
  return false;
}

int KleinsteLackart(const t_KVRRDLDA& r) {
  int best = kKeineLackart;
  for (const auto* col : {&r.DLDA_LA_1, &r.DLDA_LA_2, &r.DLDA_LA_3, &r.DLDA_LA_4, &r.DLDA_LA_5}) {
    const int n = LackartNr(*col);
    if (n > 0 && n < best) best = n;
  }
  return best;
}

// The values of a row as the run uses them: the alternative values of the
// make, the French time units and the case's currency.
RC Aufbereiten(const t_SklContext& c, const t_SklLack& l, const char* waehrung, t_KVRRDLDA* r) {
  if (l.sAwG == 1) {
    auto alt = [](double src, std::int16_t srcInd, double* dst, std::int16_t* dstInd) {
      *dst = srcInd == 0 ? src : 0;
      *dstInd = srcInd == 0 ? 0 : -1;
    };
    alt(r->DLDA_MAT_KO_E_E, r->DLDA_MAT_KO_E_E_ind, &r->DLDA_AW_MISCH, &r->DLDA_AW_MISCH_ind);
    alt(r->DLDA_AW_MUSTERG, r->DLDA_AW_MUSTERG_ind, &r->DLDA_AW_MUSTER, &r->DLDA_AW_MUSTER_ind);
  }
  if (std::strncmp(c.kalkLand, "F  ", 3) == 0 && l.sAwUmrechnen == 1 && l.sAwTeiler != 0) {
    for (auto [v, ind] : {std::pair{&r->DLDA_AW_MISCH, r->DLDA_AW_MISCH_ind},
                          std::pair{&r->DLDA_AW_MUSTER, r->DLDA_AW_MUSTER_ind},
                          std::pair{&r->DLDA_AW_LA_PAU, r->DLDA_AW_LA_PAU_ind}})
      if (ind == 0) *v /= l.sAwTeiler;
  }
  return skl_WaehrEuDLDI(l.szWaeTab.c_str(), waehrung, r);
}

// Reads the rows of one row set (1 or 2) of the vehicle and chooses one: the
// first that names the paint kind, else the one with the smallest paint
// kind, whose kind then becomes the run's. *found false when the set has no
// row at all. 0; 3 when rows exist but none names a paint kind; a read's
// result.
RC LeseSatz(t_SklContext& c, t_SklLack& l, std::int16_t satz, t_KVRRDLDA* out, bool* found) {
  *found = false;
  const t_KVRRKAIS* kais = skl_LackKais();
  const char waehrung[2] = {kais->KAIS_KZ_WAE[0], '\0'};
  const std::int16_t fza = c.fza, allgemein = 999;
  const int preset = std::atoi(c.paintKind.c_str());
  t_KVRRDLDA row, chosen, candidate;
  bool haveChosen = false, haveCandidate = false;
  int best = kKeineLackart;
  std::int16_t firstHt = -1;
  RC rc = skl_Select(c.dbRef, tab_KVRRDLDA,
                     "WHERE (DLDA_HT = %s OR DLDA_HT = %s) AND DLDA_HST = %s AND DLDA_FZA = %s AND DLDA_AW_LA_PAUG = " +
                         std::to_string(satz) + " ORDER BY DLDA_HT, DLDA_LNR_LA_KO",
                     {skl_BindShort(&c.ht), skl_BindShort(&allgemein), skl_BindShort(&c.hst), skl_BindShort(&fza)},
                     &row, [&]() -> RC {
                       // Only the rows of the first main type count: the
                       // vehicle's own before the general rows.
                       if (firstHt == -1) firstHt = row.DLDA_HT;
                       if (row.DLDA_HT != firstHt) return RC_NOROW;
                       *found = true;
                       if (const RC r = Aufbereiten(c, l, waehrung, &row); r != RC_OK) return r;
                       if (preset > 0 && NenntLackart(row, preset)) {
                         chosen = row;
                         haveChosen = true;
                         return RC_NOROW;
                       }
                       const int smallest = KleinsteLackart(row);
                       if (smallest < best) {
                         best = smallest;
                         candidate = row;
                         haveCandidate = true;
                       }
                       return RC_OK;
                     });
  rc = rc_NoRowIsOk(rc);
  if (rc != RC_OK || !*found) return rc;
  if (!haveChosen) {
    if (!haveCandidate) return RC_FAIL;
    chosen = candidate;
    char kind[8];
    std::snprintf(kind, sizeof kind, "%02d", best);
    c.paintKind = kind;
  }
  *out = chosen;
  return RC_OK;
}

// The vehicle's part of paint data row 1: combination number, paint-level
// order and the mixing, sample-panel and flat rows.
void Zeile1Uebernehmen(t_SklLack& l, const t_KVRRDLDA& r) {
  l.cLnrLaKo = static_cast<char>(r.DLDA_LNR_LA_KO);
  l.szLsFolge = Text(r.DLDA_LS_HIER, sizeof r.DLDA_LS_HIER);
  l.szApMischanlage = Text(r.DLDA_AP_MISCH, sizeof r.DLDA_AP_MISCH, r.DLDA_AP_MISCH_ind);
  l.szMerkMischanlage = Text(r.DLDA_MERK, sizeof r.DLDA_MERK, r.DLDA_MERK_ind);
  l.dAwMischanlage = r.DLDA_AW_MISCH_ind == 0 ? r.DLDA_AW_MISCH : -1;
  l.szApMusterblech = Text(r.DLDA_AP_MUSTER, sizeof r.DLDA_AP_MUSTER, r.DLDA_AP_MUSTER_ind);
  l.szMerkMusterblech = Text(r.DLDA_MERK_MUST, sizeof r.DLDA_MERK_MUST, r.DLDA_MERK_MUST_ind);
  l.dAwMusterblech = r.DLDA_AW_MUSTER_ind == 0 ? r.DLDA_AW_MUSTER : -1;
  l.dMatMusterblech = r.DLDA_LW_MUSTER_ind == 0 ? r.DLDA_LW_MUSTER : -1;
  l.szApPauschal = Text(r.DLDA_AP_LA_PAU, sizeof r.DLDA_AP_LA_PAU, r.DLDA_AP_LA_PAU_ind);
  l.szMerkPauschal = Text(r.DLDA_MERK_LA_P, sizeof r.DLDA_MERK_LA_P, r.DLDA_MERK_LA_P_ind);
  l.dAwPauschal = r.DLDA_AW_LA_PAU_ind == 0 ? r.DLDA_AW_LA_PAU : -1;
  l.sApZeileMischanlage = r.DLDA_AP_ZEIL_MI_ind == 0 ? r.DLDA_AP_ZEIL_MI : -1;
  l.sApZeileMusterblech = r.DLDA_AP_ZEIL_MU_ind == 0 ? r.DLDA_AP_ZEIL_MU : -1;
}

// A work position of row 1 without its feature cannot name its text.
bool OhneMerkmal(const t_KVRRDLDA& r) {
  return (r.DLDA_AP_MUSTER_ind == 0 && r.DLDA_MERK_MUST_ind != 0) || (r.DLDA_AP_MISCH_ind == 0 && r.DLDA_MERK_ind != 0) ||
         (r.DLDA_AP_LA_PAU_ind == 0 && r.DLDA_MERK_LA_P_ind != 0);
}

// The case's paint additions (at most 26 letters), the sample panels and
// the matt-black parts.
void Zusaetze(const t_SklContext& c, t_SklLack& l) {
  l.szLackZusatz.clear();
  l.sAnzMusterbleche = 0;
  l.sAnzMattschwarz = 0;
  if (!c.tree) return;
  for (const t_NdKVRRTab* n = c.tree->pHeads[GZ_KVRRKALZ]; n && n->pData && l.szLackZusatz.size() < kMaxZusaetze;
       n = n->pNext) {
    const t_KVRRKALZ& z = *gz_Row<t_KVRRKALZ>(n);
    const char letter = z.KALZ_LA_ZUSATZ[0];
    if (letter == '\0' || letter == ' ') continue;
    if (letter == 'B') l.sAnzMusterbleche = z.KALZ_ANZ_ind == 0 ? z.KALZ_ANZ : 0;
    if (letter == 'F') l.sAnzMattschwarz = z.KALZ_ANZ_ind == 0 ? z.KALZ_ANZ : 1;
    l.szLackZusatz += letter;
  }
}

bool Kunststoff(char eba) { return eba == '0' || eba == 'E' || eba == 'H'; }

// Spot repairs: an element whose position was entered with repair code 'C'.
// The spots are the truncated quantities of those positions.
void Spots(const t_SklContext& c, t_SklLack& l, t_SklLackKalkListe& kalk) {
  l.sSpotMenge = l.sSpotKunst = l.sSpotNichtKunst = 0;
  for (t_SklLackKalk& k : kalk.kalk) {
    k.sSpot = 0;
    const auto in = std::find_if(c.inputs.begin(), c.inputs.end(), [&](const t_SklInpDvn& p) {
      return p.active != 0 && p.lnr == k.sLfdNrEingabe && p.dvn == k.lDvn;
    });
    if (k.cArt != '4' || k.lDvn <= 0 || in == c.inputs.end() || in->rc != 'C') continue;
    k.sSpot = 1;
    l.sSpotMenge = static_cast<std::int16_t>(l.sSpotMenge + static_cast<std::int16_t>(in->quantity));
    (Kunststoff(k.cEbaLlpo) ? l.sSpotKunst : l.sSpotNichtKunst) = 1;
  }
}

// The paint islands: adjacent paint positions priced from their logic rows
// form one island each; an element takes the number of its island.
RC Inseln(const t_SklLack& l, t_SklLackKalkListe& kalk, std::int16_t* count) {
  *count = 0;
  std::vector<t_SklLackPos> pos;
  std::vector<std::int32_t> items;
  for (const t_SklLackKalk& k : kalk.kalk) {
    if (k.cArt != '4' || !k.pLlpo || k.lDvn <= 0 || k.cOhneLlpoWert == 'J' || k.sSpot == 1) continue;
    t_SklLackPos p;
    p.dvn = k.lDvn;
    p.rc = k.cRc;
    p.hua2 = k.pLlpo->LLPO_HUA_2;
    p.bauart = k.cEbaLlpo;
    p.apa = k.cApa;
    pos.push_back(p);
    items.push_back(p.hua2);
  }
  for (t_SklLackKalk& k : kalk.kalk) k.sInsel = 0;
  if (pos.empty()) return RC_OK;
  std::stable_sort(pos.begin(), pos.end(), [](const t_SklLackPos& a, const t_SklLackPos& b) { return a.dvn < b.dvn; });
  std::vector<t_SklAgrPaar> pairs;
  if (const RC rc = skl_AGRSammeln(items, &pairs); rc != RC_OK) return rc;
  *count = static_cast<std::int16_t>(skl_AGRLogik(&pos, pairs, l.szLsFolge));
  for (t_SklLackKalk& k : kalk.kalk)
    for (const t_SklLackPos& p : pos)
      if (p.dvn == k.lDvn && p.rc == k.cRc && p.island > 0 && k.pLlpo && k.cOhneLlpoWert != 'J') {
        k.sInsel = static_cast<std::int16_t>(p.island);
        break;
      }
  return RC_OK;
}

// The paint preparation of the vehicle's main type (its KVRRHTHT rows by
// falling time): the highest time of a row without work position goes to
// the first ordinary paint position (a row with one is a line of its own in
// the labour section); the first row names the paint-material unit.
RC FzgVorbereitung(const t_SklContext& c, t_SklLack& l) {
  l.dFzgVorbAw = 0;
  const std::int16_t fza = c.fza;
  const std::string spalte = l.sAwG == 1 ? "HTHT_AW_VOR_LLG" : "HTHT_AW_VOR_LL";
  t_KVRRHTHT row;
  bool erste = true;
  const RC rc = skl_Select(c.dbRef, tab_KVRRHTHT,
                           "WHERE HTHT_FZA = %s AND HTHT_HST = %s AND HTHT_HT = %s ORDER BY " + spalte + " DESC",
                           {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindShort(&c.ht)}, &row, [&]() -> RC {
                             if (erste) {
                               erste = false;
                               if (row.HTHT_LL_LM_ind == 0) l.szLlLm = Text(row.HTHT_LL_LM, sizeof row.HTHT_LL_LM);
                               if (row.HTHT_LL_LM_K_ind == 0)
                                 l.szLackIndexKz = Text(row.HTHT_LL_LM_K, sizeof row.HTHT_LL_LM_K);
                             }
                             const bool g = l.sAwG == 1;
                             if ((g ? row.HTHT_AW_VOR_LLG_ind : row.HTHT_AW_VOR_LL_ind) != 0) return RC_OK;
                             double zeit = g ? row.HTHT_AW_VOR_LLG : row.HTHT_AW_VOR_LL;
                             if (std::strncmp(c.kalkLand, "F  ", 3) == 0 && l.sAwUmrechnen == 1 && l.sAwTeiler != 0)
                               zeit /= l.sAwTeiler;
                             if (row.HTHT_AP_VOR_LL_ind != 0 && l.dFzgVorbAw == 0) l.dFzgVorbAw = zeit;
                             return RC_OK;
                           });
  return rc;
}

}  // namespace

RC skl_WaehrEuDLDI(const char* from, const char* to, t_KVRRDLDA* row) {
  auto known = [](const char* k) { return k && (std::strcmp(k, "L") == 0 || std::strcmp(k, "E") == 0); };
  if (!from || !to || !row || (!known(from) && !known(to))) return skl_LogErr(RC_PARAM, "skl_WaehrEuDLDI", __LINE__);
  if (std::strcmp(from, to) == 0) return RC_OK;
  const std::int32_t ta = g_pSklContext && skl_Lack() ? skl_Lack()->lTaId : -1;
  std::int32_t t = ta;
  RC rc = RC_OK;
  for (auto [v, ind] : {std::pair{&row->DLDA_LW_MISCH, row->DLDA_LW_MISCH_ind},
                        std::pair{&row->DLDA_LW_MUSTER, row->DLDA_LW_MUSTER_ind}})
    if (rc == RC_OK && ind == 0) rc = IN_ConvertCurrency(*v, v, from, to, ta >= 0 ? &t : nullptr);
  return skl_LogErr(rc, "skl_WaehrEuDLDI", __LINE__);
}

RC skl_LeseLackDaten() {
  t_SklContext* c = g_pSklContext;
  if (!c || !skl_LackKais()) return skl_LogErr(RC_PARAM, "skl_LeseLackDaten", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_LeseLackDaten");
  t_SklLack& l = *skl_Lack();
  t_KVRRDLDA row;
  (void)sql_KVRRDLDA_Init(&row);
  bool found = false;
  RC rc = LeseSatz(*c, l, 1, &row, &found);
  if (rc == RC_OK && !found) rc = RC_FAIL;
  if (rc == RC_OK) {
    Zeile1Uebernehmen(l, row);
    if (OhneMerkmal(row)) rc = RC_FAIL;
  }
  if (rc == RC_OK && !l.szLackZusatz.empty() && c->kalkArt != 'P') {
    const bool a = l.szLackZusatz.find('A') != std::string::npos;
    const bool b = l.szLackZusatz.find('B') != std::string::npos;
    const bool ohneA = row.DLDA_AP_MISCH_ind != 0 || row.DLDA_MERK_ind != 0 || row.DLDA_AW_MISCH_ind != 0;
    const bool ohneB = row.DLDA_AP_MUSTER_ind != 0 || row.DLDA_MERK_MUST_ind != 0 || row.DLDA_AW_MUSTER_ind != 0;
    if ((a && ohneA) || (b && ohneB)) (void)skl_InsertHinweisParam(kHintLackDaten, 1, 0, 0, "%s", "");
  }
  // The paint values of the run: the combination number and main type of
  // row 2; none without it, and none under the point method.
  l.cLaKo = 255;
  l.sDlweHt = c->ht;
  if (rc == RC_OK && c->kalkArt != 'P') {
    t_KVRRDLDA zwei;
    (void)sql_KVRRDLDA_Init(&zwei);
    rc = LeseSatz(*c, l, 2, &zwei, &found);
    if (rc == RC_OK && found) {
      l.cLaKo = static_cast<std::uint8_t>(zwei.DLDA_LNR_LA_KO);
      l.sDlweHt = zwei.DLDA_HT;
    }
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_LeseLackDaten", rc);
  return skl_LogErr(rc, "skl_LeseLackDaten", __LINE__);
}

RC skl_LackEingabe(t_SklLackKalkListe* kalk) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAIS* kais = skl_LackKais();
  if (!c || !kalk || !kais) return skl_LogErr(RC_PARAM, "skl_LackEingabe", __LINE__);
  t_SklLack& l = *skl_Lack();
  // The paint cost method of the case; a blank keeps the manufacturer's
  // method with material variant A.
  c->kalkArt = kais->KAIS_KZ_KALK_AR[0] == '\0' ? ' ' : kais->KAIS_KZ_KALK_AR[0];
  const bool punkte = c->kalkArt == 'P';
  // The currency of the reference amounts is the country row's.
  const char euro = c->set.xlan.XLAN_KZ_EURO[0];
  if (euro == 'E' || euro == 'L') l.szWaeTab.assign(1, euro);
  // The point method's time factors and flat preparation.
  l.dMpProzent = punkte ? (kais->KAIS_UT_ALT - 100) / 100.0 : 0;
  l.dMpProzentK = punkte ? (kais->KAIS_AV_3_ALT - 100) / 100.0 : 0;
  const t_KVRRKAFE* kafe = skl_LackKafe();
  l.sMpVorbPauschal = punkte && kafe && kafe->KAFE_KZ_HUA_S_A[0] == 'J' ? 1 : 0;
  Zusaetze(*c, l);
  RC rc = RC_OK;
  const bool anyPaint = std::any_of(kalk->kalk.begin(), kalk->kalk.end(), [](const t_SklLackKalk& k) { return k.pLlpo; });
  if (anyPaint) rc = skl_LeseLackDaten();
  if (rc == RC_OK && anyPaint && c->paintKind != "00") rc = FzgVorbereitung(*c, l);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_LackEingabe", __LINE__);
  // The paint kind whose coats count (the key of the paint-kind table).
  l.szLackartSchicht = c->paintKind;
  Spots(*c, l, *kalk);
  std::fill(std::begin(l.asAnzApa), std::end(l.asAnzApa), std::int16_t{0});
  for (const t_SklLackKalk& k : kalk->kalk)
    if (k.pLlpo && k.cApa >= 'A' && k.cApa <= 'Z') ++l.asAnzApa[k.cApa - 'A'];
  // Islands are formed by the manufacturer's method only.
  l.sAnzInsel = 0;
  if (!punkte && anyPaint && (rc = Inseln(l, *kalk, &l.sAnzInsel)) != RC_OK)
    return skl_LogErr(rc, "skl_LackEingabe", __LINE__);
  return RC_OK;
}
