#include "kxt_db.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/sql/sql_client.h"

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

std::string kxt_MissingDatabase(const std::string& sqlitePath) {
  if (!kxt_OnPostgres()) {
    std::filesystem::remove(sqlitePath);
    return "sqlite:" + sqlitePath;
  }
  return std::string(Server()) + " dbname=kxt_missing_" + std::to_string(::getpid());
}

bool kxt_DatabaseExists(const std::string& location) {
  if (location.rfind("sqlite:", 0) == 0) return std::filesystem::exists(location.substr(7));
  PGconn* conn = PQconnectdb(location.substr(std::string("postgresql:").size()).c_str());
  const bool exists = PQstatus(conn) == CONNECTION_OK;
  PQfinish(conn);
  return exists;
}

t_KxtServer kxt_Server() {
  t_KxtServer server;
  if (!kxt_OnPostgres()) return server;
  const std::string conninfo = std::string(Server()).substr(std::string("postgresql:").size());
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), nullptr);
  for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string key = o->keyword;
    if (key == "host") server.host = o->val;
    if (key == "port") server.port = o->val;
    if (key == "user") server.user = o->val;
  }
  PQconninfoFree(options);
  return server;
}

std::string kxt_NewServerDatabase(std::string* name, std::string* error) {
  static int counter = 0;
  *name = "kxt_" + std::to_string(::getpid()) + "_d" + std::to_string(++counter);
  RunDatabase& db = Run();
  if (!db.error.empty() || !db.Run("DROP DATABASE IF EXISTS " + *name + " WITH (FORCE)")) {
    *error = db.error;
    return "";
  }
  const std::string location = std::string(Server()) + " dbname=" + *name;
  if (sqlc_CreateDatabase(location) != 0) {
    *error = sqlc_GetStatus()->message;
    return "";
  }
  return location;
}

void kxt_DropServerDatabase(const std::string& name) {
  if (kxt_OnPostgres() && !name.empty()) Run().Run("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

bool kxt_CopyServerDatabase(const std::string& from, const std::string& to, std::string* error) {
  RunDatabase& db = Run();
  const bool ok = db.error.empty() && db.Run("DROP DATABASE IF EXISTS " + to + " WITH (FORCE)") &&
                  db.Run("CREATE DATABASE " + to + " TEMPLATE " + from);
  if (!ok) *error = db.error;
  return ok;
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
