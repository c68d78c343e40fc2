// The exchange format against a database (both backends): every demo case
// and a case with a row in every table exported and imported into an empty
// installation unchanged, the existing-case rules, hostile files refused
// with nothing changed, and the clean-up of an imported file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "casestore/c_benutzerhaendler.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_del.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_sql.h"
#include "demo/demo_cases.h"
#include "exchange/qef.h"
#include "exchange/qef_fixups.h"
#include "exchange/qef_import.h"
#include "exchange/qef_nachbereitung.h"
#include "exchange/qefexp01.h"
#include "exchange/qefimp01.h"
#include "exchange/qefimp02.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_listbox.h"
#include "exchange/qef_switches.h"
#include "exchange/qef_util.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_drive.h"
#include "exchange/qef_xml.h"
#include "tables/kvrrkvaa.h"
#include <ctime>
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkais.h"
#include "tables/tab_module.h"
#include "users/cv2_user.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/exchange/qef_testutil.h"
#include "tests/kxt_app.h"

namespace fs = std::filesystem;

namespace {

// Where two texts part, with some context, for a failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "equal";
  const std::size_t from = i > 120 ? i - 120 : 0;
  return "after: " + a.substr(from, i - from) + "\n got: " + a.substr(i, 60) + "\n want: " + b.substr(i, 60);
}

constexpr int kDemoCases = 12;

class QefDbTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    if (HasFatalFailure()) return;
    Qef_Klasse::qef_SetBlobReadOnly(false);
    file_ = dir_ / "out" / "x.qef";
    // Replacing a case deletes the stored one: the user needs the rights.
    cv2_USER user(5, 0);
    user.AddRight(8026);
    user.AddRight(4001);
    ASSERT_EQ(user.Update(0), RC_OK);
    // The demo cases were made by the demo user; an import resolves user
    // references against the installation's users.
    t_KVRRKBKB demo;
    (void)sql_KVRRKBKB_Init(&demo);
    demo.KBKB_BENU = 2;
    std::strcpy(demo.KBKB_KB_KUERZEL, "DEM");
    std::strcpy(demo.KBKB_BENU_ID, "DEMO");
    demo.KBKB_ZUG_SCHL = -1;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &demo), RC_OK);
    fs::create_directories(file_.parent_path());
  }

  void Store(t_NdKVRRKAKT* tree) {
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(sql_AZInsertExtended(tree, db_), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    (void)sql_AZUnlock(db_, 5, 5, tree->pData->KAKT_AZ);
  }

  // A case with a row in every table and a finished calculation, so that
  // its print lines travel with it.
  void StoreFull(const char* az, int seed) {
    t_NdKVRRKAKT* full = gz_test::FullTree(az, seed);
    static_cast<t_KVRRKAIS*>(full->pHeads[GZ_KVRRKAIS]->pData)->KAIS_STATUS_YQ = 4;
    // Made of random texts: brought into the form an import gives a case
    // (known users, currency flags, keys), so that a round trip keeps it.
    (void)qef_NachbereiteAzNachImport(RC_OK, full, 0, Link());
    // The exchange's own corrections on the way out and in.
    qef_ResetVehicleInfoChanges(full);
    qef_DropDarvaKeys(full);
    qef_FixMainTypes(full);
    qef_ResetReportFlags(full);
    Store(full);
    gz_AZDelAZMemNode(full, 0);
  }

  // The demo cases and a case with a row in every table.
  std::vector<std::string> MakeCases() {
    std::int32_t ta = -1;
    EXPECT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    EXPECT_EQ(demo_FillCases(db_, kDemoCases), RC_OK);
    EXPECT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    std::vector<std::string> cases;
    for (int n = 1; n <= kDemoCases; ++n) {
      char az[13];
      demo_CaseNumber(n, az);
      cases.push_back(az);
    }
    StoreFull("F1", 21);
    cases.push_back("F1");
    return cases;
  }

  // Exports the cases, one export call per case, appended to the file.
  void Export(const std::vector<std::string>& cases) {
    std::FILE* f = std::fopen(file_.c_str(), "a");
    ASSERT_NE(f, nullptr);
    Qef_Klasse q(true);
    for (const std::string& az : cases) {
      t_NdKVRRKAKT* tree = nullptr;
      ASSERT_EQ(qef_LoadCaseForExport(az.c_str(), &tree, Link(), false), RC_OK) << az;
      EXPECT_EQ(q.qef_Export(Link(), tree, qefTokCase(), f, file_.c_str(), true), RC_OK) << az;
      gz_AZDelAZMemNode(tree, 0);
    }
    std::fclose(f);
  }

  // The stored case as text: every list and the header, but for the header's
  // bookkeeping that the case store sets on every new case (who created and
  // changed it when, and the data version it was written in).
  std::string Stored(const std::string& az) {
    RC rc = RC_OK;
    t_NdKVRRKAKT* tree = gz_test::ReadWholeCase(db_, az.c_str(), &rc);
    EXPECT_EQ(rc, RC_OK) << az;
    if (rc != RC_OK) {
      gz_AZDelAZMemNode(tree, 0);
      return "<missing>";
    }
    t_KVRRKAKT& h = *tree->pData;
    std::memset(&h.KAKT_ZP_LAE, 0, sizeof h.KAKT_ZP_LAE);
    std::memset(&h.KAKT_ZP_ERST, 0, sizeof h.KAKT_ZP_ERST);
    h.KAKT_BENU_ERST = h.KAKT_BENU_LAE = h.KAKT_LNR_AZ_UPD = 0;
    std::memset(h.KAKT_KB_KUE_ERS, 0, sizeof h.KAKT_KB_KUE_ERS);
    std::memset(h.KAKT_KB_KUE_LAE, 0, sizeof h.KAKT_KB_KUE_LAE);
    std::string text = gz_test::TreeText(tree) + "|" + std::string(reinterpret_cast<char*>(&h), sizeof h);
    gz_AZDelAZMemNode(tree, 0);
    return text;
  }

  // Empties every case table: an installation without cases.
  void EmptyInstallation() {
    auto empty = [this](const std::string& table) {
      (void)sqlc_UseDb(db_);
      const int rc = sqlc_ExecImmediate(("DELETE FROM " + table).c_str());
      EXPECT_TRUE(rc == 0 || rc == 100) << table << ": " << sqlc_GetStatus()->message;
    };
    empty("KVRRKAKT");
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h) empty(gz_HeadOf(h).table);
  }

  // Removes every row of the case.
  void DeleteCase(const std::string& az) {
    Exec(db_, "DELETE FROM KVRRKAKT WHERE KAKT_AZ = '" + az + "'");
    for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
      if (gz_HeadOf(h).azColumn) {
        (void)sqlc_UseDb(db_);
        (void)sqlc_ExecImmediate((std::string("DELETE FROM ") + gz_HeadOf(h).table + " WHERE " +
                                  gz_HeadOf(h).azColumn + " = '" + az + "'")
                                     .c_str());
      }
  }

  std::int32_t Cases() { return Count(db_, "SELECT count(*) FROM KVRRKAKT"); }

  fs::path file_;
};

}  // namespace

