#include "vehicle/c_maskfieldorder.h"

void c_MaskFieldOrder::Init(std::initializer_list<std::uint16_t> numbers) {
  m_entries.clear();
  for (std::uint16_t number : numbers) {
    if (number == 0) break;
    m_entries.push_back(t_Entry{number, false, false});
  }
}

void c_MaskFieldOrder::SetAllDone(bool value) {
  for (t_Entry& entry : m_entries) entry.done = value;
}

void c_MaskFieldOrder::SetAllPending(bool value) {
  for (t_Entry& entry : m_entries) entry.pending = value;
}

std::size_t c_MaskFieldOrder::IndexOf(std::uint16_t number) const {
  std::size_t found = m_entries.size();
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].number == number) found = i;
  return found;
}

bool c_MaskFieldOrder::SetDone(std::uint16_t number, bool value) {
  const std::size_t i = IndexOf(number);
  if (i >= m_entries.size()) return false;
  const bool old = m_entries[i].done;
  m_entries[i].done = value;
  return old;
}

bool c_MaskFieldOrder::SetPending(std::uint16_t number, bool value) {
  const std::size_t i = IndexOf(number);
  if (i >= m_entries.size()) return false;
  const bool old = m_entries[i].pending;
  m_entries[i].pending = value;
  return old;
}

bool c_MaskFieldOrder::IsDone(std::uint16_t number) const {
  const std::size_t i = IndexOf(number);
  return i < m_entries.size() && m_entries[i].done;
}

std::uint16_t c_MaskFieldOrder::NextPending(std::int32_t after) const {
  const std::size_t start = after <= 0 ? 0 : IndexOf(static_cast<std::uint16_t>(after)) + 1;
  for (std::size_t i = start; i < m_entries.size(); ++i)
    if (!m_entries[i].done && m_entries[i].pending) return m_entries[i].number;
  return 0;
}
