#include "store/applparm.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrktpa.h"

namespace {

constexpr char kGroup[] = "UniqueNumber";
constexpr char kType[] = "2";

// The values of one counter statement.
struct CounterRow {
  char group[33] = {};
  char key[33] = {};
  char type[2] = {};
  char data[3701] = {};

  explicit CounterRow(const char* name) {
    std::snprintf(group, sizeof group, "%s", kGroup);
    std::snprintf(key, sizeof key, "%s", name);
    std::snprintf(type, sizeof type, "%s", kType);
  }
};

t_HostVar Char(char* buffer, std::size_t size) {
  return t_HostVar{buffer, HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(size - 1)), 0, nullptr};
}

// Takes the table lock inside the caller's transaction.
RC LockTable() {
  (void)sqlc_ExecFixed("LOCK KVRRKTPA EXCLUSIVE ");
  return sql_CheckError();
}

// Updates the counter's value and both times; RC_NOROW when it has no row.
RC UpdateCounter(CounterRow& row) {
  static std::int32_t cell = -1;
  const t_HostVar in[4] = {Char(row.data, sizeof row.data), Char(row.group, sizeof row.group),
                           Char(row.key, sizeof row.key), Char(row.type, sizeof row.type)};
  (void)sqlc_Execute(&cell,
                     "UPDATE KVRRKTPA SET KTPA_ZP_ERST = CURRENTDATE , KTPA_ZP_LAE = CURRENTDATE , KTPA_DATEN = %s "
                     "WHERE KTPA_GRUPPE = %s AND KTPA_SCHLUESSEL = %s AND KTPA_TYP = %s ",
                     4, in);
  const RC rc = sql_CheckError();
  if (rc == RC_OK && sqlc_GetStatus()->countValid == 1 && sqlc_GetStatus()->count == 0) return RC_NOROW;
  return rc;
}

// Inserts the counter row of user 0 without application.
RC InsertCounter(CounterRow& row) {
  static std::int32_t cell = -1;
  std::int16_t user = 0;
  char application[5] = {};
  char shortName[7] = {};
  const t_HostVar in[7] = {{&user, HT_SMALLINT, 0, 0, nullptr},
                           Char(application, sizeof application),
                           Char(row.group, sizeof row.group),
                           Char(row.key, sizeof row.key),
                           Char(row.type, sizeof row.type),
                           Char(row.data, sizeof row.data),
                           Char(shortName, sizeof shortName)};
  (void)sqlc_Execute(&cell,
                     "INSERT INTO KVRRKTPA VALUES ( %s , %s , %s , %s , %s , CURRENTDATE , CURRENTDATE , %s , %s ) ", 7,
                     in);
  return sql_CheckError();
}

}  // namespace

RC sql_CreateUniqueNumber(std::int32_t dbId, const char* name, std::int32_t* value, bool wide) {
  if (dbId < 0 || name == nullptr || name[0] == '\0' || value == nullptr) {
    UT_PARAMETER_ERROR("sql_CreateUniqueNumber");
    return RC_PARAM;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_CreateUnique32Number-Entry %s", name);
  CounterRow row(name);
  if (sql_UseDb(dbId) != RC_OK || LockTable() != RC_OK) return RC_DBERR;

  static std::int32_t cell = -1;
  const t_HostVar in[3] = {Char(row.group, sizeof row.group), Char(row.key, sizeof row.key),
                           Char(row.type, sizeof row.type)};
  const t_HostVar out[1] = {Char(row.data, sizeof row.data)};
  (void)sqlc_SelectOne(&cell,
                       "SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_GRUPPE = %s AND KTPA_SCHLUESSEL = %s AND "
                       "KTPA_TYP = %s ",
                       3, in, 1, out);
  const RC rc = sql_CheckError();
  if (rc == RC_NOROW) {
    *value = 1;
    std::snprintf(row.data, sizeof row.data, "1");
    return InsertCounter(row);
  }
  if (rc != RC_OK) return RC_DBERR;

  // 32-bit arithmetic that wraps, skipping 0 and -1 (for the 16-bit rule in
  // the low 16 bits).
  auto next = [](std::int32_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u); };
  std::int32_t v = next(static_cast<std::int32_t>(std::strtol(row.data, nullptr, 10)));
  if (wide) {
    while (v == -1 || v == 0) v = next(v);
    std::snprintf(row.data, sizeof row.data, "%ld", static_cast<long>(v));
  } else {
    while (static_cast<std::int16_t>(v) == -1 || static_cast<std::int16_t>(v) == 0) v = next(v);
    std::snprintf(row.data, sizeof row.data, "%hd", static_cast<short>(v));
  }
  *value = v;
  return UpdateCounter(row);
}

RC sql_CreateUnique16Number(std::int32_t dbId, const char* name, std::int16_t* value) {
  std::int32_t scratch = 0;
  const RC rc = sql_CreateUniqueNumber(dbId, name, &scratch, false);
  if (value != nullptr) *value = static_cast<std::int16_t>(scratch);
  return rc;
}

RC sql_CreateUnique32Number(std::int32_t dbId, const char* name, std::int32_t* value) {
  return sql_CreateUniqueNumber(dbId, name, value, true);
}

