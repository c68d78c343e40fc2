#include "vehicle/vin_listboxinfo.h"

#include <cstdio>
#include <string>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"

namespace {

constexpr std::int32_t KIND_FRAME = 22, KIND_TEXT = 23, KIND_SECOND = 24, KIND_LIST = 28, KIND_OK = 39;

}  // namespace

ListboxInfoVin::ListboxInfoVin(Window* parent, Window* statusBar)
    : ModalDialog(parent, ResId(VIN_LISTBOX_DIALOG_RES)), m_statusBar(statusBar) {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  add(new GroupBox(this, ResId(ID_FRAME)), ID_FRAME, KIND_FRAME);
  add(new OKButton(this, ResId(ID_OK)), ID_OK, KIND_OK);
  add(new FixedText(this, ResId(ID_HEAD)), ID_HEAD, KIND_TEXT);
  add(new FixedText(this, ResId(ID_SECOND)), ID_SECOND, KIND_SECOND);
  add(new FixedText(this, ResId(ID_INFO)), ID_INFO, KIND_TEXT);
  add(new FixedText(this, ResId(ID_HINT)), ID_HINT, KIND_TEXT);
  add(new ListBox(this, ResId(ID_LIST)), ID_LIST, KIND_LIST);
  SetText(TitleOf(parent));
  GetControl(ID_HINT)->Show(m_statusBar != nullptr);
  m_controls.Complete(ID_LIST, nullptr, 1, this);
}

ListboxInfoVin::~ListboxInfoVin() = default;

String ListboxInfoVin::TitleOf(const Window* parent) {
  if (parent == nullptr) return String("CVII:KT Info (KKTINF01)");
  const std::string title = parent->GetText().Std();
  const std::size_t open = title.find('(');
  if (open == std::string::npos) return String(title + " (KKTINF01)");
  std::string out = title.substr(0, open) + "(KKTINF01)";
  const std::size_t close = title.find(')', open);
  if (close != std::string::npos) out += title.substr(close + 1);
  return String(out);
}

String ListboxInfoVin::RowText(std::uint8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t subType,
                               std::int16_t variant, std::int16_t build) {
  char row[48];
  std::snprintf(row, sizeof row, " %02d %03d %03d %03d %04d %04d", kind, make, mainType, subType, variant, build);
  return String(row);
}

ListBox* ListboxInfoVin::List() const { return static_cast<ListBox*>(GetControl(ID_LIST)); }

void ListboxInfoVin::SetHeadText(const String& text) { GetControl(ID_HEAD)->SetText(text); }

void ListboxInfoVin::SetInfoText(const String& text) { GetControl(ID_INFO)->SetText(text); }

void ListboxInfoVin::Move(std::uint16_t id, std::int32_t dy) {
  Window* control = GetControl(id);
  const Point pos = control->GetPosPixel();
  control->SetPosPixel(Point{pos.x, pos.y + dy});
}

void ListboxInfoVin::CompactLayout() {
  Move(ID_HEAD, 10);
  Move(ID_SECOND, 25);
  GetControl(ID_INFO)->Disable();
  GetControl(ID_INFO)->Hide();
  Move(ID_LIST, 25);
  Move(ID_HINT, -25);
}

void ListboxInfoVin::AddEntry(std::uint8_t kind, std::int16_t make, std::int16_t mainType, std::int16_t subType,
                              std::int16_t variant, std::int16_t build) {
  (void)List()->InsertEntry(RowText(kind, make, mainType, subType, variant, build));
}

std::uint16_t ListboxInfoVin::GetEntryCount() const { return List()->GetEntryCount(); }

std::int32_t ListboxInfoVin::GetSelectedEntry() const {
  return List()->GetSelectEntryCount() == 0 ? -1 : static_cast<std::int32_t>(List()->GetSelectEntryPos());
}

void ListboxInfoVin::SelectEntry(std::uint16_t pos) { List()->SelectEntryPos(pos); }
