// Every defined table through every operation, one case per table, so that
// a table is tested the moment its definition exists. Values come from the
// column descriptions; where a table departs from the pattern,
// deviations_test.cpp tests it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "tab_testdb.h"
#include "tests/pg/kxt_db.h"
#include "tables/tab_catalogue.h"
#include "tables/tab_module.h"

namespace {

class EveryTable : public TabDbTest, public ::testing::WithParamInterface<int> {
 protected:
  // Only the table under test: the case stays quick however many tables exist.
  RC CreateTables() override {
    sqlc_ExecImmediate(T().create);
    return sql_CheckError();
  }

  const tab_Table& T() const { return *tab_Catalogue[GetParam()].module->table; }
  const tab_Ops& Op() const { return *tab_Catalogue[GetParam()].ops; }

  using Rec = std::vector<unsigned char>;

  // A record after Init with every column set from the seed.
  Rec Filled(int seed) {
    Rec r = tt_Record(T());
    EXPECT_EQ(Op().Init(r.data()), RC_OK);
    for (int i = 0; i < T().columnCount; ++i) tt_SetValue(T().columns[i], r.data(), seed);
    return r;
  }

  // A record that holds only the key of `from`.
  Rec KeyOf(const Rec& from) {
    Rec r = tt_Record(T());
    EXPECT_EQ(Op().Init(r.data()), RC_OK);
    CopyKey(from, r);
    return r;
  }

  void CopyKey(const Rec& from, Rec& to) {
    for (int i = 0; i < T().columnCount; ++i) {
      const tab_Column& c = T().columns[i];
      if (!(c.flags & TAB_KEY)) continue;
      size_t n = c.type == TAB_CHAR || c.type == TAB_VARCHAR ? c.width + 1u
                 : c.type == TAB_DATETIME_MS || c.type == TAB_DATETIME_DD ? sizeof(t_DateTime)
                 : c.type == TAB_TINYINT ? 1u
                 : c.type == TAB_SMALLINT ? 2u
                 : c.type == TAB_INTEGER ? 4u
                                          : 8u;
      std::memcpy(to.data() + c.offset, from.data() + c.offset, n);
    }
  }

  // Compares every column; stamped ones must hold the database's time
  // instead (`stamps` INSERT or UPDATE stamps, or none).
  void ExpectRow(const Rec& want, const Rec& got, std::uint8_t stamps, bool blobToo) {
    for (int i = 0; i < T().columnCount; ++i) {
      const tab_Column& c = T().columns[i];
      SCOPED_TRACE(c.name);
      if (c.flags & stamps) {
        EXPECT_TRUE(tt_IsNow(c, got.data())) << "not stamped with the current time";
        continue;
      }
      if (c.type == TAB_BLOB && !blobToo) continue;
      if (c.flags & TAB_NULL) {
        ASSERT_EQ(tt_Indicator(c, got.data()), tt_Indicator(c, want.data()));
        if (tt_Indicator(c, want.data()) == -1) continue;
      }
      std::string why;
      EXPECT_TRUE(tt_Equal(c, want.data(), got.data(), &why)) << why;
    }
  }

  // The first column that a free UPDATE can set: not key, not blob, not
  // stamped; -1 when there is none.
  int Settable() const {
    for (int i = 0; i < T().columnCount; ++i) {
      const tab_Column& c = T().columns[i];
      if (!(c.flags & (TAB_KEY | TAB_STAMP_INS | TAB_STAMP_UPD)) && c.type != TAB_BLOB) return i;
    }
    return -1;
  }

  bool NotNullBlob() const { return T().blob >= 0 && !(T().columns[T().blob].flags & TAB_NULL); }

