// The recently used cases: the case numbers the user opened last, most
// recent first, shown as numbered entries after the items a popup of the
// main window's menu bar had when the list was made and kept per user in the parameter store (group "LRU", key
// "LRU", the numbers joined by ";").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Menu;

class cv2_AZ_LRU {
 public:
  // Over popup `popupId` of `bar` (null: no menu), entries with ids from
  // `firstId`, at most `capacity`; reads the stored entries.
  cv2_AZ_LRU(Menu* bar, std::uint16_t popupId, std::uint16_t firstId, std::size_t capacity);
  // Stores the entries.
  ~cv2_AZ_LRU();
  cv2_AZ_LRU(const cv2_AZ_LRU&) = delete;
  cv2_AZ_LRU& operator=(const cv2_AZ_LRU&) = delete;

  // Makes the case the most recent entry (trailing blanks ignored).
  void AddAZ(const std::string& az);
  // Drops the case when it is listed.
  void RemoveAZ(const std::string& az);
  // The case of a menu id; empty outside the entries.
  std::string Click(std::uint16_t id) const;
  const std::vector<std::string>& Entries() const { return m_entries; }

  void Read();
  void Write() const;

 private:
  void UpdateMenu();

  Menu* m_popup;          // null when the bar lacks the popup
  std::uint16_t m_firstPos;  // the popup's own items end here
  std::uint16_t m_firstId;
  std::size_t m_capacity;
  std::vector<std::string> m_entries;
};
