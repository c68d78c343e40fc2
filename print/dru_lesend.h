// Reads of the print dialogs: a read transaction of their own on the
// customer database, aborted afterwards, so that nothing they do is kept.
#pragma once

#include <cstdint>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_rc.h"

// Runs `work` (RC()) in such a transaction; the failure to open it, else
// the result of `work`.
template <class F>
RC dru_Lesend(F work) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = work();
  (void)sql_TaAbort(ta);
  return rc;
}
