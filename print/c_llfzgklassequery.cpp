#include "print/c_llfzgklassequery.h"

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "print/c_ll_io.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkffz.h"
#include "tables/kvrrkfvz.h"
#include "print/dru_text.h"

namespace {

constexpr std::uint16_t kNames = 4475;
// The field of each value, and whether a group shows its average.
constexpr std::uint16_t kFelder[25] = {0,   27,  30,  33,  35,  31,  147, 156, 34,  146, 154, 149, 148,
                                       40,  205, 206, 208, 207, 36,  145, 28,  29,  150, 152, 151};
constexpr bool kMittel[25] = {false, true,  true,  true,  true,  true,  false, false, true,
                              false, false, false, false, true,  false, false, false, false,
                              true,  false, true,  true,  false, false, false};

template <class T>
const T* Single(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return gz_Row<T>(tree->pHeads[head]);
}

double Nz(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

// The first targets row of the key: RC_OK, RC_NOROW, or the read's result.
RC ZieleLesen(std::int16_t user, std::int16_t fza, std::int16_t klasse, std::int16_t jahr, t_KVRRKFVZ* row) {
  const std::string clause = "WHERE KFVZ_VERK = " + std::to_string(user) + " AND KFVZ_FZA_MA = " +
                             std::to_string(fza) + " AND KFVZ_LNR_FKL = " + std::to_string(klasse) +
                             " AND KFVZ_JAHR = " + std::to_string(jahr);
  const RC rc = sql_KVRRKFVZ_CRead(cv2_lDbIdDisk, clause.c_str(), row);
  (void)sql_KVRRKFVZ_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return rc;
}

// The targets of the key or of its fallbacks (class 0, kind 0, salesman 0).
RC ZieleMitRueckfall(std::int16_t user, std::int16_t fza, std::int16_t klasse, std::int16_t jahr, t_KVRRKFVZ* row) {
  const std::int16_t keys[4][3] = {{user, fza, klasse}, {user, fza, 0}, {user, 0, 0}, {0, 0, 0}};
  RC rc = RC_NOROW;
  for (const auto& k : keys) {
    rc = ZieleLesen(k[0], k[1], k[2], jahr, row);
    if (rc != RC_NOROW) break;
  }
  return rc;
}

}  // namespace

RC Ausw_VerkaeuferZiele(std::int16_t user, std::int16_t fza, std::int16_t klasse, std::int16_t jahr, double out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = 0;
  if (fza == 0 || klasse == 0 || jahr == 0) return RC_PARAM;
  t_KVRRKFVZ row;
  (void)sql_KVRRKFVZ_Init(&row);
  RC rc = ZieleMitRueckfall(user, fza, klasse, jahr, &row);
  if (rc == RC_OK) {
    out[0] = row.KFVZ_ZIEL_ANZ;
    out[2] = row.KFVZ_ZIEL_UMS;
    out[3] = row.KFVZ_ZIEL_ERTR;
  }
  if (rc != RC_OK && rc != RC_NOROW) return rc;
  (void)sql_KVRRKFVZ_Init(&row);
  const RC vorjahr = ZieleMitRueckfall(user, fza, klasse, static_cast<std::int16_t>(jahr - 1), &row);
  if (vorjahr == RC_OK) out[1] = row.KFVZ_ZIEL_ANZ;
  return vorjahr == RC_NOROW ? RC_OK : vorjahr;
}

c_LlFzgKlasseQuery::c_LlFzgKlasseQuery(Window* parent) : c_KxAuswAbfrage(parent, 1, utc_String(4977, 66)) {}

std::string c_LlFzgKlasseQuery::GetAzSelect(const std::string& where, const std::string&) const {
  // Kind, then the price (the statement's second column): each class of a
  // kind comes as one run of cases.
  return GruppenSelect(where, "KAFH_FZA_MA_2, 2");
}

void c_LlFzgKlasseQuery::AddDsFzKlasse(const t_LlFzgKlasseDs& from, t_LlFzgKlasseDs* to) {
  to->name1 = from.name1;
  to->name2 = from.name2;
  to->anzahl += from.anzahl;
  for (int i = 1; i <= 24; ++i) to->wert[i] += from.wert[i];
}

void c_LlFzgKlasseQuery::BerechneMittelwerte(t_LlFzgKlasseDs* ds) {
  for (int i = 1; i <= 24; ++i) {
    if (kMittel[i]) ds->wert[i] = ds->anzahl > 0 ? ds->wert[i] / ds->anzahl : 0;
  }
}

RC c_LlFzgKlasseQuery::ReloadPKListe(std::int16_t fza) {
  m_klassen.clear();
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  const std::string clause = "WHERE KFFZ_FZA_MA = " + std::to_string(fza) + " ORDER BY KFFZ_UNT_LIMIT";
  t_KVRRKFFZ row;
  (void)sql_KVRRKFFZ_Init(&row);
  rc = sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  for (; rc == RC_OK; rc = sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, nullptr, &row))
    m_klassen.push_back({row.KFFZ_FZA_MA, row.KFFZ_LNR_FKL, row.KFFZ_UNT_LIMIT, row.KFFZ_OBE_LIMIT, dru_TrimRight(row.KFFZ_BENN)});
  (void)sql_KVRRKFFZ_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (rc != RC_NOROW) return rc;
  return m_klassen.empty() ? RC_NOROW : RC_OK;
}

