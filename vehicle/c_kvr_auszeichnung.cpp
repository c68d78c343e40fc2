#include "vehicle/c_kvr_auszeichnung.h"

#include <cmath>
#include <cstring>

#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "vehicle/c_npabschlag.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_seams.h"

namespace {

constexpr double kTolerance = 0.5;

t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) { return kx_Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ); }
t_KVRRKAIB* Kaib(const t_NdKVRRKAKT* tree) { return kx_Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB); }
t_KVRRKAVE* Kave(const t_NdKVRRKAKT* tree) { return kx_Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE); }
bool InstHs(const t_KVRRKAIB* kaib) { return kaib != nullptr && kaib->KAIB_KZ_INST_HS[0] == 'J'; }

}  // namespace

c_KVR_Range c_KVR_Range::MakeRange(double value, double tolerance) {
  const double t = std::fabs(tolerance);
  return c_KVR_Range{std::floor(value - t), std::ceil(value + t)};
}

bool c_KVR_Range::Contains(double value) const { return low != high && value >= low && value <= high; }

c_KVR_VWE_END_LB::c_KVR_VWE_END_LB(t_NdKVRRKAKT* tree) : m_pTree(tree) { TakeSnapshot(); }

void c_KVR_VWE_END_LB::TakeSnapshot() {
  m_nVweEndLbInd = -1;
  m_dVweEndLb = 0;
  m_bInstHs = 0;
  if (m_pTree == nullptr) return;
  if (const t_KVRRKAFZ* kafz = Kafz(m_pTree)) {
    m_nVweEndLbInd = kafz->KAFZ_VWE_END_LB_ind;
    m_dVweEndLb = kafz->KAFZ_VWE_END_LB;
  }
  m_bInstHs = InstHs(Kaib(m_pTree)) ? 1 : 0;
}

bool c_KVR_VWE_END_LB::Update() {
  TakeSnapshot();
  return true;
}

void c_KVR_VWE_END_LB::SetAz(t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  TakeSnapshot();
}

bool c_KVR_VWE_END_LB::HasChanged() const {
  const t_KVRRKAFZ* kafz = Kafz(m_pTree);
  if (kafz == nullptr) return true;
  const bool bothSet = m_nVweEndLbInd != -1 && kafz->KAFZ_VWE_END_LB_ind != -1;
  const bool same = bothSet && c_KVR_Range::MakeRange(kafz->KAFZ_VWE_END_LB, kTolerance).Contains(m_dVweEndLb) &&
                    m_bInstHs == (InstHs(Kaib(m_pTree)) ? 1 : 0);
  return !same;
}

bool c_KVR_Auszeichnung::Update() {
  if (m_pTree == nullptr) return false;
  if (!HasChanged() && !IsLabelNull()) return false;
  if (!IsLabelActive()) return false;
  t_KVRRKAFZ* kafz = Kafz(m_pTree);
  t_KVRRKAVE* kave = Kave(m_pTree);
  if (kafz == nullptr || kave == nullptr) return false;
  TakeSnapshot();
  kave->KAVE_AUSZEICH_ind = kafz->KAFZ_VWE_END_LB_ind;
  kave->KAVE_AUSZEICH = Kxg_RundeBetragAktWaehrung(kafz->KAFZ_VWE_END_LB, 2);
  return true;
}

bool c_KVR_Auszeichnung::IsLabelActive() const {
  const t_KVRRKAIB* kaib = Kaib(m_pTree);
  if (!InstHs(kaib) || kaib->KAIB_STATUS_KX != 1) return false;
  bool active = false;
  return kxb_CallLabelOption(&active) == RC_OK && active;
}

bool c_KVR_Auszeichnung::IsLabelNull() const {
  const t_KVRRKAVE* kave = Kave(m_pTree);
  return kave == nullptr || kave->KAVE_AUSZEICH_ind == -1;
}

c_AutoPreisPruefung::c_AutoPreisPruefung(t_NdKVRRKAKT* tree) : m_pTree(tree) {
  const t_KVRRKAFZ* kafz = Kafz(tree);
  if (kafz == nullptr) {
    m_nRc = RC_FAIL;
    return;
  }
  double discount = 0;
  m_nRc = c_NPAbschlag(tree).ComputeNpAbschlag(&discount);
  if (m_nRc != RC_OK) return;
  m_dAbschlag = discount;
  m_dPreis = kafz->KAFZ_LNP - Kxg_RundeBetragAktWaehrung(kafz->KAFZ_LNP * discount / 100, 1);
}

bool c_AutoPreisPruefung::Matches(double basicValue, double discount) const {
  if (m_nRc != RC_OK) return false;
  return c_KVR_Range::MakeRange(m_dPreis, kTolerance).Contains(basicValue) &&
         c_KVR_Range::MakeRange(m_dAbschlag, kTolerance).Contains(discount);
}

RC kxb_SetzeKzVkKorrektur(t_NdKVRRKAKT* tree) {
  t_KVRRKAFZ* kafz = Kafz(tree);
  if (kafz == nullptr || kafz->KAFZ_KZ_ANGEBRA[0] != 'A') return RC_OK;
  const c_AutoPreisPruefung check(tree);
  if (check.GetRc() != RC_OK) return check.GetRc();
  const bool automatic = check.Matches(kafz->KAFZ_GRUNDWERT + kafz->KAFZ_RWE_SERIE, kafz->KAFZ_NP_ABSCHL);
  std::strcpy(kafz->KAFZ_KZ_VK_KO_M, automatic ? "A" : "M");
  return RC_OK;
}
