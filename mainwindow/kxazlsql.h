// The case list's query: the one joined SELECT over the case header and its
// parts, the read of every row into the case list, and the display text of
// each list column.
//
// The filter reaches the statement only as the where part that the clause
// builder (kxfilter.h) made from parsed restrictions; it is bracketed before
// the status condition is added, so that an "or" at its top level cannot
// escape the status condition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "mainwindow/azl_row.h"

// The members of the case-list options that steer the statement.
struct t_AzlQuery {
  bool bFilter = false;        // apply `where`
  bool bNurAnwendung = false;  // only cases registered for the application "UQ  "; no status condition
  bool bErweitert = false;     // read the extended column set
  bool bAzAuswahl = false;     // keep only the cases of `auswahl`
  std::string where;           // where part from the clause builder, without the word "where"
  std::vector<std::string> auswahl;
};

// The statement of the case list for the options.
std::string AZL_BuildStatement(const t_AzlQuery& query);

// Reads every case the options select into `list` (appended in the order
// the database returns them) inside one read-only transaction on the
// current connection. 0, also for an empty list; else the failing result
// (rows read before stay in the list).
RC AZL_Read_Allgemein(const t_AzlQuery& query, std::vector<Ut_AzlZeile>& list);

// Sets the flag that the main window exists: the status and tax texts are
// filled from then on.
void AZL_SetHauptfensterAktiv();

// Display text of one column of a row ("-" for an extended column of a row
// read without them; empty for a column the list does not have).
std::string AZL_GetSpaltenText(const Ut_AzlZeile& row, std::int16_t column);

// Status 1 to 4 is valid; text and one-letter abbreviation of a status.
bool AZL_IsStatusGueltig(std::int16_t status);
std::string AZL_GetStatusText(std::int16_t status);
char AZL_GetStatusKuerzel(std::int16_t status);
