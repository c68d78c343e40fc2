// Where tables depart from the plain pattern, the statement texts, and the
// value lists of MakeTupel against the lists the tables are known to give.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/sql_check.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "tab_testdb.h"
#include "tests/pg/kxt_db.h"
#include "tables/tab_schema.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbfi.h"
#include "tables/kvrrkbho.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkg.h"
#include "tables/kvrrkbki.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrkdaa.h"
#include "tables/kvrrkdag.h"
#include "tables/kvrrkdal.h"
#include "tables/kvrrkdli.h"
#include "tables/kvrrkoal.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrkobe.h"
#include "tables/kvrrkora.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrktlv.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrktvl.h"
#include "tables/kvrrkvaa.h"
#include "tables/kvrrkvhe.h"
#include "tables/kvrrkvhv.h"
#include "tables/kvrrkvkd.h"
#include "tables/kvrrkvsl.h"
#include "tables/kvrrkvup.h"
#include "tables/kvrrkvve.h"
#include "tables/kvrrkvvg.h"

namespace {

void Text(char* member, const char* text) { std::strcpy(member, text); }

t_DateTime Time(const char* text, std::uint32_t range) {
  t_DateTime dt;
  EXPECT_TRUE(sqlt_DtFromText(text, range, &dt)) << text;
  return dt;
}

struct TupelCase {
  const char* id;
  std::function<RC(char*, std::int32_t)> make;  // fills a record and calls MakeTupel
  const char* want;
};

const TupelCase kTupels[] = {
    {"options_per_user",
     [](char* b, std::int32_t n) {
       t_KVRRKOBE r;
       EXPECT_EQ(sql_KVRRKOBE_Init(&r), RC_OK);
       r.KOBE_BENU = 7;
       Text(r.KOBE_KB_KUERZEL, "D'AR");
       return sql_KVRRKOBE_MakeTupel(&r, b, n);
     },
     "(7,'','','','','','B','','',0,'','','','','','','','','',NULL,CURRENTDATE,'D''AR',1)"},
    {"equipment_rule",
     [](char* b, std::int32_t n) {
       t_KVRRKORA r;
       EXPECT_EQ(sql_KVRRKORA_Init(&r), RC_OK);
       r.KORA_RESTW_AV = 123456;
       return sql_KVRRKORA_MakeTupel(&r, b, n);
     },
     "(0,123456,0,0,0,NULL)"},
    {"offer",
     [](char* b, std::int32_t n) {
       t_KVRRKDAG r;
       EXPECT_EQ(sql_KVRRKDAG_Init(&r), RC_OK);
       Text(r.KDAG_ANGEBOT, "A1");
       r.KDAG_BENU_ERST = r.KDAG_BENU_LAE = 5;
       Text(r.KDAG_KB_KUE_ERS, "ABC");
       Text(r.KDAG_KB_KUE_LAE, "ABC");
       r.KDAG_ZP_ERST = Time("2020-01-02 03:04:05.006", DT_RANGE_YYMS);  // stamped: not written
       return sql_KVRRKDAG_MakeTupel(&r, b, n);
     },
     "('A1',5,CURRENTDATE,5,CURRENTDATE,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'ABC','ABC')"},
    {"branch_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKBFI r;
       EXPECT_EQ(sql_KVRRKBFI_Init(&r), RC_OK);
       return sql_KVRRKBFI_MakeTupel(&r, b, n);
     },
     "('',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)"},
    {"general_options_numeric_scale",
     [](char* b, std::int32_t n) {
       t_KVRRKOAL r;
       EXPECT_EQ(sql_KVRRKOAL_Init(&r), RC_OK);
       r.KOAL_LNR = 1;
       r.KOAL_MWST_SATZ = -1;
       r.KOAL_MAT_PR_LL = 12.345;
       r.KOAL_MWST_ALT_5 = 16;
       r.KOAL_MWST_ALT_5_ind = 0;
       return sql_KVRRKOAL_MakeTupel(&r, b, n);
     },
     "(1,-1.00,0.00,0.00,'',0,NULL,CURRENTDATE,NULL,NULL,0,'',NULL,'','','',NULL,NULL,NULL,0,0.00,0.00,0.00,0.00,"
     "12.35,'','',NULL,NULL,NULL,NULL,16.00,NULL,NULL,NULL,NULL,'J')"},
    {"contract_dates",
     [](char* b, std::int32_t n) {
       t_KVRRKVHV r;
       EXPECT_EQ(sql_KVRRKVHV_Init(&r), RC_OK);
       r.KVHV_KVHE_LNR = 3;
       Text(r.KVHV_VERTRAGA, "12 ");
       r.KVHV_DATUM_B = Time("2024-02-29", DT_RANGE_YYDD);
       r.KVHV_DATUM_B_ind = 0;
       return sql_KVRRKVHV_MakeTupel(&r, b, n);
     },
     "(3,'12 ',DATETIME[YY:DD](2024-02-29),NULL)"},
    {"time_stamp_and_signed_tinyint",
     [](char* b, std::int32_t n) {
       t_KVRRKVVG r;
       EXPECT_EQ(sql_KVRRKVVG_Init(&r), RC_OK);
       Text(r.KVVG_ANW_KURZ, "KDB ");
       r.KVVG_PLATTFORM = -2;
       r.KVVG_ZP_UP = Time("2024-12-31 23:59:58.007", DT_RANGE_YYMS);
       return sql_KVRRKVVG_MakeTupel(&r, b, n);
     },
     "('KDB ',-2,0,0,0,0,0,DATETIME[YY:MS](2024-12-31 23:59:58.007),NULL,NULL,NULL)"},
    {"signed_tinyint",
     [](char* b, std::int32_t n) {
       t_KVRRKVKD r;
       EXPECT_EQ(sql_KVRRKVKD_Init(&r), RC_OK);
       Text(r.KVKD_ANW_KURZ, "TBX ");
       r.KVKD_KZ_INSTALL = -5;
       r.KVKD_KZ_ANW_FR = 127;
       return sql_KVRRKVKD_MakeTupel(&r, b, n);
     },
     "('TBX ',0,0,-5,127,0,0,0,0,NULL,NULL,NULL,NULL)"},
    {"quotes_doubled_and_cut_at_width",
     [](char* b, std::int32_t n) {
       t_KVRRKVVE r;
       EXPECT_EQ(sql_KVRRKVVE_Init(&r), RC_OK);
       Text(r.KVVE_VERTRAGA, "'''");
       std::memset(r.KVVE_BENN, 'x', sizeof r.KVVE_BENN);  // 31 characters, no terminator
       r.KVVE_BENN[0] = '\'';
       return sql_KVRRKVVE_MakeTupel(&r, b, n);
     },
     "('''''''','''xxxxxxxxxxxxxxxxxxxxxxxxxxxxx')"},
    {"log_record_blob_always_null",
     [](char* b, std::int32_t n) {
       t_KVRRKVSL r;
       EXPECT_EQ(sql_KVRRKVSL_Init(&r), RC_OK);
       static char data[] = "CV2-LogFile;1;2";
       r.KVSL_DATEN.buffer = data;
       r.KVSL_DATEN.length = sizeof data;
       r.KVSL_DATEN_ind = 0;
       Text(r.KVSL_ANW_KURZ, "UQ  ");
       return sql_KVRRKVSL_MakeTupel(&r, b, n);
     },
     "(0,0,CURRENTDATE,'UQ  ',0,0,0,NULL,NULL,NULL,NULL,NULL,NULL,'')"},
};

