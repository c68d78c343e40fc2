#include "valuation/kxver01_maske.h"

#include "casestore/kxg_fields.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"

namespace {

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

template <std::size_t N>
void Text(char (&column)[N], std::int16_t* ind, const std::string& text) {
  *ind = -1;
  Kxg_TextInFeld(column, N, ind, Trim(text));
}

// An empty or invalid date sets only the indicator.
void DateInto(t_DateTime* column, std::int16_t* ind, const t_KxDatumFeld& field) {
  if (field.Valid()) {
    Kxg_DatumInFeld(column, ind, field.date);
  } else {
    *ind = -1;
  }
}

}  // namespace

RC c_KXVER01_Maske::Kx_CheckMskInhalt(const t_KxVerMaske& m, std::uint16_t button, c_KxFrage& frage,
                                      t_KxPruefFehler* err) const {
  const t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(m_pWork->pHeads[GZ_KVRRKARP]);
  const t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pWork->pHeads[GZ_KVRRKAFZ]);
  const bool intakeOne = Trim(m.hereina) == "1";
  const std::string gg = rp->KARP_GGESCHA_ind == 0 ? Trim(rp->KARP_GGESCHA) : std::string();
  const bool noCounter = gg.empty() || gg == "0";

  if (m.ek.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  // Required fields by status: intake kind and date once in stock, the sale
  // date once sold.
  if (m.status == 2 || m.status == 3) {
    if (Trim(m.hereinaBe).empty()) return Kx_PruefFehler(err, KXVER01_HEREINA, 4400, 139);
    if (m.datumHer.state == t_KxFeld::EMPTY) return Kx_PruefFehler(err, KXVER01_DATUM_HER, 4400, 139);
  }
  if (m.status == 3 && m.datumVk.state == t_KxFeld::EMPTY) return Kx_PruefFehler(err, KXVER01_DATUM_VK, 4400, 139);
  if (m.vk.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_VK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.vk.Valid()) {
    const double tolerance = Kx_VkToleranzAkt();
    const double equipment = fz->KAFZ_FU_SO_WE_N_ind == 0 ? fz->KAFZ_FU_SO_WE_N : 0.0;
    if (!Kx_PreisInGrenze(m.vk.value, fz->KAFZ_LNP, equipment, tolerance)) {
      return Kx_PruefFehler(err, KXVER01_VK, 4469, 27, std::to_string(tolerance));
    }
  }
  if (m.datumEk.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_DATUM_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.datumHer.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_DATUM_HER, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.datumHer.Valid()) {
    if (m.datumEk.Valid() && m.datumHer.date < m.datumEk.date) {
      return Kx_PruefFehler(err, KXVER01_DATUM_HER, 4469, 22);
    }
    if (intakeOne && button == KXVER01_BTN_OK && Trim(m.hereina) != Trim(m_aRef.hereina) && noCounter &&
        !frage.Ja(4469, 28)) {
      return Kx_PruefFehler(err, KXVER01_HEREINA, 0, 0);
    }
  }
  if (m.datumVk.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_DATUM_VK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.datumVk.Valid()) {
    if (m.datumHer.Valid() && m.datumVk.date < m.datumHer.date) {
      return Kx_PruefFehler(err, KXVER01_DATUM_VK, 4469, 25);
    }
    if (m.datumEk.Valid() && m.datumVk.date < m.datumEk.date) return Kx_PruefFehler(err, KXVER01_DATUM_VK, 4469, 26);
  }
  if (m.datumAus.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_DATUM_AUS, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  if (m.datumAus.Valid()) {
    if (m.datumVk.Valid() && m.datumAus.date < m.datumVk.date) {
      return Kx_PruefFehler(err, KXVER01_DATUM_AUS, 4469, 23);
    }
    if (m.datumAus.date != m_aRef.datumAus && Kx_AusserhalbZehnTage(m.datumAus.date) && frage.Ja(4469, 24)) {
      return Kx_PruefFehler(err, KXVER01_DATUM_AUS, 0, 0);
    }
  }
  if (m.datumAbme.state == t_KxFeld::INVALID) return Kx_PruefFehler(err, KXVER01_DATUM_ABME, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM);
  return RC_OK;
}

std::int8_t c_KXVER01_Maske::Kx_PruefeEkDatumStatus(std::int8_t status, const t_KxDatumFeld& datumEk) {
  if (status == 1 && datumEk.Valid()) return 4;
  if (status == 4 && !datumEk.Valid()) return 1;
  return status;
}

void c_KXVER01_Maske::Kx_FillMaskeInAz(const t_KxVerMaske& m) const {
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(m_pWork->pHeads[GZ_KVRRKAVE]);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pWork->pHeads[GZ_KVRRKAIB]);
  t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(m_pWork->pHeads[GZ_KVRRKAFZ]);
  t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(m_pWork->pHeads[GZ_KVRRKARP]);
  Text(ve->KAVE_AKTE, &ve->KAVE_AKTE_ind, m.akte);
  Text(ve->KAVE_STANDORT, &ve->KAVE_STANDORT_ind, m.standort);
  Text(ve->KAVE_FILIALE, &ve->KAVE_FILIALE_ind, m.filiale);
  DateInto(&ve->KAVE_DATUM_EK, &ve->KAVE_DATUM_EK_ind, m.datumEk);
  DateInto(&ve->KAVE_DATUM_HER, &ve->KAVE_DATUM_HER_ind, m.datumHer);
  DateInto(&ve->KAVE_DATUM_VK, &ve->KAVE_DATUM_VK_ind, m.datumVk);
  DateInto(&ve->KAVE_DATUM_AUS, &ve->KAVE_DATUM_AUS_ind, m.datumAus);
  // A warranty start holds a real date whenever its indicator says so: it
  // follows the delivery date it was started with.
  if (ve->KAVE_DATUM_GA_ind == 0 && ve->KAVE_DATUM_AUS_ind == 0) ve->KAVE_DATUM_GA = ve->KAVE_DATUM_AUS;
  ve->KAVE_EK_ind = -1;
  if (m.ek.Valid()) {
    ve->KAVE_EK = m.ek.value;
    ve->KAVE_EK_ind = 0;
  }
  ve->KAVE_VK_ind = -1;
  if (m.vk.Valid()) {
    ve->KAVE_VK = m.vk.value;
    ve->KAVE_VK_ind = 0;
  }
  DateInto(&ve->KAVE_DATUM_ABME, &ve->KAVE_DATUM_ABME_ind, m.datumAbme);
  Text(ve->KAVE_BEM_RUEC, &ve->KAVE_BEM_RUEC_ind, m.bemRuec);
  Text(ve->KAVE_GA_KUERZEL, &ve->KAVE_GA_KUERZEL_ind, m.gaKuerzel);
  ve->KAVE_EINK_ind = ve->KAVE_KB_KUE_EIN_ind = -1;
  if (m.eink >= 0) {
    ve->KAVE_EINK = m.eink;
    ve->KAVE_EINK_ind = 0;
    Text(ve->KAVE_KB_KUE_EIN, &ve->KAVE_KB_KUE_EIN_ind, m.einkKurz);
  }
  ve->KAVE_VERK_ind = ve->KAVE_KB_KUE_VER_ind = -1;
  if (m.verk >= 0) {
    ve->KAVE_VERK = m.verk;
    ve->KAVE_VERK_ind = 0;
    Text(ve->KAVE_KB_KUE_VER, &ve->KAVE_KB_KUE_VER_ind, m.verkKurz);
  }
  if (m.sachbearb >= 0) {
    ib->KAIB_SACHBEARB = m.sachbearb;
    std::int16_t sbInd = 0;
    Text(ib->KAIB_KB_KUE_SB, &sbInd, m.sbKurz);
  }
  const std::string steu = Trim(m.kzSteu);
  fz->KAFZ_KZ_STEU[0] = steu.empty() ? '\0' : steu[0];
  fz->KAFZ_KZ_STEU[1] = '\0';
  Text(rp->KARP_HEREINA, &rp->KARP_HEREINA_ind, m.hereina);
  Text(rp->KARP_HEREINA_BE, &rp->KARP_HEREINA_BE_ind, m.hereinaBe);
  Text(rp->KARP_KAUFA, &rp->KARP_KAUFA_ind, m.kaufa);
  Text(rp->KARP_KAUFA_BENN, &rp->KARP_KAUFA_BENN_ind, m.kaufaBenn);
  Text(ve->KAVE_FG_KUERZEL, &ve->KAVE_FG_KUERZEL_ind, m.fgKuerzel);
  Text(ve->KAVE_FG_KUE_VER, &ve->KAVE_FG_KUE_VER_ind, m.fgKueVer);
  Text(ve->KAVE_ET_KUERZEL, &ve->KAVE_ET_KUERZEL_ind, m.etKuerzel);
  ib->KAIB_STATUS_KX = m.status;
}
