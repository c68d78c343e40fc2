// The forecast dialog's logic on a real engine: number notation, cell texts
// and tips, the deferred checks of the entries, options and reset.
#include <memory>

#include "residual/cv2db_ta.h"
#include "residual/nvx_dlg.h"
#include "residual/nvx_dlgformat.h"
#include "residual/nvx_kfz.h"
#include "residual/nvx_matrix.h"
#include "residual/nvx_restwert.h"
#include "residual/nvx_status.h"
#include "residual/nvx_wbf.h"
#include "tests/residual/nvx_fixture.h"

namespace nvx {
namespace {

TEST(NvxFormat, GermanNotation) {
  struct Case {
    const char* in;
    const char* number;
    const char* decimal;
  };
  for (const Case& c : {Case{"123", "123", "123"}, Case{"1234", "1.234", "1234"}, Case{"99000", "99.000", "99000"},
                        Case{"12345678901", "12345678901", "12345678901"}, Case{"-1234567", "-1.234.567", "-1234567"},
                        Case{"1234567.25", "1234567.25", "1.234.567,25"}, Case{"0.0", "0.0", "0,0"},
                        Case{"15000  ", "15.000", "15000  "}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FormatNumber(c.in), c.number);
    EXPECT_EQ(FormatDecimalNumber(c.in), c.decimal);
  }
}

// A dialog run's objects on the test database: durations 12 and 24, one
// mileage of 15,000 km, display in euro, mileages in km.
class NvxDialogTest : public NvxDbTest {
 protected:
  void SetUp() override {
    NvxDbTest::SetUp();
    nvx_SetSession(db_);
    parser_ = std::make_unique<CQefParser>(nvxt_CaseText({}), '\n');
    kfz_ = std::make_unique<CKfz>(parser_.get(), kVat);
    t_NvxVorgabe o{};
    o.resultUnit = 2;
    o.priceBasis = 2;
    o.vatMode = 2;
    o.curve = 'A';
    o.saMode = 1;
    o.mileageUnit = 1;
    status_ = std::make_unique<CNvxStatus>(&o, 3);
    engine_ = std::make_unique<CRestWertFunktion>(kfz_.get(), status_.get(), kVat, &matrix_, "E", "1.2026", &rmbhs_);
    const std::int16_t lz[] = {12, 24};
    const std::int32_t ll[] = {15000};
    ASSERT_TRUE(status_->VorbelegeDialog(lz, 2, ll, 1));
    (void)engine_->Ermittle();
    dlg_ = std::make_unique<CNvxDlg>(engine_.get(), false);
    dlg_->OnInitDialog();
  }
  void TearDown() override {
    dlg_.reset();
    engine_.reset();
    nvx_SetSession(-1);
    NvxDbTest::TearDown();
  }
  std::string Cell(int row, int column) const { return dlg_->Text(NVX_ID_CELL0 + 10 * row + column); }

