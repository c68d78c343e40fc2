#include "valuation/c_reifenbewertung.h"

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "valuation/c_achsreifen.h"
#include "vehicle/c_netpricerule.h"

namespace {

// The usable amount and the series amount of a position (in the run's
// unit) when the axle holds a series tyre there.
void Nutzwerte(const t_ProfilWert& p, bool seriesPresent, char mode, const t_ReifenAchse& a, double* usable,
               double* series) {
  if (mode == 'P') {
    *usable = p.ind == 0 ? p.wert : 0;
    *series = seriesPresent ? 500 : 0;
    return;
  }
  t_ProfilWert v = p;
  (void)v.Klemme(0, a.neuMa * 100);
  *usable = v.Nutzbar();
  *series = seriesPresent ? Kx_ReifenHalbNutzbar(a.neuMs, a.nrMs) : 0;
}

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

// The VAT rate of tyre prices: the case's rate in a German installation,
// else the new-price rate, computed once for the build year and kept in the
// case.
double ReifenMwst(t_NdKVRRKAKT* tree) {
  t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (kafz == nullptr) return 0;
  if (std::strcmp(cv2_szKdbCountry, "D  ") == 0) return kafz->KAFZ_MWST_SATZ;
  if (kafz->KAFZ_MWST_SA_NP_ind == 0) return kafz->KAFZ_MWST_SA_NP;
  Date date = Date::Today();
  if (kafh != nullptr && kafh->KAFH_BJ_ind == 0 && 3000 - kafh->KAFH_BJ != date.GetYear())
    date = Date(31, 12, static_cast<std::uint16_t>(3000 - kafh->KAFH_BJ));
  const double rate = kxg_GetMwstSatz(&date, kafz->KAFZ_KZ_MWST_NP, false);
  if (rate < 0) return 0;  // no rate found: the box told the user, nothing kept
  kafz->KAFZ_MWST_SA_NP = rate;
  kafz->KAFZ_MWST_SA_NP_ind = 0;
  return rate;
}

// A reference row read by its number with its price in the current
// currency; a row that cannot be read keeps tread and price 0.
void LiesReferenz(t_KVRRMREI* ref, std::int32_t from) {
  c_ReifenTyp typ(ref);
  if (typ.Lies(false) != RC_OK || ref->MREI_DPREIS_ind != 0) return;
  double converted = ref->MREI_DPREIS;
  if (Kxg_UmrechnenWaehrung(ref->MREI_DPREIS, &converted, from, Kxg_GetWaehrungModus()) == RC_OK)
    ref->MREI_DPREIS = converted;
}

bool IstStandardachse(int axle) { return axle == 1 || axle == 2 || axle == 99; }

}  // namespace

c_Reifenbewertung::c_Reifenbewertung(t_NdKVRRKAKT* tree) : m_tree(tree), m_bereifung(&m_satz, tree) {
  m_satz.mwst = ReifenMwst(tree);
  m_rc = m_bereifung.LadeAusFall();
}

RC c_Reifenbewertung::LadeReferenzen(bool ohneZeilen) {
  if (m_rc != RC_OK) return m_rc;
  const std::int32_t from = Kxg_GetCdUrsprWaehrung(nullptr);
  std::int32_t ta = -1;
  m_rc = sql_UseDb(cv2_lDbIdCd1);
  if (m_rc == RC_OK) m_rc = sql_TaStartLevel(&ta, 1);
  if (m_rc != RC_OK) return m_rc;
  for (t_ReifenEintrag& e : m_satz.eintraege) {
    const int axle = e.ist.KARE_LNR_ACHSE;
    if (axle < 50 || axle >= 99) LiesReferenz(&e.serienRef, from);
    if (e.istRef.MREI_LNR != -1) LiesReferenz(&e.istRef, from);
  }
  (void)sql_TaAbort(ta);
  if (ohneZeilen && m_tree != nullptr && m_tree->pHeads[GZ_KVRRKARE] == nullptr) m_satz.code[0] = 'N';
  Summen();
  return m_rc;
}

void c_Reifenbewertung::Summen() {
  Bewerte();
  t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(m_tree, GZ_KVRRKAFH);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_tree, GZ_KVRRKAFZ);
  if (kafh != nullptr) {
    int axles = 0;
    for (const t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext) {
      const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
      if (row != nullptr && row->KARE_LNR_ACHSE < 50) ++axles;
    }
    kafh->KAFH_ANZ_ACHS = static_cast<std::int8_t>(axles);
    kafh->KAFH_ANZ_ACHS_ind = 0;
  }
  if (kafz == nullptr) return;
  if (kafz->KAFZ_KZ_RWE_M[0] == 'M') m_satz.gesamt = kafz->KAFZ_RWE_GESAMT;
  m_satz.grundwert = kafz->KAFZ_GRUNDWERT < 0.01 ? kafz->KAFZ_GRUNDWERT + m_satz.gesamt : kafz->KAFZ_GRUNDWERT;
}

