#include "casestore/kxg_layout.h"

#include "casestore/c_kxglob02.h"
#include "casestore/c_numfield.h"
#include "casestore/kxg_fields.h"
#include "base/c_international.h"
#include "platform/tools/tl_intl.h"
#include "platform/ui/ui_fixed.h"
#include "casestore/c_presetlist.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_res.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_num.h"

#include <gtest/gtest.h>

#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_edit.h"
#include "tests/kxt_app.h"
#include "toolkit/utc_list.h"

namespace {

class LayoutTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_StartApp(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  }
  static void TearDownTestSuite() {
    kxt_EndApp();
  }

 protected:
  // Edits 10 to 14 at x 10, 50, 30, 90, 70 in rows 0, 30, ...
  LayoutTest() {
    dialog.SetSizePixel(Size{300, 300});
    const std::int32_t xs[] = {10, 50, 30, 90, 70};
    for (std::uint16_t i = 0; i < 5; ++i) {
      auto* edit = new Edit(&dialog);
      edit->SetPosSizePixel(Point{xs[i], 30 * i}, Size{40 + 10 * i, 24});
      edit->SetHelpText(String("Feld " + std::to_string(10 + i)));
      list.Insert(ut_New(new utc_CtrlHook(ut_New(edit, __FILE__, __LINE__), static_cast<std::uint16_t>(10 + i),
                                          KIND_UTCEDIT),
                         __FILE__, __LINE__));
    }
  }
  Point Pos(std::uint16_t id) { return list.FindControl(id)->GetPosPixel(); }
  ModelessDialog dialog{nullptr};
  utc_ControlList list;
};

TEST_F(LayoutTest, MoveAndAlign) {
  Kxg_VerschiebeControls(&list, Point{5, 7}, {10, 11, 0, 12});
  EXPECT_EQ(Pos(10), (Point{15, 7}));
  EXPECT_EQ(Pos(11), (Point{55, 37}));
  EXPECT_EQ(Pos(12), (Point{30, 60}));  // behind the 0: not moved
  Kxg_VerschiebeControl(&list, Point{1, 1}, 99);  // unknown id: nothing
  Kxg_GleicheZeile(&list, 10, 12);
  EXPECT_EQ(Pos(12), (Point{30, 7}));
  Kxg_GleicheSpalte(&list, 13, 12);
  EXPECT_EQ(Pos(12), (Point{90, 7}));
  Kxg_RechtsBuendig(&list, 14, 10);  // 14: x 70 width 80; 10: width 40
  EXPECT_EQ(Pos(10).x, 110);
  Kxg_ZentriereIn(&list, &dialog, 11);  // width 50 in 300
  EXPECT_EQ(Pos(11).x, 125);
  Kxg_PlatziereControl(&list, 13, 14);
  EXPECT_EQ(Pos(13), Pos(14));
}

TEST_F(LayoutTest, SpreadByFallingX) {
  // x 10 (id 10), 50 (11), 30 (12): ordered 50, 30, 10.
  Kxg_VerteileControls(&list, 10, {11, 12, 0});
  EXPECT_EQ(Pos(11), (Point{50, 30}));
  EXPECT_EQ(Pos(10), (Point{10, 0}));
  EXPECT_EQ(Pos(12), (Point{30, 15}));  // halfway between the other two
}

TEST_F(LayoutTest, AreaShifts) {
  Kxg_OrdneControlsAn(&list, Point{0, 60}, Point{0, 100});
  EXPECT_EQ(Pos(11).y, 30);
  EXPECT_EQ(Pos(12).y, 160);
  EXPECT_EQ(Pos(14).y, 220);
  Kxg_VerschiebeBereich(&list, Point{10, 0}, Point{1, 0}, Size{40, 30});
  EXPECT_EQ(Pos(10).x, 11);   // (10, 0): on the edge
  EXPECT_EQ(Pos(11).x, 51);   // (50, 30): on the far corner
  EXPECT_EQ(Pos(12).x, 30);
}

