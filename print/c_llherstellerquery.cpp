#include "print/c_llherstellerquery.h"

#include "base/c_international.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"

namespace {

constexpr std::uint16_t kNames = 4475;
// The field of each value, and whether a group shows its average.
constexpr std::uint16_t kFelder[22] = {0,   27,  30,  41,  33,  35,  31,  40,  34,  147, 156,
                                       146, 154, 149, 148, 36,  145, 28,  29,  150, 152, 151};
constexpr bool kMittel[22] = {false, true,  true,  true,  true,  true,  true,  true,  true,  false, false,
                              false, false, false, false, true,  false, true,  true,  false, false, false};
// The sold cases per month: January to December, then all.
constexpr std::uint16_t kMonate[14] = {0, 192, 190, 196, 187, 195, 194, 193, 188, 199, 198, 197, 189, 191};

template <class T>
const T* Single(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return gz_Row<T>(tree->pHeads[head]);
}

double Nz(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

}  // namespace

bool Ausw_GruppenFall(const t_NdKVRRKAKT* tree, const Date& reference, t_LlGruppenDs* ds, RC* rc) {
  *ds = t_LlGruppenDs{};
  ds->anzahl = 1;
  const auto* fh = Single<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const auto* fz = Single<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const auto* ve = Single<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  const auto* ib = Single<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const std::int64_t today = Ausw_Tag(reference);
  double* w = ds->wert;
  if (fh) {
    std::int64_t day = 0;
    if (Ausw_Tag(fh->KAFH_ERSTZUL, fh->KAFH_ERSTZUL_ind, &day) && day <= today) w[1] = (today - day) / 365.0;
    w[2] = Nz(fh->KAFH_CCM, fh->KAFH_CCM_ind);
    w[3] = Nz(fh->KAFH_ANZ_ZYL, fh->KAFH_ANZ_ZYL_ind);
    w[4] = Nz(fh->KAFH_KILOWATT, fh->KAFH_KILOWATT_ind);
    w[5] = Nz(fh->KAFH_PS, fh->KAFH_PS_ind);
    w[6] = Nz(fh->KAFH_KM_GESCH, fh->KAFH_KM_GESCH_ind);
    if (Ausw_Tag(fh->KAFH_DATUM_HU, fh->KAFH_DATUM_HU_ind, &day) && day >= today) w[8] = (day - today) / 30.0;
    std::string name = fh->KAFH_HST_BENN_ind == -1 ? "" : fh->KAFH_HST_BENN;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    ds->name = name;
  }
  if (fz) {
    w[7] = Nz(fz->KAFZ_ANZ_HAL, fz->KAFZ_ANZ_HAL_ind);
    w[11] = Nz(fz->KAFZ_EWE_END_LB, fz->KAFZ_EWE_END_LB_ind);
    w[12] = Nz(fz->KAFZ_VWE_END_LB, fz->KAFZ_VWE_END_LB_ind);
    w[13] = fz->KAFZ_INS_WE_S;
    w[14] = fz->KAFZ_INS_WE_I;
  }
  if (ve) {
    w[9] = Nz(ve->KAVE_EK, ve->KAVE_EK_ind);
    w[10] = Nz(ve->KAVE_VK, ve->KAVE_VK_ind);
    if (ib && ib->KAIB_STATUS_KX == 3 && ve->KAVE_DATUM_VK_ind != -1) {
      const int month = sqlt_DtGet(ve->KAVE_DATUM_VK, DT_MO);
      if (month >= 1 && month <= 12) {
        ++ds->verkauft[month];
        ++ds->verkauft[13];
      }
    }
  }
  t_KalkDruck kalk;
  *rc = Ausw_Kalkulation(tree, &kalk);
  if (*rc != RC_OK) return false;
  w[15] = kalk.standtage;
  w[16] = kalk.betrag[13];
  w[17] = kalk.betrag[14];
  w[18] = kalk.betrag[15];
  w[19] = kalk.betrag[1];
  w[20] = kalk.betrag[8];
  w[21] = kalk.betrag[12];
  return true;
}

c_LlHerstellerQuery::c_LlHerstellerQuery(Window* parent) : c_KxAuswAbfrage(parent, 1, utc_String(4977, 65)) {}

std::string c_LlHerstellerQuery::GetAzSelect(const std::string& where, const std::string&) const {
  // The name after the number: a make whose cases lack the number still
  // comes as one run, and so as one group.
  return GruppenSelect(where, "KAFH_HST, KAFH_HST_BENN");
}

void Ausw_AddGruppe(const t_LlGruppenDs& from, t_LlGruppenDs* to) {
  to->anzahl += from.anzahl;
  for (int i = 1; i <= 21; ++i) to->wert[i] += from.wert[i];
  for (int i = 1; i <= 13; ++i) to->verkauft[i] = static_cast<std::int16_t>(to->verkauft[i] + from.verkauft[i]);
}

void Ausw_Mittelwerte(t_LlGruppenDs* ds) {
  for (int i = 1; i <= 21; ++i) {
    if (kMittel[i]) ds->wert[i] = ds->anzahl > 0 ? ds->wert[i] / ds->anzahl : 0;
  }
}

void c_LlHerstellerQuery::InitDaten() {
  m_ausgabe.clear();
  m_gruppe = t_LlGruppenDs{};
  m_gesamt = t_LlGruppenDs{};
  m_gesamt.name = ut_ResText(4486, 22);
  m_sVorher.clear();
  m_referenz = Date::Today();
}

void c_LlHerstellerQuery::SchliesseGruppe() {
  if (m_gruppe.anzahl == 0) return;
  t_LlGruppenDs done = m_gruppe;
  Ausw_Mittelwerte(&done);
  m_ausgabe.push_back(std::move(done));
  m_gruppe = t_LlGruppenDs{};
}

bool c_LlHerstellerQuery::AddFall(const t_NdKVRRKAKT* tree) {
  t_LlGruppenDs fall;
  RC rc = RC_OK;
  // A case whose calculation fails is counted with its other figures and
  // named in the failure list, so the totals still hold every case.
  if (!Ausw_GruppenFall(tree, m_referenz, &fall, &rc)) Fehler(tree, rc);
  if (m_gruppe.anzahl > 0 && ut_StrCompareIntl(String(fall.name), String(m_sVorher)) != 0) SchliesseGruppe();
  m_sVorher = fall.name;
  m_gruppe.name = fall.name;
  Ausw_AddGruppe(fall, &m_gruppe);
  Ausw_AddGruppe(fall, &m_gesamt);
  return false;
}

void c_LlHerstellerQuery::SchliesseDaten() {
  SchliesseGruppe();
  t_LlGruppenDs total = m_gesamt;
  Ausw_Mittelwerte(&total);
  m_ausgabe.push_back(std::move(total));
  m_nDruck = 0;
}

void Ausw_DefineGruppe(c_ListLabel& print, const t_LlGruppenDs& ds, std::uint16_t nameItem) {
  (void)print.DefineVarField(kNames, nameItem, String(ds.name), 0);
  (void)print.DefineVarField(kNames, 16, static_cast<long>(ds.anzahl));
  for (int i = 1; i <= 21; ++i) (void)print.DefineVarField(kNames, kFelder[i], ds.wert[i]);
  for (int i = 1; i <= 13; ++i) (void)print.DefineVarField(kNames, kMonate[i], static_cast<int>(ds.verkauft[i]));
}

std::int32_t c_LlHerstellerQuery::GetFieldSet(const String&) {
  if (m_nDruck >= m_ausgabe.size()) return 1;
  Ausw_DefineGruppe(*this, m_ausgabe[m_nDruck++], 92);
  return 0;
}
