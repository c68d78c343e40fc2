#include "toolkit/utc_power.h"

#include <cstdint>
#include <vector>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_app.h"

namespace {

// A new accelerator from the resource, in the application's active list.
std::unique_ptr<Accelerator> LoadAccel(std::uint16_t id, const Link& handler) {
  std::unique_ptr<Accelerator> accel(ut_New(new Accelerator(ResId(id)), __FILE__, __LINE__));
  if (ut_OutOfMemory != 0) return accel;
  accel->SetSelectHdl(handler);
  if (Application* app = ui_GetApplication()) app->InsertAccel(accel.get());
  return accel;
}

void RemoveAccel(std::unique_ptr<Accelerator>& accel) {
  if (!accel) return;
  if (Application* app = ui_GetApplication()) app->RemoveAccel(accel.get());
  ut_RemoveNewBlock(accel.get());
  accel.reset();
}

bool HasSelection(const ListBox* box) { return box->GetEntryCount() > 0 && box->GetSelectEntryCount() > 0; }

}  // namespace

utc_PowerTypeEdit::utc_PowerTypeEdit(Window* parent, std::uint16_t style, ListBox* partner, Button* addButton,
                                     Button* removeButton, std::uint16_t accelId, bool autoButtons)
    : utc_Edit(parent, style) {
  SetUp(partner, addButton, removeButton, accelId, autoButtons);
}

utc_PowerTypeEdit::utc_PowerTypeEdit(Window* parent, const ResId& id, ListBox* partner, Button* addButton,
                                     Button* removeButton, std::uint16_t accelId, bool autoButtons)
    : utc_Edit(parent, id) {
  SetUp(partner, addButton, removeButton, accelId, autoButtons);
}

utc_PowerTypeEdit::~utc_PowerTypeEdit() {
  ut_UnLinkAsynchron(this);
  RemoveAccel(m_accel);
}

void utc_PowerTypeEdit::SetUp(ListBox* partner, Button* addButton, Button* removeButton, std::uint16_t accelId,
                              bool autoButtons) {
  ut_LinkAsynchron(this);
  m_taken = false;
  m_partner = partner;
  m_addButton = addButton;
  m_removeButton = removeButton;
  m_accelId = accelId;
  m_autoButtons = autoButtons;
  m_modifyHdl = utc_Edit::SetModifyHdl(tl_MakeLink<&utc_PowerTypeEdit::ModifyHandler>(this));
  for (Button* button : {addButton, removeButton}) {
    if (button) button->SetClickHdl(tl_MakeLink<&utc_PowerTypeEdit::ButtonHandler>(this));
  }
  Control& control = *this;
  m_getFocusHdl = control.SetGetFocusHdl(tl_MakeLink<&utc_PowerTypeEdit::GetFocusHandler>(this));
  m_loseFocusHdl = control.SetLoseFocusHdl(tl_MakeLink<&utc_PowerTypeEdit::LoseFocusHandler>(this));
  if (partner) {
    m_partnerDoubleClickHdl = partner->SetDoubleClickHdl(tl_MakeLink<&utc_PowerTypeEdit::PartnerDoubleClick>(this));
    m_partnerSelectHdl = partner->SetSelectHdl(tl_MakeLink<&utc_PowerTypeEdit::PartnerSelected>(this));
    PostUpdate();
  } else if (removeButton) {
    removeButton->Disable();
  }
}

Link utc_PowerTypeEdit::SetModifyHdl(const Link& link) {
  Link previous = m_modifyHdl;
  m_modifyHdl = link;
  return previous;
}

Link utc_PowerTypeEdit::SetFullHdl(const Link& link) {
  Link previous = m_fullHdl;
  m_fullHdl = link;
  return previous;
}

Link utc_PowerTypeEdit::SetTransferHdl(const Link& link) {
  Link previous = m_transferHdl;
  m_transferHdl = link;
  return previous;
}

void utc_PowerTypeEdit::PostUpdate() {
  (void)ut_PostAsyncCall(tl_MakeLink<&utc_PowerTypeEdit::DeferredUpdate>(this), nullptr);
}

std::int32_t utc_PowerTypeEdit::DeferredUpdate(void*) {
  UpdateButtons();
  return 0;
}

void utc_PowerTypeEdit::UpdateButtons() {
  if (!m_partner || !m_autoButtons) return;
  if (m_removeButton) m_removeButton->Enable(HasSelection(m_partner));
  if (m_addButton) m_addButton->Enable(!GetText().IsEmpty());
}

void utc_PowerTypeEdit::Add() {
  if (!m_partner) return;
  if (m_transferHdl.IsSet()) m_transferHdl.Call(this);
  else m_partner->InsertEntry(GetText());
  m_taken = true;
  SetSelection(Selection(0, 0x7FFF));
}

