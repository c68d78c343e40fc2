#include "vehicle/c_selectfahrzeugcontroler.h"

#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "casestore/kxg_lists.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "tables/tab_module.h"
#include "toolkit/in_wait.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_num.h"
#include "users/bv_ta.h"
#include "vehicle/c_dbasstring.h"
#include "vehicle/c_selectfahrzeug.h"

// ---------------------------------------------------------------------------
// Level bindings

void c_SelectLevelCtrl::Bind(utc_ControlList* list, std::uint16_t comboId, std::uint16_t numId) {
  m_pList = list;
  m_comboId = comboId;
  m_numId = numId;
}

utc_ComboBox* c_SelectLevelCtrl::Combo() const {
  if (m_pList == nullptr || m_comboId == 0) return nullptr;
  return dynamic_cast<utc_ComboBox*>(m_pList->GetControl(m_comboId));
}

utc_NumericField* c_SelectLevelCtrl::Num() const {
  if (m_pList == nullptr || m_numId == 0) return nullptr;
  return dynamic_cast<utc_NumericField*>(m_pList->GetControl(m_numId));
}

String c_SelectLevelCtrl::ComboText() const {
  const utc_ComboBox* combo = Combo();
  return combo != nullptr ? combo->GetText() : String();
}

void c_SelectLevelCtrl::SetComboText(const String& text) const {
  if (utc_ComboBox* combo = Combo()) combo->SetTextAndSelect(text);
}

void c_SelectLevelCtrl::ClearCombo(bool clearText) const {
  utc_ComboBox* combo = Combo();
  if (combo == nullptr) return;
  combo->ClearEntries();
  if (clearText) combo->SetText(String());
}

void c_SelectLevelCtrl::ClearNum() const {
  if (utc_NumericField* num = Num()) num->SetText(String());
}

std::int32_t c_SelectLevelCtrl::NumValue() const {
  utc_NumericField* num = Num();
  return num != nullptr ? static_cast<std::int32_t>(num->GetValue()) : 0;
}

void c_SelectLevelCtrl::SetNum(std::int32_t value) const {
  if (utc_NumericField* num = Num()) num->SetValue(value);
}

void c_SelectLevelCtrl::Enable(bool enable, bool listOnly) const {
  utc_ComboBox* combo = Combo();
  if (combo != nullptr) {
    if (listOnly && !enable) {
      if (Window* list = m_pList->GetControl(combo->GetListId())) list->Enable(false);
    } else {
      combo->EnableAll(enable);
    }
  }
  if (utc_NumericField* num = Num()) num->Enable(enable);
}

// ---------------------------------------------------------------------------
// Controller

c_SelectFahrzeugControler::c_SelectFahrzeugControler(utc_ControlList* controls, c_SelectFahrzeug* selection)
    : m_pSelection(selection),
      m_pBodyTypes(std::make_unique<c_KVRRMSAA_List>()),
      m_pDriveTypes(std::make_unique<c_KVRRMSAT_List>()),
      m_pControls(controls) {
  for (c_SelectLevelCtrl& level : m_levels) level.Bind(controls, 0, 0);
}

c_SelectFahrzeugControler::~c_SelectFahrzeugControler() = default;

void c_SelectFahrzeugControler::SetLevelControls(std::uint16_t kindNum, std::uint16_t kindCombo,
                                                 std::uint16_t makeNum, std::uint16_t makeCombo,
                                                 std::uint16_t mainNum, std::uint16_t mainCombo,
                                                 std::uint16_t subNum, std::uint16_t subCombo,
                                                 std::uint16_t yearCombo) {
  m_levels[0].Bind(m_pControls, kindCombo, kindNum);
  m_levels[1].Bind(m_pControls, makeCombo, makeNum);
  m_levels[2].Bind(m_pControls, mainCombo, mainNum);
  m_levels[3].Bind(m_pControls, subCombo, subNum);
  m_levels[4].Bind(m_pControls, yearCombo, 0);
  ResetFromLevel(0);
}

bool c_SelectFahrzeugControler::IsSwitchOver() const { return m_pSelection->IsSwitchOver(); }
void c_SelectFahrzeugControler::SetSwitchOver(bool on) { m_pSelection->SetSwitchOver(on); }

