// Rim pictures: the check of picture bytes as a table of broken pictures,
// and the pictures of the generated catalogue loaded per main type, where
// the one malformed picture is refused and its rim keeps its name.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "demo/cat_equipment.h"
#include "demo/cat_generator.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kxaug01.h"

namespace {

TEST(RimPictureCheck, AcceptsWholePicturesOnly) {
  const std::string good = demo_CatRimPictureBytes({1, "XGRH", 1, 1005, true});
  std::uint32_t w = 0, h = 0;
  ASSERT_TRUE(Kx_RimBildGroesse(good, &w, &h));
  EXPECT_GT(w, 0u);
  EXPECT_GT(h, 0u);
  std::string badCrc = good;
  badCrc[20] = static_cast<char>(badCrc[20] ^ 0x01);  // inside the header chunk
  std::string longChunk = good;
  longChunk[8] = '\x7F';  // the header's length points far past the end
  const struct {
    const char* id;
    std::string bytes;
  } broken[] = {
      {"empty", ""},
      {"signature only", good.substr(0, 8)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"no end chunk", good.substr(0, good.size() - 12)},
      {"trailing bytes", good + "xx"},
      {"check sum", badCrc},
      {"chunk past the end", longChunk},
      {"catalogue's malformed picture", demo_CatRimPictureBytes({1, "XGRH", 1, 1005, false})},
      {"not a picture", std::string("GIF89a") + std::string(40, '\0')},
  };
  for (const auto& b : broken) EXPECT_FALSE(Kx_RimBildGroesse(b.bytes, &w, &h)) << b.id;
}

// Mutated pictures (bytes flipped, cut, repeated) never read outside the
// bytes; a picture taken is within the size limits.
TEST(RimPictureCheck, MutatedPicturesAreHandledSafely) {
  const std::string good = demo_CatRimPictureBytes({1, "XGRH", 3, 1005, true});
  std::uint32_t state = 12345;
  const auto next = [&] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    switch (next() % 4) {
      case 0:
        for (int k = 0; k < 1 + static_cast<int>(next() % 4); ++k)
          bytes[next() % bytes.size()] = static_cast<char>(next());
        break;
      case 1:
        bytes.resize(next() % bytes.size());
        break;
      case 2:
        bytes.insert(next() % bytes.size(), bytes.substr(next() % bytes.size(), 1 + next() % 16));
        break;
      default:
        bytes.replace(8 + next() % 8, 4, "\xff\xff\xff\xf0", 4);  // a huge chunk length
        break;
    }
    std::uint32_t w = 0, h = 0;
    if (Kx_RimBildGroesse(bytes, &w, &h)) {
      ++accepted;
      EXPECT_TRUE(w >= 1 && w <= 4096 && h >= 1 && h <= 4096);
    }
  }
  EXPECT_LT(accepted, 3000);
}

class RimPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_rims", "rims.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
    std::int32_t ta = -1;
    ASSERT_EQ(sql_UseDb(db_), RC_OK);
    ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
    ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
    ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  }
  static void TearDownTestSuite() {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = -1;
    kxt_CloseTestDb(dir_, location_, {db_});
  }
  void SetUp() override {
    cv2_lDbIdCd1 = cv2_lDbIdDisk = db_;
    sql_nTaNesting = 0;
  }
  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
};

TEST_F(RimPictures, EveryMainTypeLoadsItsPicturesAndRefusesTheMalformedOne) {
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  bool malformedSeen = false;
  int mainTypes = 0;
  for (const t_CatMainType& main : cat.mainTypes) {
    if (main.kind != kCatKindCar) continue;
    SCOPED_TRACE(main.name);
    std::vector<std::unique_ptr<t_AvElement>> owned;
    t_AvZeiger candidates;
    for (const std::int32_t code : {1005, 1012}) {
      owned.push_back(std::make_unique<t_AvElement>());
      owned.back()->Av = code;
      owned.back()->AvBenn = "Felge " + std::to_string(code);
      candidates.push_back(owned.back().get());
    }
    c_AvGrafik rims(main.kind, main.make, main.number, candidates);
    ASSERT_EQ(rims.Kx_LadeGrafiken(), RC_OK);
    int expectedValid = 0;
    std::size_t expected = 0;
    for (const t_CatRimPicture& p : cat.rimPictures) {
      if (p.make != main.make || p.table != demo_CatPictureTable(main)) continue;
      ++expected;
      if (p.valid) ++expectedValid;
      malformedSeen = malformedSeen || !p.valid;
    }
    ASSERT_EQ(rims.Grafiken().size(), expected);
    EXPECT_EQ(rims.Geladen(), expectedValid);
    for (const t_AvGrafikEintrag& e : rims.Grafiken()) {
      EXPECT_EQ(e.Tabelle, demo_CatPictureTable(main));
      EXPECT_EQ(e.AvBenn, "Felge " + std::to_string(e.Av));  // the name stays, with or without picture
    }
    ++mainTypes;
  }
  EXPECT_GT(mainTypes, 0);
  EXPECT_TRUE(malformedSeen);
}

}  // namespace