void utc_PowerTypeEdit::Remove() {
  if (!m_partner || m_partner->GetSelectEntryCount() == 0) return;
  if (m_transferHdl.IsSet()) m_transferHdl.Call(m_partner);
  else m_partner->RemoveEntry(m_partner->GetSelectEntryPos(0));
}

std::int32_t utc_PowerTypeEdit::ModifyHandler(void* arg) {
  m_modifyHdl.Call(arg);
  if (IsLocked()) return 0;
  m_taken = false;
  if (GetText().Len() >= GetMaxTextLen()) {
    m_taken = true;
    if (m_fullHdl.IsSet()) {
      m_fullHdl.Call(this);
    } else if (m_partner) {
      m_partner->InsertEntry(GetText());
      SetSelection(Selection(0, 0x7FFF));
    }
  }
  UpdateButtons();
  return 0;
}

void utc_PowerTypeEdit::DropAccel() { RemoveAccel(m_accel); }

std::int32_t utc_PowerTypeEdit::GetFocusHandler(void* arg) {
  if (m_accelId != 0) {
    DropAccel();
    m_accel = LoadAccel(m_accelId, tl_MakeLink<&utc_PowerTypeEdit::AccelHandler>(this));
  }
  m_taken = true;
  UpdateButtons();
  return m_getFocusHdl.Call(arg);
}

std::int32_t utc_PowerTypeEdit::LoseFocusHandler(void* arg) {
  DropAccel();
  return m_loseFocusHdl.Call(arg);
}

std::int32_t utc_PowerTypeEdit::AccelHandler(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  if (item == POWER_ADD && m_partner) {
    Add();
  } else if (item == POWER_REMOVE && m_partner) {
    m_partner->SelectEntry(GetText());
    Remove();
  }
  PostUpdate();
  return item == POWER_ADD || item == POWER_REMOVE ? 1 : 0;
}

std::int32_t utc_PowerTypeEdit::ButtonHandler(Button* button) {
  if (m_partner) {
    if (button == m_addButton) Add();
    else if (button == m_removeButton) Remove();
  }
  PostUpdate();
  return 0;
}

std::int32_t utc_PowerTypeEdit::PartnerDoubleClick(ListBox* box) {
  if (m_partner && box && box->GetSelectEntryCount() > 0) Remove();
  m_partnerDoubleClickHdl.Call(box);
  PostUpdate();
  return 0;
}

std::int32_t utc_PowerTypeEdit::PartnerSelected(void* arg) {
  m_partnerSelectHdl.Call(arg);
  UpdateButtons();
  return 0;
}

utc_PowerSelectBox::utc_PowerSelectBox(Window* parent, std::uint32_t style, ListBox* partner, Button* moveButton,
                                       std::uint16_t accelId, bool autoButton)
    : MultiListBox(parent, style) {
  SetUp(partner, moveButton, accelId, autoButton);
}

utc_PowerSelectBox::utc_PowerSelectBox(Window* parent, const ResId& id, ListBox* partner, Button* moveButton,
                                       std::uint16_t accelId, bool autoButton)
    : MultiListBox(parent, id) {
  SetUp(partner, moveButton, accelId, autoButton);
}

utc_PowerSelectBox::~utc_PowerSelectBox() {
  ut_UnLinkAsynchron(this);
  RemoveAccel(m_accel);
}

void utc_PowerSelectBox::SetUp(ListBox* partner, Button* moveButton, std::uint16_t accelId, bool autoButton) {
  ut_LinkAsynchron(this);
  m_partner = partner;
  m_button = moveButton;
  m_accelId = accelId;
  m_autoButton = autoButton;
  if (moveButton) moveButton->SetClickHdl(tl_MakeLink<&utc_PowerSelectBox::ButtonClicked>(this));
  Control& control = *this;
  m_getFocusHdl = control.SetGetFocusHdl(tl_MakeLink<&utc_PowerSelectBox::GetFocusHandler>(this));
  m_loseFocusHdl = control.SetLoseFocusHdl(tl_MakeLink<&utc_PowerSelectBox::LoseFocusHandler>(this));
  m_doubleClickHdl = ListBox::SetDoubleClickHdl(tl_MakeLink<&utc_PowerSelectBox::DoubleClicked>(this));
  m_selectHdl = ListBox::SetSelectHdl(tl_MakeLink<&utc_PowerSelectBox::Selected>(this));
  PostUpdate();
  m_modified = false;
  m_markPartner = false;
}

