#include "print/c_listlabel.h"

#include <cstring>

#include "platform/tools/tl_datetime.h"
#include "tests/print/ll_testutil.h"
#include "tables/kvrrkdaa.h"

namespace {

using JobSetup = PrintTest;

TEST_F(JobSetup, LanguageCodePageAndSwitchesFollowTheInstallation) {
  struct Case {
    const char* id;
    const char* country;
    const char* language;
    const char* tbwin;  // section LL of TBWIN.INI
    std::int32_t engineLanguage;
    std::int32_t codePage;
  } cases[] = {
      {"Germany", "D  ", "D  ", "", 0, 0},
      {"Slovakia speaks like Czechia", "SK ", "SK ", "", 11, 1250},
      {"Turkey", "TR ", "TR ", "", 40, 1254},
      {"unknown language", "NL ", "NL ", "", 1, 0},
      {"German designer forced", "SK ", "SK ", "LL_DESIGNER_GERMAN=1\n", 0, 1250},
  };
  for (const Case& c : cases) {
    std::memcpy(cv2_szKdbCountry, c.country, 4);
    std::memcpy(cv2_szKdbLanguage, c.language, 4);
    std::ofstream(dir_ / "TBWIN.INI") << "[LL]\n" << c.tbwin;
    std::int32_t job = -1;
    {
      TestForm print;
      job = print.GetJob();
      ASSERT_TRUE(print.IsJobOpen()) << c.id;
      EXPECT_EQ(rpt_GetLanguage(job), c.engineLanguage) << c.id;
      std::int32_t value = -1;
      EXPECT_EQ(rpt_GetOption(job, 70, &value), 0);
      EXPECT_EQ(value, c.codePage) << c.id;
      EXPECT_EQ(rpt_GetOption(job, 6, &value), 0);
      EXPECT_EQ(value, 0x40000000) << c.id;
      std::string text;
      EXPECT_EQ(rpt_GetOptionString(job, 12, &text), 0);
      EXPECT_EQ(text, "cmll16ex.llx") << c.id;
    }
    EXPECT_FALSE(rpt_IsJobOpen(job)) << c.id << ": the destructor closes the job";
  }
}

TEST_F(JobSetup, PrinterFileSettingAndOldPageController) {
  struct Case {
    const char* id;
    const char* tbwin;
    const char* mainIni;
    const char* expected;
    std::uint8_t oldController;
  } cases[] = {
      {"default", "", "", "1", 0},
      {"main INI wins", "", "S2085=0\n", "0", 0},
      {"empty main INI value keeps the default", "", "S2085=\n", "1", 0},
      {"database client's INI", "S2085=0\nLL_OLD_PRINT_CONTROLLER=1\n", "", "0", 1},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / "TBWIN.INI") << "[LL]\n" << c.tbwin;
    std::ofstream(dir_ / "KVRCV2.INI") << "[LL]\n" << c.mainIni;
    TestForm print;
    EXPECT_EQ(print.GetPrinterFileSetting().Std(), c.expected) << c.id;
    EXPECT_EQ(print.GetOldPageController(), c.oldController) << c.id;
  }
}

using Catalogue = PrintTest;

TEST_F(Catalogue, DeclaringGivesEveryRowOfTheQueryAndTheCommonQueryItsSample) {
  std::ofstream(dir_ / "LAD__D__.INI") << "[D__D__]\nFirma=Company\nLeer=Empty\n";
  TestForm print;
  EXPECT_EQ(print.GetAliasSection().Std(), "D__D__");
  ASSERT_EQ(print.DeclareVariableFieldList(), RC_OK);
  EXPECT_EQ(print.GetPrintMode(), 0);
  EXPECT_EQ(ll_CatalogSize(), 22u);

  std::int32_t type = 0;
  EXPECT_EQ(Held(print, "Firma", false, &type), "Muster GmbH");
  EXPECT_EQ(type, RPT_TYPE_TEXT);
  EXPECT_EQ(Held(print, "Seite", false, &type), "1") << "the common query";
  EXPECT_EQ(type, RPT_TYPE_NUMBER);
  EXPECT_EQ(Held(print, "Preis", true, &type), "12,50") << "letters behind the sample's |";
  EXPECT_EQ(type, RPT_TYPE_NUMBER | RPT_PLACE_BODY);
  EXPECT_EQ(Held(print, "Fremd"), "<none>") << "another query";
  EXPECT_EQ(Held(print, "Leer"), "<none>") << "a blank kind defines nothing";
  EXPECT_EQ(Held(print, "Fahrzeugbild1", false, &type), "");
  EXPECT_EQ(type, RPT_TYPE_PICTURE_FILE);
  EXPECT_EQ(print.GetVariablePictureFiles().Count(), 0u) << "the sample \"0\" makes no picture object";

  ASSERT_EQ(rpt_GetTables(print.GetJob()).size(), 1u);
  EXPECT_EQ(rpt_GetTables(print.GetJob())[0].name, "Positionen der Akte");
  const auto relations = rpt_GetRelations(print.GetJob());
  ASSERT_EQ(relations.size(), 1u) << "a relation row without \"@\" adds nothing";
  EXPECT_EQ(relations[0].child, "Teile");
  EXPECT_EQ(relations[0].parent, "Positionen");
  EXPECT_EQ(relations[0].id, "Positionen2Teile");
  EXPECT_EQ(rpt_GetAliases(print.GetJob()), (std::vector<std::string>{"Empty=Leer", "Company=Firma"}))
      << "rows in descending name order; a blank kind still gets its alias";
}

