#include "vehicle/c_selectfahrzeug.h"

#include "base/cv2_globals.h"
#include "tables/tab_module.h"
#include "users/bv_ta.h"

std::size_t c_SelectFahrzeug::RowCount(int level) const {
  switch (level) {
    case 0:
    case 1: return m_fzaRows.size();
    case 2: return m_hstRows.size();
    case 3: return m_htRows.size();
    case 4: return m_utRows.size();
    case 5: return m_bjRows.size();
    default: return 0;
  }
}

RC c_SelectFahrzeug::SetFZAKey(std::uint8_t key) {
  if (key == m_fza) return RC_CANCEL;
  m_fza = key;
  ClearFrom(2, false);
  return FindFZARow(key) != nullptr ? RC_OK : RC_FAIL;
}

RC c_SelectFahrzeug::SetHSTKey(std::int16_t key) {
  if (key == m_hst) return RC_CANCEL;
  m_hst = key;
  ClearFrom(3, false);
  return FindHSTRow(key) != nullptr ? RC_OK : RC_FAIL;
}

RC c_SelectFahrzeug::SetHTKey(std::int16_t key) {
  if (key == m_ht) return RC_CANCEL;
  m_ht = key;
  ClearFrom(4, false);
  return FindHTRow(m_fza, key) != nullptr ? RC_OK : RC_FAIL;
}

RC c_SelectFahrzeug::SetUTKey(std::int16_t key) {
  if (key == m_ut) return RC_CANCEL;
  m_ut = key;
  ClearFrom(5, false);
  return FindUTRow(key) != nullptr ? RC_OK : RC_FAIL;
}

RC c_SelectFahrzeug::SetBJKey(std::int16_t key) {
  if (key == m_bj) return RC_CANCEL;
  m_bj = key;
  return GetSelectedBJRow() != nullptr ? RC_OK : RC_FAIL;
}

RC c_SelectFahrzeug::SelectFZAPos(std::size_t pos) {
  if (pos >= m_fzaRows.size()) return RC_FAIL;
  return SetFZAKey(static_cast<std::uint8_t>(m_fzaRows[pos].MSFA_FZA_MA)) == RC_CANCEL ? RC_CANCEL : RC_OK;
}

RC c_SelectFahrzeug::SelectHSTPos(std::size_t pos) {
  if (pos >= m_hstRows.size()) return RC_FAIL;
  return SetHSTKey(m_hstRows[pos].HHST_HST) == RC_CANCEL ? RC_CANCEL : RC_OK;
}

RC c_SelectFahrzeug::SelectHTPos(std::size_t pos) {
  if (pos >= m_htRows.size()) return RC_FAIL;
  const t_KVRRMSHT& row = m_htRows[pos];
  const std::int16_t key = IsShownUnderSecondKind(row) ? row.MSHT_HT_MA_2 : row.MSHT_HT_MA;
  return SetHTKey(key) == RC_CANCEL ? RC_CANCEL : RC_OK;
}

RC c_SelectFahrzeug::SelectUTPos(std::size_t pos) {
  if (pos >= m_utRows.size()) return RC_FAIL;
  return SetUTKey(m_utRows[pos].MSUT_UT_REF_TX) == RC_CANCEL ? RC_CANCEL : RC_OK;
}

RC c_SelectFahrzeug::SelectBJPos(std::size_t pos) {
  if (pos >= m_bjRows.size()) return RC_FAIL;
  return SetBJKey(m_bjRows[pos].MDUB_BJ) == RC_CANCEL ? RC_CANCEL : RC_OK;
}

void c_SelectFahrzeug::AddFZARow(const t_KVRRMSFA& row) {
  m_fzaRows.push_back(row);
  m_loaded[1] = true;
}
void c_SelectFahrzeug::AddHSTRow(const t_KVRRHHST& row) {
  m_hstRows.push_back(row);
  m_loaded[2] = true;
}
void c_SelectFahrzeug::AddHTRow(const t_KVRRMSHT& row) {
  m_htRows.push_back(row);
  m_loaded[3] = true;
}
void c_SelectFahrzeug::AddUTRow(const t_KVRRMSUT& row) {
  m_utRows.push_back(row);
  m_loaded[4] = true;
}
void c_SelectFahrzeug::AddBJRow(const t_KVRRMDUB& row) {
  m_bjRows.push_back(row);
  m_loaded[5] = true;
}

