// Export and import of full cases (a row in every case table, blobs with
// their side files) through one exchange file, against the case store's own
// load and store of the same cases in the same run:
//   export: load each case and write it to the file   vs  load each case
//   import: read the index, read and store each case  vs  store each tree
// Prints the cases per second each way and the ratio to the floor.
//
//   kx_bench_exchange [cases]     (default 1000)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_sql.h"
#include "exchange/qef.h"
#include "exchange/qef_import.h"
#include "tables/tab_module.h"
#include "tests/casestore/gz_testdb.h"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Store : CaseStoreTest {
  void TestBody() override {}
  void Open() { SetUp(); }
  void Close() { TearDown(); }
  std::int32_t db() const { return db_; }
  std::filesystem::path dir() const { return dir_; }
};

std::string Az(int n) {
  char az[13];
  std::snprintf(az, sizeof az, "B%07d", n);
  return az;
}

bool StoreAll(std::int32_t db, const std::vector<t_NdKVRRKAKT*>& trees) {
  for (t_NdKVRRKAKT* tree : trees) {
    std::int32_t ta = -1;
    if (sql_UseDb(db) != RC_OK || sql_TaStartLevel(&ta, 3) != RC_OK) return false;
    const RC rc = sql_AZInsertExtended(tree, db);
    if (rc != RC_OK) {
      std::fprintf(stderr, "storing %s: %d\n", tree->pData->KAKT_AZ, static_cast<int>(rc));
      (void)sql_TaAbort(ta);
      return false;
    }
    if (sql_TaCommit(ta, nullptr) != RC_OK) return false;
    (void)sql_AZUnlock(db, 5, 5, tree->pData->KAKT_AZ);
  }
  return true;
}

void KeyByCase(t_NdKVRRKAKT* tree, std::uint16_t head, const char* column, const std::string& az) {
  const tab_Column* c = gz_Column(*gz_HeadOf(head).module->table, column);
  for (t_NdKVRRTab* n = tree->pHeads[head]; n && c; n = n->pNext) {
    char* p = static_cast<char*>(n->pData) + c->offset;
    std::memset(p, 0, c->width + 1u);
    std::memcpy(p, az.data(), std::min<std::size_t>(az.size(), c->width));
  }
}

void Empty(std::int32_t db) {
  (void)sqlc_UseDb(db);
  (void)sqlc_ExecImmediate("DELETE FROM KVRRKAKT");
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h)
    (void)sqlc_ExecImmediate((std::string("DELETE FROM ") + gz_HeadOf(h).table).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const int cases = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  ::unsetenv("KX_TEST_PG");
  Store store;
  store.Open();
  if (store.db() < 0) return 1;
  Qef_Klasse::qef_SetBlobReadOnly(false);
  std::vector<t_NdKVRRKAKT*> trees;
  std::vector<std::string> numbers;
  for (int n = 1; n <= cases; ++n) {
    numbers.push_back(Az(n));
    t_NdKVRRKAKT* tree = gz_test::FullTree(numbers.back().c_str(), n);
    // The fixture's made-up keys of the two tables keyed without the case
    // number repeat after a few hundred cases: key them by the case.
    KeyByCase(tree, GZ_KVRRKFAA, "KFAA_NR", numbers.back());
    KeyByCase(tree, GZ_KVRRKFHA, "KFHA_STELLE_NR", numbers.back());
    trees.push_back(tree);
  }
  // The floor of the import: storing the trees.
  Empty(store.db());
  auto start = Clock::now();
  if (!StoreAll(store.db(), trees)) return 1;
  const double storeTime = Since(start);

  // The floor of the export: loading the cases.
  start = Clock::now();
  for (const std::string& az : numbers) {
    t_NdKVRRKAKT* tree = nullptr;
    if (qef_LoadCaseForExport(az.c_str(), &tree, Link(), false) != RC_OK) {
      std::fprintf(stderr, "loading %s failed\n", az.c_str());
      return 1;
    }
    gz_AZDelAZMemNode(tree, 0);
  }
  const double loadTime = Since(start);

  const std::filesystem::path file = store.dir() / "bench" / "x.qef";
  std::filesystem::create_directories(file.parent_path());
  start = Clock::now();
  std::FILE* f = std::fopen(file.c_str(), "w");
  Qef_Klasse q(true);
  for (const std::string& az : numbers) {
    t_NdKVRRKAKT* tree = nullptr;
    if (qef_LoadCaseForExport(az.c_str(), &tree, Link(), false) != RC_OK ||
        q.qef_Export(Link(), tree, qefTokCase(), f, file.c_str(), true) != RC_OK) {
      std::fprintf(stderr, "exporting %s failed\n", az.c_str());
      return 1;
    }
    gz_AZDelAZMemNode(tree, 0);
  }
  std::fclose(f);
  const double exportTime = Since(start);

  Empty(store.db());
  start = Clock::now();
  qef_ImportRun run(file.string(), 0, Link());
  if (run.ReadIndex() != RC_OK || run.ImportCases(numbers) != RC_OK) {
    std::fprintf(stderr, "import failed\n");
    return 1;
  }
  const double importTime = Since(start);

  std::printf("SQLite: %d full cases, %.1f MB exchange file\n", cases,
              static_cast<double>(std::filesystem::file_size(file)) / 1e6);
  std::printf("  export: %8.0f cases/s  (load alone %8.0f cases/s, ratio %.2f)\n", cases / exportTime,
              cases / loadTime, exportTime / loadTime);
  std::printf("  import: %8.0f cases/s  (store alone %8.0f cases/s, ratio %.2f)\n", cases / importTime,
              cases / storeTime, importTime / storeTime);
  for (t_NdKVRRKAKT* tree : trees) gz_AZDelAZMemNode(tree, 0);
  store.Close();
  return 0;
}