TEST_F(QefDbTest, EveryCaseRoundTripsIntoAnEmptyInstallation) {
  const std::vector<std::string> cases = MakeCases();
  std::vector<std::string> before;
  for (const std::string& az : cases) before.push_back(Stored(az));
  Export(cases);
  EmptyInstallation();
  ASSERT_EQ(Cases(), 0);

  qef_ImportRun run(file_.string(), 0, Link());
  ASSERT_EQ(run.ReadIndex(), RC_OK);
  ASSERT_EQ(run.Index().size(), cases.size());
  EXPECT_EQ(run.ImportCases(cases), RC_OK);
  for (const auto& [az, rc] : run.Results()) EXPECT_EQ(rc, RC_OK) << az;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string after = Stored(cases[i]);
    EXPECT_TRUE(after == before[i]) << cases[i] << " " << FirstDifference(after, before[i]);
  }
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL <> -1"), 0) << "no case stays locked";
}

TEST_F(QefDbTest, MemoryTextRoundTripsAndReportsEveryFailedCase) {
  const std::vector<std::string> cases = MakeCases();
  std::string text;
  std::vector<std::string> before;
  for (const std::string& az : {cases[0], cases[1], cases.back()}) {
    Qef_Klasse q;
    char* t = nullptr;
    std::int32_t length = 0;
    ASSERT_EQ(q.MemExport(&t, az.c_str(), &length, true), RC_OK);
    text.append(t, static_cast<std::size_t>(length));
    delete[] t;
    before.push_back(Stored(az));
  }
  Qef_Klasse q;
  EXPECT_EQ(q.qef_ImportTextToDb(text.data(), static_cast<std::int32_t>(text.size()), false, false),
            RC_DBCLASS1);
  ASSERT_EQ(q.FailedCases().size(), 3u) << "all three exist";
  DeleteCase(cases[0]);
  EXPECT_EQ(q.qef_ImportTextToDb(text.data(), static_cast<std::int32_t>(text.size()), false, false),
            RC_DBCLASS1);
  ASSERT_EQ(q.FailedCases().size(), 2u);
  EXPECT_EQ(q.FailedCases()[0].first, cases[1]);
  EXPECT_EQ(q.FailedCases()[1].first, "F1");
  // The same text as XML imports the same.
  c_QefXML x;
  x.EnableHeader();
  x.SetQefText(text);
  ASSERT_EQ(x.SetTransferMode(13), RC_OK);
  ASSERT_EQ(x.Transfer(), RC_OK);
  const std::string xml = x.GetXmlText();
  EmptyInstallation();
  EXPECT_EQ(q.qef_ImportTextToDb(xml.data(), static_cast<std::int32_t>(xml.size()), false, false), RC_OK);
  for (const auto& [az, want] : {std::pair{cases[0], before[0]}, std::pair{std::string("F1"), before[2]}}) {
    const std::string got = Stored(az);
    EXPECT_TRUE(got == want) << az << " " << FirstDifference(got, want);
  }
  const std::string broken = xml.substr(0, xml.size() / 2);
  EmptyInstallation();
  EXPECT_EQ(q.qef_ImportTextToDb(broken.data(), static_cast<std::int32_t>(broken.size()), false, false),
            RC_QEF_XML);
  EXPECT_EQ(Cases(), 0);
  EmptyInstallation();
  EXPECT_EQ(q.qef_ImportTextToDb(text.data(), static_cast<std::int32_t>(text.size()), false, false), RC_OK);
  EXPECT_EQ(Stored(cases[0]), before[0]);
  EXPECT_EQ(Stored("F1"), before[2]);
}

