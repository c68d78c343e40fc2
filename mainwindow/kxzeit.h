// Timed entries: recurring jobs of the main window, each an id, a text, an
// interval in milliseconds and a flag, configured as one key of one section
// of the database client's INI file ("id = text,interval,flag"). The main
// window checks the set when it is idle and hands the id of every entry
// whose time has come to its timed-entry handler; the last ten firings are
// kept as messages.
//
// Times are tick counts: milliseconds since an arbitrary start, unsigned
// 32-bit, wrapping after about 49 days; the due test holds across the wrap.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/tools/tl_link.h"

// The current tick count.
std::uint32_t kx_TickCount();

struct t_ZeitEintrag {
  std::int32_t id = 0;
  Link link;                   // called with the id (as the argument) when the entry fires
  std::uint32_t intervall = 0; // 0: never
  std::uint32_t faellig = 0;   // tick count of the next firing
  std::string text;
  std::uint8_t flag = 0;
  std::uint8_t gesperrt = 0;   // 1 keeps the entry from firing

  // Is the entry due at tick `now`? When it is, it fires: due is set to the
  // largest value during the call of its link, then to the tick count after
  // the call plus the interval.
  bool IstFaellig(std::uint32_t now);
};

class t_ZeitEintraege {
 public:
  // Reads the entries of the section of the INI file; each fires through `link`.
  t_ZeitEintraege(const std::string& section, const std::string& iniFile, const Link& link);

  // Fires the due entries and logs each firing; a nested call returns at once.
  void Pruefe();
  // Writes one entry into the section.
  bool Speichere(const t_ZeitEintrag& entry) const;
  bool GetFlag(std::int32_t id) const;
  std::uint32_t GetIntervall(std::int32_t id) const;
  void Sperre(std::int32_t id, bool gesperrt);

  std::vector<t_ZeitEintrag>& Eintraege() { return m_entries; }
  const std::deque<std::string>& Meldungen() const { return m_messages; }

 private:
  std::string m_section;
  std::string m_file;
  std::vector<t_ZeitEintrag> m_entries;
  std::deque<std::string> m_messages;  // oldest first, at most ten
};
