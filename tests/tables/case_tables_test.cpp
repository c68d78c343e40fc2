// Where the case tables depart from the plain pattern: the header's time
// stamps and lock ticket, the application register, wide rows whose tuple
// outgrows the case store's buffer, blob rows, running numbers, the generic
// field record, the value matrix and the price-history key.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tab_testdb.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaal.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaan_codes.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaii.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkaph_moment.h"
#include "tables/kvrrkari.h"
#include "tables/kvrrkarw.h"
#include "tables/kvrrkasv.h"
#include "tables/kvrrkfaa.h"
#include "tables/kvrrktvv.h"
#include "tables/tab_module.h"

namespace {

void Text(char* member, const char* text) { std::strcpy(member, text); }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

t_DateTime Time(const char* text) {
  t_DateTime dt;
  EXPECT_TRUE(sqlt_DtFromText(text, DT_RANGE_YYMS, &dt)) << text;
  return dt;
}

// Wide records live on the heap (the generic field record is 370 KB).
template <class R>
std::unique_ptr<R> Fresh(RC (*init)(R*)) {
  auto r = std::make_unique<R>();
  EXPECT_EQ(init(r.get()), RC_OK);
  return r;
}

// Member sizes that the Parts state.
static_assert(sizeof(t_KVRRKAAN::KAAN_ANW_KURZ) == 5 && sizeof(t_KVRRKAAN::KAAN_KZ_AEND) == 4096);
static_assert(sizeof(t_KVRRKAAV::KAAV_AV_BENN) == 4001);
static_assert(sizeof(t_KVRRKAAL::KAAL_LNR) == 1 && sizeof(t_KVRRKAAL::KAAL_FELD_100) == 3701);
static_assert(sizeof(t_KVRRKAPH::KAPH_ZP_AEP) == 18);
static_assert(sizeof(t_KVRRKFAA::KFAA_LNR) == 8 && sizeof(t_KVRRKFAA::KFAA_DATEN) == 148);

// ---------------------------------------------------------------------------
// Value lists that the Parts give for records fresh from Init or filled.

struct TupelCase {
  const char* id;
  std::function<RC(char*, std::int32_t)> make;  // fills a record and calls MakeTupel
  std::string want;
};

const TupelCase kTupels[] = {
    {"register_new_general_part_row",
     [](char* b, std::int32_t n) {
       t_KVRRKAAN r;
       EXPECT_EQ(sql_KVRRKAAN_Init(&r), RC_OK);
       Text(r.KAAN_AZ, "A1");
       Text(r.KAAN_ANW_KURZ, kAnwGeneral);
       r.KAAN_KZ_AEND_ind = 0;  // an empty bit string, not NULL
       return sql_KVRRKAAN_MakeTupel(&r, b, n);
     },
     "('A1','CM  ',0b)"},
    {"header_stamps_both_times",
     [](char* b, std::int32_t n) {
       t_KVRRKAKT r;
       EXPECT_EQ(sql_KVRRKAKT_Init(&r), RC_OK);
       Text(r.KAKT_AZ, "A1");
       r.KAKT_ZUG_SCHL = 77;
       r.KAKT_ZP_ERST = Time("2020-01-02 03:04:05.006");  // never written
       return sql_KVRRKAKT_MakeTupel(&r, b, n);
     },
     "('A1','','',0,0,0,77,'','','',0,CURRENTDATE,0,CURRENTDATE,NULL,'','','',0,'')"},
    {"persons_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKAHA r;
       EXPECT_EQ(sql_KVRRKAHA_Init(&r), RC_OK);
       return sql_KVRRKAHA_MakeTupel(&r, b, n);
     },
     "('','',''," + Repeat("NULL,", 15) + "0," + Repeat("NULL,", 8) + "'N','N','N'," + Repeat("NULL,", 12) + "NULL)"},
    {"print_lines_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKADK r;
       EXPECT_EQ(sql_KVRRKADK_Init(&r), RC_OK);
       return sql_KVRRKADK_MakeTupel(&r, b, n);
     },
     "('',0,0,0," + Repeat("NULL,", 12) + "'  ',NULL,NULL)"},
    {"leasing_items_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKASV r;
       EXPECT_EQ(sql_KVRRKASV_Init(&r), RC_OK);
       return sql_KVRRKASV_MakeTupel(&r, b, n);
     },
     "('',0,0,'','',0.00,0.00,'','',NULL,0,'A',0.00,'A',0.00,NULL,'A',NULL,NULL,NULL)"},
    {"price_history_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKAPH r;
       EXPECT_EQ(sql_KVRRKAPH_Init(&r), RC_OK);
       return sql_KVRRKAPH_MakeTupel(&r, b, n);
     },
     "('',DATETIME[YY:MS](0001-01-01 00:00:00.000),'',NULL,NULL,NULL,'',NULL)"},
    {"invoice_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKAII r;
       EXPECT_EQ(sql_KVRRKAII_Init(&r), RC_OK);
       return sql_KVRRKAII_MakeTupel(&r, b, n);
     },
     "('',0,0.00,'',NULL,NULL)"},
    {"value_matrix_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRKARI r;
       EXPECT_EQ(sql_KVRRKARI_Init(&r), RC_OK);
       return sql_KVRRKARI_MakeTupel(&r, b, n);
     },
     "('',0,0,0,0,NULL,NULL,NULL,NULL)"},
    {"value_matrix_settings_defaults",
     [](char* b, std::int32_t n) {
       t_KVRRKARW r;
       EXPECT_EQ(sql_KVRRKARW_Init(&r), RC_OK);
       Text(r.KARW_AZ, "A1");
       return sql_KVRRKARW_MakeTupel(&r, b, n);
     },
     "('A1','V','N','D','X','G','W',NULL,NULL,NULL)"},
    {"generic_record_signed_number_all_null",
     [](char* b, std::int32_t n) {
       auto r = Fresh(sql_KVRRKAAL_Init);
       Text(r->KAAL_AZ, "A1");
       r->KAAL_LNR = -1;
       return sql_KVRRKAAL_MakeTupel(r.get(), b, n);
     },
     "('A1',-1," + Repeat("NULL,", 99) + "NULL)"},
    {"print_data_blob_and_time_never_written",
     [](char* b, std::int32_t n) {
       t_KVRRKFAA r;
       EXPECT_EQ(sql_KVRRKFAA_Init(&r), RC_OK);
       Text(r.KFAA_NR, "N'1");
       r.KFAA_LNR = 99999999999999.0;
       static char data[] = "data";
       r.KFAA_DATEN.buffer = data;
       r.KFAA_DATEN.length = sizeof data;
       r.KFAA_DATEN_ind = 0;
       Text(r.KFAA_AZ, "A1");  // the case number without its indicator is not written
       r.KFAA_DRUCK_BTN.count = 12;
       r.KFAA_DRUCK_BTN.bits[0] = 0xA0;
       r.KFAA_DRUCK_BTN.bits[1] = 0x10;
       r.KFAA_DRUCK_BTN_ind = 0;
       return sql_KVRRKFAA_MakeTupel(&r, b, n);
     },
     "('N''1',99999999999999,NULL,NULL,0b101000000001,NULL,NULL,CURRENTDATE,NULL,NULL)"},
};