TEST_F(QefDbTest, PrivateCaseCopyAsTextAndBack) {
  const std::vector<std::string> cases = MakeCases();
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(qef_LoadCaseForExport(cases[0].c_str(), &tree, Link(), false), RC_OK);
  // The reading side finishes every case as an import does (empty rows get
  // their currency flag): compared on a case in that form.
  (void)qef_NachbereiteAzNachImport(RC_OK, tree, 0, Link());
  std::string text, again;
  ASSERT_EQ(qef_CaseToMemText(tree, &text), RC_OK);
  t_NdKVRRKAKT* back = nullptr;
  ASSERT_EQ(qef_MemTextToCase(text, &back), RC_OK);
  ASSERT_EQ(qef_CaseToMemText(back, &again), RC_OK);
  EXPECT_TRUE(again == text) << FirstDifference(again, text);
  qef_FreeTrees(back);
  // A text cut inside the case, or none at all, gives no tree.
  back = tree;
  EXPECT_NE(qef_MemTextToCase(text.substr(0, text.size() / 2), &back), RC_OK);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(qef_MemTextToCase("", &back), RC_NOROW);
  EXPECT_EQ(back, nullptr);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefDbTest, ExistingCaseIsReplacedWholeOrKeptWhole) {
  StoreFull("F1", 21);
  Export({"F1"});
  const std::string original = Stored("F1");
  // The stored case changes; the file keeps the original.
  Exec(db_, "UPDATE KVRRKAFH SET KAFH_AMTL_KZ = 'NEU 1' WHERE KAFH_AZ = 'F1'");
  const std::string changed = Stored("F1");
  ASSERT_NE(changed, original);

  {  // Asked and skipped: nothing changes.
    qef_ImportRun run(file_.string(), 0, Link());
    run.SetResolver([](t_NdKVRRKAKT*, const std::string&) -> std::int16_t { return QEF_EXIST_SKIP; });
    ASSERT_EQ(run.ReadIndex(), RC_OK);
    EXPECT_EQ(run.ImportCases({"F1"}), RC_CANCEL);
    EXPECT_EQ(Stored("F1"), changed);
  }
  {  // A replacement that fails leaves the old case, pictures included.
    Raw("CREATE TRIGGER kx_no_kfaa BEFORE INSERT ON KVRRKFAA BEGIN SELECT RAISE(ABORT, 'refused'); END");
    qef_ImportRun run(file_.string(), 1, Link());
    ASSERT_EQ(run.ReadIndex(), RC_OK);
    EXPECT_NE(run.ImportCases({"F1"}), RC_OK);
    EXPECT_EQ(Stored("F1"), changed);
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTVI"), 1);
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL <> -1"), 0);
    Raw("DROP TRIGGER kx_no_kfaa");
  }
  {  // Overwritten: the file's case, whole.
    qef_ImportRun run(file_.string(), 1, Link());
    ASSERT_EQ(run.ReadIndex(), RC_OK);
    EXPECT_EQ(run.ImportCases({"F1"}), RC_OK);
    const std::string after = Stored("F1");
    EXPECT_TRUE(after == original) << FirstDifference(after, original);
  }
  {  // A user without the right to delete it does not replace it.
    cv2_USER user(5, 0);
    user.RemoveRight(8026);
    ASSERT_EQ(user.Update(0), RC_OK);
    qef_ImportRun run(file_.string(), 1, Link());
    ASSERT_EQ(run.ReadIndex(), RC_OK);
    EXPECT_EQ(run.ImportCases({"F1"}), RC_REFUSED);
    EXPECT_EQ(Stored("F1"), original);
  }
}

