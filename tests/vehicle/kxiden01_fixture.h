// The case dialog's test fixture: a database of the test's backend with the
// generated catalogue, user 5 logged on, the valuation's neighbours standing
// in so that every stage passes, and helpers that type into the mask as a
// user would.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sb_tb.h"
#include "platform/sql/sql_types.h"
#include "base/ut_error.h"
#include "casestore/gz_seams.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_date.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "tests/pg/kxt_db.h"
#include "vehicle/az_seams.h"
#include "vehicle/c_az.h"
#include "vehicle/c_dlg_kxiden01.h"
#include "vehicle/kxiden01_util.h"
#include "vehicle/kxiden01b_seams.h"

inline RC Ok0(t_NdKVRRKAKT*) { return RC_OK; }

class Kxiden01Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_dlg", "dlg.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdCd1 = db_;
    cv2_lDbIdDisk = db_;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    t_KVRRKBKB user;
    (void)sql_KVRRKBKB_Init(&user);
    user.KBKB_BENU = 5;
    std::strcpy(user.KBKB_KB_KUERZEL, "MUE");
    std::strcpy(user.KBKB_BENU_ID, "MUELLER");
    std::strcpy(user.KBKB_KZ_AKTIV, "A");
    user.KBKB_KZ_ART = 2;
    user.KBKB_ZUG_SCHL = 5;
    ASSERT_EQ(sql_KVRRKBKB_Insert(db_, &user), RC_OK);
    t_KVRRKTPA version;
    (void)sql_KVRRKTPA_Init(&version);
    std::strcpy(version.KTPA_ANW_KURZ, "QEFM");
    std::strcpy(version.KTPA_GRUPPE, "VERSION");
    std::strcpy(version.KTPA_SCHLUESSEL, "LNR");
    std::strcpy(version.KTPA_TYP, "L");
    std::strcpy(version.KTPA_DATEN, "7");
    ASSERT_EQ(sql_KVRRKTPA_Insert(db_, &version), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    // A type-approval key that names exactly one sub type.
    const std::string q =
        "SELECT MDKB_KBA_HST_SC, MDKB_KBA_TYP_SC FROM KVRRMDKB GROUP BY MDKB_KBA_HST_SC, MDKB_KBA_TYP_SC "
        "HAVING MDKB_KBA_TYP_SC <> '000' AND count(DISTINCT MDKB_FZA_MA) = 1 AND count(DISTINCT MDKB_HST) = 1 AND count(DISTINCT MDKB_HT_MA) = 1 "
        "AND count(DISTINCT MDKB_UT_REF_TX) = 1 ORDER BY MDKB_KBA_HST_SC, MDKB_KBA_TYP_SC";
    std::int32_t cursor = 0;
    (void)sqlc_UseDb(db_);
    ASSERT_EQ(sqlc_OpenCursor(&cursor, "kbakey", q.c_str()), 0) << sqlc_GetStatus()->message;
    char hst[11] = {}, typ[21] = {};
    const t_HostVar host[2] = {{hst, HT_CHAR, sizeof hst, 0, nullptr}, {typ, HT_CHAR, sizeof typ, 0, nullptr}};
    ASSERT_EQ(sqlc_Fetch(cursor, "kbakey", 2, host), 0);
    (void)sqlc_CloseCursor(&cursor, "kbakey");
    kba_ = kx_Trim(std::string(hst)) + "/" + kx_Trim(std::string(typ));
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = -1;
    cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  void SetUp() override {
    cv2_lDbIdCd1 = db_;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 5;
    cv2_lCurrentTicket = 5;
    sql_nTaNesting = 0;
    // The reference data's release, as the program reads it at start.
    cv2_CdRelease.nLnrCd = 3;
    cv2_CdRelease.nLnrTech = 2;
    cv2_CdRelease.nLnrDaten = 1;
    cv2_CdRelease.nJahrCd = 2024;
    cv2_CdRelease.nMonatCd = 6;
    cv2_CdRelease.nLnrImMon = 1;
    sqlt_DtNow(cv2_CdRelease.zp, DT_RANGE_YYMS);
    ut_QuietFlag = 1;
    ui_ClearBoxScript();
    ui_ClearBoxLog();
    gz_Calls calls{};
    calls.sysLog = [](std::int16_t, const char*, const std::string&) { return RC_OK; };
    calls.businesses = []() -> std::int16_t { return 1; };
    calls.branchExchangeActive = [](std::int16_t) -> std::int16_t { return 0; };
    calls.ownMasterNumber = []() -> const char* { return "STAMM01"; };
    gz_Wire(calls);
    kxb_Wire(StandInRun());
    az_Wire(StandInCase());
  }
  // The valuation's neighbours stand in: every stage passes. Tests take
  // the set, make single stages real and wire it.
  static kxb_Calls StandInRun() {
    kxb_Calls run{};
    run.avBewertung = [](t_NdKVRRKAKT*, Window*, int, std::int16_t) { return RC_OK; };
    run.avAutoSelekt = [](t_NdKVRRKAKT*, Window*, std::int16_t) { return RC_OK; };
    run.instandListe = [](t_NdKVRRKAKT*, Window*, int) { return RC_OK; };
    run.aufbauten = [](t_NdKVRRKAKT*, int) { return RC_OK; };
    run.serienaufbauBewerten = [](t_NdKVRRKAKT*, std::uint8_t, const t_KVRRMDUB*) { return RC_OK; };
    run.zustandBewertung = [](t_NdKVRRKAKT*, bool) { return RC_OK; };
    run.serienReifen = &Ok0;
    run.achsNormierung = &Ok0;
    run.gtsSiegel = &Ok0;
    run.ezkNeubewertung = [](t_NdKVRRKAKT*, const kxb_MdubRows&) { return RC_OK; };
    run.ezkKorrektur = [](t_NdKVRRKAKT*, const kxb_MdubRows&, bool) { return RC_OK; };
    run.ezkAutoKm = [](t_NdKVRRKAKT*, const t_KVRRMDUB*, bool* needsEntry) {
      *needsEntry = false;
      return RC_OK;
    };
    run.ezkEzlPruefung = [](t_NdKVRRKAKT*, bool* deviation) {
      *deviation = false;
      return RC_OK;
    };
    run.ezkDialog = [](t_NdKVRRKAKT*, Window*, int, int) { return RC_OK; };
    run.kmkDialog = [](t_NdKVRRKAKT*, Window*, int, bool) { return RC_OK; };
    run.preisDialog = [](t_NdKVRRKAKT*, Window*, bool) { return RC_OK; };
    run.plausiPruefung = &Ok0;
    run.dmsDateien = &Ok0;
    run.labelOption = [](bool* active) {
      *active = false;
      return RC_OK;
    };
    return run;
  }
  static az_Calls StandInCase() {
    az_Calls az{};
    az.conditionValuation = [](t_NdKVRRKAKT*, bool) { return RC_OK; };
    az.valueFactors = [](t_NdKVRRKAKT*, Window*) { return RC_OK; };
    az.korrFaktoren = [](const t_KVRRKAFH*, std::int16_t* factor) {
      *factor = 100;
      return RC_OK;
    };
    az.kmKorr = [](const t_NdKVRRKAKT*, std::int32_t, double* percent, std::int32_t* largest) {
      *percent = 0;
      *largest = 300000;
      return RC_OK;
    };
    az.npKmFaktor = [](std::int32_t, double* factor, std::int16_t* ruleCase) {
      *factor = 1;
      *ruleCase = 1;
      return RC_OK;
    };
    return az;
  }
  void TearDown() override {
    kxb_Wire(kxb_Calls{});
    az_Wire(az_Calls{});
  }

  static std::string Text(const std::string& query) {
    (void)sqlc_UseDb(db_);
    std::int32_t cursor = 0;
    EXPECT_EQ(sqlc_OpenCursor(&cursor, "dlgtext", query.c_str()), 0) << query << sqlc_GetStatus()->message;
    char value[256] = {};
    const t_HostVar host{value, HT_CHAR, sizeof value, 0, nullptr};
    const bool found = sqlc_Fetch(cursor, "dlgtext", 1, &host) == 0;
    (void)sqlc_CloseCursor(&cursor, "dlgtext");
    return found ? kx_Trim(std::string(value)) : "<none>";
  }

  // A new case filled as a user would: number, type-approval key, first
  // registration, mileage, identification number.
  static void FillNew(c_DLG_KXIDEN01& dlg, const char* az) {
    ASSERT_EQ(dlg.Kx_Vorbereiten(), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_AZ, az), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_KBA, kba_), RC_OK);
    ASSERT_FALSE(dlg.Maske.Text(KXID_CO_IDEN01_UT).Std().empty()) << "the key identified no sub type";
    // The oldest build year the sub type offers is chosen.
    const std::vector<String>& years = dlg.Maske.Entries(KXID_CO_IDEN01_BJ);
    ASSERT_FALSE(years.empty());
    std::string year = years.front().Std();
    for (const String& y : years)
      if (y.Std() < year) year = y.Std();
    year = year.substr(0, 4);
    EXPECT_EQ(Type(dlg, KXID_CO_IDEN01_BJ, year), RC_OK);
    ASSERT_EQ(dlg.Maske.Text(KXID_CO_IDEN01_BJ).Std(), year);
    EXPECT_EQ(Type(dlg, KXID_DAT_IDEN01_EZL, "15.06." + year), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_NUM_IDEN01_KM, "45000"), RC_OK);
    EXPECT_EQ(Type(dlg, KXID_EDT_IDEN01_VIN, Vin(az)), RC_OK);
  }
  // Kind, make, main type and sub type of the vehicle the type-approval key
  // names.
  static std::vector<std::int32_t> KbaVehicle() {
    const std::string where = " FROM KVRRMDKB WHERE MDKB_KBA_HST_SC = '" + kba_.substr(0, kba_.find('/')) +
                              "' AND MDKB_KBA_TYP_SC = '" + kba_.substr(kba_.find('/') + 1) + "'";
    std::vector<std::int32_t> keys;
    for (const char* column : {"MDKB_FZA_MA", "MDKB_HST", "MDKB_HT_MA", "MDKB_UT_REF_TX"})
      keys.push_back(std::stoi(Text(std::string("SELECT ") + column + where)));
    return keys;
  }
  // The row of a selection level (1 kind to 4 sub type) with that key, -1
  // when the level's rows do not hold it.
  static std::int32_t RowOfKey(const c_IDENSelectFahrzeug& s, int level, std::int32_t key) {
    for (std::size_t i = 0; i < s.RowCount(level); ++i) {
      const std::int32_t k = level == 1   ? s.GetFZARows()[i].MSFA_FZA_MA
                             : level == 2 ? s.GetHSTRows()[i].HHST_HST
                             : level == 3 ? s.GetHTRows()[i].MSHT_HT_MA
                                          : s.GetUTRows()[i].MSUT_UT_REF_TX;
      if (k == key) return static_cast<std::int32_t>(i);
    }
    return -1;
  }
  // An identification number of its own for every case.
  static std::string Vin(const char* az) { return "WDB" + std::string(14 - std::strlen(az), '0') + az; }
  // The user types into a field and leaves it.
  static RC Type(c_DLG_KXIDEN01& dlg, std::uint16_t id, const std::string& text) {
    dlg.Maske.Input(id, String(text));
    dlg.Kx_EditModifyHdl(id);
    return dlg.Kx_DlgAktion(id, 2, 1);
  }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
  static inline std::string kba_;
};

