#include "toolkit/utc_num.h"

#include <cstring>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/utc_string.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_fixed.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// German number format: decimal comma, thousands point.
class UtcNum : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    International settings(LANGUAGE_GERMAN);
    settings.EnableNumThousandSep(true);
    m_intl = std::make_unique<c_International>(settings);
    cv2_pInternational = m_intl.get();
    dialog.SetSizePixel(Size{400, 200});
    other.SetPosSizePixel(Point{10, 150}, Size{100, 24});
    dialog.Show();
  }
  void TearDown() override {
    cv2_pInternational = nullptr;
    std::strcpy(cv2_szKdbCountry, "D  ");
    TkGui::TearDown();
  }
  std::unique_ptr<c_International> m_intl;
  ModelessDialog dialog{nullptr};
  Edit other{&dialog};
};

TEST_F(UtcNum, TypedTextsParseByTheLocale) {
  struct Case {
    const char* text;
    std::uint16_t decimals;
    bool valid;
    double value;
  };
  const Case cases[] = {
      {"1.234,5", 2, true, 1234.5}, {"1,234", 2, true, 1.23},  {"1,2351", 2, true, 1.24},
      {"1,2349", 2, true, 1.23},    {"-5", 0, true, -5},       {"+5", 0, true, 5},
      {"5", 0, true, 5},            {"5-", 0, false, 5},       {"--5", 0, false, 0},
      {"1,2,3", 2, false, 1.2},     {"1,2.3", 2, false, 1.2},  {"1,5", 0, false, 1},
      {"", 2, false, 0},            {"   ", 2, false, 0},      {"12a", 0, false, 12},
  };
  for (const Case& c : cases) {
    utc_NumericField field(&dialog, 0);
    field.SetDecimals(c.decimals);
    field.SetText(c.text);
    const double value = field.GetValue(true);
    EXPECT_EQ(field.IsValid(), c.valid) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value, c.value) << '"' << c.text << '"';
  }
}

TEST_F(UtcNum, DefinitionBlockSetsTheFieldUp) {
  std::string error;
  ASSERT_TRUE(ui_LoadResources(std::string(KX_TEST_DATA) + "/res", &error)) << error;
  {
    ModalDialog fields(nullptr, ResId(500));
    utc_NumericField amount(&fields, ResId(1));
    EXPECT_EQ(amount.GetHelpText().Std(), " Betrag in Euro");
    EXPECT_EQ(amount.GetDecimals(), 2);
    EXPECT_EQ(amount.GetMin(), 0);
    EXPECT_EQ(amount.GetMax(), 99999);
    // Length from the limits: 5 digits, the decimal sign and 2 decimals.
    EXPECT_EQ(amount.GetMaxTextLen(), 8);
    utc_NumericField zeros(&fields, ResId(2));
    zeros.SetValue(42);
    EXPECT_EQ(zeros.GetText().Std(), "000042");
  }
  LoadResources();
}

TEST_F(UtcNum, ThousandsSeparatorsOnlyWithoutFocus) {
  utc_NumericField field(&dialog, 0);
  field.SetPosSizePixel(Point{10, 10}, Size{150, 24});
  field.SetDecimals(2);
  field.Set1000Sep(true);
  field.SetText("1.234,5");
  ui_DriveFocus(&field);
  EXPECT_EQ(field.GetText().Std(), "1234,5");
  ui_DriveFocus(&other);
  EXPECT_TRUE(field.IsValid());
  EXPECT_EQ(field.GetText().Std(), "1.234,50");
  ui_DriveFocus(&field);
  EXPECT_EQ(field.GetText().Std(), "1234,50");
  EXPECT_EQ(field.GetSelection(), Selection(0, 7));
  field.SetMax(1000);
  ui_DriveFocus(&other);
  EXPECT_FALSE(field.IsValid());  // out of range: stays as typed
  EXPECT_EQ(field.GetText().Std(), "1234,50");
}

TEST_F(UtcNum, KeysOtherThanNumberKeysAreDropped) {
  utc_NumericField money(&dialog, 0);
  money.SetDecimals(2);
  ui_DriveFocus(&money);
  ui_DriveText("-12a,5.x");
  EXPECT_EQ(money.GetText().Std(), "-12,5");
  ui_DriveKey(KeyCode(KEY_BACKSPACE, 0));
  EXPECT_EQ(money.GetText().Std(), "-12,");
  utc_NumericField count(&dialog, 0);
  ui_DriveFocus(&count);
  ui_DriveText("3,4");
  EXPECT_EQ(count.GetText().Std(), "34");
}

TEST_F(UtcNum, RangeErrorGoesToTheStatusBarOrABox) {
  utc_NumericField field(&dialog, 0);
  field.SetDecimals(2);
  field.Set1000Sep(true);
  field.SetMin(0);
  field.SetMax(99999);
  FixedText status(&dialog);
  ui_DriveFocus(&other);
  ui_ClearBoxLog();
  field.ShowRangeError(&status);
  utc_String expected;
  expected.PrintfRes(19400, 11, "0,00", "99.999,00");
  EXPECT_EQ(status.GetText().Std(), expected.Std());
  EXPECT_TRUE(ui_BoxLog().empty());
  EXPECT_TRUE(field.HasFocus());
  ui_ScriptBoxAnswer(BOXRET_OK);
  field.ShowRangeError(nullptr);
  ASSERT_EQ(ui_BoxLog().size(), 1u);
  EXPECT_EQ(ui_BoxLog()[0].kind, BoxKind::Error);
  EXPECT_EQ(ui_BoxLog()[0].text, expected.Std());
  // Not for a hidden field.
  field.Hide();
  field.ShowRangeError(nullptr);
  EXPECT_EQ(ui_BoxLog().size(), 1u);
}

TEST_F(UtcNum, EuroSwitchConvertsLimitsAndDecimals) {
  std::strcpy(cv2_szKdbCountry, "I  ");  // the customer database's country
  utc_ControlList list;
  auto* field = new utc_NumEuroField(&dialog, 0);
  field->SetMax(500000000);
  field->SetMin(0);
  field->SetValue(1500000);
  list.Insert(new utc_CtrlHook(field, 10, KIND_NUMEUROFIELD));
  // The local limits are those of Init; a dialog that sets others later
  // gives them as local amounts (mode 0).
  field->ChangeMax(500000000, 0);
  field->ChangeMin(0, 0);
  list.SetCurrencyFormat(1);
  EXPECT_TRUE(field->IsEuroShown());
  EXPECT_EQ(field->GetDecimals(), 2);
  EXPECT_EQ(field->GetMax(), 500000);
  EXPECT_EQ(field->GetMin(), 0);
  EXPECT_EQ(field->GetText().Std(), "1500000,00");  // the text is not converted
  list.SetCurrencyFormat(1);  // ignored in the Euro state
  EXPECT_EQ(field->GetMax(), 500000);
  list.SetCurrencyFormat(2);
  EXPECT_FALSE(field->IsEuroShown());
  EXPECT_EQ(field->GetDecimals(), 0);
  EXPECT_EQ(field->GetMax(), 500000000);
  EXPECT_DOUBLE_EQ(field->TruncateToDecimals(2.999), 2.0);
  // Other countries: no switch.
  std::strcpy(cv2_szKdbCountry, "D  ");
  list.SetCurrencyFormat(1);
  EXPECT_FALSE(field->IsEuroShown());
}

}  // namespace