TEST_F(QefDbTest, ExistingCaseStoredUnderANewNumber) {
  const std::vector<std::string> cases = MakeCases();
  Export({cases[0]});
  std::vector<std::string> asked;
  qef_ImportRun run(file_.string(), 0, Link());
  run.SetResolver([&asked](t_NdKVRRKAKT* tree, const std::string& az) -> std::int16_t {
    asked.push_back(az);
    return sql_AZMigrate(tree, "N1") == RC_OK ? QEF_EXIST_TRY : QEF_EXIST_STOP;
  });
  ASSERT_EQ(run.ReadIndex(), RC_OK);
  EXPECT_EQ(run.ImportCases({cases[0]}), RC_OK);
  EXPECT_EQ(asked, std::vector<std::string>{cases[0]});
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFH WHERE KAFH_AZ = 'N1'"), 1);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAFH WHERE KAFH_AZ = '" + cases[0] + "'"), 1);
  // Without anyone to ask, an existing case is reported and left.
  qef_ImportRun quiet(file_.string(), 0, Link());
  ASSERT_EQ(quiet.ReadIndex(), RC_OK);
  EXPECT_EQ(quiet.ImportCases({cases[0]}), RC_DBCLASS1);
}

TEST_F(QefDbTest, HostileFilesAreRefusedWithNothingChanged) {
  StoreFull("F1", 8);
  Export({"F1"});
  const std::string text = Slurp(file_);
  EmptyInstallation();
  Spill(dir_ / "secret.txt", "geheim");
  auto replace = [&text](const std::string& from, const std::string& to) {
    std::string t = text;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  auto withLine = [&text](const std::string& after, const std::string& word, const std::string& value) {
    return WithLine(text, after, word, value);
  };
  struct Case {
    const char* id;
    std::string text;
    unsigned rc;
  } cases[] = {
      {"truncated inside the case", text.substr(0, text.rfind('\n', text.size() / 2) + 1), RC_QEF_TRUNCATED},
      {"truncated before the root END", text.substr(0, text.rfind("KVRRKAKT-END")), RC_QEF_TRUNCATED},
      {"a changed value", replace("KAFH_AMTL_KZ\t\"", "KAFH_AMTL_KZ\t\"X"), RC_QEF_CHECKSUM},
      {"a missing checksum", text.substr(0, text.rfind('\t')) + "\n", RC_QEF_CHECKSUM},
      {"a block where none belongs", replace("\tKVRRKAFH-START\n", "\tKVRRKAFH-START\n\tKVRRKAFH-START\n"),
       RC_QEF_BADTOKEN},
      {"an end where none belongs", replace("\tKVRRKAFH-START\n", "\tKVRRKAFH-START\n\tKVRRKAVE-END\t0\n"),
       RC_QEF_BADTOKEN},
      {"a value over its field", withLine("\tKAKT_AZ\t", "KAKT_LKZ", "\"DEUTSCHLAND\""), RC_QEF_TOOLONG},
      {"a line over the limit", withLine("\tKAKT_AZ\t", "KAKT_NEU", std::string(40000, 'x')), RC_QEF_TOOLONG},
      {"a side file above the folder", withLine("KVRRKTBA-START", "KTBA_TE", "\"..\\secret.txt\""), RC_SIDEREAD},
      {"an absolute side file", withLine("KVRRKTBA-START", "KTBA_TE", "\"" + (dir_ / "secret.txt").string() + "\""),
       RC_SIDEREAD},
      {"an in-line blob longer than the file", withLine("KVRRKTBA-START", "KTBA_TE", "99999999"), RC_QEF_TRUNCATED},
  };
  for (const Case& c : cases) {
    Spill(file_, c.text);
    qef_ImportRun run(file_.string(), 1, Link());
    (void)run.ReadIndex();
    if (run.Index().empty()) {
      EXPECT_EQ(c.rc, RC_QEF_TRUNCATED) << c.id << ": no case found at all";
    } else {
      std::vector<std::string> listed;
      for (const qef_IndexEntry& e : run.Index()) listed.push_back(e.az);
      EXPECT_NE(run.ImportCases(listed), RC_OK) << c.id;
      ASSERT_EQ(run.Results().size(), 1u) << c.id;
      EXPECT_EQ(run.Results()[0].second, c.rc) << c.id;
    }
    EXPECT_EQ(Cases(), 0) << c.id;
    EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKTBA"), 0) << c.id;
  }
  fs::create_symlink(dir_ / "secret.txt", dir_ / "out" / "x" / "link.001");
  Spill(file_, withLine("KVRRKTBA-START", "KTBA_TE", "\"x\\link.001\""));
  qef_ImportRun run(file_.string(), 1, Link());
  EXPECT_EQ(run.ReadIndex(), RC_SIDEREAD);
  EXPECT_EQ(run.ImportCases({"F1"}), RC_SIDEREAD);
  EXPECT_EQ(Cases(), 0);
}

TEST_F(QefDbTest, CleanUpKeepsTheCasesNotImported) {
  const std::vector<std::string> cases = MakeCases();
  Export({cases[0], "F1", cases[1]});
  const std::string text = Slurp(file_);
  EmptyInstallation();
  qef_ImportRun run(file_.string(), 0, Link());
  ASSERT_EQ(run.ReadIndex(), RC_OK);
  ASSERT_EQ(run.Index().size(), 3u);
  EXPECT_EQ(run.ImportCases({cases[0], cases[1]}), RC_OK);
  // Each block opens with an empty line before its START line.
  const long keptFrom = run.Index()[1].offset - 1, keptTo = run.Index()[2].offset - 1;
  EXPECT_EQ(run.RemoveImportedCases(), RC_OK);
  EXPECT_EQ(Slurp(file_), text.substr(static_cast<std::size_t>(keptFrom), static_cast<std::size_t>(keptTo - keptFrom)));
  EXPECT_TRUE(fs::exists(dir_ / "out" / "x" / "x.001")) << "the kept case's side files stay";
  // The rest imported: the file and its side-file folder go.
  qef_ImportRun rest(file_.string(), 0, Link());
  ASSERT_EQ(rest.ReadIndex(), RC_OK);
  EXPECT_EQ(rest.ImportCases({"F1"}), RC_OK);
  EXPECT_EQ(rest.RemoveImportedCases(), RC_OK);
  EXPECT_FALSE(fs::exists(file_));
  std::string left;
  if (fs::exists(dir_ / "out" / "x"))
    for (const auto& e : fs::directory_iterator(dir_ / "out" / "x")) left += e.path().filename().string() + " ";
  EXPECT_FALSE(fs::exists(dir_ / "out" / "x")) << left;
  EXPECT_EQ(Cases(), 3);
}

TEST_F(QefDbTest, CaseExportExtendsItsTargetAndLeavesLockedCasesOut) {
  const std::vector<std::string> cases = MakeCases();
  const std::string zip = (dir_ / "out" / "ex.zip").string();
  std::vector<std::string> first = {cases[0], "F1"};
  {
    qef_AZExport ex(first, zip, true);
    EXPECT_EQ(ex.StartExport(), RC_OK);
    EXPECT_EQ(ex.Target(), zip);
  }
  // Another workstation holds case 2: it is left out of the caller's list.
  const std::int32_t other = Connect();
  ASSERT_EQ(sql_AZLock(other, 7, 77, cases[2].c_str()), RC_OK);
  std::vector<std::string> second = {cases[1], cases[2]};
  {
    qef_AZExport ex(second, zip, true);
    EXPECT_EQ(ex.StartExport(), RC_OK);
  }
  EXPECT_EQ(second, std::vector<std::string>{cases[1]});
  db2_ = other;
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT WHERE KAKT_ZUG_SCHL = 5"), 0) << "every exported case unlocked";
  // The archive holds the old and the new cases, and imports whole.
  Qef_Klasse q;
  ASSERT_EQ(q.qef_Unzip(zip, true, nullptr), RC_OK);
  const std::string qef = (dir_ / "out" / "ex.qef").string();
  EmptyInstallation();
  qef_ImportRun run(qef, 0, Link());
  ASSERT_EQ(run.ReadIndex(), RC_OK);
  std::vector<std::string> listed;
  for (const qef_IndexEntry& e : run.Index()) listed.push_back(e.az);
  EXPECT_EQ(listed, (std::vector<std::string>{cases[0], "F1", cases[1]}));
  EXPECT_EQ(run.ImportCases(listed), RC_OK);

  std::vector<std::string> none;
  qef_AZExport empty(none, qef, true);
  EXPECT_EQ(empty.StartExport(), RC_NOVALUE);
  std::vector<std::string> many(QEF_EXPORT_MAX + 1, cases[0]);
  qef_AZExport tooMany(many, (dir_ / "out" / "many.qef").string(), true);
  EXPECT_EQ(tooMany.StartExport(), RC_QEF_TOOMANY);
  EXPECT_FALSE(fs::exists(dir_ / "out" / "many.qef"));
  // One file per case, named safely.
  std::vector<std::string> single = {"F1"};
  qef_AZExport perCase(single, "", true);
  perCase.SetOneFilePerCase(true);
  perCase.SetCaseFolder((dir_ / "out").string());
  EXPECT_EQ(perCase.StartExport(), RC_OK);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "F1.qef"));
}

