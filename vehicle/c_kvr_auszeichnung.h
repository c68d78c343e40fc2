// The price label of a case and the automatic-price marker. The label
// object carries the final sales value (KAFZ_VWE_END_LB) into the price
// label (KAVE_AUSZEICH) when the value changed by more than the tolerance
// and the installation and the user's options want labels. The marker
// (KAFZ_KZ_VK_KO_M) records whether the basic value still equals the list
// new price less the automatic new-price discount ("A") or was set by hand
// ("M").
#pragma once

#include <cstdint>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// A closed range of amounts; one whose bounds are equal contains nothing.
struct c_KVR_Range {
  double low = 0.0;
  double high = 1.0;
  // floor(value - |tolerance|) .. ceil(value + |tolerance|).
  static c_KVR_Range MakeRange(double value, double tolerance);
  bool Contains(double value) const;
};

// A snapshot of the case's final sales value and its installation flag.
class c_KVR_VWE_END_LB {
 public:
  explicit c_KVR_VWE_END_LB(t_NdKVRRKAKT* tree);
  virtual ~c_KVR_VWE_END_LB() = default;

  void TakeSnapshot();
  // Takes the snapshot again; true.
  virtual bool Update();
  void SetAz(t_NdKVRRKAKT* tree);
  // True unless the stored and the current value are both set, the stored
  // one lies in the range of the current one with tolerance 0.5 and the
  // installation flag is unchanged; true without a tree.
  bool HasChanged() const;

 protected:
  t_NdKVRRKAKT* m_pTree;
  std::int16_t m_nVweEndLbInd = -1;
  double m_dVweEndLb = 0;
  std::uint8_t m_bInstHs = 0;
};

class c_KVR_Auszeichnung : public c_KVR_VWE_END_LB {
 public:
  explicit c_KVR_Auszeichnung(t_NdKVRRKAKT* tree) : c_KVR_VWE_END_LB(tree) {}

  // Writes the label from the final sales value (rounded to 25) when it
  // changed or the label is empty and labels are active; whether it wrote.
  bool Update() override;
  // Labels are active for an installation with labels ("J"), a case in
  // stock (status 1) and a user whose options want them.
  bool IsLabelActive() const;
  bool IsLabelNull() const;
};

// The automatic new-price check of a case.
class c_AutoPreisPruefung {
 public:
  explicit c_AutoPreisPruefung(t_NdKVRRKAKT* tree);
  // The discount could be computed (0), or the code of its computation.
  RC GetRc() const { return m_nRc; }
  // The basic value lies in the range of the reduced price and the
  // discount in that of the automatic discount (tolerance 0.5 each).
  bool Matches(double basicValue, double discount) const;
  double GetAbschlag() const { return m_dAbschlag; }
  double GetReduzierterPreis() const { return m_dPreis; }

 private:
  t_NdKVRRKAKT* m_pTree;
  double m_dAbschlag = -1;
  double m_dPreis = -1;
  RC m_nRc = RC_OK;
};

// The automatic-price marker: for a case whose build year and previous
// build year have no selling price ("A" in KAFZ_KZ_ANGEBRA) KAFZ_KZ_VK_KO_M becomes "A" when
// basic value plus series tyres and the new-price deduction match the
// automatic price, else "M". A discount that cannot be computed leaves the
// marker as it was and is returned.
RC kxb_SetzeKzVkKorrektur(t_NdKVRRKAKT* tree);
