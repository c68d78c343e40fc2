// The mileage unit of a case (installations of country "PL "): mileages may
// be entered and shown in miles while the valuation works in kilometres.
//
// What always holds:
// - Working form (while a case is worked on): the case fields hold
//   kilometres, the remark rows 58 to 60 what the user entered in the
//   case's unit. Stored form (in the database): the other way round.
//   ApplyFromAz brings a case into the working form, ApplyToAz into the
//   stored form; both free the instance they used.
// - One instance exists at a time, and it belongs to one case: Instance for
//   another case replaces it, so a dialog never works another case's
//   mileages.
// - Without the country switch nothing is converted and the case fields
//   are used as they are.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tools/tl_string.h"
#include "vehicle/c_valueinkabe.h"

class c_Activator;
struct t_NdKVRRKAKT;

// One mileage: a case field with its NULL indicator and its mirror in a
// remark row. The case field itself changes only in Store.
class c_MileageValue {
 public:
  static constexpr std::int32_t NO_VALUE = -2147483647;

  c_MileageValue(std::int32_t* field, std::int16_t* indicator, t_NdKVRRKAKT* tree, std::int16_t number);
  // Mirror loaded again, case copy taken from the field.
  void Refresh();
  // The mirror's value; indicator 0 when it is set, else -1.
  void GetExtended(std::int32_t* value, std::int16_t* indicator) const;
  void GetCase(std::int32_t* value, std::int16_t* indicator) const;
  // The mirror when set, else the case copy.
  void GetPreferred(std::int32_t* value, std::int16_t* indicator) const;
  // Indicator not 0 removes the mirror's row; else the mirror takes the
  // value (memory only).
  void SetExtended(std::int32_t value, std::int16_t indicator);
  void SetCase(std::int32_t value, std::int16_t indicator);
  // Mirror and case copy exchange values and indicators.
  void Swap();
  // Stores the mirror's row, then writes the case copy into the field.
  void Store();

 private:
  std::int16_t m_nCaseIndicator = -1;
  std::int32_t m_lCaseValue = 0;
  c_KabeLong m_mirror;
  std::int32_t* m_pField;
  std::int16_t* m_pIndicator;
};

class c_MileageExtension {
 public:
  static constexpr double KM_PER_MILE = 1.609344;

  c_MileageExtension(t_NdKVRRKAKT* tree, const c_Activator& activator);

  // The instance for the case tree: the existing one when it belongs to
  // that tree, else a new one (the old one is freed).
  static c_MileageExtension* Instance(t_NdKVRRKAKT* tree);
  static void FreeInstance();
  // Converts the case into the working form / the stored form and stores
  // the mileage rows (only with the country switch on).
  static void ApplyFromAz(t_NdKVRRKAKT* tree);
  static void ApplyToAz(t_NdKVRRKAKT* tree);

  bool IsActive() const;
  // Switch on and the unit "MI" (any case).
  bool IsOwnUnit() const;
  // Switch off, or the entered-mileage flag (57) set.
  bool UsesEnteredMileage() const;
  static std::int32_t ToKm(std::int32_t value);
  static std::int32_t FromKm(std::int32_t value);
  // The total mileage as entered, and its setting (the case copy in km).
  std::int32_t GetMileage() const;
  void SetMileage(std::int32_t value);
  void SetCaseMileage(std::int32_t value, std::int16_t indicator);
  // The unit text ("MI" or "KM") and the flags.
  const String& GetUnit() const { return m_unit.Get(); }
  void SetUnit(const String& unit) { m_unit.Set(unit); }
  c_KabeBool& EnteredMileageFlag() { return m_flag57; }
  c_KabeBool& SecondMileageFlag() { return m_flag65; }
  // Total and odometer mileage agreed at construction.
  bool IsConsistent() const { return m_bConsistent != 0; }
  t_NdKVRRKAKT* GetTree() const { return m_pTree; }

  void ToWorkingForm();
  void ToStoredForm();
  // Stores flags, mileages and unit; converts the case's other mileages
  // when the unit changed since the last conversion.
  void ConvertAzMileages();

 private:
  c_MileageValue& Total() { return m_values[0]; }
  c_MileageValue& Odometer() { return m_values[1]; }

  const c_Activator& m_activator;
  // Stand-ins for the fields of a case without vehicle or valuation row.
  std::int32_t m_lMissing[3] = {};
  std::int16_t m_nMissing[2] = {-1, -1};
  std::int16_t m_nForecastIndicator = 0;
  c_KabeBool m_flag57;
  c_KabeBool m_flag65;
  c_MileageValue m_values[3];
  c_KabeToken32 m_unit;
  std::uint8_t m_bFlag57AtStart = 0;
  std::uint8_t m_bFlag65AtStart = 0;
  std::uint8_t m_bConsistent = 0;
  std::uint8_t m_bUnitState = 0;
  t_NdKVRRKAKT* m_pTree;
};
