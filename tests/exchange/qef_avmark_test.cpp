// The equipment mark on export: which rows get the mark text, by the case's
// data release, vehicle kind, the row's kind, code and classification, and
// the token table being written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casestore/gz_alloc.h"
#include "exchange/qef_avmark.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tests/casestore/gz_testdb.h"

TEST(QefEquipmentMark, MarkedRowsByReleaseKindCodeAndTable) {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  const std::string mark = res_String(21555, 1);
  ASSERT_FALSE(mark.empty());
  struct Case {
    const char* name;
    int year, month, vehicleKind;
    const char* rowKind;
    int code;
    std::int16_t eino1, eino2;
    bool header;  // written with the case-header token table
    bool marked;
  };
  const Case cases[] = {
      {"car up to 2008/10, code in a range, kind in lower case", 2008, 10, 1, "s", 50000, 0, 0, false, true},
      {"car up to 2008/10, code outside the ranges", 2008, 10, 1, "S", 50005, 0, 0, false, false},
      {"car from 2008/11: the code no longer counts", 2008, 11, 1, "S", 50000, 0, 0, false, false},
      {"car from 2008/11 with the marked pair", 2008, 11, 1, "S", 1, 603, 604, false, true},
      {"van range", 2007, 1, 2, "S", 45599, 0, 0, false, true},
      {"vehicle kind 3 has no ranges", 2007, 1, 3, "S", 50000, 0, 0, false, false},
      {"a row of kind Z is never changed", 2007, 1, 1, "Z", 50000, 603, 604, false, false},
      {"the case-header table changes nothing", 2007, 1, 1, "S", 50000, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    t_NdKVRRKAKT* tree = gz_test::FullTree("E1", 2);
    auto* kaib = static_cast<t_KVRRKAIB*>(tree->pHeads[GZ_KVRRKAIB]->pData);
    kaib->KAIB_JAHR_CD = static_cast<std::int16_t>(c.year);
    kaib->KAIB_MONAT_CD = static_cast<std::int8_t>(c.month);
    static_cast<t_KVRRKAFH*>(tree->pHeads[GZ_KVRRKAFH]->pData)->KAFH_FZA = static_cast<std::int8_t>(c.vehicleKind);
    auto* row = static_cast<t_KVRRKAAV*>(tree->pHeads[GZ_KVRRKAAV]->pData);
    std::strcpy(row->KAAV_KZ_AV_ART, c.rowKind);
    std::strcpy(row->KAAV_AV_BENN, "Eigener Name");
    row->KAAV_AV = c.code;
    row->KAAV_KZ_EINO_1 = c.eino1;
    row->KAAV_KZ_EINO_2 = c.eino2;
    qef_MarkSpecialEquipment(tree, c.header ? qefTokCaseHeader() : qefTokCase());
    EXPECT_EQ(std::string(row->KAAV_AV_BENN), c.marked ? mark : "Eigener Name") << c.name;
    gz_AZDelAZMemNode(tree, 0);
  }
  // Without a release row the new rule holds.
  EXPECT_TRUE(qef_IsCaseAfterOct2008(nullptr));
}
