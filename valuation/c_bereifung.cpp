#include "valuation/c_bereifung.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "valuation/c_achsreifen.h"

namespace {

const char* CaseNumber(const t_NdKVRRKAKT* tree) { return tree && tree->pData ? tree->pData->KAKT_AZ : ""; }

constexpr int kStandardAchsen[3] = {1, 2, 99};

}  // namespace

// ---- the tyre set -----------------------------------------------------------------

bool c_Reifensatz::IstMontiert(const t_KVRRKARE* row) {
  return row != nullptr && (row->KARE_LNR_ACHSE < 50 || row->KARE_LNR_ACHSE >= 89);
}

int c_Reifensatz::AnzahlAchsen(bool mounted) const {
  return static_cast<int>(std::count_if(eintraege.begin(), eintraege.end(), [&](const t_ReifenEintrag& e) {
    return IstMontiert(&e.ist) == mounted;
  }));
}

int c_Reifensatz::IndexVonAchse(int axle) const {
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    if (eintraege[i].ist.KARE_LNR_ACHSE == axle) return static_cast<int>(i);
  return axle;
}

t_ReifenEintrag* c_Reifensatz::Eintrag(int axle) {
  const int index = IndexVonAchse(axle);
  return index >= 0 && index < static_cast<int>(eintraege.size()) ? &eintraege[index] : nullptr;
}

int c_Reifensatz::Nummeriere() {
  int mounted = 1, loose = 50;
  for (t_ReifenEintrag& e : eintraege) {
    if (e.ist.KARE_LNR_ACHSE == 99) continue;
    const int axle = IstMontiert(&e.ist) ? mounted++ : loose++;
    e.ist.KARE_LNR_ACHSE = e.vergleich.KARE_LNR_ACHSE = static_cast<std::int8_t>(axle);
  }
  return static_cast<int>(eintraege.size());
}

// ---- series tyres of the vehicle type ---------------------------------------------

RC c_Serienreifen::SetzeFall(t_NdKVRRKAKT* tree) {
  m_tree = tree;
  m_rc = RC_FAIL;
  (void)sql_KVRRMDUB_Init(&m_dub);
  const t_KVRRKAFH* kafh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (kafh == nullptr) return m_rc;
  m_dub.MDUB_FZA_MA = kafh->KAFH_FZA_MA_2;
  m_dub.MDUB_HST = kafh->KAFH_HST;
  m_dub.MDUB_HT_MA = kafh->KAFH_HT_MA_2;
  m_dub.MDUB_UT_REF_TX = kafh->KAFH_UT_REF_TX;
  m_dub.MDUB_BJ = kafh->KAFH_BJ;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return m_rc = rc;
  m_rc = sql_KVRRMDUB_Read(cv2_lDbIdCd1, &m_dub);
  (void)sql_TaAbort(ta);
  return m_rc;
}

std::int32_t c_Serienreifen::NummerTyp(int type) const {
  if (m_rc != RC_OK) return 0;
  switch (type) {
    case 1: return m_dub.MDUB_MREI_LNR_ind == 0 ? m_dub.MDUB_MREI_LNR : 0;
    case 2: return m_dub.MDUB_MREI_LNR_2_ind == 0 ? m_dub.MDUB_MREI_LNR_2 : 0;
    case 99: return m_dub.MDUB_MREI_LNR_E_ind == 0 ? m_dub.MDUB_MREI_LNR_E : 0;
    default: return 0;
  }
}

int c_Serienreifen::AnzahlTyp(int type) const {
  switch (type) {
    case 1: return NummerTyp(1) > 0 && m_dub.MDUB_ANZ_REI_ind == 0 ? m_dub.MDUB_ANZ_REI : 0;
    case 2: return NummerTyp(2) > 0 && m_dub.MDUB_ANZ_REI_2_ind == 0 ? m_dub.MDUB_ANZ_REI_2 : 0;
    case 99: return NummerTyp(99) > 0 ? 1 : 0;
    default: return 0;
  }
}

