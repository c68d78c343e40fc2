#include "toolkit/sb_aimex.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/cv2_globals.h"
#include "base/in_ini.h"

namespace {

namespace fs = std::filesystem;

// A main INI and a database client's INI in a folder of their own.
class AimpOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("kx_aimp_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    saved[0] = cv2_sIniFile;
    saved[1] = cv2_sTbwinIni;
    saved[2] = cv2_sPathXfer;
    savedKind = cv2_cKDBType;
    cv2_sIniFile = (root / "KVRCV2.INI").string();
    cv2_sTbwinIni = (root / "TBWIN.INI").string();
    cv2_sPathXfer = (root / "XFER").string();
    cv2_cKDBType = 1;
  }
  void TearDown() override {
    cv2_sIniFile = saved[0];
    cv2_sTbwinIni = saved[1];
    cv2_sPathXfer = saved[2];
    cv2_cKDBType = savedKind;
    fs::remove_all(root);
  }
  static std::string Get(const String& file, const char* key) {
    std::string value;
    (void)IN_GetPrivateProfileString("CV2_AUTO_IMP_EXP", key, value, file.GetStr());
    return value;
  }
  static void Put(const String& file, const char* key, const char* value) {
    ASSERT_TRUE(IN_WritePrivateProfileString("CV2_AUTO_IMP_EXP", key, value, file.GetStr()));
  }
  fs::path root;
  String saved[3];
  std::uint8_t savedKind = 0;
};

TEST_F(AimpOptions, TakenOverFromTheClientIniIntoTheMainIni) {
  Put(cv2_sTbwinIni, "EXPORT_UQ_TARGET", (root / "uq.qef").c_str());
  Put(cv2_sTbwinIni, "IMPORT_INTERVAL", "15");
  Put(cv2_sTbwinIni, "EXPORT_UQ_ACTIVE", "1");
  CV2_AIMPOptions options;
  EXPECT_EQ(options.GetIniFile().Std(), cv2_sIniFile.Std());
  EXPECT_EQ(options.getExpPathUQ().Std(), (root / "uq.qef").string());
  EXPECT_EQ(options.getExpPathFI().Std(), (root / "XFER" / "Export" / "aExpFI.qef").string());
  EXPECT_EQ(options.getImpInterval(), 15);
  EXPECT_EQ(options.getExpActiveUQ(), 1);
  EXPECT_EQ(options.getExpWProtAU(), 1);
  EXPECT_EQ(Get(cv2_sIniFile, "EXPORT_UQ_TARGET"), (root / "uq.qef").string());
  EXPECT_EQ(Get(cv2_sIniFile, "EXPORT_AU_TARGET"), (root / "XFER" / "Export" / "aExpAU.qef").string());
  CV2_AIMPOptions again;
  EXPECT_EQ(again.LoadAIMPOptions(), 0);
}

TEST_F(AimpOptions, BadNumbersKeepDefaultsAndZeroIntervalIsNeverStored) {
  CV2_AIMPOptions first;  // writes the full set into the main INI
  Put(cv2_sIniFile, "IMPORT_INTERVAL", "abc");
  CV2_AIMPOptions options;
  EXPECT_EQ(options.getImpInterval(), 1);
  options.setImpInterval(0, 0);
  EXPECT_EQ(options.saveAIMPOptions(), 0);
  EXPECT_EQ(Get(cv2_sIniFile, "IMPORT_INTERVAL"), "0");
  EXPECT_EQ(Get(cv2_sIniFile, "IMPORT_INTERVAL_S"), "1");
}

TEST_F(AimpOptions, MissingTargetGivesDefaultAndResult3) {
  CV2_AIMPOptions first;
  Put(cv2_sIniFile, "EXPORT_UQ_TARGET", "");  // deletes the key
  CV2_AIMPOptions options;  // main INI incomplete: taken over again
  EXPECT_EQ(options.getExpPathUQ().Std(), (root / "XFER" / "Export" / "aExpUQ.qef").string());
  Put(cv2_sIniFile, "EXPORT_UQ_TARGET", "");
  EXPECT_EQ(options.LoadAIMPOptions(), 3);
}

TEST_F(AimpOptions, RelativePathResolvesAgainstTheCurrentFolder) {
  const fs::path old = fs::current_path();
  fs::current_path(root);
  CV2_AIMPOptions options;
  options.setImpFile("in.qef");
  fs::current_path(old);
  EXPECT_EQ(options.getImpFile().Std(), (root / "in.qef").string());
}

TEST_F(AimpOptions, DatabaseKind30ReadsOnlyTheClientIni) {
  cv2_cKDBType = 30;
  Put(cv2_sTbwinIni, "IMPORT_ACTIVE", "1");
  CV2_AIMPOptions options;
  EXPECT_EQ(options.getImpActive(), 1);
  EXPECT_EQ(options.GetIniFile().Std(), cv2_sTbwinIni.Std());
  EXPECT_FALSE(fs::exists(cv2_sIniFile.Std()));
}

}  // namespace
