#include "app/kxaus01_wire.h"

#include "base/cv2_globals.h"
#include "valuation/kxaus01.h"

RC kxaus01_AvBewertung(t_NdKVRRKAKT* tree, Window*, int kind, std::int16_t buildPeriod) {
  c_DLG_KXAUS01 equipment(cv2_lDbIdCd1, cv2_lDbIdDisk);
  return equipment.Kx_BatchBewAv(tree, buildPeriod, kind == 1 ? 1 : 0);
}

RC kxaus01_AvAutoSelekt(t_NdKVRRKAKT* tree, Window*, std::int16_t buildPeriod) {
  c_DLG_KXAUS01 equipment(cv2_lDbIdCd1, cv2_lDbIdDisk);
  return equipment.Kx_BatchAvSelektion(tree, buildPeriod);
}
