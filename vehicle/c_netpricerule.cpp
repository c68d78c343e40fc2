#include "vehicle/c_netpricerule.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkafh.h"

bool c_NetPriceRule(const t_NdKVRRKAKT* tree) {
  const t_KVRRKAFH* kafh = tree ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
  if (!kafh) return false;
  return kafh->KAFH_FZA_MA_2 == 2 || (kafh->KAFH_FZA_MA_2 == 6 && std::strcmp(cv2_szKdbCountry, "D  ") == 0);
}
