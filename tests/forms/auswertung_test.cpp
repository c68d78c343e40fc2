#include <cstdlib>
#include <map>
#include <memory>

#include "app/forms_wire.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_modes.h"
#include "mainwindow/kxfilter.h"

#include "base/sb_sql.h"
#include "demo/demo_cases.h"
#include "print/c_llazquery.h"
#include "print/c_llfzgklassequery.h"
#include "platform/tools/resstr.h"
#include "print/c_llherstellerquery.h"
#include "print/c_llstandzeitgrpquery.h"
#include "tables/kvrrkakt.h"
#include "tests/forms/forms_testutil.h"

namespace {

constexpr int kCases = 40;
const char* const kJoin =
    " FROM KVRRKAFH, KVRRKAIB, KVRRKAVE, KVRRKAFZ, KVRRKAKT WHERE KAFH_AZ = KAIB_AZ AND KAFH_AZ = KAVE_AZ"
    " AND KAFH_AZ = KAFZ_AZ AND KAFH_AZ = KAKT_AZ AND KAIB_KZ_WF_INI = 'J'";

// The stock days the fake calculation gives the demo case of a number.
std::int16_t Days(const char* az) { return static_cast<std::int16_t>(std::atoi(az + 1) * 13 % 400); }

// A calculation that fails for the third demo case and gives every other
// its stock days and an amount of 100.
RC FakeKalkulation(const t_NdKVRRKAKT* tree, t_KalkDruck* out) {
  char az[13];
  demo_CaseNumber(3, az);
  if (std::strncmp(tree->pData->KAKT_AZ, az, 8) == 0) return RC_FAIL;
  out->standtage = Days(tree->pData->KAKT_AZ);
  out->betrag[1] = 100;
  return RC_OK;
}

// The clause builder as the tests need it: "verkauft" is the sold cases,
// anything else is refused.
RC FakeRebuild(const std::string& text, bool, std::string* where, std::string* order) {
  if (text != "verkauft") return RC_FAIL;
  *where = "KAIB_STATUS_KX = 3";
  order->clear();
  return RC_OK;
}

class EvaluationLists : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    std::int32_t ta = -1;
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_FillCases(db_, kCases), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
    t_AuswSeams seams;
    seams.kalkulation = &FakeKalkulation;
    seams.rebuildFilter = &FakeRebuild;
    Ausw_SetSeams(seams);
  }
  void TearDown() override {
    Ausw_SetSeams(t_AuswSeams{});
    FormsTest::TearDown();
  }
  std::int32_t Sql(const std::string& aggregate, const std::string& extra = "") {
    return Count(db_, "SELECT CAST(" + aggregate + " AS INTEGER)" + kJoin + extra);
  }
  // Every record of a per-case list, as the print layer asks for them.
  static int Records(c_LlAzQuery& list) {
    int records = 0;
    while (list.GetFieldSet(String()) == 0) ++records;
    return records;
  }
};

TEST_F(EvaluationLists, ThePerCaseListAgreesWithThePlainAggregate) {
  c_LlAzQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  ASSERT_EQ(list.Ausfuehren(), RC_OK);
  const std::int32_t cases = Sql("COUNT(*)");
  ASSERT_GT(cases, 0);
  EXPECT_EQ(Records(list), cases);
  const t_LlAzDs& sums = list.GetSummen();
  EXPECT_EQ(sums.anzahl, cases);
  EXPECT_DOUBLE_EQ(sums.wert[13], Sql("SUM(COALESCE(KAFZ_VWE_END_LB, 0))")) << "sales values";
  EXPECT_DOUBLE_EQ(sums.wert[14], Sql("SUM(COALESCE(KAVE_AUSZEICH, 0))")) << "price labels";
  EXPECT_NEAR(sums.wert[1] * cases, Sql("SUM(COALESCE(KAFH_KM_GESCH, 0))"), 1e-6) << "mileage average";
  // The case whose calculation failed is printed and counted, and named.
  ASSERT_EQ(list.GetFehler().size(), 1u);
  EXPECT_EQ(list.GetFehler()[0].az.substr(0, 8), "D0000003");
  EXPECT_EQ(list.GetFehler()[0].rc, RC_FAIL);
  double days = 0;
  for (const std::string& az : list.GetAzNamen()) days += az.substr(0, 8) == "D0000003" ? 0 : Days(az.c_str());
  EXPECT_DOUBLE_EQ(sums.wert[22], days / cases) << "calculated stock days, averaged over all";
  list.Beenden();
}

