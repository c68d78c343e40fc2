#include "base/kx_listsql.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_dialect.h"
#include "platform/sql/sql_quote.h"
#include "tests/pg/kxt_db.h"

namespace {

// The template with its %s filled in order.
std::string Fill(const String& pattern, const std::vector<std::string>& values) {
  std::string out = pattern.Std();
  std::size_t at = 0;
  for (const std::string& v : values) {
    at = out.find("%s", at);
    if (at == std::string::npos) return "<too many values>";
    out.replace(at, 2, v);
    at += v.size();
  }
  return out.find("%s", at) == std::string::npos ? out : "<too few values>";
}

// Columns of a select list: commas outside parentheses, plus one.
int Columns(const std::string& select) {
  int depth = 0, commas = 0;
  for (char c : select) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) ++commas;
  }
  return commas + 1;
}

TEST(KxListSql, ColumnCountsAreTheReadersContract) {
  const std::string ext = sSqlMusterErweitert.Std(), info = sSqlMusterZusatzSelectInfo.Std();
  struct Case {
    std::string first, second;
    int columns;
  } cases[] = {{"", "", 50}, {"", ext, 70}, {ext, info, 93}, {"", info, 73}};
  for (const Case& c : cases) {
    const std::string sql = Fill(sSqlMuster, {c.first, c.second, "", "", ""});
    EXPECT_EQ(Columns(sql.substr(0, sql.find(" FROM KVRRKAKT "))), c.columns) << c.first << c.second;
  }
  EXPECT_EQ(sSqlMuster.Len(), 1552);
  EXPECT_EQ(sSqlMusterErweitert.Len(), 311);
  EXPECT_EQ(sSqlMusterZusatzSelectInfo.Len(), 394);
}

// The statements that the two readers assemble.
std::vector<std::string> Assembled() {
  const std::string ext = sSqlMusterErweitert.Std(), info = sSqlMusterZusatzSelectInfo.Std();
  const std::string join = Fill(sSqlMusterJoinAnw, {"UQ  "});
  // The case number goes between the quotes with its own quotes doubled.
  const std::string quoted = sql_Quote("AB'12");
  const std::string whereAz = Fill(sSqlMusterWhereAz, {quoted.substr(1, quoted.size() - 2)});
  const std::string filter = "KAFH_BJ > 2010";
  EXPECT_EQ(whereAz, " where KAKT_AZ='AB''12'");
  return {
      Fill(sSqlMuster, {"", "", "", "", ""}) + " where" + sSqlMusterStatus.Std(),
      Fill(sSqlMuster, {"", ext, "", "where", filter}) + " and " + sSqlMusterStatus.Std(),
      Fill(sSqlMuster, {"", ext, join, "where", filter}),
      Fill(sSqlMuster, {ext, info, "", whereAz, ""}),
      Fill(sSqlMuster, {"", info, "", whereAz, ""}),
  };
}

// Every statement the two readers assemble is valid in the database client's
// dialect and reaches the database as a query without host values.
TEST(KxListSql, AssembledStatementsTranslate) {
  const std::vector<std::string> statements = Assembled();
  for (const SqlDialect dialect : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
    for (const std::string& sql : statements) {
      t_SqlTranslation out;
      std::string error;
      ASSERT_TRUE(sql_Translate(sql, dialect, &out, &error)) << error << "\n" << sql;
      EXPECT_EQ(out.kind, SqlStmtKind::Query) << sql;
      EXPECT_EQ(out.params, 0) << sql;
      EXPECT_EQ(out.text.find("SMJOIN"), std::string::npos);
    }
  }
}

// ... and runs on the customer schema of the backend of the test run.
TEST(KxListSqlOnDb, AssembledStatementsRun) {
  std::filesystem::path dir;
  std::string location, error;
  std::int32_t db = -1;
  const bool opened = kxt_OpenTestDb("kx_listsql", "kunde.db", {"customer"}, &dir, &location, &db, &error);
  EXPECT_TRUE(opened) << error;
  if (opened) {
    for (const std::string& sql : Assembled()) {
      std::int32_t cursor = 0;
      EXPECT_EQ(sqlc_OpenCursor(&cursor, "CLISTSQL", sql.c_str()), 0) << sqlc_GetStatus()->message << "\n" << sql;
      EXPECT_EQ(sqlc_Fetch(cursor, "CLISTSQL", 0, nullptr), 100) << sqlc_GetStatus()->message;  // no case yet
      EXPECT_EQ(sqlc_CloseCursor(&cursor, "CLISTSQL"), 0);
    }
  }
  kxt_CloseTestDb(dir, location, {db});
}

}  // namespace