int c_Serienreifen::ProAchse() const {
  switch (m_dub.MDUB_FZA_MA) {
    case 4: return 1;
    case 5: case 6: case 8: return 2;
    default: return 0;
  }
}

bool c_Serienreifen::SerienVorhanden(int axle) const {
  if (m_rc != RC_OK) return false;
  switch (axle) {
    case 1: return m_dub.MDUB_MREI_LNR_ind == 0;
    case 2: return m_dub.MDUB_MREI_LNR_2_ind == 0;
    case 99: return m_dub.MDUB_MREI_LNR_E_ind == 0;
    default: return false;
  }
}

int c_Serienreifen::SerienAnzahl(int axle) const {
  if (m_rc != RC_OK) return 0;
  const int k = ProAchse();
  if (k <= 0) return 0;
  const int c1 = AnzahlTyp(1), c2 = AnzahlTyp(2), cs = AnzahlTyp(99);
  switch (axle) {
    case 1: return std::min(c1, k);
    case 2: {
      const int m = c2 <= 0 && c1 > k ? c1 - k : c2;
      return std::max(0, k * (m / k));
    }
    case 99: {
      const int s = cs > 0 ? 1 : c2 > k ? c2 - k : c1 > 2 * k ? c1 - 2 * k : 0;
      return s % k;
    }
    default: return 0;
  }
}

std::int32_t c_Serienreifen::SerienNummer(int axle) const {
  switch (axle) {
    case 1: return SerienAnzahl(1) != 0 ? NummerTyp(1) : 0;
    case 2: return SerienAnzahl(2) > AnzahlTyp(2) ? NummerTyp(1) : NummerTyp(2);
    case 99: return SerienAnzahl(99) > AnzahlTyp(99) ? NummerTyp(1) : NummerTyp(99);
    default: return 0;
  }
}

int c_Serienreifen::Positionen(int axle) const {
  if (m_tree == nullptr) return 0;
  const t_KVRRKAFH* kafh = gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH]);
  int kind = kafh ? kafh->KAFH_FZA_MA_2 : 0;
  if (m_tree->pData && m_tree->pData->KAKT_ERF[0] == 'm') kind = 90;
  if (kind == 4) return axle == 99 ? 0 : 1;
  return axle == 99 ? 1 : 2;
}

void c_Serienreifen::FuelleSerienliste(t_NdKVRRKAKT* tree, c_Reifensatz* set) {
  (void)SetzeFall(tree);
  for (t_ReifenEintrag& e : set->eintraege) c_ReifenTyp(&e.serienRef).AusZeile(nullptr);
  if (m_rc != RC_OK || !SerienVorhanden(1)) return;
  const bool ohneZeilen = tree->pHeads[GZ_KVRRKARE] == nullptr;
  const int n = std::min<int>(3, static_cast<int>(set->eintraege.size()));
  for (int index = 0; index < n; ++index) {
    t_ReifenEintrag& e = set->eintraege[index];
    const int axle = e.ist.KARE_LNR_ACHSE;
    const std::int32_t number = SerienNummer(axle);
    e.serienRef.MREI_LNR = number;
    if (ohneZeilen) {
      e.istRef.MREI_LNR = number;
      c_AchsReifen(&e.ist).SetzeSerie(SerienAnzahl(axle), number);
    }
  }
}

// ---- spare wheel ------------------------------------------------------------------

c_Notrad::c_Notrad(t_NdKVRRKAKT* tree, c_Reifensatz* set) : m_tree(tree), m_set(set) {
  const t_KVRRKAFZ* kafz = tree ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  const char code = kafz ? kafz->KAFZ_KZ_NOTRAD[0] : 'N';
  m_set->notradJ = code == 'J';
  m_set->notradR = code == 'R';
}

void c_Notrad::SetzeJ(bool on) {
  m_set->notradJ = on;
  if (on) m_set->notradR = false;
}

void c_Notrad::SetzeR(bool on) {
  m_set->notradR = on;
  if (on) m_set->notradJ = false;
}

