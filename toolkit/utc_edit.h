// The program's edit fields: the toolkit edits with chained links. Each
// field takes over the toolkit's get-focus, lose-focus and modify links,
// keeps the links it found there as its chained links and calls them after
// its own work; dialogs set the chained links through the field's setters
// (each returns the previous link). A locked field undoes every keystroke;
// a right-aligned field pads its text with leading blanks while it has no
// focus. The toolkit's saved value is the last accepted text.
#pragma once

#include <cstdint>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_edit.h"

// The shared behaviour of utc_Edit and utc_MultiLineEdit over their edit.
class utc_EditChain {
 public:
  explicit utc_EditChain(Edit& edit);
  utc_EditChain(const utc_EditChain&) = delete;
  utc_EditChain& operator=(const utc_EditChain&) = delete;

  // Sets the text as the last accepted one and pads it when right-aligned.
  void SetText(const String& text);
  bool SetLocked(bool locked);
  bool IsLocked() const { return m_locked; }
  bool SetRightAlign(bool rightAligned);
  bool IsRightAligned() const { return m_rightAligned; }
  Link SetGetFocusHdl(const Link& link);
  Link SetLoseFocusHdl(const Link& link);
  Link SetModifyHdl(const Link& link);

  std::int32_t GetFocusHandler(void* arg);
  std::int32_t LoseFocusHandler(void* arg);
  std::int32_t ModifyHandler(void* arg);
  void RefreshAlignment();

 private:
  Edit& m_edit;
  bool m_busy = false;
  bool m_rightAligned = false;
  bool m_locked = false;
  Link m_getFocusHdl;
  Link m_loseFocusHdl;
  Link m_modifyHdl;
};

// The style bit of a right-aligned field.
constexpr std::uint16_t UTC_EDIT_RIGHT = 0x400;

class utc_Edit : public Edit {
 public:
  utc_Edit(Window* parent, std::uint16_t style);
  utc_Edit(Window* parent, const ResId& id);
  ~utc_Edit() override;

  void SetText(const String& text) override { m_chain.SetText(text); }
  bool SetLocked(bool locked) { return m_chain.SetLocked(locked); }
  bool SetRightAlign(bool rightAligned) { return m_chain.SetRightAlign(rightAligned); }
  bool IsLocked() const { return m_chain.IsLocked(); }
  bool IsRightAligned() const { return m_chain.IsRightAligned(); }
  // The chained links (the toolkit's own links stay with the field).
  Link SetGetFocusHdl(const Link& link) { return m_chain.SetGetFocusHdl(link); }
  Link SetLoseFocusHdl(const Link& link) { return m_chain.SetLoseFocusHdl(link); }
  Link SetModifyHdl(const Link& link) { return m_chain.SetModifyHdl(link); }
  void RefreshAlignment() { m_chain.RefreshAlignment(); }

 private:
  utc_EditChain m_chain;
};

class utc_MultiLineEdit : public MultiLineEdit {
 public:
  utc_MultiLineEdit(Window* parent, std::uint16_t style);
  utc_MultiLineEdit(Window* parent, const ResId& id);
  ~utc_MultiLineEdit() override;

  void SetText(const String& text) override { m_chain.SetText(text); }
  bool SetLocked(bool locked) { return m_chain.SetLocked(locked); }
  bool SetRightAlign(bool rightAligned) { return m_chain.SetRightAlign(rightAligned); }
  Link SetGetFocusHdl(const Link& link) { return m_chain.SetGetFocusHdl(link); }
  Link SetLoseFocusHdl(const Link& link) { return m_chain.SetLoseFocusHdl(link); }
  Link SetModifyHdl(const Link& link) { return m_chain.SetModifyHdl(link); }
  void RefreshAlignment() { m_chain.RefreshAlignment(); }

 private:
  utc_EditChain m_chain;
};