std::int32_t c_SelectFahrzeugControler::Key(int level) const {
  switch (level) {
    case 0:
    case 1: return static_cast<std::int8_t>(m_pSelection->GetFZAKey());
    case 2: return m_pSelection->GetHSTKey();
    case 3: return m_pSelection->GetHTKey();
    case 4: return m_pSelection->GetUTKey();
    default: return m_pSelection->GetBJKey();
  }
}

bool c_SelectFahrzeugControler::HasSelectedRow(int level) const {
  switch (level) {
    case 0:
    case 1: return m_pSelection->GetSelectedFZARow() != nullptr;
    case 2: return m_pSelection->GetSelectedHSTRow() != nullptr;
    case 3: return m_pSelection->GetSelectedHTRow() != nullptr;
    case 4: return m_pSelection->GetSelectedUTRow() != nullptr;
    default: return m_pSelection->GetSelectedBJRow() != nullptr;
  }
}

RC c_SelectFahrzeugControler::SelectPos(int level, std::size_t pos) {
  switch (level) {
    case 0:
    case 1: return m_pSelection->SelectFZAPos(pos);
    case 2: return m_pSelection->SelectHSTPos(pos);
    case 3: return m_pSelection->SelectHTPos(pos);
    case 4: return m_pSelection->SelectUTPos(pos);
    default: return m_pSelection->SelectBJPos(pos);
  }
}

String c_SelectFahrzeugControler::RowText(int level, std::size_t index) {
  const bool shortForm = IsSwitchOver();
  String text;
  const c_SelectFahrzeug& s = *m_pSelection;
  switch (level) {
    case 0:
    case 1: return c_MSFAAttr(&s.GetFZARows().at(index)).AsString(text, shortForm);
    case 2: return c_HHSTAttr(&s.GetHSTRows().at(index)).AsString(text, shortForm);
    case 3: return c_MSHTAttr(&s.GetHTRows().at(index), static_cast<std::int8_t>(s.GetFZAKey())).AsString(text, shortForm);
    case 4:
      return c_XMSUTAttr(&s.GetUTRows().at(index), static_cast<std::int8_t>(s.GetFZAKey()), s.IsHTSecondKind(),
                         m_pBodyTypes.get(), m_pDriveTypes.get())
          .AsString(text, shortForm);
    default: return c_MDUBAttr(&s.GetBJRows().at(index)).AsString(text, shortForm);
  }
}

RC c_SelectFahrzeugControler::Fill(int level) {
  if (level < 1) level = 1;
  const c_SelectLevelCtrl& ctrl = Level(level);
  utc_ComboBox* combo = ctrl.Combo();
  if (combo == nullptr) return RC_FAIL;
  if (combo->GetEntryCount() > 0) {
    if (level == 1 && !HasSelectedRow(1) && !ctrl.ComboText().IsEmpty()) {
      if (combo->GetEntryCount() == 1) (void)m_pSelection->SelectFZAPos(0);
      else (void)TakeEntry(1);
    }
    return RC_CANCEL;
  }
  if (level >= 2 && IsSwitchOver()) return RC_OK;
  const std::size_t count = m_pSelection->RowCount(level);
  for (std::size_t i = 0; i < count; ++i) combo->InsertEntry(RowText(level, i));
  if (count == 1 && ctrl.ComboText().IsEmpty()) (void)SelectPos(level, 0);
  return RC_FAIL;
}

