// Bounded fuzz run of the readers of case texts that may come from outside
// (imports, other programs): the registration record, the emission key,
// the market situation and the remark-row containers. Each mutated input
// must be read without a fault (the sanitizers watch) and give a result
// from the reader's range.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "casestore/gz_alloc.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkakt.h"
#include "users/cv2_user.h"
#include "vehicle/c_az.h"
#include "vehicle/c_bewertungsregistrierung.h"
#include "vehicle/c_npabschlag.h"
#include "vehicle/c_schadstoff.h"
#include "vehicle/c_valueinkabe.h"

namespace {

std::string Mutate(std::mt19937& random, std::string text) {
  static const std::string alphabet = "0123456789AZaz_-+.,= |\n\xFC\xFF";
  const int edits = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < edits; ++i) {
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 3) {
      case 0: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      case 1: if (at < text.size()) text.erase(at, 1); break;
      default: if (at < text.size()) text[at] = static_cast<char>(random() % 256); break;
    }
  }
  if (text.size() > 3500) text.resize(3500);
  return text;
}

TEST(IdenFuzzTest, CaseTextReadersTakeAnyInput) {
  std::mt19937 random(4711);
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  bv_SetText(tree->pData->KAKT_AZ, "FZ1");
  const std::string record =
      "VERSION=1\nZEIT=20260610 9000000\nVIN=WDB1\nVIN_DELTA=1\nAMTL_KENNZ=M-AB 1\nEZL=20200315\nFB_SCHL=1/7/10/20/3\n"
      "KVR_E_CODE=01007010";
  const std::string tokens = "a|b|c|d|e|f";
  {
    c_Az handle(nullptr, c_Az::MODE_OPEN, String("FZ1"), tree, 0);  // borrows the tree
    for (int i = 0; i < 3000; ++i) {
      const std::string text = Mutate(random, i % 2 == 0 ? record : tokens);
      ASSERT_EQ(c_KABEContainer(8).SetText(tree, String(text)), RC_OK);
      c_Bewertungsregistrierung registration(&handle, t_RegIdentity{}, 0, 0, 0);
      registration.Parse();
      (void)registration.NeedsNew();
      (void)registration.RecordText();

      ASSERT_EQ(c_KABEContainer(9).SetText(tree, String(text)), RC_OK);
      double d = 0;
      (void)c_KABEDoubleContainer(9).GetDouble(tree, &d);
      std::int32_t l = 0;
      (void)c_KABELongContainer(9).GetLong(tree, &l);
      String token;
      (void)c_KABEToken32InContainer(9).GetToken(tree, &token);
      (void)c_KABETokenInContainer(9, 3, '|').SetToken(tree, String("KM"));

      const std::int32_t key = c_SchadStoff::KeyOfText(String(text.substr(0, 10)));
      EXPECT_TRUE(key >= -2147483647) << text;
      const double market = kxg_MarktlageValue(text.substr(0, 3).c_str());
      EXPECT_LE(market, 99.9 + 1e-9) << text;
      EXPECT_GE(market, -99.9 - 1e-9) << text;
    }
  }
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace
