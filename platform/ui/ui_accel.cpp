#include "platform/ui/ui_accel.h"

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"

Accelerator::Accelerator(const ResId& id) {
  if (const ui_AccelRes* res = ui_FindAccelRes(id.id)) {
    for (const ui_AccelItemRes& item : res->items) InsertItem(item.id, item.key);
  }
}

Accelerator::~Accelerator() {
  if (Application* app = ui_GetApplication()) app->RemoveAccel(this);
}

void Accelerator::InsertItem(std::uint16_t id, const KeyCode& key) { m_items.push_back(Item{id, key, true}); }

std::uint16_t Accelerator::GetItemCount() const { return static_cast<std::uint16_t>(m_items.size()); }

std::uint16_t Accelerator::GetItemId(std::uint16_t pos) const { return pos < m_items.size() ? m_items[pos].id : 0; }

KeyCode Accelerator::GetKeyCode(std::uint16_t id) const {
  for (const Item& item : m_items) {
    if (item.id == id) return item.key;
  }
  return KeyCode();
}

void Accelerator::EnableItem(std::uint16_t id, bool enable) {
  for (Item& item : m_items) {
    if (item.id == id) item.enabled = enable;
  }
}

bool Accelerator::IsItemEnabled(std::uint16_t id) const {
  for (const Item& item : m_items) {
    if (item.id == id) return item.enabled;
  }
  return false;
}

Link Accelerator::SetSelectHdl(const Link& link) {
  Link previous = m_selectHdl;
  m_selectHdl = link;
  return previous;
}

bool Accelerator::Select() { return !m_selectHdl.IsSet() || m_selectHdl.Call(this) != 0; }

bool Accelerator::Dispatch(const KeyCode& key) {
  for (const Item& item : m_items) {
    if (item.enabled && item.key == key) {
      m_curId = item.id;
      m_curKey = key;
      return Select();
    }
  }
  return false;
}
