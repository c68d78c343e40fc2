#include "toolkit/utc_comb.h"

#include "base/ut_async.h"
#include "base/ut_trace.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"
#include "toolkit/utc_dlg.h"

namespace {

constexpr const char* kSource = "utc_comb";
constexpr std::uint16_t ACCEL_KEYS = 19804;
constexpr std::uint16_t ACCEL_LIST = 19805;
constexpr std::uint16_t FONT_LIST = 20206;
constexpr std::int32_t KIND_BUTTONCONTROL = 40;
constexpr std::int32_t KIND_LISTBOX_LISTFONT = 28;

void Trace(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "%s", text);
}

std::uint16_t FreeId(const utc_ControlList* list, std::uint16_t start) {
  std::uint16_t id = start;
  while (id > 1 && list->FindControl(id)) --id;
  return id;
}

}  // namespace

utc_ComboBox::ComboListBox::ComboListBox(Window* parent, std::uint32_t style, utc_ComboBox* owner)
    : ListBox(parent, style), m_owner(owner) {}

void utc_ComboBox::ComboListBox::KeyInput(const KeyEvent& event) {
  // Nothing chosen yet: the first arrow key chooses the first (or, going
  // up, the last) entry instead of moving past the highlighted one.
  const std::uint16_t code = event.GetKeyCode().GetCode();
  if ((code == KEY_DOWN || code == KEY_UP) && event.GetKeyCode().GetModifier() == 0 && GetSelectEntryCount() == 0 &&
      GetEntryCount() > 0) {
    SelectEntryPos(code == KEY_DOWN ? 0 : static_cast<std::uint16_t>(GetEntryCount() - 1));
    return;
  }
  m_selectedByKey = true;
  ListBox::KeyInput(event);
  m_selectedByKey = false;
}

void utc_ComboBox::ComboListBox::Select() {
  Trace("utc_ComboBox::Select Entry");
  if (!m_selectedByKey && m_owner) {
    if (m_owner->m_mode & COMBO_PERMANENT) {
      m_owner->m_reopen = true;
      m_owner->TakeSelection();
    } else {
      m_owner->GrabFocus();
    }
  }
  m_selectedByKey = false;
  Trace("utc_ComboBox::Select Exit");
}

utc_ComboBox::utc_ComboBox(Window* parent, std::uint16_t style) : utc_Edit(parent, style) { ut_LinkAsynchron(this); }

utc_ComboBox::utc_ComboBox(Window* parent, const ResId& id) : utc_Edit(parent, id) { ut_LinkAsynchron(this); }

utc_ComboBox::~utc_ComboBox() {
  ut_UnLinkAsynchron(this);
  RemoveAccels();
  // The list may outlive the box in the control list: it must not call back.
  if (m_controlList && m_list && m_controlList->FindControl(m_listId) == m_list) m_list->ForgetOwner();
}

void utc_ComboBox::RemoveAccels() {
  Application* app = ui_GetApplication();
  if (!app) return;
  if (m_keyAccel) app->RemoveAccel(m_keyAccel.get());
  if (m_listAccel) app->RemoveAccel(m_listAccel.get());
}

