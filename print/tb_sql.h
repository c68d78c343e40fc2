// The text-block table (KVRRKTBA in the customer database; KVRRXLBA, by name,
// in the reference database). Every user works with the rows of his user
// group and falls back to the common rows of group 0; a change by a user of
// another group is stored as that group's own copy. Every value reaches SQL
// as a bound host value.
//
// Results: 0 success, 10 a required argument missing, 100 not found, 103
// exists already, 133 invalid name, 9 memory, other codes from the database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "print/tb_run.h"

struct t_KVRRKTBA;

// A header row of the list (no text).
struct TvListRow {
  std::string country, language, caseNo, name, free, description, type, ext, syn, app, creator;
  std::int16_t group = 0;
};

// What a list selects: country and language; with a case only the blocks of
// that case (an empty case: the general blocks), else every block.
struct TvListFilter {
  std::string country = "D";
  std::string language = "D";
  bool oneCase = false;
  std::string caseNo;
};

RC sql_TvGetText(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                 const std::string& language, std::string* text);
// With a record: reads the row (the user's group, else group 0); the record's
// text buffer is the caller's to free (std::free). Without: whether any group
// has the block.
RC sql_TvGetTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
               const std::string& language, t_KVRRKTBA* record);
RC sql_TvGetRefText(std::int32_t db, const std::string& name, std::string* text);
// Inserts the record's row (its own group column is stored).
RC sql_TvAddTB(std::int32_t db, t_KVRRKTBA* record);
RC sql_TvChangeTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                  const std::string& language, char free, const std::string& description, const std::string& text,
                  char syntax);
// Deletes the user group's row; type 0: any type.
RC sql_TvDeleteTB(std::int32_t db, const std::string& name, const std::string& caseNo, const std::string& country,
                  const std::string& language, char type);
// Header rows: those only other groups have, then the user group's, each by
// name ascending; a block of the user's group and group 0 is listed once.
RC sql_TvListTB(std::int32_t db, const TvListFilter& filter, std::vector<TvListRow>* rows);

// The run's block source over the program's databases (customer database,
// reference database for the master-data blocks). mayReadCase answers
// whether the logged-on user may read another case's blocks; without it no
// other case's block is read.
TvBlockSource tv_DatabaseBlocks(bool (*mayReadCase)(void* context, const std::string& caseNo), void* context);

// Writes a changed template back into its block (the user group's copy),
// keeping its sharing flag and description.
RC tv_StoreBlockText(const std::string& name, const std::string& blockCase, const std::string& country,
                     const std::string& language, const std::string& text);

// The block text of a row record (copied), and setting a record's text to a
// copy the record owns until tb_FreeText.
std::string tb_RecordText(const t_KVRRKTBA& record);
void tb_SetRecordText(t_KVRRKTBA* record, const std::string& text);
void tb_FreeText(t_KVRRKTBA* record);