RC c_LlFzgKlasseQuery::SetPKListe(std::int16_t fza, bool* changed) {
  *changed = false;
  if (!m_klassen.empty() && m_klassen.front().fza == fza) return RC_OK;
  const bool vorher = !m_klassen.empty();
  const RC rc = ReloadPKListe(fza);
  m_aktuell = t_LlPreisklasse{};
  *changed = vorher;
  return rc;
}

RC c_LlFzgKlasseQuery::SetPreisklasse(double price, bool* changed) {
  *changed = false;
  if (m_aktuell.unten <= price && price <= m_aktuell.oben) return RC_OK;
  *changed = true;
  for (const t_LlPreisklasse& k : m_klassen) {
    m_aktuell = k;
    if (k.unten <= price && price <= k.oben) return RC_OK;
  }
  m_aktuell = t_LlPreisklasse{};
  return RC_NOROW;
}

void c_LlFzgKlasseQuery::InitDaten() {
  m_ausgabe.clear();
  m_klasse = t_LlFzgKlasseDs{};
  m_ohne = t_LlFzgKlasseDs{};
  m_ohne.name1 = res_String(4486, 21);
  m_ohne.name2 = res_String(4486, 22);
  m_art = t_LlFzgKlasseDs{};
  m_art.name2 = res_String(4486, 22);
  m_referenz = Date::Today();
  m_aktuell = t_LlPreisklasse{};
  m_klassen.clear();
  m_nArtFza = -1;
  m_nDruck = 0;
}

void c_LlFzgKlasseQuery::Anhaengen(t_LlFzgKlasseDs* ds) {
  BerechneMittelwerte(ds);
  m_ausgabe.push_back(*ds);
  *ds = t_LlFzgKlasseDs{};
}