  // Inserts the row of seed 1 and gives it back as the database holds it (the
  // key may hold a stamped time), read through the cursor.
  Rec InsertOne() {
    Rec ins = Filled(1);
    EXPECT_EQ(Op().Insert(db_, ins.data()), RC_OK);
    Rec row = tt_Record(T());
    EXPECT_EQ(Op().Init(row.data()), RC_OK);
    EXPECT_EQ(Op().CRead(db_, "", row.data()), RC_OK);
    EXPECT_EQ(Op().CRead(db_, nullptr, nullptr), RC_OK);
    return row;
  }
};

TEST_P(EveryTable, InsertReadUpdateDelete) {
  Rec ins = Filled(1);
  ASSERT_EQ(Op().Insert(db_, ins.data()), RC_OK);
  // A key that holds the insert's own time stamp differs with every insert,
  // so the same record can be inserted again a millisecond later.
  bool keyStamped = false;
  for (int i = 0; i < T().columnCount; ++i) {
    const int flags = T().columns[i].flags;
    keyStamped = keyStamped || ((flags & TAB_KEY) && (flags & TAB_STAMP_INS));
  }
  if (!keyStamped) {
    EXPECT_EQ(Op().Insert(db_, ins.data()), RC_DBCLASS1) << "a second insert of the key";
  }

  // The cursor finds the row; its blob member stays as it was.
  Rec cur = tt_Record(T());
  ASSERT_EQ(Op().Init(cur.data()), RC_OK);
  Rec before = cur;
  ASSERT_EQ(Op().CRead(db_, "", cur.data()), RC_OK);
  ExpectRow(ins, cur, TAB_STAMP_INS, false);
  if (T().blob >= 0) {
    const tab_Column& b = T().columns[T().blob];
    EXPECT_EQ(std::memcmp(cur.data() + b.offset, before.data() + b.offset, sizeof(t_BlobValue)), 0);
    if (b.flags & TAB_NULL) {
      EXPECT_EQ(tt_Indicator(b, cur.data()), 0);
    }
  }
  EXPECT_EQ(Op().CRead(db_, nullptr, cur.data()), RC_NOROW);
  EXPECT_EQ(Op().CRead(db_, nullptr, cur.data()), RC_PARAM) << "the cursor closed at its end";

  // Read by the key as stored.
  Rec got = KeyOf(cur);
  ASSERT_EQ(Op().Read(db_, got.data()), RC_OK);
  ExpectRow(ins, got, TAB_STAMP_INS, true);
  tt_FreeBlob(T(), got.data());

  // Update with new values and a creation time from the record.
  Rec upd = Filled(2);
  CopyKey(cur, upd);
  for (int i = 0; i < T().columnCount; ++i) {
    const tab_Column& c = T().columns[i];
    if ((c.flags & TAB_STAMP_INS) && !(c.flags & (TAB_STAMP_UPD | TAB_KEY))) {
      t_DateTime fixed = tt_FixedTime(c);
      std::memcpy(upd.data() + c.offset, &fixed, sizeof fixed);
    }
  }
  if (!T().updateCount) {
    EXPECT_EQ(Op().Update(db_, upd.data()), RC_PARAM) << "every column is key: no UPDATE";
  } else {
    ASSERT_EQ(Op().Update(db_, upd.data()), RC_OK);
    Rec again = KeyOf(cur);
    ASSERT_EQ(Op().Read(db_, again.data()), RC_OK);
    ExpectRow(upd, again, TAB_STAMP_UPD, true);
    tt_FreeBlob(T(), again.data());

    // NULL columns leave the record's value members as they were.
    bool nullable = false;
    for (int i = 0; i < T().columnCount; ++i)
      if (T().columns[i].flags & TAB_NULL) {
        tt_SetNull(T().columns[i], upd.data(), true);
        nullable = true;
      }
    if (nullable) {
      ASSERT_EQ(Op().Update(db_, upd.data()), RC_OK);
      Rec prior = Filled(3);
      CopyKey(cur, prior);
      Rec nulls = prior;
      ASSERT_EQ(Op().Read(db_, nulls.data()), RC_OK);
      for (int i = 0; i < T().columnCount; ++i) {
        const tab_Column& c = T().columns[i];
        if (!(c.flags & TAB_NULL)) continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tt_Indicator(c, nulls.data()), -1);
        std::string why;
        EXPECT_TRUE(tt_Equal(c, prior.data(), nulls.data(), &why)) << why;
      }
      tt_FreeBlob(T(), nulls.data());
    }
  }

  // Delete by key, then the row is gone.
  Rec key = KeyOf(cur);
  ASSERT_EQ(Op().Delete(db_, key.data()), RC_OK);
  Rec gone = Filled(4);
  CopyKey(cur, gone);
  Rec keep = gone;
  EXPECT_EQ(Op().Read(db_, gone.data()), RC_NOROW);
  EXPECT_EQ(gone, keep) << "a Read without a row leaves the record as it was";
  EXPECT_EQ(Op().Delete(db_, key.data()), RC_NOROW);
  if (T().updateCount) {
    EXPECT_EQ(Op().Update(db_, upd.data()), RC_NOROW);
  }
}

