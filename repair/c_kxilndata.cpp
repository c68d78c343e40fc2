#include "repair/c_kxilndata.h"

#include <cstring>

#include "casestore/gz_alloc.h"
#include "repair/c_kxilnd02.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaia.h"
#include "tables/kvrrkakt.h"

namespace {

template <std::size_t N>
void Text(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(member, text.data(), n);
  member[n] = '\0';
}

const char* PositionKind(char storageKind) {
  switch (storageKind) {
    case KXILN_PAINT:
    case 91: return "AL";
    case KXILN_LABOUR: return "AA";
    case KXILN_PARTS:
    case 92:
    case static_cast<char>(129): return "AM";
    default: return "  ";
  }
}

}  // namespace

c_kxilnDATA::c_kxilnDATA(t_NdKVRRKAKT* tree, char listKind) : m_tree(tree) { m_settings.listKind = listKind; }

RC c_kxilnDATA::RunKernel() {
  m_output.clear();
  m_error.clear();
  c_KXILND02 run(m_tree, m_input, &m_output, &m_settings, m_catalogue);
  const RC rc = run.Run();
  if (rc != RC_OK) {
    m_error = skl_GetErrText();
    m_settings.sums = SumLines(m_output, m_settings.rates);
    return rc;
  }
  (void)run.ErgebnisUebernahme();
  for (t_kxilnAusgabe& line : m_output) {
    (void)UnitPrice(line);
    if (m_settings.rating) {
      if (m_settings.listKind == 'I') line.ratedAmount.Set(0);
    } else {
      line.rated = false;
      line.percentage.Set(100);
      line.ratedAmount.Set(line.Value());
    }
  }
  const double manual = m_settings.sums.manualTotal;
  const bool mark = m_settings.sums.manualTotalMark;
  m_settings.sums = SumLines(m_output, m_settings.rates);
  m_settings.sums.manualTotal = manual;
  m_settings.sums.manualTotalMark = mark;
  return RC_OK;
}

RC c_kxilnDATA::Store() {
  if (!m_tree || !m_tree->pData) return RC_PARAM;
  const std::string az(m_tree->pData->KAKT_AZ);
  const char status = Status();
  // The list's earlier rows go; the other list of the case stays.
  for (t_NdKVRRTab* n = m_tree->pHeads[GZ_KVRRKAIA]; n;) {
    t_NdKVRRTab* next = n->pNext;
    const auto* r = static_cast<const t_KVRRKAIA*>(n->pData);
    if (r->KAIA_STATUS[0] == status) (void)gz_DelNode(&m_tree->pHeads[GZ_KVRRKAIA], &n);
    n = next;
  }
  for (const t_kxilnAusgabe& l : m_output) {
    t_KVRRKAIA row;
    (void)sql_KVRRKAIA_Init(&row);
    Text(row.KAIA_AZ, az);
    row.KAIA_STATUS[0] = status;
    row.KAIA_STATUS[1] = '\0';
    row.KAIA_LNR = l.lineNo;
    const char* kind = PositionKind(l.storageKind);
    Text(row.KAIA_KZ_POS, kind);
    row.KAIA_DVN_I_LIST = l.dvn;
    row.KAIA_RC[0] = l.rc ? l.rc : ' ';
    row.KAIA_RC[1] = '\0';
    row.KAIA_KZ_ARBA = static_cast<std::int8_t>(l.labourKind);
    const bool work = std::strcmp(kind, "AL") == 0 || std::strcmp(kind, "AA") == 0;
    Text(row.KAIA_KZ_ARBZ_M, l.manualTime ? "M" : "A");
    if (work) {
      row.KAIA_ARBZEIT = l.time.Or0();
      row.KAIA_ARBZEIT_ind = 0;
      if (l.manualTime) {
        row.KAIA_ARBZEIT_M = l.manTime.Or0();
        row.KAIA_ARBZEIT_M_ind = 0;
      }
      row.KAIA_MAT_P = l.amount.Or0();
      row.KAIA_MAT_P_ind = l.amount.present ? 0 : -1;
    } else {
      row.KAIA_MAT_P = l.price.Or0();
      row.KAIA_MAT_P_ind = 0;
    }
    Text(row.KAIA_KZ_MAT_P_M, l.manualAmount ? "M" : "A");
    if (l.manualAmount) {
      row.KAIA_MAT_P_M = l.manAmount.Or0();
      row.KAIA_MAT_P_M_ind = l.manAmount.present ? 0 : -1;
    }
    Text(row.KAIA_KZ_J_AKTIV, l.rated ? "J" : "N");
    Text(row.KAIA_KZ_KOR_P_M, "A");
    row.KAIA_KOR_P = static_cast<std::int16_t>(l.percentage.Or0());
    row.KAIA_KOR_P_ind = 0;
    Text(row.KAIA_KZ_REP_K_M, "A");
    row.KAIA_REP_PR_KOR = l.ratedAmount.Or0();
    row.KAIA_REP_PR_KOR_ind = 0;
    Text(row.KAIA_RC_BENN, l.code);
    row.KAIA_RC_BENN_ind = 0;
    Text(row.KAIA_POS_BENN, l.description);
    row.KAIA_POS_BENN_ind = 0;
    if (!gz_AZAppend(m_tree, GZ_KVRRKAIA, &row)) return RC_NOMEM;
  }
  if (!m_tree->pHeads[GZ_KVRRKAFZ] && !gz_AZAppend(m_tree, GZ_KVRRKAFZ, nullptr)) return RC_NOMEM;
  auto* fz = gz_Row<t_KVRRKAFZ>(m_tree->pHeads[GZ_KVRRKAFZ]);
  const t_kxilnSummen& s = m_settings.sums;
  const bool manual = s.manualTotal > 0;
  const double value = manual ? s.manualTotal : s.gross;
  if (m_settings.listKind == 'I') {
    fz->KAFZ_WERT_ERH = value;
    Text(fz->KAFZ_KZ_WE_ER_M, manual ? "M" : "A");
  } else {
    fz->KAFZ_INS_WE_S = value;
    Text(fz->KAFZ_KZ_INS_S_M, manual ? "M" : "A");
  }
  return RC_OK;
}