RC c_SelectFahrzeugControler::Show(int level) {
  if (level < 1) level = 1;
  const c_SelectLevelCtrl& ctrl = Level(level);
  const c_SelectFahrzeug& s = *m_pSelection;
  const bool shortForm = IsSwitchOver();
  String text;
  switch (level) {
    case 1:
      if (const t_KVRRMSFA* row = s.GetSelectedFZARow()) {
        ctrl.SetComboText(c_MSFAAttr(row).AsString(text, shortForm));
        ctrl.SetNum(row->MSFA_FZA_MA);
        return RC_OK;
      }
      return RC_FAIL;
    case 2:
      if (const t_KVRRHHST* row = s.GetSelectedHSTRow()) {
        ctrl.SetComboText(c_HHSTAttr(row).AsString(text, shortForm));
        ctrl.SetNum(row->HHST_HST);
        return RC_OK;
      }
      return RC_FAIL;
    case 3:
      if (const t_KVRRMSHT* row = s.GetSelectedHTRow()) {
        ctrl.SetComboText(c_MSHTAttr(row, static_cast<std::int8_t>(s.GetFZAKey())).AsString(text, shortForm));
        ctrl.SetNum(s.IsHTSecondKind() ? row->MSHT_HT_MA_2 : row->MSHT_HT_MA);
        return RC_OK;
      }
      return RC_FAIL;
    case 4:
      if (const t_KVRRMSUT* row = s.GetSelectedUTRow()) {
        ctrl.SetComboText(c_XMSUTAttr(row, static_cast<std::int8_t>(s.GetFZAKey()), s.IsHTSecondKind(),
                                      m_pBodyTypes.get(), m_pDriveTypes.get())
                              .AsString(text, shortForm));
        ctrl.SetNum(row->MSUT_UT_REF_TX);
        return RC_OK;
      }
      return RC_FAIL;
    default:
      if (const t_KVRRMDUB* row = s.GetSelectedBJRow()) {
        ctrl.SetComboText(c_MDUBAttr(row).AsString(text, shortForm));
        return RC_OK;
      }
      if (HasBuildYear()) ctrl.SetComboText(String(std::to_string(GetBuildYear())));
      return RC_FAIL;
  }
}

RC c_SelectFahrzeugControler::TakeEntry(int level) {
  if (level < 1) level = 1;
  utc_ComboBox* combo = Level(level).Combo();
  if (combo == nullptr || combo->GetList() == nullptr || combo->GetList()->GetSelectEntryCount() != 1) return RC_FAIL;
  if (SelectPos(level, combo->GetList()->GetSelectEntryPos(0)) == RC_OK && level < 5) ResetFromLevel(level + 1);
  return Show(level);
}

RC c_SelectFahrzeugControler::TakeComboEntry(int level) {
  if (level < 1 || level > 5) return RC_FAIL;
  const RC rc = TakeEntry(level);
  EnableLevels();
  return rc;
}

RC c_SelectFahrzeugControler::FillFrom(int level) {
  if (level > 5) return RC_FAIL;
  if (level < 1) level = 1;
  for (; level < 5; ++level) {
    (void)Fill(level);
    const RC rc = Show(level);
    if (Key(level) <= 0) return rc;
  }
  (void)Fill(5);
  if (!Level(5).ComboText().IsEmpty()) (void)TakeBuildYearText();
  return Show(5);
}

RC c_SelectFahrzeugControler::Refresh(bool reset) {
  if (reset) ResetFromLevel(0);
  auto pass = [this]() {
    const RC rc = m_pSelection->Reload();
    (void)FillFrom(0);
    return rc;
  };
  RC rc = pass();
  for (int level = 2; level <= 4; ++level) {
    if (Key(level - 1) < 0) break;
    if (Key(level) < 0) {
      rc = pass();
      if (Key(level) < 0) break;
    }
  }
  if (Key(4) >= 0 && !HasBuildYear()) rc = pass();
  return rc;
}

std::uint16_t c_SelectFahrzeugControler::ActivateFirstOpenLevel(bool open) {
  for (int level = 1; level <= 5; ++level) {
    if (Key(level) >= 0 && HasSelectedRow(level)) {
      if (level < 5) Level(level + 1).Enable(true, false);
      continue;
    }
    if (open) (void)FillAndOffer(level, true);
    return Level(level).ComboId();
  }
  return 0;
}

void c_SelectFahrzeugControler::ClearLevels(int level, bool keepText) {
  if (level < 1) level = 1;
  for (int l = level; l <= 4; ++l) {
    Level(l).ClearCombo(!keepText);
    Level(l).ClearNum();
    if (!IsSwitchOver()) Level(l + 1).Enable(false, l + 1 == 5);
  }
  Level(5).ClearCombo(false);
  m_pSelection->ClearFrom(level, keepText);
}

