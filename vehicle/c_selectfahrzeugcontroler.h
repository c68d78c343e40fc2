// The vehicle selection controller: connects the selection (one row list
// and one key per level) with a dialog's controls, per level one combo box
// listing the rows as text and one number field showing the key, and drives
// the cascade kind > make > main type > sub type > build year: it fills each
// level's combo box, shows the selected row, takes what the user picks or
// types, clears and disables the levels below a change, takes a level's
// only entry at once, and restores a whole selection from a selection key.
//
// Levels: 1 kind, 2 make, 3 main type, 4 sub type, 5 build year (level 0
// acts as 1). A control id of 0, or one the control list does not hold,
// makes every operation on that control do nothing: the batch valuation
// uses the controller with all ids 0 and works the selection alone.
// Results: 0 done, 2 nothing changed, 3 nothing there.
#pragma once

#include <cstdint>
#include <memory>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "vehicle/fzkeys.h"

class c_SelectFahrzeug;
class c_KVRRMSAA_List;
class c_KVRRMSAT_List;
class utc_ComboBox;
class utc_ControlList;
class utc_NumericField;
struct t_KVRRMDUB;


// One level's controls, looked up by id each time they are used.
class c_SelectLevelCtrl {
 public:
  void Bind(utc_ControlList* list, std::uint16_t comboId, std::uint16_t numId);
  utc_ComboBox* Combo() const;
  utc_NumericField* Num() const;
  std::uint16_t ComboId() const { return m_comboId; }
  String ComboText() const;
  void SetComboText(const String& text) const;
  // Empties the combo's list; with clearText also its text.
  void ClearCombo(bool clearText) const;
  void ClearNum() const;
  std::int32_t NumValue() const;
  void SetNum(std::int32_t value) const;
  // Enables or disables combo box and number field; with listOnly only the
  // drop-down list part of the combo box (the build year's disabling).
  void Enable(bool enable, bool listOnly) const;

 private:
  utc_ControlList* m_pList = nullptr;
  std::uint16_t m_comboId = 0;
  std::uint16_t m_numId = 0;
};

class c_SelectFahrzeugControler {
 public:
  // Both borrowed; the body-type and drive-type lookup lists are loaded.
  c_SelectFahrzeugControler(utc_ControlList* controls, c_SelectFahrzeug* selection);
  virtual ~c_SelectFahrzeugControler();
  c_SelectFahrzeugControler(const c_SelectFahrzeugControler&) = delete;
  c_SelectFahrzeugControler& operator=(const c_SelectFahrzeugControler&) = delete;

  virtual void SetLevelControls(std::uint16_t kindNum, std::uint16_t kindCombo, std::uint16_t makeNum,
                                std::uint16_t makeCombo, std::uint16_t mainNum, std::uint16_t mainCombo,
                                std::uint16_t subNum, std::uint16_t subCombo, std::uint16_t yearCombo);
  virtual void ClearAllLists();
  // Reloads and fills until no level with a single row is left to take;
  // the result of the last reload.
  virtual RC Refresh(bool reset);
  // The combo id of the first level without a selected row (offering its
  // list when open is set); 0 when all five are set.
  virtual std::uint16_t ActivateFirstOpenLevel(bool open);
  virtual void ClearLevels(int level, bool keepText);
  virtual void ResetFromLevel(int level);
  virtual void ClearListsFrom(int level);
  virtual RC FillFrom(int level);
  virtual RC FillAndOffer(int level, bool offer);
  virtual RC TakeComboEntry(int level);
  virtual bool IsNumberChanged(int level);
  virtual void EnableLevels();
  virtual void DisableLevels();
  virtual RC TakeKindNumber();
  virtual RC SetKind(std::uint8_t key);
  virtual RC TakeMakeNumber();
  virtual RC SetMake(std::int16_t key);
  virtual RC TakeMainTypeNumber();
  // The key as shown (catalogue or second main-type key).
  virtual RC SetMainType(std::int16_t key);
  virtual RC TakeSubTypeNumber();
  virtual RC SetSubType(std::int16_t key);
  virtual RC TakeBuildYearText();
  // A calendar year.
  virtual RC SetBuildYear(std::int16_t year);
  // Restores the selection from a key, reading rows that are not in the
  // lists yet; interactive restores stop at the first level read from the
  // database, batch restores go as far as the database holds rows.
  virtual void LoadFromKey(const t_SelectKeyParts& key);

  // Level operations (levels 1 to 5).
  RC Fill(int level);
  RC Show(int level);
  RC TakeEntry(int level);

  // The selection's build year as a calendar year; whether one is set.
  std::int16_t GetBuildYear() const;
  bool HasBuildYear() const;
  const t_KVRRMDUB* FindBuildYearRow(std::int16_t year) const;
  const t_KVRRMDUB* GetBuildYearRow() const;
  // The drive type's text of the selected sub type; false without one.
  bool GetDriveTypeText(String* out);
  // The text of row `index` of a level's list.
  String RowText(int level, std::size_t index);

  bool IsAutoSelect() const { return m_bAutoSelect != 0; }
  void SetAutoSelect(bool on) { m_bAutoSelect = on ? 1 : 0; }
  bool IsBatch() const { return m_bBatch != 0; }
  void SetBatch(bool on) { m_bBatch = on ? 1 : 0; }
  bool IsSwitchOver() const;
  void SetSwitchOver(bool on);
  // The selection's free-selection flag.
  bool IsFreeSelection() const;
  void SetFreeSelection(bool on);
  // A build year is set and the selection has its row.
  bool HasBJRow() const;
  c_SelectFahrzeug* GetSelection() const { return m_pSelection; }

 protected:
  const c_SelectLevelCtrl& Level(int level) const { return m_levels[level < 1 ? 0 : level - 1]; }
  // The selection's key of a level as a signed number (an unset kind -1).
  std::int32_t Key(int level) const;
  bool HasSelectedRow(int level) const;
  RC SelectPos(int level, std::size_t pos);
  // Offers a level's list: 1 when it stays open for a choice, else 0.
  int Offer(int level, std::size_t count, std::size_t maximum, bool force);
  RC SetLevelKey(int level, std::int32_t key);

  std::uint8_t m_bFlag = 1;
  c_SelectFahrzeug* m_pSelection;
  std::unique_ptr<c_KVRRMSAA_List> m_pBodyTypes;
  std::unique_ptr<c_KVRRMSAT_List> m_pDriveTypes;
  utc_ControlList* m_pControls;
  std::uint8_t m_bAutoSelect = 1;
  std::uint8_t m_bBatch = 0;
  c_SelectLevelCtrl m_levels[5];
};