RC sql_SetUniqueNumber(std::int32_t dbId, const char* name, std::int32_t value) {
  if (dbId < 0 || name == nullptr || name[0] == '\0') {
    UT_PARAMETER_ERROR("sql_SetUniqueNumber");
    return RC_PARAM;
  }
  CounterRow row(name);
  std::snprintf(row.data, sizeof row.data, "%ld", static_cast<long>(value));
  RC rc = sql_UseDb(dbId);
  if (rc != RC_OK) return rc;
  rc = LockTable();
  if (rc != RC_OK) return rc;
  rc = UpdateCounter(row);
  if (rc == RC_NOROW) rc = InsertCounter(row);
  return rc;
}

RC sql_SetUnique16Number(std::int32_t dbId, const char* name, std::int16_t value) {
  return sql_SetUniqueNumber(dbId, name, static_cast<std::uint16_t>(value));
}

RC sql_SetUnique32Number(std::int32_t dbId, const char* name, std::int32_t value) {
  return sql_SetUniqueNumber(dbId, name, value);
}

RC sql_ColumnExists(std::int32_t dbId, const std::int32_t* taId, const char* column) {
  if (column == nullptr) return RC_PARAM;
  RC rc = sql_UseDb(dbId);
  if (rc != RC_OK) return rc;
  std::int32_t ownTa = -1;
  if (taId == nullptr) {
    rc = sql_TaStartLevel(&ownTa, 1);
    if (rc != RC_OK) return rc;
  }
  char name[101] = {};
  std::snprintf(name, sizeof name, "%s", column);
  // The catalogue holds names in capitals: SQL names know no case.
  for (char* p = name; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  std::int32_t count = 0;
  static std::int32_t cell = -1;
  const t_HostVar in[1] = {Char(name, sizeof name)};
  const t_HostVar out[1] = {{&count, HT_INTEGER, 0, 0, nullptr}};
  (void)sqlc_SelectOne(&cell, "SELECT count ( * ) FROM syscolumn WHERE cname = %s ", 1, in, 1, out);
  rc = sql_CheckError() == RC_OK && count > 0 ? RC_OK : RC_FAIL;
  if (ownTa >= 0) (void)sql_TaAbort(ownTa);
  return rc;
}

RC sql_KVRRKTPA_List(std::int32_t dbId, const char* condition, std::vector<t_KtpaListEntry>* list) {
  static const char kCursor[] = "C1";
  if (dbId < 0 || condition == nullptr || list == nullptr) {
    UT_PARAMETER_ERROR("sql_KVRRKTPA_List");
    return RC_PARAM;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_KVRRKTPA_List-Entry");
  RC rc = sql_UseDb(dbId);
  if (rc == RC_OK) {
    const std::string query =
        std::string("SELECT KTPA_BENU , KTPA_ANW_KURZ , KTPA_GRUPPE , KTPA_SCHLUESSEL , KTPA_TYP , KTPA_ZP_ERST , "
                    "KTPA_ZP_LAE FROM KVRRKTPA WHERE ") +
        condition + " ";
    static std::int32_t cursor = 0;
    (void)sqlc_OpenCursor(&cursor, kCursor, query.c_str());
    rc = sql_CheckError();
    if (rc == RC_OK) {
      while (rc == RC_OK) {
        t_KtpaListEntry e;
        std::memset(&e, 0, sizeof e);
        const t_HostVar out[7] = {{&e.nBenu, HT_SMALLINT, 0, 0, nullptr},
                                  Char(e.szAnwKurz, sizeof e.szAnwKurz),
                                  Char(e.szGruppe, sizeof e.szGruppe),
                                  Char(e.szSchluessel, sizeof e.szSchluessel),
                                  Char(e.szTyp, sizeof e.szTyp),
                                  {&e.zpErst, HT_DATETIME, DT_YY, DT_MS, nullptr},
                                  {&e.zpLae, HT_DATETIME, DT_YY, DT_MS, nullptr}};
        (void)sqlc_Fetch(cursor, kCursor, 7, out);
        rc = sql_CheckError();
        if (rc == RC_OK) list->insert(list->begin(), e);
      }
      (void)sqlc_CloseCursor(&cursor, kCursor);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_KVRRKTPA_List-Exit rc=%d", static_cast<int>(rc));
  return rc_NoRowIsOk(rc);
}

RC sql_KVRRKTPA_Store(std::int32_t dbId, const t_KVRRKTPA& record) {
  // The row is read first so that the update keeps its creation time (a
  // record without it would overwrite the time with an empty value).
  t_KVRRKTPA row = record;
  RC rc = sql_KVRRKTPA_Read(dbId, &row);
  if (rc == RC_OK) {
    std::memcpy(row.KTPA_DATEN, record.KTPA_DATEN, sizeof row.KTPA_DATEN);
    rc = sql_KVRRKTPA_Update(dbId, &row);
  }
  if (rc != RC_OK) {
    row = record;
    rc = sql_KVRRKTPA_Insert(dbId, &row);
  }
  return rc;
}
