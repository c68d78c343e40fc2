#include "tab_testdb.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

#include "base/ut_error.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "tables/tab_schema.h"
#include "tests/pg/kxt_db.h"

namespace {

char* At(void* r, std::uint32_t off) { return static_cast<char*>(r) + off; }
const char* At(const void* r, std::uint32_t off) { return static_cast<const char*>(r) + off; }

template <class T>
T Get(const void* r, std::uint32_t off) {
  T v;
  std::memcpy(&v, At(r, off), sizeof v);
  return v;
}

template <class T>
void Put(void* r, std::uint32_t off, T v) {
  std::memcpy(At(r, off), &v, sizeof v);
}

// Blob values by seed; they live for the whole test run.
const std::string& BlobBytes(int seed) {
  static std::map<int, std::string> pool;
  auto it = pool.find(seed);
  if (it == pool.end()) {
    std::string s = "blob value " + std::to_string(seed);
    s += '\0';
    s += "\xFF\x01 tail";
    it = pool.emplace(seed, s).first;
  }
  return it->second;
}

}  // namespace

void TabDbTest::SetUp() {
  ut_QuietFlag = 1;
  static int counter = 0;
  // Thousands of small databases: in memory-backed /dev/shm where there is one.
  static const std::filesystem::path dir =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string error;
  path_ = (dir / ("kx_tables_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".db")).string();
  location_ = kxt_NewDatabase(path_, &error);
  ASSERT_FALSE(location_.empty()) << error;
  ASSERT_EQ(sqlc_Connect(location_.c_str()), 0) << sqlc_GetStatus()->message;
  db_ = sqlc_GetStatus()->dbId;
  ASSERT_GE(db_, 0);
  // One transaction for the whole schema: quicker than a commit per table.
  ASSERT_EQ(sqlc_SetConsistency(3), 0);
  ASSERT_EQ(sqlc_Begin(), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(CreateTables(), RC_OK) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  ASSERT_EQ(sqlc_SetConsistency(1), 0);
}

RC TabDbTest::CreateTables() { return tab_CreateSchema(db_, "customer"); }

void TabDbTest::TearDown() {
  if (db_ >= 0) {
    sqlc_UseDb(db_);
    sqlc_Disconnect();
  }
  kxt_DropDatabase(location_);
}

void tt_SetValue(const tab_Column& c, void* record, int seed) {
  switch (c.type) {
    case TAB_TINYINT: Put<std::int8_t>(record, c.offset, static_cast<std::int8_t>(seed % 2 ? -(seed * 3 % 100) - 1 : seed * 3 % 100 + 1)); break;
    case TAB_SMALLINT: Put<std::int16_t>(record, c.offset, static_cast<std::int16_t>(seed * 1013 % 30000 + 1)); break;
    case TAB_INTEGER: Put<std::int32_t>(record, c.offset, seed * 100003 + 7); break;
    case TAB_NUMERIC: {
      int digits = std::min(c.width - c.scale, 4);
      double whole = digits > 0 ? (seed * 37) % static_cast<int>(std::pow(10, digits)) : 0;
      double frac = c.scale >= 2 ? 0.25 : c.scale == 1 ? 0.5 : 0;
      Put<double>(record, c.offset, (seed % 2 ? -1 : 1) * (whole + frac));
      break;
    }
    case TAB_CHAR:
    case TAB_VARCHAR: {
      std::string s = std::string(1, static_cast<char>('A' + seed % 26));
      if (c.width >= 3) s += "'";
      if (c.width >= 4) s += "\xFC";
      while (static_cast<int>(s.size()) < c.width) s += static_cast<char>('a' + (s.size() + seed) % 26);
      char* p = At(record, c.offset);
      std::memset(p, 0, c.width + 1u);
      std::memcpy(p, s.data(), c.width);
      break;
    }
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      t_DateTime dt;
      sqlt_DtInit(dt, c.type == TAB_DATETIME_MS ? DT_RANGE_YYMS : DT_RANGE_YYDD);
      sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(2020 + seed % 7));
      sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(seed % 12 + 1));
      sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(seed % 28 + 1));
      sqlt_DtSet(dt, DT_HH, static_cast<std::int16_t>(seed % 24));
      sqlt_DtSet(dt, DT_MI, static_cast<std::int16_t>(seed * 7 % 60));
      sqlt_DtSet(dt, DT_SS, static_cast<std::int16_t>(seed * 11 % 60));
      sqlt_DtSet(dt, DT_MS, static_cast<std::int16_t>(seed * 123 % 1000));
      Put<t_DateTime>(record, c.offset, dt);
      break;
    }
    case TAB_BITS: {
      t_Bits b{};
      b.count = 5 + seed % 20;
      for (int n = 0; n < b.count; ++n)
        if ((n + seed) % 3 == 0) b.bits[n / 8] |= static_cast<std::uint8_t>(0x80 >> (n % 8));
      std::memcpy(At(record, c.offset), &b, sizeof b);
      break;
    }
    case TAB_BLOB: {
      const std::string& bytes = BlobBytes(seed);
      t_BlobValue v{};
      v.mode = BLOB_MEMORY;
      v.length = static_cast<std::int32_t>(bytes.size());
      v.pieces = 1;
      v.buffer = const_cast<char*>(bytes.data());
      Put<t_BlobValue>(record, c.offset, v);
      break;
    }
  }
  if (c.flags & TAB_NULL) tt_SetNull(c, record, false);
}

