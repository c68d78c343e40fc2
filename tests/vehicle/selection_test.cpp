// The vehicle selection walked level by level on the generated catalogue
// (both backends): each level's list against a plain SQL count, and the
// same selection restored from its key, in batch mode (control ids 0) and
// interactively.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "tests/pg/kxt_db.h"
#include "tables/tab_module.h"
#include "toolkit/c_kba.h"
#include "vehicle/c_kvrecode.h"
#include "vehicle/c_leadablewhere.h"
#include "vehicle/c_sqlwhere.h"
#include "vehicle/fzkba.h"
#include "vehicle/c_idenselectfahrzeug.h"
#include "vehicle/c_idenselectfahrzeugcontroler.h"
#include "vehicle/c_selectfahrzeug.h"
#include "vehicle/c_selectfahrzeugcontroler.h"

namespace {

class SelectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    sql_nTaNesting = 0;
    ASSERT_TRUE(kxt_OpenTestDb("kx_sel", "cd.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() { kxt_CloseTestDb(dir_, location_, {db_}); }
  void SetUp() override {
    cv2_lDbIdCd1 = db_;
    cv2_lDbIdDisk = db_;
  }
  void TearDown() override {
    cv2_lDbIdCd1 = -1;
    cv2_lDbIdDisk = -1;
  }

  static std::vector<int> Numbers(const std::string& query) {
    (void)sqlc_UseDb(db_);
    std::vector<int> out;
    std::int32_t cursor = 0;
    EXPECT_EQ(sqlc_OpenCursor(&cursor, "selnumbers", query.c_str()), 0) << query << sqlc_GetStatus()->message;
    std::int32_t value = 0;
    const t_HostVar host{&value, HT_INTEGER, 0, 0, nullptr};
    while (sqlc_Fetch(cursor, "selnumbers", 1, &host) == 0) out.push_back(value);
    (void)sqlc_CloseCursor(&cursor, "selnumbers");
    return out;
  }
  static std::string Text(const std::string& query) {
    (void)sqlc_UseDb(db_);
    std::int32_t cursor = 0;
    EXPECT_EQ(sqlc_OpenCursor(&cursor, "seltext", query.c_str()), 0) << query;
    char text[64] = {0};
    const t_HostVar host{text, HT_CHAR, -63, 0, nullptr};
    const bool found = sqlc_Fetch(cursor, "seltext", 1, &host) == 0;
    (void)sqlc_CloseCursor(&cursor, "seltext");
    std::string out = found ? text : "";
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }
  static int Count(const std::string& query) {
    const std::vector<int> n = Numbers(query);
    return n.empty() ? -1 : n.front();
  }

  static std::filesystem::path dir_;
  static std::string location_;
  static std::int32_t db_;
};

std::filesystem::path SelectionTest::dir_;
std::string SelectionTest::location_;
std::int32_t SelectionTest::db_ = -1;

TEST_F(SelectionTest, WalkEveryKindDownToTheBuildYearAndRestoreFromTheKey) {
  // Offered: kinds of type "S" without successor that have a main type;
  // with free selection every kind of type "S" or "F".
  const std::vector<int> kinds = Numbers(
      "SELECT MSFA_FZA_MA FROM KVRRMSFA WHERE MSFA_KZ_FZA_TYP = 'S' AND MSFA_FZA_MA_NB IS NULL AND MSFA_FZA_MA IN "
      "(SELECT MSHT_FZA_MA FROM KVRRMSHT UNION SELECT MSHT_FZA_MA_2 FROM KVRRMSHT WHERE MSHT_HT_MA_2 IS NOT NULL) "
      "ORDER BY MSFA_FZA_MA");
  ASSERT_FALSE(kinds.empty());
  {
    c_SelectFahrzeug free;
    free.SetFreeSelection(true);
    ASSERT_EQ(free.Reload(), RC_OK);
    EXPECT_EQ(static_cast<int>(free.RowCount(1)),
              Count("SELECT count(*) FROM KVRRMSFA WHERE MSFA_KZ_FZA_TYP IN ('S', 'F') AND MSFA_FZA_MA_NB IS NULL"));
  }
  int walked = 0;
  for (int kind : kinds) {
    const std::string k = std::to_string(kind);
    c_SelectFahrzeug selection;
    c_SelectFahrzeugControler controller(nullptr, &selection);
    controller.SetBatch(true);
    ASSERT_EQ(selection.Reload(), RC_OK);
    EXPECT_EQ(static_cast<int>(selection.RowCount(1)), static_cast<int>(kinds.size()));
    EXPECT_EQ(controller.SetKind(static_cast<std::uint8_t>(kind)), RC_OK) << k;
    ASSERT_EQ(selection.Reload(), RC_OK);
    const int makes = Count("SELECT count(DISTINCT MSHT_HST) FROM KVRRMSHT WHERE MSHT_FZA_MA = " + k);
    EXPECT_EQ(static_cast<int>(selection.RowCount(2)), makes) << k;
    if (makes == 0) continue;  // a kind without vehicles ends here

    const int make = selection.GetHSTRows().back().HHST_HST;
    const std::string m = std::to_string(make);
    EXPECT_EQ(controller.SetMake(static_cast<std::int16_t>(make)), RC_OK) << k;
    EXPECT_EQ(controller.SetMake(static_cast<std::int16_t>(make)), RC_CANCEL) << k;  // already selected
    ASSERT_EQ(selection.Reload(), RC_OK);
    EXPECT_EQ(static_cast<int>(selection.RowCount(3)),
              Count("SELECT count(*) FROM KVRRMSHT WHERE MSHT_FZA_MA = " + k + " AND MSHT_HST = " + m))
        << k;

    const int main = selection.GetHTRows().front().MSHT_HT_MA;
    const std::string h = std::to_string(main);
    EXPECT_EQ(controller.SetMainType(static_cast<std::int16_t>(main)), RC_OK) << k;
    ASSERT_EQ(selection.Reload(), RC_OK);
    EXPECT_EQ(static_cast<int>(selection.RowCount(4)),
              Count("SELECT count(*) FROM KVRRMSUT WHERE MSUT_FZA_MA = " + k + " AND MSUT_HST = " + m +
                    " AND MSUT_HT_MA = " + h))
        << k;

    // A sub-type with build years (the catalogue also has one without).
    int sub = -1;
    for (const t_KVRRMSUT& row : selection.GetUTRows())
      if (sub < 0 && Count("SELECT count(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + k + " AND MDUB_HST = " + m +
                           " AND MDUB_HT_MA = " + h + " AND MDUB_UT_REF_TX = " +
                           std::to_string(row.MSUT_UT_REF_TX)) > 0)
        sub = row.MSUT_UT_REF_TX;
    if (sub < 0) continue;
    const std::string u = std::to_string(sub);
    EXPECT_EQ(controller.SetSubType(static_cast<std::int16_t>(sub)), RC_OK) << k;
    ASSERT_EQ(selection.Reload(), RC_OK);
    const int years = Count("SELECT count(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + k + " AND MDUB_HST = " + m +
                            " AND MDUB_HT_MA = " + h + " AND MDUB_UT_REF_TX = " + u +
                            " AND MDUB_KZ_VERWALT IN (' ', 'S', 'B') AND MDUB_KZ_BEWERT <> 'N'");
    EXPECT_EQ(static_cast<int>(selection.RowCount(5)), years) << k;
    ASSERT_GT(years, 0) << k;
    const std::int16_t year = ut_BuildYear3000(selection.GetBJRows().front().MDUB_BJ);
    EXPECT_EQ(controller.SetBuildYear(year), RC_OK) << k;
    ASSERT_NE(selection.GetSelectedBJRow(), nullptr) << k;
    EXPECT_EQ(controller.GetBuildYear(), year);
    EXPECT_TRUE(controller.HasBuildYear());
    // With no controls bound, nothing is shown and every level stays set.
    EXPECT_EQ(controller.ActivateFirstOpenLevel(false), 0) << k;

    t_SelectKeyParts key;
    key.catalogueKind = static_cast<std::int16_t>(kind);
    key.shownKind = static_cast<std::int16_t>(kind);
    key.make = static_cast<std::int16_t>(make);
    key.catalogueMainType = static_cast<std::int16_t>(main);
    key.shownMainType = static_cast<std::int16_t>(main);
    key.subType = static_cast<std::int16_t>(sub);
    key.buildYear = year;
    struct Restore {
      const char* id;
      bool batch;
      bool whole;  // all five levels come back
    };
    for (const Restore& r : std::vector<Restore>{{"batch", true, true}, {"interactive", false, false}}) {
      c_SelectFahrzeug restored;
      c_SelectFahrzeugControler again(nullptr, &restored);
      again.SetBatch(r.batch);
      again.LoadFromKey(key);
      ASSERT_NE(restored.GetSelectedFZARow(), nullptr) << k << r.id;
      EXPECT_EQ(restored.GetSelectedFZARow()->MSFA_FZA_MA, kind) << k << r.id;
      if (!r.whole) {
        // The kind had to be read: the user goes on from the make.
        EXPECT_EQ(restored.GetSelectedHSTRow(), nullptr) << k << r.id;
        continue;
      }
      ASSERT_NE(restored.GetSelectedBJRow(), nullptr) << k << r.id;
      EXPECT_EQ(restored.GetSelectedHSTRow()->HHST_HST, make) << k;
      EXPECT_EQ(restored.GetSelectedHTRow()->MSHT_HT_MA, main) << k;
      EXPECT_EQ(restored.GetSelectedUTRow()->MSUT_UT_REF_TX, sub) << k;
      EXPECT_EQ(restored.GetSelectedBJRow()->MDUB_BJ, selection.GetSelectedBJRow()->MDUB_BJ) << k;
      EXPECT_EQ(static_cast<int>(restored.RowCount(5)), years) << k;
    }
    // Restoring into a selection whose lists are loaded reads nothing more
    // and stops nowhere.
    c_SelectFahrzeug loaded;
    c_SelectFahrzeugControler third(nullptr, &loaded);
    ASSERT_EQ(loaded.Reload(), RC_OK);
    third.LoadFromKey(key);
    EXPECT_NE(loaded.GetSelectedFZARow(), nullptr) << k;
    ++walked;
  }
  EXPECT_GT(walked, 0);
}

TEST_F(SelectionTest, KeysOutsideTheListsAndResets) {
  c_SelectFahrzeug selection;
  c_SelectFahrzeugControler controller(nullptr, &selection);
  ASSERT_EQ(selection.Reload(), RC_OK);
  // A kind that is not in the list: 3, the key stays and lower levels are empty.
  EXPECT_EQ(controller.SetKind(99), RC_FAIL);
  EXPECT_EQ(selection.GetFZAKey(), 99);
  EXPECT_EQ(selection.RowCount(2), 0u);
  ASSERT_EQ(selection.Reload(), RC_OK);
  EXPECT_EQ(selection.RowCount(2), 0u);
  // Back to no kind: everything below is reset.
  const std::uint8_t first = static_cast<std::uint8_t>(selection.GetFZARows().front().MSFA_FZA_MA);
  EXPECT_EQ(controller.SetKind(first), RC_OK);
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_GT(selection.RowCount(2), 0u);
  EXPECT_EQ(selection.SelectHSTPos(0), RC_OK);
  EXPECT_EQ(selection.SelectHSTPos(0), RC_CANCEL);
  EXPECT_EQ(selection.SelectHSTPos(10000), RC_FAIL);
  controller.ResetFromLevel(2);
  EXPECT_EQ(selection.GetHSTKey(), SEL_NO_KEY);
  EXPECT_EQ(selection.GetFZAKey(), first);
  EXPECT_EQ(controller.SetKind(SEL_NO_KIND), RC_FAIL);
  EXPECT_EQ(selection.RowCount(2), 0u);
}

TEST_F(SelectionTest, CaseDialogSelectionFollowsItsKeyDownToTheTypeApprovalKey) {
  // A vehicle of the catalogue that has type-approval keys.
  // (A type key of zeros is no key; the catalogue's first one is "000".)
  const std::string first = " FROM KVRRMDKB WHERE MDKB_KBA_TYP_SC <> '000' "
                            "ORDER BY MDKB_FZA_MA, MDKB_HST, MDKB_HT_MA, MDKB_UT_REF_TX, MDKB_BJ";
  const std::vector<int> model = Numbers("SELECT MDKB_FZA_MA" + first);
  ASSERT_FALSE(model.empty());
  t_SelectKeyParts key;
  key.shownKind = key.catalogueKind = static_cast<std::int16_t>(model.front());
  key.make = static_cast<std::int16_t>(Numbers("SELECT MDKB_HST" + first).front());
  key.shownMainType = key.catalogueMainType = static_cast<std::int16_t>(Numbers("SELECT MDKB_HT_MA" + first).front());
  key.subType = static_cast<std::int16_t>(Numbers("SELECT MDKB_UT_REF_TX" + first).front());
  const int stored = Numbers("SELECT MDKB_BJ" + first).front();
  key.buildYear = ut_BuildYear3000(static_cast<std::int16_t>(stored));
  const t_SelectKeyParts wanted = key;
  c_Kba kba;
  c_IDENSelectFahrzeug selection;
  c_IDENSelectFahrzeugControler controller(&key, &kba, nullptr, &selection);
  controller.SetBatch(true);
  ASSERT_EQ(controller.Refresh(false), RC_OK);
  ASSERT_NE(selection.GetSelectedBJRow(), nullptr);
  EXPECT_EQ(selection.GetBJKey(), stored);
  const std::string where = " WHERE MDKB_FZA_MA = " + std::to_string(wanted.catalogueKind) +
                            " AND MDKB_HST = " + std::to_string(wanted.make) + " AND MDKB_HT_MA = " +
                            std::to_string(wanted.catalogueMainType) + " AND MDKB_UT_REF_TX = " +
                            std::to_string(wanted.subType) + " AND MDKB_BJ = " + std::to_string(stored);
  const int entries = Count("SELECT count(*) FROM KVRRMDKB" + where);
  EXPECT_EQ(static_cast<int>(selection.GetKbaEntries().size()), entries);
  // The key written back is the one restored.
  EXPECT_EQ(key.make, wanted.make);
  EXPECT_EQ(key.subType, wanted.subType);
  EXPECT_EQ(key.buildYear, wanted.buildYear);
  if (entries == 1) {
    // A single entry is taken, and the key object gets its keys.
    ASSERT_NE(selection.GetCurrentKbaEntry(), nullptr);
    EXPECT_TRUE(controller.IsKbaComplete());
  }
  // Choosing an entry by its keys makes it current.
  const t_KVRRMDKB entry = selection.GetKbaEntries().front();
  EXPECT_NE(controller.SetKbaKeys(String(entry.MDKB_KBA_HST_SC), String(entry.MDKB_KBA_TYP_SC)), RC_FAIL);
  ASSERT_NE(selection.GetCurrentKbaEntry(), nullptr);
  EXPECT_EQ(controller.ActivateFirstOpenLevel(false), 0);
  // A change of make empties the type-approval level.
  EXPECT_EQ(controller.SetMake(static_cast<std::int16_t>(wanted.make + 1000)), RC_FAIL);
  EXPECT_TRUE(selection.GetKbaEntries().empty());
  EXPECT_EQ(key.subType, 0);
}


// Each provider's restriction per level, against plain SQL over the same
// vehicle of the catalogue: the providers of a selection are asked in
// order, and one that wants its fragment alone ends the asking.
TEST_F(SelectionTest, WhereProvidersRestrictEachLevel) {
  const std::string first = " FROM KVRRMDKB WHERE MDKB_KBA_TYP_SC <> '000' "
                            "ORDER BY MDKB_FZA_MA, MDKB_HST, MDKB_HT_MA, MDKB_UT_REF_TX, MDKB_BJ";
  const int kind = Numbers("SELECT MDKB_FZA_MA" + first).front();
  const int make = Numbers("SELECT MDKB_HST" + first).front();
  const int main = Numbers("SELECT MDKB_HT_MA" + first).front();
  const int sub = Numbers("SELECT MDKB_UT_REF_TX" + first).front();
  const int stored = Numbers("SELECT MDKB_BJ" + first).front();
  const std::string kbaMaker = Text("SELECT MDKB_KBA_HST_SC" + first);
  const std::string kbaType = Text("SELECT MDKB_KBA_TYP_SC" + first);
  const std::string k = std::to_string(kind), m = std::to_string(make), h = std::to_string(main),
                    u = std::to_string(sub);
  const std::string kba = "MDKB_KBA_HST_SC = '" + kbaMaker + "' AND MDKB_KBA_TYP_SC = '" + kbaType + "'";
  // The E-code of a variant of the same vehicle.
  const std::string variant = " FROM KVRRMDUV WHERE MDUV_FZA_MA = " + k + " AND MDUV_HST = " + m +
                              " AND MDUV_HT_MA = " + h + " AND MDUV_UT_REF_TX = " + u + " ORDER BY MDUV_UTV";
  const std::string eCode = c_KVRECode::MakeECodeText(Numbers("SELECT MDUV_FZA" + variant).front(), make,
                                                      Numbers("SELECT MDUV_HT" + variant).front(),
                                                      Numbers("SELECT MDUV_UT" + variant).front(),
                                                      Numbers("SELECT MDUV_UTV" + variant).front());
  const std::string ecodeRows = " FROM KVRRMDUV WHERE MDUV_FZA = " + std::to_string(Numbers("SELECT MDUV_FZA" + variant).front()) +
                                " AND MDUV_HST = " + m + " AND MDUV_HT = " +
                                std::to_string(Numbers("SELECT MDUV_HT" + variant).front()) + " AND MDUV_UT = " +
                                std::to_string(Numbers("SELECT MDUV_UT" + variant).front()) + " AND MDUV_UTV = " +
                                std::to_string(Numbers("SELECT MDUV_UTV" + variant).front());
  const int year = 3000 - stored;
  const std::string plainHT = "SELECT count(*) FROM KVRRMSHT WHERE MSHT_HST = " + m + " AND (MSHT_FZA_MA = " + k +
                              " OR (MSHT_FZA_MA_2 = " + k + " AND MSHT_HT_MA_2 IS NOT NULL))";
  auto around = [&](int tolerance) {
    return " AND MSHT_BJ_VON >= " + std::to_string(3000 - year - tolerance) +
           " AND (MSHT_BJ_BIS IS NULL OR MSHT_BJ_BIS <= " + std::to_string(3000 - year + tolerance) + ")";
  };

  c_Kba kbaLeads;
  kbaLeads.Keys().SetHst(kbaMaker.c_str());
  kbaLeads.Keys().SetTyp(kbaType.c_str());
  kbaLeads.SetActive(true);
  kbaLeads.SetLeading(true);
  ASSERT_TRUE(kbaLeads.IsLeading());
  c_Kba kbaIdle;
  c_KVRECode code;
  code.SetECode(eCode);
  code.SetValid(true);
  code.SetLeading(true);
  ASSERT_TRUE(code.IsLeading());
  c_EZLJahr firstRegistration(nullptr, 70);
  firstRegistration.SetYear(static_cast<std::int16_t>(year));
  firstRegistration.SetLeading(true);

  const std::string designation = Text("SELECT MSUT_TYPISIER FROM KVRRMSUT WHERE MSUT_FZA_MA = " + k +
                                       " AND MSUT_HST = " + m + " AND MSUT_HT_MA = " + h + " AND MSUT_UT_REF_TX = " + u);
  ASSERT_FALSE(designation.empty());
  c_Typisier typisier;
  (void)typisier.SetTypisier(designation, true, true);
  ASSERT_TRUE(typisier.IsLeading());

  // An identification-number answer with two vehicles: the one above and
  // another sub type of the catalogue.
  const std::string other = " FROM KVRRMSUT WHERE NOT (MSUT_FZA_MA = " + k + " AND MSUT_HST = " + m +
                            " AND MSUT_HT_MA = " + h + " AND MSUT_UT_REF_TX = " + u +
                            ") ORDER BY MSUT_FZA_MA, MSUT_HST, MSUT_HT_MA, MSUT_UT_REF_TX";
  std::vector<c_KeyMa> answer(2);
  answer[0].Set(static_cast<std::uint8_t>(kind), static_cast<std::int16_t>(make), static_cast<std::int16_t>(main),
                static_cast<std::int16_t>(sub), 0);
  answer[1].Set(static_cast<std::uint8_t>(Numbers("SELECT MSUT_FZA_MA" + other).front()),
                static_cast<std::int16_t>(Numbers("SELECT MSUT_HST" + other).front()),
                static_cast<std::int16_t>(Numbers("SELECT MSUT_HT_MA" + other).front()),
                static_cast<std::int16_t>(Numbers("SELECT MSUT_UT_REF_TX" + other).front()), 0);
  const c_AVKeyList equipment{11, 12};

  enum Setup { Plain, Kba, KbaIdle, ECodeThenKba, YearAlone, YearWithKba, DesignationInF, DesignationElsewhere, Vin };
  struct Case {
    const char* id;
    Setup setup;
    int level;
    std::string count;  // plain SQL giving the level's row count
  };
  const std::vector<Case> cases{
      {"kba kinds", Kba, 1,
       "SELECT count(*) FROM KVRRMSFA WHERE MSFA_FZA_MA IN (SELECT MDKB_FZA_MA FROM KVRRMDKB WHERE " + kba +
           ") OR MSFA_FZA_MA IN (SELECT MSHT_FZA_MA_2 FROM KVRRMSHT, KVRRMDKB WHERE MSHT_FZA_MA = MDKB_FZA_MA AND "
           "MSHT_HST = MDKB_HST AND MSHT_HT_MA = MDKB_HT_MA AND MSHT_HT_MA_2 IS NOT NULL AND " + kba + ")"},
      {"kba makes", Kba, 2, "SELECT count(DISTINCT MDKB_HST) FROM KVRRMDKB WHERE MDKB_FZA_MA = " + k + " AND " + kba},
      {"kba main types", Kba, 3,
       "SELECT count(DISTINCT MDKB_HT_MA) FROM KVRRMDKB WHERE MDKB_FZA_MA = " + k + " AND MDKB_HST = " + m +
           " AND " + kba},
      {"kba sub types", Kba, 4,
       "SELECT count(DISTINCT MDKB_UT_REF_TX) FROM KVRRMDKB WHERE MDKB_FZA_MA = " + k + " AND MDKB_HST = " + m +
           " AND MDKB_HT_MA = " + h + " AND " + kba},
      {"kba build years", Kba, 5,
       "SELECT count(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + k + " AND MDUB_HST = " + m + " AND MDUB_HT_MA = " + h +
           " AND MDUB_UT_REF_TX = " + u +
           " AND MDUB_KZ_VERWALT IN (' ', 'S', 'B') AND MDUB_KZ_BEWERT <> 'N' AND MDUB_BJ IN (SELECT MDKB_BJ FROM "
           "KVRRMDKB WHERE MDKB_FZA_MA = " + k + " AND MDKB_HST = " + m + " AND MDKB_HT_MA = " + h +
           " AND MDKB_UT_REF_TX = " + u + " AND " + kba + ")"},
      {"kba not leading: plain main types", KbaIdle, 3, plainHT},
      {"plain main types", Plain, 3, plainHT},
      {"e-code alone makes (kba after it not asked)", ECodeThenKba, 2,
       "SELECT count(DISTINCT MDUV_HST)" + ecodeRows},
      {"e-code alone main types", ECodeThenKba, 3, "SELECT count(DISTINCT MDUV_HT_MA)" + ecodeRows},
      {"e-code adds to the build years", ECodeThenKba, 5,
       "SELECT count(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + k + " AND MDUB_HST = " + m + " AND MDUB_HT_MA = " + h +
           " AND MDUB_UT_REF_TX = " + u + " AND MDUB_KZ_VERWALT IN (' ', 'S', 'B') AND MDUB_KZ_BEWERT <> 'N'"},
      {"year alone: two years either side", YearAlone, 3, plainHT + around(2)},
      {"year with kba leading: one year", YearWithKba, 3,
       "SELECT count(*) FROM KVRRMSHT WHERE MSHT_HST = " + m + " AND (MSHT_FZA_MA = " + k + " OR (MSHT_FZA_MA_2 = " +
           k + " AND MSHT_HT_MA_2 IS NOT NULL))" + around(1) +
           " AND EXISTS (SELECT 1 FROM KVRRMDKB WHERE MDKB_FZA_MA = MSHT_FZA_MA AND MDKB_HST = MSHT_HST AND "
           "MDKB_HT_MA = MSHT_HT_MA AND " + kba + ")"},
      {"designation's sub types in country F", DesignationInF, 4,
       "SELECT count(*) FROM KVRRMSUT WHERE MSUT_FZA_MA = " + k + " AND MSUT_HST = " + m + " AND MSUT_HT_MA = " + h +
           " AND MSUT_TYPISIER = '" + designation + "'"},
      {"designation's main types in country F", DesignationInF, 3,
       plainHT + " AND EXISTS (SELECT 1 FROM KVRRMSUT WHERE MSUT_FZA_MA = MSHT_FZA_MA AND MSUT_HST = MSHT_HST AND "
                 "MSUT_HT_MA = MSHT_HT_MA AND MSUT_TYPISIER = '" + designation + "')"},
      {"designation elsewhere: plain main types", DesignationElsewhere, 3, plainHT},
      {"answer's kinds alone", Vin, 1,
       "SELECT count(*) FROM KVRRMSFA WHERE MSFA_FZA_MA IN (" + k + ", " + std::to_string(answer[1].fzaMa) + ")"},
      {"answer's makes under the kind", Vin, 2,
       "SELECT count(*) FROM KVRRHHST WHERE HHST_HST IN (" + m + ", " + std::to_string(answer[1].hst) +
           ") AND EXISTS (SELECT 1 FROM KVRRMSHT WHERE MSHT_HST = HHST_HST AND (MSHT_FZA_MA = " + k +
           " OR (MSHT_FZA_MA_2 = " + k + " AND MSHT_HT_MA_2 IS NOT NULL)))"},
      {"answer's sub types under the main type", Vin, 4,
       "SELECT count(*) FROM KVRRMSUT WHERE MSUT_FZA_MA = " + k + " AND MSUT_HST = " + m + " AND MSUT_HT_MA = " + h +
           " AND ((MSUT_UT_REF_TX = " + u + ") OR (MSUT_FZA_MA = " + std::to_string(answer[1].fzaMa) +
           " AND MSUT_HST = " + std::to_string(answer[1].hst) + " AND MSUT_HT_MA = " +
           std::to_string(answer[1].htMa) + " AND MSUT_UT_REF_TX = " + std::to_string(answer[1].utRefTx) + "))"},
      {"year narrows the build years to the year", YearAlone, 5,
       "SELECT count(*) FROM KVRRMDUB WHERE MDUB_FZA_MA = " + k + " AND MDUB_HST = " + m + " AND MDUB_HT_MA = " + h +
           " AND MDUB_UT_REF_TX = " + u + " AND MDUB_KZ_VERWALT IN (' ', 'S', 'B') AND MDUB_KZ_BEWERT <> 'N' AND "
           "MDUB_BJ BETWEEN " + std::to_string(stored - 2) + " AND " + std::to_string(stored + 2)},
  };
  for (const Case& c : cases) {
    c_SelectFahrzeug selection;
    if (c.setup != Plain) {
      ASSERT_EQ(selection.AddLeadableWhere(std::make_unique<c_IDENLeadableWhere>(&kbaLeads)), RC_OK);
    }
    switch (c.setup) {
      case Kba: (void)selection.AddLeadableWhere(std::make_unique<c_KbaLeadableWhere>(&kbaLeads)); break;
      case KbaIdle: (void)selection.AddLeadableWhere(std::make_unique<c_KbaLeadableWhere>(&kbaIdle)); break;
      case ECodeThenKba:
        (void)selection.AddLeadableWhere(std::make_unique<c_DECLeadableWhere>(&code));
        (void)selection.AddLeadableWhere(std::make_unique<c_KbaLeadableWhere>(&kbaLeads));
        break;
      case YearAlone:
        (void)selection.AddLeadableWhere(std::make_unique<c_EZLJahrLeadableWhere>(&firstRegistration, &kbaIdle));
        break;
      case YearWithKba:
        (void)selection.AddLeadableWhere(std::make_unique<c_KbaLeadableWhere>(&kbaLeads));
        (void)selection.AddLeadableWhere(std::make_unique<c_EZLJahrLeadableWhere>(&firstRegistration, &kbaLeads));
        break;
      case DesignationInF:
      case DesignationElsewhere:
        (void)selection.AddLeadableWhere(std::make_unique<c_TypisierLeadableWhere>(&typisier));
        break;
      case Vin:
        (void)selection.AddLeadableWhere(std::make_unique<c_VINLeadableWhere>(&code, &answer, &equipment));
        break;
      case Plain: break;
    }
    std::memcpy(cv2_szKdbCountry, c.setup == DesignationInF ? "F  " : "D  ", 4);
    EXPECT_EQ(selection.AddLeadableWhere(nullptr), RC_FAIL);
    if (c.level >= 2) (void)selection.SetFZAKey(static_cast<std::uint8_t>(kind));
    if (c.level >= 3) (void)selection.SetHSTKey(static_cast<std::int16_t>(make));
    if (c.level >= 4) {
      ASSERT_EQ(selection.Reload(), RC_OK) << c.id;
      (void)selection.SetHTKey(static_cast<std::int16_t>(main));
    }
    if (c.level >= 5) {
      ASSERT_EQ(selection.Reload(), RC_OK) << c.id;
      (void)selection.SetUTKey(static_cast<std::int16_t>(sub));
    }
    ASSERT_EQ(selection.Reload(), RC_OK) << c.id;
    const int expected = Count(c.count);
    EXPECT_GT(expected, 0) << c.id;
    EXPECT_EQ(static_cast<int>(selection.RowCount(c.level)), expected) << c.id;
  }
  std::memcpy(cv2_szKdbCountry, "D  ", 4);
  c_VINLeadableWhere vin(&code, &answer, &equipment);
  EXPECT_EQ(vin.GetKeyList(), &equipment);
  c_KVRECode idle;
  EXPECT_EQ(c_VINLeadableWhere(&idle, &answer, &equipment).GetKeyList(), nullptr);
}

// Values reach SQL only as bound values: a text made to break out of its
// quotes matches nothing and changes nothing.
TEST_F(SelectionTest, WhereValuesAreBoundNeverPasted) {
  for (const char* hostile : {"", "x' OR '1'='1", "'; DELETE FROM KVRRMSFA; --", "\xFC\x80'"}) {
    c_SQLWhere where;
    where.AddCondition("MSFA_BENN = %s");
    where.BindText(hostile);
    if (*hostile != '\0') {
      EXPECT_EQ(where.Text().find(hostile), std::string::npos) << hostile;
    }
    std::vector<t_KVRRMSFA> rows;
    EXPECT_EQ(sel_ReadRows(db_, tab_KVRRMSFA, where, &rows), RC_OK) << hostile;
    EXPECT_TRUE(rows.empty()) << hostile;
  }
  EXPECT_GT(Count("SELECT count(*) FROM KVRRMSFA"), 0);
  // The conditions join with "where" and "and" whatever each provider adds.
  c_SQLWhere a, b;
  a.AddTable("KVRRMSHT");
  a.AddCondition("X = %s");
  a.BindShort(1);
  a.SetOrder("order by X");
  b.AddCondition("Y = %s");
  b.BindText("t");
  a.Append(b);
  EXPECT_EQ(a.Text(), ", KVRRMSHT where (X = %s) and (Y = %s) order by X");
  EXPECT_EQ(a.ValueCount(), 2u);
}

// Setting a level clears every level below it, and only those.
TEST_F(SelectionTest, ChangingALevelClearsTheLevelsBelow) {
  c_SelectFahrzeug selection;
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_EQ(selection.SelectFZAPos(0), RC_OK);
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_EQ(selection.SelectHSTPos(0), RC_OK);
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_EQ(selection.SelectHTPos(0), RC_OK);
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_EQ(selection.SelectUTPos(0), RC_OK);
  ASSERT_EQ(selection.Reload(), RC_OK);
  ASSERT_GT(selection.RowCount(5), 0u);
  ASSERT_EQ(selection.SelectBJPos(0), RC_OK);
  struct Step {
    int level;
    RC (c_SelectFahrzeug::*select)(std::size_t);
  };
  for (const Step& step : std::vector<Step>{{4, &c_SelectFahrzeug::SelectUTPos},
                                            {3, &c_SelectFahrzeug::SelectHTPos},
                                            {2, &c_SelectFahrzeug::SelectHSTPos}}) {
    const std::size_t other = selection.RowCount(step.level) > 1 ? 1 : 0;
    const std::size_t above = selection.RowCount(step.level - 1);
    EXPECT_EQ((selection.*step.select)(other), other == 0 ? RC_CANCEL : RC_OK) << step.level;
    if (other == 0) continue;
    EXPECT_EQ(selection.RowCount(step.level - 1), above) << step.level;
    for (int below = step.level + 1; below <= 5; ++below) EXPECT_EQ(selection.RowCount(below), 0u) << step.level;
    EXPECT_EQ(selection.GetBJKey(), SEL_NO_KEY) << step.level;
    if (step.level <= 3) {
      EXPECT_EQ(selection.GetUTKey(), SEL_NO_KEY);
    }
    if (step.level <= 2) {
      EXPECT_EQ(selection.GetHTKey(), SEL_NO_KEY);
    }
  }
  // The current value again: 2, nothing below is touched.
  const std::int16_t make = selection.GetHSTKey();
  ASSERT_EQ(selection.Reload(), RC_OK);
  const std::size_t mains = selection.RowCount(3);
  EXPECT_EQ(selection.SetHSTKey(make), RC_CANCEL);
  EXPECT_EQ(selection.RowCount(3), mains);
}

// The case dialog's controller writes a build year into the dialog's key
// only when the selection has it, and positions on a previous key when
// asked to.
TEST_F(SelectionTest, ControllerKeyFollowsOnlyAcceptedChoices) {
  const std::string first = " FROM KVRRMDKB WHERE MDKB_KBA_TYP_SC <> '000' "
                            "ORDER BY MDKB_FZA_MA, MDKB_HST, MDKB_HT_MA, MDKB_UT_REF_TX, MDKB_BJ";
  t_SelectKeyParts wanted;
  wanted.shownKind = wanted.catalogueKind = static_cast<std::int16_t>(Numbers("SELECT MDKB_FZA_MA" + first).front());
  wanted.make = static_cast<std::int16_t>(Numbers("SELECT MDKB_HST" + first).front());
  wanted.shownMainType = wanted.catalogueMainType =
      static_cast<std::int16_t>(Numbers("SELECT MDKB_HT_MA" + first).front());
  wanted.subType = static_cast<std::int16_t>(Numbers("SELECT MDKB_UT_REF_TX" + first).front());
  wanted.buildYear = ut_BuildYear3000(static_cast<std::int16_t>(Numbers("SELECT MDKB_BJ" + first).front()));

  t_SelectKeyParts key;  // the dialog's key: empty
  c_Kba kba;
  c_IDENSelectFahrzeug selection;
  c_IDENSelectFahrzeugControler controller(&key, &kba, nullptr, &selection);
  controller.SetBatch(true);
  EXPECT_FALSE(controller.HasOwnKey());
  controller.SetOwnKey(true);
  EXPECT_TRUE(controller.HasOwnKey());
  controller.SetPreviousKey(true, wanted);
  ASSERT_EQ(controller.Refresh(false), RC_OK);
  EXPECT_EQ(key.make, wanted.make);
  EXPECT_EQ(key.subType, wanted.subType);
  EXPECT_EQ(key.buildYear, wanted.buildYear);
  EXPECT_TRUE(controller.HasBJRow());
  controller.SetPreviousKey(false, t_SelectKeyParts{});

  // A year the sub type was not built in is refused; the key keeps its year.
  EXPECT_EQ(controller.SetBuildYear(1901), RC_FAIL);
  EXPECT_EQ(key.buildYear, wanted.buildYear);
  EXPECT_FALSE(controller.HasBJRow());
  EXPECT_EQ(controller.SetBuildYear(wanted.buildYear), RC_OK);
  EXPECT_EQ(key.buildYear, wanted.buildYear);

  controller.SetFreeSelection(true);
  EXPECT_TRUE(selection.IsFreeSelection());
}

}  // namespace