namespace {

t_DateTime DaysAgo(int days) {
  t_DateTime dt;
  sqlt_DtNow(dt, DT_RANGE_YYMS);
  std::time_t t = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 3600;
  std::tm tm{};
  localtime_r(&t, &tm);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(tm.tm_year + 1900));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(tm.tm_mon + 1));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(tm.tm_mday));
  sqlt_DtSet(dt, DT_HH, 0);
  sqlt_DtSet(dt, DT_MI, 0);
  sqlt_DtSet(dt, DT_SS, 0);
  sqlt_DtSet(dt, DT_MS, 0);
  return dt;
}

}  // namespace

TEST_F(QefDbTest, CreationMemosKeepTheCalculationTimeOfAReimportedCase) {
  t_DateTime got;
  EXPECT_EQ(qef_SaveCreationMemo("M29", DaysAgo(29)), RC_OK);
  EXPECT_EQ(qef_SaveCreationMemo("M31", DaysAgo(31)), RC_OK);
  EXPECT_TRUE(qef_ReadCreationMemo("M29", &got));
  EXPECT_EQ(sqlt_DtCompare(got, DaysAgo(29)), 0);
  EXPECT_FALSE(qef_ReadCreationMemo("M31", &got)) << "31 days old: not stored";
  t_KVRRKVAA old;
  (void)sql_KVRRKVAA_Init(&old);
  std::strcpy(old.KVAA_AZ, "M31");
  std::strcpy(old.KVAA_KZ_AEA, "X");
  old.KVAA_ZP_AEA = DaysAgo(31);
  ASSERT_EQ(sql_KVRRKVAA_Insert(db_, &old), RC_OK);
  qef_PurgeCreationMemos();
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKVAA WHERE KVAA_AZ = 'M31'"), 0);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKVAA WHERE KVAA_AZ = 'M29'"), 1);

  // A case imported, deleted and imported again from a later export keeps
  // the calculation time of its first import.
  auto exportWith = [this](int days) {
    t_NdKVRRKAKT* tree = gz_test::FullTree("F1", 5);
    static_cast<t_KVRRKAIS*>(tree->pHeads[GZ_KVRRKAIS]->pData)->KAIS_ZP_ERST_2 = DaysAgo(days);
    Store(tree);
    gz_AZDelAZMemNode(tree, 0);
    Qef_Klasse q;
    char* t = nullptr;
    std::int32_t length = 0;
    EXPECT_EQ(q.MemExport(&t, "F1", &length, true), RC_OK);
    const std::string text(t, static_cast<std::size_t>(length));
    delete[] t;
    EmptyInstallation();
    return text;
  };
  const std::string first = exportWith(3), later = exportWith(1);
  Qef_Klasse q;
  ASSERT_EQ(q.qef_ImportTextToDb(first.data(), static_cast<std::int32_t>(first.size()), false, true), RC_OK);
  DeleteCase("F1");
  ASSERT_EQ(q.qef_ImportTextToDb(later.data(), static_cast<std::int32_t>(later.size()), false, true), RC_OK);
  t_KVRRKAIS kais;
  (void)sql_KVRRKAIS_Init(&kais);
  std::strcpy(kais.KAIS_AZ, "F1");
  ASSERT_EQ(sql_KVRRKAIS_Read(db_, &kais), RC_OK);
  EXPECT_EQ(sqlt_DtCompare(kais.KAIS_ZP_ERST_2, DaysAgo(3)), 0);
}

