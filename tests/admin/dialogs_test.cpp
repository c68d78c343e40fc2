// The booking dialogs and the forwarding list build from their layouts
// (offscreen) and show what they were given.
#include <gtest/gtest.h>

#include <string>

#include "casestore/gz_alloc.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkave.h"
#include "tests/casestore/gz_testdb.h"
#include "tests/kxt_app.h"
#include "users/cv2_user.h"
#include "valuation/kxumb01_dlg.h"
#include "valuation/kxumb02_dlg.h"
#include "valuation/kxvin02.h"
#include "valuation/kxwhi01_dlg.h"

namespace {

class DialogTest : public CaseStoreTest {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }
};

TEST_F(DialogTest, BookingDialogsAndForwardingListBuild) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_APP_USED, 1), RC_OK);
  {
    c_KXUMB01_Dlg toStock(nullptr, tree);
    c_KXUMB02_Dlg toSale(nullptr, tree);
    EXPECT_EQ(toStock.GetText().Std(), "Umbuchen in den Bestand");
    EXPECT_EQ(toSale.GetText().Std(), "Umbuchen in den Verkauf");
  }
  t_KVRRKAWH row;
  (void)sql_KVRRKAWH_Init(&row);
  bv_SetText(row.KAWH_AZ, "W1");
  sqlt_DtInit(row.KAWH_ZP_WEITER, DT_RANGE_YYMS);
  sqlt_DtSet(row.KAWH_ZP_WEITER, DT_YY, 2024);
  ASSERT_EQ(sql_KVRRKAWH_Insert(db_, &row), RC_OK);
  c_KXWHI01 list(nullptr, {"W1"});
  EXPECT_EQ(list.GetResult(), RC_OK);
  EXPECT_EQ(c_KXWHI01::Zeile(row).substr(0, 13), "W1           ");
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace

namespace {

TEST_F(DialogTest, PrintChoiceEnablesTheOutputsByWhatIsChosen) {
  const struct {
    bool sheet, pictures;
    bool out22, out23;
  } cases[] = {{true, false, true, true}, {true, true, false, true}, {false, true, false, true}, {false, false, false, false}};
  for (const auto& c : cases) {
    const t_KxVin02Zustand z = Kx_Vin02Zustand(c.sheet, c.pictures, true);
    EXPECT_EQ(z.ausgabe22, c.out22);
    EXPECT_EQ(z.ausgabe23, c.out23);
  }
  c_KXVIN02 withoutPictures(nullptr, false);
  EXPECT_TRUE(withoutPictures.IsDatenblatt());
  EXPECT_FALSE(withoutPictures.IsBilder());
  EXPECT_TRUE(withoutPictures.IsAusgabeAktiv(22));
  EXPECT_TRUE(withoutPictures.IsAusgabeAktiv(23));
  c_KXVIN02 withPictures(nullptr, true);
  EXPECT_TRUE(withPictures.IsBilder());
  EXPECT_FALSE(withPictures.IsAusgabeAktiv(22));
}

}  // namespace