bool c_LlFzgKlasseQuery::AddFall(const t_NdKVRRKAKT* tree) {
  t_LlFzgKlasseDs fall;
  fall.anzahl = 1;
  const auto* fh = Single<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const auto* fz = Single<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const auto* ve = Single<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  const auto* ib = Single<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const std::int64_t today = Ausw_Tag(m_referenz);
  double* w = fall.wert;
  std::int16_t fza = 0;
  if (fh) {
    fall.name1 = fh->KAFH_FZA_MA_BEN_ind == -1 ? "" : dru_TrimRight(fh->KAFH_FZA_MA_BEN);
    fza = fh->KAFH_FZA_MA_2;
    std::int64_t day = 0;
    if (Ausw_Tag(fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind, &day) && day <= today) w[1] = (today - day) / 365.0;
    w[2] = Nz(fh->KAFH_CCM, fh->KAFH_CCM_ind);
    w[3] = Nz(fh->KAFH_KILOWATT, fh->KAFH_KILOWATT_ind);
    w[4] = Nz(fh->KAFH_PS, fh->KAFH_PS_ind);
    w[5] = Nz(fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
    if (Ausw_Tag(fh->KAFH_DATUM_HU, fh->KAFH_DATUM_HU_ind, &day) && day >= today) w[8] = (day - today) / 30.0;
  }
  if (ve) {
    w[6] = Nz(ve->KAVE_EK, ve->KAVE_EK_ind);
    w[7] = Nz(ve->KAVE_VK, ve->KAVE_VK_ind);
  }
  if (fz) {
    w[9] = Nz(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind);
    w[10] = Nz(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind);
    w[11] = fz->KAFZ_INS_WE_S;
    w[12] = fz->KAFZ_INS_WE_I;
    w[13] = Nz(fz->KAFZ_ANZ_HAL, fz->KAFZ_ANZ_HAL_ind);
  }
  t_KalkDruck kalk;
  const RC kalkRc = Ausw_Kalkulation(tree, &kalk);
  if (kalkRc == RC_OK) {
    w[18] = kalk.standtage;
    w[19] = kalk.betrag[13];
    w[20] = kalk.betrag[14];
    w[21] = kalk.betrag[15];
    w[22] = kalk.betrag[1];
    w[23] = kalk.betrag[8];
    w[24] = kalk.betrag[12];
  } else {
    // Counted with its other figures and named in the failure list.
    Fehler(tree, kalkRc);
  }
  bool artNeu = false;
  bool klasseNeu = false;
  RC rc = SetPKListe(fza, &artNeu);
  if (rc == RC_OK) {
    const bool verkauft = ib && ib->KAIB_STATUS_KX == 3;
    const bool leer = verkauft ? (!ve || ve->KAVE_VK_ind == -1) : (!fz || fz->KAFZ_VWE_END_LB_ind == -1);
    if (leer) {
      rc = RC_PARAM;
    } else {
      rc = SetPreisklasse(verkauft ? ve->KAVE_VK : fz->KAFZ_VWE_END_LB, &klasseNeu);
    }
  }
  fall.name2 = m_aktuell.name;
  if (rc == RC_OK && klasseNeu) {
    if (m_klasse.anzahl > 0) {
      AddDsFzKlasse(m_klasse, &m_art);
      Anhaengen(&m_klasse);
    }
    // The subtotal closes with its kind, also when cases of a kind without
    // classes came between.
    if (fza != m_nArtFza && m_art.anzahl > 0) {
      m_art.name2 = res_String(4486, 22);
      Anhaengen(&m_art);
    }
    m_nArtFza = fza;
    double ziele[4];
    if (Ausw_VerkaeuferZiele(m_nUser < 0 ? 0 : m_nUser, fza, m_aktuell.lnr,
                             static_cast<std::int16_t>(m_referenz.GetYear()), ziele) == RC_OK) {
      for (int i = 0; i < 4; ++i) w[14 + i] = ziele[i];
    }
  }
  if (rc == RC_OK) {
    AddDsFzKlasse(fall, &m_klasse);
  } else {
    // The unassigned group keeps its own names: it gathers cases of every
    // kind and class.
    const std::string name1 = m_ohne.name1, name2 = m_ohne.name2;
    AddDsFzKlasse(fall, &m_ohne);
    m_ohne.name1 = name1;
    m_ohne.name2 = name2;
  }
  return false;
}

void c_LlFzgKlasseQuery::SchliesseDaten() {
  if (m_klasse.anzahl > 0) {
    AddDsFzKlasse(m_klasse, &m_art);
    Anhaengen(&m_klasse);
  }
  if (m_art.anzahl > 0) {
    m_art.name2 = res_String(4486, 22);
    Anhaengen(&m_art);
  }
  if (m_ohne.anzahl > 0) Anhaengen(&m_ohne);
  m_nDruck = 0;
}

void c_LlFzgKlasseQuery::FreigebenDaten() {
  m_ausgabe.clear();
  m_klassen.clear();
}

std::int32_t c_LlFzgKlasseQuery::GetVarSet() {
  const std::int32_t rc = c_KxAuswAbfrage::GetVarSet();
  if (GetPageCounter() <= 1) {
    if (m_nUser == -1) {
      (void)DefineVarField(kNames, 179, String(res_String(4484, 17)), 0);
      (void)DefineVarField(kNames, 180, String(), 0);
    } else {
      const String kuerzel = GetUserShortName(m_nUser, nullptr);
      (void)DefineVarField(kNames, 180, kuerzel, 0);
      (void)DefineVarField(kNames, 179, kuerzel, 0);
    }
  }
  return rc;
}

std::int32_t c_LlFzgKlasseQuery::GetFieldSet(const String&) {
  if (m_nDruck >= m_ausgabe.size()) return 1;
  const t_LlFzgKlasseDs& ds = m_ausgabe[m_nDruck++];
  (void)DefineVarField(kNames, 61, String(ds.name1), 0);
  (void)DefineVarField(kNames, 130, String(ds.name2), 0);
  (void)DefineVarField(kNames, 16, static_cast<long>(ds.anzahl));
  for (int i = 1; i <= 24; ++i) (void)DefineVarField(kNames, kFelder[i], ds.wert[i]);
  return 0;
}
