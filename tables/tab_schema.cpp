#include "tables/tab_schema.h"

#include <cstring>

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
