#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/in_tracefiles.h"
#include "base/sb_scramble.h"
#include "base/ut_init.h"
#include "base/ut_trace.h"
#include "tests/base/install_testutil.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Regroup(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const ConcatParas paras(static_cast<int>(argv.size()), argv.data());
  std::vector<std::string> out;
  for (int i = 0; i < paras.Count(); ++i) out.push_back(paras.Entry(i));
  return out;
}

TEST(ConcatParas, RegroupsSwitchValuesWithBlanks) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> expected;
  } cases[] = {
      {{"kx"}, {"kx"}},
      {{"kx", "a", "b", "-t"}, {"kx", "a", "b", "-t"}},
      {{"kx", "-ini", "/x/Program", "Files/Conf", "-t", "9"},
       {"kx", "-ini /x/Program Files/Conf", "-t 9"}},
      {{"kx", "p1", "$X", "y", "-m", "z"}, {"kx", "p1", "$X y", "-m z"}},
      // Arguments in front of the first switch stand alone.
      {{"kx", "a b", "c", "-x", "d", "e"}, {"kx", "a b", "c", "-x d e"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Regroup(c.args), c.expected);
  // An entry holds at most 1,023 characters.
  const std::vector<std::string> longEntry = Regroup({"kx", "-ini", std::string(1500, 'a'), "b"});
  ASSERT_EQ(longEntry.size(), 2u);
  EXPECT_EQ(longEntry[1], "-ini " + std::string(1018, 'a'));
}

TEST(UtInit, RandomSeedAndLocaleResource) {
  EXPECT_EQ(ut_MakeRandomSeed(23, 14, 5, 9), 23140509u);
  struct Case {
    const char* country;
    const char* language;
    std::uint16_t id;
  } cases[] = {{"I  ", "I  ", 19101}, {"CH ", "F  ", 19103}, {"CH ", "I  ", 19104},
               {"CH ", "D  ", 19102}, {"GR ", "GR ", 19105}, {"F  ", "F  ", 19106},
               {"D  ", "D  ", 19100}, {"A  ", "D  ", 19100}};
  for (const Case& c : cases) EXPECT_EQ(ut_LocaleResId(c.country, c.language), c.id) << c.country;
}

// Runs the base initialisation on a command line in a test installation.
class InitTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ut_Exit();
    cv2_bNoPDF = false;
  }
  bool Run(const std::vector<std::string>& args, const fs::path& program = fs::path()) {
    storage_.clear();
    storage_.push_back((program.empty() ? inst_.ProgramDir() : program).string() + "/kx");
    for (const std::string& a : args) storage_.push_back(a);
    argv_.clear();
    for (std::string& s : storage_) argv_.push_back(s.data());
    argv_.push_back(nullptr);
    int argc = static_cast<int>(storage_.size());
    return ut_Init(&argc, argv_.data());
  }
  // The trace of the run: slot 0 in the workstation's temporary folder.
  std::string TraceText() const { return inst_.Read(inst_.Temp() / "000" / "KX_PRG.TXT"); }

  TestInstallation inst_;
  std::vector<std::string> storage_;
  std::vector<char*> argv_;
};