void utc_ComboBox::Init(utc_ControlList* controlList, const Link& keyLink) {
  m_listId = FreeId(controlList, 0x7FFF);
  m_buttonId = FreeId(controlList, static_cast<std::uint16_t>(m_listId - 1));
  m_keyHdl = keyLink;
  m_controlList = controlList;

  String block;
  GetRemoveHelpAttributes(this, block);
  String attributes;
  if (!block.IsEmpty()) GetAttributesForControl("COMBOBOX", block, attributes);
  bool sorted = false;
  if (!attributes.IsEmpty()) {
    const xub_StrLen lines = attributes.Search("$NUMLINES=");
    if (lines != STRING_NOTFOUND) m_lines = attributes.Copy(static_cast<xub_StrLen>(lines + 10)).ToUInt32();
    if (attributes.Search("$RIGHT") != STRING_NOTFOUND) SetRightAlign(true);
    sorted = attributes.Search("$SORT") != STRING_NOTFOUND;
    m_up = attributes.Search("$UP") != STRING_NOTFOUND;
  }
  std::int32_t listKind = KIND_LISTBOX;
  if (controlList->GetKindOfWindow(this) == KIND_COMBOBOX_LIST) {
    Font font;
    if (ui_GetFontRes(FONT_LIST, &font)) SetFont(font);
    listKind = KIND_LISTBOX_LISTFONT;
  }
  // A list row is the font's line with Qt's item padding; the frame adds the extra.
  const std::int32_t lineHeight = GetTextHeight() + 2;
  const std::int32_t extra = 4;

  m_list = ut_New(new ComboListBox(GetParent(), sorted ? RES_SORT : 0, this), __FILE__, __LINE__);
  controlList->Insert(ut_New(new utc_CtrlHook(m_list, m_listId, listKind), __FILE__, __LINE__));
  m_button = ut_New(new PushButton(GetParent()), __FILE__, __LINE__);
  controlList->Insert(ut_New(new utc_CtrlHook(m_button, m_buttonId, KIND_BUTTONCONTROL), __FILE__, __LINE__));

  m_list->SetFont(GetFont());
  m_list->SetPen(GetPen());
  m_list->SetHelpText(GetHelpText());
  m_list->SetHelpId(GetHelpId());
  m_list->SetSizePixel(Size{GetSizePixel().width, lineHeight * static_cast<std::int32_t>(m_lines) + extra});
  m_list->Hide();
  m_list->Disable();

  const std::int32_t h = GetSizePixel().height;
  m_button->SetSizePixel(Size{h * 4 / 5, h});
  m_button->SetSymbol(ButtonSymbol::ArrowDown);
  m_button->SetHelpText(GetHelpText());
  m_button->SetHelpId(GetHelpId());
  m_button->ToTop();
  m_button->Show();
  Place();

  m_button->SetClickHdl(tl_MakeLink<&utc_ComboBox::ButtonClickHandler>(this));
  Control& box = *this;
  m_getFocusHdl = box.SetGetFocusHdl(tl_MakeLink<&utc_ComboBox::GetFocusHandler>(this));
  m_loseFocusHdl = box.SetLoseFocusHdl(tl_MakeLink<&utc_ComboBox::LoseFocusHandler>(this));
  for (Control* part : {static_cast<Control*>(m_button), static_cast<Control*>(m_list)}) {
    part->SetGetFocusHdl(tl_MakeLink<&utc_ComboBox::GetFocusHandler>(this));
    part->SetLoseFocusHdl(tl_MakeLink<&utc_ComboBox::LoseFocusHandler>(this));
  }
  m_keyAccel = std::make_unique<Accelerator>(ResId(ACCEL_KEYS));
  m_listAccel = std::make_unique<Accelerator>(ResId(ACCEL_LIST));
  m_keyAccel->SetSelectHdl(tl_MakeLink<&utc_ComboBox::AccelHandler>(this));
  m_listAccel->SetSelectHdl(tl_MakeLink<&utc_ComboBox::AccelHandler>(this));
}

void utc_ComboBox::Place() {
  if (!m_list || !m_button) return;
  const Point pos = GetPosPixel();
  const Size size = GetSizePixel();
  if (m_listFollows) {
    m_list->SetSizePixel(Size{size.width, m_list->GetSizePixel().height});
    const std::int32_t y = m_up ? pos.y - m_list->GetSizePixel().height : pos.y + size.height;
    m_list->SetPosPixel(Point{pos.x, y});
  }
  m_button->SetPosPixel(Point{pos.x + size.width, pos.y});
}

void utc_ComboBox::Resize() { Place(); }
void utc_ComboBox::Move() { Place(); }

bool utc_ComboBox::IsListOpen() const { return m_list && m_list->IsVisible(); }

void utc_ComboBox::Post(void (utc_ComboBox::*step)()) {
  if (m_immediate) {
    (this->*step)();
    return;
  }
  const Link link = step == &utc_ComboBox::LocalDropDown ? tl_MakeLink<&utc_ComboBox::DeferredDropDown>(this)
                                                         : tl_MakeLink<&utc_ComboBox::DeferredCloseUp>(this);
  (void)ut_PostAsyncCall(link, nullptr);
}

