// 20 pages of a text-block template: a page header with the page number, a
// page footer, a TAB table of 800 rows with three columns, a condition per
// row and a page feed every 40 rows, all from one label loop. The floor
// draws the same row texts into a page model without interpreting anything.
// Counters: pages per second, and the interpreter's time against the floor.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/tools/resstr.h"
#include "print/tb_process.h"

namespace {

constexpr int kRows = 800;
constexpr int kRowsPerPage = 40;

const std::string& Template() {
  static const std::string t =
      "[.kopf]Angebot 4711 Seite [!$seite][.kopfende]@\n"
      "[.fuss]Autohaus Beispiel, Musterstrasse 1[.fussende]@\n"
      "[:i=0][:k=0][.tab 30,90,-160]@\n"
      "[.marke zeile][:i=$i+1][:k=$k+1]@\n"
      "Pos [!$i]~Artikel [!\"A\"+$i]~[(,2)!$i*12.5]\n"
      "[#1 $k<40||$i>=800]\n"
      "[.neueseite][:k=0]\n"
      "[#zeile $i<800]@\n"
      "[.endtab]Ende";
  return t;
}

bool Quiet(void*, const TvMessage&, bool) { return false; }

void Setup() {
  static const bool done = [] {
    std::string error;
    res_LoadResourceLibrary(std::string(KX_SOURCE_DIR) + "/resources/kx_de", &error);
    TvEnvironment env;
    env.boxHook = Quiet;
    tv_SetEnvironment(env);
    return true;
  }();
  (void)done;
}

void BM_Template(benchmark::State& state) {
  Setup();
  static const TvFixedMetrics metrics;
  std::size_t pages = 0;
  for (auto _ : state) {
    TvPageModel model(2100, 2970, &metrics);
    TvRunRequest q;
    q.text = &Template();
    q.name = "BENCH";
    q.caseNo = "B1";
    q.area.device = &model;
    if (TvProcessText(q) != RC_OK) state.SkipWithError("the template failed");
    pages = model.Pages().size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pages_per_s"] =
      benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Floor(benchmark::State& state) {
  static const TvFixedMetrics metrics;
  TvFont font;
  for (auto _ : state) {
    TvPageModel model(2100, 2970, &metrics);
    for (int i = 1; i <= kRows; ++i) {
      if ((i - 1) % kRowsPerPage == 0) {
        model.EndPage();
        model.StartPage();
        model.DrawText(200, 200, "Angebot 4711 Seite " + std::to_string((i - 1) / kRowsPerPage + 1), font);
        model.DrawText(200, 2700, "Autohaus Beispiel, Musterstrasse 1", font);
      }
      const std::int32_t y = 250 + ((i - 1) % kRowsPerPage) * 50;
      model.DrawText(200, y, "Pos " + std::to_string(i), font);
      model.DrawText(500, y, "Artikel A" + std::to_string(i), font);
      model.DrawText(1500, y, std::to_string(i * 12.5), font);
    }
    benchmark::DoNotOptimize(model.Pages().size());
  }
  state.counters["pages_per_s"] = benchmark::Counter(20.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Template)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
