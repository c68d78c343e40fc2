#include "platform/tools/tl_table.h"

#include <algorithm>

Table::Table(std::uint16_t blockSize, std::uint16_t /*resize*/) { m_items.reserve(blockSize); }

// Position of the first entry whose key is not less than key.
std::size_t Table::Find(std::uint32_t key) const {
  auto it = std::lower_bound(m_items.begin(), m_items.end(), key,
                             [](const auto& entry, std::uint32_t k) { return entry.first < k; });
  return static_cast<std::size_t>(it - m_items.begin());
}

bool Table::Insert(std::uint32_t key, void* p) {
  std::size_t at = Find(key);
  if (at < m_items.size() && m_items[at].first == key) return false;
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), {key, p});
  m_cur = at;
  return true;
}

void* Table::Get(std::uint32_t key) const {
  std::size_t at = Find(key);
  return (at < m_items.size() && m_items[at].first == key) ? m_items[at].second : nullptr;
}

bool Table::IsKeyValid(std::uint32_t key) const {
  std::size_t at = Find(key);
  return at < m_items.size() && m_items[at].first == key;
}

void* Table::Remove(std::uint32_t key) {
  std::size_t at = Find(key);
  if (at >= m_items.size() || m_items[at].first != key) return nullptr;
  void* p = m_items[at].second;
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(at));
  if (m_cur > at) --m_cur;
  if (m_cur >= m_items.size()) m_cur = m_items.empty() ? 0 : m_items.size() - 1;
  return p;
}

void Table::Clear() {
  m_items.clear();
  m_cur = 0;
}

void* Table::First() {
  if (m_items.empty()) return nullptr;
  m_cur = 0;
  return m_items[0].second;
}

void* Table::Next() {
  if (m_cur + 1 >= m_items.size()) return nullptr;
  return m_items[++m_cur].second;
}

void* Table::GetCurObject() const { return m_cur < m_items.size() ? m_items[m_cur].second : nullptr; }

std::uint32_t Table::GetCurKey() const { return m_cur < m_items.size() ? m_items[m_cur].first : TABLE_ENTRY_NOTFOUND; }
