#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/sql/sql_dialect.h"

namespace {

constexpr const char* kNow = "replace(strftime('%Y-%m-%d %H:%M:%f','now','localtime'),' 00:00:00.000','')";

struct Case {
  const char* id;
  std::string text;
  std::string expected;
};

TEST(SqlDialect, TranslatesTheProgramsTextsForSQLite) {
  const std::string now = kNow;
  const Case cases[] = {
      {"markers", "SELECT KABE_AZ , KABE_LNR FROM KVRRKABE WHERE KABE_AZ = %s AND KABE_LNR = %s ",
       "SELECT KABE_AZ , KABE_LNR FROM KVRRKABE WHERE KABE_AZ = ? AND KABE_LNR = ? "},
      {"currentdate", "INSERT INTO KVRRKTPA VALUES ( %s , CURRENTDATE , %s ) ",
       "INSERT INTO KVRRKTPA VALUES ( ? , " + now + " , ? ) "},
      {"datetime ms", "where X > DATETIME[YY:MS](2024-01-31 12:00:00.000)",
       "where X > '2024-01-31 12:00:00.000'"},
      {"datetime dd unpadded", "where X = DATETIME[YY:DD](2024-1-5)", "where X = '2024-01-05'"},
      {"datetime commas", "where X = DATETIME [YY:DD] (2024,2,29)", "where X = '2024-02-29'"},
      {"datetime ss", "where X = DATETIME[YY:SS](2024-1-5 7:8:9)", "where X = '2024-01-05 07:08:09.000'"},
      {"datetime midnight is its date", "where X <= DATETIME[YY:MS](2024-01-31 00:00:00.000)",
       "where X <= '2024-01-31'"},
      {"datetime commas with blanks", "where X < DATETIME[YY:MS](2024, 1, 31, 7, 8, 9, 5)",
       "where X < '2024-01-31 07:08:09.005'"},
      {"construct numbers", " AND KFKV_ZP_LAE < CONSTRUCT DATETIME [YY:DD] (2024,2,28) ",
       " AND KFKV_ZP_LAE < '2024-02-28' "},
      {"construct expressions", "where D = CONSTRUCT DATETIME[YY:DD](%s, M + 1, 1)",
       "where D = kx_dtadd(printf('%04d-%02d-%02d', ?, M + 1, 1), 0, 0)"},
      {"timespan and cast",
       "SELECT count ( * ) FROM KVRRKVSL WHERE KVSL_ANW_ART = %s AND ( KVSL_ZP_ERST + TIMESPAN [ DD ] ( 400 ) ) < "
       "CURRENTDATE CAST DATETIME [ YY : DD] ",
       "SELECT count ( * ) FROM KVRRKVSL WHERE KVSL_ANW_ART = ? AND ( kx_dtadd(KVSL_ZP_ERST, +( 400 ), 4) ) < substr(" +
           now + ",1,10) "},
      {"cast column", " KDAG_DATUM_WVOR CAST DATETIME[YY:DD]<=CURRENTDATE",
       " substr(KDAG_DATUM_WVOR,1,10)<=" + now},
      {"cast string", "WHERE KTVI_KVR_STAMM || KTVI_LNR CAST STRING in ('1')",
       "WHERE KTVI_KVR_STAMM || CAST(KTVI_LNR AS TEXT) in ('1')"},
      {"cast char", "select X CAST CHAR(*) from t", "select CAST(X AS TEXT) from t"},
      {"standard cast", "SELECT CAST(1 AS TINYINT) FROM t", "SELECT CAST(1 AS TINYINT) FROM t"},
      {"if fi", "select IF KAIB_STATUS_KX=3 THEN KAVE_VK ELSE KAFZ_VWE_END_LB FI ,x from t",
       "select CASE WHEN KAIB_STATUS_KX=3 THEN KAVE_VK ELSE KAFZ_VWE_END_LB END ,x from t"},
      {"if timespan", "where (IF A is NULL THEN CURRENTDATE - TIMESPAN[DD](4383) ELSE A - TIMESPAN[DD](4383) FI) < B",
       "where (CASE WHEN A is NULL THEN kx_dtadd(" + now + ", -(4383), 4) ELSE kx_dtadd(A, -(4383), 4) END) < B"},
      {"dd of span", "select dd of(KAVE_DATUM_VK-KAVE_DATUM_HER) from t",
       "select kx_dtspan(KAVE_DATUM_VK, KAVE_DATUM_HER, 4) from t"},
      {"smjoin", "left join KVRRKAHA halter on (KAKT_AZ SMJOIN halter.KAHA_AZ and halter.KAHA_ST SMJOIN '2')",
       "left join KVRRKAHA halter on (KAKT_AZ = halter.KAHA_AZ and halter.KAHA_ST = '2')"},
      {"subrange", "WHERE HHFA_KZ_FREI SUBRANGE ( %s ) = 1 ORDER BY HHFA_FZA DESC ",
       "WHERE kx_subrange(HHFA_KZ_FREI,  ? ) = 1 ORDER BY HHFA_FZA DESC "},
      {"subrange qualified", "where (t.HTUV_KZ_FREI SUBRANGE(2) = 1)", "where (kx_subrange(t.HTUV_KZ_FREI, 2) = 1)"},
      {"bit literal", "UPDATE T SET B = 0b101 WHERE A = 1", "UPDATE T SET B = '101' WHERE A = 1"},
      {"empty bit literal", "INSERT INTO T VALUES (1, 0b)", "INSERT INTO T VALUES (1, '')"},
      {"null compare", "where KARP_MELD <> NULL and X = null and (MSUT_KILOWATT=NULL)",
       "where KARP_MELD  IS NOT  NULL and X  IS  null and (MSUT_KILOWATT IS NULL)"},
      {"null assign kept", "UPDATE T SET A = NULL , B=NULL WHERE C = NULL",
       "UPDATE T SET A = NULL , B=NULL WHERE C  IS  NULL"},
      {"nljoin", "where LEKD_HUA_1 nljoin LEHB_HUA_1", "where LEKD_HUA_1 = LEHB_HUA_1"},
      {"quotes untouched", "select 'a = null SMJOIN CURRENTDATE %s' from t where x = 'it''s'",
       "select 'a = null SMJOIN CURRENTDATE %s' from t where x = 'it''s'"},
      {"size of", "SELECT SIZE OF XLBA_TE FROM KVRRXLBA WHERE XLBA_NAME = %s ",
       "SELECT length(XLBA_TE) FROM KVRRXLBA WHERE XLBA_NAME = ? "},
      {"size in list", "SELECT DISTINCT KVSL_AZ ,SIZE KVSL_DATEN ,KVSL_KB_KUERZEL FROM KVRRKVSL",
       "SELECT DISTINCT KVSL_AZ ,length(KVSL_DATEN) ,KVSL_KB_KUERZEL FROM KVRRKVSL"},
      {"insert table", "INSERT INTO KVRRKABE TABLE ((1,'a'),(2,'b'))", "INSERT INTO KVRRKABE VALUES (1,'a'),(2,'b')"},
      {"for update", "SELECT KABE_AZ ,KABE_LNR FROM KVRRROWID WHERE KABE_AZ = 'x' FOR UPDATE",
       "SELECT KABE_AZ ,KABE_LNR , KVRRROWID.rowid FROM KVRRROWID WHERE KABE_AZ = 'x'"},
      {"for update alias", "SELECT a.X FROM KVRRROWID a, KVRRKAKT WHERE a.X = 1 FOR UPDATE",
       "SELECT a.X , a.rowid FROM KVRRROWID a, KVRRKAKT WHERE a.X = 1"},
      {"current of", "DELETE FROM KVRRROWID WHERE CURRENT OF CKVRRKABEU",
       "DELETE FROM KVRRROWID WHERE rowid = ?"},
      {"create table",
       "CREATE TABLE T ( A DATETIME [ YY : MS ] NOT NULL , B BITS(*) , C BITS(12) , D DATETIME[YY:DD] )",
       "CREATE TABLE T ( A DATETIME[YY:MS] NOT NULL , B BITS_TEXT , C BITS_TEXT(12) , D DATETIME[YY:DD] )"},
      {"create keyed table",
       "CREATE TABLE KVRRKEYED ( K CHAR(4) NOT NULL , N INTEGER NOT NULL , V VARCHAR(20) , "
       "PRIMARY KEY ( K , N ) ) ",
       "CREATE TABLE KVRRKEYED ( K CHAR(4) COLLATE RTRIM NOT NULL , N INTEGER NOT NULL , V VARCHAR(20) , "
       "PRIMARY KEY ( K , N ) ) WITHOUT ROWID"},
      {"create inline key", "CREATE TABLE KVRRINLINE ( N INTEGER PRIMARY KEY, T CHAR (2) )",
       "CREATE TABLE KVRRINLINE ( N INTEGER PRIMARY KEY, T CHAR(2) COLLATE RTRIM ) WITHOUT ROWID"},
      {"cast char in a query keeps its type", "SELECT CAST(A AS CHAR(4)) FROM T",
       "SELECT CAST(A AS CHAR(4)) FROM T"},
      {"ddl if exists kept", "CREATE TABLE IF NOT EXISTS T ( A INTEGER )", "CREATE TABLE IF NOT EXISTS T ( A INTEGER )"},
      {"lock read", "LOCK KVRRKTPA READ ", "SELECT 1 FROM KVRRKTPA WHERE 0"},
      {"lock update", "LOCK KVRRKTPA UPDATE ", "DELETE FROM KVRRKTPA WHERE 0"},
      {"lock exclusive", "lock KVRRKTPA exclusive", "DELETE FROM KVRRKTPA WHERE 0"},
      {"unlock", "UNLOCK KVRRKTPA ", "SELECT 1 FROM KVRRKTPA WHERE 0"},
      {"load", "LOAD DISKCACHE TABLE KVRRKAKT LEVELS ALL ", ""},
  };
  for (const Case& c : cases) {
    t_SqlTranslation tr;
    std::string error;
    ASSERT_TRUE(sql_Translate(c.text, SqlDialect::SQLite, &tr, &error)) << c.id << ": " << error;
    EXPECT_EQ(tr.text, c.expected) << c.id;
  }
}

// The forms whose PostgreSQL output differs from SQLite's.
TEST(SqlDialect, TranslatesTheProgramsTextsForPostgreSQL) {
  const std::string now = "CAST(statement_timestamp() AS timestamp(3))";
  const Case cases[] = {
      {"markers numbered", "SELECT A FROM T WHERE A = %s AND B = %s ", "SELECT A FROM T WHERE A = $1 AND B = $2 "},
      {"currentdate", "INSERT INTO T VALUES ( %s , CURRENTDATE ) ", "INSERT INTO T VALUES ( $1 , " + now + " ) "},
      {"typed literals", "where X > DATETIME[YY:MS](2024-01-31 12:00:00.000) and Y = DATETIME[YY:DD](2024,2,29)",
       "where X > TIMESTAMP '2024-01-31 12:00:00.000' and Y = DATE '2024-02-29'"},
      {"timespan and cast", "where ( Z + TIMESPAN [ DD ] ( 400 ) ) < CURRENTDATE CAST DATETIME [ YY : DD] ",
       "where ( kx_dtadd(Z, +( 400 ), 4) ) < CAST(" + now + " AS date) "},
      {"cast full", "select X CAST DATETIME[YY:MS] from t", "select CAST(X AS timestamp(3)) from t"},
      {"size of", "SELECT SIZE OF XLBA_TE FROM T", "SELECT octet_length(XLBA_TE) FROM T"},
      {"bit literal", "UPDATE T SET B = 0b101 WHERE A = 0b", "UPDATE T SET B = B'101' WHERE A = B''"},
      {"for update native", "SELECT A ,B FROM KVRRKABE WHERE A = 'x' FOR UPDATE",
       "SELECT A ,B FROM KVRRKABE WHERE A = 'x' FOR UPDATE"},
      {"current of native", "DELETE FROM KVRRKABE WHERE CURRENT OF CKVRRKABEU",
       "DELETE FROM KVRRKABE WHERE CURRENT OF CKVRRKABEU"},
      {"create table",
       "CREATE TABLE T ( A DATETIME [ YY : MS ] NOT NULL , B BITS(*) , C BITS(12) , D DATETIME[YY:DD] , E TINYINT , "
       "F CHAR(3) , G VARCHAR(200) , H BLOB , PRIMARY KEY ( A ) )",
       "CREATE TABLE T ( A timestamp(3) NOT NULL , B varbit , C varbit(12) , D date , E kx_tinyint , F bpchar , "
       "G kx_varchar , H bytea , PRIMARY KEY ( A ) )"},
      {"construct numbers", "where D < CONSTRUCT DATETIME [YY:DD] (2024,2,28)", "where D < DATE '2024-02-28'"},
      {"construct expressions", "where D = CONSTRUCT DATETIME[YY:DD](%s, M + 1, 1)",
       "where D = make_date($1, M + 1, 1)"},
      {"cast tinyint", "SELECT CAST(1 AS TINYINT) FROM t", "SELECT CAST(1 AS kx_tinyint) FROM t"},
      {"lock read", "LOCK KVRRKTPA READ ", "LOCK TABLE KVRRKTPA IN ACCESS SHARE MODE"},
      {"lock update", "LOCK KVRRKTPA UPDATE ", "LOCK TABLE KVRRKTPA IN SHARE ROW EXCLUSIVE MODE"},
      {"lock exclusive", "lock KVRRKTPA exclusive", "LOCK TABLE KVRRKTPA IN EXCLUSIVE MODE"},
      {"unlock", "UNLOCK KVRRKTPA ", "SELECT 1 FROM KVRRKTPA WHERE false"},
  };
  for (const Case& c : cases) {
    t_SqlTranslation tr;
    std::string error;
    ASSERT_TRUE(sql_Translate(c.text, SqlDialect::PostgreSQL, &tr, &error)) << c.id << ": " << error;
    EXPECT_EQ(tr.text, c.expected) << c.id;
  }
  t_SqlTranslation tr;
  std::string error;
  ASSERT_TRUE(sql_Translate("SELECT A FROM T WHERE A = %s FOR UPDATE", SqlDialect::PostgreSQL, &tr, &error));
  EXPECT_TRUE(tr.forUpdate && tr.nativeCursor);
  EXPECT_EQ(tr.params, 1);
  ASSERT_TRUE(sql_Translate("UPDATE T SET A = 1 WHERE CURRENT OF C1", SqlDialect::PostgreSQL, &tr, &error));
  EXPECT_EQ(tr.currentOf, "C1");
  EXPECT_TRUE(tr.nativeCursor);
  EXPECT_EQ(tr.params, 0);  // no row id
}

// A table without row id names its rows by its key in the FOR UPDATE
// emulation: the query selects the key columns behind the row, WHERE CURRENT
// OF takes one marker for each.
TEST(SqlDialect, EmulatesForUpdateByTheKeyOfATableWithoutRowId) {
  t_SqlTranslation tr;
  std::string error;
  ASSERT_TRUE(sql_Translate("CREATE TABLE KVRRKEY2 ( A CHAR(4) NOT NULL , B INTEGER NOT NULL , C INTEGER , "
                            "PRIMARY KEY ( A , B ) )",
                            SqlDialect::SQLite, &tr, &error));
  ASSERT_TRUE(sql_Translate("SELECT C FROM KVRRKEY2 k WHERE C = %s FOR UPDATE", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.text, "SELECT C , k.A , k.B FROM KVRRKEY2 k WHERE C = ?");
  EXPECT_EQ(tr.rowKeys, 2);
  ASSERT_TRUE(sql_Translate("UPDATE KVRRKEY2 SET C = 1 WHERE CURRENT OF CUR", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.text, "UPDATE KVRRKEY2 SET C = 1 WHERE A = ? AND B = ?");
  EXPECT_EQ(tr.params, 2);
  EXPECT_EQ(tr.rowKeys, 2);
  // Made again with a row id: the row id again.
  ASSERT_TRUE(sql_Translate("CREATE TABLE KVRRKEY2 ( A CHAR(4) )", SqlDialect::SQLite, &tr, &error));
  ASSERT_TRUE(sql_Translate("DELETE FROM KVRRKEY2 WHERE CURRENT OF CUR", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.text, "DELETE FROM KVRRKEY2 WHERE rowid = ?");
  EXPECT_EQ(tr.rowKeys, 1);
}

TEST(SqlDialect, ReportsWhatTheClientNeeds) {
  t_SqlTranslation tr;
  std::string error;
  ASSERT_TRUE(sql_Translate("SELECT A FROM KVRRKABE WHERE A = %s AND B = %s FOR UPDATE", SqlDialect::SQLite, &tr,
                            &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::Query);
  EXPECT_EQ(tr.params, 2);
  EXPECT_TRUE(tr.forUpdate);
  EXPECT_EQ(tr.table, "KVRRKABE");

  ASSERT_TRUE(sql_Translate("UPDATE KVRRKABE SET KABE_BEM = 'x' WHERE CURRENT OF CKVRRKABEU", SqlDialect::SQLite,
                            &tr, &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::Change);
  EXPECT_EQ(tr.currentOf, "CKVRRKABEU");
  EXPECT_EQ(tr.params, 1);  // the row id

  ASSERT_TRUE(sql_Translate("LOCK KVRRKTPA EXCLUSIVE ", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::Lock);
  EXPECT_EQ(tr.lockMode, 3);
  EXPECT_EQ(tr.table, "KVRRKTPA");
  ASSERT_TRUE(sql_Translate("UNLOCK KVRRKTPA", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::Unlock);
  ASSERT_TRUE(sql_Translate("CREATE TABLE T (A INTEGER)", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::Other);
  ASSERT_TRUE(sql_Translate("LOAD TABLE T IKACCESS", SqlDialect::SQLite, &tr, &error));
  EXPECT_EQ(tr.kind, SqlStmtKind::NoOp);
}

// SQLite keeps what is written: a value written into a date column of a
// known table is cut to its date, as PostgreSQL's date type does.
TEST(SqlDialect, CutsValuesWrittenIntoDateColumnsOnSQLite) {
  const std::string now = kNow;
  t_SqlTranslation tr;
  std::string error;
  ASSERT_TRUE(sql_Translate("CREATE TABLE KVRRDCUT ( A INTEGER NOT NULL , D DATETIME [ YY : DD ] , "
                            "Z DATETIME[YY:MS] , PRIMARY KEY ( A ) )",
                            SqlDialect::SQLite, &tr, &error));
  const Case cases[] = {
      {"insert", "INSERT INTO KVRRDCUT VALUES ( %s , CURRENTDATE , CURRENTDATE )",
       "INSERT INTO KVRRDCUT VALUES ( ? , substr(" + now + " ,1,10), " + now + " )"},
      {"insert named", "INSERT INTO KVRRDCUT ( Z , D ) VALUES ( %s , %s )",
       "INSERT INTO KVRRDCUT ( Z , D ) VALUES ( ? , substr(? ,1,10))"},
      {"insert rows", "INSERT INTO KVRRDCUT TABLE ((1,CURRENTDATE,NULL),(2,NULL,NULL))",
       "INSERT INTO KVRRDCUT VALUES (1,substr(" + now + ",1,10),NULL),(2,substr(NULL,1,10),NULL)"},
      {"update", "UPDATE KVRRDCUT SET D = CURRENTDATE - TIMESPAN[DD](1) , Z = CURRENTDATE WHERE A = 1",
       "UPDATE KVRRDCUT SET D = substr(kx_dtadd(" + now + ", -(1), 4) ,1,10), Z = " + now + " WHERE A = 1"},
      {"other table untouched", "UPDATE KVRRNONE SET D = CURRENTDATE", "UPDATE KVRRNONE SET D = " + now},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(sql_Translate(c.text, SqlDialect::SQLite, &tr, &error)) << c.id << ": " << error;
    EXPECT_EQ(tr.text, c.expected) << c.id;
    ASSERT_TRUE(sql_Translate(c.text, SqlDialect::PostgreSQL, &tr, &error)) << c.id << ": " << error;
    EXPECT_EQ(tr.text.find("substr"), std::string::npos) << c.id;
  }
}

TEST(SqlDialect, RefusesBadUse) {
  const char* texts[] = {
      "where X = DATETIME[YY:DD](2023-02-29)",
      "where X = DATETIME[YY:DD](2023-02",
      "where X = DATETIME[MO:DD](02-28)",
      "select 'open",
      "select (a from t",
      "select a) from t",
      "LOCK KVRRKTPA SHARED",
      "LOCK KVRRKTPA",
      "UNLOCK KVRRKTPA READ",
      "select * from t where a = 0b102",
      "DELETE FROM T WHERE CURRENT OF",
      "select a from t FOR UPDATE where x = 1",
      "select CAST DATETIME[YY:DD] from t",
      // One number for each unit at most: more commas are refused, not read
      // past the units.
      "where X = DATETIME[YY:DD](2024,1,31,0)",
      "where X = DATETIME[YY:MS](2024,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1)",
      "where X = DATETIME[YY:DD](2024,,1)",
      "where X = DATETIME[YY:DD](2024,a,1)",
      "where X = CONSTRUCT DATETIME[YY:DD](2024,1)",
      "where X = CONSTRUCT DATETIME[YY:DD](2024,1,2,3)",
      "",
  };
  for (SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
    for (const char* text : texts) {
      t_SqlTranslation tr;
      std::string error;
      EXPECT_FALSE(sql_Translate(text, dialect, &tr, &error)) << text << " -> " << tr.text;
      EXPECT_FALSE(error.empty()) << text;
    }
  }
}

// Filter texts come from users: mutated texts of the dialect must translate
// or be refused, never read outside the text (the sanitizers watch).
TEST(SqlDialect, SurvivesMutatedTexts) {
  const std::string seeds[] = {
      "where X = DATETIME [YY:DD] (2024,2,29) and Y < DATETIME[YY:MS](2024-1-5 7:8:9.5)",
      "where D = CONSTRUCT DATETIME[YY:MS](%s, M + 1, 1, 0, 0, 0, 0) or D = CONSTRUCT DATETIME [YY:DD] (1,2,3)",
      "CREATE TABLE KVRRFUZZ ( A CHAR(4) NOT NULL , D DATETIME[YY:DD] , PRIMARY KEY ( A ) )",
      "INSERT INTO KVRRFUZZ TABLE (('a',CURRENTDATE),('b',NULL))",
      "UPDATE KVRRFUZZ SET D = CURRENTDATE - TIMESPAN[DD](1) , A = 'x' WHERE CURRENT OF CFUZZ",
      "SELECT A FROM KVRRFUZZ f WHERE A SUBRANGE(2) = 1 AND dd of(D - D) > 0 FOR UPDATE",
      "select IF A = NULL THEN SIZE OF B ELSE X CAST DATETIME[YY:DD] FI from t where c = SOME (select 1)",
  };
  const char alphabet[] = ",()[]:%s'\" 0123456789-.YDMSabCURENTDATE";
  std::mt19937 random(20261217);
  for (int round = 0; round < 20000; ++round) {
    std::string text = seeds[random() % std::size(seeds)];
    for (int edits = 1 + static_cast<int>(random() % 4); edits > 0 && !text.empty(); --edits) {
      std::size_t at = random() % text.size();
      char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0: text.erase(at, 1 + random() % 3); break;
        case 1: text.insert(at, 1 + random() % 3, c); break;
        default: text[at] = c; break;
      }
    }
    for (SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
      t_SqlTranslation tr;
      std::string error;
      if (!sql_Translate(text, dialect, &tr, &error)) {
        EXPECT_FALSE(error.empty()) << text;
      }
    }
  }
}

}  // namespace
