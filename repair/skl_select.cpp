#include "repair/skl_select.h"

#include "base/sb_sql.h"
#include "repair/skl_trace.h"
#include "tables/tab_module.h"

t_HostVar skl_BindText(const char* text) {
  return t_HostVar{const_cast<char*>(text), HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(std::char_traits<char>::length(text))), 0, nullptr};
}

t_HostVar skl_BindShort(const std::int16_t* value) {
  return t_HostVar{const_cast<std::int16_t*>(value), HT_SMALLINT, 0, 0, nullptr};
}

t_HostVar skl_BindInt(const std::int32_t* value) {
  return t_HostVar{const_cast<std::int32_t*>(value), HT_INTEGER, 0, 0, nullptr};
}

std::string skl_InList(const char* column, std::size_t count) {
  if (count == 0) return "1 = 0";
  std::string out = std::string(column) + " IN (";
  for (std::size_t i = 0; i < count; ++i) out += i ? ", %s" : "%s";
  return out + ")";
}

RC skl_Select(std::int32_t db, tab_Module& m, const std::string& clause, const std::vector<t_HostVar>& in,
              void* record, const std::function<RC()>& row) {
  const tab_Table& t = *m.table;
  const std::string name = std::string("SKL_") + t.name;
  const std::string text = std::string(t.cread.text) + " " + clause;
  std::vector<t_HostVar> out;
  for (int i = 0; i < t.cread.outCount; ++i) out.push_back(tab_HostVar(m, t.cread.out[i]));
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_Select", __LINE__);
  std::int32_t cursor = 0;
  (void)sqlc_OpenCursor(&cursor, name.c_str(), text.c_str(), static_cast<int>(in.size()), in.data());
  rc = skl_CheckSqlError(t.name);
  while (rc == RC_OK) {
    (void)sqlc_Fetch(cursor, name.c_str(), static_cast<int>(out.size()), out.data());
    rc = skl_CheckSqlError(t.name);
    if (rc != RC_OK) break;
    (void)tab_Init(m, record);
    (void)tab_Var2MemBl1(m, record);
    rc = row();
  }
  (void)sqlc_CloseCursor(&cursor, name.c_str());
  return rc_NoRowIsOk(rc);
}
