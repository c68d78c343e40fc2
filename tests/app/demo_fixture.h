// A demo installation in a temporary folder (the demo tool makes one per test
// program, which each test copies), and runs of the program on it as the
// calling program would start it. On the
// PostgreSQL run (tests/pg/kxt_db.h) both databases are made on the test
// server and the main INI names them, as a shared installation does.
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

#include "base/in_ini.h"
#include "tests/pg/kxt_db.h"

class DemoInstallation {
 public:
  // How an installation is made: a copy of one that the demo tool makes once
  // per test program (the same files and rows, quickly), or by the demo tool
  // itself (for tests of what the making leaves behind).
  enum class Made { Copied, Fresh };

  explicit DemoInstallation(Made how = Made::Copied) {
    static int counter = 0;
    const std::string id = std::to_string(::getpid()) + "_" + std::to_string(++counter);
    m_root = std::filesystem::temp_directory_path() / ("kx_demo_" + id);
    MakeOwnFolders(m_root);
    if (kxt_OnPostgres()) {
      m_customerDb = "kxd_" + id + "_k";
      m_referenceDb = "kxd_" + id + "_r";
    }
    if (how == Made::Fresh) {
      const Result made = Create(m_root, m_customerDb, m_referenceDb);
      EXPECT_EQ(made.exitCode, 0) << made.err;
    } else {
      CopyTemplate();
    }
    OwnProgramFile();
  }
  ~DemoInstallation() {
    RemoveInstallation(m_root, m_customerDb, m_referenceDb);
  }
  DemoInstallation(const DemoInstallation&) = delete;
  DemoInstallation& operator=(const DemoInstallation&) = delete;

  struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
  };

  const std::filesystem::path& Root() const { return m_root; }
  std::filesystem::path ProgramDir() const { return m_root / "D" / "D" / "EXE.W95"; }
  std::filesystem::path TbwinIni() const { return m_root / "TRANSBAS" / "TBWIN.INI"; }
  // The customer database's location for the database client.
  std::string CustomerLocation() const {
    if (kxt_OnPostgres()) return std::string(std::getenv("KX_TEST_PG")) + " dbname=" + m_customerDb;
    return "sqlite:" + (m_root / "DB" / "D__DISK.db").string();
  }
  // Runs statements on the customer database past the program; true on success.
  bool RunOnCustomerDb(const std::string& text) const {
    if (kxt_OnPostgres()) {
      std::string error;
      const bool ok = kxt_RunOnServer(CustomerLocation(), text, &error);
      EXPECT_TRUE(ok) << error;
      return ok;
    }
    return Shell("sqlite3 " + (m_root / "DB" / "D__DISK.db").string() + " '" + text + "'").exitCode == 0;
  }
  // Makes the customer database go missing: its file, or the main INI names
  // a database that the server has not.
  bool LoseCustomerDb() const {
    const std::filesystem::path ini = ProgramDir() / "KVRCV2.INI";
    if (kxt_OnPostgres()) return IN_WritePrivateProfileString("DATABASE", "CustomerDb", "kxt_fehlt", ini.c_str());
    return std::filesystem::remove(m_root / "DB" / "D__DISK.db");
  }
  std::filesystem::path TraceFile() const { return m_root / "D" / "D" / "TMP" / "001" / "KX_PRG.TXT"; }

  // Logs the user on and gives the hand-over block for the program (lines
  // "NAME=value"); empty when the logon was refused.
  std::string Logon(const std::string& login = "DEMO", const std::string& password = "demo") {
    const Result r = Shell(Tool() + " logon " + m_root.string() + " '" + login + "' '" + password + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? r.out : std::string();
  }
  Result Logoff(const std::string& login = "DEMO") {
    return Shell(Tool() + " logoff " + m_root.string() + " '" + login + "'");
  }

  // The value of one name of a hand-over block.
  static std::string Value(const std::string& block, const std::string& name) {
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, name.size() + 1, name + "=") == 0) return line.substr(name.size() + 1);
    return std::string();
  }
  // The block with one name's value replaced (or the line added).
  static std::string With(const std::string& block, const std::string& name, const std::string& value) {
    std::istringstream in(block);
    std::string out;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
      if (line.compare(0, name.size() + 1, name + "=") == 0) {
        line = name + "=" + value;
        found = true;
      }
      out += line + "\n";
    }
    return found ? out : out + name + "=" + value + "\n";
  }

  // Puts the block into this process's environment, for a program run in
  // the test's own process.
  static void HandOverInProcess(const std::string& block) {
    std::istringstream in(block);
    for (std::string line; std::getline(in, line);) {
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) ::setenv(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(), 1);
    }
  }

  // How the block reaches the program.
  enum class HandOver { Descriptor, Environment, None };

  // Runs the program from its folder without a display; the block goes on
  // descriptor 3 or into the environment, from a file only the owner reads.
  Result RunKx(const std::vector<std::string>& args, const std::string& block = std::string(),
               HandOver how = HandOver::Descriptor) {
    const std::filesystem::path file = m_root.string() + ".handover";
    {
      std::ofstream out(file);
      out << block;
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string command = "cd " + ProgramDir().string() + " && ";
    if (how == HandOver::Environment) command += "set -a && . " + file.string() + " && set +a && ";
    command += "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM KX_WINDIR=" + (m_root / "win").string();
    if (how == HandOver::Descriptor) command += " KX_HANDOVER_FD=3";
    command += " ./kx";
    for (const std::string& a : args) command += " '" + a + "'";
    if (how == HandOver::Descriptor) command += " 3<" + file.string();
    const Result r = Shell(command);
    std::filesystem::remove(file);
    return r;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs a command of the installation's programs. They get a semaphore
  // folder and temporary folders of the installation's own, so that kx runs
  // of other tests or of a user on the machine neither see nor change what
  // these runs make there.
  Result Shell(const std::string& command) const { return ShellIn(m_root, command); }

 private:
  static std::string Tool() { return KX_BINARY_DIR "/demo/kx_demo"; }
  static std::filesystem::path RunFolder(const std::filesystem::path& root) { return root.string() + ".run"; }
  static std::filesystem::path TempFolder(const std::filesystem::path& root) { return root.string() + ".tmp"; }
  std::filesystem::path RunFolder() const { return RunFolder(m_root); }
  std::filesystem::path TempFolder() const { return TempFolder(m_root); }

  static Result ShellIn(const std::filesystem::path& root, const std::string& command) {
    const std::filesystem::path out = root.string() + ".out";
    const std::filesystem::path err = root.string() + ".err";
    const std::string own = "export XDG_RUNTIME_DIR='" + RunFolder(root).string() + "' TMPDIR='" +
                            TempFolder(root).string() + "' TMP='" + TempFolder(root).string() + "' TEMP='" +
                            TempFolder(root).string() + "' && ";
    const int status = std::system((own + command + " >" + out.string() + " 2>" + err.string()).c_str());
    Result r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(out);
    r.err = Read(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }

  // The run and temporary folders of an installation, empty and the owner's only.
  static void MakeOwnFolders(const std::filesystem::path& root) {
    std::filesystem::remove_all(root);
    for (const std::filesystem::path& own : {RunFolder(root), TempFolder(root)}) {
      std::filesystem::remove_all(own);
      std::filesystem::create_directory(own);
      std::filesystem::permissions(own, std::filesystem::perms::owner_all);
    }
  }

  // The demo tool makes the installation in root; on the PostgreSQL run its
  // two databases are made on the test server under the given names.
  static Result Create(const std::filesystem::path& root, const std::string& customerDb,
                       const std::string& referenceDb) {
    std::string command = Tool() + " create " + root.string() + " " + KX_SOURCE_DIR "/resources/kx_de " +
                          KX_BINARY_DIR "/programs/kx";
    if (kxt_OnPostgres()) {
      const t_KxtServer server = kxt_Server();
      for (const std::string& db : {customerDb, referenceDb}) kxt_DropServerDatabase(db);  // left by a crash
      command += " '" + server.host + "' '" + server.port + "' '" + server.user + "' " + customerDb + " " +
                 referenceDb;
    }
    return ShellIn(root, command);
  }

  static void RemoveInstallation(const std::filesystem::path& root, const std::string& customerDb,
                                 const std::string& referenceDb) {
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(RunFolder(root));
    std::filesystem::remove_all(TempFolder(root));
    kxt_DropServerDatabase(customerDb);
    kxt_DropServerDatabase(referenceDb);
  }

  // The installation that the demo tool makes once per test program, at the
  // first need; removed when the program ends.
  struct Template {
    Template() {
      const std::string id = std::to_string(::getpid()) + "_t";
      root = std::filesystem::temp_directory_path() / ("kx_demo_" + id);
      MakeOwnFolders(root);
      if (kxt_OnPostgres()) {
        customerDb = "kxd_" + id + "_k";
        referenceDb = "kxd_" + id + "_r";
      }
      const Result made = Create(root, customerDb, referenceDb);
      error = made.exitCode == 0 ? std::string() : "the demo tool failed: " + made.err;
    }
    ~Template() { RemoveInstallation(root, customerDb, referenceDb); }
    std::filesystem::path root;
    std::string customerDb;
    std::string referenceDb;
    std::string error;  // empty when the template was made
  };

  // A copy of the template: its folder with the links as they are, the two
  // files that name the installation's folder and databases rewritten for
  // this one, and on the PostgreSQL run copies of its two databases.
  void CopyTemplate() {
    static const Template made;
    ASSERT_EQ(made.error, "");
    std::error_code ec;
    std::filesystem::copy(made.root, m_root,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, ec);
    ASSERT_FALSE(ec) << ec.message();
    for (const std::filesystem::path& file : {ProgramDir() / "KVRCV2.INI", ProgramDir() / "INX.DAT"}) {
      std::string text = Read(file);
      Replace(&text, made.root.string(), m_root.string());
      if (kxt_OnPostgres()) {
        Replace(&text, made.customerDb, m_customerDb);
        Replace(&text, made.referenceDb, m_referenceDb);
      }
      std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    if (!kxt_OnPostgres()) return;
    std::string error;
    ASSERT_TRUE(kxt_CopyServerDatabase(made.customerDb, m_customerDb, &error)) << error;
    ASSERT_TRUE(kxt_CopyServerDatabase(made.referenceDb, m_referenceDb, &error)) << error;
  }

  static void Replace(std::string* text, const std::string& from, const std::string& to) {
    for (std::size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
      text->replace(at, from.size(), to);
  }

  // The program names its trace file after the number of processes of its
  // program file that run. The installation's program becomes a file of its
  // own (a hard link in place of the demo tool's symbolic link), so that kx
  // runs of other tests or a ./run elsewhere do not count.
  void OwnProgramFile() const {
    const std::filesystem::path program = ProgramDir() / "kx";
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(program, ec);
    if (ec) return;
    std::filesystem::remove(program, ec);
    std::filesystem::create_hard_link(target, program, ec);
    if (ec) std::filesystem::copy_file(target, program, ec);  // another file system: a copy, never a link
  }
  std::filesystem::path m_root;
  std::string m_customerDb;  // the server's databases (PostgreSQL run)
  std::string m_referenceDb;
};
