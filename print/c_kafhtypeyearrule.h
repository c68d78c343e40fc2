// The type/year rule on the vehicle-data row: for one make and vehicle kind
// the printouts leave the new-price figures out from model year 2017 on.
#pragma once

struct t_NdKVRRKAKT;

class c_KafhTypeYearRule {
 public:
  // Binds the rule to the case and computes its flag.
  void Init(const t_NdKVRRKAKT* tree);
  bool IsSet() const { return m_bSet; }

 private:
  bool m_bSet = false;
};
