#include "valuation/c_achsreifen.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/tools/resstr.h"

namespace {

template <std::size_t N>
void Setze(char (&field)[N], const std::string& text) {
  std::snprintf(field, N, "%s", text.c_str());
}

}  // namespace

bool t_ProfilWert::Klemme(int low, int high) {
  if (ind != 0) return false;
  if (high < low) std::swap(low, high);
  const int clamped = std::clamp<int>(wert, low, high);
  const bool changed = clamped != wert;
  wert = static_cast<std::int16_t>(clamped);
  return changed;
}

int t_ProfilWert::Nutzbar() const { return ind != 0 ? 0 : std::max(0, wert - 200); }

bool t_ReifenPositionen::Begrenze(int positions) {
  // A single tyre sits left outer; two or more positions keep all four.
  const int keep = positions <= 0 ? 0 : positions == 1 ? 1 : 4;
  bool lost = false;
  for (int i = keep; i < 4; ++i) {
    lost = lost || pos[i].ind == 0;
    pos[i] = t_ProfilWert{};
  }
  return lost;
}

bool t_ReifenPositionen::Klemme(int low, int high) {
  bool changed = false;
  for (t_ProfilWert& p : pos) changed = p.Klemme(low, high) || changed;
  return changed;
}

void Kx_ReifenMmNachProzent(t_ReifenPositionen* p, int neuMm) {
  const double x = neuMm > 2 ? 1000.0 / ((neuMm - 2) * 100.0) : 0;
  for (t_ProfilWert& v : p->pos)
    if (v.ind == 0) v.wert = static_cast<std::int16_t>(std::trunc((v.wert - 200) * x + 0.5));
  (void)p->Klemme(0, 1000);
}

void Kx_ReifenProzentNachMm(t_ReifenPositionen* p, int neuMm) {
  const double x = (neuMm - 2) * 100.0 / 1000.0;
  for (t_ProfilWert& v : p->pos)
    if (v.ind == 0) v.wert = static_cast<std::int16_t>(std::trunc(v.wert * x + 0.5) + 200);
  (void)p->Klemme(0, neuMm * 100);
}

void c_AchsReifen::Spalten(bool prozent, std::int16_t* values[4], std::int16_t* flags[4]) const {
  t_KVRRKARE& r = *m_row;
  if (prozent) {
    values[0] = &r.KARE_ZUS_LI_A_P, flags[0] = &r.KARE_ZUS_LI_A_P_ind;
    values[1] = &r.KARE_ZUS_RE_A_P, flags[1] = &r.KARE_ZUS_RE_A_P_ind;
    values[2] = &r.KARE_ZUS_LI_I_P, flags[2] = &r.KARE_ZUS_LI_I_P_ind;
    values[3] = &r.KARE_ZUS_RE_I_P, flags[3] = &r.KARE_ZUS_RE_I_P_ind;
  } else {
    values[0] = &r.KARE_ZUS_LI_AUS, flags[0] = &r.KARE_ZUS_LI_AUS_ind;
    values[1] = &r.KARE_ZUS_RE_AUS, flags[1] = &r.KARE_ZUS_RE_AUS_ind;
    values[2] = &r.KARE_ZUS_LI_INN, flags[2] = &r.KARE_ZUS_LI_INN_ind;
    values[3] = &r.KARE_ZUS_RE_INN, flags[3] = &r.KARE_ZUS_RE_INN_ind;
  }
}

void c_AchsReifen::LiesPositionen(const char* code, t_ReifenPositionen* out) const {
  *out = t_ReifenPositionen{};
  if (m_row == nullptr || code == nullptr) return;
  std::int16_t* values[4];
  std::int16_t* flags[4];
  Spalten(code[0] == 'P', values, flags);
  for (int i = 0; i < 4; ++i)
    if (*flags[i] == 0) out->pos[i] = {*values[i], 0};
}

