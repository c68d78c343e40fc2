#include "store/sb_parm.h"

#include <cstring>
#include <functional>
#include <memory>

#include "tables/kvrrktpa.h"
#include "tests/store/store_testutil.h"

namespace {

class ParmTest : public StoreDbTest {
 protected:
  // The stored row of user, group "G", key and type, read after the objects
  // are gone; empty with found = false when there is none.
  std::string Stored(std::int16_t user, const char* key, char type, bool* found = nullptr) {
    t_KVRRKTPA r;
    std::memset(&r, 0, sizeof r);
    r.KTPA_BENU = user;
    std::strcpy(r.KTPA_ANW_KURZ, "CM  ");
    std::strcpy(r.KTPA_GRUPPE, "G");
    std::snprintf(r.KTPA_SCHLUESSEL, sizeof r.KTPA_SCHLUESSEL, "%s", key);
    r.KTPA_TYP[0] = type;
    const bool ok = sql_KVRRKTPA_Read(db_, &r) == RC_OK;
    if (found != nullptr) *found = ok;
    return ok ? std::string(r.KTPA_DATEN) : std::string();
  }
  std::int32_t Rows(const std::string& where = "") { return Count(db_, "SELECT count(*) FROM KVRRKTPA " + where); }
};

// A printer whose job set-up is a block of n bytes with its name at byte 4
// and again at 804 (where the driver data begin), so it reads back as it was.
class TestPrinter : public ApplPrinter {
 public:
  explicit TestPrinter(std::size_t n, bool refuse = false) : m_refuse(refuse) {
    block.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) block[i] = static_cast<std::uint8_t>(i * 7);
    std::memcpy(block.data(), &n, 2);
    std::memcpy(block.data() + 4, "Laser\0", 6);
    if (n >= 810) std::memcpy(block.data() + 804, "Laser\0", 6);
  }
  std::vector<std::uint8_t> GetJobSetup() const override { return block; }
  bool SetJobSetup(const std::vector<std::uint8_t>& b) override {
    if (m_refuse) return false;
    block = b;
    return true;
  }
  std::vector<std::uint8_t> block;

 private:
  bool m_refuse;
};

