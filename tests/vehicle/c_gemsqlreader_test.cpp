#include "vehicle/c_gemsqlreader.h"

#include "base/gem02.h"
#include "demo/cat_generator.h"
#include "vin_fixture.h"

namespace {

struct KindRow {
  std::int32_t kind;
};

class KindReader : public c_GemSQLReader<KindRow> {
 public:
  using c_GemSQLReader::c_GemSQLReader;
  int rejectKind = -1;

 protected:
  RC readRow(KindRow* row, c_SQL_Basis& cursor) override {
    std::int8_t kind = 0;
    const RC rc = cursor.GetByte(-1, &kind);
    row->kind = kind;
    return rc == RC_OK && row->kind == rejectKind ? RC_CANCEL : rc;
  }
};

class GemReaderTest : public CatalogueDbTest {
 protected:
  void SetUp() override {
    CatalogueDbTest::SetUp();
    m_kinds = Count("SELECT COUNT(*) FROM KVRRMSFA");
    ASSERT_GE(m_kinds, 3);
  }
  std::int32_t Count(const char* query) {
    std::int32_t cell = -1, value = -1;
    const t_HostVar out{&value, HT_INTEGER, 0, 0, nullptr};
    EXPECT_EQ(0, sqlc_SelectOne(&cell, query, 0, nullptr, 1, &out));
    return value;
  }
  std::int32_t m_kinds = 0;
};

TEST_F(GemReaderTest, RowsInReverseOrderAndNothingFound) {
  KindReader reader(true, "select MSFA_FZA_MA from KVRRMSFA order by MSFA_FZA_MA");
  std::deque<KindRow> list;
  ASSERT_EQ(RC_OK, reader.get(&list));
  ASSERT_EQ(static_cast<std::size_t>(m_kinds), list.size());
  EXPECT_GT(list.front().kind, list.back().kind);  // the last row fetched is first
  KindRow one;
  ASSERT_EQ(RC_OK, reader.get(&one));
  EXPECT_EQ(list.front().kind, one.kind);

  KindReader rejecting(true, "select MSFA_FZA_MA from KVRRMSFA order by MSFA_FZA_MA");
  rejecting.rejectKind = list.back().kind;
  std::deque<KindRow> kept;
  ASSERT_EQ(RC_OK, rejecting.get(&kept));
  EXPECT_EQ(list.size() - 1, kept.size());

  KindReader none(true, "select MSFA_FZA_MA from KVRRMSFA where MSFA_FZA_MA < 0");
  std::deque<KindRow> empty;
  EXPECT_EQ(RC_NOROW, none.get(&empty));
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(RC_OK, none.get(&list));  // a list that holds rows already
  EXPECT_EQ(RC_NOROW, none.get(&one));
  EXPECT_EQ(0, one.kind);

  c_FZAUSW_Iterator<std::deque<KindRow>> it(list);
  std::size_t seen = 0;
  for (it.First(); it.IsValid(); it.Next(true)) ++seen;
  EXPECT_EQ(list.size(), seen);
  c_FZAUSW_Iterator<std::deque<KindRow>> onEmpty(empty);
  EXPECT_EQ(nullptr, onEmpty.First());
  EXPECT_FALSE(onEmpty.IsValid());
}

// A failure on a later row is the reader's result, for the list and the
// single row alike; the rows before it stay in the list.
TEST_F(GemReaderTest, FailureOnALaterRowIsReported) {
  const std::string failing =
      kxt_OnPostgres()
          ? "select cast(1 / (MSFA_FZA_MA - 5) as smallint) from KVRRMSFA order by MSFA_FZA_MA"
          : "select case when MSFA_FZA_MA >= 5 then abs(-9223372036854775807 - 1) else MSFA_FZA_MA end "
            "from KVRRMSFA order by MSFA_FZA_MA";
  KindReader reader(true, failing);
  std::deque<KindRow> list;
  const RC rc = reader.get(&list);
  EXPECT_NE(RC_OK, rc);
  EXPECT_NE(RC_NOROW, rc);
  KindRow one;
  EXPECT_EQ(rc, reader.get(&one));

  // Outside a transaction of its own the reader needs its caller's; a
  // statement the database refuses is an error, not an empty list.
  KindReader broken(true, "select NO_SUCH_COLUMN from KVRRMSFA");
  std::deque<KindRow> none;
  const RC refused = broken.get(&none);
  EXPECT_NE(RC_OK, refused);
  EXPECT_NE(RC_NOROW, refused);
}

}  // namespace