RC c_Notrad::Schreibe(t_NdKVRRKAKT* tree) const {
  t_NdKVRRKAKT* target = tree ? tree : m_tree;
  t_KVRRKAFZ* kafz = target ? gz_Row<t_KVRRKAFZ>(target->pHeads[GZ_KVRRKAFZ]) : nullptr;
  if (kafz == nullptr) return RC_FAIL;
  kafz->KAFZ_KZ_NOTRAD[0] = Code();
  kafz->KAFZ_KZ_NOTRAD[1] = '\0';
  return RC_OK;
}

// ---- the tyre model ---------------------------------------------------------------

c_Bereifung::c_Bereifung(c_Reifensatz* set, t_NdKVRRKAKT* tree)
    : m_tree(tree), m_set(set), m_serie(tree), m_notrad(tree, set) {}

RC c_Bereifung::LadeAusFall() {
  const t_KVRRKAFH* kafh = m_tree ? gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  const t_KVRRKAFZ* kafz = m_tree ? gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  m_set->fza = kafh ? kafh->KAFH_FZA_MA_2 : 0;
  m_set->code[0] = kafz ? kafz->KAFZ_KZ_REIFEN[0] : 'M';
  RC rc = RC_OK;
  try {
    for (const t_NdKVRRTab* node = m_tree ? m_tree->pHeads[GZ_KVRRKARE] : nullptr; node; node = node->pNext) {
      const t_KVRRKARE* row = gz_Row<t_KVRRKARE>(node);
      if (row == nullptr) continue;
      t_ReifenEintrag e{};
      e.ist = *row;
      if (e.ist.KARE_KZ_REI_M[0] == 'M') e.ist.KARE_MREI_LNR = -1;
      if (e.ist.KARE_HST_RE_BEN_ind != 0) {
        std::snprintf(e.ist.KARE_HST_RE_BEN, sizeof e.ist.KARE_HST_RE_BEN, "%s", res_String(4400, 60).c_str());
        e.ist.KARE_HST_RE_BEN_ind = 0;
      }
      c_AchsReifen(&e.vergleich).SetzeHalbAbgefahren(&e.ist);
      c_ReifenTyp(&e.istRef).AusZeile(&e.ist);
      c_ReifenTyp(&e.serienRef).AusZeile(nullptr);
      m_set->eintraege.push_back(e);
    }
  } catch (const std::bad_alloc&) {
    rc = RC_NOMEM;
  }
  if (!m_set->eintraege.empty() || rc != RC_OK) {
    m_set->achsAnzahl = static_cast<std::int16_t>(m_set->eintraege.size());
    return rc;
  }
  if (m_set->fza == 90) {
    m_set->achsAnzahl = 0;
    return RC_OK;
  }
  m_set->achsAnzahl = 3;
  for (const int axle : kStandardAchsen) {
    rc = NeueStandardachse(axle);
    if (rc != RC_OK) break;
  }
  return rc;
}

RC c_Bereifung::NeueStandardachse(int axle) {
  try {
    t_ReifenEintrag e{};
    c_AchsReifen(&e.ist).Vorbelegen(axle, CaseNumber(m_tree));
    e.vergleich = e.ist;
    c_ReifenTyp(&e.istRef).AusZeile(nullptr);
    c_ReifenTyp(&e.serienRef).AusZeile(nullptr);
    m_set->eintraege.push_back(e);
  } catch (const std::bad_alloc&) {
    return RC_NOMEM;
  }
  return RC_OK;
}

void c_Bereifung::KuerzeAuf(int count) {
  if (count < 0) count = 0;
  if (static_cast<int>(m_set->eintraege.size()) > count) m_set->eintraege.resize(static_cast<std::size_t>(count));
  m_set->achsAnzahl = static_cast<std::int16_t>(std::min<int>(m_set->achsAnzahl, count));
}

