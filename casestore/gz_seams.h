// Calls of the case store into parts of the program that their owners wire
// in (the program log, the branch exchange, the installation's businesses,
// the valuation's stock-day count).
// Until a part is wired its call fails loudly: RC_NOTWIRED, the last error
// text names the missing part, one trace line (bit 1) and, once per run, a
// line on standard error.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

struct gz_Calls {
  // IN_OpenSysLog + IN_vprintf + IN_CloseSysLog: one program log record of
  // the type for the case with the formatted text; the close's result.
  RC (*sysLog)(std::int16_t type, const char* az, const std::string& text);
  // IN_IsBranchExchangeActive (kind): 1 on, 0 off.
  std::int16_t (*branchExchangeActive)(std::int16_t kind);
  // cv2_sOwnMasterNumber: the installation's own master number.
  const char* (*ownMasterNumber)();
  // cv2_nBusinesses: the number of businesses (user groups) of the
  // installation that the start-up counts.
  std::int16_t (*businesses)();
  // c_CalcWbf::ErmittleIstStandtage (case tree): the actual stock days of
  // the case's vehicle.
  std::int32_t (*istStandtage)(const t_NdKVRRKAKT* tree);
};

// Wires the parts in (null members unwire them).
void gz_Wire(const gz_Calls& calls);

RC gz_CallSysLog(std::int16_t type, const char* az, const std::string& text);
// RC_NOTWIRED when unwired; else 0 and *active.
RC gz_CallBranchExchangeActive(std::int16_t kind, bool* active);
RC gz_CallOwnMasterNumber(std::string* masterNumber);
RC gz_CallBusinesses(std::int16_t* businesses);
RC gz_CallIstStandtage(const t_NdKVRRKAKT* tree, std::int32_t* days);
