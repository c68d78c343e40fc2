// The recently used cases: order, capacity, trailing blanks, menu ids and
// the stored list across restarts.
#include "mainwindow/cv2_az_lru.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "platform/tools/resstr.h"
#include "tests/pg/kxt_db.h"

namespace {

class Lru : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ut_QuietFlag = 1;
    ASSERT_TRUE(kxt_OpenTestDb("kx_lru", "db.db", {"customer"}, &dir_, &location_, &db_, &error)) << error;
    cv2_lDbIdDisk = db_;
    cv2_nCurrentUser = 2;
  }
  void TearDown() override {
    kxt_CloseTestDb(dir_, location_, {db_});
    cv2_lDbIdDisk = -1;
    ut_QuietFlag = 0;
  }
  std::filesystem::path dir_;
  std::string location_;
  std::int32_t db_ = -1;
};

TEST_F(Lru, OrderCapacityAndStoredList) {
  using V = std::vector<std::string>;
  {
    cv2_AZ_LRU lru(nullptr, 104, 1000, 4);
    for (const char* az : {"A", "B", "C", "D", "E"}) lru.AddAZ(az);
    EXPECT_EQ(lru.Entries(), (V{"E", "D", "C", "B"}));
    lru.AddAZ("C  ");
    EXPECT_EQ(lru.Entries(), (V{"C", "E", "D", "B"}));
    EXPECT_EQ(lru.Click(1000), "C");
    EXPECT_EQ(lru.Click(1003), "B");
    EXPECT_EQ(lru.Click(1004), "");
    EXPECT_EQ(lru.Click(999), "");
    lru.RemoveAZ("X");
    EXPECT_EQ(lru.Entries().size(), 4u);
  }
  {
    cv2_AZ_LRU lru(nullptr, 104, 1000, 4);  // read back in the stored order
    EXPECT_EQ(lru.Entries(), (V{"C", "E", "D", "B"}));
    for (const char* az : {"C", "E", "D", "B"}) lru.RemoveAZ(az);
    EXPECT_TRUE(lru.Entries().empty());
  }
  cv2_AZ_LRU lru(nullptr, 104, 1000, 4);  // an empty list writes nothing: the last stored one stays
  EXPECT_EQ(lru.Entries(), (V{"C", "E", "D", "B"}));
}

}  // namespace
