#include "toolkit/kx_action.h"

#include <unordered_map>

#include "base/ut_error.h"

namespace {

std::unordered_map<std::uint16_t, kx_ActionHandler>& Table() {
  static std::unordered_map<std::uint16_t, kx_ActionHandler> table;
  return table;
}

kx_ActionRunner g_runner = nullptr;

}  // namespace

void kx_RegisterAction(std::uint16_t id, kx_ActionHandler handler) {
  if (handler == nullptr) Table().erase(id);
  else Table()[id] = handler;
}

kx_ActionHandler kx_FindAction(std::uint16_t id) {
  const auto it = Table().find(id);
  return it == Table().end() ? nullptr : it->second;
}

void kx_SetActionRunner(kx_ActionRunner runner) { g_runner = runner; }

RC kx_RunAction(std::uint16_t id, std::int16_t mode, void* param1, std::int32_t param2, void* caller) {
  if (g_runner == nullptr) {
    static bool reported = false;
    return ut_NotWired("kx_RunAction (main window)", &reported);
  }
  return g_runner(id, mode, param1, param2, caller);
}
