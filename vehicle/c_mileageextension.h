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
// - A unit switch never changes a mileage it is switched back from: every
//   conversion remembers the value it started from, and converting the
//   result back restores that value instead of computing it again (km to
//   miles and back would otherwise turn 1 km into 2 km). The kilometres
//   kept for the case column are the exact kilometres entered, never a
//   value recomputed from converted miles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/tools/tl_string.h"
#include "vehicle/c_valueinkabe.h"

class c_Activator;
class utc_ComboBox;
class utc_NumericField;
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
  bool IsNotOwnUnit() const { return !IsOwnUnit(); }
  // Nearest whole kilometres of miles / miles of kilometres (halves up).
  static std::int32_t ToKm(std::int32_t value);
  static std::int32_t FromKm(std::int32_t value);
  // The total mileage as the mask shows it: without the switch the case
  // copy; with it the entered value (falling back to the case copy while
  // the entered mileage is used; NULL when none was entered otherwise).
  std::int32_t GetMileage(std::int16_t* indicator) const;
  std::int32_t GetMileage() const;
  std::int32_t GetMileageForMask(std::int16_t* indicator) const;
  std::int32_t GetColumnMileage(std::int16_t* indicator) const;
  // Sets the total mileage in the case's unit (indicator -1: none) and the
  // case copy in km; while the entered mileage is not used the case copy
  // is the build year's reference mileage. Returns the case copy's value.
  std::int32_t SetMileage(std::int32_t value, std::int16_t indicator);
  void SetMileage(std::int32_t value) { (void)SetMileage(value, 0); }
  // The mileage field's value, truncated; 3 (the field is taken).
  RC SetMileageFromField(utc_NumericField& field);
  void SetCaseMileage(std::int32_t value, std::int16_t indicator);
  // The unit box: kilometres (and miles with the switch), the case's unit
  // selected.
  void FillUnitCombo(utc_ComboBox& combo) const;
  // Switches to the unit selected in the box: 0, or 3 without the switch
  // or without a selection of its two entries.
  RC OnUnitSelected(utc_ComboBox& combo);
  // Converts the entered mileages into miles (toOwn) or kilometres and sets
  // the unit; nothing when the case has that unit or the switch is off.
  // The case copy of the total in km.
  std::int32_t SwitchUnit(bool toOwn);
  std::int32_t SwitchUnitUnless(bool toOwn) { return SwitchUnit(!toOwn); }
  // The odometer follows the total when it has no value of its own or
  // agreed with the total at construction.
  void SyncTachoKm();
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
  c_MileageValue& Forecast() { return m_values[2]; }
  // value converted into miles (toOwn) or km; converting back the result of
  // the last conversion of the same slot gives the value it came from.
  std::int32_t Convert(const void* slot, std::int32_t value, bool toOwn);

  struct t_Conversion {
    std::int32_t from;
    std::int32_t to;
    bool toOwn;
  };
  std::map<const void*, t_Conversion> m_conversions;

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
