#include "store/sb_mfs.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "base/in_ini.h"
#include "store/kvrzip.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkvkp.h"
#include "tests/store/store_testutil.h"

namespace {

namespace fs = std::filesystem;

class MfsTest : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    gTaId = -1;
    gTaCount = 0;
    m_savedIni = cv2_sIniFile;
    cv2_sIniFile = String((dir_ / "KVRCV2.INI").string());
  }
  void TearDown() override {
    cv2_sIniFile = m_savedIni;
    StoreDbTest::TearDown();
  }
  fs::path Save() const { return dir_ / "xfer" / "save"; }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  std::int32_t Rows(const std::string& table, const std::string& where = "") {
    return Count(db_, "SELECT count(*) FROM " + table + " " + where);
  }
  // The branch data of a server: a platform row, two users (user 1 is never
  // backed up) with a right each, state rows and parameters.
  void BranchData() {
    t_KVRRKVKP kvkp;
    ASSERT_EQ(sql_KVRRKVKP_Init(&kvkp), RC_OK);
    std::strcpy(kvkp.KVKP_KVR_STAMM, "4711");
    kvkp.KVKP_PLATTFORM = 1;
    ASSERT_EQ(sql_KVRRKVKP_Insert(db_, &kvkp), RC_OK);
    for (std::int16_t user : {1, 5}) {
      t_KVRRKBKB kbkb;
      ASSERT_EQ(sql_KVRRKBKB_Init(&kbkb), RC_OK);
      kbkb.KBKB_BENU = user;
      ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &kbkb), RC_OK);
      t_KVRRKBBZ kbbz;
      ASSERT_EQ(sql_KVRRKBBZ_Init(&kbbz), RC_OK);
      kbbz.KBBZ_BENU = user;
      kbbz.KBBZ_ZRECHT = 8000;
      ASSERT_EQ(sql_KVRRKBBZ_Insert(db_, &kbbz), RC_OK);
    }
    const std::string id = "C-7";
    ASSERT_EQ(MfsWriteData(nullptr, &id, nullptr, "CLIENT", "CLIENT_ID", nullptr), RC_OK);
    const std::int32_t count = 12;
    ASSERT_EQ(MfsWriteData(nullptr, nullptr, &count, "SERVER", "TA_COUNT_7", nullptr), RC_OK);
    {
      utc_ApplParameter own(db_, 5, "CM  ");
      ASSERT_TRUE(own.Write(std::int32_t{1}, "G", "own"));
    }
    utc_ApplParameter all(db_, 0, "CM  ");
    ASSERT_TRUE(all.Write(std::int32_t{2}, "G", "everybody"));
  }
  void ClearBranchData() {
    for (const char* table : {"KVRRKVKP", "KVRRKBKB", "KVRRKBBZ", "KVRRKBKZ", "KVRRKTPA"})
      (void)sqlc_ExecImmediate((std::string("DELETE FROM ") + table).c_str());
  }

  String m_savedIni;
};

TEST_F(MfsTest, BracketsNestIntoOneTransaction) {
  const std::int32_t id = MfsTaOpen();
  ASSERT_GE(id, 0);
  EXPECT_EQ(MfsTaOpen(), id);
  EXPECT_EQ(gTaCount, 2);
  const std::int32_t n = 5;
  ASSERT_EQ(MfsWriteData(nullptr, nullptr, &n, "CLIENT", "TA_COUNT", &gTaId), RC_OK);
  EXPECT_EQ(MfsTaClose(false), id);  // the inner close only counts
  EXPECT_EQ(MfsTaClose(false), -1);
  EXPECT_EQ(gTaCount, 0);
  std::int32_t read = 0;
  EXPECT_EQ(MfsReadData(nullptr, nullptr, &read, "CLIENT", "TA_COUNT", nullptr), RC_OK);
  EXPECT_EQ(read, 5);

  ASSERT_GE(MfsTaOpen(), 0);
  const std::int32_t m = 6;
  ASSERT_EQ(MfsWriteData(nullptr, nullptr, &m, "CLIENT", "TA_COUNT", &gTaId), RC_OK);
  EXPECT_EQ(MfsTaClose(true), -1);
  EXPECT_EQ(MfsReadData(nullptr, nullptr, &read, "CLIENT", "TA_COUNT", nullptr), RC_OK);
  EXPECT_EQ(read, 5);  // rolled back
}

