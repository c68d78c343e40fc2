// Row texts of the selection lists: column texts, widths per vehicle kind
// and the short forms.
#include "vehicle/c_dbasstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utc_string.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "users/cv2_user.h"

namespace {

class RowTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static std::string Label(std::uint16_t item) { return utc_String(4481, item).Std(); }
  static t_KVRRMSHT MainType() {
    t_KVRRMSHT row;
    (void)sql_KVRRMSHT_Init(&row);
    bv_SetText(row.MSHT_BENN_1, "Corsa");
    row.MSHT_BENN_1_ind = 0;
    return row;
  }
};

TEST_F(RowTextTest, MainTypeColumns) {
  struct Case {
    const char* id;
    bool kwTo;
    double kwFrom, kwToValue;
    std::string kw;
  };
  for (const Case& c : std::vector<Case>{{"no to-value", false, 55, 0, Label(21) + " 55"},
                                         {"equal", true, 55, 55, Label(21) + " 55"},
                                         {"range", true, 55, 90, Label(21) + " 55-90"}}) {
    t_KVRRMSHT row = MainType();
    row.MSHT_KW_VON = c.kwFrom;
    row.MSHT_KW_VON_ind = 0;
    row.MSHT_KW_BIS = c.kwToValue;
    row.MSHT_KW_BIS_ind = c.kwTo ? 0 : -1;
    row.MSHT_BJ_VON = 1002;  // 1998
    row.MSHT_BJ_VON_ind = 0;
    row.MSHT_BJ_BIS = 995;  // 2005
    row.MSHT_BJ_BIS_ind = 0;
    String text;
    c_MSHTAttr(&row, 5).AsString(text, false);
    // Kind 5: head 37, kW 11, horsepower 11, cylinders 6, fuel 3, years 9.
    std::string kw = c.kw;
    kw.resize(11, ' ');
    std::string expected = std::string("Corsa").append(32, ' ') + "  " + kw + " " + std::string(11, ' ') + " " +
                           std::string(6, ' ') + " " + std::string(3, ' ') + " " + Label(23) + " 98-05";
    expected.resize(84, ' ');
    EXPECT_EQ(text.Std(), expected) << c.id;
    EXPECT_EQ(c_MSHTAttr(&row, 5).AsString(text, true).Std(), "Corsa ") << c.id;  // name, blank, no addition
  }
  t_KVRRMSHT row = MainType();
  bv_SetText(row.MSHT_SKL_BIS, "12");
  bv_SetText(row.MSHT_KZ_SOMO, "J");
  String text;
  c_MSHTAttr(&row, 3).AsString(text, false);
  EXPECT_EQ(text.Std(), std::string(84, ' ') + "#");  // kind 3 has no columns
  c_MSHTAttr(&row, 2).AsString(text, false);
  EXPECT_EQ(text.Std().substr(44, 6), "  -12 ");  // class range without from-value
}

TEST_F(RowTextTest, SubTypeColumnsAndShortText) {
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  bv_SetText(row.MSUT_BENN, "1.4 GL");
  row.MSUT_BENN_ind = 0;
  bv_SetText(row.MSUT_AUFBAUA, "LIM");
  row.MSUT_AUFBAUA_ind = 0;
  row.MSUT_ANZ_TUE_SI = 5;
  row.MSUT_KILOWATT = 10.46;
  row.MSUT_KILOWATT_ind = 0;
  row.MSUT_ANZ_ZYL = 4;
  row.MSUT_ANZ_ZYL_ind = 0;
  row.MSUT_UT_REF_TX = 7;
  String text;
  EXPECT_EQ(c_MSUTAttr(&row, 5, false).ShortText(text).Std(), "LIM5 1.4 GL");
  EXPECT_EQ(c_MSUTAttr(&row, 4, false).ShortText(text).Std(), "1.4 GL");
  // kW with one decimal for kind 4, none otherwise; cylinders without
  // arrangement and strokes end in "/".
  c_MSUTAttr(&row, 4, false).AsString(text, false);
  const std::string tenth = utc_String(10.46, 1, nullptr, true, 0).Std();  // the locale's decimal sign
  EXPECT_NE(text.Std().find(Label(21) + " " + tenth), std::string::npos) << text.Std();
  EXPECT_NE(text.Std().find(Label(25) + " 4/"), std::string::npos) << text.Std();
  c_MSUTAttr(&row, 2, false).AsString(text, false);
  EXPECT_NE(text.Std().find(Label(21) + " 10 "), std::string::npos) << text.Std();
  EXPECT_NE(text.Std().find(Label(26) + " " + utc_String(0.0, 2, nullptr, true, 0).Std()), std::string::npos)
      << text.Std();
  EXPECT_EQ(text.Len(), 84);
  bv_SetText(row.MSUT_ZYL_ANORD, "R");
  row.MSUT_ZYL_ANORD_ind = 0;
  row.MSUT_TAKT = 4;
  c_MSUTAttr(&row, 4, false).AsString(text, false);
  EXPECT_NE(text.Std().find(Label(25) + " 4/R/4"), std::string::npos) << text.Std();
}

TEST_F(RowTextTest, BuildYearAndTypeApprovalKey) {
  t_KVRRMDUB year;
  (void)sql_KVRRMDUB_Init(&year);
  year.MDUB_BJ = 995;
  String text;
  EXPECT_EQ(c_MDUBAttr(&year).AsString(text, false).Std(), "2005");
  EXPECT_EQ(ut_BuildYearShortText(1002, true).Std(), "98");
  t_KVRRMDKB key;
  (void)sql_KVRRMDKB_Init(&key);
  bv_SetText(key.MDKB_KBA_HST_SC, "5");
  bv_SetText(key.MDKB_KBA_TYP_SC, "12");
  EXPECT_EQ(c_MDKBAttr(&key).AsString(text, false).Std(), "0005/012");
  EXPECT_EQ(c_MDKBAttr(nullptr).AsString(text, false).Std(), "");
}

}  // namespace
