// Test databases on the backend of the test run. Without KX_TEST_PG the tests
// run on SQLite files; with it (a PostgreSQL location, as tests/pg/pg_server.sh
// writes it; the password from PGPASSFILE) every test database is a schema of
// its own in one database of the test program, so that the same tests run on
// both backends.
#pragma once

#include <string>

// True when the tests run on PostgreSQL.
bool kxt_OnPostgres();
// Makes a new empty database for one test and returns its location. SQLite:
// the file `sqlitePath` ("sqlite:" and the path); PostgreSQL: a new schema,
// named in the location's search path. Empty after a failure (the reason in
// *error).
std::string kxt_NewDatabase(const std::string& sqlitePath, std::string* error);
// Removes what kxt_NewDatabase made (the file with its journal, or the schema).
void kxt_DropDatabase(const std::string& location);
// Runs statements on a PostgreSQL test database past the client (as its
// owner, in the location's schema); false with the reason in *error.
bool kxt_RunOnServer(const std::string& location, const std::string& text, std::string* error);
