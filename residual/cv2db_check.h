// The residual-value library's own report of database outcomes: every table
// module compiled into the library checks each statement here, not in the
// main program's SQL layer.
#pragma once

#include <cstdint>
#include <string>

// Result of the statement just run, from the database client's status:
// 0; 100 no row; 102 a warning; 103, 104, 105 the lock and time-out classes
// (error numbers 903 914 2112 8010 8011 9142 9147 9151; 11028; 2420 16003
// 16023); 101 every other error. Every result other than 0 and 100 shows
// "Nr. <result>, <text>" in a box titled "Sql-Fehler" and keeps the text as
// the last error text, except an error whose code is -1 (101 without a box);
// otherwise the last error text is emptied.
std::int16_t cv2db_CheckError();

// Quiet: a batch run of the library shows no box; the result and the last
// error text are kept as without it, for the run log.
void cv2db_SetQuiet(bool quiet);

// A table module's bad argument (missing record, negative session): shows
// and writes nothing; the module's result 10 is the only trace.
void cv2db_ParameterError(const char* source, const char* function, unsigned line);

// The text of the last error or warning reported with a box (at most 511
// characters), empty after a check without one.
const std::string& cv2db_LastErrorText();
