#include "vehicle/c_idenselectfahrzeug.h"

#include "base/cv2_globals.h"
#include "tables/tab_module.h"
#include "users/bv_ta.h"

namespace {

String Stripped(const String& key) {
  String t(key);
  t.EraseLeadingChars(' ');
  t.EraseLeadingChars('0');
  t.EraseTrailingChars(' ');
  return t;
}

}  // namespace

void c_IDENSelectFahrzeug::ClearFrom(int level, bool keepKeys) {
  if (level < 0 || level > 6) return;
  if (level <= 5) c_SelectFahrzeug::ClearFrom(level, keepKeys);
  m_kba.clear();
  m_bKbaLoaded = false;
  m_lCurrent = -1;
  m_sTypeCode = String();
  if (!keepKeys) {
    m_sMaker = String();
    m_sType = String();
  }
}

bool c_IDENSelectFahrzeug::FindCurrent() {
  m_lCurrent = -1;
  for (std::size_t i = 0; i < m_kba.size(); ++i) {
    if (Stripped(String(m_kba[i].MDKB_KBA_HST_SC)) == Stripped(m_sMaker) &&
        Stripped(String(m_kba[i].MDKB_KBA_TYP_SC)) == Stripped(m_sType)) {
      m_lCurrent = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

RC c_IDENSelectFahrzeug::Reload() {
  RC rc = c_SelectFahrzeug::Reload();
  const bool wasLoaded = m_bKbaLoaded;
  if (wasLoaded && FindCurrent()) return RC_OK;
  const std::int16_t year = GetBJKey();
  if (GetHSTKey() < 0 || GetHTCatalogueKey() < 0 || GetUTKey() < 0 || year < 1 || year > 2999)
    return wasLoaded ? RC_OK : rc;
  c_SQLWhere where;
  where.AddCondition("MDKB_FZA_MA = %s and MDKB_HST = %s and MDKB_HT_MA = %s and MDKB_UT_REF_TX = %s and MDKB_BJ = %s");
  where.BindShort(GetHTCatalogueKind());
  where.BindShort(GetHSTKey());
  where.BindShort(GetHTCatalogueKey());
  where.BindShort(GetUTKey());
  where.BindShort(year);
  m_kba.clear();
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC read = ta.Started();
  if (read == RC_OK) read = sel_ReadRows(cv2_lDbIdCd1, tab_KVRRMDKB, where, &m_kba);
  m_bKbaLoaded = read == RC_OK;
  (void)FindCurrent();
  if (wasLoaded) return RC_OK;
  return rc != RC_OK ? rc : read;
}

RC c_IDENSelectFahrzeug::SetKbaKeys(const String& maker, const String& type) {
  if (maker == m_sMaker && type == m_sType) return RC_CANCEL;
  m_sMaker = maker;
  m_sType = type;
  return FindCurrent() ? RC_OK : RC_CANCEL;
}

RC c_IDENSelectFahrzeug::SelectKbaEntry(std::size_t index) {
  if (index >= m_kba.size()) return RC_FAIL;
  const String maker(m_kba[index].MDKB_KBA_HST_SC);
  const String type(m_kba[index].MDKB_KBA_TYP_SC);
  const bool changed = maker != m_sMaker || type != m_sType;
  (void)SetKbaKeys(maker, type);
  m_lCurrent = static_cast<std::int32_t>(index);
  return changed ? RC_OK : RC_CANCEL;
}

RC c_IDENSelectFahrzeug::SetTypeCode(const String& text) {
  m_sTypeCode = text;
  return RC_CANCEL;
}

bool c_IDENSelectFahrzeug::HasKbaKeys() const { return !Stripped(m_sMaker).IsEmpty() && !Stripped(m_sType).IsEmpty(); }

const t_KVRRMDKB* c_IDENSelectFahrzeug::GetCurrentKbaEntry() const {
  if (!IsKbaListKey() || m_lCurrent < 0 || static_cast<std::size_t>(m_lCurrent) >= m_kba.size()) return nullptr;
  return &m_kba[static_cast<std::size_t>(m_lCurrent)];
}