TEST_F(EvaluationLists, ACaseLockedElsewhereIsNamedNotDropped) {
  char az[13];
  demo_CaseNumber(5, az);
  ASSERT_EQ(sql_AZLock(db_, 9, 99, az), RC_OK);
  c_LlAzQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  ASSERT_EQ(list.Ausfuehren(), RC_OK);
  const std::int32_t cases = Sql("COUNT(*)");
  EXPECT_EQ(Records(list), cases - 1);
  std::map<std::string, RC> named;
  for (const t_AuswFehler& f : list.GetFehler()) named[f.az.substr(0, 8)] = f.rc;
  EXPECT_EQ(named.size(), 2u);
  EXPECT_EQ(named["D0000005"], RC_AZLOCK2) << "locked by another ticket";
  EXPECT_EQ(named["D0000003"], RC_FAIL) << "its calculation failed";
  EXPECT_EQ(list.GetSummen().anzahl + 1, cases) << "every listed case is printed or named";
  list.Beenden();
}

TEST_F(EvaluationLists, AFilterReachesSqlOnlyAsTheRebuiltClause) {
  {
    c_LlAzQuery list(nullptr);
    list.SetAbfrageParameter(String("verkauft"), "verkauft", false, -1, Date::Today());
    ASSERT_EQ(list.Ausfuehren(), RC_OK);
    EXPECT_EQ(static_cast<std::int32_t>(list.GetAzNamen().size()), Sql("COUNT(*)", " AND KAIB_STATUS_KX = 3"));
  }
  {
    c_LlAzQuery list(nullptr);
    list.SetAbfrageParameter(String("roh"), "KAIB_STATUS_KX = 3 OR 1 = 1", false, -1, Date::Today());
    EXPECT_EQ(list.Ausfuehren(), RC_PARAM) << "a text the clause builder refuses stops the list";
    EXPECT_TRUE(list.GetAzNamen().empty());
  }
  Ausw_SetSeams(t_AuswSeams{});
  c_LlAzQuery list(nullptr);
  list.SetAbfrageParameter(String("verkauft"), "verkauft", false, -1, Date::Today());
  EXPECT_EQ(list.Ausfuehren(), RC_NOTWIRED);
}

TEST_F(EvaluationLists, ManufacturerGroupsAddUpToTheTotal) {
  c_LlHerstellerQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  ASSERT_EQ(list.Ausfuehren(), RC_OK);
  const std::vector<t_LlGruppenDs>& out = list.GetAusgabe();
  ASSERT_GE(out.size(), 3u) << "two makes at least, and the total";
  const t_LlGruppenDs& total = out.back();
  EXPECT_EQ(total.anzahl, Sql("COUNT(*)")) << "the case whose calculation failed is counted too";
  std::int32_t count = 0;
  double sales = 0, stockDays = 0, amount1 = 0;
  std::int16_t sold = 0;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    count += out[i].anzahl;
    sales += out[i].wert[12];
    stockDays += out[i].wert[15] * out[i].anzahl;  // an average within its group
    amount1 += out[i].wert[19];
    sold = static_cast<std::int16_t>(sold + out[i].verkauft[13]);
  }
  EXPECT_EQ(count, total.anzahl);
  EXPECT_DOUBLE_EQ(sales, total.wert[12]);
  EXPECT_DOUBLE_EQ(sales, Sql("SUM(COALESCE(KAFZ_VWE_END_LB, 0))"));
  EXPECT_NEAR(stockDays, total.wert[15] * total.anzahl, 1e-6);
  EXPECT_DOUBLE_EQ(amount1, 100.0 * (total.anzahl - 1));
  EXPECT_EQ(sold, total.verkauft[13]);
  EXPECT_EQ(sold, Sql("COUNT(*)", " AND KAIB_STATUS_KX = 3 AND KAVE_DATUM_VK IS NOT NULL"));
  // One group per make, with the make's case count.
  std::map<std::string, std::int32_t> byMake;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) byMake[out[i].name] += out[i].anzahl;
  EXPECT_EQ(byMake.size(), out.size() - 1) << "a make forms one group";
  for (const auto& [make, n] : byMake) {
    EXPECT_EQ(n, Sql("COUNT(*)", " AND KAFH_HST_BENN = '" + make + "'")) << make;
  }
  ASSERT_EQ(list.GetFehler().size(), 1u);
  list.Beenden();
}

TEST_F(EvaluationLists, StockTimeGroupsTakeEachCaseByItsCalculatedStockDays) {
  Exec(db_, "INSERT INTO KVRRKFHR VALUES (-90, ' ')");
  Exec(db_, "INSERT INTO KVRRKFHR VALUES (-30, ' ')");
  Exec(db_, "INSERT INTO KVRRKFHR VALUES (7, 'Reifen Nord')");  // a tyre maker, no bound
  EXPECT_EQ(c_LlStandzeitGrpQuery::Grenzen(), (std::vector<std::int32_t>{30, 90}));
  c_LlStandzeitGrpQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  ASSERT_EQ(list.Ausfuehren(), RC_OK);
  const std::vector<t_StandzeitGruppe>& groups = list.GetGruppen();
  ASSERT_EQ(groups.size(), 5u) << "0-30, 31-90, from 91, the case without calculation, the total";
  std::map<int, std::int32_t> expected;
  for (const std::string& az : list.GetAzNamen()) {
    if (az.substr(0, 8) == "D0000003") continue;
    const int d = Days(az.c_str());
    ++expected[d <= 30 ? 0 : d <= 90 ? 1 : 2];
  }
  std::int32_t sum = 0;
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(groups[g].ds.anzahl, expected[g]) << groups[g].ds.name;
    sum += groups[g].ds.anzahl;
  }
  EXPECT_EQ(groups[0].ds.name, "0 - 30 Tage");
  EXPECT_EQ(groups[2].ds.name, "ab 91 Tage");
  EXPECT_EQ(groups[3].ds.anzahl, 1) << "the case whose calculation failed";
  sum += groups[3].ds.anzahl;
  EXPECT_EQ(groups[4].ds.anzahl, sum) << "the groups add up to the total";
  EXPECT_EQ(groups[4].ds.anzahl, Sql("COUNT(*)"));
  list.Beenden();
}

