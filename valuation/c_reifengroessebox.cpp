#include "valuation/c_reifengroessebox.h"

#include <algorithm>
#include <string>

#include "base/utc_string.h"
#include "casestore/kxg_fields.h"
#include "platform/ui/ui_app.h"
#include "valuation/c_reifenkatalog.h"

namespace {

// The hint shown when nothing completes a typed text.
constexpr std::uint16_t kHintTexts = 4450;
constexpr std::uint16_t kNoMatchHint = 30;

// What the user typed last in any of the boxes (without the completion):
// a backspace over a completed tail is told from it.
String& TypedMemory() {
  static String typed;
  return typed;
}

String Upper(const String& text) {
  utc_String upper{text};
  return upper.ToUpper();
}

}  // namespace

c_AutoEditExtComboBox::c_AutoEditExtComboBox(Window* parent, const ResId& id, utc_Grid* grid)
    : utc_ComboBox(parent, id), m_grid(grid), m_parent(parent) {}

c_UIOComboBox::c_UIOComboBox(Window* parent, const ResId& id, utc_Grid* grid)
    : c_AutoEditExtComboBox(parent, id, grid), m_statusLine(Kxg_GetHptTitelFenster()) {
  m_previousModify = SetModifyHdl(tl_MakeLink<&c_UIOComboBox::AutoCompleteModify>(this));
}

String c_UIOComboBox::Complete(const String& prefix) {
  const std::uint16_t count = GetEntryCount();
  if (count == 0) return String();
  const std::string wanted = Upper(prefix).Std();
  for (std::uint16_t i = 0; i < count; ++i) {
    const String entry = GetEntry(i);
    if (Upper(entry).Std().compare(0, wanted.size(), wanted) == 0) return entry;
  }
  return prefix;
}

std::int32_t c_UIOComboBox::AutoCompleteModify(void* box) {
  (void)m_previousModify.Call(box);
  String hint;
  if (box != nullptr) {
    std::string typed = GetText().Std();
    const Selection selection = GetSelection();
    // A backspace over the completed tail left the typed text as it was
    // (spelled as the entry spells it): it takes one more character.
    if (!typed.empty() && Upper(String(typed)) == Upper(TypedMemory()) &&
        std::min(selection.min, selection.max) >= static_cast<std::int32_t>(typed.size()))
      typed.pop_back();
    typed.erase(0, typed.find_first_not_of(' ') == std::string::npos ? typed.size() : typed.find_first_not_of(' '));
    if (!typed.empty()) {
      const String completed = Complete(String(typed));
      if (completed.Std().empty()) {
        hint = utc_String(kHintTexts, kNoMatchHint);
        if (Application* app = ui_GetApplication()) app->Beep();
      } else {
        SetTextAndSelect(completed);
        const auto length = static_cast<std::int32_t>(completed.Std().size());
        const auto from = static_cast<std::int32_t>(typed.size());
        SetSelection(from != length ? Selection(from, length) : Selection(length, length));
      }
    }
    TypedMemory() = String(typed);
  }
  if (m_statusLine != nullptr) m_statusLine->SetText(hint);
  return 0;
}

String c_UIOComboBoxReifenGroesse::Complete(const String& prefix) {
  if (m_katalog == nullptr) return String();
  (void)m_katalog->Kx_Laden();
  const t_KVRRMREI* tyre = m_katalog->Kx_SucheGroesse(prefix);
  return tyre != nullptr ? Kx_ReifenText(tyre) : String();
}
