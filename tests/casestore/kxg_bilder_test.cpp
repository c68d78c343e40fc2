#include "casestore/kxg_bilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_aufruf.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvl.h"
#include "users/cv2_user.h"

namespace {

// A tree with pictures 1 to 4 (sizes 100 * n, format 3 but picture 2 with
// 1), assignments and links; picture 2 is also assigned to "AL  ".
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    bv_SetText(tree_->pData->KAKT_AZ, "K1");
    for (std::int32_t n = 1; n <= 4; ++n) {
      t_KVRRKTVI vi;
      (void)sql_KVRRKTVI_Init(&vi);
      vi.KTVI_LNR = n;
      vi.KTVI_ANZ_BYTES = 100 * n;
      vi.KTVI_FORMAT = n == 2 ? 1 : 3;
      bv_SetText(vi.KTVI_NAME, "Bild" + std::to_string(n));
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKTVI, &vi), nullptr);
      Assign(n, "UQ  ");
      t_KVRRKTVL vl;
      (void)sql_KVRRKTVL_Init(&vl);
      vl.KTVL_KTVI_LNR = n;
      bv_SetText(vl.KTVL_LFELD, n == 3 ? "H1" : n == 4 ? "N2" : "X");
      ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKTVL, &vl), nullptr);
    }
    Assign(2, "AL  ");
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }
  void Assign(std::int32_t n, const char* app) {
    t_KVRRKTAV av;
    (void)sql_KVRRKTAV_Init(&av);
    av.KTAV_KTVI_LNR = n;
    bv_SetText(av.KTAV_ANW_KURZ, app);
    ASSERT_NE(gz_AZAppend(tree_, GZ_KVRRKTAV, &av), nullptr);
  }
  std::vector<std::int32_t> Pictures() const {
    std::vector<std::int32_t> out;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKTVI]; n; n = n->pNext) out.push_back(gz_Row<t_KVRRKTVI>(n)->KTVI_LNR);
    return out;
  }
  std::vector<std::int32_t> Links() const {
    std::vector<std::int32_t> out;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKTVL]; n; n = n->pNext) out.push_back(gz_Row<t_KVRRKTVL>(n)->KTVL_KTVI_LNR);
    return out;
  }
  int Assignments() const {
    int count = 0;
    for (const t_NdKVRRTab* n = tree_->pHeads[GZ_KVRRKTAV]; n; n = n->pNext) ++count;
    return count;
  }
  t_pNdKVRRKAKT tree_ = nullptr;
};

TEST_F(PictureTest, OtherApplicationLosesOnlyItsAssignment) {
  c_StringList messages;
  Kxg_BilderFremderAnwendungEntfernen(tree_, &messages, "%s/%s/%s");
  EXPECT_EQ(Assignments(), 4);
  EXPECT_EQ(Pictures(), (std::vector<std::int32_t>{1, 2, 3, 4}));  // picture 2 stays: "UQ  " still has it
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.GetString(0)->Std(), "?/K1/Bild einer anderen Anwendung");  // fifth assignment: no fifth picture
}

TEST_F(PictureTest, SizeFormatAndCount) {
  c_StringList messages;
  Kxg_BilderUeberGroesseEntfernen(tree_, 250, &messages, "%s %s %s");
  EXPECT_EQ(Pictures(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Links(), (std::vector<std::int32_t>{1, 2}));
  ASSERT_EQ(messages.Count(), 2u);
  EXPECT_EQ(messages.GetString(0)->Std(), "Bild3 K1 Bild gr\xF6\xDF" "er als 250 Bytes");
  Kxg_BilderFalschesFormatEntfernen(tree_, nullptr, nullptr);  // removed without report
  EXPECT_EQ(Pictures(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Assignments(), 1);  // both assignments of picture 2 went with it
  Kxg_BilderUeberAnzahlEntfernen(tree_, 5, &messages, "%s %s %s");
  EXPECT_EQ(Pictures(), (std::vector<std::int32_t>{1}));
  Kxg_BilderUeberAnzahlEntfernen(tree_, 0, &messages, "%s %s %s");
  EXPECT_TRUE(Pictures().empty());
  EXPECT_EQ(messages.Count(), 3u);
}

TEST_F(PictureTest, MainPictureFirst) {
  Kxg_BilderSortieren(tree_);
  EXPECT_EQ(Links(), (std::vector<std::int32_t>{3, 4, 1, 2}));
  EXPECT_EQ(Pictures(), (std::vector<std::int32_t>{3, 4, 1, 2}));
  Kxg_BilderSortieren(tree_);  // already first: stays
  EXPECT_EQ(Links(), (std::vector<std::int32_t>{3, 4, 1, 2}));
}

}  // namespace
