#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "platform/os/os_ini.h"
#include "tests/base/sql_testutil.h"

namespace {

namespace fs = std::filesystem;

void Ini(const fs::path& file, const char* section, const char* key, const char* value) {
  ASSERT_TRUE(os_WritePrivateProfileString(section, key, value, file.string().c_str()));
}

std::string g_condition;
std::int16_t g_nesting = 0;

// An installation in a fresh folder: the main INI, the database folder with
// its list, the customer database and the reference database with its
// dbconf.ini. On PostgreSQL both databases are on the server, named by the
// main INI's [DATABASE] section, as a shared installation names them (the
// list and the dbconf.ini stay, unread but by the tests of the files).
class StartUp : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    m_cwd = fs::current_path();
    m_saved = {cv2_sIniFile, cv2_sPathExe, cv2_sDiskHost, cv2_sCdHost, cv2_sDbText1, cv2_sDbText2, cv2_sDbText3,
               cv2_sDbText4};
    std::memcpy(m_codes, cv2_szKdbCountry, 4);
    std::memcpy(m_codes + 4, cv2_szCdbCountry, 4);
    std::memcpy(m_codes + 8, cv2_szCdbLanguage, 4);
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    std::memcpy(cv2_szCdbCountry, "D  ", 4);
    std::memcpy(cv2_szCdbLanguage, "D  ", 4);
    m_root = m_folder.Dir();
    cv2_sPathExe = m_root.string().c_str();
    cv2_sIniFile = (m_root / "KVRCV2.INI").string().c_str();
    cv2_sDiskHost = "";
    cv2_sCdHost = "";
    cv2_sDbText1 = "kx";
    cv2_sDbText2 = "ref1";
    cv2_sDbText3 = "";
    cv2_sDbText4 = "kunde";
    cv2_lDbIdDisk = -1;
    cv2_lDbIdCd1 = -1;
    cv2_bAutoUpdate = false;
    cv2_CdRelease = t_CdRelease{};

    WriteFile(m_root / "KVRCV2.INI", "[TBWIN]\nTRANSBASE=" + (m_root / "TRANSBAS").string() + "\n");
    WriteFile(m_root / "TRANSBAS" / "dblist.ini",
              "[databases]\nD__DISK=D__DISK\nD__D__C1=D__D__C1\n"
              "[D__DISK]\ndbpath=../DB\ndbhost=localhost\ndbident=4711\n"
              "[D__D__C1]\ndbpath=" + (m_root / "CD").string() + "\ndbhost=localhost\n");
    WriteFile(m_root / "CD" / "dbconf.ini",
              "[Multiplexing]\nMin=2\nMax=8\n[db]\ndisk#=1\ncomp#=0\nvolid=KX2412\nclu#=1\n[cluster_0]\nfile=D__D__C1.db\n");
    if (kxt_OnPostgres()) {
      const t_KxtServer server = kxt_Server();
      std::string error;
      ASSERT_FALSE(kxt_NewServerDatabase(&m_customerDb, &error).empty()) << error;
      ASSERT_FALSE(kxt_NewServerDatabase(&m_referenceDb, &error).empty()) << error;
      m_host = server.host;
      cv2_sDiskHost = m_host.c_str();
      cv2_sCdHost = m_host.c_str();
      WriteFile(m_root / "KVRCV2.INI", "[TBWIN]\nTRANSBASE=" + (m_root / "TRANSBAS").string() +
                                           "\n[DATABASE]\nHost=" + server.host + "\nPort=" + server.port +
                                           "\nUser=" + server.user + "\nCustomerDb=" + m_customerDb +
                                           "\nReferenceDb=" + m_referenceDb + "\n");
    } else {
      MakeDb("DB/D__DISK.db");
      MakeDb("CD/D__D__C1.db");
    }
    m_trace = TraceSteps();
  }
  void TearDown() override {
    (void)IN_ExitTB(1, 1);
    kxt_DropServerDatabase(m_customerDb);
    kxt_DropServerDatabase(m_referenceDb);
    IN_WireCdReleaseReader(nullptr);
    fs::current_path(m_cwd);
    cv2_sIniFile = m_saved[0];
    cv2_sPathExe = m_saved[1];
    cv2_sDiskHost = m_saved[2];
    cv2_sCdHost = m_saved[3];
    cv2_sDbText1 = m_saved[4];
    cv2_sDbText2 = m_saved[5];
    cv2_sDbText3 = m_saved[6];
    cv2_sDbText4 = m_saved[7];
    std::memcpy(cv2_szKdbCountry, m_codes, 4);
    std::memcpy(cv2_szCdbCountry, m_codes + 4, 4);
    std::memcpy(cv2_szCdbLanguage, m_codes + 8, 4);
    DbTest::TearDown();
  }

  // A link that records the progress steps.
  static std::int32_t RecordStep(void* object, void* step) {
    static_cast<std::vector<int>*>(object)->push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(step)));
    return 0;
  }
  Link TraceSteps() { return Link(&m_steps, &RecordStep); }

  // The texts of the boxes shown, in order.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const ui_BoxRecord& box : ui_BoxLog()) texts.push_back(box.text);
    return texts;
  }
  static std::string Msg(std::uint16_t item) { return res_String(16401, item); }

  fs::path m_root;
  std::string m_host;  // the database server's (PostgreSQL), else empty
  std::string m_customerDb;
  std::string m_referenceDb;
  fs::path m_cwd;
  std::vector<String> m_saved;
  char m_codes[12] = {};
  std::vector<int> m_steps;
  Link m_trace;
};

