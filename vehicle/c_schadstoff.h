// The emission key of a case: the case keeps it as text (KAFH_AA_FH_ALT
// once chosen, else the code of the vehicle documents in KAFH_BAUART);
// numeric keys stay positive, alphanumeric ones are read as base-36 numbers
// and kept negative, so both share one key space. The entries of the
// emission-key table (KVRRXSKS) are offered for a combo box.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrxsks.h"

struct t_NdKVRRKAKT;
class utc_ComboBox;

class c_SchadStoff {
 public:
  static constexpr std::int32_t NO_KEY = -1;

  // One entry of the emission-key table.
  struct t_Entry {
    std::int32_t key;
    String text;
    t_KVRRXSKS row;
  };

  explicit c_SchadStoff(t_NdKVRRKAKT* tree) : m_pTree(tree) {}

  // The key; determined from the case first while it is -1.
  std::int32_t GetKey();
  void SetKey(std::int32_t key) { m_lKey = key; }
  // Derives the key from the case's texts; -1 when they hold none (also for
  // a text that is no base-36 number or does not fit 32 bits).
  void DetermineKey();
  // Writes the key into KAFH_AA_FH_ALT (-1: NULL).
  void WriteKey();
  // KAFH_AA_FH_ALT emptied and NULL.
  void ClearKeyText();

  // Loads the entries of a vehicle kind (0: all kinds), ordered by name: 0
  // or the read's code (the entries read so far stay).
  RC SetKind(std::int8_t kind);
  const std::vector<t_Entry>& GetList() const { return m_entries; }
  const t_Entry* FindEntry(std::int32_t key) const;
  // The texts a combo box offers: text 4400/50 first, then each entry
  // valid at the first registration (or the case's own key), equal names
  // once.
  std::vector<String> OfferedTexts();
  void FillComboBox(utc_ComboBox* combo);

  // The text form of a key as WriteKey writes it; the key of a text as
  // DetermineKey reads it (-1 for none).
  static String KeyText(std::int32_t key);
  static std::int32_t KeyOfText(const String& text);

 private:
  std::int32_t m_lKey = NO_KEY;
  t_NdKVRRKAKT* m_pTree;
  std::vector<t_Entry> m_entries;
};
