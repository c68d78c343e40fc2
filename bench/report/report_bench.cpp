// A list of 50 pages (header, page footer, table with header lines and
// 1,700 rows) through the report engine's page loop to a PDF file, against
// the floor of drawing the same row texts page by page on the PDF printer
// without any layout. Counters: pages per second and the process's peak
// memory (resident set, MiB) after the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/report/rpt_job.h"
#include "platform/report/rpt_print.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_printer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 1700;     // 34 rows a page in the layout: 50 pages
constexpr int kRowsPerPage = 34;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("kx_bench_report_" + std::to_string(::getpid()));
    fs::create_directories(f);
    std::ofstream(f / "liste.lst")
        << "[Project]\n{\nType=List\n}\n"
           "[PageHeader]\n{\n[Text]\n{\nX=20000\nY=10000\nText=Bestandsliste {Firma}\n}\n}\n"
           "[PageFooter]\n{\n[Text]\n{\nX=20000\nY=280000\nText=Seite {Page}\n}\n}\n"
           "[Table]\n{\nX=20000\nY=25000\nWidth=170000\nHeight=243000\n"
           "[Header]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText=Nummer\nWidth=30000\n}\n[Column]\n{\n"
           "Text=Fahrzeug\nWidth=100000\n}\n[Column]\n{\nText=Preis\nWidth=40000\nAlign=2\n}\n}\n}\n}\n"
           "[Body]\n{\n[Line]\n{\n[Columns]\n{\n[Column]\n{\nText={Nr}\nWidth=30000\n}\n[Column]\n{\n"
           "Text={Typ}\nWidth=100000\n}\n[Column]\n{\nText={Preis}\nWidth=40000\nAlign=2\n}\n}\n}\n}\n}\n";
    return f;
  }();
  return folder;
}

double PeakMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void EngineList(benchmark::State& state) {
  const std::int32_t job = rpt_JobOpen(1);
  int pages = 0;
  for (auto _ : state) {
    rpt_PrintStart(job, RPT_PROJECT_LIST, (Folder() / "liste.lst").string(), RPT_PRINT_EXPORT);
    rpt_DefineVariable(job, "Firma", "Autohaus", RPT_TYPE_TEXT);
    rpt_Print(job);
    for (int r = 1; r <= kRows; ++r) {
      rpt_DefineField(job, "Nr", std::to_string(r), RPT_TYPE_TEXT);
      rpt_DefineField(job, "Typ", "Kombi 2.0 TDI Typ " + std::to_string(r), RPT_TYPE_TEXT);
      rpt_DefineField(job, "Preis", std::to_string(10000 + r) + ",00", RPT_TYPE_TEXT);
      if (rpt_PrintFields(job) == RPT_WRN_PAGEFULL) {
        rpt_Print(job);
        rpt_PrintFields(job);
      }
    }
    while (rpt_PrintFieldsEnd(job) == RPT_WRN_PAGEFULL) {
    }
    rpt_PrintEnd(job);
    pages = rpt_GetPageCount(job);
    if (rpt_PrintToPdf(job, (Folder() / "engine.pdf").string(), "Liste") != 0) state.SkipWithError("PDF failed");
  }
  rpt_JobClose(job);
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(pages * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = PeakMiB();
}

void RawPrinter(benchmark::State& state) {
  int pages = 0;
  for (auto _ : state) {
    Printer printer{String(UI_PDF_PRINTER)};
    printer.SetPrintFile((Folder() / "raw.pdf").string());
    printer.StartJob(String("Liste"));
    printer.SetFont(Font{}, Size{0, 35});
    pages = 0;
    for (int r = 1; r <= kRows; ++r) {
      if ((r - 1) % kRowsPerPage == 0) {
        if (r > 1) printer.EndPage();
        printer.StartPage();
        ++pages;
      }
      const std::int32_t y = 250 + ((r - 1) % kRowsPerPage) * 70;
      printer.DrawText(Point{200, y}, String(std::to_string(r)));
      printer.DrawText(Point{500, y}, String("Kombi 2.0 TDI Typ " + std::to_string(r)));
      printer.DrawText(Point{1500, y}, String(std::to_string(10000 + r) + ",00"));
    }
    printer.EndPage();
    if (!printer.EndJob()) state.SkipWithError("PDF failed");
  }
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(pages * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_MiB"] = PeakMiB();
}

}  // namespace

BENCHMARK(RawPrinter)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  static char name[] = "kx_bench_report";
  static char* args[] = {name, nullptr};
  Application app(1, args);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Folder());
  return 0;
}
