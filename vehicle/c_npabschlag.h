// The total deduction from a vehicle's new price in percent (KAFZ_NP_AB_D)
// from the case's discount, mileage, age, first-registration loss and
// market situation; and the setters that take these inputs from the
// build-year row of the selected vehicle.
//
// The market situation is kept in KAFZ_KF_KUERZEL (three characters) as
// tenths of a percent. A value whose tenths need four characters (-10.0
// and below) is written as "-" and two characters whose first is a letter
// (see kxg_MarktlageText), so that every value of the build-year column
// (-99.9 to 99.9) is stored whole and reads back as it was.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

struct t_NdKVRRKAKT;
struct t_KVRRMDUB;

// The three-character text of a market situation (percent) and back.
String kxg_MarktlageText(double percent);
double kxg_MarktlageValue(const char* text);

class c_NPAbschlag {
 public:
  explicit c_NPAbschlag(t_NdKVRRKAKT* tree) : m_pTree(tree) {}

  // Inputs from a build-year row; nothing without a tree or row.
  void SetRabattFromBJ(const t_KVRRMDUB* row);
  void SetRabSoFromBJ(const t_KVRRMDUB* row);
  void SetVerlustFromBJ(const t_KVRRMDUB* row);
  void SetEzVerlustFromBJ(const t_KVRRMDUB* row);
  void SetMarktlageFromBJ(const t_KVRRMDUB* row);

  // The inputs in percent; 0 when NULL or without a tree.
  double GetRabatt() const;
  double GetVerlust() const;
  double GetEzVerlust() const;
  double GetMarktlage() const;
  // The mileage correction's percentage for the case's mileage.
  RC GetKmAbschlag(double* percent) const;
  // The loss for the age in months up to the reference data's month.
  double GetAlterAbschlag() const;
  // The total, rounded to one decimal; a failed mileage correction or
  // mileage factor gives its code and no total.
  RC ComputeNpAbschlag(double* total) const;
  // Computes and writes KAFZ_NP_AB_D (kept between 0 and 99.9).
  RC StoreNpAbschlag();

 private:
  t_NdKVRRKAKT* m_pTree;
};