TEST_P(EveryTable, UpdateCursorChangesAndDeletes) {
  Rec row = InsertOne();
  std::string where = tt_KeyClause(T(), row.data());
  Rec cur = tt_Record(T());
  ASSERT_EQ(Op().Init(cur.data()), RC_OK);
  ASSERT_EQ(Op().CReadU(db_, where.c_str(), cur.data()), RC_OK);
  ExpectRow(row, cur, 0, false);
  int col = Settable();
  Rec changed = Filled(5);
  if (col >= 0) {
    const tab_Column& c = T().columns[col];
    std::string set = std::string(c.name) + " = " + tt_Literal(c, changed.data());
    ASSERT_EQ(Op().CUpdateU(db_, set.c_str()), RC_OK);
  }
  EXPECT_EQ(Op().CReadU(db_, nullptr, nullptr), RC_OK);
  if (col >= 0) {
    Rec got = KeyOf(row);
    ASSERT_EQ(Op().Read(db_, got.data()), RC_OK);
    std::string why;
    EXPECT_TRUE(tt_Equal(T().columns[col], changed.data(), got.data(), &why)) << why;
    tt_FreeBlob(T(), got.data());
  }
  ASSERT_EQ(Op().CReadU(db_, where.c_str(), cur.data()), RC_OK);
  ASSERT_EQ(Op().CDeleteU(db_), RC_OK);
  EXPECT_EQ(Op().CReadU(db_, nullptr, nullptr), RC_OK);
  Rec gone = KeyOf(row);
  EXPECT_EQ(Op().Read(db_, gone.data()), RC_NOROW);
}