TEST_F(StartUp, ConnectionNames) {
  cv2_sDiskHost = "";
  cv2_sCdHost = "";
  WriteFile(m_root / "KVRCV2.INI", "");
  EXPECT_STREQ(IN_Name_DISK(0).GetStr(), "D__DISK");
  EXPECT_STREQ(IN_Name_CD1(0).GetStr(), "D__D__C1");
  std::memcpy(cv2_szCdbCountry, "A  ", 4);
  std::memcpy(cv2_szCdbLanguage, "FR ", 4);
  cv2_sDiskHost = "kxserver";
  cv2_sCdHost = "cdserver";
  EXPECT_STREQ(IN_Name_DISK(0).GetStr(), "D__DISK@kxserver");
  EXPECT_STREQ(IN_Name_DISK(1).GetStr(), "D__DISK");
  EXPECT_STREQ(IN_Name_CD1(0).GetStr(), "A__FR_C1@cdserver");
  EXPECT_STREQ(IN_Name_CD1(1).GetStr(), "A__FR_C1");

  t_DbListEntry entry;
  entry.path = "/inst/DB";
  entry.type = "1";
  EXPECT_EQ(IN_DbLocation("D__DISK", entry, ""), "sqlite:/inst/DB/D__DISK.db");
  entry.type = "3";
  EXPECT_EQ(IN_DbLocation("D__D__C1", entry, "/cd/ref.db"), "sqlite:/cd/ref.db");
  // On a server: the main INI's [DATABASE] section gives port, user and the
  // database names; a value cannot add keywords to the connection text.
  EXPECT_EQ(IN_DbLocation("D__DISK@kxserver", entry, ""), "postgresql:host=kxserver dbname=D__DISK");
  WriteFile(m_root / "KVRCV2.INI", "[DATABASE]\nPort=5433\nUser=kx app\nCustomerDb=kunden\n"
                                   "ReferenceDb=x' password='y\n");
  EXPECT_EQ(IN_DbLocation("D__DISK@kxserver", entry, ""),
            "postgresql:host=kxserver port=5433 dbname=kunden user='kx app'");
  EXPECT_EQ(IN_DbLocation("A__FR_C1@cdserver", entry, ""),
            "postgresql:host=cdserver port=5433 dbname='x\\' password=\\'y' user='kx app'");
}

TEST_F(StartUp, PhasesOpenAndCloseBothDatabases) {
  ASSERT_EQ(IN_InitTB(m_trace, 1, 0), RC_OK);
  EXPECT_GE(cv2_lDbIdDisk, 0);
  EXPECT_EQ(cv2_lDbIdCd1, -1);
  const std::int32_t disk = cv2_lDbIdDisk;
  ASSERT_EQ(IN_InitTB(m_trace, 1, 1), RC_OK);  // the open one stays as it is
  EXPECT_EQ(cv2_lDbIdDisk, disk);
  EXPECT_GE(cv2_lDbIdCd1, 0);
  // Progress 4 is the check of the reference database's dbconf.ini, which a
  // server has not.
  const std::vector<int> steps = kxt_OnPostgres() ? std::vector<int>{1, 2, 3, 6} : std::vector<int>{1, 2, 3, 4, 6};
  EXPECT_EQ(m_steps, steps);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(sql_nTaNesting, 0);  // the release read's transaction has ended

  // Each name opened its own file.
  ASSERT_EQ(sql_UseDb(cv2_lDbIdDisk), RC_OK);
  Exec("CREATE TABLE K (X INTEGER)");
  ASSERT_EQ(sql_UseDb(cv2_lDbIdCd1), RC_OK);
  // The reference database is opened read-only.
  EXPECT_EQ(sqlc_ExecImmediate("CREATE TABLE R (X INTEGER)"), -SQLERR_READONLY);
  EXPECT_EQ(sqlc_ExecImmediate("SELECT count(*) FROM K"), -SQLERR_SYNTAX);  // no such table there

  EXPECT_EQ(IN_ExitTB(0, 1), RC_OK);
  EXPECT_EQ(cv2_lDbIdCd1, -1);
  EXPECT_EQ(cv2_lDbIdDisk, disk);
  EXPECT_EQ(IN_ExitTB(1, 1), RC_OK);
  EXPECT_EQ(IN_ExitTB(1, 1), RC_OK);  // closed already: nothing to do
  EXPECT_EQ(cv2_lDbIdDisk, -1);
}