TEST_F(ParmTest, EncodingsAreTheStorageFormat) {
  struct Case {
    const char* id;
    char type;
    std::function<bool(utc_ApplParameter&)> write;
    const char* text;
    std::function<void(utc_ApplParameter&)> readBack;
  };
  const Case cases[] = {
      {"L", 'L', [](utc_ApplParameter& p) { return p.Write(std::int32_t{42}, "G", "k"); }, "42",
       [](utc_ApplParameter& p) {
         std::int32_t v = 0;
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v, 42);
       }},
      {"L negative", 'L', [](utc_ApplParameter& p) { return p.Write(std::int32_t{-2147483647 - 1}, "G", "k"); },
       "-2147483648",
       [](utc_ApplParameter& p) {
         std::int32_t v = 0;
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v, -2147483647 - 1);
       }},
      {"K point", 'K', [](utc_ApplParameter& p) { return p.Write(Point{-5, 7}, "G", "k"); }, "-5|7|",
       [](utc_ApplParameter& p) {
         Point v{1, 1};
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v, (Point{-5, 7}));
       }},
      {"K size cut to 16 bits", 'K', [](utc_ApplParameter& p) { return p.Write(Size{70000, 3}, "G", "k"); },
       "4464|3|",
       [](utc_ApplParameter& p) {
         Size v;
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v, (Size{4464, 3}));
       }},
      {"S", 'S', [](utc_ApplParameter& p) { return p.Write(String("abc"), "G", "k"); }, "3|abc",
       [](utc_ApplParameter& p) {
         String v("x");
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v.Std(), "abc");
       }},
      {"S empty", 'S', [](utc_ApplParameter& p) { return p.Write(String(""), "G", "k"); }, "0|",
       [](utc_ApplParameter& p) {
         String v("x");
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v.Std(), "");
       }},
      {"S with bars and quote", 'S', [](utc_ApplParameter& p) { return p.Write(String("a|'b\xFC"), "G", "k"); },
       "5|a|'b\xFC",
       [](utc_ApplParameter& p) {
         String v;
         EXPECT_TRUE(p.Read(&v, "G", "k"));
         EXPECT_EQ(v.Std(), "a|'b\xFC");
       }},
      {"F", 'F',
       [](utc_ApplParameter& p) {
         Font f;
         f.name = "Arial";
         f.height = 12;
         f.bold = true;
         f.italic = false;
         f.transparent = false;
         f.color = Color{255, 0, 16};
         return p.Write(f, "G", "k");
       },
       "0|65535|0|4112|0|65535|65535|65535|0|5|Arial0|12|700|0|0|0|0|0|0|0|0|0|0|0|",
       [](utc_ApplParameter& p) {
         Font f;
         EXPECT_TRUE(p.Read(&f, "G", "k"));
         EXPECT_EQ(f.name.Std(), "Arial");
         EXPECT_EQ(f.height, 12);
         EXPECT_TRUE(f.bold);
         EXPECT_FALSE(f.italic);
         EXPECT_FALSE(f.transparent);
         EXPECT_EQ(f.color, (Color{255, 0, 16}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    {
      utc_ApplParameter p(db_, 5, "CM  ");
      ASSERT_GE(p.TransactionId(), 0);
      EXPECT_TRUE(c.write(p));
      EXPECT_FALSE(p.Failed());
    }
    EXPECT_EQ(Stored(5, "k", c.type), c.text);
    utc_ApplParameter p(db_, 5, "CM  ");
    c.readBack(p);
  }
}

TEST_F(ParmTest, ShortTextsReadFalseAfterTheItemsThatCouldBeRead) {
  t_KVRRKTPA r;
  ASSERT_EQ(sql_KVRRKTPA_Init(&r), RC_OK);
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.KTPA_ANW_KURZ, "CM  ");
  std::strcpy(r.KTPA_GRUPPE, "G");
  std::strcpy(r.KTPA_SCHLUESSEL, "k1");
  std::strcpy(r.KTPA_TYP, "K");
  std::strcpy(r.KTPA_DATEN, "5|");
  ASSERT_EQ(sql_KVRRKTPA_Insert(db_, &r), RC_OK);
  utc_ApplParameter p(db_, 5, "CM  ");
  Point v{9, 9};
  EXPECT_FALSE(p.Read(&v, "G", "k1"));
  EXPECT_EQ(v, (Point{5, 0}));
}

TEST_F(ParmTest, UserRowFirstThenUserZeroByFlags) {
  {
    utc_ApplParameter all(db_, 0, "CM  ");
    ASSERT_TRUE(all.Write(std::int32_t{100}, "G", "both"));
    ASSERT_TRUE(all.Write(std::int32_t{200}, "G", "zero"));
  }
  {
    utc_ApplParameter own(db_, 5, "CM  ");
    ASSERT_TRUE(own.Write(std::int32_t{105}, "G", "both"));
    ASSERT_TRUE(own.Write(std::int32_t{305}, "G", "own"));
  }
  struct Case {
    const char* key;
    std::int16_t flags;
    bool found;
    std::int32_t value;
  };
  const Case cases[] = {
      {"both", 0, true, 105}, {"both", 1, true, 100}, {"both", 2, true, 105}, {"both", 3, true, 100},
      {"zero", 0, true, 200}, {"zero", 1, true, 200}, {"zero", 2, false, -7}, {"zero", 3, true, 200},
      {"own", 0, true, 305},  {"own", 1, true, 305},  {"own", 2, true, 305},  {"none", 0, false, -7},
  };
  utc_ApplParameter p(db_, 5, "CM  ");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " flags " + std::to_string(c.flags));
    std::int32_t v = -7;
    EXPECT_EQ(p.Read(&v, "G", c.key, c.flags), c.found);
    EXPECT_EQ(v, c.value);
  }
}

