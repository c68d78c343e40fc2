#include "toolkit/sb_msg.h"

#include "platform/ui/ui_box.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "platform/ui/ui_timer.h"
#include "platform/tools/resstr.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

using SbMsg = TkGui;

struct Answerer {
  std::int16_t press;
  std::int32_t Answer(Timer*) {
    ui_AnswerActiveBox(press);
    return 0;
  }
};

// A real box pressed from a timer returns the button's result.
TEST_F(SbMsg, ErrorBoxReturnsTheResultOfThePressedButton) {
  struct Case {
    std::uint16_t style;
    std::int16_t press;
  };
  const Case cases[] = {
      {BOX_OK_CANCEL, BOXRET_CANCEL}, {BOX_OK_CANCEL, BOXRET_OK},         {BOX_YES_NO, BOXRET_YES},
      {BOX_YES_NO, BOXRET_NO},        {BOX_YES_NO_CANCEL, BOXRET_CANCEL}, {BOX_RETRY_CANCEL | BOX_DEF_RETRY, BOXRET_RETRY},
  };
  for (const Case& c : cases) {
    Answerer answerer{c.press};
    Timer timer;
    timer.SetTimeout(10);
    timer.SetTimeoutHdl(tl_MakeLink<&Answerer::Answer>(&answerer));
    timer.Start();
    utc_ErrorBox box(nullptr, c.style, 19400, 12);
    EXPECT_EQ(box.GetMessText().Std(), res_String(19400, 12));
    EXPECT_EQ(box.Execute(), c.press) << c.style;
  }
}

TEST_F(SbMsg, InfoBoxShowsItsStringListText) {
  ui_ClearBoxLog();
  ui_ScriptBoxAnswer(BOXRET_OK);
  utc_InfoBox box(nullptr, 19400, 1);
  EXPECT_EQ(box.Execute(), BOXRET_OK);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Info);
  EXPECT_EQ(ui_BoxLog()[0].style, BOX_OK);
  EXPECT_EQ(ui_BoxLog()[0].text, res_String(19400, 1));
}

// The rights table seam for the tests: right 7 exists.
RC FakeRights(std::int16_t right, bool, String* name, String* description) {
  if (right != 7) return RC_NOROW;
  *name = "Kalkulation";
  *description = "Kalkulationen anlegen und \xE4ndern";
  return RC_OK;
}

TEST_F(SbMsg, NoRightBoxNamesTheRightOrItsNumber) {
  sb_SetRightReader(nullptr);
  ut_SetLastErrorText("");
  sb_NoRightBox unwired(7, nullptr, nullptr, false);
  EXPECT_NE(ut_GetLastErrorText().find("nicht angebunden"), std::string::npos);  // unwired is loud
  utc_String expected;
  expected.PrintfRes(16427, 2, 7);
  EXPECT_EQ(unwired.GetMessText().Std(), expected.Std());
  EXPECT_EQ(unwired.GetText().Std(), "CVII:UQ  ");

  sb_SetRightReader(FakeRights);
  sb_NoRightBox known(7, "Rechte", nullptr, true);
  expected.PrintfRes(16427, 1, "Kalkulationen anlegen und \xE4ndern", "Kalkulation");
  EXPECT_EQ(known.GetMessText().Std(), expected.Std());
  EXPECT_EQ(known.GetText().Std(), "Rechte");
  sb_NoRightBox unknown(8, 16403, 1, nullptr, false);
  expected.PrintfRes(16427, 2, 8);
  EXPECT_EQ(unknown.GetMessText().Std(), expected.Std());
  EXPECT_EQ(unknown.GetText().Std(), res_String(16403, 1));
  sb_SetRightReader(nullptr);
}

}  // namespace