namespace {

// The import dialog with its log kept instead of shown.
class ImportDialog : public QEFDialogIMP01 {
 public:
  using QEFDialogIMP01::QEFDialogIMP01;
  int logWindows = 0;

 protected:
  void RunLogWindow() override { ++logWindows; }
};

class QefImportDialogTest : public QefDbTest {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() { kxt_EndApp(); }
};

}  // namespace

TEST_F(QefImportDialogTest, ListsTheFileOverwritesChosenCasesAndEmptiesTheFile) {
  const std::vector<std::string> cases = MakeCases();
  StoreFull("F2", 22);
  // Only German cases are listed; F2 stays in the file.
  Exec(db_, "UPDATE KVRRKAKT SET KAKT_LKZ = 'D  ' WHERE KAKT_AZ = 'F1'");
  Exec(db_, "UPDATE KVRRKAKT SET KAKT_LKZ = 'A  ' WHERE KAKT_AZ = 'F2'");
  Export({cases[0], "F2", "F1"});
  const std::string original = Stored("F1");
  Exec(db_, "UPDATE KVRRKAFH SET KAFH_AMTL_KZ = 'NEU 1' WHERE KAFH_AZ = 'F1'");
  ASSERT_NE(Stored("F1"), original);

  int hooked = 0;
  auto hook = [](void* count, void*) -> std::int32_t {
    ++*static_cast<int*>(count);
    return 0;
  };
  ImportDialog dialog(nullptr, nullptr, Link(), Link(&hooked, hook), file_.string());
  dialog.GetChoiceButton(QEFDialogIMP01::CHOICE_OVERWRITE)->Check();
  dialog.OnRBtnClick(nullptr);
  dialog.GetRemoveBox()->Check();
  EXPECT_EQ(dialog.Execute(), 0);

  EXPECT_EQ(dialog.logWindows, 1);
  EXPECT_EQ(hooked, 2);  // every case read passed the import hook
  const std::string after = Stored("F1");
  EXPECT_TRUE(after == original) << FirstDifference(after, original);
  const auto& log = dialog.GetLog();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("gespeichert") != std::string::npos; }),
            2)
      << ::testing::PrintToString(log);
  // Both listed cases left the file; the Austrian one is still there.
  EXPECT_EQ(dialog.GetList()->GetEntryCount(), 0);
  qef_ImportRun rest(file_.string(), 0, Link());
  ASSERT_EQ(rest.ReadIndex(), RC_OK);
  ASSERT_EQ(rest.Index().size(), 1u);
  EXPECT_EQ(rest.Index()[0].az, "F2");
}