TEST(MakeTupel, KnownValueLists) {
  for (const TupelCase& c : kTupels) {
    SCOPED_TRACE(c.id);
    char buffer[6000];
    ASSERT_EQ(c.make(buffer, sizeof buffer), RC_OK);
    EXPECT_EQ(std::string(buffer), c.want);
  }
}

TEST(MakeTupel, BlobTableThatMayNotBeNullBuildsNone) {
  t_KVRRKDAL r;
  ASSERT_EQ(sql_KVRRKDAL_Init(&r), RC_OK);
  char buffer[64] = "unchanged";
  EXPECT_EQ(sql_KVRRKDAL_MakeTupel(&r, buffer, sizeof buffer), RC_PARAM);
  EXPECT_STREQ(buffer, "unchanged");
}

class Deviations : public TabDbTest {};

// The update of a table whose every column is key runs nothing and reports
// nothing; a bad argument is reported with the module's source name and the
// operation's full name.
TEST_F(Deviations, AllKeyUpdateAnswers10WithoutReport) {
  std::string trace = path_ + ".trace";
  ut_SetTraceFile(trace.c_str());
  ut_TraceWord = 1;
  t_KVRRKTVL r;
  ASSERT_EQ(sql_KVRRKTVL_Init(&r), RC_OK);
  EXPECT_STREQ(r.KTVL_AZ, "0           ");
  Text(r.KTVL_KVR_STAMM, "0000012345");
  ASSERT_EQ(sql_KVRRKTVL_Insert(db_, &r), RC_OK);
  EXPECT_EQ(sql_KVRRKTVL_Update(db_, &r), RC_PARAM);
  std::ifstream before(trace);
  std::stringstream first;
  first << before.rdbuf();
  EXPECT_EQ(first.str().find("ut_ParameterError"), std::string::npos) << first.str();
  EXPECT_EQ(sql_KVRRKTVL_Read(-1, &r), RC_PARAM);
  ut_TraceWord = 0;
  ut_SetTraceFile(nullptr);
  std::ifstream after(trace);
  std::stringstream all;
  all << after.rdbuf();
  EXPECT_NE(all.str().find("sql_KVRRKTVL_Read ut_ParameterError in Line"), std::string::npos) << all.str();
  EXPECT_NE(all.str().find("kvrrktvl"), std::string::npos) << all.str();
  std::filesystem::remove(trace);
}

