#include "toolkit/utc_dlg.h"

#include "base/ut_error.h"
#include "platform/ui/ui_window.h"

namespace {

constexpr const char* kSource = "utc_dlg";

String WithoutBlanks(const String& text) {
  String out = text;
  out.EraseAllChars(' ');
  return out;
}

}  // namespace

void SplitHelpText(const String& help, String* text, String* block) {
  *text = help;
  *block = String();
  const xub_StrLen a = help.Search("/*");
  if (a == STRING_NOTFOUND) return;
  const xub_StrLen b = help.Search("*/", static_cast<xub_StrLen>(a + 2));
  if (b == STRING_NOTFOUND) return;
  *block = WithoutBlanks(help.Copy(static_cast<xub_StrLen>(a + 2), static_cast<xub_StrLen>(b - a - 2)));
  block->Upper();
  text->Erase(a, static_cast<xub_StrLen>(b - a + 2));
}

void GetRemoveHelpAttributes(Window* control, String& block) {
  block = String();
  if (!control) {
    ut_ParameterError(kSource, "GetRemoveHelpAttributes", __LINE__);
    return;
  }
  String help;
  SplitHelpText(control->GetHelpText(), &help, &block);
  if (block.Len() != 0 || help != control->GetHelpText()) control->SetHelpText(help);
}

void GetAttributesForControl(const String& kind, const String& block, String& attributes) {
  attributes = String();
  xub_StrLen p = block.Search("$CONTROL");
  if (p == STRING_NOTFOUND) {
    ut_ParameterError(kSource, "GetAttributesForControl", __LINE__);
    return;
  }
  while (p != STRING_NOTFOUND) {
    const xub_StrLen e = block.Search('=', static_cast<xub_StrLen>(p + 2));
    if (e == STRING_NOTFOUND) return;
    const xub_StrLen k = block.Search('[', static_cast<xub_StrLen>(e + 1));
    if (k == STRING_NOTFOUND) return;
    if (WithoutBlanks(block.Copy(static_cast<xub_StrLen>(e + 1), static_cast<xub_StrLen>(k - e - 1))) == kind) {
      const xub_StrLen c = block.Search(']', static_cast<xub_StrLen>(k + 1));
      if (c != STRING_NOTFOUND) {
        attributes = WithoutBlanks(block.Copy(static_cast<xub_StrLen>(k + 1), static_cast<xub_StrLen>(c - k - 1)));
      }
      return;
    }
    p = block.Search("$CONTROL", static_cast<xub_StrLen>(e + 1));
  }
}
