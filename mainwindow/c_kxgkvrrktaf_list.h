// The saved filters of one list: the rows of KVRRKTAF under one query key
// for the installation's country and language, kept in memory while the
// list filter dialog runs and written back when it ends with OK.
//
// Writing touches only what this list changed: the filters removed here are
// deleted and the filters saved here are replaced, one transaction for all.
// The other rows of the query key stay as they are, so two workstations
// that save different filters of the same list both keep theirs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrktaf.h"

// Width of filter names and query keys; names are compared padded to it.
constexpr std::size_t KTAF_NAME_LEN = 32;
// The longest filter text the table stores.
constexpr std::size_t KTAF_SQL_LEN = 2000;

// The query key of the main window's case list.
extern const char* const KXF_QUERY_CASE_LIST;

class c_kxgKVRRKTAF_List {
 public:
  // The query key (padded to 32 characters here) and the installation's
  // country and language codes.
  c_kxgKVRRKTAF_List(const std::string& queryKey, const std::string& country, const std::string& language);

  // Reads the rows of the query key from the customer database (read
  // transaction of its own); RC_OK, or the read's code with the list empty.
  RC SqlRead(std::int32_t db);

  std::size_t Count() const { return m_rows.size(); }
  const t_KVRRKTAF& At(std::size_t i) const { return m_rows[i].row; }
  // The position of the filter of that name (blank-padded comparison), or
  // -1 when there is none.
  std::int32_t Find(const std::string& name) const;
  // The filter names in list order, trailing blanks removed.
  std::vector<std::string> Names() const;

  // Stores a filter: a new row when the name is not in the list, else the
  // row of that name is replaced. RC_PARAM for an empty name or a name over
  // 32 characters, RC_TOOLONG for a text over 2,000 characters (nothing is
  // cut), RC_FAIL when the existing filter is write-protected. Marks the
  // list changed.
  RC Save(const std::string& name, const std::string& text, bool extended, const std::string& description);
  // Removes the filter of that name; RC_NOROW when there is none, RC_FAIL
  // when it is write-protected. Marks the list changed.
  RC Remove(const std::string& name);

  bool Changed() const { return m_changed; }
  // Writes the changes in one transaction of consistency level 3: deletes
  // the removed filters and replaces the saved ones. RC_OK when nothing
  // changed; else the first failure, with the transaction rolled back.
  RC Write(std::int32_t db);

  const std::string& QueryKey() const { return m_query; }

 private:
  struct Entry {
    t_KVRRKTAF row;
    bool dirty = false;
  };
  std::string KeyClause(const std::string& paddedName) const;

  std::string m_query;
  std::string m_country;
  std::string m_language;
  std::vector<Entry> m_rows;
  std::vector<std::string> m_removed;  // padded names deleted since the read
  bool m_changed = false;
};

// A name padded with blanks to 32 characters (longer names stay as given).
std::string KTAF_PadName(const std::string& name);
