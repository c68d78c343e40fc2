// Analysis of a VIN answer: the candidate vehicles with their weighted MA
// keys, the equipment codes as text and as distinct numbers, the colours by
// colour kind, the production period and a build year that the sub-type
// catalogue (KVRRMSUT) confirms for the MA keys found.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/net/net_vinanswer.h"
#include "vehicle/fzkeys.h"

// Seam to the MA-key migration that reference data of country "A  " need for
// key records without text: the converted key of (kind, maker, main type,
// reference text) for the year, true when there is one. Unwired, an
// analysis of such data fails (RC_NOTWIRED reported).
using vin_KeyMigration = bool (*)(c_KeyMa* key, int year);
vin_KeyMigration vin_SetKeyMigration(vin_KeyMigration migration);

// True when at least one vehicle of the answer has a key record.
bool VINAnswerHasKeys(const NetVinAnswer* answer);

class c_FZAUSW_VINAnalyze {
 public:
  c_FZAUSW_VINAnalyze() { Reset(); }
  virtual ~c_FZAUSW_VINAnalyze() = default;

  // RC_OK when at least one key record was found (the build year then
  // checked against the catalogue); RC_FAIL otherwise, after a reset for no
  // answer or a failed analysis.
  RC analyze(const NetVinAnswer* answer);
  // Takes one known vehicle (its key and periods, no MA keys) with the
  // answer's equipment.
  RC AnalyzeVehicle(const c_VINFzg* vehicle, const NetVinAnswer* answer);
  void fillAllAVs();
  void Reset();
  // Appends every weighted MA key of every vehicle; the list's count.
  std::size_t CollectKeys(std::vector<const c_WeightedKeyMa*>* keys) const;
  // The catalogue check of the build year (B, then B+1, B-1, B+2).
  void CheckBuildYear();
  void SetProductionPeriod(std::int16_t period);
  void SetBuildYear(std::int16_t year);
  // The clause of the catalogue check without its build-year part.
  std::string BuildYearClause() const;

  void SetVin(const std::string& vin) { m_vin = vin; }
  const std::string& GetVin() const { return m_vin; }
  const std::vector<std::unique_ptr<c_VINFzg>>& Vehicles() const { return m_vehicles; }
  bool HasProductionPeriod() const { return m_hasPeriod; }
  std::int16_t ProductionPeriod() const { return m_period; }
  std::int16_t ProductionYear() const { return m_year; }
  std::int16_t BuildYear() const { return m_buildYear; }
  const std::string& ColoursA() const { return m_coloursA; }
  const std::string& ColoursI() const { return m_coloursI; }
  const std::string& ColoursPF() const { return m_coloursPF; }
  const std::string& ColoursPM() const { return m_coloursPM; }
  const std::string& EquipmentText() const { return m_equipmentText; }
  const std::vector<std::int32_t>& EquipmentKeys() const { return m_equipmentKeys; }

 private:
  bool FindBuildYear(std::int16_t year) const;

  std::string m_vin;
  const NetVinAnswer* m_answer = nullptr;
  std::vector<std::unique_ptr<c_VINFzg>> m_vehicles;
  bool m_hasPeriod = false;
  std::int16_t m_period = -1;
  std::int16_t m_year = -1;
  std::int16_t m_buildYear = -1;
  std::string m_coloursA, m_coloursI, m_equipmentText, m_coloursPF, m_coloursPM;
  std::vector<std::int32_t> m_equipmentKeys;
};