TEST_F(MfsTest, StateItemsByGroupAndKey) {
  const std::int32_t seven = 7;
  ASSERT_EQ(MfsWriteData(nullptr, nullptr, &seven, "SERVER", "TA_COUNT_7", nullptr), RC_OK);
  EXPECT_EQ(Text(db_, "SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_SCHLUESSEL = 'TA_COUNT_7' AND KTPA_BENU = 0 "
                      "AND KTPA_ANW_KURZ = 'MFIL' AND KTPA_GRUPPE = 'SERVER' AND KTPA_TYP = 'S'"),
            "7");
  std::int32_t number = 9;
  EXPECT_EQ(MfsReadData(nullptr, nullptr, &number, "CLIENT", "TA_COUNT_7", nullptr), RC_FAIL);  // exact keys
  std::string text = "x";
  EXPECT_EQ(MfsReadData(nullptr, &text, nullptr, "SERVER", "TA_COUNT_7", nullptr), RC_FAIL);  // wrong output
  EXPECT_EQ(MfsReadData(nullptr, &text, nullptr, "SYSTEM", "VERSION", nullptr), RC_NOROW);
  EXPECT_EQ(text, "");

  const std::vector<std::int16_t> list{3, 12, 40};
  ASSERT_EQ(MfsWriteData(&list, nullptr, nullptr, "CLIENT", "UPDATE_LISTE", nullptr), RC_OK);
  EXPECT_EQ(Text(db_, "SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_SCHLUESSEL = 'UPDATE_LISTE'"), "3,12,40");
  std::vector<std::int16_t> back{1};
  EXPECT_EQ(MfsReadData(&back, nullptr, nullptr, "CLIENT", "UPDATE_LISTE", nullptr), RC_OK);
  EXPECT_EQ(back, list);
  const std::vector<std::int16_t> empty;
  ASSERT_EQ(MfsWriteData(&empty, nullptr, nullptr, "SERVER", "UPDATE_LISTE_7", nullptr), RC_OK);
  EXPECT_EQ(MfsReadData(&back, nullptr, nullptr, "SERVER", "UPDATE_LISTE_7", nullptr), RC_FAIL);
  EXPECT_TRUE(back.empty());
  const std::vector<std::int16_t> tooLong(700, 12345);  // 4,199 characters
  EXPECT_EQ(MfsWriteData(&tooLong, nullptr, nullptr, "CLIENT", "UPDATE_LISTE", nullptr), RC_FAIL);

  struct Version {
    const char* stored;
    std::int32_t version;
  };
  EXPECT_EQ(IN_GetSystemVersion(nullptr), 1000);
  for (const Version& v : {Version{"3", 1000}, Version{"2.10", 2010}, Version{"4.5", 4005}}) {
    const std::string s = v.stored;
    ASSERT_EQ(MfsWriteData(nullptr, &s, nullptr, "SYSTEM", "VERSION", nullptr), RC_OK);
    EXPECT_EQ(IN_GetSystemVersion(nullptr), v.version) << v.stored;
  }
}

TEST_F(MfsTest, ClearDataRestoresTheQuietSwitch) {
  const std::string id = "C1";
  ASSERT_EQ(MfsWriteData(nullptr, &id, nullptr, "CLIENT", "CLIENT_ID", nullptr), RC_OK);
  for (std::int16_t before : {0, 1}) {
    ut_QuietFlag = before;
    EXPECT_EQ(MfsClearData("CLIENT", "CLIENT_ID", nullptr), before == 0 ? RC_OK : RC_NOROW);
    EXPECT_EQ(ut_QuietFlag, before);
  }
  ut_QuietFlag = 1;
  EXPECT_EQ(Rows("KVRRKTPA"), 0);
}