TEST_F(InitTest, EverySwitch) {
  const std::string logDir = (inst_.Root() / "logs").string();
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> check;
  } cases[] = {
      {"none", {}, [] {
         EXPECT_EQ(ut_TraceWord, 0);
         EXPECT_EQ(cv2_cMediaDrive, ' ');
         EXPECT_FALSE(cv2_bStopGUI);
         EXPECT_TRUE(cv2_sCdHost.IsEmpty());
         EXPECT_EQ(cv2_nCurrentUser, 0);
       }},
      {"-t", {"-t"}, [] { EXPECT_EQ(ut_TraceWord, 1); }},
      {"-t9", {"-t9"}, [] { EXPECT_EQ(ut_TraceWord, 9); }},
      {"-t 9", {"-t", "9"}, [] { EXPECT_EQ(ut_TraceWord, 9); }},
      {"-tx", {"-tx"}, [] { EXPECT_EQ(ut_TraceWord, 0); }},
      {"-T", {"-T"}, [] { EXPECT_EQ(ut_TraceWord, 0); }},
      {"quoted", {"\"-t9\""}, [] { EXPECT_EQ(ut_TraceWord, 9); }},
      {"-m", {"-m"}, [] { EXPECT_EQ(ut_MemTrace, 1); }},
      {"-mx is no switch", {"-mx"}, [] { EXPECT_EQ(ut_MemTrace, 0); }},
      {"-x", {"-x"}, [] { EXPECT_EQ(ut_MemTraceVerbose, 1); }},
      {"-DVDe", {"-DVDe"}, [] {
         EXPECT_EQ(cv2_cMediaDrive, 'E');
         EXPECT_TRUE(cv2_sDiskHost.IsEmpty());  // -DVD is tested before -D
       }},
      {"-DVD", {"-DVD"}, [] { EXPECT_EQ(cv2_cMediaDrive, ' '); }},
      {"-log", {"-log", logDir}, [&] {
         EXPECT_EQ(cv2_sLogPath.Std(), logDir + "/");
         EXPECT_TRUE(fs::is_directory(logDir));
       }},
      {"-C", {"-Chost1"}, [] {
         EXPECT_EQ(cv2_sCdHost.Std(), "host1");
         EXPECT_EQ(cv2_sDiskHost.Std(), "host1");
       }},
      {"-D replaced by the reference host", {"-Dhost2"}, [] { EXPECT_TRUE(cv2_sDiskHost.IsEmpty()); }},
      {"-c is no host", {"-chost"}, [] { EXPECT_TRUE(cv2_sCdHost.IsEmpty()); }},
      {"-FPU", {"-FPUanna"}, [] { EXPECT_EQ(cv2_sSwitchFPU.Std(), "anna"); }},
      {"-FPP", {"-FPP", "geheim"}, [] { EXPECT_EQ(cv2_sSwitchFPP.Std(), "geheim"); }},
      {"-StopGUI", {"-StopGUI"}, [] { EXPECT_TRUE(cv2_bStopGUI); }},
      {"-NoPDF", {"-NoPDF"}, [] { EXPECT_TRUE(cv2_bNoPDF); }},
      {"-sap", {"-sap"}, [] { EXPECT_EQ(cv2_bSkipAppLock, 1); }},
      {"-fl", {"-fl"}, [] { EXPECT_EQ(cv2_bForcedLogon, 1); }},
      {"-par", {"-par"}, [] { EXPECT_EQ(cv2_bParMarker, 1); }},
      {"-FS", {"-FS"}, [] { EXPECT_EQ(cv2_bSysLogOff, 1); }},
      {"-aupd", {"-aupd"}, [] { EXPECT_TRUE(cv2_bAutoUpdate); }},
      {"-dr -FU -nCTBX change nothing", {"-dr", "-FUx", "-nCTBX"}, [] {
         EXPECT_EQ(ut_TraceWord, 0);
         EXPECT_TRUE(cv2_sDbText1.IsEmpty());
       }},
      {"positional values", {"t1", "t2", "t3", "5", "77", "-t"}, [] {
         EXPECT_TRUE(cv2_bDbTextsScrambled);
         EXPECT_EQ(cv2_sDbText1.Std(), "t1");
         EXPECT_EQ(cv2_sDbText2.Std(), "t2");
         EXPECT_TRUE(cv2_sDbText3.IsEmpty());
         EXPECT_EQ(cv2_sDbText4.Std(), "t3");
         EXPECT_EQ(cv2_nCurrentUser, 5);
         EXPECT_EQ(cv2_lCurrentTicket, 77);
       }},
      {"fewer than six entries", {"t1", "t2", "-t"}, [] { EXPECT_TRUE(cv2_sDbText1.IsEmpty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Run(c.args));
    c.check();
    ut_Exit();
    cv2_bNoPDF = false;
  }
}

TEST_F(InitTest, MainIniLocation) {
  const fs::path winIni = inst_.WinDir() / "KVRCV2.INI";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool inProgramFolder;  // a KVRCV2.INI exists in the program folder
    std::string expected;
  } cases[] = {
      {"default: system folder", {}, false, winIni.string()},
      {"default: program folder", {}, true, (inst_.ProgramDir() / "KVRCV2.INI").string()},
      {"name only: system folder", {"-ini", "kvrcv2.ini"}, true, winIni.string()},
      {"folder with blanks", {"-ini", (inst_.Root() / "Program").string(), "Files/Conf"}, false,
       (inst_.Root() / "Program Files" / "Conf" / "KVRCV2.INI").string()},
      {"other file name is a folder", {"-ini", (inst_.Root() / "Conf/my.ini").string()}, false,
       (inst_.Root() / "Conf" / "my.ini" / "KVRCV2.INI").string()},
      {"full file", {"-ini" + (inst_.Root() / "c" / "kvrcv2.ini").string()}, false,
       (inst_.Root() / "c" / "kvrcv2.ini").string()},
      {"empty value", {"-ini"}, false, winIni.string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(inst_.ProgramDir() / "KVRCV2.INI");
    if (c.inProgramFolder) inst_.Write(inst_.ProgramDir() / "KVRCV2.INI", "");
    ASSERT_TRUE(Run(c.args));
    EXPECT_EQ(cv2_sIniFile.Std(), c.expected);
    ut_Exit();
  }
}

TEST_F(InitTest, FoldersOfTheInstallation) {
  ASSERT_TRUE(Run({}));
  const fs::path b = inst_.Root() / "inst" / "A" / "B";
  EXPECT_EQ(cv2_sExecName.Std(), (inst_.ProgramDir() / "kx").string());
  EXPECT_EQ(cv2_sPathExe.Std(), inst_.ProgramDir().string() + "/");
  EXPECT_EQ(cv2_sPathHelp.Std(), (b / "HELP.W95").string());
  EXPECT_EQ(cv2_sPathTmp.Std(), (b / "TMP").string());
  EXPECT_EQ(cv2_sPathXfer.Std(), (b / "XFER").string());
  EXPECT_EQ(cv2_sPathPic.Std(), (b / "BILDER").string());
  EXPECT_EQ(cv2_sPathDummyRFile.Std(), (b / "DUMMY.ROM").string());
  EXPECT_EQ(cv2_sPathScript.Std(), (inst_.Root() / "inst" / "A" / "SCRIPTS").string());
  EXPECT_EQ(cv2_sPathTransbase.Std(), (inst_.Root() / "inst" / "TRANSBAS").string());
  EXPECT_EQ(cv2_sHomeDir.Std(), (inst_.Root() / "inst").string());
  EXPECT_EQ(cv2_sTbwinIni.Std(), (inst_.Root() / "inst" / "TRANSBAS" / "TBWIN.INI").string());
  ut_Exit();

  // Without an extension on the program folder; database client from the INI.
  const fs::path program = b / "EXE";
  inst_.Write(program / "KVRCV2.INI", "[TBWIN]\nTRANSBASE=" + (inst_.Root() / "tb").string() +
                                          "/\n[CVII-INFO]\nDB=30\nIN=5\n");
  inst_.Write(inst_.Root() / "tb" / "TBWIN.INI", "[TBCV2]\nTBKERNEL=kern\n[tcpip]\nipadr=server\n");
  ASSERT_TRUE(Run({"-Chost1"}, program));
  EXPECT_EQ(cv2_sPathHelp.Std(), (b / "HELP").string());
  EXPECT_EQ(cv2_sPathTransbase.Std(), (inst_.Root() / "tb").string() + "/");
  EXPECT_EQ(cv2_sHomeDir.Std(), inst_.Root().string());
  EXPECT_EQ(cv2_sTbwinIni.Std(), (inst_.Root() / "tb" / "TBWIN.INI").string());
  EXPECT_EQ(cv2_sTbKernelName.Std(), "kern");
  EXPECT_EQ(cv2_sCdHost.Std(), "server");  // ipadr wins over -C
  EXPECT_EQ(cv2_sDiskHost.Std(), "server");
  EXPECT_EQ(cv2_cKDBType, 30);
  EXPECT_EQ(cv2_nKDBValue, 5);
}

TEST_F(InitTest, TraceSlotsAndAnEmptyTraceAtStart) {
  inst_.Write(inst_.Temp() / "000" / "KX_PRG.TXT", "old run\n");
  ASSERT_TRUE(Run({}));
  const std::string expected = (inst_.Temp() / "000" / "KX_PRG.TXT").string();
  for (int slot = 0; slot < IN_TRACE_SLOTS; ++slot) EXPECT_EQ(IN_GetTraceFile(slot), expected);
  EXPECT_FALSE(fs::exists(expected));
}

TEST_F(InitTest, TraceShowsSettingsButNoSecret) {
  ASSERT_TRUE(Run({"user1pw", "dbpass2", "dbpass3", "5", "77", "-t", "-FPPtopsecret", "-FPUanna",
                   "-xyz"}));
  const std::string trace = TraceText();
  for (const char* secret : {"user1pw", "dbpass2", "dbpass3", "topsecret"})
    EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
  EXPECT_NE(trace.find("ut_Init Parameter 1: *******\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 3: *******\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 4: 5\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 7: -FPP*********\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 8: -FPUanna\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 9: -xyz\n"), std::string::npos);
  EXPECT_NE(trace.find("cv2_sIniFile        = <" + cv2_sIniFile.Std() + ">"), std::string::npos);
  EXPECT_NE(trace.find("Random Startwert = "), std::string::npos);
  // The texts themselves are handed over all the same.
  EXPECT_EQ(cv2_sDbText1.Std(), "user1pw");
  EXPECT_EQ(cv2_sSwitchFPP.Std(), "topsecret");
}

TEST_F(InitTest, NamedSwitchLinesOfTheSecondPass) {
  ASSERT_TRUE(Run({"-t", "-DVDf", "-aupd", "-log", (inst_.Root() / "l").string(), "-c"}));
  const std::string trace = TraceText();
  EXPECT_NE(trace.find("ut_Init AutoLW = F\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Automatisches Update : -aupd\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init AutoLogfile = " + (inst_.Root() / "l").string() + "/\n"),
            std::string::npos);
  EXPECT_NE(trace.find("ut_Init Monatliches Update : -c\n"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init Parameter 0: "), std::string::npos);
}

TEST_F(InitTest, LocaleObjectOfTheCountry) {
  ASSERT_TRUE(Run({}));
  ASSERT_NE(cv2_pInternational, nullptr);
  EXPECT_EQ(cv2_pInternational->Settings().GetLanguage(), LANGUAGE_GERMAN);
  ut_Exit();
  EXPECT_EQ(cv2_pInternational, nullptr);
  char saved[4];
  std::memcpy(saved, cv2_szResCountry, 4);
  std::memcpy(cv2_szResCountry, "CH ", 4);
  ASSERT_TRUE(Run({}));
  std::memcpy(cv2_szResCountry, saved, 4);
  ASSERT_NE(cv2_pInternational, nullptr);
  EXPECT_EQ(cv2_pInternational->Settings().GetLanguage(), LANGUAGE_GERMAN_SWISS);
  EXPECT_EQ(cv2_pInternational->Settings().GetTimeSep(), ':');
}

TEST_F(InitTest, ExitWritesTheMemoryReportOnlyWithM) {
  const fs::path report = inst_.Temp() / "000" / "KX_MEM.TXT";
  ASSERT_TRUE(Run({}));
  ut_Exit();
  EXPECT_FALSE(fs::exists(report));
  ASSERT_TRUE(Run({"-m"}));
  cv2_sDbText1 = "x";
  ut_Exit();
  EXPECT_TRUE(fs::exists(report));
  EXPECT_EQ(inst_.Read(report), "");  // everything ut_Init made was released
  EXPECT_TRUE(cv2_sDbText1.IsEmpty());
}

}  // namespace

// The key of the scrambled texts comes from the main INI file: a valid key
// replaces the default, a bad one stops the start-up, none keeps the default.
TEST_F(InitTest, ScrambleKeyFromTheMainIni) {
  const fs::path ini = inst_.WinDir() / "KVRCV2.INI";
  struct Case {
    const char* name;
    const char* section;
    bool started;
    const char* key;  // the key in force afterwards
  } cases[] = {
      {"no setting", "", true, SB_SCRAMBLE_KEY_DEFAULT},
      {"valid key", "[TBCV2]\nScrambleKey=0011223344556677\n", true, "0011223344556677"},
      {"not a key", "[TBCV2]\nScrambleKey=xyz\n", false, SB_SCRAMBLE_KEY_DEFAULT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(sb_SetScrambleKey(SB_SCRAMBLE_KEY_DEFAULT), RC_OK);
    inst_.Write(ini, c.section);
    EXPECT_EQ(Run({}), c.started);
    std::string inForce = "geheim";
    sb_Scramble(inForce, 1);
    ASSERT_EQ(sb_SetScrambleKey(c.key), RC_OK);
    std::string expected = "geheim";
    sb_Scramble(expected, 1);
    EXPECT_EQ(inForce, expected);
    ut_Exit();
  }
  ASSERT_EQ(sb_SetScrambleKey(SB_SCRAMBLE_KEY_DEFAULT), RC_OK);
}

TEST(HandOver, BlocksAsATable) {
  struct Case {
    const char* id;
    std::string block;
    bool ok;
    std::size_t count;
  } cases[] = {
      {"empty", "", true, 0},
      {"lines", "KX_USER=2\nKX_TICKET=2\nKX_LOGON=ab\n", true, 3},
      {"CR LF and blank lines", "KX_USER=2\r\n\r\n\nKX_DB_PASSWORD=a=b c\r\n", true, 2},
      {"empty value", "KX_LOGON=\n", true, 1},
      {"no equals sign", "KX_USER\n", false, 0},
      {"unknown name", "KX_ROOT=1\n", false, 0},
      {"name twice", "KX_USER=2\nKX_USER=3\n", false, 0},
      {"control character", std::string("KX_DB_PASSWORD=a\x0b" "b\n"), false, 0},
      {"tab", "KX_DB_PASSWORD=a\tb\n", false, 0},
      {"DEL", "KX_DB_PASSWORD=a\x7f\n", false, 0},
      {"too long", "KX_LOGON=" + std::string(UT_HANDOVER_MAX, 'a'), false, 0},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> values;
    EXPECT_EQ(ut_ParseHandOver(c.block, &values), c.ok) << c.id;
    if (c.ok) {
      EXPECT_EQ(values.size(), c.count) << c.id;
    }
  }
  std::map<std::string, std::string> values;
  ASSERT_TRUE(ut_ParseHandOver("KX_DB_PASSWORD=a=b c\r\n", &values));
  EXPECT_EQ(values["KX_DB_PASSWORD"], "a=b c");
}

// A bounded run of mutated blocks: every answer is a clean yes or no.
TEST(HandOver, MutatedBlocksAreParsedSafely) {
  const std::string seed = "KX_USER=2\nKX_TICKET=2\nKX_LOGON=0123456789abcdef\nKX_DB_USER=kx\nKX_DB_PASSWORD=demo\n";
  std::mt19937 random(4711);
  for (int i = 0; i < 3000; ++i) {
    std::string block = seed;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = block.empty() ? 0 : random() % block.size();
      switch (random() % 4) {
        case 0: if (!block.empty()) block[at] = static_cast<char>(random()); break;
        case 1: block.insert(at, 1, static_cast<char>(random())); break;
        case 2: if (!block.empty()) block.erase(at, 1 + random() % 4); break;
        default: block.insert(at, block.substr(0, random() % (block.size() + 1))); break;
      }
    }
    std::map<std::string, std::string> values;
    if (ut_ParseHandOver(block, &values)) {
      for (const auto& [name, value] : values)
        for (char ch : value) ASSERT_GE(static_cast<unsigned char>(ch), 0x20) << block;
    }
  }
}

TEST_F(InitTest, HandOverFromTheEnvironmentOrADescriptor) {
  // The environment: read, then removed so that no child inherits it.
  ::setenv("KX_USER", "5", 1);
  ::setenv("KX_TICKET", "5", 1);
  ::setenv("KX_LOGON", "cafe", 1);
  ::setenv("KX_DB_USER", "kx", 1);
  ::setenv("KX_DB_PASSWORD", "pw", 1);
  ASSERT_TRUE(Run({"-t"}));
  EXPECT_EQ(cv2_nCurrentUser, 5);
  EXPECT_EQ(cv2_lCurrentTicket, 5);
  EXPECT_EQ(cv2_sLogonSecret.Std(), "cafe");
  EXPECT_EQ(cv2_sDbText1.Std(), "kx");
  EXPECT_EQ(cv2_sDbText2.Std(), "pw");
  EXPECT_EQ(cv2_sDbText4.Std(), "pw");
  EXPECT_FALSE(cv2_bDbTextsScrambled);
  for (const char* name : ut_HandOverNames) EXPECT_EQ(std::getenv(name), nullptr) << name;
  EXPECT_EQ(TraceText().find("cafe"), std::string::npos);
  ut_Exit();
  EXPECT_TRUE(cv2_sLogonSecret.IsEmpty());

  // A descriptor, read to its end and closed; its values replace positional ones.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string block = "KX_USER=7\nKX_TICKET=7\nKX_LOGON=beef\nKX_DB_PASSWORD=p1\nKX_DB_PASSWORD_REF=p2\n";
  ASSERT_EQ(::write(fds[1], block.data(), block.size()), static_cast<ssize_t>(block.size()));
  ::close(fds[1]);
  ::setenv(UT_HANDOVER_FD, std::to_string(fds[0]).c_str(), 1);
  ::setenv("KX_LOGON", "from-the-environment", 1);
  ASSERT_TRUE(Run({"a", "b", "c", "3", "3"}));
  EXPECT_EQ(cv2_nCurrentUser, 7);
  EXPECT_EQ(cv2_sLogonSecret.Std(), "beef");
  EXPECT_EQ(cv2_sDbText2.Std(), "p2");
  EXPECT_EQ(cv2_sDbText4.Std(), "p1");
  EXPECT_FALSE(cv2_bDbTextsScrambled);
  EXPECT_EQ(::fcntl(fds[0], F_GETFD), -1) << "closed";
  EXPECT_EQ(std::getenv(UT_HANDOVER_FD), nullptr);
  EXPECT_EQ(std::getenv("KX_LOGON"), nullptr);
  ut_Exit();

  // Unusable hand-overs stop the start-up.
  struct Bad {
    const char* id;
    const char* name;
    const char* value;
  } bad[] = {
      {"user number out of range", "KX_USER", "40000"},
      {"ticket not a number", "KX_TICKET", "5x"},
      {"descriptor not open", UT_HANDOVER_FD, "999"},
      {"descriptor of standard input", UT_HANDOVER_FD, "0"},
  };
  for (const Bad& b : bad) {
    ::setenv(b.name, b.value, 1);
    EXPECT_FALSE(Run({})) << b.id;
    ut_Exit();
  }
}
