#include "print/c_kxbvb01.h"

#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkdaa.h"
#include "tables/kvrrktlv.h"

namespace {

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void Copy(char* column, std::size_t size, const std::string& text) {
  std::memset(column, 0, size);
  std::strncpy(column, text.c_str(), size - 1);
}

}  // namespace

RC c_KXBVB01::Load_KVRRKTLV() {
  m_eintraege.clear();
  std::int32_t ta = -1;
  (void)sql_UseDb(cv2_lDbIdDisk);
  RC rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKTLV row;
  (void)sql_KVRRKTLV_Init(&row);
  for (rc = sql_KVRRKTLV_CRead(cv2_lDbIdDisk, " where KTLV_TYP = 1", &row); rc == RC_OK;
       rc = sql_KVRRKTLV_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    m_eintraege.push_back({Trim(row.KTLV_LFELD), Trim(row.KTLV_BESCHR), false});
  }
  (void)sql_KVRRKTLV_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  if (rc != RC_NOROW) return rc;
  return m_eintraege.empty() ? RC_NOROW : RC_OK;
}

void c_KXBVB01::SortBildvariablenListe(int column, bool descending) {
  if (column != COL_FELD && column != COL_BESCHR) return;
  std::stable_sort(m_eintraege.begin(), m_eintraege.end(), [&](const t_BvbEintrag& a, const t_BvbEintrag& b) {
    const std::string& x = column == COL_FELD ? a.feld : a.beschreibung;
    const std::string& y = column == COL_FELD ? b.feld : b.beschreibung;
    return descending ? std::strcmp(x.c_str(), y.c_str()) > 0 : std::strcmp(x.c_str(), y.c_str()) < 0;
  });
}

void c_KXBVB01::BeschreibungAendern(std::size_t index, const std::string& text) {
  if (index >= m_eintraege.size()) return;
  m_eintraege[index].beschreibung = text;
  m_eintraege[index].geaendert = true;
}

RC c_KXBVB01::SaveKVRRKTLV(const t_BvbEintrag& e) {
  t_KVRRKTLV row;
  (void)sql_KVRRKTLV_Init(&row);
  row.KTLV_TYP = 1;
  Copy(row.KTLV_LFELD, sizeof row.KTLV_LFELD, e.feld);
  RC rc = sql_KVRRKTLV_Read(cv2_lDbIdDisk, &row);
  if (rc != RC_OK) return rc;
  Copy(row.KTLV_BESCHR, sizeof row.KTLV_BESCHR, e.beschreibung);
  return sql_KVRRKTLV_Update(cv2_lDbIdDisk, &row);
}

RC c_KXBVB01::SaveKVRRKDAA(const t_BvbEintrag& e) {
  // The rows first, then their updates: the cursor is closed before writing.
  std::vector<t_KVRRKDAA> rows;
  t_KVRRKDAA row;
  (void)sql_KVRRKDAA_Init(&row);
  const std::string clause = " where KDAA_AFELD = " + sql_Quote(e.feld);
  RC rc = RC_OK;
  for (rc = sql_KVRRKDAA_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKDAA_CRead(cv2_lDbIdDisk, nullptr, &row)) {
    rows.push_back(row);
  }
  (void)sql_KVRRKDAA_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc != RC_NOROW) return rc;
  for (t_KVRRKDAA& r : rows) {
    Copy(r.KDAA_BESCHR, sizeof r.KDAA_BESCHR, e.beschreibung);
    r.KDAA_BESCHR_ind = 0;
    rc = sql_KVRRKDAA_Update(cv2_lDbIdDisk, &r);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

RC c_KXBVB01::Speichern() {
  std::int32_t ta = -1;
  (void)sql_UseDb(cv2_lDbIdDisk);
  RC rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  for (const t_BvbEintrag& e : m_eintraege) {
    if (!e.geaendert) continue;
    rc = SaveKVRRKTLV(e);
    if (rc == RC_OK) rc = SaveKVRRKDAA(e);
    if (rc != RC_OK) break;
  }
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  rc = sql_TaCommit(ta, "c_KXBVB01::Speichern");
  if (rc == RC_OK) {
    for (t_BvbEintrag& e : m_eintraege) e.geaendert = false;
  }
  return rc;
}