TEST(CaseTupel, ValueListsOfTheParts) {
  for (const TupelCase& c : kTupels) {
    SCOPED_TRACE(c.id);
    std::vector<char> buffer(5001);
    ASSERT_EQ(c.make(buffer.data(), static_cast<std::int32_t>(buffer.size())), RC_OK);
    EXPECT_EQ(std::string(buffer.data()), c.want);
  }
}

TEST(CaseTupel, StatusRowStampsItsFifteenthValue) {
  auto r = Fresh(sql_KVRRKAIB_Init);
  r->KAIB_ZP_LAE = Time("2020-01-02 03:04:05.006");
  std::vector<char> buffer(5001);
  ASSERT_EQ(sql_KVRRKAIB_MakeTupel(r.get(), buffer.data(), 5001), RC_OK);
  std::string t(buffer.data());
  // Values up to the fifteenth hold no comma of their own after Init.
  size_t at = 0;
  for (int i = 0; i < 14; ++i) at = t.find(',', at) + 1;
  EXPECT_EQ(t.substr(at, 12), "CURRENTDATE,") << t;
  EXPECT_NE(t.find("NULL,'V',"), std::string::npos) << "signatory name NULL, then the signatory 'V'";
}

// ---------------------------------------------------------------------------
// Rows too wide for the case store's 5,001-character tuple buffer: with every
// text column full of apostrophes the tuple of the vehicle data, equipment,
// body and generic field tables exceeds it. MakeTupel must refuse such a row
// whole and never write past the buffer (the sanitizer watches the heap
// buffer of exactly that size).

