#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/cv2_globals.h"

namespace {

TEST(Globals, ProgramInformation) {
  EXPECT_TRUE(cv2_IsUqProgram);
  EXPECT_FALSE(cv2_IsVsdProgram);
  EXPECT_STREQ(ProgInfo.szAnwKurz, "UQ  ");
  EXPECT_EQ(ProgInfo.nBuild, 3916);
  char version[16];
  std::snprintf(version, sizeof version, "%1.2f", ProgInfo.nVersion / 100.0);
  EXPECT_STREQ(version, "3.46");
}

TEST(Globals, SemaphoreTable) {
  struct Row {
    const char* code;
    const char* atom;
    const char* sema;
  };
  const Row expected[CV2_SEMA_ROWS] = {
      {"AS  ", "", "CV2_AS_00000"},        {"AIED", "CVII_AIMPORT_DAEMON", "CV2_AI_00000"},
      {"AIET", "CVII_AIMPORT_DAEMON_TERM", "CV2_AI_TERM_00000"},
      {"AU  ", "", "CV2_AU_00000"},        {"BV  ", "", "CV2_BV_00000"},
      {"FI  ", "", "CV2_FI_00000"},        {"UQ  ", "", "CV2_UQ_00000"},
      {"JW  ", "", "CV2_JW_00000"},        {"IN  ", "", "CV2_INX_00000"},
      {"TB  ", "", "TBKERNEL_00000"},      {"CNT ", "", "CV2_CNT_00000"},
      {"PDF ", "", "CV2_PDF_00000"},       {"CVII", "CorvaneII", "CV2_00000"},
      {"", nullptr, "0"},
  };
  for (int i = 0; i < CV2_SEMA_ROWS; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(sSemaTable[i].szAnwKurz, expected[i].code);
    EXPECT_STREQ(sSemaTable[i].pszAtom, expected[i].atom);
    EXPECT_STREQ(sSemaTable[i].pszSema, expected[i].sema);
  }
}

// Values that nothing writes (the text variables and flags are filled by the
// base initialisation, which other tests of this program may run first).
TEST(Globals, Constants) {
  EXPECT_EQ(IN_sNoEntry, "<Emtpy>");
  EXPECT_FALSE(cv2_EmptyLink.IsSet());
  EXPECT_EQ(cv2_EmptyLink.Call(nullptr), 0);
  EXPECT_EQ(cv2_EmptyLink.GetInstance(), nullptr);
}

}  // namespace
