// The evaluation lists against a plain SQL aggregate, in one run: a database
// of made-up cases (the demo installation's); the per-case list lists the
// cases, reads every case tree block by block and builds each case's record
// and the running totals; the manufacturer list gathers the same cases into
// groups. Against them one raw SQLite statement computes the same count and
// sums over the same joined rows. Prints the best time of each side and the
// ratios.
//
//   kx_bench_forms [cases [rounds]]     (default 100000 cases, 3 rounds)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "demo/demo_cases.h"
#include "platform/sql/sql_dialect.h"
#include "platform/tools/resstr.h"
#include "print/c_llazquery.h"
#include "print/c_llherstellerquery.h"
#include "tests/pg/kxt_db.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The lists' calculation stands in as a constant: the bench measures the
// lists, not the calculation.
RC Kalkulation(const t_NdKVRRKAKT*, t_KalkDruck* out) {
  out->standtage = 1;
  return RC_OK;
}

constexpr const char* kAggregate =
    "SELECT COUNT(*), SUM(COALESCE(KAFZ_VWE_END_LB, 0)), SUM(COALESCE(KAVE_AUSZEICH, 0)),"
    " SUM(COALESCE(KAFH_KM_GESCH, 0)), SUM(COALESCE(KAVE_EK, 0)), SUM(COALESCE(KAVE_VK, 0))"
    " FROM KVRRKAFH JOIN KVRRKAIB ON KAIB_AZ = KAFH_AZ JOIN KVRRKAVE ON KAVE_AZ = KAFH_AZ"
    " JOIN KVRRKAFZ ON KAFZ_AZ = KAFH_AZ JOIN KVRRKAKT ON KAKT_AZ = KAFH_AZ WHERE KAIB_KZ_WF_INI = 'J'";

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
  c_International intl(LANGUAGE_GERMAN);
  cv2_pInternational = &intl;
  cv2_nCurrentUser = 5;
  std::filesystem::path dir;
  std::string location;
  std::int32_t db = -1;
  if (!kxt_OpenTestDb("kx_bench_forms", "bench.db", {"customer"}, &dir, &location, &db, &error)) {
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
  t_AuswSeams seams;
  seams.kalkulation = &Kalkulation;
  Ausw_SetSeams(seams);

  sqlite3* raw = nullptr;
  sqlite3_open_v2((dir / "bench.db").c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  t_SqlTranslation tr;
  if (!sql_Translate(kAggregate, SqlDialect::SQLite, &tr, &error)) {
    std::fprintf(stderr, "translate: %s\n", error.c_str());
    return 1;
  }

  double bestList = 1e30, bestGroups = 1e30, bestRaw = 1e30;
  std::int32_t listed = 0, grouped = 0;
  double listSales = 0, rawSales = 0;
  long long rawCount = 0;
  for (int r = 0; r < rounds; ++r) {
    t0 = Clock::now();
    {
      c_LlAzQuery list(nullptr);
      list.SetAbfrageParameter(String(), "", false, -1, Date::Today());
      if (list.Ausfuehren() != RC_OK) return 1;
      while (list.GetFieldSet(String()) == 0) {
      }
      listed = list.GetSummen().anzahl;
      listSales = list.GetSummen().wert[13];
      list.Beenden();
    }
    bestList = std::min(bestList, Ms(t0, Clock::now()));

    t0 = Clock::now();
    {
      c_LlHerstellerQuery list(nullptr);
      list.SetAbfrageParameter(String(), "", false, -1, Date::Today());
      if (list.Ausfuehren() != RC_OK) return 1;
      grouped = list.GetAusgabe().back().anzahl;
      list.Beenden();
    }
    bestGroups = std::min(bestGroups, Ms(t0, Clock::now()));

    t0 = Clock::now();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, tr.text.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "raw prepare: %s\n", sqlite3_errmsg(raw));
      return 1;
    }
    if (sqlite3_step(st) == SQLITE_ROW) {
      rawCount = sqlite3_column_int64(st, 0);
      rawSales = sqlite3_column_double(st, 1);
    }
    sqlite3_finalize(st);
    bestRaw = std::min(bestRaw, Ms(t0, Clock::now()));
  }
  sqlite3_close(raw);
  std::printf("cases: per-case list %d, manufacturer list %d, aggregate %lld\n", listed, grouped, rawCount);
  std::printf("sales values: list %.0f, aggregate %.0f\n", listSales, rawSales);
  std::printf("per-case list:              %10.1f ms\n", bestList);
  std::printf("manufacturer list:          %10.1f ms\n", bestGroups);
  std::printf("plain SQL aggregate:        %10.1f ms\n", bestRaw);
  std::printf("ratio per-case / aggregate: %10.2f x (goal <= 1.5)\n", bestList / bestRaw);
  std::printf("ratio groups / aggregate:   %10.2f x (goal <= 1.5)\n", bestGroups / bestRaw);
  kxt_CloseTestDb(dir, location, {db});
  return 0;
}
