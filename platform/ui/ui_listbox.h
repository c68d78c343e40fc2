// List boxes with single (ListBox) or multiple (MultiListBox) selection.
// Select runs when the user changes the selection, DoubleClick when an entry
// is double-clicked or Return is pressed on it; neither runs for changes
// made by the program.
#pragma once

#include "platform/ui/ui_window.h"

constexpr std::uint16_t LISTBOX_APPEND = 0xFFFF;
constexpr std::uint16_t LISTBOX_ENTRY_NOTFOUND = 0xFFFF;

class ListBox : public Control {
 public:
  // style: RES_* bits (SORT keeps the entries sorted).
  explicit ListBox(Window* parent, std::uint32_t style = 0);
  ListBox(Window* parent, const ResId& id);
  ~ListBox() override;

  // Returns the position the entry got.
  std::uint16_t InsertEntry(const String& text, std::uint16_t pos = LISTBOX_APPEND);
  void RemoveEntry(std::uint16_t pos);
  void Clear();
  std::uint16_t GetEntryCount() const;
  String GetEntry(std::uint16_t pos) const;
  std::uint16_t GetEntryPos(const String& text) const;
  void SetEntryData(std::uint16_t pos, void* data);
  void* GetEntryData(std::uint16_t pos) const;

  void SelectEntryPos(std::uint16_t pos, bool select = true);
  void SelectEntry(const String& text, bool select = true);
  void SetNoSelection();
  std::uint16_t GetSelectEntryCount() const;
  // Position of the index-th selected entry, LISTBOX_ENTRY_NOTFOUND without one.
  std::uint16_t GetSelectEntryPos(std::uint16_t index = 0) const;
  String GetSelectEntry(std::uint16_t index = 0) const;
  bool IsEntryPosSelected(std::uint16_t pos) const;
  std::uint16_t GetTopEntry() const;
  void SetTopEntry(std::uint16_t pos);

  Link SetSelectHdl(const Link& link);
  Link SetDoubleClickHdl(const Link& link);
  // Call the select and double-click links with this list box.
  virtual void Select();
  virtual void DoubleClick();

 protected:
  ListBox(Window* parent, std::uint32_t style, bool multi);

 private:
  void Init(std::uint32_t style, bool multi);
  Link m_selectHdl;
  Link m_doubleClickHdl;
  bool m_sorted = false;
  bool m_programSelects = false;
};

class MultiListBox : public ListBox {
 public:
  explicit MultiListBox(Window* parent, std::uint32_t style = 0);
  MultiListBox(Window* parent, const ResId& id);
};
