// The where clause of one selection level, as the where-clause providers
// fill it: extra tables, conditions, an order, and the values of the
// conditions. Values never enter the text: a condition marks each with
// "%s" and the value is bound when the rows are read.
//
// What always holds:
// - The values are in the order of the "%s" marks of the conditions, in
//   the order the conditions were added; tables and order carry no marks.
// - The text joins the conditions with "where" and "and", so a provider's
//   condition never depends on what others added before it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_client.h"

struct tab_Module;

class c_SQLWhere {
 public:
  // ", KVRRxxxx" behind the level's table.
  void AddTable(const char* table);
  // A condition with "%s" for each value bound after it (BindShort, ...).
  void AddCondition(const std::string& condition);
  void BindShort(std::int16_t value);
  void BindText(const std::string& value);
  // The order ("order by ..."); a later one replaces an earlier one.
  void SetOrder(const std::string& order) { m_order = order; }
  // Appends the tables, conditions and values of another clause (and its
  // order when it has one).
  void Append(const c_SQLWhere& other);
  void Clear();
  bool IsEmpty() const { return m_tables.empty() && m_conditions.empty() && m_order.empty(); }

  // Tables, " where " and the conditions joined by " and ", then the order.
  std::string Text() const;
  // The bound values as host values, in mark order (valid while the clause
  // is not changed).
  std::vector<t_HostVar> HostVars() const;
  std::size_t ValueCount() const { return m_values.size(); }

 private:
  struct t_Value {
    std::int16_t number = 0;
    std::string text;
    bool isText = false;
  };
  std::string m_tables;
  std::vector<std::string> m_conditions;
  std::string m_order;
  std::deque<t_Value> m_values;
};

// Reads every row of the module's table (on the current reference
// database) that the clause selects; for each row `take` is called with the
// filled record. 0 after the last row, also when there was none; else the
// database's result.
RC sel_ReadRows(std::int32_t db, tab_Module& module, const c_SQLWhere& where, void* record,
                void (*take)(const void* record, void* target), void* target);

// The same for a row vector of the table's record type.
template <class Row>
RC sel_ReadRows(std::int32_t db, tab_Module& module, const c_SQLWhere& where, std::vector<Row>* rows) {
  Row record{};
  return sel_ReadRows(
      db, module, where, &record,
      [](const void* r, void* t) { static_cast<std::vector<Row>*>(t)->push_back(*static_cast<const Row*>(r)); },
      rows);
}
