#include "print/c_vp_pflichtfeldpruefung.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkare.h"

namespace {

constexpr std::uint16_t kList = 4458;

template <class T>
const T* Single(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return gz_Row<T>(tree->pHeads[head]);
}

// Whether an axle of the case's tyre rows lacks the tread of a side: axles
// 1, 2, 3 ... up to the first number without a row.
bool AchsLuecke(const t_NdKVRRKAKT* tree, std::int8_t kind) {
  for (int axle = 1;; ++axle) {
    const t_KVRRKARE* row = nullptr;
    for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKARE]; n && !row; n = n->pNext) {
      const auto* r = gz_Row<t_KVRRKARE>(n);
      if (r && r->KARE_LNR_ACHSE == axle) row = r;
    }
    if (!row) return false;
    if (row->KARE_ZUS_LI_AUS_ind == -1 && row->KARE_ZUS_LI_A_P_ind == -1) return true;
    if (axle < 99 && kind != 4 && row->KARE_ZUS_RE_AUS_ind == -1 && row->KARE_ZUS_RE_A_P_ind == -1) return true;
    if (axle >= 127) return false;
  }
}

}  // namespace

c_VP_Pflichtfeldpruefung::c_VP_Pflichtfeldpruefung(std::vector<std::string>* combined) : m_pCombined(combined) {}

void c_VP_Pflichtfeldpruefung::AddError(const std::string& text) {
  m_errors.push_back(text);
  if (m_pCombined) m_pCombined->push_back(text);
}

void c_VP_Pflichtfeldpruefung::AddWarning(const std::string& text) {
  m_warnings.push_back(text);
  if (m_pCombined) m_pCombined->push_back(text);
}

int c_VP_Pflichtfeldpruefung::Check(const t_NdKVRRKAKT* tree) {
  const auto* fh = Single<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const auto* iv = Single<t_KVRRKAIV>(tree, GZ_KVRRKAIV);
  auto error = [&](std::uint16_t item) { AddError(ut_ResText(kList, item)); };
  auto warning = [&](std::uint16_t item) { AddWarning(ut_ResText(kList, item)); };
  const std::int8_t kind = fh ? fh->KAFH_FZA_MA_2 : 0;
  const bool lorry = kind == 2 || kind == 6;
  if (fh) {
    if (fh->KAFH_FZ_IDENT_ind == -1) error(21);
    if (fh->KAFH_DATUM_HU_ind == -1) warning(22);
    if (fh->KAFH_DATUM_AU_ind == -1 && std::strncmp(cv2_szKdbCountry, "D  ", 3) != 0) warning(23);
    if (kind == 2 && fh->KAFH_DATUM_BSU_ind == -1) warning(24);
  }
  if (!iv || iv->KAIV_KM_LINS_ind == -1 || iv->KAIV_KM_LINS == 0) warning(25);
  if (fh) {
    if (lorry && fh->KAFH_GES_GEW < 1) warning(26);
    if (lorry && fh->KAFH_ZULADUNG < 1) warning(27);
    if (fh->KAFH_ANZ_SITZ_ind == -1 || fh->KAFH_ANZ_SITZ == 0) error(28);
    if (kind != 4 && (fh->KAFH_ANZ_TUE_SI_ind == -1 || fh->KAFH_ANZ_TUE_SI == 0)) error(29);
    if (fh->KAFH_FARBE_FREI_ind == -1) error(30);
  }
  if (tree->pHeads[GZ_KVRRKARE]) {
    if (AchsLuecke(tree, kind)) error(31);
  } else {
    error(32);
  }
  if (!iv || iv->KAIV_LEAS_NEHM_ind == -1) warning(34);
  if (!iv || iv->KAIV_LEAS_VERTR_ind == -1) warning(35);
  if (!iv || std::strcmp(iv->KAIV_KZ_SERVICE, "J") != 0) warning(36);
  return 1;
}

std::string c_VP_Pflichtfeldpruefung::DialogLine(const std::string& entry) {
  std::string out;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t tab = entry.find('\t', start);
    std::string token = entry.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    if (first) {
      if (token.size() < 70) token.resize(70, ' ');
      out += token;
    } else {
      out += token + " ";
    }
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return out;
}
