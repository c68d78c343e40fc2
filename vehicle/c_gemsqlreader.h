// The generic reader of the vehicle identification: one SQL statement into a
// list of fixed-layout rows. Each fetched row is read into a cleared record
// by the derived reader and inserted at the front of the caller's list, so a
// list holds its rows in the reverse order of the statement.
//
// Results: RC_OK; RC_NOROW when nothing was found and the list is empty;
// otherwise the first failure of the transaction start, the cursor or a
// fetch, also when rows were read before it (they stay in the list).
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>

#include "base/ut_rc.h"

class c_SQL_Basis;

class c_GemSQLReaderBase {
 public:
  const std::string& Statement() const { return m_statement; }

 protected:
  // fromCustomer: the customer database, else the reference database.
  c_GemSQLReaderBase(bool ownTransaction, std::string statement, bool fromCustomer);
  virtual ~c_GemSQLReaderBase() = default;
  // Runs the statement; keepRow is called for each fetched row and tells
  // whether it went into the list (false: skipped, or RC_NOMEM in *rc).
  RC Run(const std::function<RC(c_SQL_Basis&)>& keepRow, const std::function<std::size_t()>& count);

 private:
  bool m_ownTransaction;
  std::string m_statement;
  bool m_fromCustomer;
};

template <typename Row>
class c_GemSQLReader : public c_GemSQLReaderBase {
  static_assert(std::is_trivially_copyable_v<Row>, "rows are fixed-layout records");

 public:
  c_GemSQLReader(bool ownTransaction, std::string statement, bool fromCustomer = false)
      : c_GemSQLReaderBase(ownTransaction, std::move(statement), fromCustomer) {}

  RC get(std::deque<Row>* list) {
    return Run(
        [this, list](c_SQL_Basis& cursor) {
          Row row;
          std::memset(&row, 0, sizeof row);
          if (readRow(&row, cursor) != RC_OK) return RC_OK;  // rejected: skipped
          list->push_front(row);
          return RC_OK;
        },
        [list] { return list->size(); });
  }

  // One row: the last row the statement fetched; the result as the list's.
  RC get(Row* row) {
    std::memset(row, 0, sizeof *row);
    std::deque<Row> rows;
    const RC rc = get(&rows);
    if (!rows.empty()) *row = rows.front();
    return rc;
  }

 protected:
  // Reads the current row's columns into the cleared record; RC_OK keeps it.
  virtual RC readRow(Row* row, c_SQL_Basis& cursor) = 0;
};

// Walks a list by index: First, then while IsValid: Current, Next(true).
template <typename List>
class c_FZAUSW_Iterator {
 public:
  using Element = const typename List::value_type*;
  explicit c_FZAUSW_Iterator(const List& list) : m_list(list) {}
  Element First() {
    m_index = 0;
    return Current();
  }
  Element Current() const { return IsValid() ? &m_list[static_cast<std::size_t>(m_index)] : nullptr; }
  Element Next(bool postfix) {
    Element e = nullptr;
    if (postfix) {
      e = Current();
      ++m_index;
    } else {
      ++m_index;
      e = Current();
    }
    if (!e) m_index = -1;
    return e;
  }
  bool IsValid() const { return static_cast<std::uint32_t>(m_index) < m_list.size(); }
  std::size_t Count() const { return m_list.size(); }

 private:
  const List& m_list;
  std::int32_t m_index = -1;
};
