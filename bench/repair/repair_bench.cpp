// A repair list of 100 positions (the repair world's positions with every
// repair code their logic has) through the calculation kernel in list mode:
// prints the time per run (best of the rounds), runs per second and the
// share of the run spent in the reference reads (the same lookups made
// directly, without building lines), against the goal of 5 ms a run.
//
//   kx_bench_repair [runs [rounds]]   (default 200 runs, 3 rounds)
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "repair/skl_context.h"
#include "repair/skl_dvn.h"
#include "repair/skl_logik.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tests/repair/repair_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
int g_runs = 200;
int g_rounds = 3;

class KernelBench : public RepairDb {};

std::vector<t_TestPos> HundredPositions() {
  std::vector<t_TestPos> positions;
  for (std::size_t i = 0; positions.size() < 100; ++i) {
    const t_DemoRepairPos& p = demo_RepairPos(i);
    const char rc = "ELI"[(i / demo_RepairPosCount()) % 3];
    if ((rc == 'L' && p.awPaint <= 0) || (rc == 'I' && p.awRepair <= 0)) continue;
    positions.push_back({p.dvn, rc});
  }
  return positions;
}

TEST_F(KernelBench, HundredPositionRun) {
  const std::vector<t_TestPos> positions = HundredPositions();
  std::size_t lines = 0;
  // Mode 0 takes and releases the delta-update lock in the shared INI file
  // (two synced writes a run); mode 1, the nested run, works under the outer
  // run's lock.
  const auto time = [&](std::int16_t mode) {
    double best = 1e9;
    for (int round = 0; round < g_rounds; ++round) {
      std::vector<t_NdKVRRKAKT*> trees;
      for (int i = 0; i < g_runs; ++i) trees.push_back(Order(positions));
      const auto start = Clock::now();
      for (t_NdKVRRKAKT* tree : trees) EXPECT_EQ(skl_IListe_Main(tree, &options_, mode), RC_OK) << skl_GetErrText();
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / g_runs);
      lines = Rows(trees[0], 20).size() + Rows(trees[0], 30).size() + Rows(trees[0], 35).size();
      for (t_NdKVRRKAKT* tree : trees) Free(tree);
    }
    return best;
  };
  const double best = time(0);
  const double unlocked = time(1);
  // The reference reads alone: the same logic lookups, each run on a fresh
  // context (the lookups of one run are kept for that run).
  double reads = 1e9;
  for (int round = 0; round < g_rounds; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < g_runs; ++i) {
      t_SklContext context;
      context.dbRef = db_;
      context.fza = kDemoRepairKind;
      context.hst = types_[0].make;
      context.ht = types_[0].mainType;
      context.ut = 1;
      g_pSklContext = &context;
      g_sklRunOk = 1;
      // Work items by branch, then the items of every work item.
      for (const char step : {'E', 'L', 'A'}) {
        t_SklDvnArray array;
        for (const t_TestPos& p : positions) {
          t_SklDvn d;
          d.dvn = p.dvn;
          d.rc = p.rc;
          ASSERT_EQ(skl_AppendDVN(&array, d), RC_OK);
        }
        ASSERT_EQ(skl_GetHUA(&array, step), RC_OK);
        for (const t_SklDvn& d : array.items) {
          std::vector<t_SklPart> parts;
          std::vector<t_SklWork> work;
          std::string text;
          ASSERT_EQ(skl_DvnText(d.dvn, &text), RC_OK);
          if (step == 'E') ASSERT_EQ(skl_HoleTeile(d.hua2, &parts), RC_OK);
          if (step == 'L') ASSERT_EQ(skl_HoleLack(d.hua2, &work), RC_OK);
          if (step == 'A') ASSERT_EQ(skl_HoleArbeit(d.hua2, &work), RC_OK);
        }
      }
      g_pSklContext = nullptr;
    }
    reads = std::min(reads, std::chrono::duration<double>(Clock::now() - start).count() / g_runs);
  }
  std::printf("kernel run, 100 positions, %zu lines: %.3f ms a run, %.0f runs/s (goal < 5 ms)\n", lines,
              best * 1e3, 1 / best);
  std::printf("without the delta-update lock: %.3f ms a run\n", unlocked * 1e3);
  std::printf("reference reads alone: %.3f ms a run; kernel / reads = %.2f\n", reads * 1e3, unlocked / reads);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) g_runs = std::max(1, std::atoi(argv[1]));
  if (argc > 2) g_rounds = std::max(1, std::atoi(argv[2]));
  return RUN_ALL_TESTS();
}