void c_Bereifung::SetzeSerienreifen() {
  KuerzeAuf(3);
  m_set->code[0] = 'M';
  for (const int axle : kStandardAchsen) {
    t_ReifenEintrag* e = m_set->Eintrag(axle);
    if (e == nullptr) continue;
    const int count = m_serie.SerienAnzahl(axle);
    const std::int32_t number = m_serie.SerienNummer(axle);
    c_AchsReifen ist(&e->ist), vergleich(&e->vergleich);
    if (e->serienRef.MREI_LNR > 0) {
      ist.UebernimmReferenz(e->serienRef);
      vergleich.UebernimmReferenz(e->serienRef);
      ist.FuelleFehlendePositionen(count);
      e->istRef = e->serienRef;
      ist.SetzeSerienzustand(count, number);
      vergleich.SetzeSerienzustand(count, number);
    } else {
      c_ReifenTyp(&e->istRef).AusZeile(nullptr);
      c_ReifenTyp(&e->serienRef).AusZeile(nullptr);
      e->istRef.MREI_PROFILTIEF = e->serienRef.MREI_PROFILTIEF = 0;
      for (c_AchsReifen* row : {&ist, &vergleich}) {
        row->Vorbelegen(axle, CaseNumber(m_tree));
        row->SetzeSerie(count, number);
      }
    }
  }
  m_set->notradJ = m_set->notradR = false;
}

int c_Bereifung::NeuProfil(const t_ReifenEintrag& e) {
  return e.istRef.MREI_LNR == 0 ? e.serienRef.MREI_PROFILTIEF : e.istRef.MREI_PROFILTIEF;
}

bool c_Bereifung::BegrenzePositionen(const t_KVRRMREI& ref, t_ReifenPositionen* pos, int axle) const {
  bool changed = pos->Begrenze(m_serie.Positionen(axle));
  switch (m_set->code[0]) {
    case 'P': return pos->Klemme(0, 1000) || changed;
    case 'M': return pos->Klemme(0, ref.MREI_PROFILTIEF * 100) || changed;
    default: {
      const int half = Kx_ReifenHalbAbgefahren(ref.MREI_PROFILTIEF, ref.MREI_LNR);
      for (t_ProfilWert& p : pos->pos)
        if (p.ind == 0) p.wert = static_cast<std::int16_t>(half);
      return true;
    }
  }
}

void c_Bereifung::KorrigiereAchse(int axle) {
  if (axle < 1 || axle > 99) return;
  t_ReifenEintrag* e = m_set->Eintrag(axle);
  if (e == nullptr) return;
  c_AchsReifen row(&e->ist);
  t_ReifenPositionen pos;
  row.LiesPositionen(m_set->code, &pos);
  if (BegrenzePositionen(e->istRef, &pos, axle)) (void)row.SchreibePositionen(m_set->code, &pos, NeuProfil(*e));
}

RC c_Bereifung::Kx_SetzeAktuell(int position) {
  m_aktuell = position;
  return RC_OK;
}

t_KVRRKARE* c_Bereifung::Kx_AktuelleAchse() {
  return m_aktuell >= 0 && m_aktuell < static_cast<int>(m_set->eintraege.size()) ? &m_set->eintraege[m_aktuell].ist
                                                                                   : nullptr;
}

t_KVRRKARE* c_Bereifung::Kx_GetAchse(int axle) {
  t_ReifenEintrag* e = m_set->Eintrag(axle);
  return e != nullptr ? &e->ist : nullptr;
}

t_KVRRMREI* c_Bereifung::Kx_GetKatalogreifen(int axle) {
  t_ReifenEintrag* e = m_set->Eintrag(axle);
  return e != nullptr ? &e->istRef : nullptr;
}

RC c_Bereifung::FuegeAchseAn(int index) {
  ++m_set->achsAnzahl;
  try {
    t_ReifenEintrag e{};
    // The new row takes the axle number at the index (the index itself
    // past the end); the renumbering then puts every row in order.
    const int axle =
        index >= 0 && index < static_cast<int>(m_set->eintraege.size()) ? m_set->eintraege[index].ist.KARE_LNR_ACHSE : index;
    c_AchsReifen(&e.ist).Vorbelegen(axle, CaseNumber(m_tree));
    e.vergleich = e.ist;
    c_ReifenTyp(&e.istRef).AusZeile(nullptr);
    c_ReifenTyp(&e.serienRef).AusZeile(nullptr);
    const auto at = static_cast<std::size_t>(std::clamp<int>(index, 0, static_cast<int>(m_set->eintraege.size())));
    m_set->eintraege.insert(m_set->eintraege.begin() + static_cast<std::ptrdiff_t>(at), e);
  } catch (const std::bad_alloc&) {
    return RC_NOMEM;
  }
  (void)m_set->Nummeriere();
  return RC_OK;
}

