// Helpers of the trace and error tests: a fresh folder per test with the
// trace file in it, and the trace lines split into their columns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "tests/kxt_trace.h"

// A fresh folder and trace file; clears the trace and memory-trace state
// before and after the test.
class TraceFolder {
 public:
  TraceFolder() {
    static int counter = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("kx_trace_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    m_trace = (m_dir / "trace.txt").string();
    Reset(1);
    ut_SetTraceFile(m_trace.c_str());
  }
  ~TraceFolder() {
    Reset(0);
    std::filesystem::remove_all(m_dir);
  }
  TraceFolder(const TraceFolder&) = delete;
  TraceFolder& operator=(const TraceFolder&) = delete;

  const std::filesystem::path& Dir() const { return m_dir; }
  const std::string& TraceFile() const { return m_trace; }

  // The raw lines of a file (empty when it does not exist).
  static std::vector<std::string> RawLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // The trace lines, split; a line that does not have the trace format fails.
  std::vector<TraceLine> Lines() const { return kxt_TraceLines(RawLines(m_trace)); }

 private:
  // Program defaults, but boxes kept quiet during a test unless it asks.
  static void Reset(std::int16_t quiet) {
    ut_SetTraceFile(nullptr);
    ut_MemTrace = 0;
    ut_MemTraceReport();  // with the flag clear: only dissolves the lists
    ut_SetMemReportFolder(nullptr);
    ut_TraceWord = 0;
    ut_MemTraceVerbose = 0;
    ut_OutOfMemory = 0;
    ut_QuietFlag = quiet;
    ut_SetLastErrorText("");
  }

  std::filesystem::path m_dir;
  std::string m_trace;
};