const t_KVRRMSFA* c_SelectFahrzeug::FindFZARow(std::uint8_t kind) const {
  for (const t_KVRRMSFA& row : m_fzaRows)
    if (static_cast<std::uint8_t>(row.MSFA_FZA_MA) == kind) return &row;
  return nullptr;
}

const t_KVRRHHST* c_SelectFahrzeug::FindHSTRow(std::int16_t make) const {
  for (const t_KVRRHHST& row : m_hstRows)
    if (row.HHST_HST == make) return &row;
  return nullptr;
}

const t_KVRRMSHT* c_SelectFahrzeug::FindHTRow(std::uint8_t kind, std::int16_t key) const {
  for (const t_KVRRMSHT& row : m_htRows) {
    if (static_cast<std::uint8_t>(row.MSHT_FZA_MA) == kind && row.MSHT_HT_MA == key) return &row;
    if (row.MSHT_FZA_MA_2_ind != -1 && row.MSHT_HT_MA_2_ind != -1 &&
        static_cast<std::uint8_t>(row.MSHT_FZA_MA_2) == kind && row.MSHT_HT_MA_2 == key)
      return &row;
  }
  return nullptr;
}

const t_KVRRMSUT* c_SelectFahrzeug::FindUTRow(std::int16_t key) const {
  for (const t_KVRRMSUT& row : m_utRows)
    if (row.MSUT_UT_REF_TX == key) return &row;
  return nullptr;
}

const t_KVRRMDUB* c_SelectFahrzeug::FindBJRow(std::int8_t kind, std::int16_t make, std::int16_t mainType,
                                              std::int16_t subType, std::int16_t year) const {
  for (const t_KVRRMDUB& row : m_bjRows)
    if (row.MDUB_FZA_MA == kind && row.MDUB_HST == make && row.MDUB_HT_MA == mainType &&
        row.MDUB_UT_REF_TX == subType && row.MDUB_BJ == year)
      return &row;
  return nullptr;
}

bool c_SelectFahrzeug::IsShownUnderSecondKind(const t_KVRRMSHT& row) const {
  return row.MSHT_FZA_MA_2_ind != -1 && row.MSHT_HT_MA_2_ind != -1 &&
         static_cast<std::uint8_t>(row.MSHT_FZA_MA_2) == m_fza && static_cast<std::uint8_t>(row.MSHT_FZA_MA) != m_fza;
}

const t_KVRRMSFA* c_SelectFahrzeug::GetSelectedFZARow() const {
  return m_fza == SEL_NO_KIND ? nullptr : FindFZARow(m_fza);
}
const t_KVRRHHST* c_SelectFahrzeug::GetSelectedHSTRow() const {
  return m_hst == SEL_NO_KEY ? nullptr : FindHSTRow(m_hst);
}
const t_KVRRMSHT* c_SelectFahrzeug::GetSelectedHTRow() const {
  return m_ht == SEL_NO_KEY ? nullptr : FindHTRow(m_fza, m_ht);
}
const t_KVRRMSUT* c_SelectFahrzeug::GetSelectedUTRow() const {
  return m_ut == SEL_NO_KEY ? nullptr : FindUTRow(m_ut);
}
const t_KVRRMDUB* c_SelectFahrzeug::GetSelectedBJRow() const {
  if (m_bj == SEL_NO_KEY) return nullptr;
  return FindBJRow(static_cast<std::int8_t>(GetHTCatalogueKind()), m_hst, GetHTCatalogueKey(), m_ut, m_bj);
}

std::int16_t c_SelectFahrzeug::GetHTCatalogueKey() const {
  const t_KVRRMSHT* row = GetSelectedHTRow();
  return row != nullptr ? row->MSHT_HT_MA : m_ht;
}

std::uint8_t c_SelectFahrzeug::GetHTCatalogueKind() const {
  const t_KVRRMSHT* row = GetSelectedHTRow();
  return row != nullptr ? static_cast<std::uint8_t>(row->MSHT_FZA_MA) : m_fza;
}

bool c_SelectFahrzeug::IsHTSecondKind() const {
  const t_KVRRMSHT* row = GetSelectedHTRow();
  return row != nullptr && static_cast<std::uint8_t>(row->MSHT_FZA_MA) != m_fza;
}

