// Connections and transactions: the only place that talks to the database
// client about opening and closing databases, making a connection current and
// beginning, committing and aborting transactions. Also the two fixed
// statements of the system log's count and purge.
//
// Calling order everywhere: make the connection current (sql_UseDb), begin a
// transaction (sql_TaStartLevel), run the statements, then sql_TaCommit after
// successful work that changed data, else sql_TaAbort. Level 1 for reading,
// level 3 for most writing work.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// Transactions begun through sql_TaStartLevel and not yet committed or
// aborted here. Only a counter: it decides whether a begin sets the level.
extern std::int16_t sql_nTaNesting;
// The consistency level set last with success.
extern std::int16_t sql_nTaLevel;

// Connects to the database by name (up to five attempts, 10 ms apart) and
// logs in. Returns the new connection's id, which becomes current, or -1.
std::int32_t sql_Open(const char* name, const char* user, const char* password);
// Closes the connection. RC_PARAM for a negative id.
RC sql_Close(std::int32_t dbId);
// Makes the connection current. RC_PARAM for a negative id.
RC sql_UseDb(std::int32_t dbId);

// Begins a transaction on the current connection and writes its id. The
// level (1 to 3; 0 = keep) is set only when no transaction of this module is
// open. RC_PARAM for a null output or a level outside 0..3.
RC sql_TaStartLevel(std::int32_t* taId, std::int16_t level);
// Rolls the transaction back. RC_PARAM for a negative id.
RC sql_TaAbort(std::int32_t taId);
// Commits the transaction. When the commit fails, the retry question (19400/32
// followed by text, which may be null) asks whether to try again; a commit
// that stays failed leaves the transaction open and returns its code.
RC sql_TaCommit(std::int32_t taId, const char* text);

// Wait for another workstation's lock, in seconds. RC_PARAM when negative.
RC sql_SetTimeout(std::int16_t timeout);
// Asks the database to load a table or index into its cache: kind 1 index,
// 2 table, 3 table access structure, 4 table blobs; levels < 1 = all.
RC sql_PreLoad(std::int32_t dbId, std::int16_t diskCache, const char* object, std::int16_t kind,
               std::int16_t levels);

// Number of system-log rows of the application (kind 16: rows of that kind
// older than 400 days; otherKinds set: rows of every other kind); 0 on any
// failure.
std::int32_t sql_CountSysLog(const char* application, std::int16_t kind, std::int16_t otherKinds);
// Deletes the system-log rows older than the keep-th newest creation time
// among the rows the condition ("WHERE ...") selects. Nothing is deleted
// when the condition selects no row. RC_PARAM when the statements do not fit
// 2048 bytes.
RC sql_DeleteOldSysLog(std::int32_t keep, const char* condition);

// The retry question after a failed commit: shows the text, true = retry.
// The default is a modal Retry/Cancel error box without a parent (headless:
// Cancel); the toolkit installs one parented to the application window.
using sql_RetryQuestion = bool (*)(const std::string& text);
// Installs the question (null restores the default); returns the previous.
sql_RetryQuestion sql_SetRetryQuestion(sql_RetryQuestion question);
