#include "casestore/gz_seams.h"

#include "base/ut_error.h"
#include "base/ut_trace.h"

namespace {

gz_Calls g_calls{};

bool g_reportedSysLog = false;
bool g_reportedBranch = false;
bool g_reportedMaster = false;
bool g_reportedBusinesses = false;
bool g_reportedStandtage = false;

}  // namespace

void gz_Wire(const gz_Calls& calls) { g_calls = calls; }

RC gz_CallSysLog(std::int16_t type, const char* az, const std::string& text) {
  if (!g_calls.sysLog) return ut_NotWired("IN_OpenSysLog", &g_reportedSysLog);
  return g_calls.sysLog(type, az, text);
}

RC gz_CallBranchExchangeActive(std::int16_t kind, bool* active) {
  if (!g_calls.branchExchangeActive) return ut_NotWired("IN_IsBranchExchangeActive", &g_reportedBranch);
  *active = g_calls.branchExchangeActive(kind) != 0;
  return RC_OK;
}

RC gz_CallOwnMasterNumber(std::string* masterNumber) {
  if (!g_calls.ownMasterNumber) return ut_NotWired("cv2_sOwnMasterNumber", &g_reportedMaster);
  const char* value = g_calls.ownMasterNumber();
  *masterNumber = value ? value : "";
  return RC_OK;
}

RC gz_CallBusinesses(std::int16_t* businesses) {
  if (!g_calls.businesses) return ut_NotWired("cv2_nBusinesses", &g_reportedBusinesses);
  *businesses = g_calls.businesses();
  return RC_OK;
}

RC gz_CallIstStandtage(const t_NdKVRRKAKT* tree, std::int32_t* days) {
  if (!g_calls.istStandtage) return ut_NotWired("c_CalcWbf::ErmittleIstStandtage", &g_reportedStandtage);
  *days = g_calls.istStandtage(tree);
  return RC_OK;
}
