// Accelerators: keys bound to item ids. An accelerator acts while it is in
// the application's active list (Application::InsertAccel); a disabled item
// lets its key through to the focused control.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_link.h"
#include "platform/ui/ui_types.h"

class Accelerator {
 public:
  Accelerator() = default;
  // The items of an accelerator resource (none when the library lacks it).
  explicit Accelerator(const ResId& id);
  // Leaves the application's active list.
  virtual ~Accelerator();
  Accelerator(const Accelerator&) = delete;
  Accelerator& operator=(const Accelerator&) = delete;

  void InsertItem(std::uint16_t id, const KeyCode& key);
  std::uint16_t GetItemCount() const;
  // Id of the item at pos, 0 beyond the end.
  std::uint16_t GetItemId(std::uint16_t pos) const;
  KeyCode GetKeyCode(std::uint16_t id) const;
  void EnableItem(std::uint16_t id, bool enable = true);
  // False also for an id that is not in the accelerator.
  bool IsItemEnabled(std::uint16_t id) const;

  // The link gets this accelerator when an item is chosen; its result tells
  // whether the key was handled (nonzero) or goes on to the focused control.
  // Returns the previous link.
  Link SetSelectHdl(const Link& link);
  std::uint16_t GetCurItemId() const { return m_curId; }
  const KeyCode& GetCurKeyCode() const { return m_curKey; }
  // Calls the select link; true when the key was handled (also without a link).
  virtual bool Select();

  // Chooses the enabled item of the key; true when it handled the key.
  bool Dispatch(const KeyCode& key);

 private:
  struct Item {
    std::uint16_t id;
    KeyCode key;
    bool enabled;
  };
  std::vector<Item> m_items;
  Link m_selectHdl;
  std::uint16_t m_curId = 0;
  KeyCode m_curKey;
};