void tt_SetNull(const tab_Column& c, void* record, bool null) {
  Put<std::int16_t>(record, static_cast<std::uint32_t>(c.indOffset), null ? -1 : 0);
}

std::int16_t tt_Indicator(const tab_Column& c, const void* record) {
  return Get<std::int16_t>(record, static_cast<std::uint32_t>(c.indOffset));
}

bool tt_Equal(const tab_Column& c, const void* a, const void* b, std::string* why) {
  auto differ = [&](const std::string& x, const std::string& y) {
    *why = std::string(c.name) + ": " + x + " != " + y;
    return false;
  };
  switch (c.type) {
    case TAB_TINYINT: {
      int x = Get<std::int8_t>(a, c.offset), y = Get<std::int8_t>(b, c.offset);
      return x == y || differ(std::to_string(x), std::to_string(y));
    }
    case TAB_SMALLINT: {
      int x = Get<std::int16_t>(a, c.offset), y = Get<std::int16_t>(b, c.offset);
      return x == y || differ(std::to_string(x), std::to_string(y));
    }
    case TAB_INTEGER: {
      long x = Get<std::int32_t>(a, c.offset), y = Get<std::int32_t>(b, c.offset);
      return x == y || differ(std::to_string(x), std::to_string(y));
    }
    case TAB_NUMERIC: {
      double x = Get<double>(a, c.offset), y = Get<double>(b, c.offset);
      return x == y || differ(std::to_string(x), std::to_string(y));
    }
    case TAB_CHAR:
    case TAB_VARCHAR: {
      std::string x(At(a, c.offset), strnlen(At(a, c.offset), c.width));
      std::string y(At(b, c.offset), strnlen(At(b, c.offset), c.width));
      return x == y || differ("'" + x + "'", "'" + y + "'");
    }
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      t_DateTime x = Get<t_DateTime>(a, c.offset), y = Get<t_DateTime>(b, c.offset);
      return std::memcmp(&x, &y, sizeof x) == 0 || differ(sqlt_DtToText(x), sqlt_DtToText(y));
    }
    case TAB_BITS: {
      std::string x = tt_Literal(c, a), y = tt_Literal(c, b);
      return x == y || differ(x, y);
    }
    case TAB_BLOB: {
      t_BlobValue x = Get<t_BlobValue>(a, c.offset), y = Get<t_BlobValue>(b, c.offset);
      std::string bx(static_cast<const char*>(x.buffer), x.buffer ? x.length : 0);
      std::string by(static_cast<const char*>(y.buffer), y.buffer ? y.length : 0);
      return bx == by || differ(std::to_string(bx.size()) + " bytes", std::to_string(by.size()) + " bytes");
    }
  }
  return false;
}