TEST_F(MfsTest, RepairInfoInPieces) {
  std::string text;
  for (int i = 0; i < 7401; ++i) text += static_cast<char>('a' + i % 26);
  ASSERT_EQ(MfsWriteRepairInfo(text, nullptr), RC_OK);
  EXPECT_EQ(Text(db_, "SELECT KTPA_DATEN FROM KVRRKTPA WHERE KTPA_SCHLUESSEL = 'RepairInfo'"), "3");
  EXPECT_EQ(Count(db_, "SELECT length(KTPA_DATEN) FROM KVRRKTPA WHERE KTPA_SCHLUESSEL = 'RepairInfo00003'"), 1);
  MfsConnection connection;
  ASSERT_EQ(MfsReadRepairInfo(&connection, nullptr), RC_OK);
  EXPECT_EQ(connection.repairInfo, text);

  connection.clientId = 7;
  connection.taCntClient = 41;
  ASSERT_EQ(SetTaCnt(3, true, &connection), RC_OK);
  EXPECT_EQ(connection.taCntServer, 41);
  ASSERT_EQ(SetTaCnt(1, false, &connection), RC_OK);
  std::int32_t stored = 0;
  ASSERT_EQ(MfsReadData(nullptr, nullptr, &stored, "SERVER", "TA_COUNT_7", nullptr), RC_OK);
  EXPECT_EQ(stored, 41);
  ASSERT_EQ(MfsReadData(nullptr, nullptr, &stored, "CLIENT", "TA_COUNT", nullptr), RC_OK);
  EXPECT_EQ(stored, 42);
}

TEST_F(MfsTest, MessagesEndAsOneLogFileAndAFailureIsReported) {
  MfsLogAppend("line 1");
  MfsLogPrintfRes(16408, 7, "prog");
  ASSERT_EQ(MfsLogFlush(true), RC_OK);
  EXPECT_EQ(Rows("KVRRKVSL", "WHERE KVSL_ANW_ART = 19"), 1);
  EXPECT_EQ(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL"),
            "CV2-LogFile;1;3;UQ  ;19;5;;\nline 1\nDas Programm prog konnte nicht gestartet werden.\n");
  MfsLogAppend("not kept");
  ASSERT_EQ(MfsLogFlush(false), RC_OK);
  MfsLogAppend("new text");
  Exec(db_, "DROP TABLE KVRRKVSL");
  EXPECT_NE(MfsLogFlush(true), RC_OK);
}

TEST_F(MfsTest, BackupKeepsFourGenerationsAndRestores) {
  BranchData();
  ASSERT_EQ(MakeSrvBackup(), RC_OK);
  EXPECT_TRUE(fs::exists(Save() / "mfs_bak.zip"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Save()), fs::directory_iterator()), 1);
  for (int run = 2; run <= 5; ++run) ASSERT_EQ(MakeSrvBackup(), RC_OK);
  for (const char* name : {"mfs_bak.zip", "mfs1bak.zip", "mfs2bak.zip", "mfs3bak.zip"})
    EXPECT_TRUE(fs::exists(Save() / name)) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(Save()), fs::directory_iterator()), 4);

  // The archive opens with the password only.
  std::string extracted;
  EXPECT_EQ(kvrzip_UnpackFirst((Save() / "mfs_bak.zip").string(), dir_.string(), "wrong", &extracted), RC_FAIL);

  ClearBranchData();
  MfsConnection connection;
  connection.clientId = 7;
  connection.taCntClient = 30;
  ASSERT_EQ(FetchSrvBackup(&connection), RC_OK);
  EXPECT_EQ(Rows("KVRRKVKP", "WHERE KVKP_KVR_STAMM = '4711'"), 1);
  EXPECT_EQ(Rows("KVRRKBKB"), 1);
  EXPECT_EQ(Rows("KVRRKBKB", "WHERE KBKB_BENU = 5"), 1);
  EXPECT_EQ(Rows("KVRRKBBZ", "WHERE KBBZ_BENU = 5 AND KBBZ_ZRECHT = 8000"), 1);
  EXPECT_EQ(Rows("KVRRKTPA", "WHERE KTPA_ANW_KURZ = 'MFIL'"), 2);
  EXPECT_EQ(Rows("KVRRKTPA", "WHERE KTPA_BENU = 5"), 1);
  EXPECT_EQ(Rows("KVRRKTPA", "WHERE KTPA_BENU = 0 AND KTPA_ANW_KURZ = 'CM  '"), 0);
  std::int32_t count = 0;
  ASSERT_EQ(MfsReadData(nullptr, nullptr, &count, "SERVER", "TA_COUNT_7", nullptr), RC_OK);
  EXPECT_EQ(count, 30);  // set to the client's count after the restore
  EXPECT_EQ(std::distance(fs::directory_iterator(Save()), fs::directory_iterator()), 4);  // nothing left over
}