void c_Reifenbewertung::Bewerte() {
  const char code = m_satz.code[0];
  if (code != 'P' && code != 'M') {
    m_bereifung.SetzeSerienreifen();
    for (const t_ReifenEintrag& e : m_satz.eintraege) m_bereifung.KorrigiereAchse(e.ist.KARE_LNR_ACHSE);
  }
  std::vector<t_ReifenAchse> axles;
  axles.reserve(m_satz.eintraege.size());
  for (const t_ReifenEintrag& e : m_satz.eintraege) {
    t_ReifenAchse a;
    a.zeile = &e.ist;
    a.neuMa = e.istRef.MREI_PROFILTIEF;
    a.preisMa = e.istRef.MREI_DPREIS_ind == 0 ? e.istRef.MREI_DPREIS : 0;
    a.neuMs = e.serienRef.MREI_PROFILTIEF;
    a.nrMs = e.serienRef.MREI_LNR;
    a.preisMs = e.serienRef.MREI_DPREIS_ind == 0 ? e.serienRef.MREI_DPREIS : 0;
    a.serienAnzahl = m_bereifung.Serie().SerienAnzahl(e.ist.KARE_LNR_ACHSE);
    axles.push_back(a);
  }
  t_ReifenVorgabe v;
  v.notrad = m_bereifung.Notrad().Code();
  v.nettoPreis = c_NetPriceRule(m_tree);
  v.mwst = m_satz.mwst;
  const t_ReifenBetraege b = Bewerte(axles, v);
  m_satz.gesamt = b.gesamt;
  m_satz.montiert = b.montiert;
  m_satz.nichtMontiert = b.nichtMontiert;
  m_satz.serie = b.serie;
  m_satz.code[0] = code == 'P' ? 'P' : 'M';
}

RC c_Reifenbewertung::SpeichereReifen() {
  if (m_tree == nullptr) return RC_FAIL;
  // Remember the list's end, so that a failed append leaves the list as it
  // was before this call.
  t_NdKVRRTab* last = m_tree->pHeads[GZ_KVRRKARE];
  while (last != nullptr && last->pNext != nullptr) last = last->pNext;
  const std::string defaultMaker = res_String(4400, 60);
  for (const t_ReifenEintrag& e : m_satz.eintraege) {
    t_NdKVRRTab* node = gz_AZAppend(m_tree, GZ_KVRRKARE, &e.ist);
    if (node == nullptr) {
      t_NdKVRRTab* cursor = last != nullptr ? last->pNext : m_tree->pHeads[GZ_KVRRKARE];
      while (cursor != nullptr) (void)gz_DelNode(&m_tree->pHeads[GZ_KVRRKARE], &cursor);
      return RC_NOMEM;
    }
    t_KVRRKARE* row = gz_Row<t_KVRRKARE>(node);
    row->KARE_HST_RE_BEN_ind = defaultMaker == row->KARE_HST_RE_BEN ? -1 : 0;
  }
  return m_bereifung.Notrad().Schreibe(m_tree);
}

RC c_Reifenbewertung::NormiereAchsen(t_NdKVRRKAKT* tree) {
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  if (tree == nullptr || (kafh != nullptr && kafh->KAFH_FZA_MA_2 == 2) || tree->pHeads[GZ_KVRRKARE] == nullptr)
    return RC_FAIL;
  // A standard axle belongs to the first row that carries it; every other
  // row takes a free standard axle or leaves the case.
  bool taken[3] = {false, false, false};
  const auto slot = [](int axle) { return axle == 1 ? 0 : axle == 2 ? 1 : 2; };
  std::vector<const t_NdKVRRTab*> keep;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n; n = n->pNext) {
    const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
    if (row != nullptr && IstStandardachse(row->KARE_LNR_ACHSE) && !taken[slot(row->KARE_LNR_ACHSE)]) {
      taken[slot(row->KARE_LNR_ACHSE)] = true;
      keep.push_back(n);
    }
  }
  constexpr int kAxles[3] = {1, 2, 99};
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n != nullptr;) {
    if (std::find(keep.begin(), keep.end(), n) != keep.end()) {
      n = n->pNext;
      continue;
    }
    const bool* frei = std::find(std::begin(taken), std::end(taken), false);
    t_KVRRKARE* row = gz_Row<t_KVRRKARE>(n);
    if (frei == std::end(taken) || row == nullptr) {
      (void)gz_DelNode(&tree->pHeads[GZ_KVRRKARE], &n);
      continue;
    }
    const auto index = frei - std::begin(taken);
    taken[index] = true;
    row->KARE_LNR_ACHSE = static_cast<std::int8_t>(kAxles[index]);
    n = n->pNext;
  }
  if (std::none_of(std::begin(taken), std::end(taken), [](bool t) { return t; })) return RC_FAIL;
  for (int i = 0; i < 3; ++i) {
    if (taken[i]) continue;
    t_KVRRKARE row;
    c_AchsReifen(&row).Vorbelegen(kAxles[i], tree->pData ? tree->pData->KAKT_AZ : "");
    if (gz_AZAppend(tree, GZ_KVRRKARE, &row) == nullptr) return RC_NOMEM;
  }
  return RC_OK;
}

