#include "valuation/c_kalkulation.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_mwst.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_date.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "vehicle/c_netpricerule.h"

namespace {

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

double Nullable(double value, std::int16_t ind) { return ind == -1 ? 0 : value; }

// The VAT rate valid at a date as a fraction; the fallback when the date or
// its rate is missing.
double SatzAm(const t_DateTime& dt, std::int16_t ind, double fallback) {
  if (ind == -1 || !sqlt_DtValid(dt)) return fallback;
  const Date date(static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_DD)), static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_MO)),
                  static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_YY)));
  const double pct = kxg_GetMwstSatz(&date, "S", false);
  return pct < 0 ? fallback : pct / 100;
}

// A price is net in a net case, else gross.
void Setze(c_Betrag& amount, double value, bool netto) {
  if (netto) amount.SetNetto(value);
  else amount.SetBrutto(value);
}

}  // namespace

bool IstBestandOderVerkauft(int status) { return status == 2 || status == 3; }
bool IstVerkauft(int status) { return status == 3; }

// ---------------------------------------------------------------- bundle

c_KalkulationHS::c_KalkulationHS(t_NdKVRRKAKT* tree, std::int8_t group, int mode)
    : mode_(mode), m_wbf(tree, static_cast<std::uint8_t>(group)), m_alle(&m_wbf), m_provision(&m_wbf),
      m_gewinn(&m_wbf), m_kosten(&m_wbf), m_garantie(&m_wbf), m_wertverlust(&m_wbf) {
  if (const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB)) status_ = kaib->KAIB_STATUS_KX;
}

void c_KalkulationHS::SetBasis(double x) {
  for (c_WbfNachKosten* item : std::initializer_list<c_WbfNachKosten*>{&m_alle, &m_provision, &m_gewinn, &m_kosten,
                                                                        &m_garantie, &m_wertverlust})
    item->SetBasis(x);
}

double c_KalkulationHS::ByMode(const c_WbfNachKosten& item, bool once, std::uint16_t days) const {
  return mode_ == 1 ? item.GetBetragNetto(once, days)
                    : mode_ == 2 ? item.GetBetragBrutto(once, days) : item.GetBetrag(once, days);
}

bool c_KalkulationHS::IstNettoHS() const { return mode_ == 1 ? true : mode_ == 2 ? false : IstNettoFall(); }

double c_KalkulationHS::GetProvisionHS() const {
  return mode_ == 1 ? m_provision.GetProvisionNetto()
                    : mode_ == 2 ? m_provision.GetProvisionBrutto() : m_provision.GetProvision();
}

double c_KalkulationHS::GetEinmaligeFaktoren() const {
  if (mode_ == 0) return m_provision.GetProvision() + m_alle.GetEinmaligOhneProvision();
  // The gross figure is the gross of the net sum, not a sum of two grosses.
  const c_Betrag netto(m_provision.GetProvisionNetto() + m_alle.GetEinmaligOhneProvisionNetto(), false);
  return mode_ == 1 ? netto.GetNetto() : netto.GetBrutto();
}

double c_KalkulationHS::GetWHFaktoren(std::uint16_t days) const {
  if (mode_ == 0) return m_alle.GetWiederkehrendOhneProvision(days);
  const c_Betrag netto(m_alle.GetWiederkehrendOhneProvisionNetto(days), false);
  return mode_ == 1 ? netto.GetNetto() : netto.GetBrutto();
}

double c_KalkulationHS::GetMaxHandelsspanne() {
  double out = m_alle.GetBasis();
  (void)m_wbf.GetMaxHandelsspanne(m_alle.GetBasis(), &out, true);
  return out;
}

double c_KalkulationHS::GetFaktor(const t_KVRRKAWF& row, std::uint16_t days) const {
  const double basis = m_alle.GetBasis();
  return mode_ == 1 ? m_wbf.BerechneFaktorNetto(&row, basis, days)
                    : mode_ == 2 ? m_wbf.BerechneFaktorBrutto(&row, basis, days) : m_wbf.BerechneFaktor(&row, basis, days);
}

// ----------------------------------------------------------- price model

c_Kalkulation::c_Kalkulation(t_NdKVRRKAKT* tree, c_KalkulationHS* hs) : hs_(hs) {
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
    ek_.SetMwstSatz(SatzAm(kave->KAVE_DATUM_EK, kave->KAVE_DATUM_EK_ind, ek_.GetMwstSatz()));
    vk_.SetMwstSatz(SatzAm(kave->KAVE_DATUM_VK, kave->KAVE_DATUM_VK_ind, vk_.GetMwstSatz()));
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
  Setze(vk_, ind == -1 ? 0 : value, netto_);
  GibBasis();
}

void c_Kalkulation::SetEk(double value, std::int16_t ind) { Setze(ek_, ind == -1 ? 0 : value, netto_); }

void c_Kalkulation::GibBasis() {
  const double basis = GetVkNetto();
  hs_->SetBasis(netto_ ? basis : c_Betrag(basis, false).GetBrutto());
}

double c_Kalkulation::GetVkNetto() const {
  if (netto_) return GetVk();
  if (steuerArt_ == 'D') {
    c_Betrag marge(0, false);
    marge.SetMwstSatz(vk_.GetMwstSatz());
    marge.SetBrutto(GetVk() - GetEk());
    return GetVk() - marge.GetMwst();
  }
  return vk_.GetNetto();
}

double c_Kalkulation::GetMargeNachSteuer() const {
  const double m = GetVk() - GetEk();
  if (m <= 0) return m;
  c_Betrag marge(0, false);
  marge.SetMwstSatz(vk_.GetMwstSatz());
  marge.SetBrutto(m);
  return m - marge.GetMwst();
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
