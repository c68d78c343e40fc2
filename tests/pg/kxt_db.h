// Test databases on the backend of the test run. Without KX_TEST_PG the tests
// run on SQLite files; with it (a PostgreSQL location, as tests/pg/pg_server.sh
// writes it; the password from PGPASSFILE) every test database is a schema of
// its own in one database of the test program, so that the same tests run on
// both backends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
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
// A location where no database is: SQLite: "sqlite:" and the path (removed
// first); PostgreSQL: a database name that the server does not have.
std::string kxt_MissingDatabase(const std::string& sqlitePath);
// Whether the database of a location exists (the file; the server's database).
bool kxt_DatabaseExists(const std::string& location);
// Runs statements on a PostgreSQL test database past the client (as its
// owner, in the location's schema); false with the reason in *error.
bool kxt_RunOnServer(const std::string& location, const std::string& text, std::string* error);

// Whole databases on the test server, for what names a database on a server
// rather than taking a location (an installation's main INI file): the
// server's host, port and user as KX_TEST_PG gives them; a new database
// (made by the client, with the dialect's objects) under a name unique to
// this program, its location and name; its removal (with its connections).
struct t_KxtServer {
  std::string host;
  std::string port;
  std::string user;
};
t_KxtServer kxt_Server();
std::string kxt_NewServerDatabase(std::string* name, std::string* error);
void kxt_DropServerDatabase(const std::string& name);
// Makes the server's database `to` as a copy of `from` (which nobody may be
// connected to); false with the reason in *error.
bool kxt_CopyServerDatabase(const std::string& from, const std::string& to, std::string* error);

// The test database of one fixture (tests/pg/kxt_testdb.cpp): makes the fresh folder
// "<temp>/<prefix>_<pid>_<n>", a new database for the file `file` in it
// (kxt_NewDatabase), connects (the connection becomes current) and creates
// the named schemas ("customer", "reference"). False with the reason in
// *error; what was made is still given back for kxt_CloseTestDb.
bool kxt_OpenTestDb(const std::string& prefix, const std::string& file,
                    std::initializer_list<const char*> schemas, std::filesystem::path* dir, std::string* location,
                    std::int32_t* db, std::string* error);
// A further connection to the test database (current); -1 after a failure.
std::int32_t kxt_Connect(const std::string& location);
// Disconnects the open connections, drops the database, removes the folder.
void kxt_CloseTestDb(const std::filesystem::path& dir, const std::string& location,
                     std::initializer_list<std::int32_t> connections);
