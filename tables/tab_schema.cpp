#include "tables/tab_schema.h"

#include <cstring>
#include <string>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "tables/tab_catalogue.h"
#include "tables/tab_module.h"

RC tab_CreateSchema(std::int32_t connection, const char* database) {
  if (connection < 0 || !database ||
      (std::strcmp(database, "customer") != 0 && std::strcmp(database, "reference") != 0)) {
    ut_ParameterError("tab_schema", "tab_CreateSchema", __LINE__);
    return RC_PARAM;
  }
  sqlc_UseDb(connection);
  RC rc = sql_CheckError();
  for (int i = 0; rc == RC_OK && i < tab_CatalogueCount; ++i) {
    const tab_Table& t = *tab_Catalogue[i].module->table;
    if (std::strcmp(t.database, database) != 0) continue;
    sqlc_ExecImmediate(t.create);
    rc = sql_CheckError();
  }
  return rc;
}

RC tab_CreateTableIfMissing(std::int32_t connection, const char* table) {
  const tab_Table* found = nullptr;
  for (int i = 0; table != nullptr && found == nullptr && i < tab_CatalogueCount; ++i)
    if (std::strcmp(tab_Catalogue[i].module->table->name, table) == 0) found = tab_Catalogue[i].module->table;
  if (connection < 0 || found == nullptr) {
    ut_ParameterError("tab_schema", "tab_CreateTableIfMissing", __LINE__);
    return RC_PARAM;
  }
  sqlc_UseDb(connection);
  RC rc = sql_CheckError();
  if (rc != RC_OK) return rc;
  // The table is there when a query of none of its rows can be opened.
  const std::string probe = std::string("SELECT * FROM ") + found->name + " WHERE 1 = 0";
  std::int32_t cursor = 0;
  const bool exists = sqlc_OpenCursor(&cursor, "CTABPROBE", probe.c_str()) == 0;
  (void)sqlc_CloseCursor(&cursor, "CTABPROBE");
  if (exists) return RC_OK;
  sqlc_ExecImmediate(found->create);
  return sql_CheckError();
}