TEST_F(Deviations, QuoteInClauseValueStaysValue) {
  t_KVRRKBFI r;
  ASSERT_EQ(sql_KVRRKBFI_Init(&r), RC_OK);
  Text(r.KBFI_FILIALE, "O'Neil");
  ASSERT_EQ(sql_KVRRKBFI_Insert(db_, &r), RC_OK);
  Text(r.KBFI_FILIALE, "Other");
  ASSERT_EQ(sql_KVRRKBFI_Insert(db_, &r), RC_OK);

  t_KVRRKBFI got;
  ASSERT_EQ(sql_KVRRKBFI_Init(&got), RC_OK);
  std::string clause = "WHERE KBFI_FILIALE = " + sql_Quote("O'Neil");
  ASSERT_EQ(sql_KVRRKBFI_CRead(db_, clause.c_str(), &got), RC_OK);
  EXPECT_STREQ(got.KBFI_FILIALE, "O'Neil");
  EXPECT_EQ(sql_KVRRKBFI_CRead(db_, nullptr, &got), RC_NOROW);

  std::string hostile = "WHERE KBFI_FILIALE = " + sql_Quote("x' OR '1'='1");
  EXPECT_EQ(sql_KVRRKBFI_CRead(db_, hostile.c_str(), &got), RC_NOROW);
  std::string drop = "WHERE KBFI_FILIALE = " + sql_Quote("'; DROP TABLE KVRRKBFI; --");
  EXPECT_EQ(sql_KVRRKBFI_CRead(db_, drop.c_str(), &got), RC_NOROW);
  EXPECT_EQ(sql_KVRRKBFI_CRead(db_, "order by KBFI_FILIALE", &got), RC_OK) << "the table is still there";
  EXPECT_EQ(sql_KVRRKBFI_CRead(db_, nullptr, nullptr), RC_OK);
}

TEST_F(Deviations, ClauseBeginningWithCommaJoinsAndKeepsColumns) {
  t_KVRRKVVE kind;
  ASSERT_EQ(sql_KVRRKVVE_Init(&kind), RC_OK);
  Text(kind.KVVE_VERTRAGA, "12 ");
  Text(kind.KVVE_BENN, "Garantie A");
  ASSERT_EQ(sql_KVRRKVVE_Insert(db_, &kind), RC_OK);
  Text(kind.KVVE_VERTRAGA, "15 ");
  Text(kind.KVVE_BENN, "Garantie B");
  ASSERT_EQ(sql_KVRRKVVE_Insert(db_, &kind), RC_OK);
  t_KVRRKVHV c;
  ASSERT_EQ(sql_KVRRKVHV_Init(&c), RC_OK);
  c.KVHV_KVHE_LNR = 1;
  Text(c.KVHV_VERTRAGA, "15 ");
  ASSERT_EQ(sql_KVRRKVHV_Insert(db_, &c), RC_OK);

  t_KVRRKVHV got;
  ASSERT_EQ(sql_KVRRKVHV_Init(&got), RC_OK);
  ASSERT_EQ(sql_KVRRKVHV_CRead(
                db_, " , KVRRKVVE where ( KVVE_VERTRAGA=KVHV_VERTRAGA ) and ( KVVE_BENN like 'Garantie%' )", &got),
            RC_OK);
  EXPECT_EQ(got.KVHV_KVHE_LNR, 1);
  EXPECT_STREQ(got.KVHV_VERTRAGA, "15 ");
  EXPECT_EQ(got.KVHV_DATUM_B_ind, -1);
  EXPECT_EQ(sql_KVRRKVHV_CRead(db_, nullptr, &got), RC_NOROW) << "one row per contract";
}

