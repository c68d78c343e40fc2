// The single rows of a case tree that the valuation run reads and writes;
// null without a tree or row.
#pragma once

#include "casestore/gz_casetree.h"

struct t_KVRRKAFH;
struct t_KVRRKAF2;
struct t_KVRRKAFZ;
struct t_KVRRKAIB;
struct t_KVRRKAVE;

inline t_KVRRKAFH* kxb_Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}
inline t_KVRRKAF2* kxb_Kaf2(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAF2>(tree->pHeads[GZ_KVRRKAF2]) : nullptr;
}
inline t_KVRRKAFZ* kxb_Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}
inline t_KVRRKAIB* kxb_Kaib(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
}
inline t_KVRRKAVE* kxb_Kave(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]) : nullptr;
}
