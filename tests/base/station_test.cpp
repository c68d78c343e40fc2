#include <gtest/gtest.h>

#include <string>

#include "base/cv2_globals.h"
#include "base/in_station.h"
#include "base/ut_error.h"
#include "platform/os/os_registry.h"
#include "tests/base/install_testutil.h"

namespace {

TEST(WorkstationNumber, FromTheRegistryStore) {
  struct Case {
    const char* name;
    const char* store;  // content of registry.ini; null = no store
    RC rc;
    std::int16_t station;  // the number starts at 99
  } cases[] = {
      {"numeric", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@=12\n", RC_OK, 12},
      {"blanks around", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@= 3 \n", RC_OK, 3},
      {"no store", nullptr, RC_FAIL, 99},
      {"key missing", "[HKEY_CLASSES_ROOT\\Other]\n@=1\n", RC_FAIL, 99},
      {"value missing", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\nx=1\n", RC_FAIL, 0},
      {"not a number", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@=abc\n", RC_FAIL, 0},
      {"number and text", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@=12a\n", RC_FAIL, 0},
      {"empty", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@=\n", RC_FAIL, 0},
      {"too large", "[HKEY_CLASSES_ROOT\\CorvaneII\\WorkStationId]\n@=40000\n", RC_FAIL, 0},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    if (c.store != nullptr) inst.Write(inst.WinDir() / "registry.ini", c.store);
    ProgInfo.nStation = 99;
    ut_SetLastErrorText("");
    EXPECT_EQ(SB_ReadRegStation(), c.rc) << c.name;
    EXPECT_EQ(ProgInfo.nStation, c.station) << c.name;
  }
  ProgInfo.nStation = 0;
}

TEST(WorkstationNumber, NonNumericValueIsReportedWithItsText) {
  TestInstallation inst;
  ASSERT_EQ(os_RegSetValue(OsRegRoot::ClassesRoot, "CorvaneII\\WorkStationId", nullptr, "WS7"), 0);
  ut_SetLastErrorText("");
  EXPECT_EQ(SB_ReadRegStation(), RC_FAIL);
  EXPECT_NE(std::string(ut_GetLastErrorText()).find("<WS7>"), std::string::npos);
}

}  // namespace
