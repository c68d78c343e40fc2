// The fixed column rules of the release steps: each operation brings the
// columns of an imported case tree that one data release added, split or
// renamed into their new form. They work in memory on the tree and store
// nothing; the release-step run decides when each is called.
#pragma once

#include <cstdint>

#include "casestore/gz_casetree.h"

class qef_updmig_worker {
 public:
  // The option mask of the installation's options row 0: bit i set for
  // each of the eleven output flags that is "J"; 0 when it cannot be read.
  static std::int32_t OptionMask();

  // Flags and values of the release before 4000.
  void Step4000(t_NdKVRRKAKT* tree);
  // Make 574 became 570; the case is at 4101 afterwards.
  void Step4101(t_NdKVRRKAKT* tree);
  // The warranty name of programme "A-1".
  void WarrantyName(t_NdKVRRKAKT* tree);
  // Columns of 4125; the option vector comes from the installation's
  // options (read once). `country` is the installation's country code.
  void Step4125(t_NdKVRRKAKT* tree, const char* country);
  // Bodies' value of a case without calculated comparison vehicles.
  void Step4130(t_NdKVRRKAKT* tree);
  void Step4131(t_NdKVRRKAKT* tree);
  void Step4200(t_NdKVRRKAKT* tree);
  // Sub types 20 and 21 of one model (installations of country "I  ").
  void Step4201(t_NdKVRRKAKT* tree);
  void Step4202(t_NdKVRRKAKT* tree);
  // Equipment-list text blocks: every line gets a "~" in front while it
  // holds fewer than three; empty lines drop out.
  void TildeEquipmentLists(t_NdKVRRKAKT* tree);
  // Classification values, insurance values, master numbers, the market
  // situation and the picture sizes noted in their descriptions.
  void Step4210(t_NdKVRRKAKT* tree);
  // Every equipment code widened to the five-digit form.
  void Step4305(t_NdKVRRKAKT* tree);
  // Printout variable names of the summary block.
  void Step4306(t_NdKVRRKAKT* tree);
  // Manually entered part prices per unit.
  void Step4340(t_NdKVRRKAKT* tree);
  // Tilde columns of the paint-material variables of a finished repair
  // calculation's printout; the case is at 4403 afterwards.
  void MigrateTildeforP92(t_NdKVRRKAKT* tree);
  // Paint-material prices as remark 13, and the flat-rate sums of the
  // printout variables as variables of their own.
  void PriceRemark(t_NdKVRRKAKT* tree);
};