std::int32_t utc_ComboBox::DeferredDropDown(void*) {
  LocalDropDown();
  return 0;
}

std::int32_t utc_ComboBox::DeferredCloseUp(void*) {
  LocalCloseUp();
  return 0;
}

void utc_ComboBox::ArrangeList(std::uint32_t count) {
  if (!m_list || !m_button || m_list->IsVisible() || AllowDropDown() == 0) return;
  Size size{GetSizePixel().width, m_list->GetSizePixel().height};
  const std::uint32_t entries = count == 0 ? m_list->GetEntryCount() : count;
  if (entries > m_lines) size.width = m_button->GetPosPixel().x + m_button->GetSizePixel().width - GetPosPixel().x;
  if (m_listFollows) m_list->SetSizePixel(size);
  String text = GetText();
  if (IsRightAligned()) text.EraseLeadingChars(' ');
  m_list->SetNoSelection();
  m_list->SelectEntry(text);
  // Above every control of the dialog, also those made after it.
  m_list->ToTop();
  m_controlList->Overlay(m_list, false);
  if (!m_list->IsVisible()) return;
  Post(&utc_ComboBox::LocalDropDown);
}

void utc_ComboBox::TakeSelection() {
  if (!m_list || !m_button) return;
  if (!m_list->IsVisible()) {
    Invalidate();
    m_button->Invalidate();
    return;
  }
  m_controlList->Overlay(m_list, true);
  if (m_list->GetSelectEntryCount() > 0) SetTextAndSelect(m_list->GetSelectEntry(0));
  Invalidate();
  m_button->Invalidate();
  Post(&utc_ComboBox::LocalCloseUp);
  if (m_mode != 0 && m_reopen) m_controlList->Overlay(m_list, false);
  m_reopen = false;
}

void utc_ComboBox::CloseOtherLists() {
  if (!m_controlList) return;
  for (std::uint32_t i = 0; i < m_controlList->Count(); ++i) {
    auto* entry = static_cast<utc_CtrlHook*>(m_controlList->GetObject(i));
    if (entry->kind != KIND_COMBOBOX_LIST && entry->kind != KIND_COMBOBOX) continue;
    auto* other = dynamic_cast<utc_ComboBox*>(entry->control);
    if (other && other != this && !(other->m_mode & COMBO_PERMANENT)) other->TakeSelection();
  }
}

void utc_ComboBox::LocalCloseUp() {
  Trace("utc_ComboBox::LocalCloseUp Entry");
  if (m_closeUpHdl.IsSet()) m_closeUpHdl.Call(this);
  else CloseUp();
  Trace("utc_ComboBox::LocalCloseUp Exit");
}

void utc_ComboBox::LocalDropDown() {
  if (m_dropDownHdl.IsSet()) m_dropDownHdl.Call(this);
  else DropDown();
}

void utc_ComboBox::DropDown() {}
void utc_ComboBox::CloseUp() {}

std::int32_t utc_ComboBox::AllowDropDown() { return m_allowDropDownHdl.IsSet() ? m_allowDropDownHdl.Call(this) : 1; }

Link utc_ComboBox::SetDropDownHdl(const Link& link) {
  Link previous = m_dropDownHdl;
  m_dropDownHdl = link;
  return previous;
}

Link utc_ComboBox::SetCloseUpHdl(const Link& link) {
  Link previous = m_closeUpHdl;
  m_closeUpHdl = link;
  return previous;
}

Link utc_ComboBox::SetAllowDropDownHdl(const Link& link) {
  Link previous = m_allowDropDownHdl;
  m_allowDropDownHdl = link;
  return previous;
}

std::uint32_t utc_ComboBox::SetMode(std::uint32_t mode) {
  const std::uint32_t previous = m_mode;
  m_mode = mode;
  return previous;
}

void utc_ComboBox::EnableAll(bool enable) {
  Enable(enable);
  if (m_button) m_button->Enable(enable);
  if (!enable && m_list) m_list->Disable();
}

void utc_ComboBox::ShowAll(bool show) {
  Show(show);
  if (m_button) m_button->Show(show);
  if (!show) {
    if (m_list) m_list->Hide();
  } else if (m_list && m_list->IsVisible() && (m_mode & COMBO_PERMANENT) && GetParent()) {
    GetParent()->Invalidate();
  }
}

