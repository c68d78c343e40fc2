#include "vehicle/kxiden01_seams.h"

#include <map>

namespace {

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