std::string tt_Literal(const tab_Column& c, const void* record) {
  char buf[64];
  switch (c.type) {
    case TAB_TINYINT: return std::to_string(Get<std::int8_t>(record, c.offset));
    case TAB_SMALLINT: return std::to_string(Get<std::int16_t>(record, c.offset));
    case TAB_INTEGER: return std::to_string(Get<std::int32_t>(record, c.offset));
    case TAB_NUMERIC:
      std::snprintf(buf, sizeof buf, "%.*f", c.scale, Get<double>(record, c.offset));
      return buf;
    case TAB_CHAR:
    case TAB_VARCHAR: return sql_Quote(std::string(At(record, c.offset), strnlen(At(record, c.offset), c.width)));
    case TAB_DATETIME_MS:
    case TAB_DATETIME_DD: {
      bool ms = c.type == TAB_DATETIME_MS;
      sqlt_DtFormat(buf, sizeof buf, ms ? "%y-%m-%d %H:%M:%S.%F" : "%y-%m-%d", Get<t_DateTime>(record, c.offset));
      return std::string(ms ? "DATETIME[YY:MS](" : "DATETIME[YY:DD](") + buf + ")";
    }
    case TAB_BITS: {
      std::int32_t count = Get<std::int32_t>(record, c.offset);
      const auto* bits = reinterpret_cast<const unsigned char*>(At(record, c.offset)) + 4;
      std::string s = "0b";
      for (int n = 0; n < count; ++n) s += (bits[n / 8] >> (7 - n % 8)) & 1 ? '1' : '0';
      return s;
    }
    case TAB_BLOB: break;
  }
  return "NULL";
}

std::string tt_KeyClause(const tab_Table& t, const void* record) {
  std::string s = "WHERE ";
  bool first = true;
  for (int i = 0; i < t.columnCount; ++i) {
    const tab_Column& c = t.columns[i];
    if (!(c.flags & TAB_KEY)) continue;
    if (!first) s += " AND ";
    first = false;
    s += std::string(c.name) + " = " + tt_Literal(c, record);
  }
  return s;
}

bool tt_IsNow(const tab_Column& c, const void* record) {
  auto text = [](std::time_t t) {
    struct tm tmv;
    localtime_r(&t, &tmv);
    char out[40];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &tmv);
    return std::string(out);
  };
  std::time_t now = std::time(nullptr);
  t_DateTime lo, hi;
  if (!sqlt_DtFromText(text(now - 120), DT_RANGE_YYMS, &lo) || !sqlt_DtFromText(text(now + 120), DT_RANGE_YYMS, &hi))
    return false;
  t_DateTime v = Get<t_DateTime>(record, c.offset);
  return c.type == TAB_DATETIME_MS && sqlt_DtCompare(v, lo) >= 0 && sqlt_DtCompare(v, hi) <= 0;
}

void tt_FreeBlob(const tab_Table& t, void* record) {
  if (t.blob < 0) return;
  const tab_Column& c = t.columns[t.blob];
  if ((c.flags & TAB_NULL) && tt_Indicator(c, record) == -1) return;  // a NULL leaves the member: not Read's
  t_BlobValue v = Get<t_BlobValue>(record, c.offset);
  if (v.mode != BLOB_FILE) std::free(v.buffer);
  v.buffer = nullptr;
  Put<t_BlobValue>(record, c.offset, v);
}

t_DateTime tt_FixedTime(const tab_Column& c) {
  t_DateTime dt;
  sqlt_DtFromText("2001-02-03 04:05:06.007", c.type == TAB_DATETIME_MS ? DT_RANGE_YYMS : DT_RANGE_YYDD, &dt);
  return dt;
}

std::vector<unsigned char> tt_Record(const tab_Table& t) { return std::vector<unsigned char>(t.recordSize, 0xAB); }
