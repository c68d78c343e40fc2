// The customer search over the keeper rows of all cases (both backends):
// criteria compared case-insensitively, typed "%" and "_" and quotes
// matching only themselves.
#include <gtest/gtest.h>

#include <string>

#include "tables/kvrrkaha.h"
#include "tests/casestore/gz_testdb.h"
#include "users/cv2_user.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkakt.h"
#include "valuation/c_kunde.h"
#include "valuation/kxhal.h"
#include "valuation/kxver02_gegen.h"
#include "valuation/kxwhi01.h"
#include "valuation/kxumbdat_service.h"
#include "valuation/kxver01_listen.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_users.h"
#include "tables/kvrrkaib.h"
#include "platform/sql/sql_quote.h"

namespace {

class CustomerTest : public CaseStoreTest {
 protected:
  void Keeper(const char* az, const char* kind, const char* name) {
    t_KVRRKAHA r;
    (void)sql_KVRRKAHA_Init(&r);
    bv_SetText(r.KAHA_AZ, az);
    bv_SetText(r.KAHA_ST, kind);
    bv_SetText(r.KAHA_NAME, name);
    r.KAHA_NAME_ind = 0;
    ASSERT_EQ(sql_KVRRKAHA_Insert(db_, &r), RC_OK) << sqlc_GetStatus()->message;
  }
  std::size_t Found(const char* name) {
    c_kxKunde search;
    c_Kunde criteria;
    criteria.name = name;
    search.SetKunde(criteria);
    EXPECT_EQ(search.SelectListe(), 0);
    return search.CountListe();
  }
};

TEST_F(CustomerTest, CriteriaAreDataNotPatterns) {
  Keeper("C1", "1", "Meier");
  Keeper("C2", "2", "MEIER");
  Keeper("C3", "1", "Meyer");
  Keeper("C4", "1", "100%");
  Keeper("C5", "1", "1000");
  Keeper("C6", "1", "O'Brien");
  Keeper("C7", "4", "Meier");  // not a keeper kind
  const struct {
    const char* criterion;
    std::size_t found;
  } cases[] = {{"meier", 2}, {"Mei_r", 0}, {"100%", 1}, {"10%", 0}, {"o'brien", 1}, {"", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.criterion);
    EXPECT_EQ(Found(c.criterion), c.found);
  }
  c_kxKunde search;
  c_Kunde criteria;
  criteria.name = "O'Brien";
  search.SetKunde(criteria);
  ASSERT_EQ(search.SelectListe(), 0);
  ASSERT_TRUE(search.SeekListe(0));
  EXPECT_EQ(search.GetKunde().az, "C6");
  EXPECT_EQ(search.GetKunde().geburt.GetDate(), 0u);  // NULL date of birth: no date
  EXPECT_FALSE(search.SeekListe(1));
  EXPECT_EQ(search.GetKunde().az, "C6");
}

TEST_F(CustomerTest, NumberUsedInOtherCasesAndTakenOverIntoAKeeperRow) {
  Keeper("K1", "1", "Schmidt");
  Keeper("K2", "2", "O'Neil");
  Keeper("K3", "1", "Andere");
  Exec(db_, "UPDATE KVRRKAHA SET KAHA_KUN_NR = 'N''1' WHERE KAHA_AZ IN ('K1', 'K2')");
  t_KVRRKAHA last;
  EXPECT_EQ(Kx_ZaehleKundenNr("N'1", "K1", &last), 1);  // its own case not counted
  EXPECT_STREQ(last.KAHA_NAME, "O'Neil");
  EXPECT_EQ(Kx_ZaehleKundenNr("N'1", "K9", nullptr), 2);
  EXPECT_EQ(Kx_ZaehleKundenNr("N%", "K9", nullptr), 0);

  c_kxKunde search;
  c_Kunde criteria;
  criteria.name = "o'neil";
  search.SetKunde(criteria);
  ASSERT_EQ(search.SelectListe(), 0);
  ASSERT_TRUE(search.SeekListe(0));
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  bv_SetText(tree->pData->KAKT_AZ, "K4");
  ASSERT_EQ(Kx_KundeUebernehmen(tree, '2', search.GetKunde()), RC_OK);
  const t_KVRRKAHA* taken = Kxg_GetAdresse(tree, "2");
  ASSERT_NE(taken, nullptr);
  EXPECT_STREQ(taken->KAHA_AZ, "K4");
  EXPECT_STREQ(taken->KAHA_NAME, "O'Neil");
  EXPECT_STREQ(taken->KAHA_KUN_NR, "N'1");
  EXPECT_EQ(taken->KAHA_VORNAME_ind, -1);
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

TEST_F(CustomerTest, CounterBusinessCasesAreTheOthersInStockOrPreStockWithPurchase) {
  for (const auto& [az, status] : std::vector<std::pair<const char*, int>>{
           {"G1", 2}, {"G2", 4}, {"G3", 3}, {"G'4", 2}, {"G5", 1}}) {
    Exec(db_, std::string("INSERT INTO KVRRKAAN (KAAN_AZ, KAAN_ANW_KURZ) VALUES (") + sql_Quote(az) + ", 'UQ  ')");
    t_KVRRKAIB row;
    (void)sql_KVRRKAIB_Init(&row);
    bv_SetText(row.KAIB_AZ, az);
    row.KAIB_STATUS_KX = static_cast<std::int8_t>(status);
    ASSERT_EQ(sql_KVRRKAIB_Insert(db_, &row), RC_OK);
  }
  std::vector<std::string> cases;
  ASSERT_EQ(Kx_ReadAllAz("G'4", &cases), RC_OK);
  EXPECT_EQ(cases, (std::vector<std::string>{"G1", "G2"}));
  ASSERT_EQ(Kx_ReadAllAz("G1", &cases), RC_OK);
  EXPECT_EQ(cases, (std::vector<std::string>{"G'4", "G2"}));
}

}  // namespace

namespace {

TEST_F(CustomerTest, ForwardingRecordsOfTheSelectedCasesSortedByValue) {
  const struct {
    const char* az;
    int day;
    double value;  // < 0: none
  } rows[] = {{"W1", 3, 9999}, {"W'2", 1, 10000}, {"W1", 2, -1}, {"W3", 4, 5}};
  for (const auto& r : rows) {
    t_KVRRKAWH row;
    (void)sql_KVRRKAWH_Init(&row);
    bv_SetText(row.KAWH_AZ, r.az);
    sqlt_DtInit(row.KAWH_ZP_WEITER, DT_RANGE_YYMS);
    sqlt_DtSet(row.KAWH_ZP_WEITER, DT_YY, 2024);
    sqlt_DtSet(row.KAWH_ZP_WEITER, DT_MO, 5);
    sqlt_DtSet(row.KAWH_ZP_WEITER, DT_DD, static_cast<std::int16_t>(r.day));
    row.KAWH_WE_END = r.value;
    row.KAWH_WE_END_ind = r.value < 0 ? -1 : 0;
    ASSERT_EQ(sql_KVRRKAWH_Insert(db_, &row), RC_OK) << sqlc_GetStatus()->message;
  }
  std::vector<t_KVRRKAWH> list;
  ASSERT_EQ(Kx_LeseWeiterleitungen({"W1", "W'2"}, &list), RC_OK);
  ASSERT_EQ(list.size(), 3u);
  const auto order = [&] {
    std::string out;
    for (const t_KVRRKAWH& r : list) out += std::to_string(sqlt_DtGet(r.KAWH_ZP_WEITER, DT_DD));
    return out;
  };
  Kx_WhiSortieren(list, WHI_WE_END, false);
  EXPECT_EQ(order(), "312");  // 9999 before 10000, the record without value last
  Kx_WhiSortieren(list, WHI_WE_END, true);
  EXPECT_EQ(order(), "132");
  Kx_WhiSortieren(list, WHI_WEITER, false);
  EXPECT_EQ(order(), "123");
  EXPECT_TRUE(Kx_WhiSpaltenText(list[1], WHI_WE_END).empty());
  ASSERT_EQ(Kx_LeseWeiterleitungen({}, &list), RC_OK);
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace

namespace {

TEST_F(CustomerTest, MasterDataListsAreKeptAndBuiltAgainForAnotherVehicleKind) {
  Exec(db_, "INSERT INTO KVRRKBFI (KBFI_FILIALE) VALUES ('Nord')");
  c_KXUMBDAT_MasterDataService service;
  c_KVRRKBFI_List* branches = service.GetKbfiList();
  ASSERT_NE(branches, nullptr);
  EXPECT_EQ(service.GetKbfiList(), branches);  // kept
  EXPECT_EQ(branches->GetKey("Nord").Std().substr(0, 4), "Nord");
  EXPECT_EQ(service.GetBesteuerungList()->GetText("R").Std().empty(), false);
  c_kxgKVRRKBKB_List* users = service.GetUserList();
  EXPECT_EQ(service.GetUserList(), users);
  // Kind 0 offers every vehicle group; another kind gets a list of its own.
  Exec(db_, "INSERT INTO KVRRKFFG (KFFG_FG_KUERZEL, KFFG_BENN) VALUES ('G1', 'Gruppe 1')");
  c_kxgKVRRKFFG_List* all = service.GetKffgList(0);
  EXPECT_NE(all->FindText("G1"), nullptr);
  EXPECT_EQ(service.GetKffgList(0), all);
  Exec(db_, "INSERT INTO KVRRKFFG (KFFG_FG_KUERZEL, KFFG_BENN) VALUES ('G2', 'Gruppe 2')");
  Exec(db_, "INSERT INTO KVRRKFZZ (KFZZ_FG_KUERZEL, KFZZ_FZA_MA, KFZZ_TOKL) VALUES ('G1', 1, ' ')");
  Exec(db_, "INSERT INTO KVRRKFZZ (KFZZ_FG_KUERZEL, KFZZ_FZA_MA, KFZZ_TOKL) VALUES ('G2', 2, ' ')");
  EXPECT_NE(service.GetKffgList(1)->FindText("G1"), nullptr);
  EXPECT_EQ(service.GetKffgList(1)->FindText("G2"), nullptr);
  EXPECT_NE(service.GetKffgList(2)->FindText("G2"), nullptr);  // not the list built for kind 1
  EXPECT_EQ(service.GetKffgList(2)->FindText("G1"), nullptr);
}

}  // namespace
