#include "platform/tools/tl_list.h"

#include <algorithm>

List::List(std::uint16_t /*blockSize*/, std::uint16_t initSize, std::uint16_t /*resize*/) {
  m_items.reserve(initSize);
}

void List::Insert(void* p, std::uint32_t pos) {
  std::size_t at = std::min<std::size_t>(pos, m_items.size());
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), p);
  m_cur = at;
}

void* List::Remove(std::uint32_t pos) {
  if (pos >= m_items.size()) return nullptr;
  void* p = m_items[pos];
  m_items.erase(m_items.begin() + pos);
  if (m_items.empty()) {
    m_cur = 0;
  } else if (m_cur > pos) {
    --m_cur;  // the current entry moved down by one
  } else if (m_cur == m_items.size()) {
    --m_cur;  // the removed current entry was the last
  }
  return p;
}

void* List::Remove() { return m_cur < m_items.size() ? Remove(static_cast<std::uint32_t>(m_cur)) : nullptr; }

void* List::RemoveObject(const void* p) {
  std::uint32_t pos = GetPos(p);
  return pos == LIST_ENTRY_NOTFOUND ? nullptr : Remove(pos);
}

void* List::Replace(void* p, std::uint32_t pos) {
  if (pos >= m_items.size()) return nullptr;
  void* old = m_items[pos];
  m_items[pos] = p;
  return old;
}

void List::Clear() {
  m_items.clear();
  m_cur = 0;
}

void* List::GetObject(std::uint32_t pos) const { return pos < m_items.size() ? m_items[pos] : nullptr; }

std::uint32_t List::GetPos(const void* p) const {
  auto it = std::find(m_items.begin(), m_items.end(), p);
  return it == m_items.end() ? LIST_ENTRY_NOTFOUND : static_cast<std::uint32_t>(it - m_items.begin());
}

void* List::Seek(std::uint32_t pos) {
  if (pos >= m_items.size()) return nullptr;
  m_cur = pos;
  return m_items[pos];
}

void* List::First() { return m_items.empty() ? nullptr : Seek(0); }

void* List::Last() { return m_items.empty() ? nullptr : Seek(static_cast<std::uint32_t>(m_items.size() - 1)); }

// Next and Prev stay on the last or first entry when they run off the end,
// and answer null.
void* List::Next() {
  if (m_cur + 1 >= m_items.size()) return nullptr;
  return m_items[++m_cur];
}

void* List::Prev() {
  if (m_cur == 0 || m_cur >= m_items.size()) return nullptr;
  return m_items[--m_cur];
}
