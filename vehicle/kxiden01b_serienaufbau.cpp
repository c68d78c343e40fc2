#include "vehicle/kxiden01b_serienaufbau.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrmsaa.h"
#include "tables/kvrrmsut.h"

std::uint8_t c_KxSerienaufbau::GetAufbauFza(const t_KVRRMSUT* subType, std::uint8_t kind) {
  if (subType == nullptr || subType->MSUT_AUFBAUA_ind != 0) return 0;
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdCd1) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return 0;
  t_KVRRMSAA row;
  (void)sql_KVRRMSAA_Init(&row);
  row.MSAA_FZA_MA = static_cast<std::int8_t>(kind);
  std::memcpy(row.MSAA_AUFBAUA, subType->MSUT_AUFBAUA, sizeof row.MSAA_AUFBAUA);
  const RC rc = sql_KVRRMSAA_Read(cv2_lDbIdCd1, &row);
  (void)sql_TaAbort(ta);
  if (rc != RC_OK || row.MSAA_FZA_MA_AA_ind != 0) return 0;
  return static_cast<std::uint8_t>(row.MSAA_FZA_MA_AA);
}

t_KVRRKAAB* Kx_SerienaufbauZeile(const t_NdKVRRKAKT* tree) {
  if (tree == nullptr) return nullptr;
  for (const t_NdKVRRTab* node = tree->pHeads[GZ_KVRRKAAB]; node != nullptr; node = node->pNext) {
    t_KVRRKAAB* row = gz_Row<t_KVRRKAAB>(node);
    if (row != nullptr && row->KAAB_KZ_STAND[0] == 'S') return row;
  }
  return nullptr;
}

void Kx_SerienaufbauManuell(t_NdKVRRKAKT* tree, std::uint8_t flag) {
  t_KVRRKAAB* row = Kx_SerienaufbauZeile(tree);
  if (row == nullptr) return;
  const bool manual = row->KAAB_KZ_MANUELL[0] == 'M';
  if (flag == 1 && manual) std::strcpy(row->KAAB_KZ_MANUELL, "A");
  if (flag == 0 && !manual) std::strcpy(row->KAAB_KZ_MANUELL, "M");
}

bool Kx_SerienaufbauRestwert(const t_NdKVRRKAKT* tree, double* amount) {
  *amount = 0;
  const t_KVRRKAAB* row = Kx_SerienaufbauZeile(tree);
  if (row == nullptr) return false;
  if (row->KAAB_VK_GESAMT_ind == 0) *amount = row->KAAB_VK_GESAMT;
  return true;
}
