// The first-registration criterion read from its date field: a valid date
// gives its year, anything else no year (and no crash).
#include "vehicle/c_leadablewhere.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/ui_dialog.h"
#include "tests/toolkit/tk_fixture.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_list.h"

namespace {

class FirstRegistrationYear : public TkGui {
 protected:
  void SetUp() override {
    TkGui::SetUp();
    field_ = new utc_DateField(&dialog_, 0, DATETYPE_DAY);
    list_.Insert(new utc_CtrlHook(field_, 70, KIND_DATEFIELD));
  }
  ModelessDialog dialog_{nullptr};
  utc_ControlList list_;
  utc_DateField* field_ = nullptr;
};

TEST_F(FirstRegistrationYear, YearOfTheTypedDate) {
  struct Case {
    const char* text;
    std::int16_t year;
  };
  for (const Case& c : std::vector<Case>{{"15.03.2005", 2005},
                                         {"", -1},
                                         {"31.02.2005", -1},
                                         {"abc", -1},
                                         {"99.99.9999", -1},
                                         {"-1.01.2000", -1},
                                         {"\xFC\xFC.\xE4\xE4.2000", -1}}) {
    c_EZLJahr year(&list_, 70);
    year.SetLeading(true);
    field_->SetText(String(c.text));
    year.Update();
    EXPECT_EQ(year.GetYear(), c.year) << c.text;
    EXPECT_EQ(year.IsLeading(), c.year > 0) << c.text;
  }
  // Without its control the criterion has no year.
  c_EZLJahr missing(&list_, 71);
  missing.Update();
  EXPECT_EQ(missing.GetYear(), -1);
}

TEST_F(FirstRegistrationYear, MutatedTextsNeverCrash) {
  std::mt19937 random(4711);
  const std::string alphabet = "0123456789.,-/ aZ\xFC\xE4";
  c_EZLJahr year(&list_, 70);
  for (int i = 0; i < 500; ++i) {
    std::string text(random() % 16, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    field_->SetText(String(text));
    year.Update();
    EXPECT_TRUE(year.GetYear() == -1 || (year.GetYear() > 0 && year.GetYear() < 10000)) << text;
  }
}

}  // namespace
