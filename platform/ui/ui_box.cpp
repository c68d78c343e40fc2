#include "platform/ui/ui_box.h"

#include <cstdio>

// Headless form of the boxes; the Qt form replaces the body of ui_ShowBox
// when a GUI application exists.
namespace {

std::int16_t SafeAnswer(std::uint16_t style) {
  switch (style) {
    case BOX_OK: return BOXRET_OK;
    case BOX_YES_NO: return BOXRET_NO;
    default: return BOXRET_CANCEL;
  }
}

const char* KindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Info: return "info";
    case BoxKind::Error: return "error";
    case BoxKind::Warning: return "warning";
    case BoxKind::Query: return "query";
  }
  return "box";
}

}  // namespace

std::int16_t ui_ShowBox(BoxKind kind, std::uint16_t style, const std::string& title,
                        const std::string& text) {
  std::fprintf(stderr, "kx %s: %s%s%s\n", KindName(kind), title.c_str(), title.empty() ? "" : ": ",
               text.c_str());
  return SafeAnswer(style);
}

bool ui_HasGui() { return false; }

void ui_ProcessPendingEvents() {}