void c_SelectFahrzeug::ClearFrom(int level, bool keepKeys) {
  if (level < 1) level = 1;
  for (int l = level; l <= 5; ++l) {
    m_loaded[l] = false;
    switch (l) {
      case 1:
        m_fzaRows.clear();
        if (!keepKeys) m_fza = SEL_NO_KIND;
        break;
      case 2:
        m_hstRows.clear();
        if (!keepKeys) m_hst = SEL_NO_KEY;
        break;
      case 3:
        m_htRows.clear();
        if (!keepKeys) m_ht = SEL_NO_KEY;
        break;
      case 4:
        m_utRows.clear();
        if (!keepKeys) m_ut = SEL_NO_KEY;
        break;
      default:
        m_bjRows.clear();
        if (!keepKeys) m_bj = SEL_NO_KEY;
        break;
    }
  }
}

RC c_SelectFahrzeug::AddLeadableWhere(std::unique_ptr<c_LeadableWhere> provider) {
  if (!provider) return RC_FAIL;
  m_where.push_back(std::move(provider));
  return RC_OK;
}

void c_SelectFahrzeug::FillKey(t_SelectKeyParts* key) const {
  *key = t_SelectKeyParts{};
  if (m_fza != SEL_NO_KIND) key->shownKind = m_fza;
  key->catalogueKind = key->shownKind;
  if (m_hst != SEL_NO_KEY) key->make = m_hst;
  if (m_ht != SEL_NO_KEY) {
    key->shownMainType = m_ht;
    key->catalogueKind = GetHTCatalogueKind();
    key->catalogueMainType = GetHTCatalogueKey();
  }
  if (m_ut != SEL_NO_KEY) key->subType = m_ut;
  if (m_bj != SEL_NO_KEY) key->buildYear = static_cast<std::int16_t>(3000 - m_bj);
}

void c_SelectFahrzeug::ComposeWhere(int level, c_SQLWhere* where) {
  where->Clear();
  t_SelectKeyParts key;
  FillKey(&key);
  auto ask = [level, &key](c_LeadableWhere& provider, c_SQLWhere& fragment) {
    switch (level) {
      case 0:
      case 1: return provider.GetFZAWhere(fragment, key);
      case 2: return provider.GetHSTWhere(fragment, key);
      case 3: return provider.GetHTWhere(fragment, key);
      case 4: return provider.GetUTWhere(fragment, key);
      default: return provider.GetBJWhere(fragment, key);
    }
  };
  std::vector<c_LeadableWhere*> providers;
  for (const auto& p : m_where) providers.push_back(p.get());
  if (providers.empty()) providers.push_back(&m_available);
  for (c_LeadableWhere* provider : providers) {
    provider->SetFreeSelection(IsFreeSelection());
    if (!provider->IsLeading()) continue;
    c_SQLWhere fragment;
    const RC code = ask(*provider, fragment);
    if (code == SEL_WHERE_ONLY) {
      *where = fragment;
      break;
    }
    if (code == SEL_WHERE_ADD) where->Append(fragment);
  }
}

RC c_SelectFahrzeug::LoadLevel(int level) {
  c_SQLWhere where;
  ComposeWhere(level, &where);
  // Below the kinds a level reads nothing without a clause.
  if (level > 1 && where.IsEmpty()) return RC_OK;
  switch (level) {
    case 1: return sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMSFA, where, &m_fzaRows);
    case 2: return sel_ReadRows(cv2_lDbIdCd1, tab_KVRRHHST, where, &m_hstRows);
    case 3: return sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMSHT, where, &m_htRows);
    case 4: return sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMSUT, where, &m_utRows);
    default: return sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMDUB, where, &m_bjRows);
  }
}

RC c_SelectFahrzeug::Reload() {
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  for (int level = 1; rc == RC_OK && level <= 5; ++level) {
    const bool upperSet = level == 1 || (level == 2 && m_fza != SEL_NO_KIND) || (level == 3 && m_hst != SEL_NO_KEY) ||
                          (level == 4 && m_ht != SEL_NO_KEY) || (level == 5 && m_ut != SEL_NO_KEY);
    if (m_loaded[level] || !upperSet) continue;
    rc = LoadLevel(level);
    m_loaded[level] = rc == RC_OK;
  }
  return rc;
}