RC c_Bereifung::LoescheAchse(int axle) {
  const int index = m_set->IndexVonAchse(axle);
  if (index < 0 || index >= static_cast<int>(m_set->eintraege.size())) return RC_OK;
  m_set->eintraege.erase(m_set->eintraege.begin() + index);
  --m_set->achsAnzahl;
  (void)m_set->Nummeriere();
  return RC_OK;
}

void c_Bereifung::UebernimmReferenzFuerAchse(const t_KVRRMREI& ref, bool manual, int axle) {
  t_ReifenEintrag* e = m_set->Eintrag(axle);
  if (e == nullptr) return;
  c_AchsReifen ist(&e->ist), vergleich(&e->vergleich);
  ist.UebernimmReferenz(ref);
  ist.FuelleFehlendePositionen(m_serie.SerienAnzahl(e->ist.KARE_LNR_ACHSE));
  vergleich.UebernimmReferenz(ref);
  e->istRef = ref;
  ist.SetzeHandeingabe(manual);
  vergleich.SetzeHandeingabe(manual);
  t_ReifenPositionen pos;
  ist.LiesPositionen(m_set->code, &pos);
  (void)ist.SchreibePositionen(m_set->code, &pos, NeuProfil(*e));
}

void c_Bereifung::UebernimmReferenz(const t_KVRRMREI& ref, bool manual) {
  m_set->gewaehlteAchse = 0;
  for (const t_ReifenEintrag& e : std::vector<t_ReifenEintrag>(m_set->eintraege))
    UebernimmReferenzFuerAchse(ref, manual, e.ist.KARE_LNR_ACHSE);
}

void c_Bereifung::SetzeRunderneuert(bool on) {
  for (t_ReifenEintrag& e : m_set->eintraege) {
    e.ist.KARE_KZ_RU_LI_A = on ? 1 : 0;
    if (e.ist.KARE_ZUS_RE_AUS_ind == 0) e.ist.KARE_KZ_RU_RE_A = on ? 1 : 0;
  }
}

void c_Bereifung::SetzeHersteller(const char* text) {
  for (t_ReifenEintrag& e : m_set->eintraege) {
    std::snprintf(e.ist.KARE_HST_RE_BEN, sizeof e.ist.KARE_HST_RE_BEN, "%s", text != nullptr ? text : "");
    e.ist.KARE_HST_RE_BEN_ind = 0;
  }
}

bool c_Bereifung::IstRunderneuert() {
  const t_KVRRKARE* first = Kx_GetAchse(1);
  return first != nullptr && first->KARE_KZ_RU_LI_A == 1;
}

bool c_Bereifung::GleicheReifen() {
  if (!c_Notrad::Waehlbar(m_set->fza) || m_set->eintraege.size() != 3) return false;
  t_KVRRKARE* a1 = Kx_GetAchse(1);
  t_KVRRKARE* a2 = Kx_GetAchse(2);
  t_KVRRKARE* spare = Kx_GetAchse(99);
  if (a1 == nullptr || a2 == nullptr || spare == nullptr) return false;
  c_AchsReifen r1(a1), r2(a2), rs(spare);
  if (a1->KARE_ANZ_REI != 2 || a2->KARE_ANZ_REI != 2) return false;
  if (!r1.EinheitlichRunderneuert() || !r2.EinheitlichRunderneuert() || !r1.GleicheAnordnung(r2)) return false;
  if (spare->KARE_ANZ_REI == 0) return true;
  return spare->KARE_ANZ_REI == 1 && rs.GleicherReifen(r2);
}