TEST_F(QefImportDialogTest, ListLineColumns) {
  qef_IndexEntry e;
  sqlt_DtInit(e.changed, DT_RANGE_YYMS);
  e.az = "AZ1";
  e.plate = "M-AB 12";
  e.fileRef = "AKTE 7";
  sqlt_DtSet(e.changed, DT_YY, 2026);
  sqlt_DtSet(e.changed, DT_MO, 12);
  sqlt_DtSet(e.changed, DT_DD, 18);
  sqlt_DtSet(e.changed, DT_HH, 9);
  sqlt_DtSet(e.changed, DT_MI, 5);
  sqlt_DtSet(e.changed, DT_SS, 7);
  const std::string line = QEFDialogIMP01::FormatListLine(e, 42);
  EXPECT_EQ(line.substr(0, 14), "AZ1           ");
  EXPECT_EQ(line.substr(14, 7), "M-AB 12");
  EXPECT_EQ(line.substr(46, 19), "18.12.2026 09:05:07");
  EXPECT_EQ(line.substr(67, 6), "AKTE 7");
  EXPECT_EQ(line.substr(99), "42");
}

TEST_F(QefImportDialogTest, ExistingCaseDialogTakesANumberSkipsOrStops) {
  StoreFull("F1", 21);
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(qef_LoadCaseForExport("F1", &tree, Link(), false), RC_OK);
  {
    QEFDialogIMP02 dialog(nullptr, tree, "F1");
    kxt_WhileOpen<QEFDialogIMP02> steps(&dialog, [](QEFDialogIMP02& d) {
      EXPECT_EQ(d.GetNumberEdit()->GetText().Std(), "F1");
      d.GetNumberEdit()->SetText(String("   "));
      d.OnOk(nullptr);  // an empty number is not taken
      ASSERT_TRUE(d.IsInExecute());
      d.GetNumberEdit()->SetText(String("n7  "));
      d.OnOk(nullptr);
    });
    EXPECT_EQ(dialog.Execute(), QEF_EXIST_TRY);
  }
  EXPECT_STREQ(tree->pData->KAKT_AZ, "N7");
  EXPECT_STREQ(static_cast<t_KVRRKAFH*>(tree->pHeads[GZ_KVRRKAFH]->pData)->KAFH_AZ, "N7");
  for (auto [press, result] : {std::pair{&QEFDialogIMP02::OnSkip, QEF_EXIST_SKIP},
                               std::pair{&QEFDialogIMP02::OnStop, QEF_EXIST_STOP}}) {
    QEFDialogIMP02 dialog(nullptr, tree, "F1");
    kxt_WhileOpen<QEFDialogIMP02> steps(&dialog, [press](QEFDialogIMP02& d) { (d.*press)(nullptr); });
    EXPECT_EQ(dialog.Execute(), result);
  }
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefDbTest, PostImportUpdateOfACase) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("P1", 31);
  auto* kais = static_cast<t_KVRRKAIS*>(tree->pHeads[GZ_KVRRKAIS]->pData);
  auto* kaib = static_cast<t_KVRRKAIB*>(tree->pHeads[GZ_KVRRKAIB]->pData);
  auto* kafh = static_cast<t_KVRRKAFH*>(tree->pHeads[GZ_KVRRKAFH]->pData);
  std::vector<std::string> messages;
  auto note = [](void* list, void* text) -> std::int32_t {
    static_cast<std::vector<std::string>*>(list)->push_back(static_cast<const char*>(text));
    return 0;
  };
  const Link message(&messages, note);

  // Currency flags: only "E" stays; keys get their leading zeros or are cut.
  struct KeyCase {
    const char* maker;
    const char* type;
    const char* makerAfter;
    const char* typeAfter;
  };
  for (const KeyCase& k : {KeyCase{"8", "1", "0008", "001"}, KeyCase{"12", "", "0012", ""},
                           KeyCase{"12345", "4567", "1234", "456"}, KeyCase{"0815 ", "42", "0815", "042"}}) {
    std::strcpy(kafh->KAFH_KBA_HST_SC, k.maker);
    std::strcpy(kafh->KAFH_KBA_TYP_SC, k.type);
    kafh->KAFH_KBA_HST_SC_ind = kafh->KAFH_KBA_TYP_SC_ind = 0;
    std::strcpy(kaib->KAIB_KZ_WAE, "D");
    std::strcpy(kais->KAIS_KZ_WAE, "E");
    EXPECT_EQ(qef_NachbereiteAzNachImport(RC_OK, tree, 0, message), RC_OK);
    EXPECT_STREQ(kafh->KAFH_KBA_HST_SC, k.makerAfter) << k.maker;
    EXPECT_STREQ(kafh->KAFH_KBA_TYP_SC, k.typeAfter) << k.type;
    EXPECT_STREQ(kaib->KAIB_KZ_WAE, "L");
    EXPECT_STREQ(kais->KAIS_KZ_WAE, "E");
  }
  // With its calculation's rows a finished calculation stays; the reader's
  // problem flag or a missing text-block list resets it, with a notice.
  kais->KAIS_STATUS_YQ = 3;
  (void)qef_NachbereiteAzNachImport(RC_OK, tree, 0, message);
  EXPECT_EQ(kais->KAIS_STATUS_YQ, 3);
  EXPECT_TRUE(messages.empty());
  (void)qef_NachbereiteAzNachImport(RC_OK, tree, 1, message);
  EXPECT_EQ(kais->KAIS_STATUS_YQ, 1);
  EXPECT_EQ(messages.size(), 1u);
  kais->KAIS_STATUS_YQ = 2;
  gz_AZDelList(tree, GZ_KVRRKTBA, 0);
  (void)qef_NachbereiteAzNachImport(RC_OK, tree, 0, message);
  EXPECT_EQ(kais->KAIS_STATUS_YQ, 2);  // only a status above 2 is reset

  // A failed read converts nothing but still fills the identity and keys;
  // its code comes back, a failed checksum included.
  std::strcpy(kaib->KAIB_KZ_WAE, "D");
  std::strcpy(tree->pData->KAKT_HAENDL_NR, "  ");
  std::strcpy(kafh->KAFH_KBA_HST_SC, "7");
  EXPECT_EQ(qef_NachbereiteAzNachImport(RC_QEF_EOF, tree, 0, message), RC_QEF_EOF);
  EXPECT_EQ(qef_NachbereiteAzNachImport(RC_QEF_CHECKSUM, tree, 0, message), RC_QEF_CHECKSUM);
  EXPECT_STREQ(kaib->KAIB_KZ_WAE, "D");
  EXPECT_STREQ(kafh->KAFH_KBA_HST_SC, "0007");
  EXPECT_EQ(std::string(tree->pData->KAKT_HAENDL_NR), c_BenutzerHaendler().GetHaendlerNr());
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefImportDialogTest, AFileHeldByAnotherIsRefusedByTheIndexRead) {
  const std::vector<std::string> cases = MakeCases();
  Export({cases[0]});
  EmptyInstallation();
  qef_SetLockPause(0);
  std::FILE* holder = std::fopen(file_.c_str(), "r");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(qef_LockFile(holder), 0);

  qef_ImportRun run(file_.string(), 0, Link());
  EXPECT_EQ(run.ReadIndex(), RC_QEF_LOCKED);
  EXPECT_TRUE(run.Index().empty());
  // The dialog takes the index read's answer: one box, nothing stored.
  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_OK);
  ImportDialog dialog(nullptr, nullptr, Link(), Link(), file_.string());
  EXPECT_EQ(dialog.Execute(), 3);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(21553, 137));
  EXPECT_EQ(dialog.logWindows, 0);
  EXPECT_EQ(Cases(), 0);

  (void)qef_UnlockFile(holder);
  std::fclose(holder);
  EXPECT_EQ(run.ReadIndex(), RC_OK);
  EXPECT_EQ(run.Index().size(), 1u);
  EXPECT_EQ(qef_ImportRun((dir_ / "none.qef").string(), 0, Link()).ReadIndex(), RC_FILEOPEN);
  ui_ClearBoxScript();
  qef_SetLockPause(1000);
}