void c_SelectFahrzeugControler::ResetFromLevel(int level) { ClearLevels(level, IsSwitchOver()); }

void c_SelectFahrzeugControler::ClearListsFrom(int level) {
  for (int l = level < 1 ? 1 : level; l <= 5; ++l) Level(l).ClearCombo(false);
  m_pSelection->ClearFrom(level, true);
}

void c_SelectFahrzeugControler::ClearAllLists() {
  for (const c_SelectLevelCtrl& level : m_levels) {
    level.ClearCombo(false);
    if (utc_ComboBox* combo = level.Combo()) combo->Invalidate();
  }
}

int c_SelectFahrzeugControler::Offer(int level, std::size_t count, std::size_t maximum, bool force) {
  utc_ComboBox* combo = Level(level).Combo();
  if (combo == nullptr || count == 0) return 0;
  const String text = combo->GetText();
  if (!force && !text.IsEmpty() && combo->GetEntryPos(text) != LISTBOX_ENTRY_NOTFOUND) return 0;
  combo->CloseOtherLists();
  combo->EnableAll(true);
  combo->ArrangeList(static_cast<std::uint32_t>(count));
  if (count > maximum) return 1;
  combo->SelectEntryPos(0);
  combo->TakeSelection();
  return 0;
}

RC c_SelectFahrzeugControler::FillAndOffer(int level, bool offer) {
  (void)m_pSelection->Reload();
  const RC rc = FillFrom(level);
  if (IsAutoSelect() && level >= 1 && level <= 5 &&
      Offer(level, m_pSelection->RowCount(level), offer ? 1 : 0, true) == 1)
    return RC_OK;
  return rc;
}

bool c_SelectFahrzeugControler::IsNumberChanged(int level) {
  if (level >= 1 && level <= 4) return Level(level).NumValue() != Key(level);
  if (level == 5) return String(Level(5).ComboText()).ToInt32() != GetBuildYear();
  return false;
}

void c_SelectFahrzeugControler::EnableLevels() {
  Level(1).Enable(true, false);
  for (int level = 2; level <= 5; ++level) {
    if (Key(level - 1) >= 0) Level(level).Enable(true, false);
    else if (!IsSwitchOver()) Level(level).Enable(false, level == 5);
  }
}

void c_SelectFahrzeugControler::DisableLevels() {
  for (int level = 1; level <= 5; ++level) Level(level).Enable(false, level == 5);
}

RC c_SelectFahrzeugControler::SetLevelKey(int level, std::int32_t key) {
  RC rc = RC_FAIL;
  switch (level) {
    case 1: rc = m_pSelection->SetFZAKey(static_cast<std::uint8_t>(key)); break;
    case 2: rc = m_pSelection->SetHSTKey(static_cast<std::int16_t>(key)); break;
    case 3: rc = m_pSelection->SetHTKey(static_cast<std::int16_t>(key)); break;
    default: rc = m_pSelection->SetUTKey(static_cast<std::int16_t>(key)); break;
  }
  if (rc == RC_CANCEL) return rc;
  const InAutoWait wait;
  (void)Show(level);
  ResetFromLevel(level + 1);
  if (Key(level) >= 0) {
    Level(level + 1).Enable(true, false);
  } else if (!IsSwitchOver()) {
    Level(level + 1).Enable(false, level + 1 == 5);
    (void)ActivateFirstOpenLevel(true);
  }
  return rc;
}

RC c_SelectFahrzeugControler::SetKind(std::uint8_t key) { return SetLevelKey(1, key); }
RC c_SelectFahrzeugControler::SetMake(std::int16_t key) { return SetLevelKey(2, key); }
RC c_SelectFahrzeugControler::SetMainType(std::int16_t key) { return SetLevelKey(3, key); }
RC c_SelectFahrzeugControler::SetSubType(std::int16_t key) { return SetLevelKey(4, key); }

