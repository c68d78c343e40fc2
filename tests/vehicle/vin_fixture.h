// Test fixture of the VIN query: an installation folder (program and
// temporary folder, rcx.ini), a customer and a reference database on the
// backend of the test run, the VIN query switched on for the used-vehicle
// program, a user with a service user ID, the pass phrase of the phrases,
// the stand-in service on a loopback port, and message boxes answered by
// script.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "demo/vin_standin.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "store/sb_parm.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrxlai.h"
#include "tests/pg/kxt_db.h"
#include "users/sb_basedb.h"

constexpr const char* kVinPassPhrase = "Pass \"phrase\" mit \x80 und \xE4";

class VinDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    sql_nTaNesting = 0;
    sql_nTaLevel = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_vin", "vin.db", {"customer", "reference"}, &m_dir, &m_location, &m_db, &error))
        << error;
    std::filesystem::create_directories(m_dir / "tmp");
    cv2_lDbIdDisk = m_db;
    cv2_lDbIdCd1 = m_db;
    cv2_sPathExe = String(m_dir.string() + "/");
    cv2_sPathTmp = String((m_dir / "tmp").string() + "/");
    std::memcpy(ProgInfo.szAnwKurz, "UQ  ", 5);
    std::memcpy(cv2_szKdbCountry, "D  ", 4);
    std::memcpy(cv2_szKdbLanguage, "D  ", 4);
    cv2_CdRelease.nMonatCd = 3;
    cv2_CdRelease.nJahrCd = 2024;
    cv2_nCurrentUser = 7;
    sb_ResetFeatureSwitches();
    SetVinActive(2);
    AddUser(7, "SVC-USER-7");
    SetPassPhrase(kVinPassPhrase);
    ASSERT_EQ(0, m_standIn.Start());
    WriteRcxIni("[VIN]\nVinaddress=" + m_standIn.Url() + "\n");
  }

  void TearDown() override {
    m_standIn.Stop();
    kxt_CloseTestDb(m_dir, m_location, {m_db});
    cv2_lDbIdDisk = -1;
    cv2_lDbIdCd1 = -1;
    sb_ResetFeatureSwitches();
    ui_ClearBoxScript();
    ui_ClearBoxLog();
  }

  void WriteRcxIni(const std::string& text) { std::ofstream(m_dir / "rcx.ini") << text; }

  void SetVinActive(std::int32_t bits) {
    utc_ApplParameter parameter(m_db, 0, "AL  ");
    ASSERT_TRUE(parameter.Write(bits, "VIN", "ACTIVE"));
  }

  void AddUser(std::int16_t number, const char* serviceId) {
    std::int32_t ta = -1;
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&ta, 3));
    t_KVRRKBKB u;
    ASSERT_EQ(RC_OK, sql_KVRRKBKB_Init(&u));
    u.KBKB_BENU = number;
    const std::string shortName = "U" + std::to_string(number % 1000);
    std::memcpy(u.KBKB_KB_KUERZEL, shortName.c_str(), shortName.size() + 1);
    std::snprintf(u.KBKB_BENU_ID, sizeof u.KBKB_BENU_ID, "%s", serviceId);
    std::snprintf(u.KBKB_KZ_AKTIV, sizeof u.KBKB_KZ_AKTIV, "A");
    ASSERT_EQ(RC_OK, sql_KVRRKBKB_Insert(m_db, &u));
    ASSERT_EQ(RC_OK, sql_TaCommit(ta, nullptr));
  }

  void SetPassPhrase(const std::string& phrase) {
    std::int32_t ta = -1;
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&ta, 3));
    t_KVRRXLAI row;
    ASSERT_EQ(RC_OK, sql_KVRRXLAI_Init(&row));
    std::memcpy(row.XLAI_ANW_KURZ, "VIN ", 5);
    row.XLAI_LNR = 1;
    std::string text = phrase;
    row.XLAI_TEXT.buffer = text.data();
    row.XLAI_TEXT.length = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(RC_OK, sql_KVRRXLAI_Insert(m_db, &row));
    ASSERT_EQ(RC_OK, sql_TaCommit(ta, nullptr));
  }

  // Without a pass phrase no phrase is encrypted (and no gpg runs).
  void RemovePassPhrase() {
    std::int32_t ta = -1;
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&ta, 3));
    ASSERT_EQ(RC_OK, sql_KVRRXLAI_CDelete(m_db, ""));
    ASSERT_EQ(RC_OK, sql_TaCommit(ta, nullptr));
  }

  std::filesystem::path m_dir;
  std::string m_location;
  std::int32_t m_db = -1;
  VinStandIn m_standIn;
};

// Decrypts Base64 of gpg's symmetric encryption with the pass phrase (as
// UTF-8) through gpg itself; the plain bytes, or "<failed>".
std::string vin_GpgDecrypt(const std::filesystem::path& dir, const std::string& base64, const std::string& phraseUtf8);
