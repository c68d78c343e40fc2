#include "vehicle/az_seams.h"

#include "base/ut_error.h"

namespace {

az_Calls g_calls{};

bool g_reportedCondition = false;
bool g_reportedValueFactors = false;
bool g_reportedKorr = false;
bool g_reportedKmKorr = false;
bool g_reportedNpKm = false;
bool g_reportedHtuvAz = false;
bool g_reportedHtuvKey = false;
bool g_reportedHelp = false;

}  // namespace

void az_Wire(const az_Calls& calls) { g_calls = calls; }

RC az_CallConditionValuation(t_NdKVRRKAKT* tree, bool neu) {
  if (!g_calls.conditionValuation) return ut_NotWired("c_ZustandBewertung", &g_reportedCondition);
  return g_calls.conditionValuation(tree, neu);
}

RC az_CallValueFactors(t_NdKVRRKAKT* tree, Window* parent) {
  if (!g_calls.valueFactors) return ut_NotWired("c_KXWBF01::Init", &g_reportedValueFactors);
  return g_calls.valueFactors(tree, parent);
}

RC az_CallKorrFaktoren(const t_KVRRKAFH* kafh, std::int16_t* factor) {
  if (!g_calls.korrFaktoren) return ut_NotWired("Kxg_GetKorrFaktoren", &g_reportedKorr);
  return g_calls.korrFaktoren(kafh, factor);
}

RC az_CallKmKorr(const t_NdKVRRKAKT* tree, std::int32_t mileage, double* percent, std::int32_t* largest) {
  if (!g_calls.kmKorr) return ut_NotWired("c_KmKorrRechner", &g_reportedKmKorr);
  return g_calls.kmKorr(tree, mileage, percent, largest);
}

RC az_CallNpKmFaktor(std::int32_t mileage, double* factor, std::int16_t* ruleCase) {
  if (!g_calls.npKmFaktor) return ut_NotWired("g_NpKmFaktor", &g_reportedNpKm);
  return g_calls.npKmFaktor(mileage, factor, ruleCase);
}

RC az_CallFindHtuvOfAz(const t_NdKVRRKAKT* tree, t_KVRRHTUV* row) {
  if (!g_calls.findHtuvOfAz) return ut_NotWired("Kxg_FindHtuvOfAz", &g_reportedHtuvAz);
  return g_calls.findHtuvOfAz(tree, row);
}

RC az_CallFindHtuvOfKey(const char* key, t_KVRRHTUV* row) {
  if (!g_calls.findHtuvOfKey) return ut_NotWired("Kxg_FindHtuvOfKey", &g_reportedHtuvKey);
  return g_calls.findHtuvOfKey(key, row);
}

RC az_CallShowHelpFile(const char* name) {
  if (!g_calls.showHelpFile) return ut_NotWired("cv2_KXApplication::SetHelpFile", &g_reportedHelp);
  return g_calls.showHelpFile(name);
}
