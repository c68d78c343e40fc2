// The selection of the case dialog: the vehicle selection with a sixth
// level, the type-approval key. Once kind, make, main type, sub type and
// build year are set, Reload also loads the type-approval entries of that
// vehicle (KVRRMDKB); the selection keeps the two key texts (manufacturer
// key, type key) and the entry that matches them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/tools/tl_string.h"
#include "tables/kvrrmdkb.h"
#include "vehicle/c_selectfahrzeug.h"

class c_IDENSelectFahrzeug : public c_SelectFahrzeug {
 public:
  // Levels 0 to 6: the base levels, then the entry list and the type code,
  // and without keepKeys the two key texts.
  void ClearFrom(int level, bool keepKeys) override;
  // The base reload, then the entry list of the vehicle when it is not
  // loaded yet or no entry matches the key texts: 0 when the list was
  // loaded already, else the base's result.
  RC Reload() override;

  // Stores both keys when either differs and makes the matching entry
  // current: 0 when one was found, 2 when unchanged or not found.
  RC SetKbaKeys(const String& maker, const String& type);
  // The keys of the entry at that index: 0 changed, 2 equal, 3 no entry.
  RC SelectKbaEntry(std::size_t index);
  RC SetTypeCode(const String& text);
  // Both key texts are set (blanks and leading zeros not counting).
  bool HasKbaKeys() const;
  // The list is loaded and both keys are set.
  bool IsKbaListKey() const { return m_bKbaLoaded && HasKbaKeys(); }
  // The current entry while IsKbaListKey holds, else null.
  const t_KVRRMDKB* GetCurrentKbaEntry() const;
  const std::vector<t_KVRRMDKB>& GetKbaEntries() const { return m_kba; }
  const String& GetKbaMaker() const { return m_sMaker; }
  const String& GetKbaType() const { return m_sType; }

 private:
  bool FindCurrent();

  std::vector<t_KVRRMDKB> m_kba;
  bool m_bKbaLoaded = false;
  std::int32_t m_lCurrent = -1;
  String m_sMaker;
  String m_sType;
  String m_sTypeCode;
};
