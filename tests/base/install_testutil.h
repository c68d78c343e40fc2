// A throw-away installation for the start-up and configuration tests: a root
// folder with the system folder (KX_WINDIR), a TEMP folder and the program
// folder root/inst/A/B/EXE.W95. The environment, the current folder and the
// trace state are restored afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_tracefiles.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"

class TestInstallation {
 public:
  TestInstallation() {
    static int counter = 0;
    m_oldCwd = std::filesystem::current_path();
    m_root = std::filesystem::temp_directory_path() /
             ("kx_inst_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(WinDir());
    std::filesystem::create_directories(Temp());
    std::filesystem::create_directories(ProgramDir());
    for (const char* name : {"KX_WINDIR", "TEMP", "TMP", "KVR_TS"}) Save(name);
    ::setenv("KX_WINDIR", WinDir().c_str(), 1);
    ::setenv("TEMP", Temp().c_str(), 1);
    ::unsetenv("TMP");
    ::unsetenv("KVR_TS");
    ResetTrace();
    cv2_sPathExe = ProgramDir().string() + "/";
    ProgInfo.nStation = 0;
  }
  ~TestInstallation() {
    ResetTrace();
    std::filesystem::current_path(m_oldCwd);
    for (const auto& [name, value] : m_env) {
      if (value.has_value)
        ::setenv(name.c_str(), value.text.c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    cv2_sPathExe = String();
    cv2_bTerminalServer = false;
    std::filesystem::remove_all(m_root);
  }
  TestInstallation(const TestInstallation&) = delete;
  TestInstallation& operator=(const TestInstallation&) = delete;

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path WinDir() const { return m_root / "win"; }
  std::filesystem::path Temp() const { return m_root / "temp"; }
  std::filesystem::path ProgramDir() const { return m_root / "inst" / "A" / "B" / "EXE.W95"; }

  static void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  struct EnvValue {
    bool has_value;
    std::string text;
  };
  void Save(const char* name) {
    const char* v = std::getenv(name);
    m_env.emplace_back(name, EnvValue{v != nullptr, v != nullptr ? v : ""});
  }
  static void ResetTrace() {
    ut_TraceWord = 0;
    ut_MemTrace = 0;
    ut_MemTraceVerbose = 0;
    ut_MemTraceReport();  // with the flag clear: only dissolves the lists
    ut_SetMemReportFolder(nullptr);
    // Slots of earlier tests name folders that are gone: nothing is written.
    IN_SelectTraceFile(0);
    ut_SetTraceFile(nullptr);
    ut_QuietFlag = 1;
  }

  std::filesystem::path m_oldCwd;
  std::filesystem::path m_root;
  std::vector<std::pair<std::string, EnvValue>> m_env;
};