bool c_AchsReifen::SchreibePositionen(const char* code, t_ReifenPositionen* p, int neuMm) {
  if (m_row == nullptr) return false;
  std::int16_t* values[4];
  std::int16_t* flags[4];
  const bool prozent = code != nullptr && code[0] == 'P';
  if (p == nullptr) {
    for (const bool unit : {false, true}) {
      Spalten(unit, values, flags);
      for (int i = 0; i < 4; ++i) *values[i] = 0, *flags[i] = -1;
    }
    ZaehleReifen();
    return false;
  }
  Spalten(prozent, values, flags);
  for (int i = 0; i < 4; ++i) *values[i] = p->pos[i].wert, *flags[i] = p->pos[i].ind;
  const bool clamped = p->Klemme(0, prozent ? 1000 : neuMm * 100);
  t_ReifenPositionen twin = *p;
  if (prozent)
    Kx_ReifenProzentNachMm(&twin, neuMm);
  else
    Kx_ReifenMmNachProzent(&twin, neuMm);
  Spalten(!prozent, values, flags);
  for (int i = 0; i < 4; ++i) *values[i] = twin.pos[i].wert, *flags[i] = twin.pos[i].ind;
  ZaehleReifen();
  return clamped;
}

void c_AchsReifen::ZaehleReifen() {
  if (m_row == nullptr) return;
  t_ReifenPositionen p;
  LiesPositionen("M", &p);
  m_row->KARE_ANZ_REI =
      static_cast<std::int8_t>(std::count_if(std::begin(p.pos), std::end(p.pos), [](const t_ProfilWert& v) {
        return v.ind == 0;
      }));
}

void c_AchsReifen::SetzeHalbAbgefahren(const t_KVRRKARE* source) {
  if (m_row == nullptr) return;
  if (source != nullptr) *m_row = *source;
  std::int16_t* values[4];
  std::int16_t* flags[4];
  Spalten(false, values, flags);
  for (std::int16_t* v : values) *v = static_cast<std::int16_t>(m_row->KARE_PROFILTIEF * 50 + 100);
  Spalten(true, values, flags);
  for (std::int16_t* v : values) *v = 500;
}

void c_AchsReifen::Vorbelegen(int axle, const char* az) {
  if (m_row == nullptr) return;
  const std::string caseNumber = az != nullptr ? az : "";  // may be the row's own field
  (void)sql_KVRRKARE_Init(m_row);
  Setze(m_row->KARE_AZ, caseNumber);
  m_row->KARE_LNR_ACHSE = static_cast<std::int8_t>(axle);
  m_row->KARE_MREI_LNR = 0;
  m_row->KARE_ANZ_REI = 0;
  Setze(m_row->KARE_GROESSE, res_String(4400, 61));
  m_row->KARE_GROESSE_ind = 0;
  Setze(m_row->KARE_HST_RE_BEN, res_String(4400, 60));
  m_row->KARE_HST_RE_BEN_ind = 0;
  m_row->KARE_KZ_RU_LI_A = m_row->KARE_KZ_RU_RE_A = m_row->KARE_KZ_RU_LI_I = m_row->KARE_KZ_RU_RE_I = 0;
  Setze(m_row->KARE_KZ_REI_M, "A");
  Setze(m_row->KARE_KZ_TRAG_DR, " ");
}

void c_AchsReifen::UebernimmReferenz(const t_KVRRMREI& ref) {
  if (m_row == nullptr) return;
  t_KVRRKARE& r = *m_row;
  r.KARE_MREI_LNR = ref.MREI_LNR;
  Setze(r.KARE_GROESSE, ref.MREI_GROESSE);
  r.KARE_GROESSE_ind = 0;
  r.KARE_TRAGFAEHIG = ref.MREI_TRAGFAEHIG;
  r.KARE_TRAGFAEH_2 = ref.MREI_TRAGFAEH_2;
  r.KARE_TRAGFAEH_2_ind = ref.MREI_TRAGFAEH_2_ind;
  r.KARE_PROFILTIEF = ref.MREI_PROFILTIEF;
  Setze(r.KARE_GESCHW, ref.MREI_GESCHW);
  r.KARE_DPREIS = ref.MREI_DPREIS_ind == 0 ? ref.MREI_DPREIS : 0;
  r.KARE_DPREIS_ind = 0;
  r.KARE_ART_ind = ref.MREI_ART_ind;
  if (ref.MREI_ART_ind == 0) {
    Setze(r.KARE_ART, ref.MREI_ART);
    Setze(r.KARE_MRRA_KUE, ref.MREI_ART);
    r.KARE_MRRA_KUE_ind = 0;
  }
  Setze(r.KARE_SICHER, ref.MREI_SICHER);
  r.KARE_SICHER_ind = ref.MREI_SICHER[0] == '\0' ? -1 : 0;
  if (r.KARE_MREI_LNR == 0) Vorbelegen(r.KARE_LNR_ACHSE, r.KARE_AZ);
}