TEST_F(StartUp, ReleaseIsReadThroughTheWiredReader) {
  struct Reader {
    static RC Read(std::int32_t dbId, const char* condition, t_CdRelease* release) {
      g_condition = condition;
      g_nesting = sql_nTaNesting;
      EXPECT_EQ(dbId, cv2_lDbIdCd1);
      release->nLnrCd = 412;
      release->nJahrCd = 2024;
      release->nMonatCd = 12;
      return RC_OK;
    }
  };
  std::memcpy(cv2_szCdbLanguage, "O'", 3);  // a quote in a code stays a value
  Ini(m_root / "TRANSBAS" / "dblist.ini", "databases", "D__O'C1", "D__D__C1");
  IN_WireCdReleaseReader(&Reader::Read);
  ASSERT_EQ(IN_InitTB(m_trace, 0, 1), RC_OK);
  EXPECT_EQ(g_condition, "WHERE XLCD_LKZ = 'D  ' AND XLCD_SPR = 'O'''");
  EXPECT_EQ(g_nesting, 1);
  EXPECT_EQ(sql_nTaNesting, 0);
  EXPECT_EQ(cv2_CdRelease.nLnrCd, 412);
  EXPECT_EQ(cv2_CdRelease.nJahrCd, 2024);
  EXPECT_EQ(cv2_CdRelease.nMonatCd, 12);
}

TEST_F(StartUp, UnwiredReleaseReaderLeavesTheReleaseAndOpens) {
  ut_TraceWord = 1;
  cv2_CdRelease.nLnrCd = 5;
  testing::internal::CaptureStderr();
  EXPECT_EQ(IN_InitTB(m_trace, 0, 1), RC_OK);
  testing::internal::GetCapturedStderr();
  EXPECT_GE(cv2_lDbIdCd1, 0);
  EXPECT_EQ(cv2_CdRelease.nLnrCd, 5);
  bool traced = false;
  for (const TraceLine& line : m_folder.Lines()) traced = traced || line.text == "IN_ReadCdRelease ist nicht angebunden.";
  EXPECT_TRUE(traced);
}

