// The toolkit list: an ordered container of untyped pointers with a current
// position, which the program uses for nearly every collection. The list
// never owns what its entries point to.
//
// Current position: First, Last, Next, Prev and Seek move it;
// Insert makes the new entry current; removing the current entry makes the
// entry behind it current (or the new last one when it was the last).
#pragma once

#include <cstdint>
#include <vector>

constexpr std::uint32_t LIST_APPEND = 0xFFFFFFFF;          // Insert: at the end
constexpr std::uint32_t LIST_ENTRY_NOTFOUND = 0xFFFFFFFF;  // GetPos: not in the list

class List {
 public:
  // Block size, initial size and growth are the toolkit's allocation hints;
  // the initial size is reserved, the others are accepted and not needed.
  explicit List(std::uint16_t blockSize = 1024, std::uint16_t initSize = 16, std::uint16_t resize = 16);
  List(const List&) = default;
  List& operator=(const List&) = default;
  virtual ~List() = default;

  std::uint32_t Count() const { return static_cast<std::uint32_t>(m_items.size()); }

  // Inserts p before index pos (LIST_APPEND or pos beyond the end: at the end).
  void Insert(void* p, std::uint32_t pos = LIST_APPEND);
  // Removes the entry at pos, or the current one; returns its pointer or null.
  void* Remove(std::uint32_t pos);
  void* Remove();
  // Removes the first entry holding p; returns p, or null when absent.
  void* RemoveObject(const void* p);
  // Puts p at pos in place of the old entry; returns the old pointer or null.
  void* Replace(void* p, std::uint32_t pos);
  void Clear();

  void* GetObject(std::uint32_t pos) const;
  std::uint32_t GetPos(const void* p) const;
  std::uint32_t GetCurPos() const { return m_cur < m_items.size() ? m_cur : LIST_ENTRY_NOTFOUND; }
  void* GetCurObject() const { return m_cur < m_items.size() ? m_items[m_cur] : nullptr; }

  void* Seek(std::uint32_t pos);
  void* First();
  void* Last();
  void* Next();
  void* Prev();

 private:
  std::vector<void*> m_items;
  std::size_t m_cur = 0;  // == size when no entry is current
};

// A list of T pointers: the same list with typed results.
template <class T>
class PtrList : public List {
 public:
  using List::List;
  void Insert(T* p, std::uint32_t pos = LIST_APPEND) { List::Insert(p, pos); }
  T* Remove(std::uint32_t pos) { return static_cast<T*>(List::Remove(pos)); }
  T* Remove() { return static_cast<T*>(List::Remove()); }
  T* RemoveObject(const T* p) { return static_cast<T*>(List::RemoveObject(p)); }
  T* GetObject(std::uint32_t pos) const { return static_cast<T*>(List::GetObject(pos)); }
  T* GetCurObject() const { return static_cast<T*>(List::GetCurObject()); }
  T* Seek(std::uint32_t pos) { return static_cast<T*>(List::Seek(pos)); }
  T* First() { return static_cast<T*>(List::First()); }
  T* Last() { return static_cast<T*>(List::Last()); }
  T* Next() { return static_cast<T*>(List::Next()); }
  T* Prev() { return static_cast<T*>(List::Prev()); }
};
