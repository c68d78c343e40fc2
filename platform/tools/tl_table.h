// The toolkit table: untyped pointers keyed by a 32-bit number, kept in key
// order, with a current entry. The table never owns what it points to.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

constexpr std::uint32_t TABLE_ENTRY_NOTFOUND = 0xFFFFFFFF;  // GetCurKey: no current entry

class Table {
 public:
  // Block size and growth are the toolkit's allocation hints.
  explicit Table(std::uint16_t blockSize = 16, std::uint16_t resize = 16);

  std::uint32_t Count() const { return static_cast<std::uint32_t>(m_items.size()); }

  // Adds p under key; false (nothing changed) when the key is present.
  bool Insert(std::uint32_t key, void* p);
  // The pointer under key, or null.
  void* Get(std::uint32_t key) const;
  bool IsKeyValid(std::uint32_t key) const;
  // Removes the entry under key; returns its pointer or null.
  void* Remove(std::uint32_t key);
  void Clear();

  // Walk in key order; each returns the entry made current, or null.
  void* First();
  void* Next();
  void* GetCurObject() const;
  // Key of the current entry, TABLE_ENTRY_NOTFOUND (-1) when there is none.
  std::uint32_t GetCurKey() const;

 private:
  std::size_t Find(std::uint32_t key) const;
  std::vector<std::pair<std::uint32_t, void*>> m_items;
  std::size_t m_cur = 0;  // == size when no entry is current
};