// The table as the backend holds it: keyed tables without row id on SQLite,
// CHAR columns compared blank-padded on both backends.
TEST_P(EveryTable, HasTheDatabasesForm) {
  int chars = 0;
  for (int i = 0; i < T().columnCount; ++i) chars += T().columns[i].type == TAB_CHAR ? 1 : 0;
  std::int32_t cell = -1;
  if (kxt_OnPostgres()) {
    std::int32_t n = -1;
    t_HostVar out{&n, HT_INTEGER, 0, 0, nullptr};
    const std::string query = std::string("SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                                          "current_schema() AND table_name = lower('") + T().name +
                              "') AND data_type = 'character'";
    ASSERT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << sqlc_GetStatus()->message;
    EXPECT_EQ(n, chars);
    return;
  }
  std::vector<char> sql(32001);
  t_HostVar out{sql.data(), HT_CHAR, -32000, 0, nullptr};
  const std::string query = std::string("SELECT sql FROM sqlite_schema WHERE name = '") + T().name + "'";
  ASSERT_EQ(sqlc_SelectOne(&cell, query.c_str(), 0, nullptr, 1, &out), 0) << sqlc_GetStatus()->message;
  const std::string text = sql.data();
  EXPECT_TRUE(text.ends_with(" WITHOUT ROWID")) << text;
  int collated = 0;
  for (std::size_t p = text.find("COLLATE RTRIM"); p != std::string::npos; p = text.find("COLLATE RTRIM", p + 1))
    ++collated;
  EXPECT_EQ(collated, chars) << text;
}

TEST_P(EveryTable, FreeTexts) {
  Rec row = InsertOne();
  std::string where = tt_KeyClause(T(), row.data());
  int col = Settable();
  if (col >= 0) {
    const tab_Column& c = T().columns[col];
    Rec v = Filled(6);
    std::string set = std::string(c.name) + " = " + tt_Literal(c, v.data()) + " ";
    EXPECT_EQ(Op().CUpdate(db_, (set + where).c_str()), RC_OK);
    EXPECT_EQ(Op().CUpdate(db_, (set + "WHERE 1 = 0").c_str()), RC_NOROW);
  }
  EXPECT_EQ(Op().CDelete(db_, "WHERE 1 = 0"), RC_NOROW);
  EXPECT_EQ(Op().CDelete(db_, where.c_str()), RC_OK);
  EXPECT_EQ(Op().CDelete(db_, nullptr), RC_NOROW) << "the table is empty";
}

TEST_P(EveryTable, MakeTupelInsertsTheSameRow) {
  Rec ins = Filled(7);
  std::vector<char> space(1 << 20, 'x');  // room for the widest tuple, every quote doubled
  char* buffer = space.data();
  const std::int32_t size = static_cast<std::int32_t>(space.size());
  if (NotNullBlob()) {
    EXPECT_EQ(Op().MakeTupel(ins.data(), buffer, size), RC_PARAM);
    EXPECT_EQ(buffer[0], 'x') << "the buffer stays as it was";
    EXPECT_EQ(Op().CInsert(db_, "TABLE (())"), RC_PARAM);
    Rec cur = tt_Record(T());
    EXPECT_EQ(Op().CRead(db_, "", cur.data()), RC_NOROW) << "CInsert inserted nothing";
    return;
  }
  ASSERT_EQ(Op().MakeTupel(ins.data(), buffer, size), RC_OK);
  ASSERT_EQ(buffer[0], '(');
  std::string text = std::string("TABLE (") + buffer + ")";
  ASSERT_EQ(Op().CInsert(db_, text.c_str()), RC_OK) << text;
  Rec cur = tt_Record(T());
  ASSERT_EQ(Op().Init(cur.data()), RC_OK);
  ASSERT_EQ(Op().CRead(db_, "", cur.data()), RC_OK);
  if (T().blob >= 0) tt_SetNull(T().columns[T().blob], ins.data(), true);  // the tuple writes NULL
  ExpectRow(ins, cur, TAB_STAMP_INS, false);
  EXPECT_EQ(Op().CRead(db_, nullptr, nullptr), RC_OK);

  // A buffer too small for the tuple gets none of it.
  EXPECT_EQ(Op().MakeTupel(ins.data(), buffer, 3), RC_TOOLONG);
  EXPECT_EQ(buffer[0], 0);
}

TEST_P(EveryTable, InitClearsAndMarksNull) {
  Rec r = tt_Record(T());
  ASSERT_EQ(Op().Init(r.data()), RC_OK);
  for (int i = 0; i < T().columnCount; ++i) {
    const tab_Column& c = T().columns[i];
    SCOPED_TRACE(c.name);
    if (c.flags & TAB_NULL) {
      EXPECT_EQ(tt_Indicator(c, r.data()), -1);
    }
    if (c.type == TAB_DATETIME_MS || c.type == TAB_DATETIME_DD) {
      t_DateTime dt;
      std::memcpy(&dt, r.data() + c.offset, sizeof dt);
      EXPECT_EQ(sqlt_DtToText(dt), c.type == TAB_DATETIME_MS ? "0001-01-01 00:00:00.000" : "0001-01-01");
    } else if ((c.type == TAB_CHAR || c.type == TAB_VARCHAR) && !(c.flags & TAB_INIT)) {
      EXPECT_EQ(r[c.offset], 0);
    }
  }
}

TEST_P(EveryTable, LockModes) {
  for (std::int16_t mode = 1; mode <= 3; ++mode) EXPECT_EQ(Op().Lock(db_, mode), RC_OK) << mode;
  EXPECT_EQ(Op().Unlock(db_), RC_OK);
  EXPECT_EQ(Op().Lock(db_, 0), RC_PARAM);
  EXPECT_EQ(Op().Lock(db_, 4), RC_PARAM);
}

TEST_P(EveryTable, BadArgumentsGive10) {
  Rec r = Filled(1);
  char buffer[64];
  EXPECT_EQ(Op().Read(-1, r.data()), RC_PARAM);
  EXPECT_EQ(Op().Read(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().Insert(-1, r.data()), RC_PARAM);
  EXPECT_EQ(Op().Insert(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().Update(-1, r.data()), RC_PARAM);
  EXPECT_EQ(Op().Update(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().Delete(-1, r.data()), RC_PARAM);
  EXPECT_EQ(Op().Delete(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().CRead(-1, "", r.data()), RC_PARAM);
  EXPECT_EQ(Op().CRead(db_, "", nullptr), RC_PARAM) << "a clause without a record";
  EXPECT_EQ(Op().CRead(db_, nullptr, r.data()), RC_PARAM) << "a fetch with no cursor open";
  EXPECT_EQ(Op().CRead(db_, nullptr, nullptr), RC_OK) << "closing a closed cursor";
  EXPECT_EQ(Op().CReadU(-1, "", r.data()), RC_PARAM);
  EXPECT_EQ(Op().CReadU(db_, "", nullptr), RC_PARAM);
  EXPECT_EQ(Op().CReadU(db_, nullptr, r.data()), RC_PARAM);
  EXPECT_EQ(Op().CDeleteU(-1), RC_PARAM);
  EXPECT_EQ(Op().CUpdateU(-1, "X = 1"), RC_PARAM);
  EXPECT_EQ(Op().CUpdateU(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().CDelete(-1, ""), RC_PARAM);
  EXPECT_EQ(Op().CUpdate(-1, "X = 1"), RC_PARAM);
  EXPECT_EQ(Op().CUpdate(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().CInsert(-1, "VALUES (1)"), RC_PARAM);
  EXPECT_EQ(Op().CInsert(db_, nullptr), RC_PARAM);
  EXPECT_EQ(Op().Lock(-1, 1), RC_PARAM);
  EXPECT_EQ(Op().Unlock(-1), RC_PARAM);
  EXPECT_EQ(Op().MakeTupel(r.data(), nullptr, 64), RC_PARAM);
  if (!NotNullBlob()) {
    EXPECT_EQ(Op().MakeTupel(nullptr, buffer, sizeof buffer), RC_PARAM);
  }
  EXPECT_EQ(Op().Init(nullptr), RC_PARAM);
  EXPECT_EQ(Op().Mem2VarKey(nullptr), RC_PARAM);
  EXPECT_EQ(Op().Mem2Var(nullptr), RC_PARAM);
  EXPECT_EQ(Op().Var2Mem(nullptr), RC_PARAM);
  EXPECT_EQ(Op().Var2MemBl1(nullptr), RC_PARAM);
  EXPECT_EQ(Op().Var2MemBl2(nullptr), RC_PARAM);
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable, ::testing::Range(0, tab_CatalogueCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(tab_Catalogue[info.param].module->table->name);
                         });

}  // namespace
