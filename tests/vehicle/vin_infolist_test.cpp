// The information list of a VIN answer: the lines of types, keys,
// equipment (cut, padded and wrapped) and colours.
#include "vehicle/vin_infolist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/resstr.h"

namespace {

class VinInfoListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  // The lines from the equipment heading on.
  static std::vector<std::string> EquipmentLines(const NetVinAnswer& answer) {
    const std::vector<std::string> all = vin_InfoLines("VIN", answer, false);
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] == res_String(7429, 11)) return std::vector<std::string>(all.begin() + static_cast<long>(i) + 1, all.end());
    ADD_FAILURE() << "no equipment heading";
    return {};
  }
};

TEST_F(VinInfoListTest, TypesWithTheirKeysAndYears) {
  NetVinAnswer answer;
  answer.vehicles.push_back({1, 7, 10, 20, 3, 3130, 2, 3130, {{1, 7, 10, 20, ""}, {1, 7, 10, 21, ""}}});
  answer.vehicles.push_back({1, 7, 10, 22, 4, 0, 0, 0, {}});
  const std::vector<std::string> plain = vin_InfoLines("WDB12345678901234", answer, false);
  const std::vector<std::string> keyed = vin_InfoLines("WDB12345678901234", answer, true);
  ASSERT_GE(plain.size(), 10u);
  EXPECT_EQ(plain[0], res_String(7429, 26));
  EXPECT_EQ(plain[5], "#VIN:");
  EXPECT_EQ(plain[6], "    WDB12345678901234");
  EXPECT_EQ(plain[8], "    01 007 010 020 0003  KZ 2  BZP 3130  (0/0)  BZ 3130  Baujahr 1996");
  EXPECT_EQ(plain[9], "    01 007 010 022 0004  KZ 0  BZP 0  (0/0)  BZ 0  Baujahr 0");
  EXPECT_EQ(keyed.size(), plain.size() + 2);
  EXPECT_EQ(keyed[9], "        Bewertungsschl\xFCssel 1/7/10/20");
}

TEST_F(VinInfoListTest, EquipmentColumnsAndWrapping) {
  const std::string longName(200, 'x');
  const std::string breakable = std::string(40, 'a') + " " + std::string(50, 'b');
  const struct {
    const char* name;
    NetVinEquipment element;
    std::vector<std::string> lines;
  } cases[] = {
      {"short", {"123", "P12", "Sitzheizung", 0, 0, 0, "", ""}, {"    123    P12           Sitzheizung"}},
      {"code cut to five", {"1234567", "", "X", 0, 0, 0, "", ""}, {"    12345                X"}},
      {"long maker code", {"1", "ABCDEFGHIJKLMNOP", "Y", 0, 0, 0, "", ""}, {"    1      ABCDEFGHIJKLMNOP  Y"}},
      {"hard cut at 80",
       {"1", "", longName, 0, 0, 0, "", ""},
       {"    1                    " + longName.substr(0, 55), std::string(25, ' ') + longName.substr(55, 55),
        std::string(25, ' ') + longName.substr(110, 55), std::string(25, ' ') + longName.substr(165)}},
      {"break after a blank",
       {"1", "", breakable, 0, 0, 0, "", ""},
       {"    1                    " + std::string(40, 'a') + " ", std::string(25, ' ') + std::string(50, 'b')}},
  };
  for (const auto& c : cases) {
    NetVinAnswer answer;
    answer.equipment.push_back(c.element);
    EXPECT_EQ(EquipmentLines(answer), c.lines) << c.name;
  }
}

TEST_F(VinInfoListTest, ColoursByKind) {
  NetVinAnswer answer;
  answer.colours = {{"I", "T1", "STOFF"}, {"A", "C1", "SCHWARZ"}, {"PF", "X", "nicht gezeigt"}};
  const std::vector<std::string> lines = EquipmentLines(answer);
  EXPECT_EQ(lines, (std::vector<std::string>{res_String(7429, 12), "    C1            SCHWARZ", res_String(7429, 13),
                                               "    T1            STOFF"}));
}

}  // namespace