TEST_F(ParmTest, WritingTwiceUpdatesTheOneRow) {
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    EXPECT_TRUE(p.Write(String("one"), "G", "k"));
    EXPECT_TRUE(p.Write(String("two"), "G", "k"));
  }
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Stored(5, "k", 'S'), "3|two");
  // A later update keeps the creation time.
  Exec(db_, "UPDATE KVRRKTPA SET KTPA_ZP_ERST = DATETIME[YY:MS](2020-02-03 04:05:06.007)");
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    EXPECT_TRUE(p.Write(String("three"), "G", "k"));
  }
  EXPECT_EQ(Rows("WHERE KTPA_ZP_ERST = DATETIME[YY:MS](2020-02-03 04:05:06.007) AND KTPA_ZP_LAE > KTPA_ZP_ERST"), 1);
}

TEST_F(ParmTest, ATextOf3700CharactersIsRefusedAndUndoesTheObjectsWrites) {
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    EXPECT_TRUE(p.Write(String(std::string(3694, 'x')), "G", "longest"));  // "3694|" + 3694 = 3699
    EXPECT_FALSE(p.Failed());
    EXPECT_FALSE(p.Write(String(std::string(3695, 'x')), "G", "too long"));  // 3700
    EXPECT_TRUE(p.Failed());
  }
  EXPECT_EQ(Rows(), 0);  // the destruction aborted the first write too
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    EXPECT_TRUE(p.Write(String(std::string(3694, 'x')), "G", "longest"));
  }
  EXPECT_EQ(Stored(5, "longest", 'S').size(), 3699u);
}

TEST_F(ParmTest, PrinterSetUpsSplitIntoBlockRows) {
  struct Case {
    std::size_t bytes;
    std::size_t single;               // length of row "P", 0 = none
    std::vector<std::size_t> blocks;  // lengths of rows 255, 254, ...
  };
  const Case cases[] = {
      {1800, 3610, {}},
      {1845, 0, {3700}},
      {1900, 0, {3700, 110}},
      {20000, 0, {3700, 3700, 3700, 3700, 3700, 3700, 3700, 3700, 3700, 3700, 3012}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    TestPrinter printer(c.bytes);
    {
      utc_ApplParameter p(db_, 5, "CM  ");
      ASSERT_TRUE(p.Write(printer, "G", "printer"));
    }
    bool found = false;
    EXPECT_EQ(Stored(5, "printer", 'P', &found).size(), c.single);
    EXPECT_EQ(found, c.single != 0);
    for (std::size_t i = 0; i < 16; ++i) {
      const std::string block = Stored(5, "printer", static_cast<char>(255 - i), &found);
      EXPECT_EQ(found, i < c.blocks.size()) << "block " << i;
      if (i < c.blocks.size()) {
        EXPECT_EQ(block.size(), c.blocks[i]) << "block " << i;
      }
    }
    if (c.single != 0) {
      EXPECT_EQ(Stored(5, "printer", 'P').substr(0, 10), "1800|3600|");
    }

    TestPrinter target(10);
    utc_ApplParameter p(db_, 5, "CM  ");
    ASSERT_TRUE(p.Read(&target, "G", "printer"));
    std::vector<std::uint8_t> expected = printer.block;
    expected.resize(c.bytes + 640, 0);
    EXPECT_EQ(target.block, expected);
  }
  // The last write stored one row "P" after the block rows of the earlier
  // ones: they are gone.
  TestPrinter small(1800);
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    ASSERT_TRUE(p.Write(small, "G", "printer"));
  }
  EXPECT_EQ(Rows(), 1);
}

TEST_F(ParmTest, PrinterBlocksFallBackToUserZeroAndTooLargeBlocksAreRefused) {
  TestPrinter printer(5000);
  {
    utc_ApplParameter all(db_, 0, "CM  ");
    ASSERT_TRUE(all.Write(printer, "G", "printer"));
  }
  TestPrinter target(10);
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    ASSERT_TRUE(p.Read(&target, "G", "printer"));
    EXPECT_EQ(target.block.size(), 5640u);
    EXPECT_FALSE(p.Read(&target, "G", "printer", utc_ApplParameter::READ_OWN_ONLY));
    TestPrinter refusing(10, true);
    EXPECT_FALSE(p.Read(&refusing, "G", "printer"));
  }
  TestPrinter huge(PARM_JOBSETUP_MAX + 1);
  utc_ApplParameter p(db_, 5, "CM  ");
  EXPECT_FALSE(p.Write(huge, "G", "huge"));
  EXPECT_TRUE(p.Failed());
}

