// The program started on a demo installation as the calling program starts
// it, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/in_ini.h"
#include "demo_fixture.h"
#include "platform/tools/tl_cp1252.h"

namespace {

// Position of each line in the text, in order; npos when one is missing or
// out of order.
std::size_t InOrder(const std::string& text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) {
      ADD_FAILURE() << "missing or out of order: " << line;
      return at;
    }
  }
  return at;
}

TEST(Startup, HeadlessRunReachesTheBodyAndShutsDownInOrder) {
  DemoInstallation demo;
  const std::string handed = demo.Logon();
  EXPECT_EQ(DemoInstallation::Value(handed, "KX_USER"), "2");
  const auto r = demo.RunKx({"-StopGUI", "-t"}, handed);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string trace = DemoInstallation::Read(demo.TraceFile());
  InOrder(trace, {
                     "cv2_Application::Main() Entry",
                     "cv2_Application::chkLoginLocked() Exit Return 0",
                     "IN_InitTB Entry D=1 C1=0",           // customer database
                     "PlattformIndex=1",
                     "cv2_Application::FillProgInfo() Exit, RC=0",
                     "BvlLogonHandedOver uid=2 tic=2 RC=0",  // the handed-over user
                     "IN_InitTB Entry D=1 C1=1",           // reference database
                     "HFN=<",
                     "Trace ist eingeschaltet.",            // the program body
                     "RunProgram: Rechteliste 10 Eintraege",
                     "RunProgram: ohne Hauptfenster",
                     "IN_ExitTB Entry D=0 C1=1",
                     "IN_ExitTB Entry D=1 C1=1",
                     "cv2_Application::Main() Exit",
                     "ut_Exit Exit",
                 });
  // Neither the logon's secret nor the database password reaches the trace.
  EXPECT_EQ(trace.find(DemoInstallation::Value(handed, "KX_LOGON")), std::string::npos);
  EXPECT_EQ(trace.find("KX_DB_PASSWORD"), std::string::npos);
  EXPECT_EQ(trace.find("WARNUNG"), std::string::npos) << "nothing on the command line";
}

