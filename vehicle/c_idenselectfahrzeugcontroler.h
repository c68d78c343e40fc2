// The selection controller of the case dialog: the five vehicle levels of
// the base and a sixth, the type-approval key (the entries of KVRRMDKB of
// the chosen vehicle), kept in step with the dialog's selection key and its
// type-approval key object: every level value goes into the dialog's key,
// the key's values are selected on Refresh, and the selection's type-
// approval keys go to the key object unless that object leads.
#pragma once

#include <cstdint>

#include "vehicle/c_selectfahrzeugcontroler.h"

class c_IDENSelectFahrzeug;
class c_Kba;

class c_IDENSelectFahrzeugControler : public c_SelectFahrzeugControler {
 public:
  c_IDENSelectFahrzeugControler(t_SelectKeyParts* key, c_Kba* kba, utc_ControlList* controls,
                                c_IDENSelectFahrzeug* selection);

  // The nine ids of the base, then the key level's combo box (and, as
  // before it, its number field).
  void SetLevelControlsKba(std::uint16_t kindNum, std::uint16_t kindCombo, std::uint16_t makeNum,
                           std::uint16_t makeCombo, std::uint16_t mainNum, std::uint16_t mainCombo,
                           std::uint16_t subNum, std::uint16_t subCombo, std::uint16_t yearCombo,
                           std::uint16_t kbaNum, std::uint16_t kbaCombo);
  // Selects the dialog key's values, passes the key object's keys to the
  // selection, refreshes the levels and the entry list, and writes the
  // result back; 2 when called from inside a refresh.
  RC Refresh(bool reset) override;
  std::uint16_t ActivateFirstOpenLevel(bool open) override;
  void ClearLevels(int level, bool keepText) override;
  RC SetKind(std::uint8_t key) override;
  RC SetMake(std::int16_t key) override;
  RC SetMainType(std::int16_t key) override;
  RC SetSubType(std::int16_t key) override;
  RC SetBuildYear(std::int16_t year) override;
  // The key object's keys and the selection's matching entry: 0 taken, 2
  // unchanged or not found.
  RC SetKbaKeys(const String& maker, const String& type);
  // Fills the key box with the entries (one entry is taken when the box is
  // empty and the take-single flag is set): 3, or 2 when it already offers
  // a choice.
  RC FillKbaList();
  // The key object's text in the key box when the selection holds both keys.
  RC ShowKbaValue();
  bool IsKbaComplete() const;
  void SetAutoSelectKba(bool on) { m_bTakeSingle = on ? 1 : 0; }
  void WriteSelectionKey();
  void TakeKbaKeysFromSelection();
  // Set and read by the dialog: the dialog keeps a key of its own.
  void SetOwnKey(bool on) { m_bOwnKey = on ? 1 : 0; }
  bool HasOwnKey() const { return m_bOwnKey != 0; }
  // While on, Refresh selects the given key in place of the dialog's.
  void SetPreviousKey(bool on, const t_SelectKeyParts& key);

 private:
  void ApplyKey();
  void PassKbaKeysToSelection();

  std::uint8_t m_bBusy = 0;
  std::uint8_t m_bTakeSingle = 0;
  std::uint8_t m_bOwnKey = 0;
  std::uint8_t m_bPreviousKey = 0;
  t_SelectKeyParts m_previousKey;
  c_IDENSelectFahrzeug* m_pIden;
  c_SelectLevelCtrl m_kbaLevel;
  t_SelectKeyParts* m_pKey;
  c_Kba* m_pKba;
};
