// The program started on a demo installation as the calling program starts
// it, without a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/in_ini.h"
#include "demo_fixture.h"

namespace {

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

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
  const auto handed = demo.Logon();
  ASSERT_EQ(handed.size(), 5u);
  EXPECT_EQ(handed[3], "2");
  const auto r = demo.RunKx(With(handed, {"-StopGUI", "-t"}));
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
                     "RunProgram: Rechteliste 7 Eintraege",
                     "RunProgram: ohne Hauptfenster",
                     "IN_ExitTB Entry D=0 C1=1",
                     "IN_ExitTB Entry D=1 C1=1",
                     "cv2_Application::Main() Exit",
                     "ut_Exit Exit",
                 });
  // The handed-over database passwords never reach the trace.
  EXPECT_EQ(trace.find(handed[1]), std::string::npos);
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
  };
  for (const Case& c : cases) {
    if (c.filesOnly && kxt_OnPostgres()) continue;
    SCOPED_TRACE(c.id);
    DemoInstallation demo;
    // Logged on by the calling program, then the installation changes.
    auto handed = demo.Logon(c.login, c.password);
    ASSERT_EQ(handed.size(), 5u);
    if (c.prepare) c.prepare(demo);
    if (c.badTicket) handed[4] = "99";
    const auto r = demo.RunKx(With(handed, {"-StopGUI"}));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.message) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

}  // namespace