// The hand-over block read from the environment instead of a descriptor; the
// old command-line form is still read, with a warning.
TEST(Startup, HandOverThroughTheEnvironmentAndTheOlderCommandLine) {
  DemoInstallation demo;
  const std::string handed = demo.Logon();
  auto r = demo.RunKx({"-StopGUI"}, handed, DemoInstallation::HandOver::Environment);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Older callers: database texts, user and ticket in front of the switches;
  // the secret still comes through the block.
  r = demo.RunKx({"x", "y", "z", "2", "2", "-StopGUI", "-t", "-FPPgeheim"},
                 "KX_LOGON=" + DemoInstallation::Value(handed, "KX_LOGON") + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string trace = DemoInstallation::Read(demo.TraceFile());
  EXPECT_NE(trace.find("ut_Init WARNUNG: Datenbank-Anmeldung und Ticket auf der Kommandozeile"), std::string::npos);
  EXPECT_NE(trace.find("ut_Init WARNUNG: -FPU/-FPP"), std::string::npos);
  EXPECT_EQ(trace.find("geheim"), std::string::npos);
}

// Starts by someone who did not log on: each exits non-zero with the message.
// One installation serves the table; the stale secret comes last, after the
// logoff.
TEST(Startup, HostileStartsAreRefused) {
  struct Case {
    const char* id;
    std::string (*block)(DemoInstallation&, const std::string& handed);
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  };
  const char* refused = "Benutzernummer und Ticket passen nicht zusammen";
  const Case cases[] = {
      {"forged secret",
       [](DemoInstallation&, const std::string& h) { return DemoInstallation::With(h, "KX_LOGON", std::string(64, 'a')); },
       {}, 5, refused},
      {"no secret", [](DemoInstallation&, const std::string& h) { return DemoInstallation::With(h, "KX_LOGON", ""); },
       {}, 5, refused},
      {"another user's secret",
       [](DemoInstallation& d, const std::string& h) {
         const std::string other = d.Logon("VERKAUF", "verkauf");
         return DemoInstallation::With(h, "KX_LOGON", DemoInstallation::Value(other, "KX_LOGON"));
       },
       {}, 5, refused},
      {"ROOT's fixed number",
       [](DemoInstallation& d, const std::string&) {
         EXPECT_TRUE(IN_WritePrivateProfileString("TBCV2", "RootBaseText", "ABCDEFGH", d.TbwinIni().c_str()));
         return std::string("KX_USER=32767\nKX_TICKET=32767\n");
       },
       {}, 5, refused},
      {"command line without secrets", [](DemoInstallation&, const std::string&) { return std::string(); },
       {"x", "y", "z", "2", "2"}, 5, refused},
      {"malformed block", [](DemoInstallation&, const std::string& h) { return h + "KX_ROOT=1\n"; }, {}, 3,
       "Anmeldedaten des aufrufenden Programms"},
      {"stale secret after the logoff",
       [](DemoInstallation& d, const std::string& h) {
         EXPECT_EQ(d.Logoff().exitCode, 0);
         return h;
       },
       {}, 5, refused},
  };
  DemoInstallation demo;
  const std::string handed = demo.Logon();
  ASSERT_FALSE(handed.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string block = c.block(demo, handed);
    std::vector<std::string> args = c.args;
    args.push_back("-StopGUI");
    const auto r = demo.RunKx(args, block);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(Startup, VersionAnswersWithoutDisplay) {
  DemoInstallation demo;
  for (const char* sw : {"-V", "/v"}) {
    const auto r = demo.RunKx({sw});
    EXPECT_EQ(r.exitCode, 0) << sw;
    EXPECT_NE(r.out.find("Version:\t\t3.46\nBuild:\t\t3916\n"), std::string::npos) << r.out;
    // Ended before the base initialisation: no trace file.
    EXPECT_FALSE(std::filesystem::exists(demo.TraceFile()));
  }
}

// Start-ups that must fail: a clear message and a non-zero exit code.
TEST(Startup, RefusedStartsExitNonZeroWithAMessage) {
  struct Case {
    const char* id;
    void (*prepare)(DemoInstallation&);
    const char* login;
    const char* password;
    bool badTicket;
    int exitCode;
    const char* message;  // Windows-1252
    bool filesOnly = false;  // an installation whose databases are files
  };
  const Case cases[] = {
      {"user without right 8000", nullptr, "GAST", "gast", false, 4, nullptr},
      {"ticket not the logged-on one", nullptr, "DEMO", "demo", true, 5,
       "Benutzernummer und Ticket passen nicht zusammen"},
      // The database list is read only where the databases are files.
      {"database list missing",
       [](DemoInstallation& d) { std::filesystem::remove(d.Root() / "TRANSBAS" / "dblist.ini"); }, "DEMO", "demo",
       false, 100, "Die Datenbank konnte nicht ge\xF6" "ffnet werden.", true},
      {"customer database missing", [](DemoInstallation& d) { ASSERT_TRUE(d.LoseCustomerDb()); }, "DEMO", "demo",
       false, 3, "Die Kundendatenbank konnte nicht ge\xF6" "ffnet werden."},
      {"logon locked",
       [](DemoInstallation& d) {
         ASSERT_TRUE(IN_WritePrivateProfileString("TBCV2", "LOCK_LOGIN", "1", d.TbwinIni().c_str()));
       },
       "DEMO", "demo", false, 2, "Die Anmeldung an dieser Installation ist gesperrt"},
      {"no platform row",
       [](DemoInstallation& d) { ASSERT_TRUE(d.RunOnCustomerDb("DELETE FROM KVRRKVPL")); },
       "DEMO", "demo", false, 3, "Das Programm kann nicht gestartet werden."},
      {"password key not a key",
       [](DemoInstallation& d) {
         ASSERT_TRUE(IN_WritePrivateProfileString("TBCV2", "PasswordKey", "xyz",
                                                  (d.ProgramDir() / "KVRCV2.INI").c_str()));
       },
       "DEMO", "demo", false, 3, "PasswordKey"},
      {"password key file open to other accounts",
       [](DemoInstallation& d) {
         std::filesystem::permissions(d.ProgramDir() / "kx_password.key", std::filesystem::perms::others_read,
                                      std::filesystem::perm_options::add);
       },
       "DEMO", "demo", false, 3, "Die Schl\xFCsseldatei"},
      {"password key file replaced by a link",
       [](DemoInstallation& d) {
         const auto key = d.ProgramDir() / "kx_password.key";
         std::filesystem::rename(key, d.Root() / "elsewhere.key");
         std::filesystem::create_symlink(d.Root() / "elsewhere.key", key);
       },
       "DEMO", "demo", false, 3, "Die Schl\xFCsseldatei"},
  };
  for (const Case& c : cases) {
    if (c.filesOnly && kxt_OnPostgres()) continue;
    SCOPED_TRACE(c.id);
    DemoInstallation demo;
    // Logged on by the calling program, then the installation changes.
    std::string handed = demo.Logon(c.login, c.password);
    ASSERT_FALSE(handed.empty());
    if (c.prepare) c.prepare(demo);
    if (c.badTicket) handed = DemoInstallation::With(handed, "KX_TICKET", "99");
    const auto r = demo.RunKx({"-StopGUI"}, handed);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.message) {
      // The program writes its messages in the terminal's encoding.
      EXPECT_NE(r.err.find(cp1252_ToTerminal(c.message)), std::string::npos) << r.err;
    }
  }
}

}  // namespace
