#include "valuation/kxhal02.h"

#include <cctype>
#include <cstring>

#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkakt.h"

namespace {

struct Consent {
  char* column;
  std::int16_t* ind;
};

std::array<Consent, 4> Consents(t_KVRRKAHA* r) {
  return {Consent{r->KAHA_KZ_DSE_N_1, &r->KAHA_KZ_DSE_N_1_ind}, Consent{r->KAHA_KZ_DSE_N_5, &r->KAHA_KZ_DSE_N_5_ind},
          Consent{r->KAHA_KZ_DSE_N_2, &r->KAHA_KZ_DSE_N_2_ind}, Consent{r->KAHA_KZ_DSE_N_4, &r->KAHA_KZ_DSE_N_4_ind}};
}

bool HasDeclaration(const t_KVRRKAHA& r) {
  return r.KAHA_DATUM_DSE_ind == 0 && sqlt_DtGet(r.KAHA_DATUM_DSE, DT_YY) != 0;
}

void ClearDeclaration(t_KVRRKAHA* r) {
  r->KAHA_DATUM_DSE_ind = r->KAHA_ZP_DSE_ind = r->KAHA_BENU_DSE_ind = r->KAHA_KB_KUE_DSE_ind = r->KAHA_KB_NA_DSE_ind =
      -1;
  for (const Consent& c : Consents(r)) {
    std::strcpy(c.column, " ");
    *c.ind = -1;
  }
}

}  // namespace

t_KxDseMaske c_DLG_HAL02::Kx_LeseMaske() const {
  t_KxDseMaske mask;
  const char kind[2] = {m_cKind, '\0'};
  t_KVRRKAHA* r = Kxg_GetAdresse(m_pTree, kind);
  if (r == nullptr || !HasDeclaration(*r)) return mask;
  mask.hasDatum = true;
  mask.datum = Date(static_cast<std::uint16_t>(sqlt_DtGet(r->KAHA_DATUM_DSE, DT_DD)),
                    static_cast<std::uint16_t>(sqlt_DtGet(r->KAHA_DATUM_DSE, DT_MO)),
                    static_cast<std::uint16_t>(sqlt_DtGet(r->KAHA_DATUM_DSE, DT_YY)));
  const std::array<Consent, 4> consents = Consents(r);
  for (std::size_t i = 0; i < consents.size(); ++i) {
    const char c = *consents[i].ind == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(consents[i].column[0]))) : ' ';
    mask.zustimmung[i] = c == 'Y' || c == 'J' ? t_KxZustimmung::JA : c == 'N' ? t_KxZustimmung::NEIN
                                                                               : t_KxZustimmung::NICHT_ANGEGEBEN;
  }
  return mask;
}

RC c_DLG_HAL02::Kx_SpeichernKaha(const t_KxDseMaske& mask, const t_KxDseBenutzer& user) {
  const char kind[2] = {m_cKind, '\0'};
  t_KVRRKAHA* r = Kxg_GetAdresse(m_pTree, kind);
  if (r == nullptr) {
    t_NdKVRRTab* node = sql_AZAddNode(&m_pTree->pHeads[GZ_KVRRKAHA], GZ_NODE_SIZE, sizeof(t_KVRRKAHA));
    if (node == nullptr) return RC_NOMEM;
    r = gz_Row<t_KVRRKAHA>(node);
    (void)sql_KVRRKAHA_Init(r);
    std::memcpy(r->KAHA_AZ, m_pTree->pData->KAKT_AZ, sizeof r->KAHA_AZ);
    r->KAHA_ST[0] = m_cKind;
    r->KAHA_ST[1] = '\0';
  }
  if (!mask.hasDatum) {
    ClearDeclaration(r);
    return RC_OK;
  }
  Kxg_DatumInFeld(&r->KAHA_DATUM_DSE, &r->KAHA_DATUM_DSE_ind, mask.datum);
  sqlt_DtNow(r->KAHA_ZP_DSE, DT_RANGE_YYMS);
  r->KAHA_ZP_DSE_ind = 0;
  r->KAHA_BENU_DSE = user.nr;
  r->KAHA_BENU_DSE_ind = 0;
  Kxg_TextInFeld(r->KAHA_KB_KUE_DSE, sizeof r->KAHA_KB_KUE_DSE, &r->KAHA_KB_KUE_DSE_ind, user.kurz);
  Kxg_TextInFeld(r->KAHA_KB_NA_DSE, sizeof r->KAHA_KB_NA_DSE, &r->KAHA_KB_NA_DSE_ind, user.name);
  const std::array<Consent, 4> consents = Consents(r);
  for (std::size_t i = 0; i < consents.size(); ++i) {
    switch (mask.zustimmung[i]) {
      case t_KxZustimmung::JA:
        std::strcpy(consents[i].column, "Y");
        *consents[i].ind = 0;
        break;
      case t_KxZustimmung::NEIN:
        std::strcpy(consents[i].column, "N");
        *consents[i].ind = 0;
        break;
      case t_KxZustimmung::NICHT_ANGEGEBEN:
        std::strcpy(consents[i].column, " ");
        *consents[i].ind = -1;
        break;
    }
  }
  return RC_OK;
}
