#include "valuation/c_kalkulation.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_mwst.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkfvp.h"
#include "valuation/c_calcprov.h"
#include "valuation/c_calcwbf.h"
#include "vehicle/c_netpricerule.h"
#include "vehicle/kxiden01_util.h"

namespace {

double g_mwstSatzKalkulation = 0.16;
constexpr double kKeinRechner = -1e38;

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

double Nullable(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

std::string Kompakt(const char* text) {
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') s += *p;
  return s;
}

// The VAT rate valid at a date as a fraction; the fallback when the date or
// its rate is missing.
double SatzAm(const t_DateTime& dt, std::int16_t ind, double fallback) {
  if (ind == -1 || !sqlt_DtValid(dt)) return fallback;
  const Date date(static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_DD)), static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_MO)),
                  static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_YY)));
  const double pct = kxg_GetMwstSatz(&date, "S", false);
  return pct < 0 ? fallback : pct / 100;
}

}  // namespace

void SetMwstSatzKalkulation(double rate) { g_mwstSatzKalkulation = rate; }
double GetMwstSatzKalkulation() { return g_mwstSatzKalkulation; }

bool IstBestandOderVerkauft(int status) { return status == 2 || status == 3; }
bool IstVerkauft(int status) { return status == 3; }

// ---------------------------------------------------------------- bundle

c_KalkulationHS::c_KalkulationHS(t_NdKVRRKAKT* tree, std::int8_t group, int mode)
    : tree_(tree), group_(group), mode_(mode) {
  if (tree_) calc_ = new c_CalcWbf(tree_);
  if (const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree_, GZ_KVRRKAIB)) status_ = kaib->KAIB_STATUS_KX;
}

c_KalkulationHS::~c_KalkulationHS() { delete calc_; }

double c_KalkulationHS::Summe(bool einmalig, std::uint16_t days, int kind) const {
  return calc_ ? calc_->SummeFaktoren(group_, einmalig ? 1 : 0, basis_, days, kind) : kKeinRechner;
}

bool c_KalkulationHS::IstNettoFall() const { return c_NetPriceRule(tree_); }

double c_KalkulationHS::Netto(double stored) const {
  return IstNettoFall() ? stored : stored / (g_mwstSatzKalkulation + 1);
}

double c_KalkulationHS::Brutto(double stored) const {
  return IstNettoFall() ? (g_mwstSatzKalkulation + 1) * stored : stored;
}

double c_KalkulationHS::ByMode(double stored) const {
  if (stored == kKeinRechner) return stored;
  return mode_ == 1 ? Netto(stored) : mode_ == 2 ? Brutto(stored) : stored;
}

bool c_KalkulationHS::IstNettoHS() const { return mode_ == 1 ? true : mode_ == 2 ? false : IstNettoFall(); }

double c_KalkulationHS::GetProvisionNetto() const {
  if (!tree_) return kKeinRechner;
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree_, GZ_KVRRKAVE);
  bool eigene = false;
  if (IstVerkauft(status_)) {
    eigene = kx_HasRight(8029) ||
             (kave && kave->KAVE_KB_KUE_VER_ind != -1 &&
              std::strcoll(Kompakt(kave->KAVE_KB_KUE_VER).c_str(), Kompakt(Kxg_GetBenutzerName().c_str()).c_str()) == 0);
  }
  if (!eigene) return Netto(Summe(true, 0, 2));
  if (tree_->pHeads[GZ_KVRRKAVP]) return SummeKAVP(tree_);
  t_ProvisionsBasen basen;
  ErmittleProvisionsBasen(tree_, &basen);
  c_kxgKVRRKFFZ_List classes;
  t_KVRRKFVP rule;
  (void)GetKfvp(classes, tree_->pData ? tree_->pData->KAKT_AZ : "", basis_, kave ? kave->KAVE_VERK : 0, &rule);
  return BerechneProvision(basen, rule, nullptr);
}

double c_KalkulationHS::GetProvisionHS() const {
  const double netto = GetProvisionNetto();
  if (netto == kKeinRechner) return netto;
  const double brutto = (g_mwstSatzKalkulation + 1) * netto;
  return mode_ == 1 ? netto : mode_ == 2 ? brutto : IstNettoFall() ? netto : brutto;
}

double c_KalkulationHS::GetEinmaligeFaktoren() const {
  if (!calc_) return kKeinRechner;
  if (mode_ == 0) return GetProvisionHS() + Summe(true, 0, 99) - Summe(true, 0, 2);
  const double netto = GetProvisionNetto() + Netto(Summe(true, 0, 99)) - Netto(Summe(true, 0, 2));
  return mode_ == 1 ? netto : (g_mwstSatzKalkulation + 1) * netto;
}

double c_KalkulationHS::GetWHFaktoren(std::uint16_t days) const {
  if (!calc_) return kKeinRechner;
  if (mode_ == 0) return Summe(false, days, 99) - Summe(false, days, 2);
  const double netto = Netto(Summe(false, days, 99)) - Netto(Summe(false, days, 2));
  return mode_ == 1 ? netto : (g_mwstSatzKalkulation + 1) * netto;
}

double c_KalkulationHS::GetMaxHandelsspanne() const {
  double out = basis_;
  if (calc_) (void)calc_->kxg_GetMaxHandelsspanne(basis_, &out, true);
  return out;
}

double c_KalkulationHS::GetFaktor(const t_KVRRKAWF& row, std::uint16_t days) const {
  return calc_ ? ByMode(calc_->WertFaktor(row, basis_, days)) : kKeinRechner;
}

