#include "base/ut_async.h"

#include <algorithm>
#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_app.h"

namespace {

constexpr const char* kSource = "ut_async";

// The live targets in insertion order; tens of entries, searched linearly.
std::vector<const void*>& Targets() {
  static std::vector<const void*> targets;
  return targets;
}

const void* HandlerAddress(const Link& link) { return reinterpret_cast<const void*>(link.GetFunction()); }

}  // namespace

void ut_LinkAsynchron(const void* target) {
  if (!target || ut_IsLinkedAsynchron(target)) {
    ut_ParameterError(kSource, "ut_LinkAsynchron", __LINE__);
    return;
  }
  Targets().push_back(target);
}

void ut_UnLinkAsynchron(const void* target) {
  if (!target) {
    ut_ParameterError(kSource, "ut_UnLinkAsynchron", __LINE__);
    return;
  }
  auto& targets = Targets();
  targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
}

bool ut_IsLinkedAsynchron(const void* target) {
  const auto& targets = Targets();
  return std::find(targets.begin(), targets.end(), target) != targets.end();
}

bool ut_PostAsyncCall(const Link& link, void* argument) {
  Application* app = ui_GetApplication();
  if (!app) return false;
  auto* call = ut_New(new t_AsyncCall{link, ASYNC_FREE, argument}, __FILE__, __LINE__);
  if (app->PostUserEvent(UT_ASYNC_EVENT, call)) return true;
  ut_RemoveNewBlock(call);
  delete call;
  return false;
}

void ut_DeliverUserEvent(std::uint32_t event, void* data) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "cv2_Application::UserEvent Entry");
  auto* call = static_cast<t_AsyncCall*>(data);
  if (call) {
    const Link link = call->link;
    if (event != UT_ASYNC_EVENT) {
      ut_ParameterError(kSource, "cv2_Application::UserEvent", __LINE__);
    } else if (link.GetInstance() ? ut_IsLinkedAsynchron(link.GetInstance())
                                  : link.IsSet() && ut_IsLinkedAsynchron(HandlerAddress(link))) {
      (void)link.Call(call->argument);
    }
    if (call->flags & ASYNC_FREE) {
      ut_RemoveNewBlock(call);
      delete call;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "cv2_Application::UserEvent Exit");
}