struct WideCase {
  const char* id;
  const tab_Module* module;
  RC (*init)(void*);
  RC (*make)(const void*, char*, std::int32_t);
};

template <class R, RC (*I)(R*), RC (*M)(const R*, char*, std::int32_t)>
WideCase Wide(const char* id, const tab_Module& m) {
  return {id, &m, [](void* r) { return I(static_cast<R*>(r)); },
          [](const void* r, char* b, std::int32_t n) { return M(static_cast<const R*>(r), b, n); }};
}

TEST(CaseTupel, WideRowsAreRefusedWholeNotCut) {
  const WideCase cases[] = {
      Wide<t_KVRRKAFH, sql_KVRRKAFH_Init, sql_KVRRKAFH_MakeTupel>("vehicle_data", tab_KVRRKAFH),
      Wide<t_KVRRKAAV, sql_KVRRKAAV_Init, sql_KVRRKAAV_MakeTupel>("equipment", tab_KVRRKAAV),
      Wide<t_KVRRKAAB, sql_KVRRKAAB_Init, sql_KVRRKAAB_MakeTupel>("bodies", tab_KVRRKAAB),
      Wide<t_KVRRKAAL, sql_KVRRKAAL_Init, sql_KVRRKAAL_MakeTupel>("generic_record", tab_KVRRKAAL),
  };
  for (const WideCase& c : cases) {
    SCOPED_TRACE(c.id);
    const tab_Table& t = *c.module->table;
    std::vector<unsigned char> record = tt_Record(t);
    ASSERT_EQ(c.init(record.data()), RC_OK);
    for (int i = 0; i < t.columnCount; ++i) {
      const tab_Column& col = t.columns[i];
      if (col.type != TAB_CHAR && col.type != TAB_VARCHAR) continue;
      std::memset(record.data() + col.offset, '\'', col.width);
      if (col.flags & TAB_NULL) tt_SetNull(col, record.data(), false);
    }
    std::vector<char> small(5001, 'x');
    EXPECT_EQ(c.make(record.data(), small.data(), static_cast<std::int32_t>(small.size())), RC_TOOLONG);
    EXPECT_EQ(small[0], 0) << "no part of the tuple is left in the buffer";
    EXPECT_EQ(small[1], 'x');

    // The full tuple, for a writer that goes another way, shows the size.
    if (t.columnCount > 100) continue;  // the generic record's tuple never fits the scratch of one field
    std::vector<char> large(40000);
    ASSERT_EQ(c.make(record.data(), large.data(), static_cast<std::int32_t>(large.size())), RC_OK);
    EXPECT_GT(std::strlen(large.data()), 5000u);
  }
}

// ---------------------------------------------------------------------------
// Database round trips.

class CaseTables : public TabDbTest {};

