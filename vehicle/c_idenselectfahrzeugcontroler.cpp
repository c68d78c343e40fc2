#include "vehicle/c_idenselectfahrzeugcontroler.h"

#include "base/utc_string.h"
#include "toolkit/c_kba.h"
#include "toolkit/utc_comb.h"
#include "vehicle/c_dbasstring.h"
#include "vehicle/c_idenselectfahrzeug.h"

namespace {

constexpr std::uint16_t kTexts = 4400;
constexpr std::uint16_t kTextOther = 49;

// The key object's text: maker key, "/", type key; empty unless valid.
String KbaText(const c_Kba& kba) {
  if (!kba.Keys().IsValid()) return String();
  return kba.Keys().GetHst().GetValue() + "/" + kba.Keys().GetTyp().GetValue();
}

void SetKbaKey(c_Kba& kba, const String& maker, const String& type) {
  kba.Keys().SetHst(maker.GetStr());
  kba.Keys().SetTyp(type.GetStr());
  kba.SetActive(kba.Keys().IsValid());
}

}  // namespace

c_IDENSelectFahrzeugControler::c_IDENSelectFahrzeugControler(t_SelectKeyParts* key, c_Kba* kba,
                                                             utc_ControlList* controls, c_IDENSelectFahrzeug* selection)
    : c_SelectFahrzeugControler(controls, selection), m_pIden(selection), m_pKey(key), m_pKba(kba) {
  m_kbaLevel.Bind(controls, 0, 0);
}

void c_IDENSelectFahrzeugControler::SetLevelControlsKba(std::uint16_t kindNum, std::uint16_t kindCombo,
                                                        std::uint16_t makeNum, std::uint16_t makeCombo,
                                                        std::uint16_t mainNum, std::uint16_t mainCombo,
                                                        std::uint16_t subNum, std::uint16_t subCombo,
                                                        std::uint16_t yearCombo, std::uint16_t kbaNum,
                                                        std::uint16_t kbaCombo) {
  m_kbaLevel.Bind(m_pControls, kbaCombo, kbaNum);
  SetLevelControls(kindNum, kindCombo, makeNum, makeCombo, mainNum, mainCombo, subNum, subCombo, yearCombo);
}

void c_IDENSelectFahrzeugControler::ClearLevels(int level, bool keepText) {
  if (level < 0 || level > 6) return;
  if (level <= 5) c_SelectFahrzeugControler::ClearLevels(level, keepText);
  if (m_pKba != nullptr && m_pKba->IsLeading()) return;
  m_kbaLevel.ClearCombo(true);
  m_kbaLevel.ClearNum();
  m_pIden->ClearFrom(level, keepText);
}

void c_IDENSelectFahrzeugControler::ApplyKey() {
  if (m_pKey == nullptr) return;
  const t_SelectKeyParts key = m_bPreviousKey != 0 ? m_previousKey : *m_pKey;
  const bool autoSelect = IsAutoSelect();
  SetAutoSelect(false);
  (void)SetKind(static_cast<std::uint8_t>(key.shownKind));
  if (Key(1) >= 0) (void)SetMake(key.make);
  if (Key(2) >= 0) (void)SetMainType(key.shownMainType);
  if (Key(3) >= 0) (void)SetSubType(key.subType);
  if (Key(4) >= 0 && key.buildYear > 0) (void)SetBuildYear(key.buildYear);
  SetAutoSelect(autoSelect);
}

void c_IDENSelectFahrzeugControler::SetPreviousKey(bool on, const t_SelectKeyParts& key) {
  m_bPreviousKey = on ? 1 : 0;
  m_previousKey = key;
}

void c_IDENSelectFahrzeugControler::PassKbaKeysToSelection() {
  if (m_pKba == nullptr) return;
  (void)m_pIden->SetKbaKeys(m_pKba->Keys().GetHst().GetValue(), m_pKba->Keys().GetTyp().GetValue());
}

void c_IDENSelectFahrzeugControler::WriteSelectionKey() {
  if (m_pKey == nullptr) return;
  auto value = [](std::int32_t v) { return static_cast<std::int16_t>(v > 0 ? v : 0); };
  m_pKey->shownKind = value(static_cast<std::int8_t>(m_pIden->GetFZAKey()));
  m_pKey->catalogueKind = value(static_cast<std::int8_t>(m_pIden->GetHTCatalogueKind()));
  m_pKey->make = value(m_pIden->GetHSTKey());
  m_pKey->shownMainType = value(m_pIden->GetHTKey());
  m_pKey->catalogueMainType = value(m_pIden->GetHTCatalogueKey());
  m_pKey->subType = value(m_pIden->GetUTKey());
  m_pKey->buildYear = HasBuildYear() ? GetBuildYear() : 0;
}