TEST_F(ParmTest, OldLayoutIsConvertedBeforeTheBlockIsHandedOver) {
  // Old layout: name at 4 (64 bytes), device at 68, port at 100, driver at
  // 132, driver data at 164 beginning with the name.
  std::vector<std::uint8_t> old(400, 0);
  const std::uint16_t total = 400;
  std::memcpy(old.data(), &total, 2);
  std::memcpy(old.data() + 4, "Old", 4);
  std::memcpy(old.data() + 68, "Dev", 4);
  std::memcpy(old.data() + 100, "Port", 5);
  std::memcpy(old.data() + 132, "Drv", 4);
  std::memcpy(old.data() + 164, "Old driver data", 16);
  TestPrinter printer(10);
  printer.block = old;
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    ASSERT_TRUE(p.Write(printer, "G", "printer"));
  }
  TestPrinter target(10);
  utc_ApplParameter p(db_, 5, "CM  ");
  ASSERT_TRUE(p.Read(&target, "G", "printer"));
  ASSERT_EQ(target.block.size(), 1040u);
  std::uint16_t converted = 0;
  std::memcpy(&converted, target.block.data(), 2);
  EXPECT_EQ(converted, 1040);
  EXPECT_STREQ(reinterpret_cast<const char*>(target.block.data() + 260), "Dev");
  EXPECT_STREQ(reinterpret_cast<const char*>(target.block.data() + 516), "Port");
  EXPECT_STREQ(reinterpret_cast<const char*>(target.block.data() + 548), "Drv");
  EXPECT_STREQ(reinterpret_cast<const char*>(target.block.data() + 804), "Old driver data");
}

TEST_F(ParmTest, DeleteAndRefusedObjects) {
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    EXPECT_TRUE(p.Delete("G", "missing", 'L'));
    EXPECT_FALSE(p.Failed());
    EXPECT_TRUE(p.Write(std::int32_t{1}, "G", "k"));
    EXPECT_TRUE(p.Delete("G", "k", 'L'));
    EXPECT_FALSE(p.Delete("G", "k", 0));
    EXPECT_TRUE(p.Failed());
  }
  for (auto make : {+[](std::int32_t db) { return std::make_unique<utc_ApplParameter>(db, 5, ""); },
                    +[](std::int32_t) { return std::make_unique<utc_ApplParameter>(-1, 5, "CM  "); }}) {
    auto p = make(db_);
    EXPECT_TRUE(p->Failed());
    EXPECT_EQ(p->TransactionId(), -1);
    std::int32_t v = 3;
    EXPECT_FALSE(p->Read(&v, "G", "k"));
    EXPECT_FALSE(p->Write(v, "G", "k"));
    EXPECT_EQ(v, 3);
  }
  EXPECT_EQ(Rows(), 0);
}

TEST_F(ParmTest, ListQuotesItsValues) {
  {
    utc_ApplParameter p(db_, 5, "CM  ");
    ASSERT_TRUE(p.Write(std::int32_t{1}, "O'Neil", "a"));
    ASSERT_TRUE(p.Write(std::int32_t{2}, "O'Neil", "b"));
    ASSERT_TRUE(p.Write(std::int32_t{3}, "other", "a"));
  }
  utc_ApplParameter p(db_, 5, "CM  ");
  std::vector<t_KtpaListEntry> list;
  EXPECT_TRUE(p.List("O'Neil", nullptr, 'L', &list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].szGruppe, "O'Neil");
  list.clear();
  EXPECT_TRUE(p.List("x' OR '1'='1", nullptr, 0, &list));
  EXPECT_TRUE(list.empty());
}

}  // namespace
