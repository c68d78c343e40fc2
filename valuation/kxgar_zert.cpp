#include "valuation/kxgar_zert.h"

#include "base/ut_error.h"
#include "tables/kvrrkave.h"

namespace {
Kx_ZertifikatDruckFn g_print = nullptr;
}

void Kx_SetZertifikatDruck(Kx_ZertifikatDruckFn fn) { g_print = fn; }

RC Kx_GarantieZertifikatDrucken(t_NdKVRRKAKT* tree) {
  t_KVRRKAVE* ve = tree != nullptr ? gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]) : nullptr;
  if (ve == nullptr) return RC_PARAM;
  if (g_print == nullptr) {
    static bool reported = false;
    return ut_NotWired("Garantiezertifikat (Druck)", &reported);
  }
  const RC rc = g_print(tree);
  if (rc != RC_OK) return rc;
  ve->KAVE_KZ_GAR_DR[0] = 'J';  // printed
  ve->KAVE_KZ_GAR_DR[1] = '\0';
  return RC_OK;
}

bool Kx_GarantieZertifikatGedruckt(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAVE* ve = tree != nullptr ? gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]) : nullptr;
  return ve != nullptr && ve->KAVE_KZ_GAR_DR[0] == 'J';
}
