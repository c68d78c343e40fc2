// Reading reference and case rows with bound values: every value that comes
// from a case, the user or a list reaches the statement as a host value,
// never pasted into its text.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_client.h"

struct tab_Module;

// Host values of one bound input: a text, a 16-bit or 32-bit number.
t_HostVar skl_BindText(const char* text);
t_HostVar skl_BindShort(const std::int16_t* value);
t_HostVar skl_BindInt(const std::int32_t* value);

// "col IN (%s, %s, ...)" for `count` bound values (a list as a bound set);
// "1 = 0" for an empty list.
std::string skl_InList(const char* column, std::size_t count);

// Reads every row of the module's table that `clause` (the program's SQL
// dialect after "FROM <table>", "%s" for each bound value of `in`) selects:
// each row in turn into `record` (the table's row record), then `row` is
// called; a result other than 0 from it ends the read with that result.
// 0 after the last row (also when there was none), else the database's
// result, reported through the kernel's SQL error report.
RC skl_Select(std::int32_t db, tab_Module& module, const std::string& clause, const std::vector<t_HostVar>& in,
              void* record, const std::function<RC()>& row);
