// The emission class and sticker dialog, offscreen: Cancel leaves the case
// as it was, OK stores key, sticker and base model, the code is checked.
#include "vehicle/c_dlg_kxschad.h"

#include <gtest/gtest.h>

#include <functional>

#include "casestore/gz_alloc.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_timer.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tests/toolkit/tk_fixture.h"
#include "users/cv2_user.h"
#include "tests/kxt_app.h"

namespace {

using WhileOpen = kxt_WhileOpen<c_dlg_kxschad>;

void Press(c_dlg_kxschad& dialog, std::uint16_t id) {
  static_cast<Button*>(dialog.GetControls().FindControl(id))->Click();
}

class EmissionDialogTest : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    ui_ClearBoxLog();
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    Kafh()->KAFH_FZA_MA = 1;
    bv_SetText(Kafh()->KAFH_BAUART, "AB12");
    Kafh()->KAFH_BAUART_ind = 0;
    bv_SetText(Kafh()->KAFH_AA_FH_ALT, "AB");
    Kafh()->KAFH_AA_FH_ALT_ind = 0;
    bv_SetText(Kafh()->KAFH_SKL_ALT, " ");
  }
  void TearDown() override {
    gz_AZDelAZMemNode(tree_, 0);
    ui_ClearBoxScript();
    TkGui::TearDown();
  }
  t_KVRRKAFH* Kafh() { return gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]); }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(EmissionDialogTest, CancelUndoesTheTypedCode) {
  c_dlg_kxschad dialog(nullptr, tree_, 0);
  bool taken = false;
  WhileOpen steps(&dialog, [this, &taken](c_dlg_kxschad& d) {
    d.GetControls().FindControl(c_dlg_kxschad::ID_CODE)->SetText(String("xy 1234"));
    d.CheckEmissionCode();
    taken = std::string(Kafh()->KAFH_BAUART) == "XY1234" && Kafh()->KAFH_AA_FH_ALT_ind == -1;
    Press(d, c_dlg_kxschad::ID_CANCEL);
  });
  EXPECT_EQ(dialog.Execute(), 2);
  EXPECT_TRUE(taken);  // taken while the dialog ran
  EXPECT_STREQ(Kafh()->KAFH_BAUART, "AB12");
  EXPECT_STREQ(Kafh()->KAFH_AA_FH_ALT, "AB");
  EXPECT_EQ(Kafh()->KAFH_AA_FH_ALT_ind, 0);
}

TEST_F(EmissionDialogTest, OkStoresKeyStickerAndBaseModel) {
  c_dlg_kxschad dialog(nullptr, tree_, 0);
  WhileOpen steps(&dialog, [](c_dlg_kxschad& d) {
    // Three characters: the error box, the code stays.
    d.GetControls().FindControl(c_dlg_kxschad::ID_CODE)->SetText(String("A1B"));
    d.CheckEmissionCode();
    static_cast<CheckBox*>(d.GetControls().FindControl(c_dlg_kxschad::ID_BASE_MODEL))->Check(true);
    Press(d, c_dlg_kxschad::ID_OK);
  });
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(dialog.Execute(), 0);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Error);
  EXPECT_STREQ(Kafh()->KAFH_BAUART, "AB12");
  EXPECT_EQ(dialog.GetChosenKey(), -371);
  EXPECT_STREQ(Kafh()->KAFH_AA_FH_ALT, "AB");
  EXPECT_STREQ(Kafh()->KAFH_SKL_ALT, "0");
  const t_KVRRKAF2* kaf2 = gz_Row<t_KVRRKAF2>(tree_->pHeads[GZ_KVRRKAF2]);
  EXPECT_EQ(kaf2->KAF2_GRUNDMOD, 1);
  EXPECT_EQ(kaf2->KAF2_GRUNDMOD_ind, 0);
}

TEST_F(EmissionDialogTest, BaseModelOffForKinds5And8) {
  for (std::int8_t kind : {1, 5, 8}) {
    Kafh()->KAFH_FZA_MA = kind;
    c_dlg_kxschad dialog(nullptr, tree_, 0);
    EXPECT_EQ(dialog.GetControls().FindControl(c_dlg_kxschad::ID_BASE_MODEL)->IsEnabled(), kind == 1) << int(kind);
  }
}

}  // namespace
