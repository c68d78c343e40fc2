#include "base/ut_async.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"

namespace {

// The program's application object hands its user events on like this.
struct AsyncApp : public Application {
  using Application::Application;
  void UserEvent(std::uint32_t event, void* data) override { ut_DeliverUserEvent(event, data); }
};

struct Target {
  Target() { ut_LinkAsynchron(this); }
  ~Target() { ut_UnLinkAsynchron(this); }
  int calls = 0;
  void* last = nullptr;
  std::int32_t Run(void* arg) {
    ++calls;
    last = arg;
    return 0;
  }
};

int g_plainCalls = 0;
std::int32_t PlainHandler(void*, void*) {
  ++g_plainCalls;
  return 0;
}

class UtAsync : public ::testing::Test {
 protected:
  void SetUp() override {
    static char name[] = "kx_test_base";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<AsyncApp>(1, argv);
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error)) << error;
    ut_QuietFlag = 1;
  }
  void TearDown() override {
    ut_QuietFlag = 0;
    app.reset();
  }
  std::unique_ptr<AsyncApp> app;
};

TEST_F(UtAsync, CallsRunAfterTheCurrentEventWhileTheirTargetLives) {
  Target target;
  int payload = 0;
  ASSERT_TRUE(ut_PostAsyncCall(tl_MakeLink<&Target::Run>(&target), &payload));
  EXPECT_EQ(target.calls, 0);
  app->Reschedule();
  EXPECT_EQ(target.calls, 1);
  EXPECT_EQ(target.last, &payload);
}

// The record is freed although the call is dropped (the leak check sees it).
TEST_F(UtAsync, CallsForAGoneTargetAreDropped) {
  auto target = std::make_unique<Target>();
  Target* raw = target.get();
  ASSERT_TRUE(ut_PostAsyncCall(tl_MakeLink<&Target::Run>(raw), nullptr));
  target.reset();
  EXPECT_FALSE(ut_IsLinkedAsynchron(raw));
  app->Reschedule();  // must not touch the deleted target
}

TEST_F(UtAsync, PlainFunctionsAndRecordsKeptByThePoster) {
  g_plainCalls = 0;
  const void* handler = reinterpret_cast<const void*>(&PlainHandler);
  ASSERT_TRUE(ut_PostAsyncCall(Link(nullptr, &PlainHandler), nullptr));
  app->Reschedule();
  EXPECT_EQ(g_plainCalls, 0);  // not registered
  ut_LinkAsynchron(handler);
  ASSERT_TRUE(ut_PostAsyncCall(Link(nullptr, &PlainHandler), nullptr));
  app->Reschedule();
  EXPECT_EQ(g_plainCalls, 1);
  ut_UnLinkAsynchron(handler);

  Target target;
  t_AsyncCall kept{tl_MakeLink<&Target::Run>(&target), 0, nullptr};
  ASSERT_TRUE(app->PostUserEvent(UT_ASYNC_EVENT, &kept));
  app->Reschedule();
  EXPECT_EQ(target.calls, 1);  // delivered, and not freed: it lives on the stack
}

TEST_F(UtAsync, BadRegistrationsAndEventsAreParameterErrors) {
  Target target;
  ut_SetLastErrorText("");
  ut_LinkAsynchron(&target);
  EXPECT_NE(ut_GetLastErrorText(), "");
  ut_SetLastErrorText("");
  ut_LinkAsynchron(nullptr);
  EXPECT_NE(ut_GetLastErrorText(), "");
  ut_SetLastErrorText("");
  ut_UnLinkAsynchron(&target);
  ut_UnLinkAsynchron(&target);  // not registered any more: ignored
  EXPECT_EQ(ut_GetLastErrorText(), "");
  ut_LinkAsynchron(&target);
  auto* call = new t_AsyncCall{tl_MakeLink<&Target::Run>(&target), ASYNC_FREE, nullptr};
  ut_DeliverUserEvent(7, call);  // freed, not called
  EXPECT_EQ(target.calls, 0);
  EXPECT_NE(ut_GetLastErrorText(), "");
}

}  // namespace