TEST_F(MfsTest, AFailedBackupIsReported) {
  Write(Save(), "a file where the folder belongs");
  EXPECT_NE(MakeSrvBackup(), RC_OK);
}

TEST_F(MfsTest, RestoreFailures) {
  EXPECT_EQ(FetchSrvBackup(nullptr), RC_FAIL);  // no archive

  // A record file that ends inside its third record: the two complete ones
  // are stored and the restore reports the damage.
  fs::create_directories(Save());
  const std::string file = (dir_ / "mfsrecords").string();
  std::FILE* f = std::fopen(file.c_str(), "wb");
  for (std::int16_t user : {5, 6, 7}) {
    t_KVRRKBKB kbkb;
    ASSERT_EQ(sql_KVRRKBKB_Init(&kbkb), RC_OK);
    kbkb.KBKB_BENU = user;
    ASSERT_EQ(MfsWriteRecord(f, "KVRRKBKB", sizeof kbkb, &kbkb), RC_OK);
  }
  std::fclose(f);
  fs::resize_file(file, fs::file_size(file) - 100);
  ASSERT_EQ(kvrzip_PackFile((Save() / "mfs_bak.zip").string(), file, MfsArchivePassword()), RC_OK);
  EXPECT_EQ(FetchSrvBackup(nullptr), RC_FAIL);
  EXPECT_EQ(Rows("KVRRKBKB"), 2);

  // A KVRRKVKP record of another release's length (146 bytes) is not read as
  // a row: the good record beside it is stored and the restore reports it.
  Exec(db_, "DELETE FROM KVRRKBKB");
  f = std::fopen(file.c_str(), "wb");
  const std::vector<unsigned char> foreign(146, 'x');
  ASSERT_EQ(MfsWriteRecord(f, "KVRRKVKP", static_cast<std::uint32_t>(foreign.size()), foreign.data()), RC_OK);
  t_KVRRKBKB kbkb;
  ASSERT_EQ(sql_KVRRKBKB_Init(&kbkb), RC_OK);
  kbkb.KBKB_BENU = 9;
  ASSERT_EQ(MfsWriteRecord(f, "KVRRKBKB", sizeof kbkb, &kbkb), RC_OK);
  std::fclose(f);
  ASSERT_EQ(kvrzip_PackFile((Save() / "mfs_bak.zip").string(), file, MfsArchivePassword()), RC_OK);
  EXPECT_EQ(FetchSrvBackup(nullptr), RC_FAIL);
  EXPECT_EQ(Rows("KVRRKBKB", "WHERE KBKB_BENU = 9"), 1);
  EXPECT_EQ(Rows("KVRRKVKP"), 0);
  ASSERT_EQ(MfsLogFlush(true), RC_OK);
  EXPECT_NE(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL").find("ImportKvkp: Satz mit 146 statt 44 Bytes"),
            std::string::npos);

  // Another password in the settings does not open the archive.
  ASSERT_TRUE(IN_WritePrivateProfileString("MFS", "ArchivePassword", "other", cv2_sIniFile.GetStr()));
  EXPECT_EQ(MfsArchivePassword(), "other");
  EXPECT_EQ(FetchSrvBackup(nullptr), RC_FAIL);
}

