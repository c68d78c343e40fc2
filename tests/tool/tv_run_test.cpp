// The tool on a scratch tree of made-up installations: the search, the
// installation test and the command list runs, checked by the files changed
// and the lines logged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tool/tv_service.h"
#include "tool/tv_tool.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : "<missing>";
}

const char* const kLanguageFile =
    "[Sprachen]\n01=Deutsch\n"
    "[Messages01]\n12=keine\n13=bearbeitet %s\n18=%d x %s\n19=ohne Variante %s\n20=ersetzt %s\n21=\" fehlt\"\n"
    "22=vorhanden %s\n23=nicht kopiert %s nach %s\n24=kopiert %s nach %s\n29=fremd %s\n31=\"Befehl \"\n"
    "38=Test\n39=\"Installation \"\n42=gestartet %s\n43=nicht gestartet %s\n44=laeuft %s\n45=nicht bestaetigt %s\n"
    "46=ausserhalb %s\n47=abgelehnt %s\n48=(Exit-Code %s)\n";

// A scratch tree: inst/ holds a good installation, one of a variant LAND
// does not allow, one with a wrong data version, a misplaced INI and a
// symbolic-link loop; elsewhere/ holds an installation outside the searched
// folder; tool/ is the tool folder.
class TvRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tolvik-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    setenv("KX_WINDIR", (dir / "win").c_str(), 1);
    fs::create_directories(dir / "win");
    good = dir / "inst" / "good";
    Install(good, "D", "D", 8);
    Install(dir / "inst" / "wrongvariant", "A", "D", 8);
    Install(dir / "inst" / "oldversion", "D", "D", 3);
    Install(dir / "elsewhere" / "planted", "D", "D", 8);
    Write(dir / "inst" / "junk" / "KVRCV2.INI", "[tbwin]\nTRANSBASE=" + good.string() + "/TRANSBAS\n");
    fs::create_directory_symlink("..", dir / "inst" / "junk" / "loop");
    fs::create_directory_symlink(good, dir / "inst" / "alias");
    Write(dir / "tool" / "Sprache.ini", kLanguageFile);
    Write(dir / "tool" / "jw.dll", "new");
    Write(dir / "tool" / "kvr-data.dll", "data");
    Write(dir / "victim.txt", "keep");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    unsetenv("KX_WINDIR");
  }

  static void Install(const fs::path& root, const std::string& c, const std::string& l, int dbVersion) {
    const fs::path exe = root / c / l / "EXE.W95";
    Write(exe / "KVRCV2.INI", "[tbwin]\nTRANSBASE=" + (root / "TRANSBAS").string() + "\n");
    Write(exe / "INX.DAT", "[" + root.string() + "/KUNDE]\nDB-Version=" + std::to_string(dbVersion) + "\n[" +
                               root.string() + "/DATEN]\nUpdate-LNr_Tech=5\n");
    fs::create_directories(root / "TRANSBAS");
  }

  // Writes TOLVIK.INI with the command sections and runs automatically,
  // confirming every installation found.
  void Run(const std::string& commands, bool confirmAll = true) {
    Write(dir / "tool" / "TOLVIK.INI", "[EXE]\nNAME=Test\nLAND=D-D\nDBSTAND=7-9\nTECHNR=>4\n[SEARCH]\n1=" +
                                           (dir / "inst").string() + "\n" + commands);
    tool = std::make_unique<Tolvik>(service, (dir / "tool").string());
    tool->confirm = [&](std::vector<TvInstallation>& found) {
      for (TvInstallation& at : found) {
        roots.insert(at.root);
        at.confirmed = confirmAll;
      }
    };
    tool->RunAutomatic();
    log = tool->Log();
  }

  fs::path Exe() const { return good / "D" / "D" / "EXE.W95"; }

  fs::path dir;
  fs::path good;
  // The machine's other programs stay out of the search: the process table
  // holds only what a test puts there.
  struct OwnProcesses : TvService {
    std::vector<std::string> RunningPrograms(const std::string&) override { return running; }
    std::vector<std::string> running;
  } service;
  std::unique_ptr<Tolvik> tool;
  std::set<std::string> roots;
  std::string log;
};

