// Building blocks of the case dialog: the leading identification source,
// the mask's field order, month arithmetic and build-period texts.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/c_kba.h"
#include "vehicle/c_leadingsource.h"
#include "vehicle/c_maskfieldorder.h"
#include "vehicle/ut_idendates.h"

namespace {

TEST(IdenBlocksTest, LeadingSourceByPriority) {
  struct Case {
    bool eCode, vin, kba, year;
    std::int16_t code;
  };
  for (const Case& c : std::vector<Case>{{true, true, true, true, c_LeadingSource::VIN},
                                         {true, false, true, true, c_LeadingSource::ECODE},
                                         {false, false, true, true, c_LeadingSource::KBA_AND_YEAR},
                                         {false, false, true, false, c_LeadingSource::KBA},
                                         {false, false, false, true, c_LeadingSource::YEAR},
                                         {false, false, false, false, c_LeadingSource::NONE}}) {
    c_Leadable eCode(true, c.eCode), vin(true, c.vin), kba(true, c.kba), year(true, c.year);
    c_LeadingSource sources(&eCode, &vin, &kba, &year);
    EXPECT_EQ(sources.Which(), c.code);
    EXPECT_EQ(sources.Determine(), c.code);
    EXPECT_EQ(vin.IsLeading(), c.code == c_LeadingSource::VIN);
    EXPECT_EQ(eCode.IsLeading(), c.code == c_LeadingSource::ECODE);
    EXPECT_EQ(kba.IsLeading(), c.code == c_LeadingSource::KBA || c.code == c_LeadingSource::KBA_AND_YEAR);
    EXPECT_EQ(year.IsLeading(), c.code == c_LeadingSource::YEAR || c.code == c_LeadingSource::KBA_AND_YEAR);
  }
}

TEST(IdenBlocksTest, NextPendingField) {
  c_MaskFieldOrder order;
  order.Init({10, 20, 30, 40});
  order.SetAllPending(true);
  EXPECT_FALSE(order.SetDone(20, true));
  EXPECT_TRUE(order.IsDone(20));
  EXPECT_EQ(order.NextPending(0), 10);
  EXPECT_EQ(order.NextPending(10), 30);  // 20 is done
  EXPECT_EQ(order.NextPending(40), 0);   // after the last
  EXPECT_EQ(order.NextPending(99), 0);   // not in the list
  EXPECT_FALSE(order.SetPending(99, true));
  EXPECT_TRUE(order.SetPending(30, false));
  EXPECT_EQ(order.NextPending(10), 40);
}

TEST(IdenBlocksTest, MonthsAndBuildPeriods) {
  EXPECT_EQ(ut_MonthsBetween(Date(15, 3, 2010), Date(1, 2, 2011)), 11);
  EXPECT_EQ(ut_YearsBetween(Date(15, 3, 2010), Date(1, 2, 2011)), 1);
  struct Add {
    Date from;
    std::int32_t months;
    Date to;
  };
  for (const Add& a : std::vector<Add>{{Date(15, 11, 2011), 3, Date(15, 2, 2012)},
                                       {Date(15, 3, 2011), 12, Date(15, 3, 2012)},
                                       {Date(31, 1, 2012), 1, Date(29, 2, 2012)},
                                       {Date(15, 1, 2012), -1, Date(15, 12, 2011)}})
    EXPECT_EQ(ut_AddMonths(a.from, a.months).GetDate(), a.to.GetDate()) << a.from.GetDate() << " " << a.months;
  EXPECT_EQ(ut_MonthCodeText(1235).Std(), "03/1980");
  EXPECT_EQ(ut_MonthCodeText(1320).Std(), "12/1980");
  EXPECT_EQ(ut_MonthCodeText(0).Std(), "");
}

}  // namespace