  std::unique_ptr<CQefParser> parser_;
  std::unique_ptr<CKfz> kfz_;
  std::unique_ptr<CNvxStatus> status_;
  CNvxMatrix matrix_;
  CRmbhs rmbhs_;
  std::unique_ptr<CRestWert> engine_;
  std::unique_ptr<CNvxDlg> dlg_;
};

TEST_F(NvxDialogTest, FirstFillShowsTheForecast) {
  EXPECT_EQ(status_->GetRunMode(), 2);
  EXPECT_EQ(status_->GetState(), 2);
  char euro[32];
  std::snprintf(euro, sizeof euro, "%.1f", engine_->GetEuro(0, 1));
  EXPECT_EQ(Cell(0, 1), FormatDecimalNumber(euro));
  EXPECT_EQ(Cell(1, 0), "0,0");  // no mileage in row 1
  EXPECT_EQ(dlg_->Text(NVX_ID_LZ0 + 1), "24");
  EXPECT_EQ(dlg_->Text(NVX_ID_LL0), "15.000");
  EXPECT_EQ(dlg_->Text(NVX_ID_KVR0 + 1), "30.000");  // class A: 15,000 km a year
  EXPECT_EQ(dlg_->Text(NVX_ID_KVR0 + 2), "0");
  EXPECT_EQ(dlg_->Text(1169), "20.000,00");
  EXPECT_EQ(dlg_->Text(1166), "EUR");
  EXPECT_EQ(dlg_->Text(1170), "5/101/1/05/1");
  EXPECT_EQ(dlg_->Text(1184), "05 101 001 000 0001");
  EXPECT_EQ(dlg_->Text(1058), "Laufleistung\n Km / Jahr");
  EXPECT_EQ(dlg_->Selected(2), 1006);
  EXPECT_EQ(dlg_->Selected(6), 1016);
  // The tip shows euro, percent and km, right-aligned.
  EXPECT_EQ(dlg_->Tip(0, 0).substr(dlg_->Tip(0, 0).rfind('\n') + 1), "Km:           15.000");
}

TEST_F(NvxDialogTest, EntriesAreCheckedWhenTheyLoseTheFocus) {
  EXPECT_EQ(dlg_->OnLZEditLostFocus(NVX_ID_LZ0 + 2, "5"), "Geben Sie eine ganze Zahl zwischen 6 und 72 ein.");
  EXPECT_EQ(status_->GetLz(2), 0);
  EXPECT_EQ(dlg_->OnLZEditLostFocus(NVX_ID_LZ0 + 2, "036"), "");
  EXPECT_EQ(status_->GetLz(2), 36);
  EXPECT_NE(Cell(0, 2), "0,0");
  EXPECT_EQ(dlg_->OnLLEditLostFocus(NVX_ID_LL0 + 1, "99001"), "Die Laufleistung darf h\xF6" "chstens 99.000 KM betragen.");
  EXPECT_EQ(dlg_->Text(NVX_ID_LL0 + 1), "99.001");
  EXPECT_EQ(dlg_->OnLLEditLostFocus(NVX_ID_LL0 + 1, "0"), "Die Laufleistung darf h\xF6" "chstens 99.000 KM betragen.");
  EXPECT_EQ(dlg_->OnLLEditLostFocus(NVX_ID_LL0 + 1, "20000"), "");
  EXPECT_EQ(status_->GetLl(1), 20000);
  EXPECT_NE(Cell(1, 2), "0,0");
  // Skipped while the switch is off (the user goes for Cancel).
  dlg_->SetValidation(false);
  EXPECT_EQ(dlg_->OnLZEditLostFocus(NVX_ID_LZ0 + 3, "2"), "");
  EXPECT_EQ(status_->GetLz(3), 0);
}

TEST_F(NvxDialogTest, OptionsSwitchUnitsAndDisplay) {
  dlg_->OnOption(1019);  // thousands of km
  EXPECT_EQ(dlg_->Text(NVX_ID_LL0), "15");
  EXPECT_EQ(dlg_->Text(NVX_ID_BTN_KM), "in TKm");
  EXPECT_EQ(dlg_->OnLLEditLostFocus(NVX_ID_LL0 + 1, "100"), "Die Laufleistung darf h\xF6" "chstens 99 TKM betragen");
  dlg_->OnOption(1007);  // percent
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f", engine_->GetProzent(0, 0));
  EXPECT_EQ(Cell(0, 0), FormatDecimalNumber(percent));
  // A click that the Tab key brought to the button changes nothing.
  dlg_->SetTabFlag();
  dlg_->OnOption(1006);
  EXPECT_EQ(status_->GetAnzeige(), 4);
}

TEST_F(NvxDialogTest, ResetEmptiesEveryEntry) {
  dlg_->OnReset();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(status_->GetLz(i), 0);
    EXPECT_EQ(status_->GetLl(i), 0);
    EXPECT_EQ(dlg_->Text(NVX_ID_LZ0 + i), "");
  }
  EXPECT_EQ(Cell(0, 0), "0,0");
}

}  // namespace
}  // namespace nvx