TEST_F(LayoutTest, RequiredFields) {
  Kxg_Pflichtfelder set(&list);
  Kxg_PflichtfelderSetzen(&set, {10, 11, 10, 0});
  EXPECT_EQ(set.fields.Count(), 2u);  // 10 once
  list.FindControl(10)->SetText(" ");  // blanks count as filled
  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_OK);
  EXPECT_EQ(Kxg_PruefePflichtfelder(&set), 11);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_NE(ui_BoxLog()[0].text.find("Feld 11"), std::string::npos);
  list.FindControl(11)->SetText("x");
  EXPECT_EQ(Kxg_PruefePflichtfelder(&set), 0);
  Kxg_PflichtfelderLoeschen(&set);
  EXPECT_EQ(set.fields.Count(), 0u);
  ui_ClearBoxScript();
  ui_ClearBoxLog();
}

TEST_F(LayoutTest, WaitDialogStopSeenAtNextAsk) {
  c_KXGLOB02 wait(&dialog);
  wait.SetzeText(String("Schritt 1 von 3"));
  wait.Show();
  EXPECT_FALSE(wait.IstAbgebrochen());
  auto* stop = dynamic_cast<PushButton*>(wait.GetControlList()->FindControl(22));
  ASSERT_NE(stop, nullptr);
  stop->Click();
  EXPECT_TRUE(wait.IstAbgebrochen());
  EXPECT_TRUE(wait.IstAbgebrochen());  // never reset
}

TEST_F(LayoutTest, PresetValues) {
  auto* date = new utc_DateField(&dialog, 0, 1);
  auto* number = new utc_NumericField(&dialog, 0);
  number->SetDecimals(2);
  auto* combo = new utc_ComboBox(&dialog, 0);
  combo->InsertEntry(String("Kauf"));
  list.Insert(ut_New(new utc_CtrlHook(ut_New(date, __FILE__, __LINE__), 100, PRESET_KIND_DATE), __FILE__, __LINE__));
  list.Insert(ut_New(new utc_CtrlHook(ut_New(number, __FILE__, __LINE__), 101, PRESET_KIND_NUMBER), __FILE__, __LINE__));
  list.Insert(ut_New(new utc_CtrlHook(ut_New(combo, __FILE__, __LINE__), 102, KIND_COMBOBOX), __FILE__, __LINE__));
  c_PresetList presets;
  presets.Apply(&list);  // empty: nothing changes
  EXPECT_TRUE(list.FindControl(10)->GetText().IsEmpty());
  presets.AddDate(100, Date(3, 2, 2021));
  presets.AddDouble(101, 12.5);
  presets.AddText(102, String("Leasing"), KIND_COMBOBOX);  // matches no entry: still set
  presets.AddText(10, String("Text"), 3);
  presets.AddText(11, String("nie"), 99);                  // unknown kind: nothing
  presets.AddText(999, String("weg"), 3);                  // no such control: skipped
  presets.Apply(&list);
  utc_DateField same(&dialog, 0, 1);
  same.SetDate(Date(3, 2, 2021));
  EXPECT_EQ(date->GetText().Std(), same.GetText().Std());  // the date in the field's own format
  utc_NumericField sameNumber(&dialog, 0);
  sameNumber.SetDecimals(2);
  sameNumber.SetValue(12.5);
  EXPECT_EQ(number->GetText().Std(), sameNumber.GetText().Std());
  EXPECT_FALSE(number->GetText().IsEmpty());
  EXPECT_EQ(combo->GetText().Std(), "Leasing");
  EXPECT_EQ(list.FindControl(10)->GetText().Std(), "Text");
  EXPECT_TRUE(list.FindControl(11)->GetText().IsEmpty());
  presets.Free();
  EXPECT_EQ(presets.Count(), 0u);
}

