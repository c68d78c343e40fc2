#include "store/sb_rcx.h"

#include <cstring>
#include <fstream>

#include "base/sb_tb.h"
#include "tests/store/store_testutil.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::int16_t> g_logons;
int g_logoffs = 0;
RC FakeLogon(std::int16_t user) {
  g_logons.push_back(user);
  return RC_OK;
}
RC FakeLogoff() {
  ++g_logoffs;
  return RC_OK;
}

class RcxTest : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    m_cwd = fs::current_path();
    m_saved = {cv2_sIniFile, cv2_sPathExe, cv2_sDiskHost, cv2_sCdHost, cv2_sDbText1, cv2_sDbText4, cv2_sTbwinIni,
               cv2_sTbKernelName, cv2_sHomeDir, cv2_sPathPic, cv2_sPathScript};
    std::memcpy(m_country, cv2_szKdbCountry, 4);
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    cv2_sPathExe = String(dir_.string());
    cv2_sIniFile = String((dir_ / "KVRCV2.INI").string());
    cv2_sTbwinIni = String((dir_ / "TBWIN.INI").string());
    cv2_sDiskHost = "";
    cv2_sCdHost = "";
    cv2_sDbText1 = "kx";
    cv2_sDbText4 = "kunde";
    cv2_sTbKernelName = "";
    cv2_sHomeDir = "";
    cv2_sPathPic = "";
    cv2_sPathScript = "";
    Write(dir_ / "KVRCV2.INI", "[TBWIN]\nTRANSBASE=" + (dir_ / "TRANSBAS").string() + "\n");
    Write(dir_ / "TRANSBAS" / "dblist.ini", "[databases]\nD__DISK=D__DISK\n[D__DISK]\ndbpath=" +
                                                 (dir_ / "DB").string() + "\ndbhost=localhost\n");
    fs::create_directories(dir_ / "DB");
    EXPECT_EQ(sqlc_CreateDatabase("sqlite:" + (dir_ / "DB" / "D__DISK.db").string()), 0);
    g_logons.clear();
    g_logoffs = 0;
    IN_nRcxUser = 0;
    IN_WireRcxUser(&FakeLogon, &FakeLogoff);
  }
  void TearDown() override {
    IN_WireRcxUser(nullptr, nullptr);
    IN_nRcxUser = 0;
    if (cv2_lDbIdDisk != db_) (void)IN_ExitTB(1, 0);
    fs::current_path(m_cwd);
    cv2_sIniFile = m_saved[0];
    cv2_sPathExe = m_saved[1];
    cv2_sDiskHost = m_saved[2];
    cv2_sCdHost = m_saved[3];
    cv2_sDbText1 = m_saved[4];
    cv2_sDbText4 = m_saved[5];
    cv2_sTbwinIni = m_saved[6];
    cv2_sTbKernelName = m_saved[7];
    cv2_sHomeDir = m_saved[8];
    cv2_sPathPic = m_saved[9];
    cv2_sPathScript = m_saved[10];
    std::memcpy(cv2_szKdbCountry, m_country, 4);
    StoreDbTest::TearDown();
  }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  fs::path m_cwd;
  std::vector<String> m_saved;
  char m_country[4] = {};
};

TEST_F(RcxTest, ConnectLogsTheRememberedUserOnAgain) {
  EXPECT_TRUE(IN_IsDiskConnected());
  EXPECT_FALSE(IN_RcxConnect());  // already open: nothing changes
  EXPECT_EQ(cv2_lDbIdDisk, db_);
  EXPECT_TRUE(g_logons.empty());

  cv2_nCurrentUser = 5;
  IN_RcxDisconnect();
  EXPECT_FALSE(IN_IsDiskConnected());
  db_ = -1;
  EXPECT_EQ(IN_nRcxUser, 5);
  EXPECT_EQ(g_logoffs, 1);

  ASSERT_TRUE(IN_RcxConnect());
  EXPECT_TRUE(IN_IsDiskConnected());
  EXPECT_EQ(g_logons, std::vector<std::int16_t>{5});
  ASSERT_EQ(tab_CreateSchema(cv2_lDbIdDisk, "customer"), RC_OK);

  // A built-in technical user is not remembered: the next connect logs the
  // user remembered before on.
  cv2_nCurrentUser = 32767;
  IN_RcxDisconnect();
  EXPECT_EQ(g_logoffs, 1);
  EXPECT_EQ(IN_nRcxUser, 5);

  // The system-log file goes to the database opened for it.
  ASSERT_EQ(IN_RcxSysLog(26, 16408, 7, &cv2_EmptyLink, "prog"), RC_OK);
  EXPECT_FALSE(IN_IsDiskConnected());
  IN_WireRcxUser(nullptr, nullptr);  // an unwired logon does not fail the connect
  ASSERT_TRUE(IN_RcxConnect());
  EXPECT_EQ(Count(cv2_lDbIdDisk, "SELECT count(*) FROM KVRRKVSL WHERE KVSL_ANW_ART = 26"), 1);
  EXPECT_EQ(g_logons, (std::vector<std::int16_t>{5, 5}));
}

TEST_F(RcxTest, KernelStopByInstallationIdentifier) {
  EXPECT_FALSE(IN_RcxStopKernel());  // no kernel program, no identifier
  Write(dir_ / "TBWIN.INI", "[TBWIN]\nINSTALLIDENT=kx-dummy-1\n");
  EXPECT_TRUE(IN_RcxStopKernel());  // compared in capitals
}

TEST_F(RcxTest, DelTreeDeletesOnlyInsideTheInstallation) {
  const fs::path outside = fs::temp_directory_path() / ("kx_store_outside_" + std::to_string(::getpid()));
  fs::create_directories(outside / "keep");
  Write(outside / "keep" / "file.txt", "keep");
  Write(dir_ / "tmp" / "old" / "sub" / "file.txt", "x");
  fs::create_directory_symlink(outside, dir_ / "tmp" / "old" / "link");  // removed as a link only
  fs::create_directory_symlink(outside, dir_ / "tmp" / "escape");

  struct Case {
    const char* id;
    std::string path;
    RC rc;
  };
  const Case cases[] = {
      {"outside", outside.string(), RC_FAIL},
      {"the temporary folder itself", (dir_ / "tmp").string(), RC_FAIL},
      {"climbing out", (dir_ / "tmp" / ".." / ".." ).string(), RC_FAIL},
      {"a link that points outside", (dir_ / "tmp" / "escape").string(), RC_FAIL},
      {"empty", "", RC_FAIL},
      {"argument-like name", "-rf /", RC_FAIL},
      {"a folder in the temporary folder", (dir_ / "tmp" / "old").string(), RC_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(IN_DelTree(String(c.path)), c.rc) << c.id;
  EXPECT_FALSE(fs::exists(dir_ / "tmp" / "old"));
  EXPECT_TRUE(fs::exists(dir_ / "tmp"));
  EXPECT_TRUE(fs::exists(outside / "keep" / "file.txt"));
  fs::remove_all(outside);
}

}  // namespace