TEST_F(QefImportDialogTest, KeysMoveBetweenListAndButtonsAndFocusShowsHelpTexts) {
  std::vector<std::string> shown;
  auto help = [](void* list, void* control) -> std::int32_t {
    static_cast<std::vector<std::string>*>(list)->push_back(static_cast<Window*>(control)->GetHelpText().Std());
    return 0;
  };
  ImportDialog dialog(nullptr, nullptr, Link(&shown, help), Link());
  dialog.Show();
  EXPECT_TRUE(dialog.SaveImage(KX_BINARY_DIR "/qef_import_dialog.png"));
  shown.clear();
  ui_DriveFocus(dialog.GetList());
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("Austauschdatei"), std::string::npos) << shown.back();
  // Import is off until a case is chosen: Tab from the list skips it.
  ui_DriveFocus(dialog.Controls().GetControl(152));
  struct Step {
    KeyCode key;
    std::uint16_t from, to;
  };
  for (const Step& s : {Step{KeyCode(KEY_TAB, 0), 152, 153}, Step{KeyCode(KEY_TAB, 0), 153, 157},
                        Step{KeyCode(KEY_TAB, KEY_SHIFT), 157, 153}, Step{KeyCode(KEY_LEFT, 0), 153, 152}}) {
    ASSERT_EQ(dialog.Controls().GetFocusId(), s.from);
    EXPECT_TRUE(dialog.GetAccelerator()->Dispatch(s.key)) << s.from;
    EXPECT_EQ(dialog.Controls().GetFocusId(), s.to) << s.from;
  }
  EXPECT_EQ(shown.back(), dialog.Controls().GetControl(152)->GetHelpText().Std());
  EXPECT_TRUE(dialog.GetAccelerator()->Dispatch(KeyCode(KEY_ESCAPE, 0)));
}
