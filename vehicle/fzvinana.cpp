#include "vehicle/fzvinana.h"

#include <algorithm>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/tl_cp1252.h"
#include "tables/kvrrmsut.h"
#include "vehicle/fzconstime.h"

namespace {

constexpr const char* kSource = "fzvinana";
vin_KeyMigration g_migration = nullptr;

// Appends the description unless the text already holds it.
void AddColour(std::string* text, const std::string& description) {
  if (text->find(description) != std::string::npos) return;
  if (!text->empty()) *text += "/";
  *text += description;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (std::size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || cp1252_ToUpper(text[i]) != prefix[i]) return false;
  return true;
}

std::string Join(const std::vector<int>& values) {
  std::string s;
  for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

}  // namespace

vin_KeyMigration vin_SetKeyMigration(vin_KeyMigration migration) {
  const vin_KeyMigration before = g_migration;
  g_migration = migration;
  return before;
}

bool VINAnswerHasKeys(const NetVinAnswer* answer) {
  if (!answer) return false;
  return std::any_of(answer->vehicles.begin(), answer->vehicles.end(),
                     [](const NetVinVehicle& v) { return !v.keys.empty(); });
}

void c_FZAUSW_VINAnalyze::Reset() {
  m_vehicles.clear();
  m_hasPeriod = false;
  m_period = -1;
  m_year = -1;
  m_buildYear = -1;
  m_coloursA.clear();
  m_coloursI.clear();
  m_coloursPF.clear();
  m_coloursPM.clear();
  m_equipmentText.clear();
  m_equipmentKeys.clear();
}

void c_FZAUSW_VINAnalyze::SetProductionPeriod(std::int16_t period) {
  m_period = period;
  SetBuildYear(static_cast<std::int16_t>(ut_ConstructionTime2Date(period).GetYear()));
}

void c_FZAUSW_VINAnalyze::SetBuildYear(std::int16_t year) {
  m_hasPeriod = true;
  m_year = year;
  m_buildYear = ut_Year2BuildYear(year);
}

RC c_FZAUSW_VINAnalyze::analyze(const NetVinAnswer* answer) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_FZAUSW_VINAnalyze::analyze Entry");
  RC rc = RC_FAIL;
  std::size_t keyRecords = 0;
  Reset();
  if (answer) {
    m_answer = answer;
    const bool migrate = std::string(cv2_szCdbCountry).compare(0, 3, "A  ") == 0;
    bool failed = false;
    if (migrate && !g_migration) {
      static bool reported = false;
      (void)ut_NotWired("vin_KeyMigration", &reported);
      failed = true;
    }
    std::int16_t number = 0;
    for (const NetVinVehicle& v : answer->vehicles) {
      if (failed) break;
      ++number;
      auto fzg = std::make_unique<c_VINFzg>();
      fzg->Set(static_cast<std::int8_t>(v.kind), v.maker, v.mainType, v.subType, v.variant, v.bz, v.kz, v.bzp);
      if (m_period < 1 && v.bzp > 0) SetProductionPeriod(v.bzp);
      if (v.keys.empty()) fzg->x = 2;
      for (const NetVinKey& k : v.keys) {
        c_KeyMa key;
        key.Set(k.fzaMa, k.hst, k.htMa, k.utRefTx, 0);
        if (migrate && k.text.empty()) (void)g_migration(&key, (v.bzp - 10) / 120 + 1970);
        fzg->AddKeyMa(key.fzaMa, key.hst, key.htMa, key.utRefTx, number);
        ++keyRecords;
      }
      m_vehicles.push_back(std::move(fzg));
    }
    if (failed) {
      Reset();
    } else {
      fillAllAVs();
      std::string a, i, pf, pm;
      for (const NetVinColour& c : answer->colours) {
        if (!c.id.empty() && c.id[0] == 'A') AddColour(&a, c.description);
        else if (!c.id.empty() && c.id[0] == 'I') i += c.description + " (" + c.code + ")";
        else if (StartsWithNoCase(c.id, "PF")) AddColour(&pf, c.description);
        else if (StartsWithNoCase(c.id, "PM")) AddColour(&pm, c.description);
      }
      m_coloursA = a;
      m_coloursI = i;
      m_coloursPF = pf;
      m_coloursPM = pm;
      if (keyRecords > 0) {
        CheckBuildYear();
        rc = RC_OK;
      }
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_FZAUSW_VINAnalyze::analyze Exit RC=%d", static_cast<int>(rc));
  return rc;
}

RC c_FZAUSW_VINAnalyze::AnalyzeVehicle(const c_VINFzg* vehicle, const NetVinAnswer* answer) {
  if (vehicle) {
    auto copy = std::make_unique<c_VINFzg>();
    copy->Set(vehicle->GetFza(), vehicle->GetHst(), vehicle->GetHt(), vehicle->GetUt(), vehicle->GetUtv(),
              vehicle->bz, vehicle->kz, vehicle->bzp);
    m_answer = answer;
    m_vehicles.push_back(std::move(copy));
    if (!m_hasPeriod && vehicle->bz > 0) SetProductionPeriod(vehicle->bz);
  }
  if (m_answer) fillAllAVs();
  return RC_OK;
}

void c_FZAUSW_VINAnalyze::fillAllAVs() {
  m_equipmentText.clear();
  m_equipmentKeys.clear();
  if (!m_answer) return;
  for (const NetVinEquipment& e : m_answer->equipment) {
    if (!e.text1.empty()) m_equipmentText += (m_equipmentText.empty() ? "" : ",") + e.text1;
    const std::int32_t code = std::atoi(e.text1.c_str());
    if (std::find(m_equipmentKeys.begin(), m_equipmentKeys.end(), code) == m_equipmentKeys.end())
      m_equipmentKeys.push_back(code);
  }
}

std::size_t c_FZAUSW_VINAnalyze::CollectKeys(std::vector<const c_WeightedKeyMa*>* keys) const {
  for (const auto& v : m_vehicles)
    for (const auto& k : v->Keys()) keys->push_back(k.get());
  return keys->size();
}

std::string c_FZAUSW_VINAnalyze::BuildYearClause() const {
  std::vector<const c_WeightedKeyMa*> keys;
  CollectKeys(&keys);
  std::vector<int> fza, ht, ut;
  for (const c_WeightedKeyMa* k : keys) {
    fza.push_back(k->fzaMa);
    ht.push_back(k->htMa);
    ut.push_back(k->utRefTx);
  }
  // Only numbers of the answer go into the text, written by the program.
  const std::string fzaPart = fza.empty() ? "" : " MSUT_FZA_MA in ( " + Join(fza) + " ) ";
  const std::string hstPart = keys.empty() ? "" : " MSUT_HST = " + std::to_string(keys.front()->hst);
  const std::string htPart = ht.empty() ? "" : " MSUT_HT_MA in ( " + Join(ht) + " ) ";
  const std::string utPart = ut.empty() ? "" : " MSUT_UT_REF_TX in ( " + Join(ut) + " ) ";
  std::string clause = " where " + fzaPart;
  if (!fzaPart.empty() && !hstPart.empty()) clause += " and " + hstPart;
  if (!htPart.empty()) clause += " and " + htPart;
  if (!utPart.empty()) clause += " and " + utPart;
  return clause;
}

bool c_FZAUSW_VINAnalyze::FindBuildYear(std::int16_t year) const {
  std::int32_t ta = -1;
  if (sql_UseDb(cv2_lDbIdCd1) != RC_OK || sql_TaStartLevel(&ta, 1) != RC_OK) return false;
  const std::string clause = BuildYearClause() + " and MSUT_BJ_VON >= " + std::to_string(year) +
                             " and MSUT_BJ_BIS <= " + std::to_string(year);
  t_KVRRMSUT row;
  const bool found = sql_KVRRMSUT_CRead(cv2_lDbIdCd1, clause.c_str(), &row) == RC_OK;
  (void)sql_KVRRMSUT_CRead(cv2_lDbIdCd1, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return found;
}

void c_FZAUSW_VINAnalyze::CheckBuildYear() {
  // Without a production period there is no build year to confirm.
  if (!m_hasPeriod) return;
  const std::int16_t b = m_buildYear;
  for (const int delta : {0, 1, -1, 2}) {
    if (FindBuildYear(static_cast<std::int16_t>(b + delta))) {
      m_buildYear = static_cast<std::int16_t>(b + delta);
      break;
    }
  }
  m_year = ut_Year2BuildYear(m_buildYear);
}