void c_IDENSelectFahrzeugControler::TakeKbaKeysFromSelection() {
  if (m_pKba == nullptr) return;
  const bool leading = m_pKba->IsLeading();
  if (leading && m_pIden->GetKbaMaker().IsEmpty()) return;
  SetKbaKey(*m_pKba, m_pIden->GetKbaMaker(), m_pIden->GetKbaType());
  m_pKba->SetLeading(leading);
}

RC c_IDENSelectFahrzeugControler::Refresh(bool reset) {
  if (m_bBusy != 0) return RC_CANCEL;
  m_bBusy = 1;
  ApplyKey();
  PassKbaKeysToSelection();
  RC rc = c_SelectFahrzeugControler::Refresh(reset);
  if (HasBuildYear()) {
    rc = m_pIden->Reload();
    (void)FillFrom(0);
    (void)FillKbaList();
    (void)ShowKbaValue();
  }
  WriteSelectionKey();
  TakeKbaKeysFromSelection();
  m_bBusy = 0;
  return rc;
}

RC c_IDENSelectFahrzeugControler::FillKbaList() {
  const auto& entries = m_pIden->GetKbaEntries();
  utc_ComboBox* box = m_kbaLevel.Combo();
  if (box == nullptr) {
    if (entries.size() == 1 && m_pIden->GetCurrentKbaEntry() == nullptr) (void)m_pIden->SelectKbaEntry(0);
    return RC_FAIL;
  }
  const String other = utc_String(kTexts, kTextOther);
  RC rc = RC_FAIL;
  if (box->GetEntryCount() > 1) {
    rc = RC_CANCEL;
  } else {
    box->ClearEntries();
    for (const t_KVRRMDKB& entry : entries) {
      String text;
      box->InsertEntry(c_MDKBAttr(&entry).AsString(text, false));
    }
    if (entries.size() == 1 && m_kbaLevel.ComboText().IsEmpty() && m_bTakeSingle != 0) (void)m_pIden->SelectKbaEntry(0);
  }
  if (box->GetEntryPos(other) == LISTBOX_ENTRY_NOTFOUND) box->InsertEntry(other);
  return rc;
}

RC c_IDENSelectFahrzeugControler::ShowKbaValue() {
  if (m_pKba == nullptr || !m_pIden->HasKbaKeys()) return RC_FAIL;
  m_kbaLevel.SetComboText(KbaText(*m_pKba));
  return RC_OK;
}

RC c_IDENSelectFahrzeugControler::SetKbaKeys(const String& maker, const String& type) {
  if (m_pKba != nullptr) SetKbaKey(*m_pKba, maker, type);
  return m_pIden->SetKbaKeys(maker, type);
}

bool c_IDENSelectFahrzeugControler::IsKbaComplete() const {
  return m_pIden->HasKbaKeys() && m_pKba != nullptr && m_pKba->IsValid();
}

std::uint16_t c_IDENSelectFahrzeugControler::ActivateFirstOpenLevel(bool open) {
  const std::uint16_t id = c_SelectFahrzeugControler::ActivateFirstOpenLevel(open);
  if (id != 0 || (Key(5) >= 0 && !HasSelectedRow(5))) return id;
  if (m_pIden->GetCurrentKbaEntry() != nullptr) return 0;
  return m_kbaLevel.ComboId();
}

RC c_IDENSelectFahrzeugControler::SetKind(std::uint8_t key) {
  if (m_pKey != nullptr) m_pKey->shownKind = static_cast<std::int8_t>(key);
  return c_SelectFahrzeugControler::SetKind(key);
}

RC c_IDENSelectFahrzeugControler::SetMake(std::int16_t key) {
  if (m_pKey != nullptr && m_pKey->make != key) {
    m_pKey->make = key;
    m_pKey->catalogueMainType = 0;
    m_pKey->shownMainType = 0;
    m_pKey->subType = 0;
  }
  return c_SelectFahrzeugControler::SetMake(key);
}

RC c_IDENSelectFahrzeugControler::SetMainType(std::int16_t key) {
  if (m_pKey != nullptr) m_pKey->shownMainType = key;
  return c_SelectFahrzeugControler::SetMainType(key);
}

RC c_IDENSelectFahrzeugControler::SetSubType(std::int16_t key) {
  if (m_pKey != nullptr) m_pKey->subType = key;
  return c_SelectFahrzeugControler::SetSubType(key);
}

RC c_IDENSelectFahrzeugControler::SetBuildYear(std::int16_t year) {
  const RC rc = c_SelectFahrzeugControler::SetBuildYear(year);
  // Only a year the selection holds a row for reaches the key.
  if (m_pKey != nullptr && rc == RC_OK && HasBuildYear()) m_pKey->buildYear = year;
  return rc;
}
