#include "valuation/kxwbf01.h"

#include "valuation/c_kxwbf01.h"

RC kxwbf01_Init(t_NdKVRRKAKT* tree, Window* parent) {
  if (tree == nullptr) return RC_PARAM;
  c_KXWBF01 dialog(parent, tree, 0);
  return dialog.Init();
}
