#include "valuation/kxumb02.h"

#include <string>

#include "casestore/kxg_fields.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"

namespace {

std::string Trim(const String& s) {
  std::string t = s.Std();
  const std::size_t a = t.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

bool HasName(const t_NdKVRRKAKT* tree, const char* kind) {
  const t_KVRRKAHA* a = Kxg_GetAdresse(tree, kind);
  return a != nullptr && a->KAHA_NAME_ind == 0 && !Trim(String(a->KAHA_NAME)).empty();
}

}  // namespace

RC c_KXUMB02::Kx_CheckMskInhalt(c_KxFrage& frage, t_KxPruefFehler* err) {
  const t_KxVerkauf& m = m_aMaske;
  const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pWork->pHeads[GZ_KVRRKAFZ]);
  const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pWork->pHeads[GZ_KVRRKAVE]);
  if (!m.hasVk) return Kx_PruefFehler(err, KXUMB02_VK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  const double tolerance = Kx_VkToleranzAkt();
  const double equipment = fz->KAFZ_FU_SO_WE_N_ind == 0 ? fz->KAFZ_FU_SO_WE_N : 0.0;
  if (!Kx_PreisInGrenze(m.vk, fz->KAFZ_LNP, equipment, tolerance)) {
    return Kx_PruefFehler(err, KXUMB02_VK, 4469, 27, std::to_string(tolerance));
  }
  if (m.verk < 0) return Kx_PruefFehler(err, KXUMB02_VERK, 4401, 15);
  if (!m.hasDatumVk) return Kx_PruefFehler(err, KXUMB02_DATUM_VK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (ve->KAVE_DATUM_HER_ind == 0) {
    const Date her(static_cast<std::uint16_t>(sqlt_DtGet(ve->KAVE_DATUM_HER, DT_DD)),
                   static_cast<std::uint16_t>(sqlt_DtGet(ve->KAVE_DATUM_HER, DT_MO)),
                   static_cast<std::uint16_t>(sqlt_DtGet(ve->KAVE_DATUM_HER, DT_YY)));
    if (m.datumVk < her) return Kx_PruefFehler(err, KXUMB02_DATUM_VK, 4469, 25);
  }
  if (!m.hasDatumAus) return Kx_PruefFehler(err, KXUMB02_DATUM_AUS, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.datumAus < m.datumVk) return Kx_PruefFehler(err, KXUMB02_DATUM_AUS, 4469, 23);
  if (Kx_AusserhalbZehnTage(m.datumAus) && frage.Ja(4469, 24)) return Kx_PruefFehler(err, KXUMB02_DATUM_AUS, 0, 0);
  if (ve->KAVE_VK_MIN_ind == 0 && m.vk < ve->KAVE_VK_MIN && frage.Ja(4432, 116)) {
    return Kx_PruefFehler(err, KXUMB02_VK, 0, 0);
  }
  // The required controls in their order.
  if (!m.hasDatumAus) return Kx_PruefFehler(err, KXUMB02_DATUM_AUS, 4400, 139);
  if (Trim(m.gaKuerzel).empty()) return Kx_PruefFehler(err, KXUMB02_GA, 4400, 139);
  if (Trim(m.kaufaBenn).empty()) return Kx_PruefFehler(err, KXUMB02_KAUFA, 4400, 139);

  // Seller and buyer addresses must exist with a name.
  const bool seller = HasName(m_pWork, "1");
  const bool buyer = HasName(m_pWork, "2");
  if (!seller || !buyer) {
    std::string missing;
    if (!seller) missing = res_String(4432, 28);
    if (!buyer) missing += (missing.empty() ? "" : ", ") + res_String(4432, 29);
    if (err != nullptr) *err = t_KxPruefFehler{0, 4432, 27, missing};
    return RC_FAIL;
  }
  return RC_OK;
}

void c_KXUMB02::Kx_FillMaskeInAz() {
  const t_KxVerkauf& m = m_aMaske;
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pWork->pHeads[GZ_KVRRKAVE]);
  t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pWork->pHeads[GZ_KVRRKAFZ]);
  t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(m_pWork->pHeads[GZ_KVRRKARP]);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pWork->pHeads[GZ_KVRRKAIB]);
  t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(m_pWork->pHeads[GZ_KVRRKAFH]);
  if (m.hasDatumVk) {
    Kxg_DatumInFeld(&ve->KAVE_DATUM_VK, &ve->KAVE_DATUM_VK_ind, m.datumVk);
  } else {
    ve->KAVE_DATUM_VK_ind = -1;
  }
  if (m.hasVk) {
    ve->KAVE_VK = m.vk;
    ve->KAVE_VK_ind = 0;
  } else {
    ve->KAVE_VK_ind = -1;
  }
  fz->KAFZ_VWE_END_EB = fz->KAFZ_VWE_END_LB;
  fz->KAFZ_VWE_END_EB_ind = fz->KAFZ_VWE_END_LB_ind;
  Kxg_TextInFeld(ve->KAVE_GA_KUERZEL, sizeof ve->KAVE_GA_KUERZEL, &ve->KAVE_GA_KUERZEL_ind, Trim(m.gaKuerzel));
  if (Trim(m.gaKuerzel).empty()) ve->KAVE_GA_KUERZEL_ind = -1;
  if (m.verk >= 0) {
    ve->KAVE_VERK = m.verk;
    ve->KAVE_VERK_ind = 0;
    Kxg_TextInFeld(ve->KAVE_KB_KUE_VER, sizeof ve->KAVE_KB_KUE_VER, &ve->KAVE_KB_KUE_VER_ind, m.verkKurz.Std());
  } else {
    ve->KAVE_VERK_ind = -1;
    ve->KAVE_KB_KUE_VER_ind = -1;
  }
  const std::string steu = Trim(m.kzSteu);
  fz->KAFZ_KZ_STEU[0] = steu.empty() ? '\0' : steu[0];
  fz->KAFZ_KZ_STEU[1] = '\0';
  ve->KAVE_FG_KUE_VER_ind = -1;
  Kxg_TextInFeld(ve->KAVE_FG_KUE_VER, sizeof ve->KAVE_FG_KUE_VER, &ve->KAVE_FG_KUE_VER_ind, Trim(m.fgKueVer));
  if (m.hasDatumAus) {
    Kxg_DatumInFeld(&ve->KAVE_DATUM_AUS, &ve->KAVE_DATUM_AUS_ind, m.datumAus);
  } else {
    ve->KAVE_DATUM_AUS_ind = -1;
  }
  rp->KARP_KAUFA_ind = -1;
  rp->KARP_KAUFA_BENN_ind = -1;
  Kxg_TextInFeld(rp->KARP_KAUFA, sizeof rp->KARP_KAUFA, &rp->KARP_KAUFA_ind, Trim(m.kaufa));
  Kxg_TextInFeld(rp->KARP_KAUFA_BENN, sizeof rp->KARP_KAUFA_BENN, &rp->KARP_KAUFA_BENN_ind, Trim(m.kaufaBenn));
  ib->KAIB_STATUS_KX = 3;
  // Sold: the registration plate stays as it was.
  fh->KAFH_AMTL_KZ_VK_ind = -1;
  Kxg_TextInFeld(fh->KAFH_AMTL_KZ_VK, sizeof fh->KAFH_AMTL_KZ_VK, &fh->KAFH_AMTL_KZ_VK_ind, Trim(m.amtlKzVk));
}

RC c_KXUMB02::Kx_UmbuchenOhneDialog(t_KxPruefFehler* err) {
  const t_KxVerkauf& m = m_aMaske;
  if (m.verk < 0) return Kx_PruefFehler(err, KXUMB02_LBL_VERK, 0, 0);
  if (!m.hasDatumVk) return Kx_PruefFehler(err, KXUMB02_LBL_DATUM_VK, 0, 0);
  if (!m.hasDatumAus) return Kx_PruefFehler(err, KXUMB02_LBL_DATUM_AUS, 0, 0);
  if (!m.hasVk) return Kx_PruefFehler(err, KXUMB02_LBL_VK, 0, 0);
  Kx_FillMaskeInAz();
  return RC_OK;
}