TEST_F(Deviations, NewClauseRestartsTheScan) {
  t_KVRRKBKG g;
  ASSERT_EQ(sql_KVRRKBKG_Init(&g), RC_OK);
  for (std::int16_t n = 1; n <= 3; ++n) {
    g.KBKG_BENU_GRP = n;
    ASSERT_EQ(sql_KVRRKBKG_Insert(db_, &g), RC_OK);
  }
  ASSERT_EQ(sql_KVRRKBKG_CRead(db_, "order by KBKG_BENU_GRP", &g), RC_OK);
  ASSERT_EQ(sql_KVRRKBKG_CRead(db_, nullptr, &g), RC_OK);
  EXPECT_EQ(g.KBKG_BENU_GRP, 2);
  ASSERT_EQ(sql_KVRRKBKG_CRead(db_, "order by KBKG_BENU_GRP desc", &g), RC_OK);
  EXPECT_EQ(g.KBKG_BENU_GRP, 3);
  EXPECT_EQ(sql_KVRRKBKG_CRead(db_, nullptr, nullptr), RC_OK);
}

TEST_F(Deviations, ParameterValueOfFullWidthRoundTrips) {
  t_KVRRKTPA p;
  ASSERT_EQ(sql_KVRRKTPA_Init(&p), RC_OK);
  Text(p.KTPA_ANW_KURZ, "MFIL");
  Text(p.KTPA_GRUPPE, "SYSTEM");
  Text(p.KTPA_SCHLUESSEL, "RepairInfo00001");
  Text(p.KTPA_TYP, "S");
  std::string value(3700, 'q');
  value[0] = '\'';
  value[3699] = '\'';
  std::memcpy(p.KTPA_DATEN, value.data(), value.size());
  ASSERT_EQ(sql_KVRRKTPA_Insert(db_, &p), RC_OK);
  t_KVRRKTPA got = p;
  std::memset(got.KTPA_DATEN, 0, sizeof got.KTPA_DATEN);
  ASSERT_EQ(sql_KVRRKTPA_Read(db_, &got), RC_OK);
  EXPECT_EQ(std::string(got.KTPA_DATEN), value);
}

TEST_F(Deviations, GeneralOptionsKeepScaleAndNull) {
  t_KVRRKOAL o;
  ASSERT_EQ(sql_KVRRKOAL_Init(&o), RC_OK);
  o.KOAL_LNR = 1;
  o.KOAL_MWST_SATZ = -1;
  o.KOAL_MAT_PR_LL = 7.125;
  ASSERT_EQ(sql_KVRRKOAL_Insert(db_, &o), RC_OK);
  t_KVRRKOAL got;
  ASSERT_EQ(sql_KVRRKOAL_Init(&got), RC_OK);
  got.KOAL_LNR = 1;
  got.KOAL_MWST_ALT_5 = 42.5;
  ASSERT_EQ(sql_KVRRKOAL_Read(db_, &got), RC_OK);
  // Doubles in a record lie at 4-byte offsets (the backup layout): read them
  // by value.
  double rate = got.KOAL_MWST_SATZ, paint = got.KOAL_MAT_PR_LL, old = got.KOAL_MWST_ALT_5;
  EXPECT_EQ(rate, -1.0);
  EXPECT_EQ(paint, 7.13) << "stored at scale 2";
  EXPECT_EQ(got.KOAL_MWST_ALT_5_ind, -1);
  EXPECT_EQ(old, 42.5) << "a NULL column leaves the member as it was";
  EXPECT_STREQ(got.KOAL_KZ_KVR_AUS, "J");
}

// Blob columns: a NULL value, memory and file mode, an empty value, a mode
// other than 0 and 1.
class Blobs : public TabDbTest {
 protected:
  t_KVRRKVSL Log(std::int16_t station) {
    t_KVRRKVSL r;
    EXPECT_EQ(sql_KVRRKVSL_Init(&r), RC_OK);
    r.KVSL_PLATTFORM = 1;
    r.KVSL_STATION = station;
    Text(r.KVSL_ANW_KURZ, "UQ  ");
    r.KVSL_ANW_ART = 16;
    r.KVSL_BENU = 5;
    return r;
  }
  // The stored row of the station, by the cursor (its key holds the stamped time).
  t_KVRRKVSL Stored(std::int16_t station) {
    t_KVRRKVSL r;
    EXPECT_EQ(sql_KVRRKVSL_Init(&r), RC_OK);
    std::string clause = "WHERE KVSL_STATION = " + std::to_string(station);
    EXPECT_EQ(sql_KVRRKVSL_CRead(db_, clause.c_str(), &r), RC_OK);
    EXPECT_EQ(sql_KVRRKVSL_CRead(db_, nullptr, nullptr), RC_OK);
    return r;
  }
};

