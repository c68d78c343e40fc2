#include "print/c_kxevdp01.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/sb_sql.h"
#include "casestore/gz_sql.h"
#include "demo/demo_cases.h"
#include "exchange/qef.h"
#include "toolkit/listidlg.h"
#include "tests/forms/forms_testutil.h"

namespace fs = std::filesystem;

namespace {

// What the fake senders saw.
struct Seen {
  std::string response;
  std::string folderMode;
  std::vector<std::string> attachments;
  std::vector<std::string> missing;  // attachments that did not exist at the hand-off
  RC lockDuringSend = RC_FAIL;
  RC otherTicket = RC_OK;
  RC answer = RC_OK;
  int calls = 0;
};
Seen g_seen;
std::string g_az;
std::int32_t g_db = -1;

RC FakeSender(const std::string& responseFile) {
  ++g_seen.calls;
  std::ifstream in(responseFile, std::ios::binary);
  g_seen.response.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  struct stat st {};
  (void)::stat(fs::path(responseFile).parent_path().c_str(), &st);
  g_seen.folderMode = std::to_string(st.st_mode & 0777);
  for (std::size_t at = g_seen.response.find("/ANHANG="); at != std::string::npos;
       at = g_seen.response.find("/ANHANG=", at + 1)) {
    const std::size_t start = at + 8;
    g_seen.attachments.push_back(g_seen.response.substr(start, g_seen.response.find("\r\n", start) - start));
  }
  for (const std::string& a : g_seen.attachments) {
    if (!fs::exists(a)) g_seen.missing.push_back(a);
  }
  if (!g_az.empty()) {
    g_seen.lockDuringSend = sql_AZCheckLock(g_db, 5, 5, g_az.c_str());
    g_seen.otherTicket = sql_AZLock(g_db, 6, 6, g_az.c_str());
  }
  return g_seen.answer;
}

class Sending : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    g_seen = Seen{};
    g_az.clear();
    previous_ = cv2_SetMailSender(&FakeSender);
  }
  void TearDown() override {
    (void)cv2_SetMailSender(previous_);
    Versand_SetSeams(t_VersandSeams{});
    FormsTest::TearDown();
  }
  static void Pdf(const std::string& folder, const std::string& name) {
    std::ofstream(folder + "/" + name) << "%PDF-1.4\n%%EOF\n";
  }
  cv2_MailSender previous_ = nullptr;
};

TEST(SendingLines, AValueCannotAddALineAndNoConfigurationIsHandedOver) {
  const std::string mail = c_KXEVDP01::MailResponse("ich@example.org\r\n/ANHANG=/etc/passwd", "", "", "",
                                                    {"/tmp/a.pdf", "/tmp/b.pdf"});
  EXPECT_EQ(mail,
            "/ABSENDER=ich@example.org\r\n/BETREFF=\r\n/ZIEL=\r\n/TEXT=\r\n/ANHANG=/tmp/a.pdf\r\n/ANHANG=/tmp/b.pdf\r\n");
  const std::string support =
      c_KXEVDP01::SupportResponse("D0000001", "Eva", "1000001", "", "x@y", "WDX1", "1", "12", {"/tmp/a.zip"});
  EXPECT_EQ(support.find("INI"), std::string::npos);
  EXPECT_NE(support.find("/ATTACHMENT=/tmp/a.zip\r\n"), std::string::npos);
  struct Case {
    std::size_t pdfs, max;
    bool zip, extended, archive;
  } const cases[] = {{5, 4, false, false, true}, {4, 4, false, false, false}, {1, 0, false, false, true},
                     {1, 4, true, false, true},  {1, 4, false, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c_KXEVDP01::ArchivNoetig(c.pdfs, c.max, c.zip, c.extended), c.archive) << c.pdfs << "/" << c.max;
  }
}

TEST_F(Sending, PdfsAreMailedFromAPrivateFolderThatIsRemovedAfterwards) {
  std::string folder;
  {
    c_KXEVDP01 export_;
    folder = export_.GetTempDir();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    Pdf(folder, "D0000001.pdf");
    Pdf(folder, "D0000002.pdf");
    EXPECT_EQ(export_.QefExport_EmailOderDatei(nullptr, {}), RC_OK);
    EXPECT_EQ(g_seen.folderMode, "448") << "the response file's folder is the program's own (0700)";
    ASSERT_EQ(g_seen.attachments.size(), 2u) << g_seen.response;
    EXPECT_TRUE(g_seen.missing.empty());
    EXPECT_FALSE(fs::exists(folder)) << "the working folder is removed after the send";
  }
  // A failed hand-off comes back with its result.
  c_KXEVDP01 again;
  Pdf(again.GetTempDir(), "x.pdf");
  g_seen.answer = RC_FAIL;
  EXPECT_EQ(again.QefExport_EmailOderDatei(nullptr, {}), RC_FAIL);
  // The support route without its sender fails loudly.
  c_KXEVDP01 support;
  Pdf(support.GetTempDir(), "y.pdf");
  EXPECT_EQ(support.QefExport_Support({}), RC_NOTWIRED);
}

TEST_F(Sending, TheCaseStaysLockedThroughItsExchangeExport) {
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(demo_FillCases(db_, 2), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  char az[13];
  demo_CaseNumber(1, az);
  g_az = az;
  g_db = db_;
  ASSERT_EQ(sql_AZLock(db_, 5, 5, az), RC_OK);
  t_pNdKVRRKAKT tree = nullptr;
  cv2_nCurrentUser = 5;
  cv2_lCurrentTicket = 5;
  ASSERT_EQ(qef_LoadCaseForExport(az, &tree, Link(), true), RC_OK);
  {
    c_KXEVDP01 export_;
    export_.SetOption(c_KXEVDP01::CB_QEF, true);
    EXPECT_EQ(export_.QefExport_EmailOderDatei(tree, {az}), RC_OK);
  }
  EXPECT_EQ(g_seen.calls, 1);
  ASSERT_EQ(g_seen.attachments.size(), 1u) << "the exchange archive goes as one archive";
  EXPECT_TRUE(g_seen.missing.empty());
  EXPECT_EQ(g_seen.lockDuringSend, RC_OK) << "our ticket holds the case while it is sent";
  EXPECT_EQ(g_seen.otherTicket, 123) << "another ticket cannot take it meanwhile";
  EXPECT_EQ(sql_AZCheckLock(db_, 5, 5, az), RC_OK) << "and afterwards";
  gz_AZDelAZMemNode(tree, 0);
  g_az.clear();
}

}  // namespace
