#include "repair/c_dlg_kxilnm04.h"

#include <string>

#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "repair/c_kxilndata.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"

namespace {

constexpr std::uint16_t kDialog = 4755;
constexpr std::uint16_t kTexts = 4955;
// Kind codes of the control list that have no toolkit constant.
constexpr std::int32_t KIND_CANCELBUTTON = 37, KIND_OKBUTTON = 39;

enum class Type { OK, Cancel, Push, Text, List };

// Controls of each kind with their place: kind, id, type, x, y, width,
// height; id 0 is the dialog itself.
struct t_Place {
  std::int32_t kind;
  std::uint16_t id;
  Type type;
  int x, y, w, h;
};
constexpr t_Place kLayout[] = {
    {2, 0, Type::Text, 0, 0, 450, 350},     {2, 41, Type::List, 10, 46, 430, 210}, {2, 30, Type::OK, 198, 300, 84, 24},
    {2, 45, Type::Text, 10, 5, 430, 40},    {2, 46, Type::Text, 10, 260, 430, 40}, {5, 0, Type::Text, 0, 0, 400, 180},
    {5, 45, Type::Text, 10, 30, 380, 65},   {5, 32, Type::Push, 10, 110, 105, 24}, {5, 30, Type::OK, 145, 110, 105, 24},
    {5, 31, Type::Cancel, 280, 110, 105, 24},
};

}  // namespace

c_dlg_kxilnm04_HinweisMaske::c_dlg_kxilnm04_HinweisMaske(Window* parent, c_kxilnDATA* data,
                                                         const t_NdKVRRKAKT* tree, std::int32_t kind)
    : ModalDialog(parent, ResId(kDialog)), m_data(data), m_tree(tree), m_kind(kind) {}

std::int16_t c_dlg_kxilnm04_HinweisMaske::Execute() {
  BuildMask();
  return ModalDialog::Execute();
}

void c_dlg_kxilnm04_HinweisMaske::BuildMask() {
  for (const t_Place& p : kLayout) {
    if (p.kind != m_kind) continue;
    const Point pos{p.x, p.y};
    const Size size{p.w, p.h};
    if (p.id == 0) {
      SetSizePixel(size);
      continue;
    }
    Window* control = nullptr;
    std::int32_t kind = KIND_PUSHBUTTON;
    switch (p.type) {
      case Type::OK: control = new PushButton(this); kind = KIND_OKBUTTON; break;
      case Type::Cancel: control = new PushButton(this); kind = KIND_CANCELBUTTON; break;
      case Type::Push: control = new PushButton(this); break;
      case Type::Text: control = new FixedText(this); kind = KIND_FIXEDTEXT; break;
      case Type::List: control = new ListBox(this); kind = KIND_LISTBOX; break;
    }
    control->SetPosSizePixel(pos, size);
    control->Show();
    if (p.type == Type::OK || p.type == Type::Cancel || p.type == Type::Push)
      static_cast<Button*>(control)->SetClickHdl(tl_MakeLink<&c_dlg_kxilnm04_HinweisMaske::ButtonClick>(this));
    m_controls.Insert(new utc_CtrlHook(control, p.id, kind));
  }
  m_controls.Complete(ID_OK, nullptr, 1, this);
  const auto text = [&](std::uint16_t id, std::uint16_t item) {
    if (Window* w = m_controls.FindControl(id)) w->SetText(String(res_String(kTexts, item)));
  };
  if (m_kind == KIND_HINTS) {
    Window::SetText(String(res_String(kTexts, 29)));
    text(ID_OK, 33);
    text(ID_TEXT, 30);
    text(ID_NOTE, 31);
    auto* list = static_cast<ListBox*>(m_controls.FindControl(ID_LIST));
    std::string hints = m_data ? m_data->Settings().hintText : std::string();
    std::size_t from = 0;
    while (from < hints.size()) {
      std::size_t to = hints.find('\n', from);
      if (to == std::string::npos) to = hints.size();
      std::string line = hints.substr(from, to - from);
      for (std::size_t tab; (tab = line.find('\t')) != std::string::npos;) line.replace(tab, 1, "    ");
      (void)list->InsertEntry(String(line));
      from = to + 1;
    }
  } else if (m_kind == KIND_NO_VEHICLE) {
    Window::SetText(String(res_String(kTexts, 40)));
    text(ID_TEXT, 41);
    text(ID_OK, 42);
    text(ID_OTHER, 43);
    text(ID_CANCEL, 44);
    // Specifying by hand is offered only for a case typed in by hand of
    // the vehicle kinds whose repair vehicle the user may choose.
    const auto* fh = m_tree ? gz_Row<t_KVRRKAFH>(m_tree->pHeads[GZ_KVRRKAFH]) : nullptr;
    const bool byHand = m_tree && m_tree->pData && (m_tree->pData->KAKT_ERF[0] == ' ' || m_tree->pData->KAKT_ERF[0] == '\0') && fh &&
                        (fh->KAFH_FZA_MA == 5 || fh->KAFH_FZA_MA == 8);
    m_controls.FindControl(ID_OK)->Enable(byHand);
  }
}

std::int32_t c_dlg_kxilnm04_HinweisMaske::ButtonClick(Button* button) {
  switch (m_controls.GetId(button)) {
    case ID_OK: EndDialog(0); break;
    case ID_CANCEL: EndDialog(2); break;
    case ID_OTHER: EndDialog(10); break;
    default: break;
  }
  return 0;
}