TEST_F(EvaluationLists, VehicleClassesAddUpToTheirKindAndTheKindsToAllCases) {
  // Two price classes per kind of the demo cases; a case without price falls
  // into the unassigned group.
  const char* price = "CASE WHEN KAIB_STATUS_KX = 3 THEN KAVE_VK ELSE KAFZ_VWE_END_LB END";
  const std::int32_t kinds = Sql("COUNT(DISTINCT KAFH_FZA_MA_2)");
  ASSERT_GT(kinds, 0);
  for (std::int32_t k = 0, fza = -1; k < kinds; ++k) {
    fza = Sql("MIN(KAFH_FZA_MA_2)", " AND KAFH_FZA_MA_2 > " + std::to_string(fza));
    Exec(db_, "INSERT INTO KVRRKFFZ VALUES (" + std::to_string(fza) + ", 1, 0, 9999.99, 'bis 10.000', NULL, 'N')");
    Exec(db_, "INSERT INTO KVRRKFFZ VALUES (" + std::to_string(fza) + ", 2, 10000, 999999, 'ab 10.000', NULL, 'N')");
  }
  c_LlFzgKlasseQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  ASSERT_EQ(list.Ausfuehren(), RC_OK);
  const std::string gesamt = res_String(4486, 22);
  std::int32_t classes = 0, kindTotal = 0, all = 0;
  std::map<std::string, std::int32_t> byClass;
  for (const t_LlFzgKlasseDs& g : list.GetAusgabe()) {
    if (g.name1 == res_String(4486, 21)) {
      all += g.anzahl;
      EXPECT_EQ(g.anzahl, Sql("COUNT(*)", std::string(" AND ") + price + " IS NULL")) << "cases without a price";
    } else if (g.name2 == gesamt) {
      EXPECT_EQ(g.anzahl, classes) << "a kind's subtotal is the sum of its classes " << g.name1;
      kindTotal += g.anzahl;
      all += g.anzahl;
      classes = 0;
    } else {
      classes += g.anzahl;
      byClass[g.name2] += g.anzahl;
    }
  }
  EXPECT_EQ(classes, 0) << "every kind ends with its subtotal";
  EXPECT_EQ(all, Sql("COUNT(*)")) << "the case whose calculation failed is counted too";
  EXPECT_EQ(byClass["bis 10.000"], Sql("COUNT(*)", std::string(" AND ") + price + " < 10000"));
  EXPECT_EQ(byClass["ab 10.000"], Sql("COUNT(*)", std::string(" AND ") + price + " >= 10000"));
  ASSERT_EQ(list.GetFehler().size(), 1u);
  list.Beenden();
}

TEST_F(EvaluationLists, NoMatchingCaseGivesNoList) {
  Exec(db_, "UPDATE KVRRKAIB SET KAIB_KZ_WF_INI = 'N'");
  c_LlHerstellerQuery list(nullptr);
  list.SetAbfrageParameter(String("alle"), "", false, -1, Date::Today());
  EXPECT_EQ(list.Ausfuehren(), RC_NOCASES);
  EXPECT_TRUE(list.GetAusgabe().empty());
}

}  // namespace

namespace {

// The program's wiring: a stored filter text becomes the clause builder's
// clause for the case-list catalogue; a text it cannot read stops the list.
TEST_F(EvaluationLists, TheProgramsWiringRebuildsAStoredFilter) {
  forms_Wire();
  const c_KxfKatalog katalog = KXF_CaseListCatalogue(Kxg_GetModus());
  t_Einschraenkung sold;
  sold.sAuswahl = katalog.Alle()[1].szName;  // the status
  sold.usOperatorNr = KXF_EQ;
  sold.Werte = {"verkauft"};
  sold.WerteSchluessel = {"3"};
  std::string stored;
  ASSERT_EQ(KXF_BuildWhere(katalog, {sold}, false, &stored), RC_OK);
  for (const bool grouped : {false, true}) {
    std::unique_ptr<c_KxAuswAbfrage> list;
    if (grouped) {
      list = std::make_unique<c_LlHerstellerQuery>(nullptr);
    } else {
      list = std::make_unique<c_LlAzQuery>(nullptr);
    }
    list->SetAbfrageParameter(String("verkauft"), stored, false, -1, Date::Today());
    ASSERT_EQ(list->Ausfuehren(), RC_OK) << stored;
    EXPECT_EQ(static_cast<std::int32_t>(list->GetAzNamen().size()), Sql("COUNT(*)", " AND KAIB_STATUS_KX = 3"))
        << grouped;
    EXPECT_TRUE(list->GetFehler().empty()) << "every case has its calculation";
    list->Beenden();
  }
  for (const char* hostile : {"KAIB_STATUS_KX = 3 OR 1 = 1", "(KAIB_STATUS_KX = 3); DELETE FROM KVRRKAKT"}) {
    c_LlAzQuery list(nullptr);
    list.SetAbfrageParameter(String("roh"), hostile, false, -1, Date::Today());
    EXPECT_EQ(list.Ausfuehren(), RC_PARAM) << hostile;
  }
  EXPECT_EQ(Count(db_, "SELECT COUNT(*) FROM KVRRKAKT"), kCases);
}

}  // namespace
