#include "kxt_db.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/sql/sql_client.h"
#include "tables/tab_schema.h"

namespace {

const char* Server() {
  const char* server = std::getenv("KX_TEST_PG");
  return server != nullptr && *server != '\0' ? server : nullptr;
}

// The database of this test program on the server, made at the first need.
struct RunDatabase {
  std::string location;  // without a search path
  PGconn* admin = nullptr;
  std::string error;
  RunDatabase() {
    location = std::string(Server()) + " dbname=kxt_" + std::to_string(::getpid());
    std::int32_t rc = sqlc_CreateDatabase(location);
    if (rc != 0 && rc != -SQLERR_CONNECT) {  // left by an earlier program of the same number
      error = sqlc_GetStatus()->message;
      return;
    }
    admin = PQconnectdb(location.substr(std::string("postgresql:").size()).c_str());
    if (PQstatus(admin) != CONNECTION_OK) error = PQerrorMessage(admin);
    PQsetNoticeProcessor(admin, [](void*, const char*) {}, nullptr);
  }
  ~RunDatabase() { PQfinish(admin); }
  bool Run(const std::string& text) {
    PGresult* r = PQexec(admin, text.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) error = PQerrorMessage(admin);
    PQclear(r);
    return ok;
  }
};

RunDatabase& Run() {
  static RunDatabase db;
  return db;
}

const char kSearchPath[] = "options='-csearch_path=";

}  // namespace

bool kxt_OnPostgres() { return Server() != nullptr; }

std::string kxt_NewDatabase(const std::string& sqlitePath, std::string* error) {
  if (!kxt_OnPostgres()) {
    std::filesystem::remove(sqlitePath);
    if (sqlc_CreateDatabase(sqlitePath) != 0) {
      *error = sqlc_GetStatus()->message;
      return "";
    }
    return "sqlite:" + sqlitePath;
  }
  RunDatabase& db = Run();
  static int counter = 0;
  std::string schema = "t" + std::to_string(++counter);
  if (!db.error.empty() || !db.Run("CREATE SCHEMA " + schema)) {
    *error = db.error;
    return "";
  }
  return db.location + " " + kSearchPath + schema + ",public'";
}

void kxt_DropDatabase(const std::string& location) {
  if (location.rfind("sqlite:", 0) == 0) {
    std::string path = location.substr(7);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    return;
  }
  std::size_t at = location.find(kSearchPath);
  if (at == std::string::npos) return;
  at += sizeof kSearchPath - 1;
  Run().Run("DROP SCHEMA " + location.substr(at, location.find(',', at) - at) + " CASCADE");
}

bool kxt_RunOnServer(const std::string& location, const std::string& text, std::string* error) {
  const std::string prefix = "postgresql:";
  const std::string conninfo = location.rfind("postgresql://", 0) == 0 ? location : location.substr(prefix.size());
  PGconn* conn = PQconnectdb(conninfo.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(conn, text.c_str());
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  if (!ok) *error = PQerrorMessage(conn);
  PQfinish(conn);
  return ok;
}

bool kxt_OpenTestDb(const std::string& prefix, const std::string& file,
                    std::initializer_list<const char*> schemas, std::filesystem::path* dir, std::string* location,
                    std::int32_t* db, std::string* error) {
  static int counter = 0;
  *dir = std::filesystem::temp_directory_path() /
         (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::remove_all(*dir);
  std::filesystem::create_directories(*dir);
  *location = kxt_NewDatabase((*dir / file).string(), error);
  if (location->empty()) return false;
  *db = kxt_Connect(*location);
  if (*db < 0) {
    *error = sqlc_GetStatus()->message;
    return false;
  }
  for (const char* schema : schemas) {
    if (tab_CreateSchema(*db, schema) != RC_OK) {
      *error = sqlc_GetStatus()->message;
      return false;
    }
  }
  return true;
}

std::int32_t kxt_Connect(const std::string& location) {
  return sqlc_Connect(location.c_str()) == 0 ? sqlc_GetStatus()->dbId : -1;
}

void kxt_CloseTestDb(const std::filesystem::path& dir, const std::string& location,
                     std::initializer_list<std::int32_t> connections) {
  for (std::int32_t id : connections) {
    if (id >= 0) {
      (void)sqlc_UseDb(id);
      (void)sqlc_Disconnect();
    }
  }
  if (!location.empty()) kxt_DropDatabase(location);
  std::filesystem::remove_all(dir);
}