TEST_F(LayoutTest, NumericFieldKeyFilter) {
  FixedText status(&dialog);
  Kxg_SetHptTitelFenster(&status);
  c_NUMFIELD field(&dialog, 0);
  field.SetHelpText(String("Anzahl"));
  auto type = [&](char c, std::uint16_t code) { field.KeyInput(KeyEvent(c, KeyCode(code, 0))); };
  type(' ', KEY_SPACE);
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 27));  // space is refused
  type('4', KEY_0 + 4);
  EXPECT_EQ(status.GetText().Std(), "Anzahl");  // help text back after an accepted key
  EXPECT_EQ(field.GetText().Std(), "4");
  field.SetSelection(Selection(1, 1));
  type('-', KEY_SUBTRACT);
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 28));  // the sign only at the start
  EXPECT_EQ(field.GetText().Std(), "4");
  field.SetText(String("-"));
  EXPECT_EQ(field.GetValue(), 0);
  field.SetValue(2.5);
  EXPECT_EQ(field.GetText().Std(), "3");

  c_POSITIVE_NUMFIELD positive(&dialog, 0);
  positive.SetSelection(Selection(0, 0));
  positive.KeyInput(KeyEvent('-', KeyCode(KEY_SUBTRACT, 0)));
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 19));
  EXPECT_TRUE(positive.GetText().IsEmpty());

  // A sign typed over a selection that starts at the beginning is accepted.
  field.SetText(String("-12"));
  field.SetSelection(Selection(0, 3));
  type('-', KEY_SUBTRACT);
  EXPECT_EQ(status.GetText().Std(), "Anzahl");
  Kxg_SetHptTitelFenster(nullptr);
}

TEST_F(LayoutTest, SpinFieldsWithLimits) {
  FixedText status(&dialog);
  Kxg_SetHptTitelFenster(&status);
  c_SpinFieldHdl hdl(nullptr);
  auto* spin = new c_SPINFIELD(&hdl, 0u);
  hdl.Controls().Insert(ut_New(new utc_CtrlHook(ut_New(spin, __FILE__, __LINE__), 50, KIND_EDIT), __FILE__, __LINE__));
  ASSERT_EQ(hdl.AddSpinField(50, 0, 12, 1, 20), RC_OK);
  EXPECT_EQ(spin->GetText().Std(), "12");  // limits 1 to 12; 20 shown as 12
  EXPECT_EQ(hdl.FindSpinField(50)->lStep, 1);
  hdl.SetSpinLimits(50, 5, 1, 12);
  spin->SetText(String("11"));
  spin->Up();
  EXPECT_EQ(spin->GetText().Std(), "12");
  spin->SetText(String("3"));
  spin->Down();
  EXPECT_EQ(spin->GetText().Std(), "1");
  spin->KeyInput(KeyEvent(0, KeyCode(KEY_UP, 0)));
  EXPECT_EQ(spin->GetText().Std(), "6");

  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"7", true}, {"-7", true}, {"007", false}, {"+7", false}, {"", false}, {"7a", false}};
  for (const Case& c : cases) {
    spin->SetText(String(c.text));
    EXPECT_EQ(hdl.CheckNumber(spin), c.ok) << c.text;
    EXPECT_EQ(hdl.IsErrorPending(), !c.ok) << c.text;
  }
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 10));
  spin->Up();  // blocked while an error is pending
  EXPECT_EQ(spin->GetText().Std(), "7a");
  spin->SetText(String("13"));
  EXPECT_FALSE(hdl.CheckSpinField(50));
  EXPECT_NE(status.GetText().Std().find("1 bis 12"), std::string::npos);
  spin->Last();  // blocked as well
  spin->SetText(String("9"));
  EXPECT_TRUE(hdl.CheckSpinField(50));
  spin->Last();
  EXPECT_EQ(spin->GetText().Std(), "12");
  EXPECT_EQ(hdl.SetSpinValue(99, 1), RC_PARAM);
  EXPECT_FALSE(hdl.CheckSpinField(99));

  c_RealPosSpinField real(&dialog, 0u, true);
  const char sep =
      cv2_pInternational ? cv2_pInternational->Settings().GetNumDecimalSep() : International().GetNumDecimalSep();
  real.SetText(String(std::string("1") + sep + "5"));
  real.SetSelection(Selection(3, 3));
  real.KeyInput(KeyEvent(sep, KeyCode(KEY_COMMA, 0)));
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 41));  // a second separator
  real.SetSelection(Selection(1, 2));
  real.KeyInput(KeyEvent(sep, KeyCode(KEY_COMMA, 0)));
  EXPECT_NE(status.GetText().Std(), res_String(4401, 41));  // typed over the selected one
  real.KeyInput(KeyEvent('-', KeyCode(KEY_SUBTRACT, 0)));
  EXPECT_EQ(status.GetText().Std(), res_String(4401, 40));
  Kxg_SetHptTitelFenster(nullptr);
}

}  // namespace
