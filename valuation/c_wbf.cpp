#include "valuation/c_wbf.h"

#include <algorithm>
#include <string>

#include "casestore/gz_casetree.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_users.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkfvp.h"
#include "valuation/c_betrag.h"
#include "valuation/c_calcprov.h"
#include "valuation/c_calcwbf.h"
#include "vehicle/c_netpricerule.h"

namespace {

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

}  // namespace

// ---- the value-factor handle -------------------------------------------------------------

c_Wbf::c_Wbf(t_NdKVRRKAKT* tree, std::uint8_t group) : m_pAz(tree), m_nGruppe(group) {
  if (tree == nullptr) return;
  m_pCalc = std::make_unique<c_CalcWbf>(tree);
  if (const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH)) m_nFzgArt = static_cast<std::uint8_t>(kafh->KAFH_FZA_MA_2);
}

c_Wbf::~c_Wbf() = default;

bool c_Wbf::IstNetto() const { return c_NetPriceRule(m_pAz); }

double c_Wbf::Netto(double amount) const {
  return IstNetto() ? amount : c_Betrag(amount, true).GetNetto();
}

double c_Wbf::Brutto(double amount) const {
  return IstNetto() ? c_Betrag(amount, false).GetBrutto() : amount;
}

double c_Wbf::SummeFaktoren(bool once, double basis, std::uint16_t days, std::int8_t kind) const {
  if (!m_pCalc) return WBF_KEIN_BETRAG;
  return m_pCalc->SummeFaktoren(m_nGruppe, once ? 1 : 0, basis, days, kind);
}

double c_Wbf::SummeFaktorenNetto(bool once, double basis, std::uint16_t days, std::int8_t kind) const {
  const double d = SummeFaktoren(once, basis, days, kind);
  return d == WBF_KEIN_BETRAG ? d : Netto(d);
}

double c_Wbf::SummeFaktorenBrutto(bool once, double basis, std::uint16_t days, std::int8_t kind) const {
  const double d = SummeFaktoren(once, basis, days, kind);
  return d == WBF_KEIN_BETRAG ? d : Brutto(d);
}

double c_Wbf::BerechneFaktor(const t_KVRRKAWF* row, double basis, std::uint16_t days) const {
  if (!m_pCalc || row == nullptr) return WBF_KEIN_BETRAG;
  return m_pCalc->WertFaktor(*row, basis, days);
}

double c_Wbf::BerechneFaktorNetto(const t_KVRRKAWF* row, double basis, std::uint16_t days) const {
  const double d = BerechneFaktor(row, basis, days);
  return d == WBF_KEIN_BETRAG ? d : Netto(d);
}

double c_Wbf::BerechneFaktorBrutto(const t_KVRRKAWF* row, double basis, std::uint16_t days) const {
  const double d = BerechneFaktor(row, basis, days);
  return d == WBF_KEIN_BETRAG ? d : Brutto(d);
}

std::int16_t c_Wbf::GetIstStandtage() const { return m_pCalc ? c_CalcWbf::ErmittleIstStandtage(m_pAz) : 0; }

std::int16_t c_Wbf::GetSollStandtage(double basis) {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pAz, GZ_KVRRKAFZ);
  if (kafz != nullptr && kafz->KAFZ_TAGE_FKL_ind != -1) return kafz->KAFZ_TAGE_VER;
  return m_pCalc ? m_pCalc->ErmittleSollstandtage(basis) : 0;
}

std::int16_t c_Wbf::GetMaxStandtage(double) const {
  return m_pCalc ? m_pCalc->ErmittleTageBisKeinErtrag() : WBF_KEINE_TAGE;
}

RC c_Wbf::GetMaxHandelsspanne(double basis, double* result, bool flag) {
  *result = basis;
  if (!m_pCalc) return RC_FAIL;
  return m_pCalc->kxg_GetMaxHandelsspanne(basis, result, flag);
}

