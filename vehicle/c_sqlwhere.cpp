#include "vehicle/c_sqlwhere.h"

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "tables/tab_module.h"

void c_SQLWhere::AddTable(const char* table) {
  m_tables += ", ";
  m_tables += table;
}

void c_SQLWhere::AddCondition(const std::string& condition) { m_conditions.push_back(condition); }

void c_SQLWhere::BindShort(std::int16_t value) {
  t_Value v;
  v.number = value;
  m_values.push_back(v);
}

void c_SQLWhere::BindText(const std::string& value) {
  t_Value v;
  v.text = value;
  v.isText = true;
  m_values.push_back(v);
}

void c_SQLWhere::Append(const c_SQLWhere& other) {
  m_tables += other.m_tables;
  m_conditions.insert(m_conditions.end(), other.m_conditions.begin(), other.m_conditions.end());
  m_values.insert(m_values.end(), other.m_values.begin(), other.m_values.end());
  if (!other.m_order.empty()) m_order = other.m_order;
}

void c_SQLWhere::Clear() {
  m_tables.clear();
  m_conditions.clear();
  m_order.clear();
  m_values.clear();
}

std::string c_SQLWhere::Text() const {
  std::string text = m_tables;
  for (std::size_t i = 0; i < m_conditions.size(); ++i) {
    text += i == 0 ? " where (" : " and (";
    text += m_conditions[i];
    text += ")";
  }
  if (!m_order.empty()) text += " " + m_order;
  return text;
}

std::vector<t_HostVar> c_SQLWhere::HostVars() const {
  std::vector<t_HostVar> vars;
  for (const t_Value& v : m_values) {
    if (v.isText)
      vars.push_back(t_HostVar{const_cast<char*>(v.text.c_str()), HT_CHAR,
                               static_cast<std::int16_t>(-static_cast<int>(v.text.size())), 0, nullptr});
    else
      vars.push_back(t_HostVar{const_cast<std::int16_t*>(&v.number), HT_SMALLINT, 0, 0, nullptr});
  }
  return vars;
}

RC sel_ReadRows(std::int32_t db, tab_Module& module, const c_SQLWhere& where, void* record,
                void (*take)(const void* record, void* target), void* target) {
  const tab_Table& t = *module.table;
  const std::string name = std::string("SEL_") + t.name;
  const std::string text = std::string(t.cread.text) + " " + where.Text();
  std::vector<t_HostVar> out;
  for (int i = 0; i < t.cread.outCount; ++i) out.push_back(tab_HostVar(module, t.cread.out[i]));
  const std::vector<t_HostVar> in = where.HostVars();
  RC rc = sql_UseDb(db);
  if (rc != RC_OK) return rc;
  std::int32_t cursor = 0;
  (void)sqlc_OpenCursor(&cursor, name.c_str(), text.c_str(), static_cast<int>(in.size()), in.data());
  rc = sql_CheckError();
  while (rc == RC_OK) {
    (void)sqlc_Fetch(cursor, name.c_str(), static_cast<int>(out.size()), out.data());
    rc = sql_CheckError();
    if (rc != RC_OK) break;
    (void)tab_Init(module, record);
    (void)tab_Var2MemBl1(module, record);
    take(record, target);
  }
  (void)sqlc_CloseCursor(&cursor, name.c_str());
  return rc_NoRowIsOk(rc);
}