TEST_F(Blobs, NullBlobLeavesMemberAndAllocatesNothing) {
  t_KVRRKVSL r = Log(1);
  Text(r.KVSL_DATEN_KURZ, "key=value");
  r.KVSL_DATEN_KURZ_ind = 0;
  ASSERT_EQ(sql_KVRRKVSL_Insert(db_, &r), RC_OK);
  t_KVRRKVSL got = Stored(1);
  EXPECT_EQ(got.KVSL_DATEN_ind, -1) << "the cursor gives the NULL state";
  char sentinel[] = "kept";
  got.KVSL_DATEN.buffer = sentinel;
  got.KVSL_DATEN.length = 4;
  ASSERT_EQ(sql_KVRRKVSL_Read(db_, &got), RC_OK);
  EXPECT_EQ(got.KVSL_DATEN_ind, -1);
  EXPECT_EQ(got.KVSL_DATEN.buffer, sentinel);
  EXPECT_EQ(got.KVSL_DATEN.length, 4);
  EXPECT_STREQ(got.KVSL_DATEN_KURZ, "key=value");
}

TEST_F(Blobs, FileModeWritesAndReadsTheFile) {
  std::string in = path_ + ".in", out = path_ + ".out";
  const char raw[] = "CV2-LogFile;1;2;UQ  ;16;5;\r\nline\0two";
  std::string content(raw, sizeof raw - 1);
  std::ofstream(in, std::ios::binary) << content;
  t_KVRRKVSL r = Log(2);
  r.KVSL_DATEN.mode = BLOB_FILE;
  r.KVSL_DATEN.fileName = in.c_str();
  r.KVSL_DATEN_ind = 0;
  ASSERT_EQ(sql_KVRRKVSL_Insert(db_, &r), RC_OK);

  t_KVRRKVSL got = Stored(2);
  EXPECT_EQ(got.KVSL_DATEN_ind, 0);
  ASSERT_EQ(sql_KVRRKVSL_Read(db_, &got), RC_OK);
  ASSERT_NE(got.KVSL_DATEN.buffer, nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(got.KVSL_DATEN.buffer), got.KVSL_DATEN.length), content);
  std::free(got.KVSL_DATEN.buffer);

  got.KVSL_DATEN.mode = BLOB_FILE;
  got.KVSL_DATEN.fileName = out.c_str();
  got.KVSL_DATEN.buffer = nullptr;
  ASSERT_EQ(sql_KVRRKVSL_Read(db_, &got), RC_OK);
  EXPECT_EQ(got.KVSL_DATEN.buffer, nullptr) << "file mode allocates nothing";
  std::ifstream f(out, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  EXPECT_EQ(s.str(), content);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}

TEST_F(Blobs, EmptyValueGetsFourByteBuffer) {
  t_KVRRKDAL l;
  ASSERT_EQ(sql_KVRRKDAL_Init(&l), RC_OK);
  Text(l.KDAL_ABFRAGE, "Q");
  Text(l.KDAL_LAYOUT, "L");
  Text(l.KDAL_LKZ, "D  ");
  Text(l.KDAL_SPR, "D  ");
  ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &l), RC_OK);
  ASSERT_EQ(sql_KVRRKDAL_Read(db_, &l), RC_OK);
  ASSERT_NE(l.KDAL_DATEN.buffer, nullptr);
  EXPECT_EQ(l.KDAL_DATEN.mode, BLOB_MEMORY);
  std::free(l.KDAL_DATEN.buffer);
}

TEST_F(Blobs, OtherModeIsWrittenAsMemory) {
  t_KVRRKDAL l;
  ASSERT_EQ(sql_KVRRKDAL_Init(&l), RC_OK);
  Text(l.KDAL_ABFRAGE, "Q");
  Text(l.KDAL_LAYOUT, "L");
  char data[] = "PK\x03\x04 layout";
  l.KDAL_DATEN.mode = 7;
  l.KDAL_DATEN.pieces = 9;
  l.KDAL_DATEN.buffer = data;
  l.KDAL_DATEN.length = sizeof data - 1;
  ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &l), RC_OK);
  t_KVRRKDAL got = l;
  got.KDAL_DATEN.mode = BLOB_MEMORY;
  ASSERT_EQ(sql_KVRRKDAL_Read(db_, &got), RC_OK);
  EXPECT_EQ(std::string(static_cast<char*>(got.KDAL_DATEN.buffer), got.KDAL_DATEN.length), "PK\x03\x04 layout");
  std::free(got.KDAL_DATEN.buffer);
}

