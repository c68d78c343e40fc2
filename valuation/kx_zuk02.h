// The future-value forecast of one valued case: the target date, the
// mileage then and the deduction for the extra distance, the monthly
// depreciation, and the sale price that follows. It lives in the case tree
// (the case's KVRRKAFZ row) and reaches the database with the case.
//
// Invariants after every recomputation: extra distance = forecast mileage -
// current mileage; total deduction = round(total depreciation + mileage
// deduction); forecast sale price = base value - total deduction unless the
// sale price is fixed. Mileages are kilometres.
//
// A case without the date of its last valuation forecasts from today, and
// one without a first registration counts as new (age 0): no month count
// runs on a missing date. An extra distance beyond the last step of the
// vehicle's table is deducted at the last step's rate, and the state says
// so (IstKmUeberTabelle), so that a user can refuse it.
#pragma once

#include <cstdint>
#include <utility>

#include "base/ut_rc.h"
#include "valuation/kx_zuk03.h"

struct t_NdKVRRKAKT;

class c_KXZUK02 {
 public:
  // Reads the stored forecast of the case, or sets the defaults when none
  // is stored. The case tree must be loaded.
  explicit c_KXZUK02(t_NdKVRRKAKT* tree);
  // A reader whose steps are given (tests, prints that read them already).
  c_KXZUK02(t_NdKVRRKAKT* tree, c_KXZUK03 reader);

  // Dates are packed yyyymmdd.
  void Kx_SetStichtag(std::int32_t date);
  void Kx_SetKmProg(std::int32_t km);
  void Kx_SetKmZusatz(std::int32_t km);
  void Kx_SetAbwProzent(double percent);
  void Kx_SetAbwBetrag(double amount);
  void Kx_SetAbschlag(double amount);
  void Kx_SetVkProg(double amount);
  void Kx_SetDefaults();
  void Kx_NeuerVk();
  bool Kx_IsBasisGeaendert() const;
  // Writes the forecast into the case tree (target date, confirmed, figures).
  void Kx_SichereDaten();
  // Clears the stored forecast of a case tree; nothing for a null tree.
  static void Kx_ResetAZ(t_NdKVRRKAKT* tree);
  // The condition figures today and at the target date come from the
  // condition valuation, which is not part of this build yet.
  RC Kx_ZustandHeute();
  RC Kx_ZustandStichtag();

  std::int32_t Stichtag() const { return stichtag_; }
  std::int32_t Monate() const { return monate_; }
  std::int32_t JahresDifferenz() const { return jahre_; }
  std::int32_t KmAktuell() const { return kmAktuell_; }
  std::int32_t KmProg() const { return kmProg_; }
  std::int32_t KmNormal() const { return kmNormal_; }
  std::int32_t KmZusatz() const { return kmZusatz_; }
  double KmAbzugProzent() const { return kmRate_ * 100; }
  double KmAbzug() const { return kmBetrag_; }
  bool IstKmUeberTabelle() const { return kmUeber_; }
  double AbwProzent() const { return monatsRate_ * 100; }
  double AbwBetrag() const { return monatsBetrag_; }
  double Abschlag() const { return abschlag_; }
  bool IstAbschlagFest() const { return abschlagFest_; }
  double Abzug() const { return abzug_; }
  double VkProg() const { return vkProg_; }
  bool IstVkFest() const { return vkFest_; }
  double Basis() const { return basis_; }
  bool IstGeaendert() const { return geaendert_; }
  bool IstBestaetigt() const { return bestaetigt_; }
  std::int32_t MaxKmZusatz() const { return reader_.GetMaxKmd(); }

 private:
  void Kx_Start();
  void Kx_InitBaseFields();
  void Kx_BerechneMonate();
  void Kx_BerechneKm();
  void Kx_BerechneBetraege();

  t_NdKVRRKAKT* tree_;
  c_KXZUK03 reader_;
  bool bestaetigt_ = false;
  bool geaendert_ = false;
  std::int32_t stichtag_ = 0;
  std::int32_t letzteBewertung_ = 0;
  std::int32_t monate_ = 0;
  std::int32_t jahre_ = 0;
  std::int32_t alter_ = 0;
  std::int32_t kmAktuell_ = 0;
  std::int32_t kmProg_ = 0;
  bool kmFest_ = true;
  std::int32_t kmNormal_ = 0;
  std::int32_t kmZusatz_ = 0;
  bool kmUeber_ = false;
  double kmRate_ = 0;
  double kmBetrag_ = 0;
  double monatsRate_ = 0;
  double defaultRate_ = 0;
  double monatsBetrag_ = 0;
  double abschlag_ = 0;
  bool abschlagFest_ = false;
  double abzug_ = 0;
  double vkProg_ = 0;
  bool vkFest_ = false;
  double basis_ = 0;
  double basisProg_ = 0;
};
