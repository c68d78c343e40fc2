// Fix-ups of read and written case trees: split main types, widened
// equipment codes, the lowered data version, reset vehicle-information
// changes, report flags and the seal of another dealer's case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "casestore/gz_alloc.h"
#include "exchange/qef_fixups.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkaex.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkfff.h"
#include "tables/kvrrktav.h"
#include "tests/casestore/gz_testdb.h"

namespace {

template <class T>
T& Row(t_NdKVRRKAKT* tree, std::uint16_t head) {
  return *static_cast<T*>(tree->pHeads[head]->pData);
}

std::size_t Rows(t_NdKVRRKAKT* tree, std::uint16_t head) {
  std::size_t n = 0;
  for (t_NdKVRRTab* node = tree->pHeads[head]; node; node = node->pNext) ++n;
  return n;
}

}  // namespace

TEST(QefFixups, EquipmentCodesWidened) {
  struct Case {
    std::int32_t code, widened;
  };
  for (const Case& c : {Case{9, 9}, Case{10, 100}, Case{1234, 12304}, Case{9989, 99809}, Case{9990, 99990},
                        Case{9999, 99999}, Case{12345, 12345}, Case{-5, -5}}) {
    std::int32_t code = c.code;
    qef_WidenEquipmentCode(&code);
    EXPECT_EQ(code, c.widened) << c.code;
  }
  EXPECT_EQ(qef_WidenEquipmentCodeText("1234"), "12304");
  EXPECT_EQ(qef_WidenEquipmentCodeText(""), "");
}

TEST(QefFixups, MainTypesOfTheSplitMake) {
  struct Case {
    int kind, make, mainType, reference, mapped;
  };
  for (const Case& c : {Case{5, 910, 1900, 4, 1900}, Case{5, 910, 1900, 2, 1906}, Case{5, 910, 1920, 51, 1928},
                        Case{5, 910, 1900, 50, 0}, Case{5, 911, 1920, 4, 0}, Case{1, 910, 1900, 4, 0}}) {
    EXPECT_EQ(qef_MapMainType(c.kind, c.make, c.mainType, c.reference), c.mapped)
        << c.kind << " " << c.make << " " << c.mainType << " " << c.reference;
  }
  t_NdKVRRKAKT* tree = gz_test::FullTree("X1", 1);
  auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  kafh.KAFH_FZA_MA = 5;
  kafh.KAFH_HST = 910;
  kafh.KAFH_HT_MA = 1920;
  kafh.KAFH_HT_MA_2 = 0;
  kafh.KAFH_UT_REF_TX = 8;
  qef_FixMainTypes(tree);
  EXPECT_EQ(kafh.KAFH_HT_MA, 1922);
  EXPECT_EQ(kafh.KAFH_HT_MA_2, 0);
  gz_AZDelAZMemNode(tree, 0);
}

TEST(QefFixups, ReadAndWriteCorrections) {
  t_NdKVRRKAKT* tree = gz_test::FullTree("X1", 1);
  // Written: changes of vehicle information reset, "D" changes gone; 4327
  // goes out as 4326 only without marked print lines.
  std::strcpy(Row<t_KVRRKTAV>(tree, GZ_KVRRKTAV).KTAV_KZ_VI_AEND, "A1");
  t_KVRRKTAV deleted = Row<t_KVRRKTAV>(tree, GZ_KVRRKTAV);
  std::strcpy(deleted.KTAV_KZ_VI_AEND, "D");
  ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKTAV, &deleted), nullptr);
  qef_ResetVehicleInfoChanges(tree);
  EXPECT_EQ(Rows(tree, GZ_KVRRKTAV), 1u);
  EXPECT_STREQ(Row<t_KVRRKTAV>(tree, GZ_KVRRKTAV).KTAV_KZ_VI_AEND, "        ");
  std::strcpy(Row<t_KVRRKADK>(tree, GZ_KVRRKADK).KADK_KZ_ZEILE, " X");
  for (std::int16_t v : {4327, 4328}) {
    tree->pData->KAKT_LNR_AZ_UPD = v;
    qef_LowerDataVersion(tree);
    EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, v);
  }
  std::strcpy(Row<t_KVRRKADK>(tree, GZ_KVRRKADK).KADK_KZ_ZEILE, "  ");
  tree->pData->KAKT_LNR_AZ_UPD = 4327;
  qef_LowerDataVersion(tree);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4326);

  // Read: outside claims keys go (by their key), report flags reset, only
  // object rows S and K stay, another dealer's seal is cleared.
  std::strcpy(Row<t_KVRRKAEX>(tree, GZ_KVRRKAEX).KAEX_SCHL, "DARVA1");
  std::strcpy(Row<t_KVRRKARP>(tree, GZ_KVRRKARP).KARP_ST_MELD, "J");
  std::strcpy(Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB).KAIB_ST_MELD_AE, "J");
  std::strcpy(Row<t_KVRRKFFF>(tree, GZ_KVRRKFFF).KFFF_KZ_OBJ_TYP, "X");
  qef_DropDarvaKeys(tree);
  qef_ResetReportFlags(tree);
  EXPECT_EQ(Rows(tree, GZ_KVRRKAEX), 0u);
  EXPECT_EQ(Rows(tree, GZ_KVRRKFFF), 0u);
  EXPECT_STREQ(Row<t_KVRRKARP>(tree, GZ_KVRRKARP).KARP_ST_MELD, " ");
  EXPECT_STREQ(Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB).KAIB_ST_MELD_AE, " ");
  auto& kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  struct Seal {
    const char* own;
    std::int8_t status;
    bool cleared;
  };
  for (const Seal& s : {Seal{"STAMM01", 2, false}, Seal{"STAMM0199", 2, false}, Seal{"ANDERER", 3, false},
                        Seal{"ANDERER", 2, true}}) {
    kaib.KAIB_SIEGEL_STU = 4;
    kaib.KAIB_SIEGEL_STU_ind = 0;
    kaib.KAIB_STATUS_KX = s.status;
    qef_ClearForeignSeal(tree, s.own);
    EXPECT_EQ(kaib.KAIB_SIEGEL_STU_ind, s.cleared ? -1 : 0) << s.own << " " << int{s.status};
  }
  gz_AZDelAZMemNode(tree, 0);
}
