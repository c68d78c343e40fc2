// The case-number generator: counter, client digits, proposals, the on/off
// switch, failures, and uniqueness across two workstations.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "tables/kvrrkaan.h"
#include "users/bv_seams.h"
#include "users/cv2_user.h"
#include "users/sb_azgen.h"
#include "users_testutil.h"

namespace {

TEST(AlnumCounter, AdvancesWithCarry) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"0000", "0001"}, {"0009", "000A"}, {"00AZ", "00B0"}, {"0ZZZ", "1000"},
               {"ZZZY", "ZZZZ"}, {"ZZZZ", "ZZZZ"}, {"ZZ", "00"},     {"", ""}};
  for (const Case& c : cases) {
    std::string counter = c.before;
    sb_IncAlnumCounter(counter);
    EXPECT_EQ(counter, c.after) << c.before;
  }
}

TEST(AlnumCounter, ClientDigitsInBase36) {
  struct Case {
    std::int16_t client;
    const char* digits;
  } cases[] = {{0, "00"}, {9, "09"}, {10, "0A"}, {35, "0Z"}, {36, "10"}, {37, "11"}, {1295, "ZZ"}};
  for (const Case& c : cases) EXPECT_EQ(sb_ClientDigits(c.client), c.digits) << c.client;
}

class CaseNumbers : public UsersDbTest {
 protected:
  void SetUp() override {
    UsersDbTest::SetUp();
    bv_Wire(bv_Calls{});
  }
  void TearDown() override {
    bv_Wire(bv_Calls{});
    UsersDbTest::TearDown();
  }
  void Register(const char* caseNumber) {
    t_KVRRKAAN row;
    ASSERT_EQ(sql_KVRRKAAN_Init(&row), RC_OK);
    bv_SetText(row.KAAN_AZ, caseNumber);
    bv_SetText(row.KAAN_ANW_KURZ, "UQ  ");
    ASSERT_EQ(sql_KVRRKAAN_Insert(cv2_lDbIdDisk, &row), RC_OK);
  }
  std::string Stored(std::int16_t userNo) {
    std::string value;
    EXPECT_TRUE(SbReadAzGen(userNo, &value, nullptr));
    return value;
  }
  std::string Generate() {
    std::string result;
    return SbGenAzn(result);
  }
};

TEST_F(CaseNumbers, ProposalsFromShortNameClientAndCounter) {
  AddUserRow(5, "MUELLER", "M\xDC", "pw");
  cv2_nCurrentUser = 5;
  EXPECT_EQ(Generate(), "");  // no generator parameter
  ASSERT_TRUE(SbSetAzGenOn(5, true));
  EXPECT_EQ(Stored(5), "0000");
  EXPECT_EQ(Generate(), "M\xDC____000000");
  EXPECT_EQ(Stored(5), "0001");
  EXPECT_EQ(Generate(), "M\xDC____000001");

  // The candidate already used by a case is skipped.
  AddUserRow(6, "ABC", "ABC", "pw");
  cv2_nCurrentUser = 6;
  ASSERT_TRUE(SbWriteAzGen(6, "0005", nullptr));
  Register("ABC___000005");
  EXPECT_EQ(Generate(), "ABC___000006");
  EXPECT_EQ(Stored(6), "0007");

  // Characters outside the case-number set become "_"; the client number
  // comes from the branch state store.
  AddUserRow(7, "KLEIN", "Ab", "pw");
  cv2_nCurrentUser = 7;
  ASSERT_TRUE(SbWriteAzGen(7, "0000", nullptr));
  bv_Calls calls{};
  calls.mfsReadText = [](std::string* text, const char*, const char*, std::int32_t*) {
    *text = "37";
    return RC_OK;
  };
  bv_Wire(calls);
  EXPECT_EQ(Generate(), "A_____110000");
}

TEST_F(CaseNumbers, SwitchedOffExhaustedOrFailingGivesNothing) {
  AddUserRow(5, "MAYER", "MY", "pw");
  cv2_nCurrentUser = 5;
  ASSERT_TRUE(SbWriteAzGen(5, "[!] 0123", nullptr));
  EXPECT_FALSE(SbIsAzGenOn(5));
  EXPECT_EQ(Generate(), "");
  EXPECT_EQ(Stored(5), "[!] 0123");
  ASSERT_TRUE(SbSetAzGenOn(5, true));
  EXPECT_EQ(Stored(5), "0123");
  ASSERT_TRUE(SbSetAzGenOn(5, true));  // already on: unchanged
  EXPECT_EQ(Stored(5), "0123");
  ASSERT_TRUE(SbSetAzGenOn(5, false));
  EXPECT_EQ(Stored(5), "[!] 0123");
  ASSERT_TRUE(SbSetAzGenOn(6, false));
  EXPECT_EQ(Stored(6), "[!] 0000");

  // The last counter taken: nothing, and the counter stays at ZZZZ.
  ASSERT_TRUE(SbWriteAzGen(5, "ZZZZ", nullptr));
  Register("MY____00ZZZZ");
  EXPECT_EQ(Generate(), "");
  EXPECT_EQ(Stored(5), "ZZZZ");
  // A counter changed outside the program to another length is not used.
  ASSERT_TRUE(SbWriteAzGen(5, "12", nullptr));
  EXPECT_EQ(Generate(), "");
  EXPECT_EQ(Stored(5), "12");

  // A failing test of the candidate is a failure, not a free number: the
  // counter does not move.
  ASSERT_TRUE(SbWriteAzGen(5, "0042", nullptr));
  Exec("DROP TABLE KVRRKAAN");
  EXPECT_EQ(Generate(), "");
  EXPECT_EQ(Stored(5), "0042");
}

// Two workstations (processes with a connection each) draw numbers for the
// same user at the same time; no number is handed out twice.
TEST_F(CaseNumbers, TwoWorkstationsNeverGetTheSameNumber) {
  AddUserRow(5, "MAYER", "MY", "pw");
  ASSERT_TRUE(SbWriteAzGen(5, "0000", nullptr));
  constexpr int kEach = 15;
  const std::string files[2] = {(m_dir / "ws1.txt").string(), (m_dir / "ws2.txt").string()};
  pid_t children[2];
  for (int w = 0; w < 2; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      // A workstation of its own: its own connection to the same database.
      sql_nTaNesting = 0;
      cv2_lDbIdDisk = sql_Open(m_customer.c_str(), "", "");
      cv2_nCurrentUser = 5;
      std::ofstream out(files[w]);
      int rc = cv2_lDbIdDisk >= 0 ? 0 : 2;
      for (int i = 0; i < kEach && rc == 0; ++i) {
        std::string number;
        SbGenAzn(number);
        if (number.empty()) rc = 3;
        out << number << "\n";
      }
      out.close();
      ::_exit(rc);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  std::set<std::string> numbers;
  for (const std::string& file : files) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(numbers.insert(line).second) << "handed out twice: " << line;
    }
  }
  EXPECT_EQ(numbers.size(), 2u * kEach);
  EXPECT_EQ(Stored(5), "000U");  // 30 numbers drawn: the counter stands at 30
}

}  // namespace