TEST_F(Blobs, CursorLeavesTheBufferOfTheRecord) {
  t_KVRRKDAL l;
  ASSERT_EQ(sql_KVRRKDAL_Init(&l), RC_OK);
  Text(l.KDAL_ABFRAGE, "Q");
  Text(l.KDAL_LAYOUT, "L");
  char data[] = "layout";
  l.KDAL_DATEN.buffer = data;
  l.KDAL_DATEN.length = 6;
  ASSERT_EQ(sql_KVRRKDAL_Insert(db_, &l), RC_OK);
  char mine[] = "mine!";
  l.KDAL_DATEN.buffer = mine;
  l.KDAL_DATEN.length = 5;
  ASSERT_EQ(sql_KVRRKDAL_CRead(db_, "", &l), RC_OK);
  EXPECT_EQ(l.KDAL_DATEN.buffer, mine);
  EXPECT_EQ(l.KDAL_DATEN.length, 5);
  EXPECT_EQ(sql_KVRRKDAL_CRead(db_, nullptr, nullptr), RC_OK);
}

// A table of 25 columns is updated by two statements; the second runs only
// after the first succeeded, and a failed second leaves the first's change in
// the caller's transaction.
TEST_F(Deviations, SecondUpdateRunsOnlyAfterTheFirst) {
  const std::vector<const char*> triggers =
      kxt_OnPostgres()
          ? std::vector<const char*>{"CREATE FUNCTION KVHE_FAIL() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                     "RAISE EXCEPTION 'fail'; END $$",
                                     "CREATE TRIGGER KVHE_T1 BEFORE UPDATE ON KVRRKVHE FOR EACH ROW WHEN "
                                     "(NEW.KVHE_FIRMA = 'fail') EXECUTE FUNCTION KVHE_FAIL()",
                                     "CREATE TRIGGER KVHE_T2 BEFORE UPDATE ON KVRRKVHE FOR EACH ROW WHEN "
                                     "(NEW.KVHE_WEB_ADR = 'fail') EXECUTE FUNCTION KVHE_FAIL()"}
          : std::vector<const char*>{"CREATE TRIGGER KVHE_T1 BEFORE UPDATE ON KVRRKVHE WHEN NEW.KVHE_FIRMA = 'fail' "
                                     "BEGIN SELECT RAISE(ABORT, 'first'); END",
                                     "CREATE TRIGGER KVHE_T2 BEFORE UPDATE ON KVRRKVHE WHEN NEW.KVHE_WEB_ADR = "
                                     "'fail' BEGIN SELECT RAISE(ABORT, 'second'); END"};
  for (const char* t : triggers) {
    sqlc_ExecImmediate(t);
    ASSERT_EQ(sql_CheckError(), RC_OK) << sqlc_GetStatus()->message;
  }
  t_KVRRKVHE d;
  ASSERT_EQ(sql_KVRRKVHE_Init(&d), RC_OK);
  d.KVHE_LNR = 1;
  Text(d.KVHE_FIRMA, "A");
  d.KVHE_FIRMA_ind = 0;
  Text(d.KVHE_WEB_ADR, "w");
  d.KVHE_WEB_ADR_ind = 0;
  ASSERT_EQ(sql_KVRRKVHE_Insert(db_, &d), RC_OK);

  auto stored = [&] {
    t_KVRRKVHE r;
    EXPECT_EQ(sql_KVRRKVHE_Init(&r), RC_OK);
    r.KVHE_LNR = 1;
    EXPECT_EQ(sql_KVRRKVHE_Read(db_, &r), RC_OK);
    return std::string(r.KVHE_FIRMA) + "/" + r.KVHE_WEB_ADR;
  };
  Text(d.KVHE_FIRMA, "fail");
  Text(d.KVHE_WEB_ADR, "new");
  EXPECT_NE(sql_KVRRKVHE_Update(db_, &d), RC_OK);
  EXPECT_EQ(stored(), "A/w") << "the second statement did not run";

  Text(d.KVHE_FIRMA, "B");
  Text(d.KVHE_WEB_ADR, "fail");
  EXPECT_NE(sql_KVRRKVHE_Update(db_, &d), RC_OK);
  EXPECT_EQ(stored(), "B/w") << "the first statement's change stays";
}

TEST_F(Deviations, LaterIdentificationTimeIsTheCallersChoice) {
  t_KVRRKBKI i;
  ASSERT_EQ(sql_KVRRKBKI_Init(&i), RC_OK);
  Text(i.KBKI_KVR_STAMM, "0000012345");
  Text(i.KBKI_KVR_IDENT, "001");
  i.KBKI_ZP_LAE = Time("2024-03-01 10:00:00.000", DT_RANGE_YYMS);
  ASSERT_EQ(sql_KVRRKBKI_Insert(db_, &i), RC_OK);
  EXPECT_EQ(sql_KVRRKBKI_Insert(db_, &i), RC_DBCLASS1);
  i.KBKI_ZP_LAE = Time("2024-03-02 10:00:00.000", DT_RANGE_YYMS);
  ASSERT_EQ(sql_KVRRKBKI_Update(db_, &i), RC_OK);
  t_KVRRKBKI got;
  ASSERT_EQ(sql_KVRRKBKI_Init(&got), RC_OK);
  Text(got.KBKI_KVR_STAMM, "0000012345");
  Text(got.KBKI_KVR_IDENT, "001");
  ASSERT_EQ(sql_KVRRKBKI_Read(db_, &got), RC_OK);
  EXPECT_EQ(sqlt_DtToText(got.KBKI_ZP_LAE), "2024-03-02 10:00:00.000") << "not stamped: the record's value";
}

}  // namespace