// The case header: both times come from the database on insert; an update
// keeps the creation time the record holds and renews the change time, even
// when it only frees the lock.
TEST_F(CaseTables, HeaderTimeStampsAndLockTicket) {
  t_KVRRKAKT r;
  ASSERT_EQ(sql_KVRRKAKT_Init(&r), RC_OK);
  Text(r.KAKT_AZ, "A1");
  Text(r.KAKT_LKZ, "D  ");
  r.KAKT_ZUG_SCHL = 77;  // a new case is held by its creator
  Text(r.KAKT_KB_KUE_ZUG, "ABC");
  r.KAKT_ZP_ERST = Time("2001-02-03 04:05:06.007");
  r.KAKT_ZP_LAE = r.KAKT_ZP_ERST;
  ASSERT_EQ(sql_KVRRKAKT_Insert(db_, &r), RC_OK);
  EXPECT_EQ(sql_KVRRKAKT_Insert(db_, &r), RC_DBCLASS1);

  t_KVRRKAKT got;
  ASSERT_EQ(sql_KVRRKAKT_Init(&got), RC_OK);
  Text(got.KAKT_AZ, "A1");
  ASSERT_EQ(sql_KVRRKAKT_Read(db_, &got), RC_OK);
  const tab_Column* cols = tab_KVRRKAKT.table->columns;
  EXPECT_TRUE(tt_IsNow(cols[11], &got)) << "KAKT_ZP_ERST";
  EXPECT_TRUE(tt_IsNow(cols[13], &got)) << "KAKT_ZP_LAE";
  EXPECT_EQ(got.KAKT_ZUG_SCHL, 77);
  EXPECT_EQ(got.KAKT_BESCHR_ind, -1);

  // Freeing the locks of the ticket, as the logoff does; a second time finds none.
  EXPECT_EQ(sql_KVRRKAKT_CUpdate(db_, "KAKT_ZUG_SCHL=-1 where KAKT_ZUG_SCHL=77"), RC_OK);
  EXPECT_EQ(sql_KVRRKAKT_CUpdate(db_, "KAKT_ZUG_SCHL=-1 where KAKT_ZUG_SCHL=77"), RC_NOROW);

  // An update from the read record keeps the creation time.
  t_DateTime created = got.KAKT_ZP_ERST;
  got.KAKT_ZP_LAE = Time("2001-02-03 04:05:06.007");
  got.KAKT_ZUG_SCHL = 12;
  ASSERT_EQ(sql_KVRRKAKT_Update(db_, &got), RC_OK);
  t_KVRRKAKT again;
  ASSERT_EQ(sql_KVRRKAKT_Init(&again), RC_OK);
  Text(again.KAKT_AZ, "A1");
  ASSERT_EQ(sql_KVRRKAKT_Read(db_, &again), RC_OK);
  EXPECT_EQ(sqlt_DtCompare(again.KAKT_ZP_ERST, created), 0);
  EXPECT_TRUE(tt_IsNow(cols[13], &again)) << "the change time is the database's";
  EXPECT_EQ(again.KAKT_ZUG_SCHL, 12);

  // A record fresh from Init writes its own creation time (year 1): callers read first.
  t_KVRRKAKT fresh;
  ASSERT_EQ(sql_KVRRKAKT_Init(&fresh), RC_OK);
  Text(fresh.KAKT_AZ, "A1");
  ASSERT_EQ(sql_KVRRKAKT_Update(db_, &fresh), RC_OK);
  ASSERT_EQ(sql_KVRRKAKT_Read(db_, &again), RC_OK);
  EXPECT_EQ(sqlt_DtToText(again.KAKT_ZP_ERST), "0001-01-01 00:00:00.000");
}

// The register holds one row per case and application code; a case belongs
// to an application while that row exists.
TEST_F(CaseTables, ApplicationRegister) {
  std::string text = "TABLE (";
  const char* codes[] = {kAnwGeneral, kAnwUsed, kAnwRepair, kAnwOrder};
  for (size_t i = 0; i < 4; ++i) {
    t_KVRRKAAN r;
    ASSERT_EQ(sql_KVRRKAAN_Init(&r), RC_OK);
    Text(r.KAAN_AZ, i == 2 ? "B2" : "A1");  // A1 has no repair calculation
    Text(r.KAAN_ANW_KURZ, codes[i]);
    r.KAAN_KZ_AEND_ind = 0;
    char tuple[64];
    ASSERT_EQ(sql_KVRRKAAN_MakeTupel(&r, tuple, sizeof tuple), RC_OK);
    text += (i ? "," : "") + std::string(tuple);
  }
  ASSERT_EQ(sql_KVRRKAAN_CInsert(db_, (text + ")").c_str()), RC_OK) << text;

  struct {
    const char* az;
    const char* code;
    RC want;
  } const reads[] = {{"A1", kAnwGeneral, RC_OK}, {"A1", kAnwUsed, RC_OK},     {"A1", kAnwOrder, RC_OK},
                     {"A1", kAnwRepair, RC_NOROW}, {"B2", kAnwRepair, RC_OK}, {"B2", "CM", RC_NOROW}};
  for (const auto& c : reads) {
    SCOPED_TRACE(std::string(c.az) + "/" + c.code);
    t_KVRRKAAN r;
    ASSERT_EQ(sql_KVRRKAAN_Init(&r), RC_OK);
    Text(r.KAAN_AZ, c.az);
    Text(r.KAAN_ANW_KURZ, c.code);
    ASSERT_EQ(sql_KVRRKAAN_Read(db_, &r), c.want);
    if (c.want == RC_OK) {
      EXPECT_EQ(r.KAAN_KZ_AEND_ind, 0) << "an empty bit string, not NULL";
      EXPECT_EQ(r.KAAN_KZ_AEND.count, 0);
    }
  }

  // The other parts of a case, as the case list finds them.
  t_KVRRKAAN r;
  ASSERT_EQ(sql_KVRRKAAN_Init(&r), RC_OK);
  std::vector<std::string> found;
  RC rc = sql_KVRRKAAN_CRead(db_, "where KAAN_AZ='A1' and KAAN_ANW_KURZ <> 'CM  ' order by 2", &r);
  while (rc == RC_OK) {
    found.push_back(r.KAAN_ANW_KURZ);
    rc = sql_KVRRKAAN_CRead(db_, nullptr, &r);
  }
  EXPECT_EQ(rc, RC_NOROW);
  EXPECT_EQ(found, (std::vector<std::string>{kAnwOrder, kAnwUsed}));
}

