// The body, inspection and calculation-line producers: the case's bodies
// one after the other, the condition-report groups, and the value texts
// that the calculation sheets fill in one go.
#include <cstring>

#include "base/c_international.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "print/c_kx_druckvariablen.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkasv.h"
#include "tables/kvrrkawf.h"

namespace {

t_DruckWerteSeams g_werteSeams;

// A body row that counts (not in state "S").
bool Counts(const t_KVRRKAAB* row) { return row && row->KAAB_KZ_STAND[0] != 'S'; }

std::string Weight(std::int32_t hand, std::int32_t catalogue) {
  const std::int32_t value = hand ? hand : catalogue;
  return value ? std::to_string(value) + " " + ut_ResText(4461, 100) : std::string(ut_ResText(4461, 104));
}

}  // namespace

void DruckVariablen_SetWerteSeams(const t_DruckWerteSeams& seams) { g_werteSeams = seams; }

bool c_KX_DruckVariablen::Aufbauten(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  const auto* fh = Row<t_KVRRKAFH>(GZ_KVRRKAFH);
  const auto* ab = gz_Row<t_KVRRKAAB>(m_pAufbau);
  switch (number) {
    case 195: out = fh && fh->KAFH_FZA_MA_2 == 2 ? "1" : "0"; return true;
    case 196: out = fh && fh->KAFH_FZA_MA_2 >= 11 ? "1" : "0"; return true;
    case 197: {
      std::int32_t count = 0;
      for (const t_NdKVRRTab* n = First(GZ_KVRRKAAB); n; n = n->pNext) count += Counts(gz_Row<t_KVRRKAAB>(n)) ? 1 : 0;
      m_pAufbauCursor = First(GZ_KVRRKAAB);
      m_pAufbau = nullptr;
      out = std::to_string(count);
      return true;
    }
    case 198:
      m_pAufbau = nullptr;
      while (m_pAufbauCursor && !Counts(gz_Row<t_KVRRKAAB>(m_pAufbauCursor))) m_pAufbauCursor = m_pAufbauCursor->pNext;
      if (m_pAufbauCursor) {
        m_pAufbau = m_pAufbauCursor;
        m_pAufbauCursor = m_pAufbauCursor->pNext;
      }
      out = m_pAufbau ? "1" : "0";
      return true;
    default:
      break;
  }
  if (number < 199 || number > 211) return false;
  if (!ab) return true;
  switch (number) {
    case 199: out = ab->KAAB_AZ_ZUSATZ; break;
    case 200: out = FormatDate(ab->KAAB_ERSTZUL, ab->KAAB_ERSTZUL_ind, 5, 3); break;
    case 201: out = FormatNullable(ab->KAAB_FZA_MA_BEN, ab->KAAB_FZA_MA_BEN_ind, 5); break;
    case 203:
      out = ab->KAAB_HST_BENN_B_ind != -1 ? std::string(ab->KAAB_HST_BENN_B)
            : ab->KAAB_HST == 999       ? std::string(ut_ResText(4461, 104))
                                        : FormatNullable(ab->KAAB_HST_BENN, ab->KAAB_HST_BENN_ind, 5);
      break;
    case 205: out = FormatNullable(ab->KAAB_TYP_BENN_B, ab->KAAB_TYP_BENN_B_ind, 10); break;
    case 206: out = FormatNullable(ab->KAAB_UT_MA_BENN, ab->KAAB_UT_MA_BENN_ind, 10); break;
    case 207: out = Weight(ab->KAAB_GES_GEW_AB, ab->KAAB_GES_GEW_A); break;
    case 208: out = FormatNullable(ab->KAAB_FZ_IDENT, ab->KAAB_FZ_IDENT_ind, 10); break;
    case 209: out = Weight(ab->KAAB_TRAGLAST_B, ab->KAAB_TRAGLAST); break;
    case 210:
      out = ab->KAAB_MATERIAL_B_ind != -1 ? std::string(ab->KAAB_MATERIAL_B)
                                          : FormatNullable(ab->KAAB_MATERIAL, ab->KAAB_MATERIAL_ind, 10);
      break;
    case 211: out = FormatNullable(ab->KAAB_FARBE_FREI, ab->KAAB_FARBE_FREI_ind, 5); break;
    default: break;  // the load space and the accident text are not printed from here
  }
  return true;
}

bool c_KX_DruckVariablen::PruefungReifen(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  switch (number) {
    case 257: {
      const auto* iv = Row<t_KVRRKAIV>(GZ_KVRRKAIV);
      if (iv) {
        out = iv->KAIV_KM_LINS_ind == -1 ? Placeholder(2)
                                         : FormatKm(iv->KAIV_KM_LINS) + " " + ut_ResText(4461, 129);
      }
      return true;
    }
    case 269: {
      std::int32_t count = 0;
      for (const t_NdKVRRTab* n = First(GZ_KVRRKASV); n; n = n->pNext) ++count;
      m_pKasvCursor = First(GZ_KVRRKASV);
      m_pKasv = nullptr;
      out = std::to_string(count);
      return true;
    }
    case 270:
      m_pKasv = m_pKasvCursor;
      if (m_pKasvCursor) m_pKasvCursor = m_pKasvCursor->pNext;
      out = m_pKasv ? "1" : "0";
      return true;
    case 271:
      if (const auto* sv = gz_Row<t_KVRRKASV>(m_pKasv)) out = sv->KASV_GRP_BENN;
      return true;
    case 273:
      for (const t_NdKVRRTab* n = First(GZ_KVRRKASV); n; n = n->pNext) {
        const auto* sv = gz_Row<t_KVRRKASV>(n);
        if (sv && sv->KASV_AGG_BEM_ind != -1) {
          out += m_sSpalte + std::to_string(sv->KASV_LNR) + ".)~" + sv->KASV_AGG_BEM + "\r\n";
        }
      }
      return true;
    default:
      return false;
  }
}

bool c_KX_DruckVariablen::KalkulationWerte(std::int32_t number, std::string& out, RC* rc) {
  *rc = RC_OK;
  static bool reported[3] = {};
  switch (number) {
    case 301:
    case 302:
    case 303: {
      // The calculation, commission and forecast figures come from the
      // calculation subsystem; they fill the value texts and print nothing.
      RC (*fill)(const t_NdKVRRKAKT*, std::vector<std::string>*) =
          number == 301 ? g_werteSeams.kalkulation : number == 302 ? g_werteSeams.provision : g_werteSeams.prognose;
      static const char* const names[] = {"Bilde_Werte_Kalkulation", "Bilde_Werte_Provision",
                                          "Bilde_Werte_Zukunftsprognose"};
      *rc = fill ? fill(m_pKontext->pTree, &m_werte) : ut_NotWired(names[number - 301], &reported[number - 301]);
      return true;
    }
    case 304: {
      std::int32_t count = 0;
      for (const t_NdKVRRTab* n = First(GZ_KVRRKAWF); n; n = n->pNext) ++count;
      out = std::to_string(count);
      return true;
    }
    default:
      break;
  }
  if (number >= 377 && number <= 414) {
    out = m_werte[static_cast<std::size_t>(number - 377)];
    return true;
  }
  return false;
}