t_ReifenBetraege c_Reifenbewertung::BewerteAchsen(const std::vector<t_ReifenAchse>& axles, char mode,
                                                  const t_ReifenVorgabe& v) {
  t_ReifenBetraege sum;
  for (const t_ReifenAchse& a : axles) {
    if (a.zeile == nullptr) continue;
    t_KVRRKARE row = *a.zeile;
    c_AchsReifen reifen(&row);
    t_ReifenPositionen pos;
    reifen.LiesPositionen(mode == 'P' ? "P" : "M", &pos);
    // Price per tenth of a percent, or per hundredth of a millimetre of
    // usable tread.
    const auto unitPrice = [&](double price, int neu) {
      if (mode == 'P') return price / 1000;
      return neu - 2 > 0 ? price / (neu - 2) / 100 : 0.0;
    };
    const double uA = unitPrice(a.preisMa, a.neuMa);
    const double uS = unitPrice(a.preisMs, a.neuMs);
    const int axle = row.KARE_LNR_ACHSE;
    const bool counts = axle != 99 || (v.notrad != 'J' && v.notrad != 'R');
    const bool mounted = axle < 50 || axle >= 89;
    const std::int8_t retread[4] = {row.KARE_KZ_RU_LI_A, row.KARE_KZ_RU_RE_A, row.KARE_KZ_RU_LI_I,
                                    row.KARE_KZ_RU_RE_I};
    const bool inner = row.KARE_ZUS_LI_INN_ind == 0 || row.KARE_ZUS_RE_INN_ind == 0 || a.serienAnzahl > 2;
    for (int i = 0; i < (inner ? 4 : 2); ++i) {
      double usable = 0, series = 0;
      Nutzwerte(pos.pos[i], a.serienAnzahl > i, mode, a, &usable, &series);
      if (counts) {
        const double amount = usable * uA * (retread[i] == 1 ? 0.5 : 1.0);
        sum.gesamt += amount;
        (mounted ? sum.montiert : sum.nichtMontiert) += amount;
      }
      sum.serie += series * uS;
    }
  }
  if (!v.nettoPreis) {
    const double f = (100 + v.mwst) / 100;
    sum.gesamt *= f, sum.montiert *= f, sum.nichtMontiert *= f, sum.serie *= f;
  }
  return sum;
}

t_ReifenBetraege c_Reifenbewertung::Bewerte(const std::vector<t_ReifenAchse>& axles, const t_ReifenVorgabe& v) {
  const t_ReifenBetraege p = BewerteAchsen(axles, 'P', v);
  const t_ReifenBetraege m = BewerteAchsen(axles, 'M', v);
  t_ReifenBetraege out;
  out.montiert = Kxg_RundeBetragAktWaehrung((p.montiert + m.montiert) * 0.5, 1);
  out.nichtMontiert = Kxg_RundeBetragAktWaehrung((p.nichtMontiert + m.nichtMontiert) * 0.5, 1);
  out.gesamt = Kxg_RundeBetragAktWaehrung(out.montiert + out.nichtMontiert, 1);
  out.serie = Kxg_RundeBetragAktWaehrung((p.serie + m.serie) * 0.5, 1);
  return out;
}

std::string c_Reifenbewertung::ReifenText(const t_KVRRKARE& row, const t_KVRRMREI* ref) {
  const auto trimmed = [](const char* text) {
    std::string out = text;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  std::string out = row.KARE_GROESSE_ind == 0 ? trimmed(row.KARE_GROESSE) : std::string();
  if (row.KARE_MREI_LNR == 0) return out;
  const int load = ref != nullptr ? ref->MREI_TRAGFAEHIG : row.KARE_TRAGFAEHIG;
  out += ' ';
  if (load > 0) out += std::to_string(load);
  out += trimmed(ref != nullptr ? ref->MREI_GESCHW : row.KARE_GESCHW);
  const bool kind = ref != nullptr ? ref->MREI_ART_ind == 0 : row.KARE_ART_ind == 0;
  if (kind) out += ' ' + trimmed(ref != nullptr ? ref->MREI_ART : row.KARE_ART);
  return out;
}
