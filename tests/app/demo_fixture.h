// A demo installation made by the demo tool in a temporary folder, and runs
// of the program on it as the calling program would start it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class DemoInstallation {
 public:
  DemoInstallation() {
    static int counter = 0;
    m_root = std::filesystem::temp_directory_path() /
             ("kx_demo_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(m_root);
    const Result made = Shell(Tool() + " create " + m_root.string() + " " + KX_SOURCE_DIR "/resources/kx_de " +
                              KX_BINARY_DIR "/programs/kx");
    EXPECT_EQ(made.exitCode, 0) << made.err;
  }
  ~DemoInstallation() { std::filesystem::remove_all(m_root); }
  DemoInstallation(const DemoInstallation&) = delete;
  DemoInstallation& operator=(const DemoInstallation&) = delete;

  struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
  };

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path ProgramDir() const { return m_root / "KX" / "EXE.W95"; }
  std::filesystem::path TbwinIni() const { return m_root / "TRANSBAS" / "TBWIN.INI"; }
  std::filesystem::path CustomerDb() const { return m_root / "DB" / "D__DISK.db"; }
  std::filesystem::path TraceFile() const { return m_root / "KX" / "TMP" / "001" / "KX_PRG.TXT"; }

  // Logs the user on and gives the five values handed to the program.
  std::vector<std::string> Logon(const std::string& login = "DEMO", const std::string& password = "demo") {
    const Result r = Shell(Tool() + " logon " + m_root.string() + " " + login + " " + password);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> values;
    std::istringstream in(r.out);
    for (std::string v; in >> v;) values.push_back(v);
    return values;
  }

  // Runs the program from its folder without a display.
  Result RunKx(const std::vector<std::string>& args) {
    std::string command = "cd " + ProgramDir().string() +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KX_WINDIR=" +
                          (m_root / "win").string() + " ./kx";
    for (const std::string& a : args) command += " '" + a + "'";
    return Shell(command);
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  Result Shell(const std::string& command) const {
    const std::filesystem::path out = m_root.string() + ".out";
    const std::filesystem::path err = m_root.string() + ".err";
    const int status = std::system((command + " >" + out.string() + " 2>" + err.string()).c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(out);
    r.err = Read(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }

 private:
  static std::string Tool() { return KX_BINARY_DIR "/demo/kx_demo"; }
  std::filesystem::path m_root;
};
