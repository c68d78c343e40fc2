#include "print/c_llazquery.h"

#include <cstring>

#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"

namespace {

constexpr std::uint16_t kNames = 4475;

// Field (per case) and total variable of each value; 0: not a total.
struct t_Spalte {
  std::uint16_t feld;
  std::uint16_t summe;
  bool mittel;
};
constexpr t_Spalte kSpalten[34] = {
    {16, 144, false}, {98, 31, true},   {99, 32, true},   {13, 27, true},   {93, 30, true},   {122, 33, true},
    {123, 35, true},  {126, 34, true},  {125, 0, false},  {127, 0, false},  {58, 147, false}, {186, 156, false},
    {57, 146, false}, {183, 154, false}, {181, 153, false}, {185, 155, false}, {336, 337, false}, {95, 149, false},
    {94, 148, false}, {201, 40, true},  {141, 38, true},  {140, 37, true},  {139, 36, true},  {46, 145, false},
    {47, 28, true},   {48, 29, true},   {100, 150, false}, {292, 296, false}, {294, 298, false}, {102, 152, false},
    {293, 297, false}, {295, 299, false}, {101, 151, false}, {157, 39, true},
};
// The calculation amount behind values 23 to 32.
constexpr int kKalkBetrag[] = {13, 14, 15, 1, 2, 3, 8, 10, 11, 12};

template <class T>
const T* Single(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return gz_Row<T>(tree->pHeads[head]);
}

double Nz(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

}  // namespace

c_LlAzQuery::c_LlAzQuery(Window* parent) : c_KxAuswAbfrage(parent, 3, utc_String(4977, 68)) {}

std::string c_LlAzQuery::GetAzSelect(const std::string& where, const std::string& order) const {
  // The joined tables and aliases are there for the columns a filter may
  // name (keeper "halter", previous owner "vorbes"); the single rows that a
  // case need not have yet are joined outer, so such a case still counts.
  std::string s =
      "SELECT KAFH_AZ FROM KVRRKAFH"
      " JOIN KVRRKAIB ON KAIB_AZ = KAFH_AZ JOIN KVRRKAVE ON KAVE_AZ = KAFH_AZ"
      " JOIN KVRRKAFZ ON KAFZ_AZ = KAFH_AZ JOIN KVRRKAKT ON KAKT_AZ = KAFH_AZ"
      " LEFT JOIN KVRRKAHA halter ON (halter.KAHA_AZ = KAFH_AZ AND halter.KAHA_ST = '2')"
      " LEFT JOIN KVRRKAHA vorbes ON (vorbes.KAHA_AZ = KAFH_AZ AND vorbes.KAHA_ST = '1')"
      " LEFT JOIN KVRRKBKB ON KBKB_BENU = KAIB_BENU_LAE LEFT JOIN KVRRKARP ON KARP_AZ = KAFH_AZ"
      " LEFT JOIN KVRRKAF2 ON KAF2_AZ = KAFH_AZ LEFT JOIN KVRRKAIV ON KAIV_AZ = KAFH_AZ"
      " WHERE KAIB_KZ_WF_INI = 'J'";
  if (!where.empty()) s += " AND (" + where + ")";
  s += order.empty() ? std::string(" ORDER BY KAFH_AZ") : " " + order;
  return s;
}

void c_LlAzQuery::InitDaten() {
  InitDsAz(&m_summe);
  m_pFall = nullptr;
}

bool c_LlAzQuery::AddFall(const t_NdKVRRKAKT* tree) {
  m_pFall = tree;
  return true;
}

void c_LlAzQuery::AddDsAz(const t_LlAzDs& fall, t_LlAzDs* summe) {
  summe->anzahl += fall.anzahl;
  for (int i = 1; i <= 33; ++i) {
    if (i != 8 && i != 9) summe->wert[i] += fall.wert[i];
  }
}

void c_LlAzQuery::BerechneMittelwerte(t_LlAzDs* ds) {
  if (ds->anzahl <= 0) return;
  for (int i = 1; i <= 33; ++i) {
    if (kSpalten[i].mittel) ds->wert[i] /= ds->anzahl;
  }
}

void c_LlAzQuery::SetReportData(t_LlAzDs* ds, const t_NdKVRRKAKT* tree) {
  InitDsAz(ds);
  ds->anzahl = 1;
  const auto* fh = Single<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const auto* fz = Single<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const auto* ve = Single<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  const auto* ib = Single<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const std::int64_t today = Ausw_Tag(m_referenz);
  double* w = ds->wert;
  if (fh) {
    w[1] = Nz(fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
    w[2] = Nz(fh->KAFH_KM_TACHO, fh->KAFH_KM_TACHO_ind);
    std::int64_t day = 0;
    if (Ausw_Tag(fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind, &day) && day <= today) w[3] = (today - day) / 365.0;
    w[4] = Nz(fh->KAFH_CCM, fh->KAFH_CCM_ind);
    w[5] = Nz(fh->KAFH_KILOWATT, fh->KAFH_KILOWATT_ind);
    w[6] = Nz(fh->KAFH_PS, fh->KAFH_PS_ind);
    if (Ausw_Tag(fh->KAFH_DATUM_HU, fh->KAFH_DATUM_HU_ind, &day) && day >= today) w[7] = (day - today) / 30.0;
    if (Ausw_Tag(fh->KAFH_DATUM_AU, fh->KAFH_DATUM_AU_ind, &day) && day >= today) w[8] = (day - today) / 30.0;
    if (Ausw_Tag(fh->KAFH_DATUM_BSU, fh->KAFH_DATUM_BSU_ind, &day) && day >= today) w[9] = (day - today) / 30.0;
  }
  if (ve) {
    w[10] = Nz(ve->KAVE_EK, ve->KAVE_EK_ind);
    w[11] = Nz(ve->KAVE_VK, ve->KAVE_VK_ind);
    w[14] = Nz(ve->KAVE_AUSZEICH, ve->KAVE_AUSZEICH_ind);
    w[15] = Nz(ve->KAVE_VK_MIN, ve->KAVE_VK_MIN_ind);
    w[16] = Nz(ve->KAVE_VK_WIEDER, ve->KAVE_VK_WIEDER_ind);
    // Stock days: to the sale for a sold case, to today for one in stock.
    std::int64_t in = 0, out = 0;
    if (ib && Ausw_Tag(ve->KAVE_DATUM_HER, ve->KAVE_DATUM_HER_ind, &in)) {
      if (ib->KAIB_STATUS_KX == 3 && Ausw_Tag(ve->KAVE_DATUM_VK, ve->KAVE_DATUM_VK_ind, &out)) {
        w[20] = static_cast<double>(out - in);
      } else if (ib->KAIB_STATUS_KX == 2) {
        w[20] = static_cast<double>(today - in);
      }
    }
  }
  if (fz) {
    w[12] = Kxg_RundeBetragAktWaehrung(Nz(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind), 0);
    w[13] = Kxg_RundeBetragAktWaehrung(Nz(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind), 0);
    w[17] = Kxg_RundeBetragAktWaehrung(fz->KAFZ_INS_WE_S, 0);
    w[18] = Kxg_RundeBetragAktWaehrung(fz->KAFZ_INS_WE_I, 0);
    w[19] = Nz(fz->KAFZ_ANZ_HAL, fz->KAFZ_ANZ_HAL_ind);
    w[21] = fz->KAFZ_TAGE_VER;
  }
  t_KalkDruck kalk;
  const RC rc = Ausw_Kalkulation(tree, &kalk);
  if (rc == RC_OK) {
    w[22] = kalk.standtage;
    for (int i = 0; i < 10; ++i) w[23 + i] = Kxg_RundeBetragAktWaehrung(kalk.betrag[kKalkBetrag[i]], 0);
    w[33] = kalk.differenz;
  } else {
    // The case is printed and counted without its calculation, and named.
    Fehler(tree, rc);
  }
  (void)DefineTextOrNull(kNames, 960, String(tree->pData ? tree->pData->KAKT_AZ : ""), 0);
  (void)DefineLongOrNull(kNames, kSpalten[0].feld, ds->anzahl, 0);
  for (int i = 1; i <= 33; ++i) (void)DefineDoubleOrNull(kNames, kSpalten[i].feld, w[i], 0);
}

std::int32_t c_LlAzQuery::GetFieldSet(const String& table) {
  const std::int32_t rc = c_KxAuswAbfrage::GetFieldSet(table);
  if (rc != 0 || !m_pFall) return rc;
  SetReportData(&m_fall, m_pFall);
  AddDsAz(m_fall, &m_summe);
  m_pFall = nullptr;
  return 0;
}

void c_LlAzQuery::SchliesseDaten() {
  BerechneMittelwerte(&m_summe);
  (void)DefineLongOrNull(kNames, kSpalten[0].summe, m_summe.anzahl, 0);
  for (int i = 1; i <= 33; ++i) {
    if (kSpalten[i].summe) (void)DefineDoubleOrNull(kNames, kSpalten[i].summe, m_summe.wert[i], 0);
  }
}