void c_AchsReifen::SetzeSerie(int count, std::int32_t number) {
  if (m_row == nullptr) return;
  if (count <= 0) {
    Vorbelegen(m_row->KARE_LNR_ACHSE, m_row->KARE_AZ);
    return;
  }
  m_row->KARE_ANZ_REI = static_cast<std::int8_t>(count);
  m_row->KARE_MREI_LNR = number;
  for (const bool prozent : {false, true}) {
    std::int16_t* values[4];
    std::int16_t* flags[4];
    Spalten(prozent, values, flags);
    for (int i = 0; i < 4; ++i) {
      *values[i] = 0;
      *flags[i] = i < count ? 0 : -1;
    }
  }
}

void c_AchsReifen::SetzeSerienzustand(int count, std::int32_t number) {
  if (m_row == nullptr) return;
  SetzeHandeingabe(false);
  m_row->KARE_KZ_RU_LI_A = m_row->KARE_KZ_RU_RE_A = m_row->KARE_KZ_RU_LI_I = m_row->KARE_KZ_RU_RE_I = 0;
  Setze(m_row->KARE_HST_RE_BEN, res_String(4400, 60));
  m_row->KARE_HST_RE_BEN_ind = 0;
  SetzeSerie(count, number);
  SetzeHalbAbgefahren();
}

void c_AchsReifen::SetzeHandeingabe(bool manual) {
  if (m_row != nullptr) Setze(m_row->KARE_KZ_REI_M, manual ? "M" : "A");
}

void c_AchsReifen::FuelleFehlendePositionen(int count) {
  if (m_row == nullptr) return;
  if (m_row->KARE_GROESSE_ind == 0 && res_String(4400, 61) == m_row->KARE_GROESSE) return;
  std::int16_t* mm[4];
  std::int16_t* mmInd[4];
  std::int16_t* pc[4];
  std::int16_t* pcInd[4];
  Spalten(false, mm, mmInd);
  Spalten(true, pc, pcInd);
  for (int i = 0; i < std::min(count, 4); ++i)
    if (*mmInd[i] != 0) *mm[i] = 200, *mmInd[i] = 0, *pc[i] = 0, *pcInd[i] = 0;
  ZaehleReifen();
}

bool c_AchsReifen::BereinigeRunderneuert() {
  if (m_row == nullptr) return false;
  std::int8_t* flags[4] = {&m_row->KARE_KZ_RU_LI_A, &m_row->KARE_KZ_RU_RE_A, &m_row->KARE_KZ_RU_LI_I,
                           &m_row->KARE_KZ_RU_RE_I};
  t_ReifenPositionen p;
  LiesPositionen("M", &p);
  bool cleared = false;
  for (int i = 0; i < 4; ++i)
    if (p.pos[i].ind != 0 && *flags[i] != 0) {
      cleared = true;
      *flags[i] = 0;
    }
  return cleared;
}

bool c_AchsReifen::GleicherReifen(const c_AchsReifen& other) const {
  if (m_row == nullptr || other.m_row == nullptr) return false;
  const t_KVRRKARE& a = *m_row;
  const t_KVRRKARE& b = *other.m_row;
  if (a.KARE_HST_RE_BEN_ind != b.KARE_HST_RE_BEN_ind) return false;
  if (a.KARE_HST_RE_BEN_ind == 0 && std::strcmp(a.KARE_HST_RE_BEN, b.KARE_HST_RE_BEN) != 0) return false;
  if (a.KARE_MREI_LNR != b.KARE_MREI_LNR || a.KARE_TRAGFAEHIG != b.KARE_TRAGFAEHIG ||
      a.KARE_PROFILTIEF != b.KARE_PROFILTIEF || std::strcmp(a.KARE_GESCHW, b.KARE_GESCHW) != 0 ||
      a.KARE_KZ_REI_M[0] != b.KARE_KZ_REI_M[0])
    return false;
  if (a.KARE_KZ_REI_M[0] != 'M') return true;
  return a.KARE_DPREIS_ind == 0 && b.KARE_DPREIS_ind == 0 &&
         std::llround(a.KARE_DPREIS) == std::llround(b.KARE_DPREIS);
}

