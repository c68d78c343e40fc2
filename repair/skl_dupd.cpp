#include "repair/skl_dupd.h"

#include <unistd.h>

#include "base/ut_idlist.h"
#include "casestore/gz_casetree.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkafh.h"

namespace {

void WaitOneSecond() { (void)sleep(1); }
t_SklWait g_wait = WaitOneSecond;
constexpr int kWaits = 5;

}  // namespace

t_SklWait skl_SetDupdWait(t_SklWait wait) {
  const t_SklWait old = g_wait;
  g_wait = wait ? wait : WaitOneSecond;
  return old;
}

RC skl_SetDeltaUpdate(const t_NdKVRRKAKT* tree, std::int16_t* locked, std::int16_t* make,
                      std::int16_t* lockCount) {
  if (!tree || !locked || !make || !lockCount) return skl_LogErr(RC_PARAM, "skl_SetDeltaUpdate", __LINE__);
  *locked = 0;
  *make = 0;
  const auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  if (!fh) return skl_LogErr(RC_PARAM, "skl_SetDeltaUpdate", __LINE__);
  *make = fh->KAFH_HST;
  for (int attempt = 0;; ++attempt) {
    if (!ut_IdListContains("KALK", *make)) {  // under delta update?
      // An entry that cannot be written leaves the make unprotected: the run
      // must not go on as if it held the lock.
      if (ut_IdListAdd("KALK", *make)) {
        *locked = 1;
        ++*lockCount;
      }
      return RC_OK;
    }
    if (attempt == kWaits) return RC_OK;
    g_wait();
  }
}

void skl_ReleaseDeltaUpdate(std::int16_t make) { (void)ut_IdListRemove("KALK", make); }
