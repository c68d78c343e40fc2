#include "toolkit/utc_edit.h"

#include <algorithm>

#include "platform/ui/ui_app.h"

namespace {

constexpr std::uint16_t MAX_PADDED = 255;

}  // namespace

utc_EditChain::utc_EditChain(Edit& edit) : m_edit(edit) {
  Control& control = edit;
  m_getFocusHdl = control.SetGetFocusHdl(tl_MakeLink<&utc_EditChain::GetFocusHandler>(this));
  m_loseFocusHdl = control.SetLoseFocusHdl(tl_MakeLink<&utc_EditChain::LoseFocusHandler>(this));
  m_modifyHdl = edit.Edit::SetModifyHdl(tl_MakeLink<&utc_EditChain::ModifyHandler>(this));
  m_edit.SaveValue();
  RefreshAlignment();
}

void utc_EditChain::SetText(const String& text) {
  m_edit.Edit::SetText(text);
  m_edit.SaveValue();
  RefreshAlignment();
}

bool utc_EditChain::SetLocked(bool locked) {
  const bool previous = m_locked;
  m_locked = locked;
  return previous;
}

bool utc_EditChain::SetRightAlign(bool rightAligned) {
  const bool previous = m_rightAligned;
  m_rightAligned = rightAligned;
  RefreshAlignment();
  return previous;
}

Link utc_EditChain::SetGetFocusHdl(const Link& link) {
  Link previous = m_getFocusHdl;
  m_getFocusHdl = link;
  return previous;
}

Link utc_EditChain::SetLoseFocusHdl(const Link& link) {
  Link previous = m_loseFocusHdl;
  m_loseFocusHdl = link;
  return previous;
}

Link utc_EditChain::SetModifyHdl(const Link& link) {
  Link previous = m_modifyHdl;
  m_modifyHdl = link;
  return previous;
}

std::int32_t utc_EditChain::GetFocusHandler(void* arg) {
  RefreshAlignment();
  m_getFocusHdl.Call(arg);
  m_edit.SetSelection(Selection(0, 0x7FFF));
  return 0;
}

std::int32_t utc_EditChain::LoseFocusHandler(void* arg) {
  m_loseFocusHdl.Call(arg);
  m_edit.SaveValue();
  RefreshAlignment();
  return 0;
}

std::int32_t utc_EditChain::ModifyHandler(void* arg) {
  if (!m_locked) {
    m_edit.SaveValue();
    m_modifyHdl.Call(arg);
    return 0;
  }
  if (m_busy) return 0;
  m_busy = true;
  const Selection selection = m_edit.GetSelection();
  m_edit.Edit::SetText(m_edit.GetSavedValue());
  if (Application* app = ui_GetApplication()) app->Beep();
  m_edit.SetSelection(selection);
  m_edit.ClearModifyFlag();
  m_busy = false;
  return 0;
}

void utc_EditChain::RefreshAlignment() {
  if (!m_rightAligned) return;
  const String& text = m_edit.GetSavedValue();
  if (m_edit.HasFocus() || text.IsEmpty()) {
    m_edit.Edit::SetText(text);
    return;
  }
  const std::int32_t blank = std::max<std::int32_t>(1, m_edit.GetTextWidth(" "));
  const std::int32_t usable = m_edit.GetOutputSizePixel().width - blank + 1;
  std::int32_t n = usable - m_edit.GetTextWidth(text);
  if (n > 0) n /= blank;
  if (n < 0) {
    m_edit.Edit::SetText(text);
    return;
  }
  // At most so many blanks that the text, less the three taken off below,
  // stays within 256 characters however wide the field is.
  n = std::min<std::int32_t>(n, std::max<std::int32_t>(0, MAX_PADDED + 1 + 3 - text.Len()));
  String padded = text;
  padded.Insert(String().Expand(static_cast<xub_StrLen>(n), ' '), 0);
  while (m_edit.GetTextWidth(padded) < usable && padded.Len() <= MAX_PADDED) padded.Insert(' ', 0);
  padded.Erase(0, static_cast<xub_StrLen>(std::min<std::int32_t>(n, 3)));
  m_edit.Edit::SetText(padded);
}

utc_Edit::utc_Edit(Window* parent, std::uint16_t style) : Edit(parent), m_chain(*this) {
  if (style & UTC_EDIT_RIGHT) m_chain.SetRightAlign(true);
}

utc_Edit::utc_Edit(Window* parent, const ResId& id) : Edit(parent, id), m_chain(*this) {}

utc_Edit::~utc_Edit() = default;

utc_MultiLineEdit::utc_MultiLineEdit(Window* parent, std::uint16_t style) : MultiLineEdit(parent), m_chain(*this) {
  if (style & UTC_EDIT_RIGHT) m_chain.SetRightAlign(true);
}

utc_MultiLineEdit::utc_MultiLineEdit(Window* parent, const ResId& id) : MultiLineEdit(parent, id), m_chain(*this) {}

utc_MultiLineEdit::~utc_MultiLineEdit() = default;
