// Single-line and multi-line edits. Modify runs for every change the user
// makes (typing, deleting, pasting), never for SetText.
#pragma once

#include "platform/ui/ui_window.h"

// The maximum text length of an edit without limit.
constexpr std::uint16_t EDIT_NOLIMIT = 0xFFFF;

struct Selection {
  std::int32_t min = 0;  // where the selection starts
  std::int32_t max = 0;  // where it ends, the cursor position
  Selection() = default;
  Selection(std::int32_t a, std::int32_t b) : min(a), max(b) {}
  bool operator==(const Selection&) const = default;
};

class Edit : public Control {
 public:
  // style: RES_* bits (alignment, READONLY, PASSWORD, BORDER).
  explicit Edit(Window* parent, std::uint32_t style = 0);
  Edit(Window* parent, const ResId& id);
  ~Edit() override;

  void SetText(const String& text) override;
  String GetText() const override;

  // Positions beyond the end count as the end.
  void SetSelection(const Selection& selection);
  Selection GetSelection() const;
  void ReplaceSelected(const String& text);

  // The saved value: a text kept for the owner, for example the last accepted one.
  void SaveValue() { m_savedValue = GetText(); }
  const String& GetSavedValue() const { return m_savedValue; }

  // The modified mark: set by every change of the user.
  bool IsModified() const { return m_modified; }
  void SetModifyFlag() { m_modified = true; }
  void ClearModifyFlag() { m_modified = false; }

  // The longest text the user can type; 0 or EDIT_NOLIMIT: no limit.
  void SetMaxTextLen(std::uint16_t len);
  std::uint16_t GetMaxTextLen() const { return m_maxLen; }
  void SetReadOnly(bool readOnly = true);
  bool IsReadOnly() const;

  Link SetModifyHdl(const Link& link);
  const Link& GetModifyHdl() const { return m_modifyHdl; }
  // Calls the modify link with this edit.
  virtual void Modify();

 protected:
  // For MultiLineEdit.
  Edit(Window* parent, std::uint32_t style, bool multiLine);
  void Init(std::uint32_t style);
  void UserChanged();

 private:
  String m_savedValue;
  Link m_modifyHdl;
  std::uint16_t m_maxLen = EDIT_NOLIMIT;
  bool m_modified = false;
  bool m_settingText = false;
};

class MultiLineEdit : public Edit {
 public:
  explicit MultiLineEdit(Window* parent, std::uint32_t style = 0);
  MultiLineEdit(Window* parent, const ResId& id);
};