// Blob rows: an empty or NULL data block, and the picture blob that has no
// tuple form.
TEST_F(CaseTables, BlobRows) {
  t_KVRRKFAA r;
  ASSERT_EQ(sql_KVRRKFAA_Init(&r), RC_OK);
  Text(r.KFAA_NR, "N1");
  r.KFAA_LNR = 1;
  static char empty[1] = {0};
  r.KFAA_DATEN.buffer = empty;
  r.KFAA_DATEN.length = 0;
  r.KFAA_DATEN_ind = 0;
  Text(r.KFAA_AZ, "A1");
  r.KFAA_AZ_ind = 0;
  ASSERT_EQ(sql_KVRRKFAA_Insert(db_, &r), RC_OK);
  r.KFAA_LNR = 2;
  r.KFAA_DATEN_ind = -1;
  ASSERT_EQ(sql_KVRRKFAA_Insert(db_, &r), RC_OK);

  // An empty block is read into a buffer of 4 bytes.
  t_KVRRKFAA got;
  ASSERT_EQ(sql_KVRRKFAA_Init(&got), RC_OK);
  Text(got.KFAA_NR, "N1");
  got.KFAA_LNR = 1;
  ASSERT_EQ(sql_KVRRKFAA_Read(db_, &got), RC_OK);
  EXPECT_EQ(got.KFAA_DATEN_ind, 0);
  EXPECT_EQ(got.KFAA_DATEN.length, 4);
  ASSERT_NE(got.KFAA_DATEN.buffer, nullptr);
  std::free(got.KFAA_DATEN.buffer);

  // A NULL block leaves the descriptor as the caller set it.
  ASSERT_EQ(sql_KVRRKFAA_Init(&got), RC_OK);
  Text(got.KFAA_NR, "N1");
  got.KFAA_LNR = 2;
  got.KFAA_DATEN.length = 99;
  ASSERT_EQ(sql_KVRRKFAA_Read(db_, &got), RC_OK);
  EXPECT_EQ(got.KFAA_DATEN_ind, -1);
  EXPECT_EQ(got.KFAA_DATEN.length, 99);
  EXPECT_EQ(got.KFAA_DATEN.buffer, nullptr);

  // The rows of a case by its number: the cursor gives the block's state only.
  ASSERT_EQ(sql_KVRRKFAA_Init(&got), RC_OK);
  std::vector<int> states;
  RC rc = sql_KVRRKFAA_CRead(db_, "WHERE KFAA_AZ = 'A1' order by KFAA_LNR", &got);
  while (rc == RC_OK) {
    states.push_back(got.KFAA_DATEN_ind);
    EXPECT_EQ(got.KFAA_DATEN.buffer, nullptr);
    rc = sql_KVRRKFAA_CRead(db_, nullptr, &got);
  }
  EXPECT_EQ(rc, RC_NOROW);
  EXPECT_EQ(states, (std::vector<int>{0, -1}));

  // A picture's second blob may not be NULL: no tuple, no multi-row insert.
  t_KVRRKTVV v;
  ASSERT_EQ(sql_KVRRKTVV_Init(&v), RC_OK);
  char buffer[64] = "unchanged";
  EXPECT_EQ(sql_KVRRKTVV_MakeTupel(&v, buffer, sizeof buffer), RC_PARAM);
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_EQ(sql_KVRRKTVV_CInsert(db_, "TABLE (('0000000001',1,NULL))"), RC_PARAM);
}

