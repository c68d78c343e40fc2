#include "store/sb_logfi.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tests/store/store_testutil.h"

namespace {

class LogTest : public StoreDbTest {
 protected:
  void SetUp() override {
    StoreDbTest::SetUp();
    std::snprintf(m_savedApp, sizeof m_savedApp, "%s", ProgInfo.szAnwKurz);
  }
  void TearDown() override {
    std::snprintf(ProgInfo.szAnwKurz, sizeof ProgInfo.szAnwKurz, "%s", m_savedApp);
    cv2_bSysLogOff = 0;
    StoreDbTest::TearDown();
  }

  // Files left in the temporary folder.
  std::vector<std::string> TmpFiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_ / "tmp")) names.push_back(e.path().filename());
    return names;
  }
  std::int32_t Rows(const std::string& where = "") { return Count(db_, "SELECT count(*) FROM KVRRKVSL " + where); }

  // A row of the application and record type at the time.
  void Row(const std::string& time, const char* application, int satzart, int station = 1) {
    Exec(db_, "INSERT INTO KVRRKVSL (KVSL_PLATTFORM, KVSL_STATION, KVSL_ZP_ERST, KVSL_ANW_KURZ, KVSL_ANW_ART, "
              "KVSL_BENU, KVSL_ST_STATION, KVSL_KB_KUERZEL) VALUES (1, " +
                  std::to_string(station) + ", DATETIME[YY:MS](" + time + "), '" + application + "', " +
                  std::to_string(satzart) + ", 5, 0, '')");
  }
  // Rows at distinct times, the i-th one i seconds after the day's start.
  void Rows(int n, const std::string& day, const char* application, int satzart) {
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    for (int i = 0; i < n; ++i) {
      char time[40];
      std::snprintf(time, sizeof time, "%s %02d:%02d:%02d.000", day.c_str(), i / 3600, i / 60 % 60, i % 60);
      Row(time, application, satzart);
    }
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  // The date that lies the number of days before today.
  static std::string DaysAgo(int days) {
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) - std::chrono::days(days);
    const std::chrono::year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
  }

  char m_savedApp[5] = {};
};

TEST_F(LogTest, ALogFileBecomesOneRowWithItsHeadline) {
  struct Case {
    const char* id;
    const char* az;
    std::int16_t typ;
    const char* head;
    bool azNull;
  };
  const Case cases[] = {
      {"case number", "1234", 0, "CV2-LogFile;1;3;UQ  ;26;5;1234;\n", false},
      {"TYP value", "1234", 3, "CV2-LogFile;1;3;UQ  ;26;5;1234;TYP=3;\n", false},
      {"no case number", nullptr, 0, "CV2-LogFile;1;3;UQ  ;26;5;;\n", true},
      {"no case number, TYP", nullptr, 7, "CV2-LogFile;1;3;UQ  ;26;5;;TYP=7;\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    (void)sqlc_ExecImmediate("DELETE FROM KVRRKVSL");
    t_LogFile* log = IN_OpenLogFile(26, c.az, c.typ);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(std::filesystem::path(log->sPath).parent_path(), dir_ / "tmp");
    const std::string name = std::filesystem::path(log->sPath).filename();
    EXPECT_TRUE(name.starts_with("cv2") && name.ends_with(".log")) << name;
    EXPECT_EQ(IN_WriteLogFile(log, "first\n"), RC_OK);
    EXPECT_EQ(IN_WriteLogFile(log, "second"), RC_OK);
    EXPECT_EQ(IN_CloseLogFile(log, nullptr), RC_OK);
    EXPECT_TRUE(TmpFiles().empty());
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL"), std::string(c.head) + "first\nsecond");
    EXPECT_EQ(Rows("WHERE KVSL_PLATTFORM = 1 AND KVSL_STATION = 3 AND KVSL_ANW_KURZ = 'UQ  ' AND "
                   "KVSL_ANW_ART = 26 AND KVSL_BENU = 5 AND KVSL_ST_STATION = 0 AND KVSL_DATEN_KURZ IS NULL"),
              1);
    EXPECT_EQ(Rows("WHERE KVSL_AZ IS NULL"), c.azNull ? 1 : 0);
  }
}

TEST_F(LogTest, FilesThatCannotBeStored) {
  // Opened and closed without text: no headline, deleted, no row.
  t_LogFile* log = IN_OpenLogFile(26, "1", 0);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(IN_CloseLogFile(log, nullptr), RC_NOLINE);
  EXPECT_TRUE(TmpFiles().empty());

  // A file without the headline tag is deleted.
  const std::string foreign = (dir_ / "tmp" / "cv2foreign.log").string();
  std::FILE* f = std::fopen(foreign.c_str(), "w");
  std::fputs("Something;1;2;3;4;5;\n", f);
  std::fclose(f);
  EXPECT_EQ(IN_InsertLogFile(foreign.c_str(), nullptr), RC_PARAM);
  EXPECT_TRUE(TmpFiles().empty());

  EXPECT_EQ(IN_CloseLogFile(nullptr, nullptr), RC_PARAM);
  EXPECT_EQ(IN_WriteLogFile(nullptr, "x"), RC_PARAM);
  EXPECT_EQ(Rows(), 0);
}

TEST_F(LogTest, AFailedStoreIsReportedAndTheFileKept) {
  Exec(db_, "DROP TABLE KVRRKVSL");
  EXPECT_NE(IN_SysLog("1234", 26, 16408, 7, &cv2_EmptyLink, nullptr, "prog"), RC_OK);
  const auto files = TmpFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].starts_with("cv2") && files[0].ends_with(".log")) << files[0];

  EXPECT_EQ(IN_OpenSysLog(26, nullptr, cv2_EmptyLink, nullptr, 0), RC_OK);
  EXPECT_GT(IN_printf(16408, 7, 0, "prog"), 0);
  EXPECT_NE(IN_CloseSysLog(nullptr), RC_OK);
  EXPECT_NE(IN_WriteLog("short", 26, nullptr, 0), RC_OK);
}