std::uint16_t utc_ComboBox::InsertEntry(const String& text, std::int32_t pos) {
  if (!m_list) return LISTBOX_ENTRY_NOTFOUND;
  return m_list->InsertEntry(text, pos < 0 ? LISTBOX_APPEND : static_cast<std::uint16_t>(pos));
}

String utc_ComboBox::GetEntry(std::uint16_t pos) const { return m_list ? m_list->GetEntry(pos) : String(); }

std::uint16_t utc_ComboBox::GetEntryPos(const String& text) const {
  return m_list ? m_list->GetEntryPos(text) : LISTBOX_ENTRY_NOTFOUND;
}

std::uint16_t utc_ComboBox::GetEntryCount() const { return m_list ? m_list->GetEntryCount() : 0; }

void utc_ComboBox::ClearEntries() {
  if (m_list) m_list->Clear();
}

void utc_ComboBox::SelectEntry(const String& text, bool select) {
  if (!m_list) return;
  m_list->SelectEntry(text, select);
  if (select) utc_Edit::SetText(text);
}

void utc_ComboBox::SelectEntryPos(std::uint16_t pos, bool select) {
  if (!m_list) return;
  m_list->SelectEntryPos(pos, select);
  if (select) utc_Edit::SetText(m_list->GetEntry(pos));
}

void utc_ComboBox::SetTextAndSelect(const String& text) {
  utc_Edit::SetText(text);
  if (m_list) m_list->SelectEntry(text);
}

std::int32_t utc_ComboBox::ButtonClickHandler(Button*) {
  if (m_closedByFocus && m_controlList && m_controlList->GetLostFocusId() == m_listId) {
    GrabFocus();
  } else {
    CloseOtherLists();
    if (IsListOpen()) TakeSelection();
    else ArrangeList(0);
  }
  m_closedByFocus = false;
  return 0;
}

std::int32_t utc_ComboBox::GetFocusHandler(Control* part) {
  Trace("utc_ComboBox::GetFocusHandler Entry");
  RemoveAccels();
  Application* app = ui_GetApplication();
  if (app && m_listAccel && m_keyAccel) app->InsertAccel(part == m_list ? m_listAccel.get() : m_keyAccel.get());
  if (part == this) {
    Trace("Edit");
    m_getFocusHdl.Call(part);
    if (IsListOpen() && (m_mode & COMBO_PERMANENT)) m_list->GrabFocus();
  } else {
    Trace(part == m_list ? "Listbox" : "Button");
  }
  Trace("utc_ComboBox::GetFocusHandler Exit");
  return 0;
}

std::int32_t utc_ComboBox::LoseFocusHandler(Control* part) {
  Trace("utc_ComboBox::LoseFocusHandler Entry");
  if (part == m_list && !(m_mode & COMBO_PERMANENT)) {
    m_closedByFocus = true;
    TakeSelection();
  }
  RemoveAccels();
  if (part == this) m_loseFocusHdl.Call(part);
  Trace("utc_ComboBox::LoseFocusHandler Exit");
  return 0;
}

std::int32_t utc_ComboBox::AccelHandler(Accelerator* accel) {
  const std::uint16_t item = accel->GetCurItemId();
  switch (item) {
    case 3:
    case 4:
    case 10:
    case 11: {
      if (m_mode & COMBO_PERMANENT) {
        m_reopen = true;
        TakeSelection();
      }
      GrabFocus();
      if (m_keyHdl.Call(accel) != 0) return 1;
      if (Window* parent = GetParent()) parent->KeyInput(KeyEvent(0, accel->GetCurKeyCode()));
      return 1;
    }
    case 9:
    case 119:
      if (m_mode & COMBO_PERMANENT) {
        m_reopen = true;
        TakeSelection();
      } else {
        GrabFocus();
      }
      return 1;
    case 126:
    case 127:
      if (!IsListOpen()) {
        CloseOtherLists();
        ArrangeList(0);
      } else if (m_mode & COMBO_PERMANENT) {
        m_reopen = true;
        TakeSelection();
      } else {
        GrabFocus();
      }
      return 1;
    default:
      return 0;
  }
}
