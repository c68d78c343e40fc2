#include <gtest/gtest.h>

#include <string>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_tracefiles.h"
#include "base/ut_trace.h"
#include "tests/base/install_testutil.h"

namespace {

TEST(IniRule, BareNameReadsProgramFolderFirstThenSystemFolder) {
  TestInstallation inst;
  inst.Write(inst.ProgramDir() / "dblist.ini", "[DB]\nhere=program\nboth=program\n");
  inst.Write(inst.WinDir() / "dblist.ini", "[DB]\nboth=system\nthere=system\n");
  struct Case {
    const char* key;
    const char* expected;
    std::uint32_t count;
  } cases[] = {
      {"here", "program", 7},
      {"both", "program", 7},
      {"there", "system", 6},    // missing in the program folder's file
      {"nowhere", "keep", 0},    // missing everywhere: target unchanged
  };
  for (const Case& c : cases) {
    std::string target = "keep";
    EXPECT_EQ(IN_GetPrivateProfileString("db", c.key, target, "dblist.ini"), c.count) << c.key;
    EXPECT_EQ(target, c.expected) << c.key;
  }
  // The program folder became the current folder.
  EXPECT_EQ(std::filesystem::current_path(), inst.ProgramDir());
}

TEST(IniRule, AbsolutePathDoesNotConsultTheProgramFolder) {
  TestInstallation inst;
  inst.Write(inst.ProgramDir() / "x.ini", "[S]\nk=program\n");
  const std::string file = (inst.Root() / "x.ini").string();
  inst.Write(file, "[S]\nother=1\n");
  std::string target = "keep";
  EXPECT_EQ(IN_GetPrivateProfileString("S", "k", target, file.c_str()), 0u);
  EXPECT_EQ(target, "keep");
  EXPECT_EQ(IN_GetPrivateProfileString("S", "other", target, file.c_str()), 1u);
  EXPECT_EQ(target, "1");
}

TEST(IniRule, WriteUsesTheNameAsGivenAndEmptyValueDeletes) {
  TestInstallation inst;
  inst.Write(inst.ProgramDir() / "w.ini", "[S]\nk=program\n");
  ASSERT_TRUE(IN_WritePrivateProfileString("S", "k", "system", "w.ini"));
  EXPECT_EQ(inst.Read(inst.WinDir() / "w.ini"), "[S]\nk=system\n");
  EXPECT_EQ(inst.Read(inst.ProgramDir() / "w.ini"), "[S]\nk=program\n");
  ASSERT_TRUE(IN_WritePrivateProfileString("S", "k", "", "w.ini"));
  EXPECT_EQ(inst.Read(inst.WinDir() / "w.ini"), "[S]\n");
  const std::string missingFolder = (inst.Root() / "no" / "w.ini").string();
  EXPECT_FALSE(IN_WritePrivateProfileString("S", "k", "v", missingFolder.c_str()));
}

TEST(IniRule, MissingKeysAreTracedToSlotThree) {
  TestInstallation inst;
  const std::string slot0 = (inst.Root() / "slot0.txt").string();
  const std::string slot3 = (inst.Root() / "slot3.txt").string();
  ASSERT_EQ(IN_SetTraceFile(0, slot0.c_str()), RC_OK);
  ASSERT_EQ(IN_SetTraceFile(3, slot3.c_str()), RC_OK);
  IN_SelectTraceFile(0);
  ut_TraceWord = 8;
  std::string target;
  IN_GetPrivateProfileString("S", "k", target, "none.ini");
  const std::string lines = inst.Read(slot3);
  EXPECT_NE(lines.find("Inifile <none.ini> ohne Pfad!"), std::string::npos);
  EXPECT_NE(lines.find("Nichts gefunden in " + inst.ProgramDir().string() + "/none.ini"),
            std::string::npos);
  EXPECT_NE(lines.find("Nichts gefunden in " + inst.WinDir().string() + "/none.ini"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(slot0));
  EXPECT_EQ(std::string(ut_GetTraceFile()), slot0);  // back on slot 0
}

TEST(IniRule, PasswordValuesAreTracedAsStars) {
  TestInstallation inst;
  const std::string trace = (inst.Root() / "trace.txt").string();
  ASSERT_EQ(IN_SetTraceFile(0, trace.c_str()), RC_OK);
  IN_SelectTraceFile(0);
  ut_TraceWord = 1;
  const std::string file = (inst.Root() / "main.ini").string();
  inst.Write(file, "[HTTPPROXY]\nPwd=geheim\nHost=proxy1\n");
  std::string value;
  IN_GetPrivateProfileString("HTTPPROXY", "Pwd", value, file.c_str());
  IN_GetPrivateProfileString("HTTPPROXY", "Host", value, file.c_str());
  const std::string lines = inst.Read(trace);
  EXPECT_EQ(lines.find("geheim"), std::string::npos);
  EXPECT_NE(lines.find("<******>"), std::string::npos);
  EXPECT_NE(lines.find("<proxy1>"), std::string::npos);
}

}  // namespace
