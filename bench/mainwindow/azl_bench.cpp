// The case list's first page against the same statement run raw, in one run:
// a database of made-up cases (the demo installation's), a filter on the
// status, the list read through the case-list query, sorted by status and
// name and the first page of lines built; against it the same translated
// statement stepped through SQLite directly, every column copied into a row
// and the rows sorted by the same keys. Prints the best time of each side,
// the ratio and, for orientation, the raw statement with ORDER BY and LIMIT.
//
//   kx_bench_mainwindow [cases [rounds]]     (default 100000 cases, 3 rounds)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "demo/demo_cases.h"
#include "mainwindow/azlcompare.h"
#include "mainwindow/kxazlsql.h"
#include "mainwindow/kxfparse.h"
#include "mainwindow/kxhpt_spalten.h"
#include "platform/sql/sql_dialect.h"
#include "platform/tools/resstr.h"
#include "tests/pg/kxt_db.h"

namespace {

constexpr std::size_t kPage = 40;
constexpr const char* kFilter = "(KAIB_STATUS_KX = 2 or KAIB_STATUS_KX = 3) and (KAVE_AUSZEICH >= 5000)";

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// One raw row: the 50 columns copied as the list would keep them.
struct RawRow {
  char text[30][64];
  long long number[20];
};

int StatusKey(long long status) { return status == 4 ? 3 : static_cast<int>(2 * status); }

double RunRaw(sqlite3* db, const std::string& text, std::vector<RawRow>* rows) {
  const auto t0 = Clock::now();
  rows->clear();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, text.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "raw prepare: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  const int columns = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW) {
    RawRow& r = rows->emplace_back();
    int t = 0;
    int n = 0;
    for (int c = 0; c < columns; ++c) {
      const int type = sqlite3_column_type(st, c);
      if ((type == SQLITE_TEXT || type == SQLITE_NULL) && t < 30) {
        const unsigned char* v = sqlite3_column_text(st, c);
        std::snprintf(r.text[t++], 64, "%s", v != nullptr ? reinterpret_cast<const char*>(v) : "-");
      } else if (n < 20) {
        r.number[n++] = sqlite3_column_int64(st, c);
      }
    }
  }
  sqlite3_finalize(st);
  // Status is the 7th column (the 2nd number), the keeper's name the 9th text.
  std::stable_sort(rows->begin(), rows->end(), [](const RawRow& a, const RawRow& b) {
    const int sa = StatusKey(a.number[1]);
    const int sb = StatusKey(b.number[1]);
    if (sa != sb) return sa < sb;
    return std::strcmp(a.text[8], b.text[8]) < 0;
  });
  return Ms(t0, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
  const int cases = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::string error;
  if (!res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  ut_QuietFlag = 1;
  std::filesystem::path dir;
  std::string location;
  std::int32_t db = -1;
  if (!kxt_OpenTestDb("kx_bench_azl", "bench.db", {"customer"}, &dir, &location, &db, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  cv2_lDbIdDisk = db;
  auto t0 = Clock::now();
  std::int32_t ta = -1;
  if (sql_TaStartLevel(&ta, 3) != RC_OK || demo_FillCases(db, cases) != RC_OK || sql_TaCommit(ta, nullptr) != RC_OK) {
    std::fprintf(stderr, "filling the cases failed\n");
    return 1;
  }
  std::printf("%d cases made in %.0f ms\n", cases, Ms(t0, Clock::now()));

  const c_KxfKatalog katalog = KXF_CaseListCatalogue(1);
  t_AzlQuery query;
  std::string order;
  if (KXF_RebuildFilter(katalog, kFilter, false, &query.where, &order, nullptr) != RC_OK) return 1;
  query.bFilter = true;
  const t_AzlSortSettings sort{{AZL_COL_STATUS, AZL_COL_NAME, AZL_COL_AZ}, {1, 1, 1}};
  AzListSetSortSettings(&sort);
  AZL_SetHauptfensterAktiv();
  const c_KXHPT_LbAzSpaltenInit columns(1, false);

  t_SqlTranslation tr;
  if (!sql_Translate(AZL_BuildStatement(query), SqlDialect::SQLite, &tr, &error)) {
    std::fprintf(stderr, "translate: %s\n", error.c_str());
    return 1;
  }
  sqlite3* raw = nullptr;
  sqlite3_open_v2((dir / "bench.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);

  // The query plan of the paged statement, to see what the case tables'
  // keys serve.
  if (std::getenv("KX_BENCH_PLAN") != nullptr) {
    sqlite3_stmt* plan = nullptr;
    const std::string text = "EXPLAIN QUERY PLAN " + tr.text + " ORDER BY KAIB_STATUS_KX, 18 LIMIT 40";
    if (sqlite3_prepare_v2(raw, text.c_str(), -1, &plan, nullptr) == SQLITE_OK)
      while (sqlite3_step(plan) == SQLITE_ROW)
        std::printf("plan: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
  }

  double best = 1e30;
  double bestRaw = 1e30;
  double bestPage = 1e30;
  std::size_t listed = 0;
  std::size_t rawListed = 0;
  std::vector<Ut_AzlZeile> rows;
  std::vector<RawRow> rawRows;
  std::string firstLine;
  for (int r = 0; r < rounds; ++r) {
    t0 = Clock::now();
    rows.clear();
    if (AZL_Read_Allgemein(query, rows) != RC_OK) return 1;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Ut_AzlZeile& a, const Ut_AzlZeile& b) { return AzListCompareLevel(&a, &b, 0) < 0; });
    std::vector<std::string> page;
    const std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte> visible = columns.SichtbareSpalten();
    for (std::size_t i = 0; i < rows.size() && i < kPage; ++i)
      page.push_back(c_KXHPT_LbAzSpaltenInit::BaueAzZeile(visible, &rows[i]));
    best = std::min(best, Ms(t0, Clock::now()));
    listed = rows.size();
    firstLine = page.empty() ? "" : page[0];

    bestRaw = std::min(bestRaw, RunRaw(raw, tr.text, &rawRows));
    rawListed = rawRows.size();
    std::vector<RawRow> pageRows;
    bestPage = std::min(bestPage, RunRaw(raw, tr.text + " ORDER BY KAIB_STATUS_KX, 18 LIMIT 40", &pageRows));
  }
  sqlite3_close(raw);
  std::printf("filter %s: %zu cases listed (raw %zu)\n", kFilter, listed, rawListed);
  std::printf("first line: %s\n", firstLine.c_str());
  std::printf("case list, first page:            %8.1f ms\n", best);
  std::printf("same statement raw, rows sorted:  %8.1f ms\n", bestRaw);
  std::printf("ratio:                            %8.2f x (goal <= 1.3)\n", best / bestRaw);
  std::printf("raw with ORDER BY ... LIMIT 40:   %8.1f ms (orientation)\n", bestPage);
  kxt_CloseTestDb(dir, location, {db});
  return 0;
}
