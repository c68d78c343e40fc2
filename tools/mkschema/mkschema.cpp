// Creates a database with every defined table of the customer or the
// reference database, from the same definitions as the access modules:
//
//   kx_mkschema <database file> customer|reference
//
// The file must not exist yet. Exit status 0 when every table was made.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "tables/tab_schema.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "customer") != 0 && std::strcmp(argv[2], "reference") != 0)) {
    std::fprintf(stderr, "usage: kx_mkschema <database file> customer|reference\n");
    return 2;
  }
  ut_QuietFlag = 1;  // errors go to stderr, not into message boxes
  const std::string path = argv[1];
  if (sqlc_CreateDatabase(path) != 0 || sqlc_Connect(path.c_str()) != 0) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), sqlc_GetStatus()->message);
    return 1;
  }
  std::int32_t db = sqlc_GetStatus()->dbId;
  sqlc_Begin();
  RC rc = sql_CheckError();
  if (rc == RC_OK) rc = tab_CreateSchema(db, argv[2]);
  if (rc == RC_OK) {
    sqlc_Commit();
    rc = sql_CheckError();
  } else {
    std::fprintf(stderr, "%s: result %d: %s\n", path.c_str(), static_cast<int>(rc), sqlc_GetStatus()->message);
    sqlc_Abort();
  }
  sqlc_Disconnect();
  return rc == RC_OK ? 0 : 1;
}
