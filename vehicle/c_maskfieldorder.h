// The order in which the case dialog visits the fields of its mask: each
// control number with a done flag and a pending flag; the next field is the
// first pending one that is not done behind the current one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class c_MaskFieldOrder {
 public:
  // The control numbers in visiting order (a 0 ends the list early); both
  // flags cleared.
  void Init(std::initializer_list<std::uint16_t> numbers);
  void SetAllDone(bool value);
  void SetAllPending(bool value);
  // Store the flag of the control and answer the old one (false for a
  // number that is not in the order).
  bool SetDone(std::uint16_t number, bool value);
  bool SetPending(std::uint16_t number, bool value);
  bool IsDone(std::uint16_t number) const;
  // The first pending, not done number behind `after` (from the start for
  // 0); 0 when there is none.
  std::uint16_t NextPending(std::int32_t after) const;

 private:
  struct t_Entry {
    std::uint16_t number;
    bool done;
    bool pending;
  };
  // The last entry with the number, or the count when none.
  std::size_t IndexOf(std::uint16_t number) const;

  std::vector<t_Entry> m_entries;
};