TEST_F(MfsTest, UserSections) {
  std::string text =
      "\nKVRRKBKB-START\nKBKB_BENU\t5\nKBKB_BENU_ID\tmeier\nKBKB_FIL\tNord\nKVRRKBKB-END\nKVRRKBBZ-START\n"
      "KBBZ_FIL\tNord\nKVRRKBBZ-END\n"
      "KVRRKBKB-START\nKBKB_BENU\t6\nKBKB_BENU_ID\tSchulz\nKBKB_FIL\tSued\nKVRRKBKB-END\n"
      "KVRRKBKB-START\nKBKB_BENU\t7\nKBKB_BENU_ID\tschmidt\nKBKB_FIL\tWest\nKVRRKBKB-END\n";
  UserQefScan scan(text);
  EXPECT_EQ(scan.GetPos(), 1);
  EXPECT_EQ(scan.GetValue("KBKB_BENU"), "5");  // not the line of KBKB_BENU_ID
  EXPECT_EQ(scan.GetValue("KBKB_BENU_ID"), "meier");
  const std::int32_t second = scan.NextSection();
  EXPECT_EQ(second, static_cast<std::int32_t>(text.find("KVRRKBKB-START\nKBKB_BENU\t6")));
  EXPECT_EQ(scan.GetValue("KBKB_FIL"), "Sued");
  EXPECT_EQ(scan.FindUserSection(7), static_cast<std::int32_t>(text.find("KVRRKBKB-START\nKBKB_BENU\t7")));
  EXPECT_EQ(scan.FindUserSection(9), 1);
  EXPECT_EQ(scan.GetUserSection(6), "KVRRKBKB-START\nKBKB_BENU\t6\nKBKB_BENU_ID\tSchulz\nKBKB_FIL\tSued\nKVRRKBKB-END\n");
  EXPECT_EQ(scan.GetUserSection(9), "");

  scan.Reset();
  EXPECT_EQ(scan.SelectByValue("KBKB_BENU_ID", "SCH"), second);  // case-insensitive prefix
  scan.SetValue("KBKB_FIL", "Ost");
  EXPECT_EQ(scan.GetValue("KBKB_FIL"), "Ost");
  EXPECT_EQ(scan.SelectByValue("KBKB_BENU_ID", "x"), -1);
  EXPECT_EQ(scan.NextSection(), -1);

  scan.Reset();
  scan.SetAllValues("KBBZ_FIL", "Mitte");  // the first section and its rights, not beyond
  scan.SetAllValues("KBKB_FIL", "Mitte");
  EXPECT_NE(text.find("KBKB_FIL\tMitte\nKVRRKBKB-END\nKVRRKBBZ-START\nKBBZ_FIL\tMitte\n"), std::string::npos);
  EXPECT_NE(text.find("KBKB_FIL\tOst"), std::string::npos);
  EXPECT_NE(text.find("KBKB_FIL\tWest"), std::string::npos);

  // Deleting the last section removes it up to the end of the text.
  scan.Reset();
  scan.NextSection();
  EXPECT_EQ(scan.NextSection(), static_cast<std::int32_t>(text.find("KVRRKBKB-START\nKBKB_BENU\t7")));
  const std::int32_t last = scan.GetPos();
  EXPECT_EQ(scan.DeleteSection(), last);
  EXPECT_EQ(static_cast<std::int32_t>(text.size()), last);
  EXPECT_EQ(scan.DeleteSection(), -1);  // nothing at the position any more
}

}  // namespace
