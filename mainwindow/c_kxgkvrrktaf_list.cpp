#include "mainwindow/c_kxgkvrrktaf_list.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"

const char* const KXF_QUERY_CASE_LIST = "Hauptmaske UQ";

namespace {

std::string TrimRight(const char* text) {
  std::string s = text;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Copy(char* target, std::size_t size, const std::string& text) {
  std::strncpy(target, text.c_str(), size - 1);
  target[size - 1] = 0;
}

}  // namespace

std::string KTAF_PadName(const std::string& name) {
  std::string s = name;
  if (s.size() < KTAF_NAME_LEN) s.append(KTAF_NAME_LEN - s.size(), ' ');
  return s;
}

c_kxgKVRRKTAF_List::c_kxgKVRRKTAF_List(const std::string& queryKey, const std::string& country,
                                       const std::string& language)
    : m_query(KTAF_PadName(queryKey)), m_country(country), m_language(language) {}

std::string c_kxgKVRRKTAF_List::KeyClause(const std::string& paddedName) const {
  std::string clause = "where KTAF_ABFRAGE=" + sql_Quote(m_query) + " and KTAF_LKZ=" + sql_Quote(m_country) +
                       " and KTAF_SPR=" + sql_Quote(m_language);
  if (!paddedName.empty()) clause += " and KTAF_NAME=" + sql_Quote(paddedName);
  return clause;
}

RC c_kxgKVRRKTAF_List::SqlRead(std::int32_t db) {
  m_rows.clear();
  m_removed.clear();
  m_changed = false;
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  const std::string clause = KeyClause("") + " order by KTAF_NAME";
  Entry e;
  (void)sql_KVRRKTAF_Init(&e.row);
  rc = sql_KVRRKTAF_CRead(db, clause.c_str(), &e.row);
  while (rc == RC_OK) {
    m_rows.push_back(e);
    (void)sql_KVRRKTAF_Init(&e.row);
    rc = sql_KVRRKTAF_CRead(db, nullptr, &e.row);
  }
  (void)sql_KVRRKTAF_CRead(db, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (rc == RC_NOROW) return RC_OK;
  m_rows.clear();
  return rc;
}

std::int32_t c_kxgKVRRKTAF_List::Find(const std::string& name) const {
  const std::string wanted = TrimRight(KTAF_PadName(name).c_str());
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (TrimRight(m_rows[i].row.KTAF_NAME) == wanted) return static_cast<std::int32_t>(i);
  return -1;
}

std::vector<std::string> c_kxgKVRRKTAF_List::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : m_rows) names.push_back(TrimRight(e.row.KTAF_NAME));
  return names;
}

RC c_kxgKVRRKTAF_List::Save(const std::string& name, const std::string& text, bool extended,
                            const std::string& description) {
  if (TrimRight(name.c_str()).empty() || name.size() > KTAF_NAME_LEN) return RC_PARAM;
  if (text.size() > KTAF_SQL_LEN || description.size() > sizeof(t_KVRRKTAF::KTAF_BESCHR) - 1) return RC_TOOLONG;
  const std::int32_t pos = Find(name);
  if (pos >= 0 && m_rows[static_cast<std::size_t>(pos)].row.KTAF_KZ_AE == 1) return RC_FAIL;
  Entry fresh;
  Entry& e = pos >= 0 ? m_rows[static_cast<std::size_t>(pos)] : fresh;
  if (pos < 0) {
    (void)sql_KVRRKTAF_Init(&e.row);
    Copy(e.row.KTAF_ABFRAGE, sizeof e.row.KTAF_ABFRAGE, m_query);
    Copy(e.row.KTAF_NAME, sizeof e.row.KTAF_NAME, KTAF_PadName(name));
    Copy(e.row.KTAF_ANW_KURZ, sizeof e.row.KTAF_ANW_KURZ, ProgInfo.szAnwKurz);
    Copy(e.row.KTAF_LKZ, sizeof e.row.KTAF_LKZ, m_country);
    Copy(e.row.KTAF_SPR, sizeof e.row.KTAF_SPR, m_language);
    e.row.KTAF_KZ_AE = 0;
  }
  e.row.KTAF_KZ_SYNTAX = extended ? 1 : 0;
  Copy(e.row.KTAF_SQL, sizeof e.row.KTAF_SQL, text);
  Copy(e.row.KTAF_BESCHR, sizeof e.row.KTAF_BESCHR, description);
  e.row.KTAF_BESCHR_ind = description.empty() ? -1 : 0;
  e.dirty = true;
  if (pos < 0) m_rows.push_back(fresh);
  m_changed = true;
  return RC_OK;
}

RC c_kxgKVRRKTAF_List::Remove(const std::string& name) {
  const std::int32_t pos = Find(name);
  if (pos < 0) return RC_NOROW;
  const auto it = m_rows.begin() + pos;
  if (it->row.KTAF_KZ_AE == 1) return RC_FAIL;
  m_removed.push_back(it->row.KTAF_NAME);
  m_rows.erase(it);
  m_changed = true;
  return RC_OK;
}

RC c_kxgKVRRKTAF_List::Write(std::int32_t db) {
  if (!m_changed) return RC_OK;
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return rc;
  std::int32_t ta = -1;
  rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  // A filter saved here replaces the stored one of the same name, so its old
  // row goes first, like the rows of the filters removed here.
  std::vector<std::string> gone = m_removed;
  for (const Entry& e : m_rows)
    if (e.dirty) gone.emplace_back(e.row.KTAF_NAME);
  for (const std::string& name : gone) {
    rc = sql_KVRRKTAF_CDelete(db, KeyClause(name).c_str());
    rc = rc_NoRowIsOk(rc);
    if (rc != RC_OK) break;
  }
  for (Entry& e : m_rows) {
    if (rc != RC_OK) break;
    if (e.dirty) rc = sql_KVRRKTAF_Insert(db, &e.row);
  }
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  for (Entry& e : m_rows) e.dirty = false;
  m_removed.clear();
  m_changed = false;
  return RC_OK;
}