std::int16_t c_KalkulationHS::GetSollStandtage() const {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree_, GZ_KVRRKAFZ);
  if (kafz && kafz->KAFZ_TAGE_FKL_ind != -1) return kafz->KAFZ_TAGE_VER;
  return calc_ ? calc_->ErmittleSollstandtage(basis_) : 0;
}

std::int16_t c_KalkulationHS::GetIstStandtage() const { return calc_ ? c_CalcWbf::ErmittleIstStandtage(tree_) : 0; }

std::int16_t c_KalkulationHS::GetMaxStandtage() const { return calc_ ? calc_->ErmittleTageBisKeinErtrag() : -9999; }

// ----------------------------------------------------------- price model

c_Kalkulation::c_Kalkulation(t_NdKVRRKAKT* tree, c_KalkulationHS* hs) : hs_(hs) {
  vk_.satz = ek_.satz = g_mwstSatzKalkulation;
  vk_.SetNetto(0);
  ek_.SetNetto(0);
  if (const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ)) {
    insWeS_ = kafz->KAFZ_INS_WE_S;
    insWeI_ = kafz->KAFZ_INS_WE_I;
    prInsWe_ = kafz->KAFZ_PR_INS_WE;
    sollBasis_ = std::strcoll(kafz->KAFZ_KZ_INS_S_I, "I") != 0;
  }
  LadeFallwerte(tree);
}

void c_Kalkulation::LadeFallwerte(t_NdKVRRKAKT* tree) {
  netto_ = c_NetPriceRule(tree);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  if (!kafh || !kaib || !kafz) return;
  kind_ = kafh->KAFH_FZA_MA_2;
  status_ = kaib->KAIB_STATUS_KX;
  zusatzaufwand_ = kave ? Nullable(kave->KAVE_WE_ZUS_AUF, kave->KAVE_WE_ZUS_AUF_ind) : 0;
  iKostenAufHS_ = std::strcmp(kaib->KAIB_KZ_INST_HS, "J") == 0;
  steuerArt_ = kafz->KAFZ_KZ_STEU[0] == 'D' ? 'D' : 'R';
  if (kave && std::strcmp(cv2_szKdbCountry, "I  ") != 0) {
    ek_.satz = SatzAm(kave->KAVE_DATUM_EK, kave->KAVE_DATUM_EK_ind, ek_.satz);
    vk_.satz = SatzAm(kave->KAVE_DATUM_VK, kave->KAVE_DATUM_VK_ind, vk_.satz);
  }
  const double ewe = Nullable(kafz->KAFZ_EWE_END_LB, kafz->KAFZ_EWE_END_LB_ind);
  const double vwe = Nullable(kafz->KAFZ_VWE_END_LB, kafz->KAFZ_VWE_END_LB_ind);
  const double kaveEk = kave ? Nullable(kave->KAVE_EK, kave->KAVE_EK_ind) : 0;
  const double kaveVk = kave ? Nullable(kave->KAVE_VK, kave->KAVE_VK_ind) : 0;
  if (status_ == 1 || status_ == 4) {
    SetEk(ewe, 0);
    SetVk(vwe, 0);
  } else if (status_ == 2) {
    SetEk(kaveEk, 0);
    SetVk(vwe, 0);
  } else {
    SetEk(kaveEk, 0);
    SetVk(kaveVk, 0);
  }
}

void c_Kalkulation::SetVk(double value, std::int16_t ind) {
  vk_.Set(ind == -1 ? 0 : value, netto_);
  GibBasis();
}

void c_Kalkulation::SetEk(double value, std::int16_t ind) { ek_.Set(ind == -1 ? 0 : value, netto_); }

void c_Kalkulation::GibBasis() {
  const double basis = GetVkNetto();
  hs_->SetBasis(netto_ ? basis : (g_mwstSatzKalkulation + 1) * basis);
}

double c_Kalkulation::GetVkNetto() const {
  if (netto_) return GetVk();
  if (steuerArt_ == 'D') {
    t_KalkBetrag marge;
    marge.satz = vk_.satz;
    marge.SetBrutto(GetVk() - GetEk());
    return GetVk() - marge.Mwst();
  }
  return vk_.netto;
}

double c_Kalkulation::GetMargeNachSteuer() const {
  const double m = GetVk() - GetEk();
  if (m <= 0) return m;
  t_KalkBetrag marge;
  marge.satz = vk_.satz;
  marge.SetBrutto(m);
  return m - marge.Mwst();
}

double c_Kalkulation::GetVkAbzglIKosten() const {
  return GetVk() - (IstVerkauft(status_) ? GetIKostenIst() : GetIKostenSoll());
}

double c_Kalkulation::GetWHFaktoren(std::uint16_t days) const {
  double w = hs_->GetWHFaktoren(days);
  if (IstBestandOderVerkauft(status_)) w -= hs_->GetWHWertverlust(days);
  return w;
}

// ---------------------------------------------------------- stock days

c_KalkulationStandtage::c_KalkulationStandtage(t_NdKVRRKAKT* tree, c_KalkulationHS* hs, int mode)
    : c_Kalkulation(tree, hs), mode_(mode) {}

std::int16_t c_KalkulationStandtage::GetStandtage() const {
  switch (mode_) {
    case 0: return GetHS()->GetSollStandtage();
    case 1: return GetHS()->GetIstStandtage();
    case 2: return GetHS()->GetMaxStandtage();
    default: return 0;
  }
}

c_KalkulationStandtageAuto::c_KalkulationStandtageAuto(t_NdKVRRKAKT* tree, c_KalkulationHS* hs)
    : c_KalkulationStandtage(tree, hs, 0) {
  if (IstBestandOderVerkauft(GetStatus())) SetStandtageArt(1);
}
