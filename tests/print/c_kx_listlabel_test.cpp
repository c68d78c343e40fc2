#include "print/c_kx_listlabel.h"

#include <functional>

#include "base/ut_tools.h"
#include "platform/tools/tl_datetime.h"
#include "tests/print/ll_testutil.h"

namespace {

using PrintBase = PrintTest;

TEST_F(PrintBase, APrintSeesTheValuesAndTheNullsOfItsWrappers) {
  TestForm print;
  StartPrinting(print, {"Firma", "Datum", "Uhrzeit", "Anzahl", "Preis", "Geprueft"});
  t_DateTime stamp;
  sqlt_DtInit(stamp, DT_RANGE_YYMS);
  sqlt_DtSet(stamp, DT_YY, 2000);
  // Each case defines one name and reads back what the job holds for it.
  struct Case {
    const char* id;
    std::function<bool()> define;
    const char* name;
    bool field;
    const char* text;
  } cases[] = {
      {"text, trailing blanks removed", [&] { return print.DefineTextOrNull(kNames, N_FIRMA, String("Nord  "), 0); },
       "Firma", false, "Nord"},
      {"null text", [&] { return print.DefineTextOrNull(kNames, N_FIRMA, String("x"), 1); }, "Firma", false, ""},
      {"C text", [&] { return print.CallWithChars(kNames, N_FIRMA, "S\xFC" "d", 0); }, "Firma", false, "S\xFC" "d"},
      {"null C text", [&] { return print.CallWithChars(kNames, N_FIRMA, nullptr, 0); }, "Firma", false, ""},
      {"date", [&] { return print.DefineDateOrNull(kNames, N_DATUM, Date(1, 1, 2000), 0); }, "Datum", false,
       "2451544"},
      {"null date", [&] { return print.DefineDateOrNull(kNames, N_DATUM, Date(1, 1, 2000), 1); }, "Datum", false,
       "2305813"},
      {"time stamp", [&] { return print.DefineTimeStampOrNull(kNames, N_DATUM, DateTime(Date(2, 1, 2000), Time(23, 59)), 0); },
       "Datum", false, "2451545"},
      {"null time stamp", [&] { return print.DefineTimeStampOrNull(kNames, N_DATUM, DateTime(), 1); }, "Datum",
       false, "2305813"},
      {"database time stamp", [&] { return print.DefineDateTimeOrNull(kNames, N_DATUM, stamp, 0); }, "Datum", false,
       "2451544"},
      {"null database time stamp", [&] { return print.DefineDateTimeOrNull(kNames, N_DATUM, stamp, 1); }, "Datum",
       false, "2305813"},
      {"time", [&] { return print.DefineTimeOrNull(kNames, N_UHRZEIT, Time(9, 5, 3), 0); }, "Uhrzeit", false,
       "09:05:03"},
      {"null time", [&] { return print.DefineTimeOrNull(kNames, N_UHRZEIT, Time(9, 5), 1); }, "Uhrzeit", false,
       "2305813"},
      {"int", [&] { return print.DefineIntOrNull(kNames, N_ANZAHL, -42, 0); }, "Anzahl", false, "-42"},
      {"null int", [&] { return print.DefineIntOrNull(kNames, N_ANZAHL, 7, 1); }, "Anzahl", false, ""},
      {"long", [&] { return print.DefineLongOrNull(kNames, N_ANZAHL, 1234567L, 0); }, "Anzahl", false, "1234567"},
      {"null long", [&] { return print.DefineLongOrNull(kNames, N_ANZAHL, 1L, 1); }, "Anzahl", false, ""},
      {"double as a field", [&] { return print.DefineDoubleOrNull(kNames, N_PREIS, 2.5, 0); }, "Preis", true,
       "2.500000"},
      {"null double", [&] { return print.DefineDoubleOrNull(kNames, N_PREIS, 7, 1); }, "Preis", true, ""},
      {"bool", [&] { return print.DefineBoolOrNull(kNames, N_GEPRUEFT, true, 0); }, "Geprueft", false, "1"},
      {"null bool", [&] { return print.DefineBoolOrNull(kNames, N_GEPRUEFT, true, -1); }, "Geprueft", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.define()) << c.id;
    EXPECT_EQ(Held(print, c.name, c.field), c.text) << c.id;
  }
}

TEST_F(PrintBase, NamesTheLayoutDoesNotUseAreNotDefinedButStillFound) {
  TestForm print;
  StartPrinting(print, {"Firma"});
  EXPECT_TRUE(print.DefineTextOrNull(kNames, N_MARKE, String("Alpha"), 0));
  EXPECT_EQ(Held(print, "Marke"), "Marke") << "still the sample from the declaration";
  EXPECT_FALSE(print.DefineTextOrNull(kNames, N_UNBEKANNT, String("x"), 0)) << "no catalogue row";
  EXPECT_FALSE(print.DefineIntOrNull(kNames, N_UNBEKANNT, 1, 1));
}

TEST_F(PrintBase, DefineTextManyDefinesTheTextUnderEveryNameUpToTheZero) {
  TestForm print;
  StartPrinting(print, {"Firma", "Marke", "Modell"});
  print.DefineTextMany(String("Beta"), kNames, {N_MARKE, N_MODELL, 0, N_FIRMA});
  EXPECT_EQ(Held(print, "Marke"), "Beta");
  EXPECT_EQ(Held(print, "Modell"), "Beta");
  EXPECT_EQ(Held(print, "Firma"), "Muster GmbH") << "items after the 0 are not defined";
  print.DefineTextMany(String("Gamma"), kNames, {N_FIRMA});
  EXPECT_EQ(Held(print, "Firma"), "Gamma");
}

TEST_F(PrintBase, AccessorsOfTheTableLayouts) {
  TestForm print;
  c_ListLabel& base = print;
  EXPECT_FALSE(base.QueryFlag(1));
  print.SetJobString(String("3.1"));
  EXPECT_EQ(print.GetVersionSuffix().Std(), "3.1");
  EXPECT_EQ(print.GetQueryName().Std(), "AKTE");
  EXPECT_EQ(print.GetProjectType(), 3);
  EXPECT_EQ(print.GetPrintTarget(), 2);
  EXPECT_EQ(print.GetUser(), nullptr) << "no user is logged on in this test";
  c_ListLabel* owned = new TestForm;
  delete owned;  // the whole object through its base
}

TEST(PictInfo, OnlyFilesMadeForThePrintAreDeleted) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kx_pict_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "keep.png") << "x";
  std::ofstream(dir / "temp.png") << "x";
  c_GrafikFileObjects files;
  files.AddFile(new c_PictInfo((dir / "keep.png").c_str(), 0));
  files.AddFile(new c_PictInfo((dir / "temp.png").c_str(), 1));
  files.AddFile(nullptr);
  EXPECT_EQ(files.Count(), 2u);
  EXPECT_TRUE(files.Clear());
  EXPECT_EQ(files.Count(), 0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "keep.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