TEST_F(LogTest, SysLogWritesTheResourceTextAndStoresACurrentLogFirst) {
  EXPECT_EQ(IN_printf(16408, 7, 0, "prog"), -1);  // no current log

  struct Lines {
    std::vector<std::string> lines;
    std::int32_t Add(String* line) {
      lines.push_back(line->Std());
      return 0;
    }
  } copy;
  ASSERT_EQ(IN_OpenSysLog(35, "A1", tl_MakeLink<&Lines::Add>(&copy), nullptr, 0), RC_OK);
  const std::string expected = "Das Programm prog konnte nicht gestartet werden.\n";
  EXPECT_EQ(IN_printf(16408, 7, 1, "prog"), static_cast<int>(expected.size()));
  EXPECT_EQ(copy.lines, std::vector<std::string>{"Das Programm prog konnte nicht gestartet werden."});
  // IN_SysLog stores the current log first, then its own.
  EXPECT_EQ(IN_SysLog("B2", 26, 16408, 7, &cv2_EmptyLink, nullptr, "other"), RC_OK);
  EXPECT_EQ(IN_printf(16408, 7, 0, "prog"), -1);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL WHERE KVSL_AZ = 'A1'"),
            "CV2-LogFile;1;3;UQ  ;35;5;A1;\n" + expected);
  EXPECT_EQ(Text(db_, "SELECT KVSL_DATEN FROM KVRRKVSL WHERE KVSL_AZ = 'B2'"),
            "CV2-LogFile;1;3;UQ  ;26;5;B2;\nDas Programm other konnte nicht gestartet werden.\n");
  EXPECT_EQ(IN_CloseSysLog(nullptr), RC_OK);  // none current
}

TEST_F(LogTest, LongTextsAreCutAndMarked) {
  ASSERT_EQ(IN_OpenSysLog(26, nullptr, cv2_EmptyLink, nullptr, 0), RC_OK);
  const std::string arg(40000, 'x');
  EXPECT_EQ(IN_printf(16408, 7, 0, arg.c_str()), -1);
  const std::string path = (dir_ / "tmp").string();
  ASSERT_EQ(IN_CloseSysLog(nullptr), RC_OK);
  const std::string blob = Text(db_, "SELECT substr(KVSL_DATEN, length(KVSL_DATEN) - 9, 10) FROM KVRRKVSL");
  EXPECT_EQ(blob, "xxxxx[...]");
  EXPECT_EQ(Count(db_, "SELECT length(KVSL_DATEN) FROM KVRRKVSL"),
            static_cast<std::int32_t>(std::string("CV2-LogFile;1;3;UQ  ;26;5;;\n").size()) + 29999);
}

TEST_F(LogTest, SwitchedOffLoggingWritesNothing) {
  cv2_bSysLogOff = 1;
  EXPECT_EQ(IN_OpenLogFile(26, "1", 0), nullptr);
  EXPECT_EQ(IN_SysLog("1", 26, 16408, 7, &cv2_EmptyLink, nullptr, "prog"), RC_OK);
  EXPECT_EQ(IN_WriteLog("short", 26, nullptr, 0), RC_OK);
  EXPECT_TRUE(TmpFiles().empty());
  EXPECT_EQ(Rows(), 0);
}