TEST_F(Catalogue, ContractQueriesAlsoDeclareTheFormRows) {
  Row("akte_vertrag", "Vertragsnummer", "V", "T", " ", "4711", nullptr);
  TestForm print;
  print.SetQueryName(String("akte_vertrag"));
  ASSERT_EQ(print.DeclareVariableFieldList(), RC_OK);
  EXPECT_EQ(Held(print, "Vertragsnummer"), "4711");
  EXPECT_EQ(Held(print, "Firma"), "Muster GmbH");
}

TEST_F(Catalogue, NamesAreFoundWithoutTrailingBlanksInAnyCaseAndDestructionFreesTheCatalogue) {
  {
    TestForm print;
    ASSERT_EQ(print.DeclareVariableFieldList(), RC_OK);
    const t_KVRRKDAA* row = ll_FindCatalogRow(String("FIRMA"));
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->KDAA_ABFRAGE, "AKTE");
    EXPECT_EQ(ll_FindCatalogRow(String("Firm")), nullptr);
    EXPECT_FALSE(print.DefineVarField(String(""), String("x"), 0));
    EXPECT_FALSE(print.DefineVarField(String("Unbekannt"), String("x"), 0));
  }
  EXPECT_EQ(ll_CatalogSize(), 0u);
  EXPECT_EQ(ll_FindCatalogRow(String("Firma")), nullptr);
}

TEST(DayNumber, DatesReachTheEngineAsJulianDayLessOne) {
  struct Case {
    std::uint16_t day, month, year;
    std::uint32_t number;
  } cases[] = {
      {1, 1, 1601, 2305813}, {31, 12, 1600, 2305812}, {1, 1, 4001, 2305812},
      {1, 1, 2000, 2451544},  // Julian day 2451545
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c_ListLabel::DateToDayNumber(Date(c.day, c.month, c.year)), c.number) << c.year;
  }
  const auto n = [](std::uint16_t d, std::uint16_t m, std::uint16_t y) {
    return static_cast<std::int64_t>(c_ListLabel::DateToDayNumber(Date(d, m, y)));
  };
  EXPECT_EQ(n(1, 3, 2024) - n(1, 3, 2023), 366);
  EXPECT_EQ(n(1, 3, 2024) - n(28, 2, 2024), 2);
  EXPECT_EQ(n(1, 3, 1900) - n(28, 2, 1900), 1) << "1900 is no leap year";
  // Across the turns of the centuries 1600, 1900 and 2000 each day is one more than the day before.
  for (const std::uint16_t start : {1601, 1895, 1995}) {
    Date d(1, 1, start);
    for (int i = 0; i < 11 * 366; ++i) {
      const Date next = d + 1;
      ASSERT_EQ(c_ListLabel::DateToDayNumber(next), c_ListLabel::DateToDayNumber(d) + 1) << next.GetDate();
      d = next;
    }
  }
}

using Seams = PrintTest;

TEST_F(Seams, EngineErrorsShowTheirText) {
  struct Case {
    std::int32_t result;
    const char* text;
  } cases[] = {
      {-99, "Der Druck wurde abgebrochen."},
      {-13, "Die Druckausgabe meldet einen unbekannten Fehler."},
      {5, "Die Druckausgabe meldet einen unbekannten Fehler."},
      {-29, "Fehler der Druckausgabe (-10, -29)."},
  };
  for (const Case& c : cases) {
    ui_ClearBoxLog();
    c_ListLabel::ShowEngineError(&c.result);
    ASSERT_EQ(ui_BoxLog().size(), 1u) << c.result;
    EXPECT_EQ(ui_BoxLog()[0].text, c.text) << c.result;
  }
  ui_ClearBoxLog();
  const std::int32_t ok = 0;
  c_ListLabel::ShowEngineError(&ok);
  EXPECT_TRUE(ui_BoxLog().empty());
}

}  // namespace