RC c_SelectFahrzeugControler::TakeKindNumber() {
  return SetKind(static_cast<std::uint8_t>(Level(1).NumValue() & 0xFF));
}
RC c_SelectFahrzeugControler::TakeMakeNumber() { return SetMake(static_cast<std::int16_t>(Level(2).NumValue())); }
RC c_SelectFahrzeugControler::TakeMainTypeNumber() {
  return SetMainType(static_cast<std::int16_t>(Level(3).NumValue()));
}
RC c_SelectFahrzeugControler::TakeSubTypeNumber() {
  return SetSubType(static_cast<std::int16_t>(Level(4).NumValue()));
}

RC c_SelectFahrzeugControler::TakeBuildYearText() {
  return SetBuildYear(static_cast<std::int16_t>(Level(5).ComboText().ToInt32()));
}

RC c_SelectFahrzeugControler::SetBuildYear(std::int16_t year) {
  const RC rc = m_pSelection->SetBJKey(ut_BuildYear3000(year));
  if (rc == RC_CANCEL) return rc;
  const InAutoWait wait;
  (void)Show(5);
  return rc;
}

std::int16_t c_SelectFahrzeugControler::GetBuildYear() const {
  return ut_BuildYear3000(m_pSelection->GetBJKey());
}

bool c_SelectFahrzeugControler::IsFreeSelection() const { return m_pSelection->IsFreeSelection(); }

void c_SelectFahrzeugControler::SetFreeSelection(bool on) { m_pSelection->SetFreeSelection(on); }

bool c_SelectFahrzeugControler::HasBJRow() const {
  return HasBuildYear() && m_pSelection->GetSelectedBJRow() != nullptr;
}

bool c_SelectFahrzeugControler::HasBuildYear() const {
  const std::int16_t stored = m_pSelection->GetBJKey();
  return stored >= 1 && stored <= 2999;
}

const t_KVRRMDUB* c_SelectFahrzeugControler::FindBuildYearRow(std::int16_t year) const {
  const c_SelectFahrzeug& s = *m_pSelection;
  return s.FindBJRow(static_cast<std::int8_t>(s.GetHTCatalogueKind()), s.GetHSTKey(), s.GetHTCatalogueKey(),
                     s.GetUTKey(), ut_BuildYear3000(year));
}

const t_KVRRMDUB* c_SelectFahrzeugControler::GetBuildYearRow() const {
  return FindBuildYearRow(static_cast<std::int16_t>(Level(5).ComboText().ToInt32()));
}

bool c_SelectFahrzeugControler::GetDriveTypeText(String* out) {
  const t_KVRRMSUT* row = m_pSelection->GetSelectedUTRow();
  if (row == nullptr) return false;
  const char* text = m_pDriveTypes->FindText(row->MSUT_ANTRIEB);
  *out = String(text != nullptr ? text : "");
  return true;
}