TEST_F(TvRun, SearchRecordsInstallationsWhereTheirIniLies) {
  Run("[SORT]\n");
  EXPECT_EQ(roots, (std::set<std::string>{good.string(), (dir / "inst" / "wrongvariant").string(),
                                          (dir / "inst" / "oldversion").string()}));
  EXPECT_NE(log.find("<<< 3 x KVRCV2.INI >>>"), std::string::npos) << log;
}

TEST_F(TvRun, SystemFolderIniCountsOnlyWhenItsTargetIsAnInstallation) {
  const fs::path planted = dir / "elsewhere" / "planted";
  Write(dir / "win" / "kvrcv2.ini", "[TBWIN]\nTRANSBASE=" + (planted / "TRANSBAS").string() + "\n");
  Run("[SORT]\n");
  EXPECT_EQ(roots.count(planted.string()), 1u);
  Write(dir / "win" / "kvrcv2.ini", "[TBWIN]\nTRANSBASE=" + (dir / "TRANSBAS").string() + "\n");
  roots.clear();
  Run("[SORT]\n");
  EXPECT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots.count(dir.string()), 0u);
}

TEST_F(TvRun, CommandListsChangeExactlyTheListedFiles) {
  struct Case {
    const char* id;
    std::vector<std::pair<std::string, std::string>> before;  // file below EXE.W95, content
    std::string commands;
    std::vector<std::pair<std::string, std::string>> after;   // file below EXE.W95, content or <missing>
    std::vector<std::string> lines;                           // expected in the log, @ is EXE.W95
  } cases[] = {
      {"copy a new file", {}, "[SORT]\n1=COPY1\n[COPY1]\n1=\\exe.w95\\jw.dll\n", {{"jw.dll", "new"}},
       {"Copy: kopiert jw.dll nach @/jw.dll"}},
      {"copy keeps an existing file", {{"jw.dll", "old"}}, "[SORT]\n1=COPY1\n[COPY1]\n1=\\exe.w95\\jw.dll\n",
       {{"jw.dll", "old"}}, {"Copy: vorhanden @/jw.dll"}},
      {"copy -d replaces", {{"jw.dll", "old"}}, "[SORT]\n1=COPY1\n[COPY1]\n1=\\exe.w95\\jw.dll -d\n",
       {{"jw.dll", "new"}}, {"Copy: ersetzt @/jw.dll\r\nCopy: kopiert jw.dll nach @/jw.dll"}},
      {"a name with -d is no switch", {}, "[SORT]\n1=COPY_DATA\n[COPY_DATA]\n1=\\exe.w95\\kvr-data.dll\n",
       {{"kvr-data.dll", "data"}}, {"Copy: kopiert kvr-data.dll nach @/kvr-data.dll"}},
      {"ren copies over the target", {{"a.ini", "A"}, {"b.ini", "B"}},
       "[SORT]\n1=REN1\n[REN1]\n1=\\exe.w95\\a.ini \\exe.w95\\b.ini\n", {{"a.ini", "A"}, {"b.ini", "A"}},
       {"Ren: kopiert @/a.ini nach @/b.ini"}},
      {"delete a file", {{"old.dll", "x"}}, "[SORT]\n1=DELETE1\n[DELETE1]\n1=\\exe.w95\\old.dll\n",
       {{"old.dll", "<missing>"}}, {"Delete: File @/old.dll gel\xF6scht."}},
      {"delete a missing file", {}, "[SORT]\n1=DELETE1\n[DELETE1]\n1=\\exe.w95\\none.dll\n", {},
       {"@/none.dll fehlt", "Delete: File @/none.dll nicht gel\xF6scht."}},
      {"delete never removes a folder", {{"sub/f.txt", "f"}}, "[SORT]\n1=DELETE1\n[DELETE1]\n1=\\exe.w95\\sub\n",
       {{"sub/f.txt", "f"}}, {"Delete: File @/sub nicht gel\xF6scht."}},
      {"commands run in SORT order", {{"a.ini", "A"}},
       "[SORT]\n1=REN1\n2=DELETE1\n4=COPY1\n[REN1]\n1=a.ini b.ini\n[DELETE1]\n1=a.ini\n[COPY1]\n1=jw.dll\n",
       {{"a.ini", "<missing>"}, {"b.ini", "A"}, {"jw.dll", "<missing>"}}, {"Befehl REN1", "Befehl DELETE1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    for (const auto& [file, text] : c.before) Write(Exe() / file, text);
    roots.clear();
    Run(c.commands);
    for (const auto& [file, text] : c.after) EXPECT_EQ(Read(Exe() / file), text);
    for (std::string line : c.lines) {
      for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, Exe().string());
      EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(Read(dir / "inst" / "oldversion" / "D" / "D" / "EXE.W95" / "jw.dll"), "<missing>");
    EXPECT_EQ(Read(dir / "inst" / "wrongvariant" / "A" / "D" / "EXE.W95" / "jw.dll"), "<missing>");
    for (const auto& [file, text] : c.before) fs::remove_all(Exe() / fs::path(file).begin()->string());
    for (const auto& [file, text] : c.after) fs::remove_all(Exe() / fs::path(file).begin()->string());
  }
}

TEST_F(TvRun, HostileListsAreRefusedAndChangeNothing) {
  fs::create_directories(dir / "outside");
  Write(dir / "outside" / "victim.txt", "keep");
  fs::create_directory_symlink(dir / "outside", Exe() / "link");
  struct Case {
    const char* id;
    std::string line;
    const char* logged;
  } cases[] = {
      {"upward path", "\\exe.w95\\..\\..\\..\\..\\..\\victim.txt", "abgelehnt"},
      {"absolute path outside", (dir / "victim.txt").string(), "ausserhalb"},
      {"through a symbolic link", "\\exe.w95\\link\\victim.txt", "ausserhalb"},
      {"the root itself", "\\transbas\\..", "abgelehnt"},
      {"switch without path", "-d", "abgelehnt"},
      {"drive letter", "c:\\victim.txt", "abgelehnt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Run("[SORT]\n1=DELETE1\n2=COPY1\n[DELETE1]\n1=" + c.line + "\n[COPY1]\n1=\\wintmp\\x " + c.line + " -d\n");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_GT(tool->Failures(), 0u);
    EXPECT_EQ(Read(dir / "victim.txt"), "keep");
    EXPECT_EQ(Read(dir / "outside" / "victim.txt"), "keep");
    EXPECT_TRUE(fs::is_directory(good / "TRANSBAS"));
  }
}

TEST_F(TvRun, OnlyConfirmedPassingInstallationsAreServed) {
  Run("[SORT]\n1=COPY1\n[COPY1]\n1=jw.dll\n", false);
  EXPECT_EQ(Read(Exe() / "jw.dll"), "<missing>");
  EXPECT_NE(log.find("nicht bestaetigt " + good.string()), std::string::npos) << log;
  EXPECT_TRUE(tool->Served().empty());

  const fs::path old = dir / "inst" / "oldversion";
  Run("[SORT]\n1=COPY1\n2=DELETE1\n3=COPY2\n[COPY1]\n1=jw.dll\n[DELETE1]\n1=KVRCV2.INI\n[COPY2]\n1=" +
      (old / "new" / "jw.dll").string() + "\n");
  EXPECT_EQ(tool->Served(), std::vector<std::string>{good.string()});
  EXPECT_FALSE(fs::exists(old / "new"));
  EXPECT_NE(log.find("ausserhalb " + (old / "new" / "jw.dll").string()), std::string::npos);
  EXPECT_NE(log.find("<< Test DBSTAND >>\n" + old.string() + "/D/D/EXE.W95/"), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(old / "D" / "D" / "EXE.W95" / "KVRCV2.INI"));
  EXPECT_NE(log.find("fremd " + (dir / "inst" / "wrongvariant" / "A" / "D").string()), std::string::npos);
  EXPECT_NE(log.find("bearbeitet " + good.string() + ";  "), std::string::npos);
}

TEST_F(TvRun, MissingIndexFileFailsAllThreeTests) {
  fs::remove(Exe() / "INX.DAT");
  Run("[SORT]\n1=COPY1\n[COPY1]\n1=jw.dll\n");
  const std::string where = ">>\n" + Exe().string() + "/";
  for (const char* what : {"INX.DAT", "DBSTAND", "TECHNR"})
    EXPECT_NE(log.find(std::string("<< Test ") + what + " " + where), std::string::npos) << what << log;
  EXPECT_EQ(Read(Exe() / "jw.dll"), "<missing>");
}

TEST_F(TvRun, StartedProgramsRunFromWordsAndFailuresAreLogged) {
  Write(Exe() / "ok.sh", "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$(pwd)\" > out.txt\n");
  Write(Exe() / "fail.sh", "#!/bin/sh\nexit 3\n");
  fs::permissions(Exe() / "ok.sh", fs::perms::owner_all);
  fs::permissions(Exe() / "fail.sh", fs::perms::owner_all);
  Run("[SORT]\n1=START1\n[START1]\n1=\\exe.w95\\ok.sh Hello;touch_x\n2=\\exe.w95\\fail.sh\n3=\\exe.w95\\none.sh\n");
  EXPECT_EQ(Read(Exe() / "out.txt"), "Hello;touch_x|" + Exe().string());
  EXPECT_FALSE(fs::exists(Exe() / "touch_x"));
  EXPECT_NE(log.find("Start: gestartet " + Exe().string() + "/ok.sh Hello;touch_x (Exit-Code 0)"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Start: nicht gestartet " + Exe().string() + "/fail.sh (Exit-Code 3)"), std::string::npos);
  EXPECT_NE(log.find("Start: nicht gestartet " + Exe().string() + "/none.sh ("), std::string::npos);
  EXPECT_EQ(tool->Failures(), 2u + 2u);  // the two failed programs, the old version's two tests
}

TEST_F(TvRun, ManualRunServesTheChosenInstallation) {
  Write(dir / "tool" / "TOLVIK.INI",
        "[EXE]\nLAND=D-D\nDBSTAND=8\nTECHNR=5\n[SORT]\n1=COPY1\n[COPY1]\n1=\\exe.w95\\jw.dll\n");
  Tolvik manual(service, (dir / "tool").string());
  EXPECT_TRUE(manual.RunManual(Exe().string()));
  EXPECT_EQ(Read(Exe() / "jw.dll"), "new");
  EXPECT_FALSE(manual.RunManual((dir / "elsewhere").string()));
  EXPECT_TRUE(manual.Served().empty());

  const std::string report = (dir / "report.txt").string();
  std::string error;
  ASSERT_TRUE(manual.SaveReport(report, &error));
  EXPECT_EQ(Read(report), manual.Log() + "\r\n");
  EXPECT_FALSE(manual.SaveReport((dir / "none" / "r.txt").string(), &error));
  EXPECT_EQ(error, (dir / "none" / "r.txt").string() + " konnte nicht ge\xF6" "ffnet werden.");
}

TEST_F(TvRun, StoppedRunLeavesNothingForTheManualRun) {
  Write(dir / "tool" / "TOLVIK.INI", "[EXE]\nLAND=D-D\nDBSTAND=8\nTECHNR=5\n[SEARCH]\n1=" + (dir / "inst").string() +
                                         "\n[SORT]\n1=COPY1\n[COPY1]\n1=\\exe.w95\\jw.dll\n");
  Tolvik tool(service, (dir / "tool").string());
  // Esc while the technician confirms: the run stops before its commands.
  tool.confirm = [&](std::vector<TvInstallation>& found) {
    for (TvInstallation& at : found) at.confirmed = true;
    tool.Cancel();
  };
  tool.RunAutomatic();
  EXPECT_EQ(Read(Exe() / "jw.dll"), "<missing>");
  EXPECT_EQ(tool.Installations().size(), 3u);
  const fs::path other = dir / "inst" / "oldversion";
  Write(other / "D" / "D" / "EXE.W95" / "INX.DAT", "[" + other.string() + "/KUNDE]\nDB-Version=8\n[" +
                                                       other.string() + "/DATEN]\nUpdate-LNr_Tech=5\n");
  EXPECT_TRUE(tool.RunManual(other.string()));
  EXPECT_EQ(tool.Served(), std::vector<std::string>{other.string()});
  EXPECT_EQ(Read(Exe() / "jw.dll"), "<missing>");
}

TEST_F(TvRun, MissingConfigurationOffersNoRun) {
  Tolvik tool(service, (dir / "tool").string());
  EXPECT_EQ(tool.Config().buttons, TvButtonMode::NoIni);
  tool.RunAutomatic();
  EXPECT_FALSE(tool.RunManual(Exe().string()));
  EXPECT_EQ(Read(Exe() / "jw.dll"), "<missing>");
}

}  // namespace