ListBox* utc_PowerSelectBox::SetPartner(ListBox* partner) {
  ListBox* previous = m_partner;
  m_partner = partner;
  UpdateButton();
  return previous;
}

Button* utc_PowerSelectBox::SetButton(Button* button) {
  Button* previous = m_button;
  m_button = button;
  if (button) button->SetClickHdl(tl_MakeLink<&utc_PowerSelectBox::ButtonClicked>(this));
  UpdateButton();
  return previous;
}

Link utc_PowerSelectBox::SetSelectHdl(const Link& link) {
  Link previous = m_selectHdl;
  m_selectHdl = link;
  UpdateButton();
  return previous;
}

Link utc_PowerSelectBox::SetMoveHdl(const Link& link) {
  Link previous = m_moveHdl;
  m_moveHdl = link;
  UpdateButton();
  return previous;
}

void utc_PowerSelectBox::PostUpdate() {
  (void)ut_PostAsyncCall(tl_MakeLink<&utc_PowerSelectBox::DeferredUpdate>(this), nullptr);
}

std::int32_t utc_PowerSelectBox::DeferredUpdate(void*) {
  UpdateButton();
  return 0;
}

void utc_PowerSelectBox::UpdateButton() {
  if (m_button && m_autoButton) m_button->Enable(HasSelection(this));
}

void utc_PowerSelectBox::RemoveEntry(std::uint16_t pos) {
  ListBox::RemoveEntry(pos);
  UpdateButton();
  m_modified = true;
}

void utc_PowerSelectBox::MoveSelected() {
  if (!m_partner || GetSelectEntryCount() == 0) return;
  m_modified = true;
  if (m_markPartner) {
    if (auto* partner = dynamic_cast<utc_PowerSelectBox*>(m_partner)) partner->m_modified = true;
  }
  std::vector<std::uint16_t> selected;
  for (std::uint16_t i = 0; i < GetSelectEntryCount(); ++i) selected.push_back(GetSelectEntryPos(i));
  // From the last selected entry back, so the positions still ahead stay valid.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const String text = GetEntry(*it);
    if (text.IsEmpty()) continue;
    std::int32_t moved = 1;
    if (m_moveHdl.IsSet()) moved = m_moveHdl.Call(reinterpret_cast<void*>(static_cast<std::uintptr_t>(*it)));
    else m_partner->InsertEntry(text);
    if (moved != 0) RemoveEntry(*it);
  }
  PostUpdate();
}

void utc_PowerSelectBox::DropAccel() { RemoveAccel(m_accel); }

std::int32_t utc_PowerSelectBox::GetFocusHandler(void* arg) {
  if (m_accelId != 0) {
    DropAccel();
    m_accel = LoadAccel(m_accelId, tl_MakeLink<&utc_PowerSelectBox::AccelHandler>(this));
  }
  UpdateButton();
  return m_getFocusHdl.Call(arg);
}

std::int32_t utc_PowerSelectBox::LoseFocusHandler(void* arg) {
  DropAccel();
  return m_loseFocusHdl.Call(arg);
}

std::int32_t utc_PowerSelectBox::AccelHandler(Accelerator* accel) {
  const bool move = accel->GetCurItemId() == POWER_MOVE;
  if (move) MoveSelected();
  PostUpdate();
  return move ? 1 : 0;
}

std::int32_t utc_PowerSelectBox::ButtonClicked(Button* button) {
  if (m_partner && button == m_button) MoveSelected();
  return 0;
}

std::int32_t utc_PowerSelectBox::DoubleClicked(ListBox* box) {
  if (m_partner && box) MoveSelected();
  return m_doubleClickHdl.Call(box);
}

std::int32_t utc_PowerSelectBox::Selected(ListBox* box) {
  UpdateButton();
  return m_selectHdl.Call(box);
}

void uCenterDialog(Window* dialog, Window* reference, Window* bar) {
  if (!dialog) {
    ut_ParameterError("utc_dlg", "uCenterDialog", __LINE__);
    return;
  }
  Window* ref = reference ? reference : dialog->GetParent();
  if (!ref) return;
  const Size refSize = ref->GetSizePixel();
  const Point refPos = ref->GetPosPixel();
  const Size size = dialog->GetSizePixel();
  std::int32_t height = refSize.height;
  if (bar) height -= bar->GetSizePixel().height;
  auto x = static_cast<std::int16_t>(static_cast<std::int16_t>(refSize.width - size.width) / 2 + refPos.x);
  auto y = static_cast<std::int16_t>(static_cast<std::int16_t>(height - size.height) / 2 + refPos.y);
  dialog->SetPosPixel(Point{x < 0 ? 0 : x, y < 0 ? 0 : y});
}
