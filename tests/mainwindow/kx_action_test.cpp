// The action table: registration, replacement and removal, and a dialog's
// request while no main window runs actions.
#include "toolkit/kx_action.h"

#include <gtest/gtest.h>

#include "base/ut_error.h"

namespace {

RC First(kx_ActionCall& call) {
  call.reload = true;
  return RC_OK;
}
RC Second(kx_ActionCall&) { return RC_CANCEL; }

TEST(ActionTable, RegisterReplaceRemoveAndRunWithoutWindow) {
  constexpr std::uint16_t kId = 4711;
  EXPECT_EQ(kx_FindAction(kId), nullptr);
  kx_RegisterAction(kId, &First);
  kx_ActionCall call;
  ASSERT_NE(kx_FindAction(kId), nullptr);
  EXPECT_EQ(kx_FindAction(kId)(call), RC_OK);
  EXPECT_TRUE(call.reload);
  kx_RegisterAction(kId, &Second);
  EXPECT_EQ(kx_FindAction(kId)(call), RC_CANCEL);
  kx_RegisterAction(kId, nullptr);
  EXPECT_EQ(kx_FindAction(kId), nullptr);

  ut_QuietFlag = 1;
  EXPECT_EQ(kx_RunAction(21, 4, nullptr, 0, nullptr), RC_NOTWIRED);
  kx_SetActionRunner([](std::uint16_t id, std::int16_t mode, void*, std::int32_t, void*) -> RC {
    return id == 21 && mode == 4 ? RC_OK : RC_FAIL;
  });
  EXPECT_EQ(kx_RunAction(21, 4, nullptr, 0, nullptr), RC_OK);
  kx_SetActionRunner(nullptr);
  ut_QuietFlag = 0;
}

}  // namespace
