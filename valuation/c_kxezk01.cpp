#include "valuation/c_kxezk01.h"

#include "casestore/gz_casetree.h"
#include "tables/kvrrkafz.h"

namespace {

t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}

}  // namespace

c_KXEZK01_Daten::c_KXEZK01_Daten(t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine) : m_pAz(tree), m_engine(engine) {
  if (t_KVRRKAFZ* kafz = Kafz(m_pAz)) {
    kafz->KAFZ_KZ_ANZ_D_M[0] = 'M';
    kafz->KAFZ_KZ_ANZ_D_M[1] = '\0';
  }
  m_kopie = m_engine.Ezl();
  SetzeProMonat();
  m_engine.AktualisiereEzl();
}

void c_KXEZK01_Daten::SetzeProMonat() {
  t_EzlManuell& block = m_engine.Ezl();
  const t_KVRRKAFZ* kafz = Kafz(m_pAz);
  if (block.monate < 0) {
    block.proMonat = 1.0;
    m_vorzeichen = -1;
  } else {
    block.proMonat = kafz != nullptr && kafz->KAFZ_VERLUST_NP_ind == 0 ? kafz->KAFZ_VERLUST_NP : 0.5;
    m_vorzeichen = 1;
  }
  if (m_engine.IstFolgejahr()) block.proMonat = 0.5;
}

void c_KXEZK01_Daten::Abbrechen() {
  m_engine.Ezl() = m_kopie;
  m_engine.AktualisiereEzl();
}

void c_KXEZK01_Daten::Uebernehmen() { m_engine.SchreibeEzlInAz(); }

RC c_KXEZK01_Daten::AktualisiereUndSchreibe() {
  m_engine.SetzeEzlMonate(m_engine.ErmittleMonate());
  m_engine.SchreibeEzlInAz();
  return RC_OK;
}

void c_KXEZK01_Daten::SetzeProzent(double percent) {
  m_engine.Ezl().prozent.Setze(percent, true);
  m_engine.AktualisiereEzl();
}
