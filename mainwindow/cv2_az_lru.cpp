#include "mainwindow/cv2_az_lru.h"

#include <algorithm>
#include <sstream>

#include "base/cv2_globals.h"
#include "platform/ui/ui_menu.h"
#include "store/sb_parm.h"

namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

cv2_AZ_LRU::cv2_AZ_LRU(Menu* bar, std::uint16_t popupId, std::uint16_t firstId, std::size_t capacity)
    : m_popup(bar != nullptr ? bar->GetPopupMenu(popupId) : nullptr),
      m_firstPos(m_popup != nullptr ? m_popup->GetItemCount() : 0),
      m_firstId(firstId),
      m_capacity(capacity) {
  Read();
  UpdateMenu();
}

cv2_AZ_LRU::~cv2_AZ_LRU() { Write(); }

void cv2_AZ_LRU::AddAZ(const std::string& az) {
  const std::string key = TrimRight(az);
  if (key.empty() || m_capacity == 0) return;
  const auto it = std::find(m_entries.begin(), m_entries.end(), key);
  if (it != m_entries.end()) m_entries.erase(it);
  else if (m_entries.size() >= m_capacity) m_entries.pop_back();
  m_entries.insert(m_entries.begin(), key);
  UpdateMenu();
}

void cv2_AZ_LRU::RemoveAZ(const std::string& az) {
  const auto it = std::find(m_entries.begin(), m_entries.end(), TrimRight(az));
  if (it == m_entries.end()) return;
  m_entries.erase(it);
  UpdateMenu();
}

std::string cv2_AZ_LRU::Click(std::uint16_t id) const {
  if (id < m_firstId || id - m_firstId >= m_entries.size()) return "";
  return m_entries[id - m_firstId];
}

void cv2_AZ_LRU::Read() {
  String stored;
  {
    utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
    if (!par.Read(&stored, "LRU", "LRU")) return;
  }
  std::vector<std::string> parts;
  std::istringstream in(stored.Std());
  for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) AddAZ(*it);
}

void cv2_AZ_LRU::Write() const {
  if (m_entries.empty()) return;
  std::string joined;
  for (const std::string& e : m_entries) joined += (joined.empty() ? "" : ";") + e;
  utc_ApplParameter par(cv2_lDbIdDisk, cv2_nCurrentUser, ProgInfo.szAnwKurz, 0);
  (void)par.Write(String(joined), "LRU", "LRU");
}

void cv2_AZ_LRU::UpdateMenu() {
  if (m_popup == nullptr) return;
  while (m_popup->GetItemCount() > m_firstPos) m_popup->RemoveItemAt(static_cast<std::uint16_t>(m_popup->GetItemCount() - 1));
  if (m_entries.empty()) return;
  if (m_firstPos > 0) m_popup->InsertSeparator();
  for (std::size_t j = 0; j < m_entries.size(); ++j)
    m_popup->InsertItem(static_cast<std::uint16_t>(m_firstId + j),
                        String("~" + std::to_string(j + 1) + ". " + m_entries[j]));
}
