#include "masterdata/kxsdfk_list.h"

#include "base/cv2_globals.h"
#include "masterdata/kxsdfkd1.h"
#include "tables/kvrrkfkv.h"

c_kxsdfk_List::c_kxsdfk_List(std::int16_t art)
    : c_KeyText_Text(KEY_LEN, 1, static_cast<std::int32_t>(sizeof(t_KVRRKFKV))), m_art(art) {}

RC c_kxsdfk_List::SqlRead() {
  t_KVRRKFKV row;
  (void)sql_KVRRKFKV_Init(&row);
  RC rc = sql_KVRRKFKV_CRead(cv2_lDbIdDisk, m_clause.c_str(), &row);
  while (rc == RC_OK) {
    const std::string key = c_kxsdfkd1_DATA::BildeSchluessel(m_art, row);
    if (!key.empty()) {
      const RC added = Add(key.c_str(), " ", &row);
      if (added != RC_OK) {
        (void)sql_KVRRKFKV_CRead(cv2_lDbIdDisk, nullptr, nullptr);
        return added;
      }
    }
    (void)sql_KVRRKFKV_Init(&row);
    rc = sql_KVRRKFKV_CRead(cv2_lDbIdDisk, nullptr, &row);
  }
  return rc;
}

RC c_kxsdfk_List::NeuerEintrag(const std::string& key, const t_KVRRKFKV& row) {
  const bool own = TakeScratch();
  const RC rc = Add(key.c_str(), " ", &row);
  if (own) FreeScratch();
  return rc;
}
