#include "valuation/kxver02_service.h"

#include <cstring>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkaas.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"

std::vector<t_KxServiceZeile> Kx_LeseServiceZeilen(const t_NdKVRRKAKT* tree) {
  std::vector<t_KxServiceZeile> rows;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAS]; n != nullptr; n = n->pNext) {
    const t_KVRRKAAS* r = gz_Row<t_KVRRKAAS>(n);
    rows.push_back({r->KAAS_BENN, r->KAAS_KM, r->KAAS_KM_ind});
  }
  return rows;
}

bool Kx_ServiceKmZulaessig(const t_NdKVRRKAKT* tree, std::int32_t km) {
  const t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  return fh != nullptr && fh->KAFH_KM_GESCH_ind == 0 && km >= 0 && km <= fh->KAFH_KM_GESCH;
}

RC Kx_SchreibeServiceZeilen(t_NdKVRRKAKT* tree, const std::vector<t_KxServiceZeile>& rows) {
  t_NdKVRRTab* fresh = nullptr;
  std::int16_t lnr = 0;
  for (const t_KxServiceZeile& row : rows) {
    if (row.Leer()) continue;
    t_NdKVRRTab* node = sql_AZAddNode(&fresh, GZ_NODE_SIZE, sizeof(t_KVRRKAAS));
    if (node == nullptr) {
      gz_AZDelTree(fresh);
      return RC_NOMEM;
    }
    t_KVRRKAAS* r = gz_Row<t_KVRRKAAS>(node);
    std::memset(r, 0, sizeof *r);
    std::memcpy(r->KAAS_AZ, tree->pData->KAKT_AZ, sizeof r->KAAS_AZ);
    r->KAAS_LNR = lnr++;
    row.text.copy(r->KAAS_BENN, sizeof r->KAAS_BENN - 1);
    r->KAAS_KM = row.kmInd == 0 ? row.km : 0;
    r->KAAS_KM_ind = row.kmInd == 0 ? 0 : -1;
    r->KAAS_TTEILA_ind = r->KAAS_RFTT_KUE_ind = -1;
  }
  gz_AZDelTree(tree->pHeads[GZ_KVRRKAAS]);
  tree->pHeads[GZ_KVRRKAAS] = fresh;
  return RC_OK;
}
