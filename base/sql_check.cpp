#include "base/sql_check.h"

#include "base/in_errorbox.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::uint16_t kMsgList = 19400;
constexpr std::uint16_t kMsgError = 2;
constexpr std::uint16_t kMsgWarning = 3;
constexpr std::uint16_t kMsgWarningKind1 = 28;
constexpr std::uint16_t kMsgWarningKind3 = 29;

sql_ErrorCallback g_callback = nullptr;

// The result code of an error number, by its class.
RC ErrorClass(std::int32_t errorNumber) {
  switch (errorNumber) {
    case 903: case 914: case 2112: case 8010: case 8011: case 9142: case 9147: case 9151:
      return RC_DBCLASS1;
    case 11027: case 11028:
      return RC_DBCLASS2;
    case 2420: case 16003: case 16023:
      return RC_DBCLASS3;
    default:
      return RC_DBERR;
  }
}

}  // namespace

RC sql_CheckError() {
  const t_SqlStatus& status = *sqlc_GetStatus();
  const std::int32_t errorNumber = -status.code;
  ut_SetLastErrorText("");
  ut_SetLastErrorNumber(errorNumber);

  RC rc = RC_OK;
  utc_String message;
  if (errorNumber != 0) {
    if (status.code == 100) return RC_NOROW;
    rc = ErrorClass(errorNumber);
    message.PrintfRes(kMsgList, kMsgError, errorNumber, status.value[0], status.value[1], status.value[2]);
    if (ut_Trace(1)) {
      ut_TracePrintf("ut_tools", __LINE__, "sql_CheckError %s", message.Std().c_str());
      ut_TracePrintf("ut_tools", __LINE__,
                     "sql_CheckError - sqlca.sqlcode: %d, nRetCode: %d, sqlca.sqlwarn0: %c, pSqlErrCallback: %p",
                     status.code, static_cast<int>(rc), status.warn[0], reinterpret_cast<void*>(g_callback));
    }
  } else if (status.warn[0] == 'W') {
    if (status.warn[1] == 'W')
      message.PrintfRes(kMsgList, kMsgWarning, status.value[0], status.value[1],
                        res_String(kMsgList, kMsgWarningKind1).c_str());
    else if (status.warn[3] == 'W')
      message.PrintfRes(kMsgList, kMsgWarning, status.value[0], status.value[1],
                        res_String(kMsgList, kMsgWarningKind3).c_str());
    if (ut_Trace(1)) ut_TracePrintf("ut_tools", __LINE__, "sql_CheckError %s", message.Std().c_str());
    rc = RC_DBWARN;
  } else {
    return RC_OK;
  }

  if ((rc == RC_DBERR || rc == RC_DBWARN) && status.code != -1) {
    ut_SetLastErrorText(message.Std());
    bool show = g_callback == nullptr || g_callback(errorNumber, message.Std());
    if (ut_QuietFlag == 0 && show) IN_ErrorBox(BOX_OK, message.Std());
  }
  return rc;
}

sql_ErrorCallback sql_SetErrorCallback(sql_ErrorCallback callback) {
  sql_ErrorCallback previous = g_callback;
  g_callback = callback;
  return previous;
}