namespace {

// Statement texts as the tables are known to run them, and their host-value counts.
struct TextCase {
  const char* id;
  const tab_Table& table;
  std::function<const char*(const tab_Table&)> text;
  const char* want;
};

const tab_Table& Table(tab_Module& m) { return *m.table; }

TEST(Statements, KnownTexts) {
  const TextCase cases[] = {
      {"parameter_insert", Table(tab_KVRRKTPA), [](const tab_Table& t) { return t.insert.text; },
       "INSERT INTO KVRRKTPA VALUES ( %s , %s , %s , %s , %s , CURRENTDATE , CURRENTDATE , %s , %s ) "},
      {"parameter_update", Table(tab_KVRRKTPA), [](const tab_Table& t) { return t.update[0].text; },
       "UPDATE KVRRKTPA SET KTPA_ZP_ERST = %s , KTPA_ZP_LAE = CURRENTDATE , KTPA_DATEN = %s , KTPA_KB_KUERZEL = %s "
       "WHERE KTPA_BENU = %s AND KTPA_ANW_KURZ = %s AND KTPA_GRUPPE = %s AND KTPA_SCHLUESSEL = %s AND KTPA_TYP = %s "},
      {"log_insert", Table(tab_KVRRKVSL), [](const tab_Table& t) { return t.insert.text; },
       "INSERT INTO KVRRKVSL VALUES ( %s , %s , CURRENTDATE , %s , %s , %s , %s , %s , %s , %s , %s , %s , %s , %s ) "},
      {"log_cursor", Table(tab_KVRRKVSL), [](const tab_Table& t) { return t.cread.text; },
       "SELECT DISTINCT KVSL_PLATTFORM ,KVSL_STATION ,KVSL_ZP_ERST ,KVSL_ANW_KURZ ,KVSL_ANW_ART ,KVSL_BENU "
       ",KVSL_ST_STATION ,KVSL_AZ ,KVSL_KVR_STAMM ,KVSL_LNR_TECH ,KVSL_LNR_DATEN ,KVSL_DATEN_KURZ ,SIZE KVSL_DATEN "
       ",KVSL_KB_KUERZEL FROM KVRRKVSL"},
      {"log_size", Table(tab_KVRRKVSL), [](const tab_Table& t) { return t.size.text; },
       "SELECT SIZE OF KVSL_DATEN FROM KVRRKVSL WHERE KVSL_PLATTFORM = %s AND KVSL_STATION = %s AND KVSL_ZP_ERST = %s "
       "AND KVSL_ANW_KURZ = %s AND KVSL_ANW_ART = %s AND KVSL_BENU = %s "},
      {"list_delete", Table(tab_KVRRKDLI), [](const tab_Table& t) { return t.remove.text; },
       "DELETE FROM KVRRKDLI WHERE KDLI_LKZ = %s AND KDLI_SPR = %s AND KDLI_LISTE = %s "},
      {"list_insert", Table(tab_KVRRKDLI), [](const tab_Table& t) { return t.insert.text; },
       "INSERT INTO KVRRKDLI VALUES ( %s , %s , %s , %s , %s , %s , %s , CURRENTDATE , %s , CURRENTDATE , %s , %s , %s "
       ", %s , %s , %s ) "},
      {"list_field_update", Table(tab_KVRRKTLV), [](const tab_Table& t) { return t.update[0].text; },
       "UPDATE KVRRKTLV SET KTLV_BESCHR = %s WHERE KTLV_TYP = %s AND KTLV_LFELD = %s "},
      {"layout_size", Table(tab_KVRRKDAL), [](const tab_Table& t) { return t.size.text; },
       "SELECT SIZE OF KDAL_DATEN FROM KVRRKDAL WHERE KDAL_LKZ = %s AND KDAL_SPR = %s AND KDAL_ABFRAGE = %s AND "
       "KDAL_LAYOUT = %s "},
      {"output_field_delete", Table(tab_KVRRKDAA), [](const tab_Table& t) { return t.remove.text; },
       "DELETE FROM KVRRKDAA WHERE KDAA_LKZ = %s AND KDAA_SPR = %s AND KDAA_ABFRAGE = %s AND KDAA_AFELD = %s "},
      {"offer_insert", Table(tab_KVRRKDAG), [](const tab_Table& t) { return t.insert.text; },
       "INSERT INTO KVRRKDAG VALUES ( %s , %s , CURRENTDATE , %s , CURRENTDATE , %s , %s , %s , %s , %s , %s , %s , "
       "%s , %s ) "},
      {"text_insert", Table(tab_KVRRKTBA), [](const tab_Table& t) { return t.insert.text; },
       "INSERT INTO KVRRKTBA VALUES ( %s , %s , %s , %s , %s , %s , %s , %s , %s , %s , CURRENTDATE , CURRENTDATE , %s "
       ", %s , %s , %s , %s , %s , %s ) "},
      {"text_size", Table(tab_KVRRKTBA), [](const tab_Table& t) { return t.size.text; },
       "SELECT SIZE OF KTBA_TE FROM KVRRKTBA WHERE KTBA_LKZ = %s AND KTBA_SPR = %s AND KTBA_AZ = %s AND KTBA_NAME = %s "
       "AND KTBA_BENU_GRP = %s "},
      {"user_options_second_update", Table(tab_KVRRKOBE), [](const tab_Table& t) { return t.update[1].text; },
       "UPDATE KVRRKOBE SET KOBE_ZP_LAE = CURRENTDATE , KOBE_KB_KUERZEL = %s , KOBE_KZ_ZW_DR = %s WHERE KOBE_BENU = %s "},
      {"package_cursor", Table(tab_KVRRKVUP), [](const tab_Table& t) { return t.cread.text; },
       "SELECT DISTINCT KVUP_PLATTFORM ,KVUP_LNR_TECH ,KVUP_LNR_DATEN ,KVUP_PAKET_ID ,KVUP_PAKET_EIN ,KVUP_KZ_PAKET "
       ",KVUP_PGM_ATTR ,KVUP_ZP_PGM FROM KVRRKVUP"},
      {"transfer_cursor", Table(tab_KVRRKVAA), [](const tab_Table& t) { return t.cread.text; },
       "SELECT DISTINCT KVAA_AZ ,KVAA_KZ_AEA ,KVAA_KVR_STAMM ,KVAA_ZP_AEA ,SIZE KVAA_DATEN_AZ ,KVAA_STATUS_KX "
       ",KVAA_DATUM_VK ,KVAA_DATUM_RUEC ,KVAA_ST_MELD ,KVAA_MELD FROM KVRRKVAA"},
      {"transfer_size", Table(tab_KVRRKVAA), [](const tab_Table& t) { return t.size.text; },
       "SELECT SIZE OF KVAA_DATEN_AZ FROM KVRRKVAA WHERE KVAA_AZ = %s AND KVAA_KZ_AEA = %s "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(c.text(c.table), c.want);
  }
}

// Tables wider than 20 columns: one SELECT and one UPDATE per group of 20;
// the INSERT is one statement. Host-value counts of the known statements.
struct ShapeCase {
  const char* id;
  const tab_Table& table;
  int reads, updates, insertValues;
  int firstUpdateValues;  // including the key values
};

TEST(Statements, WideTablesAreSplitByTwenty) {
  const ShapeCase cases[] = {
      {"users", Table(tab_KVRRKBKB), 2, 2, 31, 19},
      {"user_options", Table(tab_KVRRKOBE), 2, 2, 22, 20},
      {"general_options", Table(tab_KVRRKOAL), 2, 2, 36, 19},
      {"print_options", Table(tab_KVRRKOAS), 2, 2, 29, 19},
      {"dealers", Table(tab_KVRRKVHE), 2, 2, 25, 20},
      {"rights", Table(tab_KVRRKBZU), 1, 1, 9, 10},
      {"user_rights", Table(tab_KVRRKBBZ), 1, 1, 3, 3},
      {"fees", Table(tab_KVRRKBHO), 1, 1, 8, 8},
      {"picture_fields", Table(tab_KVRRKTVL), 1, 0, 5, 0},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.table.readCount, c.reads);
    EXPECT_EQ(c.table.updateCount, c.updates);
    EXPECT_EQ(c.table.insert.inCount, c.insertValues);
    if (c.updates) {
      EXPECT_EQ(c.table.update[0].inCount, c.firstUpdateValues);
    }
  }
}

TEST(Schema, UnknownDatabaseIsABadArgument) {
  ut_QuietFlag = 1;
  EXPECT_EQ(tab_CreateSchema(0, "other"), RC_PARAM);
  EXPECT_EQ(tab_CreateSchema(-1, "customer"), RC_PARAM);
}

}  // namespace