// Broken configurations: the result code and the boxes shown.
TEST_F(StartUp, ConfigurationErrors) {
  // The installation's files (list, dbconf.ini, database files) are read
  // only where the databases are files; a shared installation's go wrong on
  // the server.
  enum Where { kBoth, kFiles, kServer };
  struct Case {
    const char* id;
    Where where;
    void (*change)(const fs::path& root);
    std::uint8_t disk;
    std::uint8_t cd;
    RC rc;
    std::vector<std::uint16_t> boxes;  // items of list 16401
  };
  const fs::path list = m_root / "TRANSBAS" / "dblist.ini";
  const Case cases[] = {
      {"folder not named", kBoth,
       [](const fs::path& root) { Ini(root / "KVRCV2.INI", "TBWIN", "TRANSBASE", nullptr); }, 1, 0,
       RC_FAIL, {1}},
      {"no database list", kFiles, [](const fs::path& root) { fs::remove(root / "TRANSBAS" / "dblist.ini"); }, 1, 0,
       RC_NOROW, {}},
      {"customer not listed", kFiles,
       [](const fs::path& root) { Ini(root / "TRANSBAS" / "dblist.ini", "databases", "D__DISK", nullptr); }, 1, 0,
       RC_FAIL, {20}},
      {"customer without host", kFiles,
       [](const fs::path& root) { Ini(root / "TRANSBAS" / "dblist.ini", "D__DISK", "dbhost", nullptr); }, 1, 0, RC_FAIL,
       {20}},
      {"customer not of type 1", kFiles,
       [](const fs::path& root) {
         const fs::path l = root / "TRANSBAS" / "dblist.ini";
         Ini(l, "databases", "D__DISK", "KUNDE");
         Ini(l, "KUNDE", "dbpath", (root / "DB").string().c_str());
         Ini(l, "KUNDE", "dbhost", "localhost");
       },
       1, 0, RC_FAIL, {13}},
      {"customer file missing", kFiles, [](const fs::path& root) { fs::remove(root / "DB" / "D__DISK.db"); }, 1, 0,
       RC_FAIL, {14}},
      {"customer on a server", kBoth, [](const fs::path&) { cv2_sDiskHost = "kxserver"; }, 1, 0, RC_FAIL, {14}},
      {"reference not listed", kFiles,
       [](const fs::path& root) { Ini(root / "TRANSBAS" / "dblist.ini", "databases", "D__D__C1", nullptr); }, 0, 1,
       RC_FAIL, {}},
      {"reference listed as customer", kFiles,
       [](const fs::path& root) { Ini(root / "TRANSBAS" / "dblist.ini", "databases", "D__D__C1", "D__DISK"); }, 0, 1,
       RC_FAIL, {3}},
      {"reference without volume id and files", kFiles,
       [](const fs::path& root) {
         Ini(root / "CD" / "dbconf.ini", "db", "volid", nullptr);
         Ini(root / "CD" / "dbconf.ini", "db", "clu#", "0");
       },
       0, 1, RC_FILEOPEN, {4}},
      {"reference without cluster count", kFiles,
       [](const fs::path& root) { Ini(root / "CD" / "dbconf.ini", "db", "clu#", nullptr); }, 0, 1, RC_NOCLUSTERS, {4}},
      {"reference names no file", kFiles,
       [](const fs::path& root) { Ini(root / "CD" / "dbconf.ini", "db", "clu#", "0"); }, 0, 1,
       RC_FAIL, {5}},
      {"reference file missing", kFiles, [](const fs::path& root) { fs::remove(root / "CD" / "D__D__C1.db"); }, 0, 1,
       RC_FAIL, {5}},
      {"reference file no database", kFiles,
       [](const fs::path& root) {
         fs::remove(root / "CD" / "D__D__C1.db");
         WriteFile(root / "CD" / "D__D__C1.db", "kein SQLite");
       },
       0, 1, RC_FAIL, {6}},
      {"customer database not on the server", kServer,
       [](const fs::path& root) { Ini(root / "KVRCV2.INI", "DATABASE", "CustomerDb", "kxt_fehlt"); }, 1, 0, RC_FAIL,
       {14}},
      {"reference database not on the server", kServer,
       [](const fs::path& root) { Ini(root / "KVRCV2.INI", "DATABASE", "ReferenceDb", "kxt_fehlt"); }, 0, 1, RC_FAIL,
       {6}},
  };
  (void)list;
  const fs::path pristine = m_root.parent_path() / (m_root.filename().string() + "_pristine");
  fs::remove_all(pristine);
  fs::copy(m_root, pristine, fs::copy_options::recursive);
  for (const Case& c : cases) {
    if (c.where != kBoth && (c.where == kServer) != kxt_OnPostgres()) continue;
    fs::current_path(m_cwd);
    fs::remove_all(m_root);
    fs::copy(pristine, m_root, fs::copy_options::recursive);
    cv2_sDiskHost = m_host.c_str();
    cv2_sCdHost = m_host.c_str();
    c.change(m_root);
    ui_ClearBoxLog();
    testing::internal::CaptureStderr();
    EXPECT_EQ(IN_InitTB(m_trace, c.disk, c.cd), c.rc) << c.id;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cv2_lDbIdDisk, -1) << c.id;
    EXPECT_EQ(cv2_lDbIdCd1, -1) << c.id;
    std::vector<std::string> expected;
    for (std::uint16_t item : c.boxes) {
      std::string text = Msg(item);
      if (item == 5) {
        const fs::path missing = std::string(c.id) == "reference names no file" ? m_root / "CD" / "dbconf.ini"
                                                                                : m_root / "CD" / "D__D__C1.db";
        text.replace(text.find("%s"), 2, missing.string());
      }
      expected.push_back(text);
    }
    EXPECT_EQ(Boxes(), expected) << c.id;
    (void)IN_ExitTB(1, 1);
  }
  fs::remove_all(pristine);

  // Unattended runs show no box for an unlisted customer database.
  if (kxt_OnPostgres()) return;
  cv2_bAutoUpdate = true;
  Ini(list, "databases", "D__DISK", nullptr);
  ui_ClearBoxLog();
  EXPECT_EQ(IN_InitTB(m_trace, 1, 0), RC_FAIL);
  cv2_bAutoUpdate = false;
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(StartUp, ListLookUpAndClusterFiles) {
  t_DbListEntry entry;
  ASSERT_EQ(IN_ReadDBList("D__D__C1", &entry, true), RC_OK);
  EXPECT_EQ(entry.path, (m_root / "CD").string());
  EXPECT_EQ(entry.host, "localhost");
  EXPECT_EQ(entry.type, "3");
  EXPECT_EQ(entry.kernelMin, "2");
  EXPECT_EQ(entry.kernelMax, "8");
  // A path named with another host before it is read on this machine.
  Ini(m_root / "TRANSBAS" / "dblist.ini", "D__D__C1", "dbpath", ("server:" + (m_root / "CD").string()).c_str());
  ASSERT_EQ(IN_ReadDBList("D__D__C1", &entry, true), RC_OK);
  EXPECT_EQ(entry.kernelMax, "8");
  EXPECT_EQ(IN_ReadDBList("X__X__C1", &entry, true), RC_FAIL);
  EXPECT_TRUE(Boxes().empty());

  // clu# 3 with files for clusters 0 and 2 only: cluster 2 comes first.
  const fs::path conf = m_root / "CD" / "dbconf.ini";
  Ini(conf, "db", "clu#", "3");
  Ini(conf, "cluster_2", "file", "/media/cd/teil2.rom");
  Ini(conf, "cluster_7", "file", "/media/cd/teil7.rom");  // beyond the count
  std::vector<std::string> files;
  std::string volume;
  ASSERT_EQ(IN_GetRomPath((m_root / "CD").string(), &files, &volume), RC_OK);
  EXPECT_EQ(files, (std::vector<std::string>{"/media/cd/teil2.rom", (m_root / "CD" / "D__D__C1.db").string()}));
  EXPECT_EQ(volume, "KX2412");
  // A huge count only looks at the clusters that exist.
  Ini(conf, "db", "clu#", "2000000000");
  ASSERT_EQ(IN_GetRomPath((m_root / "CD").string(), &files, nullptr), RC_OK);
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(IN_GetRomPath((m_root / "FEHLT").string(), &files, &volume), RC_NOCLUSTERS);
  EXPECT_TRUE(files.empty());
}