// Rows told apart by a running number within the case: the invoices, and the
// generic field records whose number is a signed byte.
TEST_F(CaseTables, RunningNumbers) {
  for (std::int16_t lnr : {1, 3}) {
    t_KVRRKAII r;
    ASSERT_EQ(sql_KVRRKAII_Init(&r), RC_OK);
    Text(r.KAII_AZ, "A1");
    r.KAII_LNR = lnr;
    r.KAII_BETRAG = 12.5 * lnr;
    Text(r.KAII_BENN, "DMS - Einzelbeleg");
    ASSERT_EQ(sql_KVRRKAII_Insert(db_, &r), RC_OK);
    EXPECT_EQ(sql_KVRRKAII_Insert(db_, &r), RC_DBCLASS1) << "the number is taken";
  }
  t_KVRRKAII r;
  ASSERT_EQ(sql_KVRRKAII_Init(&r), RC_OK);
  std::vector<int> numbers;
  RC rc = sql_KVRRKAII_CRead(db_, "WHERE KAII_AZ = 'A1' order by KAII_LNR", &r);
  while (rc == RC_OK) {
    numbers.push_back(r.KAII_LNR);
    EXPECT_EQ(r.KAII_DATUM_ind, -1);
    rc = sql_KVRRKAII_CRead(db_, nullptr, &r);
  }
  EXPECT_EQ(numbers, (std::vector<int>{1, 3}));

  for (std::int8_t lnr : {std::int8_t{-128}, std::int8_t{-1}, std::int8_t{127}}) {
    SCOPED_TRACE(static_cast<int>(lnr));
    auto a = Fresh(sql_KVRRKAAL_Init);
    Text(a->KAAL_AZ, "A1");
    a->KAAL_LNR = lnr;
    ASSERT_EQ(sql_KVRRKAAL_Insert(db_, a.get()), RC_OK);
    auto b = Fresh(sql_KVRRKAAL_Init);
    Text(b->KAAL_AZ, "A1");
    b->KAAL_LNR = lnr;
    ASSERT_EQ(sql_KVRRKAAL_Read(db_, b.get()), RC_OK);
    EXPECT_EQ(b->KAAL_LNR, lnr);
  }
  EXPECT_EQ(sql_KVRRKAAL_CDelete(db_, "WHERE KAAL_AZ = 'A1'"), RC_OK);
  auto gone = Fresh(sql_KVRRKAAL_Init);
  Text(gone->KAAL_AZ, "A1");
  gone->KAAL_LNR = -1;
  EXPECT_EQ(sql_KVRRKAAL_Read(db_, gone.get()), RC_NOROW);
}

// The generic field record: fields fresh from Init are all NULL; a full field
// and one of many apostrophes come back whole.
TEST_F(CaseTables, GenericFieldRecord) {
  auto r = Fresh(sql_KVRRKAAL_Init);
  Text(r->KAAL_AZ, "A1");
  r->KAAL_LNR = 1;
  std::memset(r->KAAL_FELD_001, 'x', 3700);
  r->KAAL_FELD_001_ind = 0;
  std::memset(r->KAAL_FELD_100, '\'', 2395);
  std::memset(r->KAAL_FELD_100 + 2395, 'y', 3700 - 2395);
  r->KAAL_FELD_100_ind = 0;
  ASSERT_EQ(sql_KVRRKAAL_Insert(db_, r.get()), RC_OK);

  auto got = Fresh(sql_KVRRKAAL_Init);
  Text(got->KAAL_AZ, "A1");
  got->KAAL_LNR = 1;
  ASSERT_EQ(sql_KVRRKAAL_Read(db_, got.get()), RC_OK);
  EXPECT_EQ(std::string(got->KAAL_FELD_001), std::string(3700, 'x'));
  EXPECT_EQ(std::string(got->KAAL_FELD_100), std::string(r->KAAL_FELD_100));
  EXPECT_EQ(got->KAAL_FELD_050_ind, -1);
  const tab_Table& t = *tab_KVRRKAAL.table;
  int nulls = 0;
  for (int i = 2; i < t.columnCount; ++i) nulls += tt_Indicator(t.columns[i], got.get()) == -1;
  EXPECT_EQ(nulls, 98);
}

