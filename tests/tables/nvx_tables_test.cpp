// The residual-value library's copies of the table modules (namespace nvx):
// the session argument, the library's own result codes and error box, and
// its bad-argument answer that shows nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"
#include "residual/cv2db_check.h"
#include "tab_testdb.h"
#include "tables/kvrrmbkf.h"
#include "tables/nvx/kvrrmbkf.h"
#include "tables/nvx/kvrrxlcd.h"
#include "tables/tab_schema.h"

namespace {

// --- The library's check of a statement's outcome ------------------------------

struct CheckCase {
  const char* id;
  std::int32_t code;
  const char* warn;  // warning flags 0 to 3
  std::int16_t result;
  const char* box;   // the box text, nullptr for none
};

const CheckCase kChecks[] = {
    {"success", 0, "    ", 0, nullptr},
    {"no_row", 100, "    ", 100, nullptr},
    {"lock", -9142, "    ", 103, "Nr. 103, SQL Fehler 9142\n aufgetreten in Zeile 7, \n 'busy'"},
    {"lock_903", -903, "    ", 103, "Nr. 103, SQL Fehler 903\n aufgetreten in Zeile 7, \n 'busy'"},
    {"error_11027", -11027, "    ", 101, "Nr. 101, SQL Fehler 11027\n aufgetreten in Zeile 7, \n 'busy'"},
    {"timeout_11028", -11028, "    ", 104, "Nr. 104, SQL Fehler 11028\n aufgetreten in Zeile 7, \n 'busy'"},
    {"class_16003", -16003, "    ", 105, "Nr. 105, SQL Fehler 16003\n aufgetreten in Zeile 7, \n 'busy'"},
    {"error", -4711, "    ", 101, "Nr. 101, SQL Fehler 4711\n aufgetreten in Zeile 7, \n 'busy'"},
    {"code_minus_1", -1, "    ", 101, nullptr},
    {"truncated", 0, "WW  ", 102,
     "Nr. 102, SQL Warnung aufgetreten in Zeile 7, \n 'Mindestens eine Zeichenkette wurde bei der letzten "
     "Zuweisung an die Host-Variable abgeschnitten.'"},
    {"count", 0, "W  W", 102,
     "Nr. 102, SQL Warnung aufgetreten in Zeile 7, \n 'In einem Fetch- oder Select-Befehl stimmt die Anzahl der "
     "Felder im Ergebnis nicht mit der Anzahl der Host-Variablen \xFC" "berein.'"},
    {"warning_plain", 0, "W   ", 102, "Nr. 102, "},
};

TEST(NvxCheck, ResultCodesAndErrorBox) {
  t_SqlStatus& status = *sqlc_GetStatus();
  const t_SqlStatus saved = status;
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.id);
    status = saved;
    status.code = c.code;
    std::memcpy(status.warn, c.warn, 4);
    status.value[1] = 7;
    std::strcpy(status.message, "busy");
    ui_ClearBoxLog();
    EXPECT_EQ(cv2db_CheckError(), c.result);
    if (!c.box) {
      EXPECT_TRUE(ui_BoxLog().empty());
      EXPECT_EQ(cv2db_LastErrorText(), "");
      continue;
    }
    ASSERT_EQ(ui_BoxLog().size(), 1u);
    EXPECT_EQ(ui_BoxLog()[0].title, "Sql-Fehler");
    EXPECT_EQ(ui_BoxLog()[0].style, BOX_OK);
    EXPECT_EQ(ui_BoxLog()[0].text, c.box);
    EXPECT_EQ("Nr. " + std::to_string(c.result) + ", " + cv2db_LastErrorText(), c.box);
  }
  status = saved;
  ui_ClearBoxLog();
}

// --- The library's modules on a reference database ------------------------------

class NvxDb : public TabDbTest {
 protected:
  RC CreateTables() override { return tab_CreateSchema(db_, "reference"); }
  void SetUp() override {
    TabDbTest::SetUp();
    ui_ClearBoxLog();
  }
  void TearDown() override {
    ui_ClearBoxLog();
    TabDbTest::TearDown();
  }
};

TEST_F(NvxDb, DefaultMileageFactorIsReadByKey) {
  t_KVRRMBKF row;
  ASSERT_EQ(sql_KVRRMBKF_Init(&row), RC_OK);
  row.MBKF_ZI = 2;
  row.MBKF_JAHR = 3;
  std::strcpy(row.MBKF_KMDST, "B");
  row.MBKF_FWERT = 1250;
  ASSERT_EQ(sql_KVRRMBKF_Insert(db_, &row), RC_OK);

  nvx::t_KVRRMBKF r;
  ASSERT_EQ(nvx::sql_KVRRMBKF_Init(&r), RC_OK);
  r.MBKF_ZI = 2;
  r.MBKF_JAHR = 3;
  std::strcpy(r.MBKF_KMDST, "B");
  ASSERT_EQ(nvx::sql_KVRRMBKF_Read(db_, &r), RC_OK);
  EXPECT_EQ(r.MBKF_FWERT, 1250);

  r.MBKF_JAHR = 4;
  EXPECT_EQ(nvx::sql_KVRRMBKF_Read(db_, &r), RC_NOROW);
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(NvxDb, BadArgumentAnswers10AndShowsNothing) {
  nvx::t_KVRRMBKF r;
  ASSERT_EQ(nvx::sql_KVRRMBKF_Init(&r), RC_OK);
  EXPECT_EQ(nvx::sql_KVRRMBKF_Read(-1, &r), RC_PARAM);
  EXPECT_EQ(nvx::sql_KVRRMBKF_Read(db_, nullptr), RC_PARAM);
  EXPECT_EQ(nvx::sql_KVRRMBKF_Lock(db_, 4), RC_PARAM);
  EXPECT_EQ(nvx::sql_KVRRMBKF_Lock(db_, 0), RC_PARAM);
  EXPECT_EQ(nvx::sql_KVRRMBKF_Init(nullptr), RC_PARAM);
  EXPECT_TRUE(ui_BoxLog().empty());
}

// A database error in a library copy goes to the library's box; the same
// error in the main program's module does not.
TEST_F(NvxDb, DatabaseErrorShowsTheLibrarysBox) {
  nvx::t_KVRRXLCD r;
  ASSERT_EQ(nvx::sql_KVRRXLCD_Init(&r), RC_OK);
  EXPECT_EQ(nvx::sql_KVRRXLCD_CRead(db_, "where NO_SUCH_COLUMN = 1", &r), 101);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].title, "Sql-Fehler");
  EXPECT_EQ(ui_BoxLog()[0].text.rfind("Nr. 101, SQL Fehler ", 0), 0u) << ui_BoxLog()[0].text;

  ui_ClearBoxLog();
  t_KVRRMBKF row;
  ASSERT_EQ(sql_KVRRMBKF_Init(&row), RC_OK);
  EXPECT_NE(sql_KVRRMBKF_CRead(db_, "where NO_SUCH_COLUMN = 1", &row), RC_OK);
  for (const ui_BoxRecord& box : ui_BoxLog()) EXPECT_NE(box.title, "Sql-Fehler");
}

}  // namespace
