#include "users_testutil.h"

#include <unistd.h>

#include <cstring>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrkvdp.h"
#include "tables/tab_schema.h"
#include "tests/pg/kxt_db.h"
#include "users/bv_throttle.h"
#include "users/cv2_user.h"

namespace {

// A new database on the backend of the test run with every table of its
// kind, created in one transaction; its connection id.
std::int32_t OpenFresh(const std::string& location, const char* database) {
  const std::int32_t db = sql_Open(location.c_str(), "", "");
  EXPECT_GE(db, 0) << location;
  if (db < 0) return db;
  EXPECT_EQ(sqlc_SetConsistency(3), 0);
  EXPECT_EQ(sqlc_Begin(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(tab_CreateSchema(db, database), RC_OK) << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  EXPECT_EQ(sqlc_SetConsistency(1), 0);
  return db;
}

}  // namespace

void UsersDbTest::SetUp() {
  static int counter = 0;
  ut_QuietFlag = 1;
  // Failed logons slow the next ones down: the tests' clock stands still and
  // the waits are only summed up.
  m_waited = std::chrono::milliseconds(0);
  bv_Throttle().Use([] { return std::chrono::steady_clock::time_point(); },
                    [this](std::chrono::milliseconds wait) { m_waited += wait; });
  sql_nTaNesting = 0;
  sql_nTaLevel = 0;
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  // Many small databases: in memory-backed /dev/shm where there is one.
  static const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                                ? std::filesystem::path("/dev/shm")
                                                : std::filesystem::temp_directory_path();
  m_dir = base /
          ("kx_users_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  std::filesystem::remove_all(m_dir);
  std::filesystem::create_directories(m_dir);
  cv2_sTbwinIni = (m_dir / "TBWIN.INI").string();
  cv2_sIniFile = (m_dir / "KVRCV2.INI").string();
  cv2_sPathExe = m_dir.string();
  m_customer = kxt_NewDatabase((m_dir / "customer.db").string(), &error);
  ASSERT_FALSE(m_customer.empty()) << error;
  m_reference = kxt_NewDatabase((m_dir / "reference.db").string(), &error);
  ASSERT_FALSE(m_reference.empty()) << error;
  cv2_lDbIdDisk = OpenFresh(m_customer, "customer");
  cv2_lDbIdCd1 = OpenFresh(m_reference, "reference");
  cv2_nCurrentUser = 0;
  cv2_lCurrentTicket = 0;
  cv2_nCurrentUserGroup = 0;
  cv2_sLogonUser = String();
  cv2_bForcedLogon = 0;
  cv2_bTerminalServer = false;
  std::strcpy(ProgInfo.szStammNr, "1234567");
}

void UsersDbTest::TearDown() {
  if (cv2_lDbIdDisk >= 0) (void)sql_Close(cv2_lDbIdDisk);
  if (cv2_lDbIdCd1 >= 0) (void)sql_Close(cv2_lDbIdCd1);
  cv2_lDbIdDisk = cv2_lDbIdCd1 = -1;
  sql_nTaNesting = 0;
  cv2_sTbwinIni = String();
  cv2_sIniFile = String();
  cv2_sPathExe = String();
  ProgInfo.szStammNr[0] = '\0';
  if (!m_customer.empty()) kxt_DropDatabase(m_customer);
  if (!m_reference.empty()) kxt_DropDatabase(m_reference);
  std::filesystem::remove_all(m_dir);
}

void UsersDbTest::AddUserRow(std::int16_t userNo, const char* loginName, const char* shortName,
                             const char* storedPassword, const char* state, std::int32_t ticket,
                             std::int16_t group) {
  t_KVRRKBKB row;
  ASSERT_EQ(sql_KVRRKBKB_Init(&row), RC_OK);
  row.KBKB_BENU = userNo;
  bv_SetText(row.KBKB_BENU_ID, loginName);
  bv_SetText(row.KBKB_KB_KUERZEL, shortName);
  bv_SetText(row.KBKB_PASSWORT, storedPassword);
  bv_SetText(row.KBKB_KZ_AKTIV, state);
  bv_SetText(row.KBKB_KZ_SICHT, "S");
  row.KBKB_ZUG_SCHL = ticket;
  row.KBKB_BENU_GRP = group;
  ASSERT_EQ(sql_KVRRKBKB_Insert(cv2_lDbIdDisk, &row), RC_OK) << sqlc_GetStatus()->message;
}

t_KVRRKBKB UsersDbTest::ReadUser(std::int16_t userNo) {
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  row.KBKB_BENU = userNo;
  EXPECT_EQ(sql_KVRRKBKB_Read(cv2_lDbIdDisk, &row), RC_OK) << "user " << userNo;
  return row;
}

void UsersDbTest::AddCase(const char* caseNumber, std::int32_t ticket) {
  t_KVRRKAKT row;
  ASSERT_EQ(sql_KVRRKAKT_Init(&row), RC_OK);
  bv_SetText(row.KAKT_AZ, caseNumber);
  row.KAKT_ZUG_SCHL = ticket;
  ASSERT_EQ(sql_KVRRKAKT_Insert(cv2_lDbIdDisk, &row), RC_OK) << sqlc_GetStatus()->message;
}

void UsersDbTest::AddTreeRight(std::int16_t right) {
  t_KVRRKBZU row;
  ASSERT_EQ(sql_KVRRKBZU_Init(&row), RC_OK);
  row.KBZU_ZRECHT = right;
  bv_SetText(row.KBZU_KZ_ROOT, "N");
  ASSERT_EQ(sql_KVRRKBZU_Insert(cv2_lDbIdDisk, &row), RC_OK) << sqlc_GetStatus()->message;
}

void UsersDbTest::AddWorkstation(std::int16_t station, std::int16_t platform) {
  t_KVRRKVDP row;
  ASSERT_EQ(sql_KVRRKVDP_Init(&row), RC_OK);
  row.KVDP_STATION = station;
  row.KVDP_PLATTFORM = platform;
  ASSERT_EQ(sql_KVRRKVDP_Insert(cv2_lDbIdDisk, &row), RC_OK) << sqlc_GetStatus()->message;
}

void UsersDbTest::Exec(const std::string& text) {
  (void)sqlc_UseDb(cv2_lDbIdDisk);
  const std::int32_t code = sqlc_ExecImmediate(text.c_str());
  EXPECT_TRUE(code == 0 || code == 100) << text << ": " << sqlc_GetStatus()->message;
}

std::int32_t UsersDbTest::Count(const std::string& query) {
  (void)sqlc_UseDb(cv2_lDbIdDisk);
  std::int32_t cell = -1;
  std::int32_t value = -1;
  const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
  EXPECT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << query << ": "
                                                                        << sqlc_GetStatus()->message;
  return value;
}

void UsersDbTest::SetTbwin(const char* key, const char* value) {
  ASSERT_TRUE(IN_WritePrivateProfileString("TBCV2", key, value, cv2_sTbwinIni.GetStr()));
}
