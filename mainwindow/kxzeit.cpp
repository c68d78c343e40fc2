#include "mainwindow/kxzeit.h"

#include <chrono>
#include <cstdlib>

#include "base/c_international.h"
#include "base/in_ini.h"
#include "base/utc_string.h"
#include "platform/os/os_ini.h"
#include "platform/tools/tl_datetime.h"

namespace {

bool g_busy = false;
constexpr std::size_t kMessages = 10;

std::string Token(const std::string& value, int n) {
  std::size_t start = 0;
  for (int i = 0; i < n; ++i) {
    start = value.find(',', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  const std::size_t end = value.find(',', start);
  return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

std::uint32_t kx_TickCount() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<std::uint32_t>(ms.count());
}

bool t_ZeitEintrag::IstFaellig(std::uint32_t now) {
  if (intervall == 0 || gesperrt != 0) return false;
  const bool due = (now >= faellig && now - faellig < 2147483647u) || (now < faellig && faellig - now >= 2147483648u);
  if (!due) return false;
  faellig = 0xFFFFFFFFu;
  (void)link.Call(reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
  faellig = kx_TickCount() + intervall;
  return true;
}

t_ZeitEintraege::t_ZeitEintraege(const std::string& section, const std::string& iniFile, const Link& link)
    : m_section(section), m_file(iniFile) {
  char names[4096];
  const std::uint32_t n =
      os_GetPrivateProfileString(section.c_str(), nullptr, "", names, sizeof names, os_IniPath(iniFile.c_str()).c_str());
  const std::uint32_t now = kx_TickCount();
  for (std::uint32_t pos = 0; pos < n && names[pos] != 0;) {
    const std::string key = names + pos;
    pos += static_cast<std::uint32_t>(key.size()) + 1;
    if (key.empty() || key[0] == ';') continue;
    std::string value;
    (void)IN_GetPrivateProfileString(section.c_str(), key.c_str(), value, iniFile.c_str());
    t_ZeitEintrag e;
    e.id = std::atoi(key.c_str());
    e.link = link;
    e.text = Token(value, 0);
    e.intervall = static_cast<std::uint32_t>(std::strtoul(Token(value, 1).c_str(), nullptr, 10));
    e.flag = static_cast<std::uint8_t>(std::atoi(Token(value, 2).c_str()));
    e.faellig = now + e.intervall;
    m_entries.push_back(e);
  }
}

void t_ZeitEintraege::Pruefe() {
  if (g_busy) return;
  g_busy = true;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!m_entries[i].IstFaellig(kx_TickCount())) continue;
    const utc_String when(DateTime::Now(), 7, cv2_pInternational);
    if (m_messages.size() == kMessages) m_messages.pop_front();
    m_messages.push_back(when.Std() + " " + m_entries[i].text);
  }
  g_busy = false;
}

bool t_ZeitEintraege::Speichere(const t_ZeitEintrag& e) const {
  const std::string value = e.text + "," + std::to_string(e.intervall) + "," + std::to_string(e.flag);
  return IN_WritePrivateProfileString(m_section.c_str(), std::to_string(static_cast<std::uint32_t>(e.id)).c_str(),
                                      value.c_str(), m_file.c_str());
}

bool t_ZeitEintraege::GetFlag(std::int32_t id) const {
  for (const t_ZeitEintrag& e : m_entries)
    if (e.id == id) return e.flag != 0;
  return false;
}

std::uint32_t t_ZeitEintraege::GetIntervall(std::int32_t id) const {
  for (const t_ZeitEintrag& e : m_entries)
    if (e.id == id) return e.intervall;
  return 0;
}

void t_ZeitEintraege::Sperre(std::int32_t id, bool gesperrt) {
  for (t_ZeitEintrag& e : m_entries)
    if (e.id == id) e.gesperrt = gesperrt ? 1 : 0;
}