// The value matrix settings row keeps the six default flags of Init.
TEST_F(CaseTables, ValueMatrixSettingsDefaults) {
  t_KVRRKARW r;
  ASSERT_EQ(sql_KVRRKARW_Init(&r), RC_OK);
  Text(r.KARW_AZ, "A1");
  ASSERT_EQ(sql_KVRRKARW_Insert(db_, &r), RC_OK);
  t_KVRRKARW got;
  std::memset(&got, 0, sizeof got);
  Text(got.KARW_AZ, "A1");
  ASSERT_EQ(sql_KVRRKARW_Read(db_, &got), RC_OK);
  std::string flags = std::string(got.KARW_KZ_EK_VK) + got.KARW_KZ_MWST + got.KARW_KZ_KURVE + got.KARW_KZ_ABWERT +
                      got.KARW_KZ_MONATE + got.KARW_KZ_WERT;
  EXPECT_EQ(flags, "VNDXGW");
  EXPECT_EQ(got.KARW_AV_WERT_T_ind, -1);
}

// ---------------------------------------------------------------------------
// The price-history key: every new moment lies after the case's newest one.

TEST(PriceHistoryMoment, LaterThanTheNewest) {
  struct {
    const char* id;
    const char* latest;  // nullptr: the case has no row yet
    const char* want;    // nullptr: the current time
  } const cases[] = {
      {"first_row", nullptr, nullptr},
      {"older_row", "2001-01-01 00:00:00.000", nullptr},
      {"same_millisecond", "2999-06-15 10:20:30.400", "2999-06-15 10:20:30.401"},
      {"carry_into_the_second", "2999-06-15 10:20:30.999", "2999-06-15 10:20:31.000"},
      {"carry_into_the_year", "2999-12-31 23:59:59.999", "3000-01-01 00:00:00.000"},
      {"carry_past_a_leap_day", "2096-02-29 23:59:59.999", "2096-03-01 00:00:00.000"},
      {"no_leap_day", "2100-02-28 23:59:59.999", "2100-03-01 00:00:00.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    t_DateTime latest{};
    if (c.latest) latest = Time(c.latest);
    t_DateTime before, moment, after;
    sqlt_DtNow(before, DT_RANGE_YYMS);
    kaph_NewMoment(c.latest ? &latest : nullptr, &moment);
    sqlt_DtNow(after, DT_RANGE_YYMS);
    EXPECT_EQ(moment.range, DT_RANGE_YYMS);
    if (c.want) {
      EXPECT_EQ(sqlt_DtToText(moment), c.want);
    } else {
      EXPECT_LE(sqlt_DtCompare(before, moment), 0);
      EXPECT_LE(sqlt_DtCompare(moment, after), 0);
    }
  }
}

// Rows appended one after another within the same hundredth of a second all
// get keys of their own, so the case's multi-row insert succeeds.
TEST_F(CaseTables, PriceHistoryRowsOfOneInstantStoreTogether) {
  std::string text = "TABLE (";
  t_DateTime latest{};
  for (int i = 0; i < 30; ++i) {
    t_KVRRKAPH r;
    ASSERT_EQ(sql_KVRRKAPH_Init(&r), RC_OK);
    Text(r.KAPH_AZ, "A1");
    kaph_NewMoment(i ? &latest : nullptr, &r.KAPH_ZP_AEP);
    latest = r.KAPH_ZP_AEP;
    Text(r.KAPH_KZ_AEP, i % 2 ? "MAN" : "NEB");
    Text(r.KAPH_KZ_WAE, "E");
    r.KAPH_AUSZEICH = 1000 + i;
    r.KAPH_AUSZEICH_ind = 0;
    char tuple[256];
    ASSERT_EQ(sql_KVRRKAPH_MakeTupel(&r, tuple, sizeof tuple), RC_OK);
    text += (i ? "," : "") + std::string(tuple);
  }
  ASSERT_EQ(sql_KVRRKAPH_CInsert(db_, (text + ")").c_str()), RC_OK);
  t_KVRRKAPH r;
  ASSERT_EQ(sql_KVRRKAPH_Init(&r), RC_OK);
  int rows = 0;
  RC rc = sql_KVRRKAPH_CRead(db_, "WHERE KAPH_AZ = 'A1'", &r);
  for (; rc == RC_OK; rc = sql_KVRRKAPH_CRead(db_, nullptr, &r)) ++rows;
  EXPECT_EQ(rc, RC_NOROW);
  EXPECT_EQ(rows, 30);
}

}  // namespace
