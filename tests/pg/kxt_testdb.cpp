// The test database of the store and case-store fixtures (needs the table
// modules for the schema, unlike the rest of kxt_db).
#include <unistd.h>

#include "platform/sql/sql_client.h"
#include "tables/tab_schema.h"
#include "tests/pg/kxt_db.h"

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
