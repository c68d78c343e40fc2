// Small state records of the case dialog: the three-flag records of the
// correction and price steps, the flags of the type-approval combo's
// special entries, the sub-dialogs a case must have confirmed, and the
// build-year rows of the selected and of the previous build year.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_string.h"
#include "tables/kvrrmdub.h"

// First-registration correction, mileage correction, price: done for the
// case (EzlKmErledigt), or their dialog already shown in the current action
// (AutoDialogGezeigt).
class kxiden01_DreiFlags {
 public:
  void SetAll(std::uint8_t v) { m_f[0] = m_f[1] = m_f[2] = v ? 1 : 0; }
  void SetEzl(std::uint8_t v) { m_f[0] = v ? 1 : 0; }
  void SetKm(std::uint8_t v) { m_f[1] = v ? 1 : 0; }
  void SetPreis(std::uint8_t v) { m_f[2] = v ? 1 : 0; }
  bool IsEzl() const { return m_f[0] != 0; }
  bool IsKm() const { return m_f[1] != 0; }
  bool IsPreis() const { return m_f[2] != 0; }

 private:
  std::uint8_t m_f[3] = {0, 0, 0};
};

// The type-approval combo (66): [0] a key was entered or the selection
// changed, [1] a chosen text was tested for the special entries, [2] the
// first special entry (message 4400/49) was chosen.
class kxiden01_KbaComboFlags {
 public:
  kxiden01_KbaComboFlags() { Init(0); }
  void Init(std::uint8_t v) {
    m_f[0] = v ? 1 : 0;
    m_f[1] = 1;
    m_f[2] = 0;
  }
  bool IsEntered() const { return m_f[0] != 0; }
  bool IsSpecial1() const { return m_f[1] != 0; }
  bool IsSpecial2() const { return m_f[2] != 0; }
  void SetEntered(std::uint8_t v) { m_f[0] = v ? 1 : 0; }
  void SetSpecial1(std::uint8_t v) { m_f[1] = v ? 1 : 0; }
  void SetSpecial2(std::uint8_t v) { m_f[2] = v ? 1 : 0; }
  void MarkSpecial1() { m_f[1] = 1; }
  // Whether the text is one of the two special entries; with update the
  // flags note which.
  bool CheckSpecial(const String& text, bool update);
  // The special entries: message 4400/49 and "<anderer>".
  static String GetSpecialText1();
  static String GetSpecialText2();

 private:
  std::uint8_t m_f[3];
};

// The sub-dialogs (by button id) a case must have confirmed before OK and
// print may leave the dialog.
struct kxiden01_Bestaetigt {
  std::uint16_t id;
  std::uint8_t confirmed;
  std::uint8_t required;
};
class kxiden01_BestaetigteDialoge {
 public:
  // Keeper 98, vehicle data 99, equipment 100, condition 101; none
  // confirmed; all required when `required` is set.
  void Init(bool required);
  void Confirm(std::uint16_t id);
  // Drops the requirement of every button the predicate refuses.
  template <class Pred>
  void KeepRequired(Pred available) {
    for (kxiden01_Bestaetigt& e : m_entries)
      if (!available(e.id)) e.required = 0;
  }
  bool IsConfirmed(std::uint16_t id) const;
  // The first required button not confirmed yet, else 0.
  std::uint16_t FirstPending() const;
  const std::vector<kxiden01_Bestaetigt>& Entries() const { return m_entries; }

 private:
  std::vector<kxiden01_Bestaetigt> m_entries;
};

// The build-year rows of the selected build year (first) and of the
// previous build year (second) with the price state: 0 the first has a
// selling price, 1 only the second has one (it is then the chosen row),
// 2 neither.
class kxiden01_MdubAkt {
 public:
  // Either row may be null; the rows are copied.
  void Set(const t_KVRRMDUB* selected, const t_KVRRMDUB* previous);
  void Clear();
  std::int16_t GetState() const { return m_state; }
  // The chosen row: the first in state 0, the second in state 1, else null.
  const t_KVRRMDUB* GetRow() const;
  bool HasRow() const { return GetRow() != nullptr; }
  const t_KVRRMDUB* First() const { return m_has[0] ? &m_rows[0] : nullptr; }
  const t_KVRRMDUB* Second() const { return m_has[1] ? &m_rows[1] : nullptr; }

 private:
  t_KVRRMDUB m_rows[2]{};
  bool m_has[2] = {false, false};
  std::int16_t m_state = 2;
};

// Decimals and currency modes taken at construction: the current mode
// (1 euro, 2 local currency) and the other one.
struct kxiden01_Waehrung {
  std::int16_t nDecAkt = 2;
  std::int16_t nDecAnders = 2;
  std::int16_t nModusAkt = 1;
  std::int16_t nModusAnders = 2;
};