bool c_AchsReifen::EinheitlichRunderneuert() const {
  if (m_row == nullptr) return false;
  const std::int8_t flags[4] = {m_row->KARE_KZ_RU_LI_A, m_row->KARE_KZ_RU_RE_A, m_row->KARE_KZ_RU_LI_I,
                                m_row->KARE_KZ_RU_RE_I};
  t_ReifenPositionen p;
  LiesPositionen("M", &p);
  int first = -1;
  for (int i = 0; i < 4; ++i) {
    if (p.pos[i].ind != 0) continue;
    if (first < 0) first = flags[i];
    else if (flags[i] != first) return false;
  }
  return true;
}

bool c_AchsReifen::GleicheAnordnung(const c_AchsReifen& other) const {
  if (m_row == nullptr || other.m_row == nullptr) return false;
  if (m_row->KARE_ANZ_REI != other.m_row->KARE_ANZ_REI) return false;
  t_ReifenPositionen a, b;
  LiesPositionen("M", &a);
  other.LiesPositionen("M", &b);
  for (int i = 0; i < 4; ++i)
    if ((a.pos[i].ind == 0) != (b.pos[i].ind == 0)) return false;
  if (m_row->KARE_KZ_RU_LI_A != other.m_row->KARE_KZ_RU_RE_A || m_row->KARE_KZ_RU_RE_A != other.m_row->KARE_KZ_RU_RE_A)
    return false;
  return GleicherReifen(other);
}

int Kx_ReifenHalbAbgefahren(int neuMm, std::int32_t number) {
  return neuMm < 2 || number <= 0 ? 0 : neuMm * 50 + 100;
}

int Kx_ReifenHalbNutzbar(int neuMm, std::int32_t number) {
  return neuMm < 2 || number <= 0 ? 0 : (neuMm - 2) * 50;
}

void c_ReifenTyp::AusZeile(const t_KVRRKARE* row) {
  if (m_row == nullptr) return;
  (void)sql_KVRRMREI_Init(m_row);
  m_row->MREI_PROFILTIEF = 50;
  m_row->MREI_LNR = 0;
  if (row == nullptr) return;
  if (row->KARE_MREI_LNR == -1)
    AusZeilenDaten(*row);
  else
    m_row->MREI_LNR = row->KARE_MREI_LNR;
}

void c_ReifenTyp::AusZeilenDaten(const t_KVRRKARE& row) {
  if (m_row == nullptr) return;
  t_KVRRMREI& m = *m_row;
  m.MREI_LNR = row.KARE_MREI_LNR;
  Setze(m.MREI_GROESSE, row.KARE_GROESSE_ind == 0 ? row.KARE_GROESSE : "");
  Setze(m.MREI_GESCHW, row.KARE_GESCHW);
  m.MREI_TRAGFAEHIG = row.KARE_TRAGFAEHIG;
  m.MREI_TRAGFAEH_2 = row.KARE_TRAGFAEH_2;
  m.MREI_TRAGFAEH_2_ind = row.KARE_TRAGFAEH_2_ind;
  m.MREI_PROFILTIEF = row.KARE_PROFILTIEF;
  m.MREI_DPREIS = row.KARE_DPREIS;
  m.MREI_DPREIS_ind = row.KARE_DPREIS_ind;
  m.MREI_ART_ind = row.KARE_ART_ind;
  Setze(m.MREI_ART, row.KARE_ART_ind == 0 ? row.KARE_ART : "");
  Setze(m.MREI_SICHER, row.KARE_SICHER_ind == 0 ? row.KARE_SICHER : "");
}

RC c_ReifenTyp::Lies(bool ownTransaction) {
  if (m_row == nullptr) return RC_FAIL;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdCd1);
  if (rc == RC_OK && ownTransaction) rc = sql_TaStartLevel(&ta, 1);
  if (rc == RC_OK) {
    t_KVRRMREI read = *m_row;
    rc = sql_KVRRMREI_Read(cv2_lDbIdCd1, &read);
    if (rc == RC_OK) *m_row = read;
    if (ownTransaction) (void)sql_TaAbort(ta);
  }
  if (rc != RC_OK) {
    m_row->MREI_PROFILTIEF = 0;
    m_row->MREI_DPREIS = 0;
    m_row->MREI_DPREIS_ind = -1;
  }
  return rc;
}

void c_ReifenTyp::KopiereVon(const t_KVRRMREI* ref) {
  if (m_row == nullptr) return;
  if (ref == nullptr) {
    (void)sql_KVRRMREI_Init(m_row);
    return;
  }
  *m_row = *ref;
  if (ref->MREI_ART_ind != 0) m_row->MREI_ART[0] = '\0';
}
