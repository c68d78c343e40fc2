#include "toolkit/in_wait.h"

#include <chrono>
#include <memory>
#include <thread>

#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::uint16_t DLG_WAIT = 16338;
std::int16_t g_scopes = 0;

}  // namespace

InAutoWait::InAutoWait() {
  if (++g_scopes == 1) {
    if (Application* app = ui_GetApplication()) app->EnterWait();
  }
}

InAutoWait::~InAutoWait() {
  if (--g_scopes == 0) {
    if (Application* app = ui_GetApplication()) app->LeaveWait();
  }
}

std::int16_t InAutoWait::ScopeCount() { return g_scopes; }

InWaitDialog::InWaitDialog(Window* parent)
    : ModelessDialog(parent, ResId(DLG_WAIT)), m_text1(this, ResId(1)), m_text2(this, ResId(2)) {}

void IN_Wait(std::int32_t duration, Window* parent) {
  // A clock that does not jump: a wait across midnight lasts as long as any other.
  const auto start = std::chrono::steady_clock::now();
  InAutoWait scope;
  if (duration <= 0) return;
  std::unique_ptr<InWaitDialog> notice;
  if (parent) {
    notice.reset(ut_New(new InWaitDialog(parent), __FILE__, __LINE__));
    utc_String text;
    text.Printf(notice->GetText1().GetText().GetStr(), duration / 100);
    notice->GetText1().SetText(text);
    notice->Show();
  }
  const auto until = start + std::chrono::milliseconds(static_cast<std::int64_t>(duration) * 10);
  ui_ProcessPendingEvents();
  while (std::chrono::steady_clock::now() < until) {
    // A short sleep between rounds keeps the wait from spinning the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ui_ProcessPendingEvents();
  }
  if (notice) ut_RemoveNewBlock(notice.get());
}
