#include "vehicle/c_vin_blob.h"

#include <random>

#include "vin_fixture.h"

namespace {

NetVinAnswer Sample() {
  NetVinAnswer a;
  a.vin = "WVWZZZ1JZXW000001";
  a.equipment = {{"3001", "Klima \x80", "S", 1, 2, 3, "", ""}};
  NetVinVehicle v;
  v.kind = 1;
  v.maker = 12;
  v.keys = {{1, 12, 3, 4, ""}};
  a.vehicles = {v};
  a.colours = {{"A", "C1", "SCHWARZ"}};
  return a;
}

std::string Line(const std::vector<std::string>& fields) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) s += (i ? "\t" : "") + fields[i];
  return s + "\n";
}

TEST(StoredVinAnswer, OlderLineForm) {
  const std::string v11 = Line({"VIN_DATEN", "11"}) + Line({"123", "Klima", "Text 3", "1", "-2", "3", "t4", "t5"});
  const std::string v12 = Line({"VIN_DATEN", "12"}) + Line({"123", "Klima", "Text 3", "1", "2", "3", "t4", "t5"}) +
                          Line({"45", "", "", "", "x", "99999"});
  NetVinAnswer a;
  ASSERT_TRUE(vin_ReadStoredAnswer(v11, &a));
  ASSERT_EQ(1u, a.equipment.size());
  EXPECT_EQ("123", a.equipment[0].text1);
  EXPECT_EQ("Text 3", a.equipment[0].text3);
  EXPECT_EQ(-2, a.equipment[0].number2);
  EXPECT_EQ("", a.equipment[0].text4);  // texts 4 and 5 from version 12 on
  ASSERT_TRUE(vin_ReadStoredAnswer(v12, &a));
  ASSERT_EQ(2u, a.equipment.size());
  EXPECT_EQ("t5", a.equipment[0].text5);
  EXPECT_EQ("45", a.equipment[1].text1);
  EXPECT_EQ(0, a.equipment[1].number2);  // no number
  EXPECT_EQ(0, a.equipment[1].number3);  // beyond 16 bits

  // A line longer than version 11 allows is cut; the character behind the
  // cut is passed over and the rest is a further record.
  const std::string longLine = Line({"VIN_DATEN", "11"}) + std::string(1081, 'a') + "Xrest\n";
  ASSERT_TRUE(vin_ReadStoredAnswer(longLine, &a));
  ASSERT_EQ(2u, a.equipment.size());
  EXPECT_EQ(500u, a.equipment[0].text1.size());
  EXPECT_EQ("rest", a.equipment[1].text1);

  struct Case { const char* name; std::string text; } refused[] = {
      {"empty", ""},
      {"no header", Line({"123", "Klima"})},
      {"version 15", Line({"VIN_DATEN", "15"}) + Line({"1"})},
      {"version 10", Line({"VIN_DATEN", "10"}) + Line({"1"})},
      {"version text", Line({"VIN_DATEN", "x"})},
      {"declaration not on the first line", "\n" + net_VinAnswerToXml(Sample())},
      {"broken XML", "<?xml version=\"1.0\"?>\n<vinAnswer><vehicles>"},
  };
  for (const auto& c : refused) EXPECT_FALSE(vin_ReadStoredAnswer(c.text, &a)) << c.name;
}

// Mutations of both stored forms never crash the reader.
TEST(StoredVinAnswer, BoundedFuzz) {
  const std::string seeds[] = {
      net_VinAnswerToXml(Sample()),
      Line({"VIN_DATEN", "12"}) + Line({"123", "Klima", "Text 3", "1", "2", "3", "t4", "t5"}) + Line({"45"}),
      Line({"VIN_DATEN", "11"}) + std::string(1200, 'b') + "\n",
  };
  std::mt19937 rng(4711);
  for (int i = 0; i < 3000; ++i) {
    std::string s = seeds[static_cast<std::size_t>(i) % 3];
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits && !s.empty(); ++e) {
      const std::size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = static_cast<char>(rng()); break;
        case 1: s.erase(at, 1 + rng() % 8); break;
        case 2: s.insert(at, 1, "\t\n<>&"[rng() % 5]); break;
        default: s.resize(at); break;
      }
    }
    NetVinAnswer a;
    (void)vin_ReadStoredAnswer(s, &a);
  }
}

class VinBlobTest : public VinDbTest {
 protected:
  void Begin() {
    ASSERT_EQ(RC_OK, sql_UseDb(m_db));
    ASSERT_EQ(RC_OK, sql_TaStartLevel(&m_ta, 3));
  }
  void Commit() { ASSERT_EQ(RC_OK, sql_TaCommit(m_ta, nullptr)); }
  std::int32_t Rows() {
    std::int32_t cell = -1, value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(0, sqlc_SelectOne(&cell, "SELECT COUNT(*) FROM KVRRKTBA WHERE KTBA_NAME = 'VIN_DATEN'", 0, nullptr,
                                1, &out));
    return value;
  }
  std::int32_t m_ta = -1;
};

TEST_F(VinBlobTest, StoreReadReplaceDelete) {
  c_VIN_Blob blob(1);
  Begin();
  const NetVinAnswer first = Sample();
  ASSERT_EQ(RC_OK, blob.TypeRet2Blob("AZ0001  ", &first, false));
  NetVinAnswer second = Sample();
  second.colours.push_back({"PF1", "", "GRAU"});
  ASSERT_EQ(RC_OK, blob.TypeRet2Blob("AZ0001", &second, false));
  Commit();
  EXPECT_EQ(1, Rows());  // writing twice keeps one row

  NetVinAnswer read;
  ASSERT_TRUE(blob.Blob2TypeRet("AZ0001", &read));
  EXPECT_EQ(net_VinAnswerToXml(second), net_VinAnswerToXml(read));
  EXPECT_FALSE(blob.Blob2TypeRet("AZ0002", &read));

  Begin();
  EXPECT_EQ(RC_PARAM, blob.TypeRet2Blob("AZ0001", nullptr, false));
  EXPECT_EQ(RC_PARAM, blob.TypeRet2Blob("   ", &second, false));
  ASSERT_EQ(RC_OK, blob.TypeRet2Blob("AZ0001", nullptr, true));
  ASSERT_EQ(RC_OK, blob.TypeRet2Blob("AZ0001", nullptr, true));  // nothing stored is no failure
  Commit();
  EXPECT_EQ(0, Rows());

  // An empty case number makes the reader inactive for good.
  EXPECT_FALSE(blob.Blob2TypeRet("", &read));
  EXPECT_FALSE(blob.IsActive());
}

}  // namespace
