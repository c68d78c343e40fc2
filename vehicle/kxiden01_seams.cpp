#include "vehicle/kxiden01_seams.h"

#include <map>

#include "base/ut_error.h"

namespace {

kxiden01_ReportstatFn g_reportstat = nullptr;

std::map<std::uint16_t, kxiden01_SubDialogFn>& Table() {
  static std::map<std::uint16_t, kxiden01_SubDialogFn> table;
  return table;
}

}  // namespace

void kxiden01_WireSubDialog(std::uint16_t buttonId, kxiden01_SubDialogFn fn) {
  if (fn == nullptr) {
    Table().erase(buttonId);
  } else {
    Table()[buttonId] = fn;
  }
}

kxiden01_SubDialogFn kxiden01_FindSubDialog(std::uint16_t buttonId) {
  auto it = Table().find(buttonId);
  return it != Table().end() ? it->second : nullptr;
}

void kxiden01_WireReportstat(kxiden01_ReportstatFn fn) { g_reportstat = fn; }

RC kxiden01_CallReportstat(t_NdKVRRKAKT* tree, std::int16_t mode) {
  if (g_reportstat == nullptr) {
    static bool reported = false;
    return ut_NotWired("c_GlobalExportManager::CheckAndSetReportstat", &reported);
  }
  return g_reportstat(tree, mode);
}
