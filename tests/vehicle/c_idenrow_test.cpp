// The rows that show the identified vehicle: the key at its fixed column
// for every vehicle kind, long names cut before it, and the special-model
// mark behind it.
#include "vehicle/c_idenrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "users/cv2_user.h"

namespace {

class IdenRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
};

// Windows-1252 "ü" repeated: every name as long as its column allows.
std::string Umlauts(std::size_t n) { return std::string(n, '\xFC'); }

t_KVRRMSHT MainType(const std::string& name) {
  t_KVRRMSHT row;
  (void)sql_KVRRMSHT_Init(&row);
  bv_SetText(row.MSHT_BENN_1, name.c_str());
  row.MSHT_BENN_1_ind = 0;
  bv_SetText(row.MSHT_BENN_2, name.c_str());
  row.MSHT_BENN_2_ind = 0;
  row.MSHT_HT_MA = 4711;
  row.MSHT_KW_VON = 55;
  row.MSHT_KW_VON_ind = 0;
  row.MSHT_KW_BIS = 81;
  row.MSHT_KW_BIS_ind = 0;
  return row;
}

t_KVRRMSUT SubType(const std::string& name) {
  t_KVRRMSUT row;
  (void)sql_KVRRMSUT_Init(&row);
  bv_SetText(row.MSUT_BENN, name.c_str());
  row.MSUT_BENN_ind = 0;
  bv_SetText(row.MSUT_AUFBAUA, "LIM");
  row.MSUT_AUFBAUA_ind = 0;
  row.MSUT_UT_REF_TX = 12;
  row.MSUT_CCM = 1998;
  row.MSUT_CCM_ind = 0;
  row.MSUT_KILOWATT = 81.5;
  row.MSUT_KILOWATT_ind = 0;
  row.MSUT_PS = 111;
  row.MSUT_PS_ind = 0;
  row.MSUT_ANZ_ZYL = 4;
  row.MSUT_ANZ_ZYL_ind = 0;
  return row;
}

// What a row must keep whatever its data: the key at the column, nothing
// but blanks and whole characters before it, valid text for the screen.
void ExpectKeyAt(const String& row, std::size_t column, const std::string& key, const std::string& id) {
  const std::string text = row.Std();
  ASSERT_GE(text.size(), column + key.size()) << id;
  EXPECT_EQ(text.substr(column, key.size()), key) << id << ": " << text;
  EXPECT_EQ(text.find('['), column) << id;
  const std::string utf8 = cp1252_ToUtf8(text.substr(0, column));
  // Every umlaut came through whole: two bytes each in UTF-8.
  std::size_t umlauts = 0;
  for (char c : text.substr(0, column)) umlauts += c == '\xFC' ? 1 : 0;
  EXPECT_EQ(utf8.size(), column + umlauts) << id;
}

TEST_F(IdenRowTest, KeyStandsAtItsColumnForEveryKindAndLength) {
  for (std::int16_t kind : {2, 3, 4, 5, 6, 7, 8}) {
    for (const std::string& name : {std::string("Golf"), Umlauts(40)}) {
      const std::string id = "kind " + std::to_string(kind) + (name.size() > 4 ? " long" : " short");
      const t_KVRRMSHT main = MainType(name);
      ExpectKeyAt(c_IdenHtRow(&main, kind).GetText(false), IDENROW_KEY_HT, "[4711]", "main type " + id);
      const t_KVRRMSUT sub = SubType(name + name);
      ExpectKeyAt(c_IdenUtRow(&sub, kind, false, nullptr).GetText(false), IDENROW_KEY_UT, "[12]", "sub type " + id);
    }
  }
  t_KVRRMSFA kind;
  (void)sql_KVRRMSFA_Init(&kind);
  bv_SetText(kind.MSFA_BENN, Umlauts(30).c_str());
  kind.MSFA_FZA_MA = 1;
  ExpectKeyAt(c_IdenFzaRow(&kind).GetText(false), IDENROW_KEY_FZA, "[1]", "kind");
  EXPECT_EQ(c_IdenFzaRow(&kind).GetText(true).Std(), Umlauts(30));
  t_KVRRHHST make;
  (void)sql_KVRRHHST_Init(&make);
  bv_SetText(make.HHST_BENN, "Opel");
  make.HHST_HST = 570;
  ExpectKeyAt(c_IdenHstRow(&make).GetText(false), IDENROW_KEY_HST, "[570]", "make");
}

TEST_F(IdenRowTest, LayoutByKind) {
  const t_KVRRMSHT main = MainType("Golf");
  // Kinds without a layout show only the key.
  EXPECT_EQ(c_IdenHtRow(&main, 3).GetText(false).Std(), std::string(77, ' ') + "[4711]");
  // Kind 4: the visible part alone, 70 wide and two blanks.
  EXPECT_EQ(c_IdenHtRow(&main, 4).GetText(false).Std(), "Golf Golf" + std::string(68, ' ') + "[4711]");
  EXPECT_EQ(c_IdenHtRow(&main, 4).GetText(true).Std(), "Golf Golf ");
  // The kW range behind the visible part of kind 5 (31 wide).
  const std::string five = c_IdenHtRow(&main, 5).GetText(false).Std();
  EXPECT_EQ(five.substr(33, 11), "kW 55-81   ");
  // A sub type of kind 4 shows kW and PS with one decimal (columns of 9);
  // its data would run past the key column and is cut there.
  const t_KVRRMSUT sub = SubType("GTI");
  const std::string four = c_IdenUtRow(&sub, 4, false, nullptr).GetText(false).Std();
  EXPECT_EQ(four.substr(0, 3), "GTI");
  const std::size_t kw = four.find("kW 81");
  ASSERT_NE(kw, std::string::npos) << four;
  EXPECT_EQ(four.substr(kw + 6, 4), "5   ") << four;  // one decimal, in a column of 9
  EXPECT_EQ(four.find('['), 80u);
}

TEST_F(IdenRowTest, SpecialModelMark) {
  struct Case {
    const char* flag;
    bool marked;
  };
  for (const Case& c : std::vector<Case>{{"J", true}, {"N", false}, {"j", false}, {" ", false}}) {
    t_KVRRMSHT main = MainType("Golf");
    bv_SetText(main.MSHT_KZ_SOMO, c.flag);
    const std::string row = c_IdenHtRow(&main, 5).GetText(false).Std();
    EXPECT_EQ(row.size(), c.marked ? 85u : 83u) << c.flag;
    EXPECT_EQ(row.back() == '#', c.marked) << c.flag;
  }
  t_KVRRMSUT sub = SubType("GTI");
  sub.MSUT_AV_SOMO_ind = 0;
  const std::string row = c_IdenUtRow(&sub, 5, false, nullptr).GetText(false).Std();
  EXPECT_EQ(row.size(), 87u);
  EXPECT_EQ(row.substr(80), "[12]  #");
}

}  // namespace
