// The start-up's read of the data medium's information file at its largest
// (32,767 database files and as many text lines), with a configuration that
// names a source path for the first 50 files (moved by the first read, kept
// by the later ones), against the floor of reading
// the same bytes and splitting them into lines. The read must stay well
// under a second; the ratio to the floor shows how close it runs to it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "base/c_infoini.h"
#include "base/cv2_globals.h"
#include "platform/os/os_ini.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 32767;

struct Files {
  Files() {
    folder = fs::temp_directory_path() / ("kx_bench_infoini_" + std::to_string(getpid()));
    fs::create_directories(folder);
    info = (folder / "info_D.ini").string();
    tbwin = (folder / "TBWIN.INI").string();
    std::ofstream out(info);
    out << "[CD_INFO]\nSystem=KX\nName=Referenzdaten\nLand=D\nSprache=D\nCdNr=117\nJahr=2026\nMonat=11\n"
           "TechNr=42\nDatenNr=7\n\n[CD_ROMFILES]\n";
    for (int i = 0; i < kEntries; ++i)
      out << i << "=" << i % 97 << " | " << 1000 + i << " | 05.11.2026 14:30:00 | DATA\\D" << i << ".ROM | 1\n";
    out << "\n[MEDIA_INFO]\n";
    for (int i = 1; i <= kEntries; ++i) out << i << "=Zeile " << i << "\n";
    out << "Typ=DVD\n";
    std::ofstream config(tbwin);
    config << "[TBCV2]\n";
    char key[32];
    for (int i = 0; i < 50; ++i) {
      std::snprintf(key, sizeof key, "rfile%03d_source", i);
      config << key << "=" << folder.string() << "/OLD/\n";
    }
  }
  ~Files() { fs::remove_all(folder); }
  fs::path folder;
  std::string info, tbwin;
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_ReadInfoFile(benchmark::State& state) {
  cv2_sTbwinIni = TheFiles().tbwin.c_str();
  for (auto _ : state) {
    c_InfoIni ini(TheFiles().info.c_str());
    if (ini.GetFileCount() != kEntries || ini.GetTextCount() != kEntries) state.SkipWithError("entries missing");
    benchmark::DoNotOptimize(ini.GetFileSize(kEntries - 1));
  }
}
BENCHMARK(BM_ReadInfoFile)->Unit(benchmark::kMillisecond);

// The part of the read that takes the file's text apart.
void BM_LoadValues(benchmark::State& state) {
  for (auto _ : state) {
    OsIniSnapshot values;
    benchmark::DoNotOptimize(values.Load(TheFiles().info));
  }
}
BENCHMARK(BM_LoadValues)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes read and split into lines, nothing parsed.
void BM_FloorReadLines(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(TheFiles().info);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) lines += line.size() > 0;
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_FloorReadLines)->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    const auto it = m_times.find(name);
    return it == m_times.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double read = reporter.Time("BM_ReadInfoFile"), floor = reporter.Time("BM_FloorReadLines");
  if (read > 0 && floor > 0) std::printf("information file read: %.1f ms, %.1f times the floor\n", read, read / floor);
  return 0;
}