TEST_F(LogTest, ShortRows) {
  EXPECT_EQ(IN_WriteLog(nullptr, 26, nullptr, 0), RC_PARAM);
  ASSERT_EQ(IN_WriteLog("it's short", 21, "AZ'1", 0), RC_OK);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(db_, "SELECT KVSL_DATEN_KURZ FROM KVRRKVSL"), "it's short");
  EXPECT_EQ(Rows("WHERE KVSL_AZ = 'AZ''1' AND KVSL_DATEN IS NULL AND KVSL_ANW_ART = 21 AND KVSL_BENU = 5"), 1);
  (void)sqlc_ExecImmediate("DELETE FROM KVRRKVSL");
  ASSERT_EQ(IN_WriteLog(std::string(4000, 'y').c_str(), 21, nullptr, 0), RC_OK);
  EXPECT_EQ(Count(db_, "SELECT length(KVSL_DATEN_KURZ) FROM KVRRKVSL"), 3500);
  EXPECT_EQ(Rows("WHERE KVSL_AZ IS NULL"), 1);
}

TEST_F(LogTest, TheLimitTable) {
  struct Case {
    const char* application;
    std::int16_t satzart;
    std::int32_t limit;
    bool old;
  };
  const Case cases[] = {
      {"FI  ", 1, 1, true},     {"FI  ", 2, 100, false}, {"FI  ", 13, 2000, false}, {"FI  ", 7, 2000, false},
      {"BV  ", 1, 100, false},  {"BV  ", 16, 1000, false}, {"UQ  ", 13, 2000, false}, {"UQ  ", 16, 1, true},
      {"UQ  ", 20, 2000, false}, {"XY  ", 1, 1000, false},
  };
  for (const Case& c : cases) {
    const char* extra = nullptr;
    EXPECT_EQ(IN_SysLogLimit.Find(c.application, c.satzart, &extra), c.limit) << c.application << c.satzart;
    EXPECT_EQ(std::string(extra).empty(), !c.old) << c.application << c.satzart;
  }
}

TEST_F(LogTest, PurgeByLimitDownTo95PercentOfTheNewest) {
  struct Case {
    const char* id;
    const char* application;
    std::int16_t satzart;
    int rows;
    int left;
  };
  const Case cases[] = {
      {"unlisted at the limit", "XY  ", 5, 1000, 950},
      {"unlisted below", "XY  ", 5, 999, 999},
      {"UQ 20 at 2000", "UQ  ", 20, 2000, 1900},
      {"BV 1 deletes all", "BV  ", 1, 100, 0},
      {"BV 1 below", "BV  ", 1, 99, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    (void)sqlc_ExecImmediate("DELETE FROM KVRRKVSL");
    Rows(c.rows, "2024-03-01", c.application, c.satzart);
    Row("2020-01-01 00:00:00.000", c.application, c.satzart + 1);  // another type stays
    CheckLogLimit(c.application, c.satzart, nullptr);
    EXPECT_EQ(Rows("WHERE KVSL_ANW_ART = " + std::to_string(c.satzart)), c.left);
    EXPECT_EQ(Rows("WHERE KVSL_ANW_ART = " + std::to_string(c.satzart + 1)), 1);
    if (c.left > 0 && c.left < c.rows) {
      // The oldest went: the first kept row is the (rows - left)-th.
      const int first = c.rows - c.left;
      char time[40];
      std::snprintf(time, sizeof time, "2024-03-01 %02d:%02d:%02d.000", first / 3600, first / 60 % 60, first % 60);
      EXPECT_EQ(Rows(std::string("WHERE KVSL_ZP_ERST < DATETIME[YY:MS](") + time + ") AND KVSL_ANW_ART = " +
                     std::to_string(c.satzart)),
                0);
    }
  }
}

TEST_F(LogTest, RowsOlderThan400DaysGoBeforeTheNextIsStored) {
  for (const char* application : {"UQ  ", "FI  "}) {
    SCOPED_TRACE(application);
    const std::int16_t satzart = std::string(application) == "UQ  " ? 16 : 1;
    (void)sqlc_ExecImmediate("DELETE FROM KVRRKVSL");
    Row(DaysAgo(500) + " 10:00:00.000", application, satzart);
    Row(DaysAgo(402) + " 10:00:00.000", application, satzart);
    Row(DaysAgo(300) + " 10:00:00.000", application, satzart);
    Row(DaysAgo(1) + " 10:00:00.000", application, satzart);
    std::snprintf(ProgInfo.szAnwKurz, sizeof ProgInfo.szAnwKurz, "%s", application);
    ASSERT_EQ(IN_WriteLog("new", satzart, nullptr, 0), RC_OK);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Rows("WHERE KVSL_ZP_ERST < DATETIME[YY:MS](" + DaysAgo(400) + " 00:00:00.000)"), 0);
  }
  // Nothing old: nothing goes.
  ASSERT_EQ(IN_WriteLog("newer", 16, nullptr, 0), RC_OK);
  EXPECT_EQ(Rows(), 4);
}

}  // namespace