void c_SelectFahrzeugControler::LoadFromKey(const t_SelectKeyParts& key) {
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  if (ta.Started() != RC_OK) return;
  c_SelectFahrzeug& s = *m_pSelection;
  bool stop = false;
  // A row read from the database joins its level's list and is offered.
  auto added = [this, &stop](int level) {
    Level(level).ClearCombo(false);
    (void)Fill(level);
    if (!IsBatch()) stop = true;
  };
  const std::uint8_t shownKind = static_cast<std::uint8_t>(key.shownKind);
  if (s.FindFZARow(shownKind) == nullptr) {
    t_KVRRMSFA row;
    (void)sql_KVRRMSFA_Init(&row);
    row.MSFA_FZA_MA = static_cast<std::int8_t>(key.catalogueKind);
    if (sql_KVRRMSFA_Read(cv2_lDbIdCd1, &row) == RC_OK) {
      s.AddFZARow(row);
      added(1);
    }
  }
  const bool kindStop = stop;
  (void)s.SetFZAKey(shownKind);
  const t_KVRRMSFA* kind = s.GetSelectedFZARow();
  if (kind != nullptr && !stop && static_cast<std::uint8_t>(kind->MSFA_FZA_MA) == shownKind) {
    if (s.FindHSTRow(key.make) == nullptr) {
      t_KVRRHHST row;
      (void)sql_KVRRHHST_Init(&row);
      row.HHST_HST = key.make;
      if (sql_KVRRHHST_Read(cv2_lDbIdCd1, &row) == RC_OK) {
        s.AddHSTRow(row);
        added(2);
      }
    }
    (void)s.SetHSTKey(key.make);
    const t_KVRRHHST* make = s.GetSelectedHSTRow();
    if (make != nullptr && !stop && make->HHST_HST == key.make) {
      if (s.FindHTRow(shownKind, key.shownMainType) == nullptr) {
        t_KVRRMSHT row;
        (void)sql_KVRRMSHT_Init(&row);
        row.MSHT_HST = key.make;
        row.MSHT_FZA_MA = static_cast<std::int8_t>(key.catalogueKind);
        row.MSHT_HT_MA = key.catalogueMainType;
        RC rc = sql_KVRRMSHT_Read(cv2_lDbIdCd1, &row);
        if (rc != RC_OK) {
          c_SQLWhere second;
          second.AddCondition("MSHT_FZA_MA_2 = %s and MSHT_HST = %s and MSHT_HT_MA_2 = %s");
          second.BindShort(key.catalogueKind);
          second.BindShort(key.make);
          second.BindShort(key.catalogueMainType);
          std::vector<t_KVRRMSHT> rows;
          rc = sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMSHT, second, &rows);
          if (rc == RC_OK && rows.empty()) rc = RC_NOROW;
          if (rc == RC_OK) row = rows.front();
        }
        if (rc == RC_OK) {
          s.AddHTRow(row);
          added(3);
        }
      }
      (void)s.SetHTKey(key.shownMainType);
      const t_KVRRMSHT* main = s.GetSelectedHTRow();
      const bool shownAsSecond = main != nullptr && main->MSHT_FZA_MA_2_ind != -1 &&
                                 main->MSHT_FZA_MA_2 == key.shownKind && main->MSHT_HT_MA_2 == key.shownMainType;
      const bool shownAsFirst = main != nullptr && main->MSHT_FZA_MA == key.shownKind &&
                                main->MSHT_HT_MA == key.shownMainType;
      if (main != nullptr && !stop && (shownAsFirst || shownAsSecond)) {
        if (s.FindUTRow(key.subType) == nullptr) {
          t_KVRRMSUT row;
          (void)sql_KVRRMSUT_Init(&row);
          row.MSUT_FZA_MA = main->MSHT_FZA_MA;
          row.MSUT_HST = main->MSHT_HST;
          row.MSUT_HT_MA = main->MSHT_HT_MA;
          row.MSUT_UT_REF_TX = key.subType;
          if (sql_KVRRMSUT_Read(cv2_lDbIdCd1, &row) == RC_OK) {
            s.AddUTRow(row);
            added(4);
          }
        }
        (void)s.SetUTKey(key.subType);
        const t_KVRRMSUT* sub = s.GetSelectedUTRow();
        if (sub != nullptr && !stop) {
          t_SelectKeyParts years;
          years.catalogueKind = sub->MSUT_FZA_MA;
          years.make = sub->MSUT_HST;
          years.catalogueMainType = sub->MSUT_HT_MA;
          years.subType = sub->MSUT_UT_REF_TX;
          years.shownKind = main->MSHT_FZA_MA_2_ind != -1 ? main->MSHT_FZA_MA_2 : main->MSHT_FZA_MA;
          c_SQLWhere where;
          (void)c_AvailableWhere().GetBJWhere(where, years);
          std::vector<t_KVRRMDUB> rows;
          (void)sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMDUB, where, &rows);
          bool any = false;
          for (const t_KVRRMDUB& row : rows) {
            if (s.FindBJRow(row.MDUB_FZA_MA, row.MDUB_HST, row.MDUB_HT_MA, row.MDUB_UT_REF_TX, row.MDUB_BJ) != nullptr)
              continue;
            s.AddBJRow(row);
            any = true;
          }
          if (any) Level(5).ClearCombo(false);
          (void)Fill(5);
          if (Level(5).Combo() != nullptr) (void)TakeBuildYearText();
        }
      }
    }
  }
  if (kind != nullptr && !kindStop && IsBatch()) (void)SetBuildYear(key.buildYear);
}
