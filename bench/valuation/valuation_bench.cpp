// The residual-value forecast of a full 10 x 10 matrix through libnvx.so
// (loaded by the program's binding, reading its reference data per request
// as a forecast does) against the floor of the same work: the reference
// rows read with the table modules and the function model evaluated for the
// hundred cells. Prints forecasts per second, the time of one matrix and the
// ratio. The best of five runs counts on each side.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "base/cv2_globals.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrmbkf.h"
#include "tables/kvrrmbmk.h"
#include "tables/kvrrmbmp.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsut.h"
#include "tables/tab_schema.h"
#include "tests/residual/nvx_fixture.h"
#include "valuation/kx_callnvxdll.h"

namespace {

constexpr int kMatrices = 200;
constexpr int kRuns = 5;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The floor: one request's reference reads and the hundred cells.
double Floor(std::int32_t db, const std::vector<std::int16_t>& lz, const std::vector<std::int32_t>& ll) {
  double sum = 0;
  (void)sqlc_Begin();
  t_KVRRMDUB dub;
  (void)sql_KVRRMDUB_Init(&dub);
  dub.MDUB_FZA_MA = 1;
  dub.MDUB_HST = 101;
  dub.MDUB_HT_MA = 1;
  dub.MDUB_UT_REF_TX = 1;
  dub.MDUB_BJ = 995;
  (void)sql_KVRRMDUB_Read(db, &dub);
  t_KVRRMSUT sut;
  (void)sql_KVRRMSUT_Init(&sut);
  sut.MSUT_FZA_MA = 1;
  sut.MSUT_HST = 101;
  sut.MSUT_HT_MA = 1;
  sut.MSUT_UT_REF_TX = 1;
  (void)sql_KVRRMSUT_Read(db, &sut);
  std::vector<int> vorgabe;
  t_KVRRMBKF kf;
  (void)sql_KVRRMBKF_Init(&kf);
  kf.MBKF_ZI = 10;
  kf.MBKF_KMDST[0] = 'A';
  while (vorgabe.size() < 67 && sql_KVRRMBKF_Read(db, &kf) == RC_OK) {
    vorgabe.push_back(kf.MBKF_FWERT);
    if (kf.MBKF_ZI == 12) {
      kf.MBKF_ZI = 1;
      ++kf.MBKF_JAHR;
    } else {
      ++kf.MBKF_ZI;
    }
  }
  std::vector<std::pair<int, double>> steps;
  t_KVRRMBMK mk;
  (void)sql_KVRRMBMK_Init(&mk);
  for (RC rc = sql_KVRRMBMK_CRead(db, "where MBMK_KMDST = 'A'", &mk); rc == RC_OK;
       rc = sql_KVRRMBMK_CRead(db, nullptr, &mk))
    steps.emplace_back(mk.MBMK_KMD, 0.0);
  t_KVRRMBMP mp;
  (void)sql_KVRRMBMP_Init(&mp);
  std::size_t i = 0;
  for (RC rc = sql_KVRRMBMP_CRead(db, "where MBMP_KWK = 'A' and MBMP_KZ_VERWEND = 'G'", &mp); rc == RC_OK;
       rc = sql_KVRRMBMP_CRead(db, nullptr, &mp))
    if (i < steps.size()) steps[i++].second = mp.MBMP_KW_PR;
  (void)sqlc_Abort();
  const double a = double{sut.MSUT_RW_KOEFF_A} * 1.95583 / (20000 * 1.95583) * 100;
  for (std::int32_t annual : ll) {
    for (std::int16_t months : lz) {
      const long diff = static_cast<long>(months) * annual / 12 - vorgabe.at(months - 6) * 1000L;
      double factor = 1;
      for (const auto& [km, pct] : steps)
        if (km >= std::labs(diff)) {
          factor = diff > 0 ? (100 - pct) / 100 : 1;
          break;
        }
      sum += 20000 * 1.95583 / 100 * a * std::exp(double{sut.MSUT_RW_KOEFF_B} * months) * factor;
    }
  }
  return sum;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kx_bench_valuation_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string location = "sqlite:" + (dir / "ref.db").string();
  if (sqlc_CreateDatabase(location) != 0 || sqlc_Connect(location.c_str()) != 0) {
    std::fprintf(stderr, "database: %s\n", sqlc_GetStatus()->message);
    return 1;
  }
  const std::int32_t db = sqlc_GetStatus()->dbId;
  if (tab_CreateSchema(db, "reference") != RC_OK || sqlc_Begin() != 0 ||
      demo_GenerateCatalogue(db, CatSize::Large) != RC_OK || !nvxt_FillVehicle(db) || sqlc_Commit() != 0) {
    std::fprintf(stderr, "catalogue: %s\n", sqlc_GetStatus()->message);
    return 1;
  }
  cv2_lDbIdCd1 = db;
  c_KX_CallNvxDll nvx(KX_NVX_DIR);
  if (!nvx.Geladen() || nvx.InitErgebnis() != 0) {
    std::fprintf(stderr, "libnvx.so not started\n");
    return 1;
  }
  const std::string text = nvxt_CaseText({});
  const std::vector<std::int16_t> lz = {6, 12, 18, 24, 30, 36, 42, 48, 60, 72};
  const std::vector<std::int32_t> ll = {5000, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 50000, 60000};
  double best = 1e9, bestFloor = 1e9, check = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMatrices; ++i) {
      c_KX_Nvx_Vorgabe options;
      options.Laufzeiten() = lz;
      options.Laufleistungen() = ll;
      std::vector<t_NvxErgebnis> rows;
      if (nvx.Do(text, options, &rows, 1, nullptr) != RC_OK || rows.size() != 100) {
        std::fprintf(stderr, "forecast failed\n");
        return 1;
      }
    }
    best = std::min(best, Seconds(start));
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kMatrices; ++i) check += Floor(db, lz, ll);
    bestFloor = std::min(bestFloor, Seconds(start));
  }
  std::printf("forecast matrix 10 x 10 through libnvx.so: %.3f ms each, %.0f matrices/s\n", best / kMatrices * 1000,
              kMatrices / best);
  std::printf("floor (reference reads + 100 cells):      %.3f ms each\n", bestFloor / kMatrices * 1000);
  std::printf("ratio library / floor: %.2f   (checksum %.0f)\n", best / bestFloor, check);
  (void)sqlc_Disconnect();
  fs::remove_all(dir);
  return 0;
}
