#include "toolkit/utc_date.h"

#include "base/c_international.h"
#include "base/utc_string.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// Day-month-year with "." as separator.
class UtcDate : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    m_intl = std::make_unique<c_International>(LANGUAGE_GERMAN);
    cv2_pInternational = m_intl.get();
    dialog.SetSizePixel(Size{400, 200});
    other.SetPosSizePixel(Point{10, 150}, Size{100, 24});
    dialog.Show();
  }
  void TearDown() override {
    cv2_pInternational = nullptr;
    TkGui::TearDown();
  }
  std::unique_ptr<c_International> m_intl;
  ModelessDialog dialog{nullptr};
  Edit other{&dialog};
};

TEST_F(UtcDate, TextsReadByTypeWithTheCenturyWindow) {
  struct Case {
    const char* text;
    std::int32_t type;
    bool valid;
    std::uint32_t date;  // checked when valid
  };
  const Case cases[] = {
      {"010203", 3, true, 20030201},    {"01022003", 3, true, 20030201}, {"1.2.3", 3, true, 20030201},
      {"31.2.2003", 3, false, 0},       {"29.2.2004", 3, true, 20040229}, {"1.2.50", 3, true, 19500201},
      {"1.2.49", 3, true, 20490201},    {"1.2", 3, false, 0},            {"1.2.", 3, false, 0},
      {"0.2.2003", 3, false, 0},        {"1.2.2003.7", 3, true, 20030201}, {"1.x.2003", 3, false, 0},
      {" 1. 2. 2003", 3, true, 20030201}, {"29.2.00", 3, true, 20000229}, {"0203", 2, true, 20030201},
      {"2.2003", 2, true, 20030201},    {"15.2.2003", 2, true, 20030201}, {"13.2003", 2, false, 0},
      {"03", 1, true, 20030101},        {"123", 1, true, 20230101},      {"150", 1, false, 0},
      {"1899", 1, false, 0},            {"2049", 1, true, 20490101},     {"", 1, false, 0},
  };
  for (const Case& c : cases) {
    Date date(11111111);
    const bool valid = ut_ReformatDate(c.text, m_intl->Settings(), c.type, &date);
    EXPECT_EQ(valid, c.valid) << '"' << c.text << "\" type " << c.type;
    if (c.valid) {
      EXPECT_EQ(date.GetDate(), c.date) << '"' << c.text << '"';
    }
  }
}

TEST_F(UtcDate, OtherDateOrders) {
  International ymd(LANGUAGE_GERMAN);
  ymd.SetDateFormat(YMD);
  ymd.SetDateSep('-');
  Date date;
  EXPECT_TRUE(ut_ReformatDate("20030201", ymd, 3, &date));
  EXPECT_EQ(date.GetDate(), 20030201u);
  EXPECT_TRUE(ut_ReformatDate("0302", ymd, 2, &date));
  EXPECT_EQ(date.GetDate(), 20030201u);
  International mdy(LANGUAGE_GERMAN);
  mdy.SetDateFormat(MDY);
  mdy.SetDateSep('/');
  EXPECT_TRUE(ut_ReformatDate("02/01/03", mdy, 3, &date));
  EXPECT_EQ(date.GetDate(), 20030201u);
  EXPECT_TRUE(ut_ReformatDate("020103", mdy, 3, &date));
  EXPECT_EQ(date.GetDate(), 20030201u);
}

TEST_F(UtcDate, FieldRewritesByTypeAndChecksItsLimits) {
  utc_DateField month(&dialog, 0, DATETYPE_MONTH);
  month.SetText("15.2.2003");
  EXPECT_EQ(month.GetDate().GetDate(), 20030201u);
  EXPECT_TRUE(month.IsValid());
  EXPECT_EQ(month.GetText().Std(), "02.2003");

  std::string error;
  ASSERT_TRUE(ui_LoadResources(std::string(KX_TEST_DATA) + "/res", &error)) << error;
  {
    ModalDialog fields(nullptr, ResId(500));
    utc_DateField limited(&fields, ResId(3), DATETYPE_DAY);
    EXPECT_EQ(limited.GetHelpText().Std(), "Datum ");
    EXPECT_EQ(limited.GetMin().GetDate(), 20000101u);
    EXPECT_EQ(limited.GetMax().GetDate(), 20301231u);
    struct Case {
      const char* text;
      bool valid;
      const char* after;
    };
    const Case cases[] = {
        {"31.12.1999", false, "31.12.1999"}, {"1.1.0", true, "01.01.2000"},
        {"311230", true, "31.12.2030"},      {"1.1.31", false, "1.1.31"},
    };
    for (const Case& c : cases) {
      limited.SetText(c.text);
      limited.Reformat();
      EXPECT_EQ(limited.IsValid(), c.valid) << c.text;
      EXPECT_EQ(limited.GetText().Std(), c.after) << c.text;
    }
    // A limit that is no date counts as absent.
    utc_DateField open(&fields, ResId(4), DATETYPE_DAY);
    EXPECT_FALSE(open.GetMin().IsValid());
    open.SetText("1.1.1900");
    open.Reformat();
    EXPECT_TRUE(open.IsValid());

    fields.Show();
    FixedText status(&fields);
    ui_DriveFocus(&status);
    limited.ShowRangeError(&status);
    utc_String expected;
    expected.PrintfRes(19400, 14, "01.01.2000", "31.12.2030");
    EXPECT_EQ(status.GetText().Std(), expected.Std());
    ui_ClearBoxLog();
    ui_ScriptBoxAnswer(BOXRET_OK);
    open.ShowRangeError(nullptr);
    ASSERT_EQ(ui_BoxLog().size(), 1u);
    expected.PrintfRes(19400, 17);
    EXPECT_EQ(ui_BoxLog()[0].text, expected.Std());
  }
  LoadResources();
}

// Letters are dropped; the text is rewritten when the field loses the focus.
TEST_F(UtcDate, TypingAndLeavingTheField) {
  utc_DateField field(&dialog, 0, DATETYPE_DAY);
  field.SetPosSizePixel(Point{10, 10}, Size{120, 24});
  ui_DriveFocus(&field);
  app->Reschedule();
  ui_DriveText("1a.2b.03");
  EXPECT_EQ(field.GetText().Std(), "1.2.03");
  ui_DriveFocus(&other);
  EXPECT_TRUE(field.IsValid());
  EXPECT_EQ(field.GetText().Std(), "01.02.2003");
  ui_DriveFocus(&field);
  EXPECT_EQ(field.GetSelection(), Selection(0, 10));
  field.SetText("31.2.2003");
  ui_DriveFocus(&other);
  EXPECT_FALSE(field.IsValid());
  EXPECT_EQ(field.GetText().Std(), "31.2.2003");
}

}  // namespace