// ---- cost items ------------------------------------------------------------------------------

double c_WbfNachKosten::GetBetrag(bool once, std::uint16_t days) const {
  return m_pWbf->SummeFaktoren(once, m_dBasis, days, m_nKosten);
}

double c_WbfNachKosten::GetBetragNetto(bool once, std::uint16_t days) const {
  return m_pWbf->SummeFaktorenNetto(once, m_dBasis, days, m_nKosten);
}

double c_WbfNachKosten::GetBetragBrutto(bool once, std::uint16_t days) const {
  return m_pWbf->SummeFaktorenBrutto(once, m_dBasis, days, m_nKosten);
}

namespace {

// The planned commission of the value factors on the same basis.
c_WbfNachKosten Provisionsfaktoren(const c_WbfNachKosten& item) {
  c_WbfNachKosten commission(item.GetWbf(), WBF_PROVISION);
  commission.SetBasis(item.GetBasis());
  return commission;
}

}  // namespace

double c_WbfAlle::GetEinmaligOhneProvision() const {
  return GetEinmalig() - Provisionsfaktoren(*this).GetBetrag(true, 0);
}

double c_WbfAlle::GetWiederkehrendOhneProvision(std::uint16_t days) const {
  return GetWiederkehrend(days) - Provisionsfaktoren(*this).GetBetrag(false, days);
}

double c_WbfAlle::GetEinmaligOhneProvisionNetto() const {
  return GetEinmaligNetto() - Provisionsfaktoren(*this).GetBetragNetto(true, 0);
}

double c_WbfAlle::GetWiederkehrendOhneProvisionNetto(std::uint16_t days) const {
  return GetWiederkehrendNetto(days) - Provisionsfaktoren(*this).GetBetragNetto(false, days);
}

c_Provision::c_Provision(c_Wbf* wbf)
    : c_WbfNachKosten(wbf, WBF_PROVISION), m_pKlassen(std::make_unique<c_kxgKVRRKFFZ_List>()) {
  if (const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(wbf->GetAz(), GZ_KVRRKAIB)) m_nStatus = kaib->KAIB_STATUS_KX;
}

c_Provision::~c_Provision() = default;

double c_Provision::GetProvisionNetto() const {
  if (!m_pKlassen) return WBF_KEIN_BETRAG;
  t_NdKVRRKAKT* tree = m_pWbf->GetAz();
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  bool own = false;
  if (m_nStatus == 3) {
    std::string seller;
    if (kave != nullptr && kave->KAVE_KB_KUE_VER_ind != -1)
      for (const char c : std::string(kave->KAVE_KB_KUE_VER))
        if (c != ' ') seller += c;
    own = (kave != nullptr && kave->KAVE_KB_KUE_VER_ind != -1 && seller == Kxg_GetBenutzerName()) ||
          Kxg_CheckRecht(8029, false, nullptr);
  }
  if (!own) return GetEinmaligNetto();
  if (tree->pHeads[GZ_KVRRKAVP] != nullptr) return SummeKAVP(tree);
  t_ProvisionsBasen basen;
  ErmittleProvisionsBasen(tree, &basen);
  t_KVRRKFVP rule;
  const std::int16_t verk = kave != nullptr && kave->KAVE_VERK_ind != -1 ? kave->KAVE_VERK : 0;
  (void)GetKfvp(*m_pKlassen, tree->pData != nullptr ? tree->pData->KAKT_AZ : "", m_dBasis, verk, &rule);
  return BerechneProvision(basen, rule, nullptr);
}

double c_Provision::GetProvisionBrutto() const {
  const double net = GetProvisionNetto();
  return net == WBF_KEIN_BETRAG ? net : c_Betrag(net, false).GetBrutto();
}

double c_Provision::GetProvision() const { return m_pWbf->IstNetto() ? GetProvisionNetto() : GetProvisionBrutto(); }
