#include "base/in_errorbox.h"

#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {
constexpr std::uint16_t kTitleList = 16403;
constexpr std::uint16_t kTitleItem = 1;
}  // namespace

void IN_ErrorBox(std::uint16_t style, const std::string& text) {
  (void)ui_ShowBox(BoxKind::Error, style, res_String(kTitleList, kTitleItem), text);
}

void IN_ErrorBox(std::uint16_t style, std::uint16_t list, std::uint16_t item) {
  IN_ErrorBox(style, res_String(list, item));
}