TEST_F(StartUp, SecureOpenAndListEntryDeletion) {
  if (kxt_OnPostgres()) {
    // A name with a server opens the database that the main INI names.
    for (const char* name : {"D__D__C1@", "D__DISK@"}) {
      const std::int32_t id = IN_SqlSecureOpen((name + m_host).c_str(), "kx", "x");
      EXPECT_GE(id, 0) << name;
      if (id >= 0) {
        EXPECT_EQ(sql_Close(id), RC_OK);
      }
    }
    Ini(m_root / "KVRCV2.INI", "DATABASE", "CustomerDb", "kxt_fehlt");
    EXPECT_EQ(IN_SqlSecureOpen(("D__DISK@" + m_host).c_str(), "kx", "x"), -1);
  } else {
    // The reference database has a dbconf.ini, the customer database none.
    const std::int32_t id = IN_SqlSecureOpen("D__D__C1", "kx", "ref1");
    EXPECT_GE(id, 0);
    EXPECT_EQ(sql_Close(id), RC_OK);
    EXPECT_EQ(IN_SqlSecureOpen("D__DISK", "kx", "kunde"), -1);
    EXPECT_EQ(IN_SqlSecureOpen("X__DISK", "kx", "kunde"), -1);
  }

  const std::string list = (m_root / "TRANSBAS" / "dblist.ini").string();
  EXPECT_EQ(IN_DelFDB("D__DISK"), RC_OK);
  EXPECT_EQ(ReadValueFromDblist("databases", "D__DISK", list.c_str()), "");
  EXPECT_EQ(ReadValueFromDblist("D__DISK", "dbpath", list.c_str()), "");
  EXPECT_EQ(ReadValueFromDblist("D__DISK", "dbident", list.c_str()), "");
  EXPECT_EQ(ReadValueFromDblist("databases", "D__D__C1", list.c_str()), "D__D__C1");
  EXPECT_EQ(IN_DelDBList("D__DISK"), RC_OK);  // gone already
  std::string path;
  EXPECT_EQ(IN_GetFDB(&path), RC_OK);
  EXPECT_EQ(path, list);
}
}  // namespace
