// The catalogue, reference and firm master-data tables where they depart from
// the plain pattern: start values of Init, the value lists of MakeTupel that
// the tables' descriptions give, the monthly tables' records (a year-month in
// front of a whole base record), blob reads with the size query, bit tests in
// clauses, joins through the clause and dated lookups.
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "tab_testdb.h"
#include "tables/kvrrdldi.h"
#include "tables/kvrrdleb.h"
#include "tables/kvrrdlfl.h"
#include "tables/kvrrdlfp.h"
#include "tables/kvrrdlpk.h"
#include "tables/kvrrdlst.h"
#include "tables/kvrrdlvd.h"
#include "tables/kvrrdlvz.h"
#include "tables/kvrrhhav.h"
#include "tables/kvrrhhfa.h"
#include "tables/kvrrhhhf.h"
#include "tables/kvrrhhrs.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrhtht.h"
#include "tables/kvrrhtso.h"
#include "tables/kvrrhtuc.h"
#include "tables/kvrrhtut.h"
#include "tables/kvrrhtuv.h"
#include "tables/kvrrkffb.h"
#include "tables/kvrrkffb_password.h"
#include "tables/kvrrkffg.h"
#include "tables/kvrrkfzz.h"
#include "tables/kvrrkfgg.h"
#include "tables/kvrrkfgn.h"
#include "tables/kvrrkfgp.h"
#include "tables/kvrrlehb.h"
#include "tables/kvrrllhb.h"
#include "tables/kvrrmbaa.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrmbax.h"
#include "tables/kvrrmdkb.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmdux.h"
#include "tables/kvrrmsht.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmxho.h"
#include "tables/kvrrxlai.h"
#include "tables/kvrrxlba.h"
#include "tables/kvrrxlms.h"
#include "tables/kvrrxmag.h"
#include "tables/kvrrxmaz.h"
#include "tables/kvrrxmhg.h"
#include "tables/kvrrxmhz.h"
#include "tables/kvrrxsks.h"
#include "tables/kvrrxssl.h"
#include "tables/tab_schema.h"

namespace {

void Text(char* member, const char* text) { std::strcpy(member, text); }

const tab_Entry& Entry(const char* table) {
  for (int i = 0; i < tab_CatalogueCount; ++i)
    if (std::strcmp(tab_Catalogue[i].module->table->name, table) == 0) return tab_Catalogue[i];
  ADD_FAILURE() << table << " is not defined";
  std::abort();
}

const tab_Column& Column(const tab_Table& t, const char* name) {
  for (int i = 0; i < t.columnCount; ++i)
    if (std::strcmp(t.columns[i].name, name) == 0) return t.columns[i];
  ADD_FAILURE() << name << " is no column of " << t.name;
  std::abort();
}

// Both databases' tables in one file, so that clauses may join across them.
class RefDb : public TabDbTest {
 protected:
  RC CreateTables() override {
    RC rc = tab_CreateSchema(db_, "reference");
    return rc == RC_OK ? tab_CreateSchema(db_, "customer") : rc;
  }
};

// --- Init's start values -----------------------------------------------------

struct InitCase {
  const char* table;
  const char* column;
  const char* text;  // a text column's start value, or nullptr for a number
  double number;
};

const InitCase kInits[] = {
    {"KVRRDETE", "DETE_BEST_MERK", "0", 0},
    {"KVRRHHAV", "HHAV_KZ_PREIS", "F ", 0},
    {"KVRRKFBS", "KFBS_KZ_ART", "B", 0},
    {"KVRRKFFB", "KFFB_KZ_SICHT", "J", 0},
    {"KVRRKFFB", "KFFB_KZ_GESAMT", "N", 0},
    {"KVRRKFFB", "KFFB_KZ_UEBER", "1", 0},
    {"KVRRKFFB", "KFFB_KZ_LOE_MEL", " ", 0},
    {"KVRRKFFB", "KFFB_KZ_ANZ_STA", " ", 0},
    {"KVRRLAVB", "LAVB_LNR_AW", nullptr, 1},
    {"KVRRLAVD", "LAVD_LNR_AW", nullptr, 1},
    {"KVRRLAVN", "LAVN_LNR_AW", nullptr, 1},
    {"KVRRLAVU", "LAVU_LNR_AW", nullptr, 1},
    {"KVRRMDKB", "MDKB_TYP_SCHL_E", nullptr, 1},
    {"KVRRRFGG", "RFGG_PSYS_SCHL", nullptr, 1},
    {"KVRRRFHE", "RFHE_PSYS_SCHL", nullptr, 1},
    {"KVRRRFHN", "RFHN_PSYS_SCHL", nullptr, 0},
    {"KVRRRFIJ", "RFIJ_PSYS_SCHL", nullptr, 1},
    {"KVRRRFIL", "RFIL_PSYS_SCHL", nullptr, 1},
    {"KVRRRFIT", "RFIT_PSYS_SCHL", nullptr, 1},
    {"KVRRRFKT", "RFKT_PSYS_SCHL", nullptr, 1},
    {"KVRRRFKT", "RFKT_TYP_SCHL_E", nullptr, 1},
    {"KVRRRFLK", "RFLK_PSYS_SCHL", nullptr, 1},
    {"KVRRRFLK", "RFLK_KZ_GFAEHIG", "N", 0},
    {"KVRRRFLK", "RFLK_KZ_GF_RP_2", "N", 0},
    {"KVRRRFLK", "RFLK_KZ_GF_RP_3", "N", 0},
    {"KVRRXKBA", "XKBA_TYP_SCHL_E", nullptr, 1},
};

TEST(ReferenceInit, StartValues) {
  for (const InitCase& c : kInits) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    const tab_Entry& e = Entry(c.table);
    const tab_Table& t = *e.module->table;
    std::vector<unsigned char> r = tt_Record(t);
    std::memset(r.data(), 0x5A, r.size());
    ASSERT_EQ(e.ops->Init(r.data()), RC_OK);
    const tab_Column& col = Column(t, c.column);
    const unsigned char* p = r.data() + col.offset;
    if (c.text) {
      EXPECT_STREQ(reinterpret_cast<const char*>(p), c.text);
      continue;
    }
    double v = col.type == TAB_TINYINT    ? static_cast<std::int8_t>(*p)
               : col.type == TAB_SMALLINT ? [&] { std::int16_t s; std::memcpy(&s, p, 2); return double(s); }()
                                          : [&] { std::int32_t s; std::memcpy(&s, p, 4); return double(s); }();
    EXPECT_EQ(v, c.number);
  }
}

// --- MakeTupel against the value lists the tables' descriptions give ---------

struct TupelCase {
  const char* id;
  std::function<RC(char*, std::int32_t)> make;
  const char* want;
};

template <class R>
R Cleared(RC (*init)(R*)) {
  R r;
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(init(&r), RC_OK);
  return r;
}

const TupelCase kTupels[] = {
    {"makes_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHHST r = Cleared(sql_KVRRHHST_Init);
       return sql_KVRRHHST_MakeTupel(&r, b, n);
     },
     "(0,0b,'',NULL,NULL,NULL,NULL,'',NULL,NULL,NULL,NULL,NULL,NULL,0,NULL,NULL)"},
    {"repair_kinds_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHHFA r = Cleared(sql_KVRRHHFA_Init);
       return sql_KVRRHHFA_MakeTupel(&r, b, n);
     },
     "(0,'',0b,'','',NULL,NULL,NULL,NULL)"},
    {"repair_levels_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHHRS r = Cleared(sql_KVRRHHRS_Init);
       return sql_KVRRHHRS_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,'')"},
    {"make_per_kind_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHHHF r = Cleared(sql_KVRRHHHF_Init);
       return sql_KVRRHHHF_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,0,0,0,'',0b,NULL,NULL,NULL,NULL,NULL,NULL,0,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,"
     "NULL,NULL,NULL)"},
    {"main_types_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHTHT r = Cleared(sql_KVRRHTHT_Init);
       return sql_KVRRHTHT_MakeTupel(&r, b, n);
     },
     "(0,0,0,0b,'',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,NULL,NULL,NULL,NULL,NULL,NULL,0,NULL,NULL,NULL,NULL,"
     "NULL)"},
    {"sub_types_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHTUT r = Cleared(sql_KVRRHTUT_Init);
       return sql_KVRRHTUT_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,'','',0,0,0,0,0,'',0,'',NULL,NULL,NULL,NULL,0b,'',NULL,0,NULL,NULL,NULL,'',NULL,NULL,NULL,NULL,NULL,"
     "NULL)"},
    {"variants_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHTUV r = Cleared(sql_KVRRHTUV_Init);
       return sql_KVRRHTUV_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,0,'',0b,0,0,'',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,0)"},
    {"special_models_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHTSO r = Cleared(sql_KVRRHTSO_Init);
       return sql_KVRRHTSO_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,0,0,0,'')"},
    {"special_model_text",
     [](char* b, std::int32_t n) {
       t_KVRRHTSO r = Cleared(sql_KVRRHTSO_Init);
       r.HTSO_FZA = 1;
       r.HTSO_HST = 2;
       r.HTSO_HT = 3;
       r.HTSO_UT = 4;
       r.HTSO_AV = 5;
       r.HTSO_BZ_VON = 4230;
       r.HTSO_LNR_TEBL = 1;
       Text(r.HTSO_SOMO_TE, "text");
       return sql_KVRRHTSO_MakeTupel(&r, b, n);
     },
     "(1,2,3,4,5,4230,1,'text')"},
    {"equipment_code_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRHHAV r = Cleared(sql_KVRRHHAV_Init);
       return sql_KVRRHHAV_MakeTupel(&r, b, n);
     },
     "(0,0,0,'','','F ',0,0b,'',NULL,NULL,NULL,'',0,0,0,0,0,NULL,NULL)"},
    {"valuation_kind_worked_example",
     [](char* b, std::int32_t n) {
       t_KVRRMSFA r = Cleared(sql_KVRRMSFA_Init);
       r.MSFA_FZA_MA = 1;
       Text(r.MSFA_KZ_FZA_TYP, "P");
       Text(r.MSFA_KZ_PROD, "J");
       r.MSFA_MI_BETRAG = 1234.5;
       r.MSFA_MI_BETRAG_ind = 0;
       Text(r.MSFA_BENN, "Pkw");
       r.MSFA_MI_BETR_E = 631.17;
       r.MSFA_MI_BETR_E_ind = 0;
       return sql_KVRRMSFA_MakeTupel(&r, b, n);
     },
     "(1,'P','J',NULL,1234.50,'Pkw',NULL,NULL,631.17,NULL)"},
    {"fee_with_quote",
     [](char* b, std::int32_t n) {
       t_KVRRMXHO r = Cleared(sql_KVRRMXHO_Init);
       r.MXHO_KZ_BETRAG = 1;
       Text(r.MXHO_BET_NR_SV, "12");
       Text(r.MXHO_BENN, "A'B");
       r.MXHO_HON_B_N_SV = 150.5;
       r.MXHO_HON_B_N_SV_ind = 0;
       Text(r.MXHO_KZ_RV, "BV");
       return sql_KVRRMXHO_MakeTupel(&r, b, n);
     },
     "(1,'12','A''B',150.50,NULL,NULL,'BV')"},
    {"aggregate_age_percentage",
     [](char* b, std::int32_t n) {
       t_KVRRMBAA r = Cleared(sql_KVRRMBAA_Init);
       Text(r.MBAA_ABWE_KL, "B");
       r.MBAA_AAA_ALTER = 36;
       r.MBAA_PR_ABWE = 42.5;
       return sql_KVRRMBAA_MakeTupel(&r, b, n);
     },
     "('B',36,42.5)"},
    {"warranty_number_pool",
     [](char* b, std::int32_t n) {
       t_KVRRKFGN r = Cleared(sql_KVRRKFGN_Init);
       r.KFGN_LNR_GARANT = 100;
       r.KFGN_LNR = 1;
       Text(r.KFGN_ST, "F");
       return sql_KVRRKFGN_MakeTupel(&r, b, n);
     },
     "(100,1,'F',NULL,NULL,NULL,NULL,NULL,NULL,0)"},
    {"warranty_price_group",
     [](char* b, std::int32_t n) {
       t_KVRRKFGG r = Cleared(sql_KVRRKFGG_Init);
       r.KFGG_LNR_GARANT = 100;
       Text(r.KFGG_PREIS_GRP, "A");
       Text(r.KFGG_BENN, "Gruppe 1");
       return sql_KVRRKFGG_MakeTupel(&r, b, n);
     },
     "(100,'A','Gruppe 1',NULL,NULL,NULL,NULL)"},
    {"vat_rates_after_init",
     [](char* b, std::int32_t n) {
       t_KVRRXLMS r = Cleared(sql_KVRRXLMS_Init);
       return sql_KVRRXLMS_MakeTupel(&r, b, n);
     },
     "(0,DATETIME[YY:DD](0001-01-01),0.00,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'','',NULL,NULL,NULL,NULL,NULL,NULL,"
     "NULL,NULL,NULL,NULL)"},
    {"variant_keys_three_bits",
     [](char* b, std::int32_t n) {
       t_KVRRHTUC r = Cleared(sql_KVRRHTUC_Init);
       r.HTUC_KZ_FREI.count = 3;
       r.HTUC_KZ_FREI.bits[0] = 0xA0;  // 1, 0, 1
       return sql_KVRRHTUC_MakeTupel(&r, b, n);
     },
     "(0,0,0,0,0,'',NULL,NULL,NULL,'','','',0b101,0,NULL,NULL,NULL,NULL,NULL,0)"},
};

TEST(ReferenceMakeTupel, ValueListsOfTheDescriptions) {
  for (const TupelCase& c : kTupels) {
    SCOPED_TRACE(c.id);
    char buffer[8000];
    ASSERT_EQ(c.make(buffer, sizeof buffer), RC_OK);
    EXPECT_STREQ(buffer, c.want);
  }
}

// --- Monthly tables ----------------------------------------------------------

// A monthly table: the year-month column, then the base table's columns with
// the same types, NULL rules and record layout behind a 4-byte year-month.
// A base column that the monthly table leaves out keeps its place in the
// monthly record as a member that is not a column.
struct MonthCase {
  const char* monthly;
  const char* base;
  const char* notInMonthly = nullptr;
};

const MonthCase kMonths[] = {
    {"KVRRHTBX", "KVRRHTBU"}, {"KVRRHTAX", "KVRRHTAH"}, {"KVRRMBAX", "KVRRMBAB"},
    {"KVRRMBMX", "KVRRMBMK"}, {"KVRRMBMY", "KVRRMBMP"}, {"KVRRMSFX", "KVRRMSFN"},
    {"KVRRMSFY", "KVRRMSFG"}, {"KVRRMDUY", "KVRRMDUF"}, {"KVRRMDUX", "KVRRMDUB", "MDUB_UT"},
};

bool LeftOut(const MonthCase& c, const tab_Column& base) {
  return c.notInMonthly && std::strcmp(base.name, c.notInMonthly) == 0;
}

// MDUB_UT's place in t_KVRRMDUX, and the reserve of KVRRMBAB inside t_KVRRMBAX.
static_assert(offsetof(t_KVRRMDUX, MDUX_UT) == offsetof(t_KVRRMDUB, MDUB_UT) + 4);
static_assert(offsetof(t_KVRRMDUX, MDUX_NEUPR_1_B) == offsetof(t_KVRRMDUB, MDUB_NEUPR_1_B) + 4);
static_assert(sizeof(t_KVRRMDUX) == sizeof(t_KVRRMDUB) + 4);
static_assert(sizeof(t_KVRRMBAX) == sizeof(t_KVRRMBAB) + 4);

TEST(MonthlyTables, RecordIsYearMonthAndBaseRecord) {
  for (const MonthCase& c : kMonths) {
    SCOPED_TRACE(c.monthly);
    const tab_Table& m = *Entry(c.monthly).module->table;
    const tab_Table& b = *Entry(c.base).module->table;
    ASSERT_EQ(m.columnCount, b.columnCount + (c.notInMonthly ? 0 : 1));
    EXPECT_EQ(m.columns[0].type, TAB_INTEGER);
    EXPECT_TRUE(m.columns[0].flags & TAB_KEY);
    EXPECT_GE(m.recordSize, b.recordSize + 4);
    int next = 1;
    for (int i = 0; i < b.columnCount; ++i) {
      const tab_Column& bc = b.columns[i];
      if (LeftOut(c, bc)) continue;
      const tab_Column& mc = m.columns[next++];
      SCOPED_TRACE(bc.name);
      EXPECT_STREQ(mc.name + 4, bc.name + 4);
      EXPECT_EQ(mc.type, bc.type);
      EXPECT_EQ(mc.width, bc.width);
      EXPECT_EQ(mc.scale, bc.scale);
      EXPECT_EQ(mc.flags, bc.flags);
      EXPECT_EQ(mc.offset, bc.offset + 4);
      EXPECT_EQ(mc.indOffset, bc.indOffset < 0 ? -1 : bc.indOffset + 4);
    }
  }
}

// The nine further descriptions of a data release are the first ten columns
// of KVRRXLCD under their own prefixes.
TEST(CopiedTables, DataReleaseDescriptionsHaveTheReleaseColumns) {
  const tab_Table& cd = *Entry("KVRRXLCD").module->table;
  for (char n = '1'; n <= '9'; ++n) {
    std::string name = std::string("KVRRXLR") + n;
    SCOPED_TRACE(name);
    const tab_Table& r = *Entry(name.c_str()).module->table;
    ASSERT_EQ(r.columnCount, 10);
    EXPECT_EQ(cd.columnCount, 11);
    for (int i = 0; i < r.columnCount; ++i) {
      SCOPED_TRACE(cd.columns[i].name);
      EXPECT_STREQ(r.columns[i].name + 4, cd.columns[i].name + 4);
      EXPECT_EQ(r.columns[i].type, cd.columns[i].type);
      EXPECT_EQ(r.columns[i].width, cd.columns[i].width);
      EXPECT_EQ(r.columns[i].flags, cd.columns[i].flags);
      EXPECT_EQ(r.columns[i].offset, cd.columns[i].offset);
      EXPECT_EQ(r.columns[i].indOffset, cd.columns[i].indOffset);
    }
  }
}

// The month switch's road: a base record copied behind the year-month, the
// monthly row read into it by key, and the block copied back.
TEST_F(RefDb, MonthlyRowComesBackInTheBaseRecord) {
  for (const MonthCase& c : kMonths) {
    SCOPED_TRACE(c.monthly);
    const tab_Entry& me = Entry(c.monthly);
    const tab_Entry& be = Entry(c.base);
    const tab_Table& m = *me.module->table;
    const tab_Table& b = *be.module->table;

    std::vector<unsigned char> stored = tt_Record(m);
    ASSERT_EQ(me.ops->Init(stored.data()), RC_OK);
    for (int i = 0; i < m.columnCount; ++i) tt_SetValue(m.columns[i], stored.data(), 3);
    std::int32_t month = 202403;
    std::memcpy(stored.data(), &month, 4);
    ASSERT_EQ(me.ops->Insert(db_, stored.data()), RC_OK);

    std::vector<unsigned char> base = tt_Record(b);
    ASSERT_EQ(be.ops->Init(base.data()), RC_OK);
    for (int i = 0; i < b.columnCount; ++i)
      if ((b.columns[i].flags & TAB_KEY) || LeftOut(c, b.columns[i])) tt_SetValue(b.columns[i], base.data(), 3);
    const std::vector<unsigned char> before = base;
    std::vector<unsigned char> work = tt_Record(m);
    ASSERT_EQ(me.ops->Init(work.data()), RC_OK);
    std::memcpy(work.data(), &month, 4);
    std::memcpy(work.data() + 4, base.data(), b.recordSize);
    ASSERT_EQ(me.ops->Read(db_, work.data()), RC_OK);
    std::memcpy(base.data(), work.data() + 4, b.recordSize);

    std::vector<unsigned char> want = tt_Record(b);
    std::memcpy(want.data(), stored.data() + 4, b.recordSize);
    for (int i = 0; i < b.columnCount; ++i) {
      const tab_Column& col = b.columns[i];
      SCOPED_TRACE(col.name);
      if (LeftOut(c, col)) {  // neither read nor written: the base record's value comes back
        std::string why;
        EXPECT_TRUE(tt_Equal(col, before.data(), base.data(), &why)) << why;
        continue;
      }
      if (col.flags & TAB_NULL) {
        ASSERT_EQ(tt_Indicator(col, base.data()), tt_Indicator(col, want.data()));
        if (tt_Indicator(col, want.data()) == -1) continue;
      }
      std::string why;
      EXPECT_TRUE(tt_Equal(col, want.data(), base.data(), &why)) << why;
    }
  }
}

// --- Record members that are not columns ---------------------------------------

// Country-code members ahead of or behind the columns, the repair code behind
// LLHB_DVN, MDUB_UT's place in the monthly record: in the record, in no
// statement; Init clears them, the operations leave them as they are.
struct MemberCase {
  const char* table;
  const char* name;
  std::size_t offset;
  std::size_t size;
};

static_assert(offsetof(t_KVRRLLHB, LLHB_FZA) == 4 && offsetof(t_KVRRDLFL, DLFL_ANZ_SCHICH) == 4);
static_assert(offsetof(t_KVRRLLHB, LLHB_RC) == offsetof(t_KVRRLLHB, LLHB_DVN) + 4);
static_assert(offsetof(t_KVRRDLST, DLST_LKZ) == offsetof(t_KVRRDLST, DLST_BENN) + 41);
static_assert(offsetof(t_KVRRDLEB, DLEB_LKZ) > offsetof(t_KVRRDLEB, DLEB_FKT_TR_MAT));

const MemberCase kMembers[] = {
    {"KVRRDLFL", "DLFL_LKZ", offsetof(t_KVRRDLFL, DLFL_LKZ), 4},
    {"KVRRDLFP", "DLFP_LKZ", offsetof(t_KVRRDLFP, DLFP_LKZ), 4},
    {"KVRRDLPK", "DLPK_LKZ", offsetof(t_KVRRDLPK, DLPK_LKZ), 4},
    {"KVRRDLVZ", "DLVZ_LKZ", offsetof(t_KVRRDLVZ, DLVZ_LKZ), 4},
    {"KVRRDLVD", "DLVD_LKZ", offsetof(t_KVRRDLVD, DLVD_LKZ), 4},
    {"KVRRDLDI", "DLDI_LKZ", offsetof(t_KVRRDLDI, DLDI_LKZ), 4},
    {"KVRRLLHB", "LLHB_LKZ", offsetof(t_KVRRLLHB, LLHB_LKZ), 4},
    {"KVRRLLHB", "LLHB_RC", offsetof(t_KVRRLLHB, LLHB_RC), 2},
    {"KVRRDLST", "DLST_LKZ", offsetof(t_KVRRDLST, DLST_LKZ), 4},
    {"KVRRDLEB", "DLEB_LKZ", offsetof(t_KVRRDLEB, DLEB_LKZ), 4},
    {"KVRRMDUX", "MDUX_UT", offsetof(t_KVRRMDUX, MDUX_UT), 2},
};

// True when the text names the identifier as a whole word.
bool NamesWord(const std::string& text, const std::string& name) {
  auto ident = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  for (size_t p = text.find(name); p != std::string::npos; p = text.find(name, p + 1))
    if ((p == 0 || !ident(text[p - 1])) && (p + name.size() == text.size() || !ident(text[p + name.size()])))
      return true;
  return false;
}

TEST(RecordMembers, NoStatementNamesThem) {
  for (const MemberCase& c : kMembers) {
    SCOPED_TRACE(c.name);
    const tab_Table& t = *Entry(c.table).module->table;
    for (int i = 0; i < t.columnCount; ++i) EXPECT_STRNE(t.columns[i].name, c.name);
    std::vector<const char*> texts = {t.insert.text, t.remove.text, t.cread.text, t.creadU.text, t.create};
    for (int i = 0; i < t.readCount; ++i) texts.push_back(t.read[i].text);
    for (int i = 0; i < t.updateCount; ++i) texts.push_back(t.update[i].text);
    for (const char* text : texts) EXPECT_FALSE(NamesWord(text, c.name)) << text;
  }
}

TEST_F(RefDb, MembersAreClearedByInitAndLeftByReadAndFetch) {
  for (const MemberCase& c : kMembers) {
    SCOPED_TRACE(c.name);
    const tab_Entry& e = Entry(c.table);
    const tab_Table& t = *e.module->table;
    std::vector<unsigned char> row = tt_Record(t);
    std::memset(row.data(), 0x5A, row.size());
    ASSERT_EQ(e.ops->Init(row.data()), RC_OK);
    EXPECT_EQ(std::vector<unsigned char>(row.begin() + c.offset, row.begin() + c.offset + c.size),
              std::vector<unsigned char>(c.size, 0));
    for (int i = 0; i < t.columnCount; ++i) tt_SetValue(t.columns[i], row.data(), 3);
    ASSERT_EQ(e.ops->Insert(db_, row.data()), RC_OK);

    // The caller's country code (or sub type) stays whatever the row holds.
    std::vector<unsigned char> key = tt_Record(t);
    ASSERT_EQ(e.ops->Init(key.data()), RC_OK);
    for (int i = 0; i < t.columnCount; ++i)
      if (t.columns[i].flags & TAB_KEY) tt_SetValue(t.columns[i], key.data(), 3);
    std::memset(key.data() + c.offset, 'C', c.size - 1);
    ASSERT_EQ(e.ops->Read(db_, key.data()), RC_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key.data()) + c.offset, c.size - 1), std::string(c.size - 1, 'C'));
    ASSERT_EQ(e.ops->CRead(db_, "", key.data()), RC_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(key.data()) + c.offset, c.size - 1), std::string(c.size - 1, 'C'));
    ASSERT_EQ(e.ops->CRead(db_, nullptr, nullptr), RC_OK);
    ASSERT_EQ(e.ops->Delete(db_, row.data()), RC_OK);
  }
}

// Records known elsewhere by a larger size (lookup lists keep the whole row):
// reserved bytes behind the columns make up the difference, and Init clears
// them.
static_assert(sizeof(t_KVRRMSHT) == 660);
static_assert(sizeof(t_KVRRMSUT) == 8136);
static_assert(sizeof(t_KVRRMDKB) == 72);
static_assert(sizeof(t_KVRRMBAB) == 40);
static_assert(sizeof(t_KVRRXSKS) == 1752);
static_assert(sizeof(t_KVRRXSSL) == 416);

TEST(ReservedSpace, InitClearsIt) {
  t_KVRRMSHT r;
  std::memset(&r, 0x5A, sizeof r);
  ASSERT_EQ(sql_KVRRMSHT_Init(&r), RC_OK);
  EXPECT_EQ(std::string(r.reserved, sizeof r.reserved), std::string(sizeof r.reserved, '\0'));
}

// --- Blob tables of the reference data -----------------------------------------

class RefBlobs : public RefDb {
 protected:
  t_KVRRXLBA Block(const char* name, const std::string& text) {
    t_KVRRXLBA r;
    EXPECT_EQ(sql_KVRRXLBA_Init(&r), RC_OK);
    Text(r.XLBA_NAME, name);
    r.XLBA_STATUS_KX = 1;
    held_.push_back(text);
    r.XLBA_TE.buffer = held_.back().data();
    r.XLBA_TE.length = static_cast<std::int32_t>(text.size());
    return r;
  }
  std::vector<std::string> held_;
};

TEST_F(RefBlobs, ReadTakesABufferOfTheStoredSize) {
  t_KVRRXLBA in = Block("FI_TEXT", std::string("Zeile 1\nZeile\0 2", 16));
  ASSERT_EQ(sql_KVRRXLBA_Insert(db_, &in), RC_OK);
  t_KVRRXLBA r;
  ASSERT_EQ(sql_KVRRXLBA_Init(&r), RC_OK);
  Text(r.XLBA_NAME, "FI_TEXT");
  ASSERT_EQ(sql_KVRRXLBA_Read(db_, &r), RC_OK);
  EXPECT_EQ(r.XLBA_TE.mode, BLOB_MEMORY);
  ASSERT_EQ(r.XLBA_TE.length, 16);
  ASSERT_NE(r.XLBA_TE.buffer, nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(r.XLBA_TE.buffer), 16), std::string("Zeile 1\nZeile\0 2", 16));
  EXPECT_EQ(r.XLBA_STATUS_KX, 1);
  EXPECT_EQ(r.XLBA_BES_ind, -1);
  std::free(r.XLBA_TE.buffer);
}

TEST_F(RefBlobs, EmptyValueIsReadIntoFourBytes) {
  t_KVRRXLBA in = Block("LEER", "");
  ASSERT_EQ(sql_KVRRXLBA_Insert(db_, &in), RC_OK);
  t_KVRRXLBA r;
  ASSERT_EQ(sql_KVRRXLBA_Init(&r), RC_OK);
  Text(r.XLBA_NAME, "LEER");
  ASSERT_EQ(sql_KVRRXLBA_Read(db_, &r), RC_OK);
  EXPECT_EQ(r.XLBA_TE.length, 4);
  EXPECT_NE(r.XLBA_TE.buffer, nullptr);
  std::free(r.XLBA_TE.buffer);
}

TEST_F(RefBlobs, MissingKeyGives100AndNoBuffer) {
  t_KVRRXLBA r;
  ASSERT_EQ(sql_KVRRXLBA_Init(&r), RC_OK);
  Text(r.XLBA_NAME, "FEHLT");
  t_KVRRXLBA before = r;
  EXPECT_EQ(sql_KVRRXLBA_Read(db_, &r), RC_NOROW);
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST_F(RefBlobs, FileModeWritesTheNamedFile) {
  t_KVRRXLAI in;
  ASSERT_EQ(sql_KVRRXLAI_Init(&in), RC_OK);
  Text(in.XLAI_ANW_KURZ, "DRU ");
  in.XLAI_LNR = 96;
  std::string picture = "BM\x01\x02 picture";
  in.XLAI_TEXT.buffer = picture.data();
  in.XLAI_TEXT.length = static_cast<std::int32_t>(picture.size());
  in.XLAI_TEXT.mode = 2;  // any mode but 1 travels as memory
  ASSERT_EQ(sql_KVRRXLAI_Insert(db_, &in), RC_OK);

  std::string file = path_ + ".bmp";
  t_KVRRXLAI r;
  ASSERT_EQ(sql_KVRRXLAI_Init(&r), RC_OK);
  Text(r.XLAI_ANW_KURZ, "DRU ");
  r.XLAI_LNR = 96;
  r.XLAI_TEXT.mode = BLOB_FILE;
  r.XLAI_TEXT.fileName = file.c_str();
  ASSERT_EQ(sql_KVRRXLAI_Read(db_, &r), RC_OK);
  std::ifstream f(file, std::ios::binary);
  std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, picture);
  std::filesystem::remove(file);
}

TEST_F(RefBlobs, CursorLeavesTheDescriptor) {
  t_KVRRXLAI in;
  ASSERT_EQ(sql_KVRRXLAI_Init(&in), RC_OK);
  Text(in.XLAI_ANW_KURZ, "VIN ");
  in.XLAI_LNR = 1;
  in.XLAI_VAKA_LNR = 7;
  std::string text = "wert";
  in.XLAI_TEXT.buffer = text.data();
  in.XLAI_TEXT.length = 4;
  ASSERT_EQ(sql_KVRRXLAI_Insert(db_, &in), RC_OK);
  t_KVRRXLAI r;
  ASSERT_EQ(sql_KVRRXLAI_Init(&r), RC_OK);
  char mark[4];
  r.XLAI_TEXT.buffer = mark;
  r.XLAI_TEXT.length = 3;
  t_BlobValue before = r.XLAI_TEXT;
  ASSERT_EQ(sql_KVRRXLAI_CRead(db_, "where XLAI_ANW_KURZ = 'VIN '", &r), RC_OK);
  EXPECT_EQ(r.XLAI_VAKA_LNR, 7);
  EXPECT_EQ(std::memcmp(&r.XLAI_TEXT, &before, sizeof before), 0);
  EXPECT_EQ(sql_KVRRXLAI_CRead(db_, nullptr, nullptr), RC_OK);
}

// --- Bit strings in clauses ------------------------------------------------------

// Bits number from 1 in SQL: bit n is bit n - 1 of the record's bit string,
// the most significant bit of the first byte first.
t_KVRRLEHB Logic(std::int32_t dvn, std::initializer_list<int> subTypes, int count) {
  t_KVRRLEHB r;
  EXPECT_EQ(sql_KVRRLEHB_Init(&r), RC_OK);
  r.LEHB_FZA = 1;
  r.LEHB_HST = 5;
  r.LEHB_HT = 7;
  r.LEHB_DVN = dvn;
  Text(r.LEHB_RC, "E");
  Text(r.LEHB_ETA, "J");
  Text(r.LEHB_GLAS, "N");
  Text(r.LEHB_KZ_UEB, "N");
  Text(r.LEHB_KZ_OARB, "N");
  Text(r.LEHB_KZ_OPTI_1, "N");
  Text(r.LEHB_KZ_OPTI_2, "N");
  r.LEHB_BZ_BIS = 20;
  r.LEHB_UT_KO.count = count;
  for (int n : subTypes) r.LEHB_UT_KO.bits[(n - 1) / 8] |= static_cast<std::uint8_t>(0x80 >> ((n - 1) % 8));
  return r;
}

TEST_F(RefDb, SubrangeTestsOneSubTypeBit) {
  t_KVRRLEHB a = Logic(100, {1, 9}, 16);
  t_KVRRLEHB b = Logic(200, {2, 8}, 16);
  t_KVRRLEHB c = Logic(300, {}, 0);
  for (t_KVRRLEHB* r : {&a, &b, &c}) ASSERT_EQ(sql_KVRRLEHB_Insert(db_, r), RC_OK);

  struct Case {
    int subType;
    std::vector<std::int32_t> dvns;
  };
  const Case cases[] = {{1, {100}}, {2, {200}}, {8, {200}}, {9, {100}}, {10, {}}, {17, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.subType);
    std::string clause = "where LEHB_FZA = 1 and LEHB_UT_KO subrange(" + std::to_string(k.subType) +
                         ") = 1 order by LEHB_DVN";
    std::vector<std::int32_t> got;
    t_KVRRLEHB r;
    ASSERT_EQ(sql_KVRRLEHB_Init(&r), RC_OK);
    RC rc = sql_KVRRLEHB_CRead(db_, clause.c_str(), &r);
    while (rc == RC_OK) {
      got.push_back(r.LEHB_DVN);
      rc = sql_KVRRLEHB_CRead(db_, nullptr, &r);
    }
    EXPECT_EQ(rc, RC_NOROW);
    EXPECT_EQ(got, k.dvns);
  }
}

// The kernel's clause of the parts logic, as it writes it.
TEST_F(RefDb, KernelClauseOfThePartsLogic) {
  t_KVRRLEHB a = Logic(100, {1, 9}, 16);
  t_KVRRLEHB b = Logic(200, {2}, 16);
  for (t_KVRRLEHB* r : {&a, &b}) ASSERT_EQ(sql_KVRRLEHB_Insert(db_, r), RC_OK);
  char clause[2000];
  std::snprintf(clause, sizeof clause,
                "\n   where LEHB_FZA = %d \n     and LEHB_HST = %d \n     and LEHB_HT  = %d \n     %s \n     and "
                "LEHB_HUA_1 = %d \n     and ((1 = %d) \n          or (    LEHB_BZ_VON <= %d \n          and "
                "LEHB_BZ_BIS >= %d \n          and LEHB_UT_KO subrange(%d) = 1)) \n     and (   (LEHB_DVN IN (%s) and "
                "LEHB_RC='E') \n          or (LEHB_DVN IN (%s) and LEHB_RC='I')) \n     order by LEHB_DVN asc, \n   "
                "           LEHB_RC asc, \n              LEHB_AV asc, \n              LEHB_ANZ_AV desc, \n       "
                "       LEHB_BZ_VON desc, \n              LEHB_LNR_LAND_B desc",
                1, 5, 7, "", 0, 0, 10, 10, 9, "100, 200", "0");
  t_KVRRLEHB r;
  ASSERT_EQ(sql_KVRRLEHB_Init(&r), RC_OK);
  ASSERT_EQ(sql_KVRRLEHB_CRead(db_, clause, &r), RC_OK);
  EXPECT_EQ(r.LEHB_DVN, 100);
  EXPECT_EQ(sql_KVRRLEHB_CRead(db_, nullptr, &r), RC_NOROW) << "sub type 9 is not among the bits of position 200";
}

TEST_F(RefDb, BitStringComesBackWhole) {
  t_KVRRLEHB a = Logic(100, {3, 12, 40}, 41);
  ASSERT_EQ(sql_KVRRLEHB_Insert(db_, &a), RC_OK);
  t_KVRRLEHB r;
  ASSERT_EQ(sql_KVRRLEHB_Init(&r), RC_OK);
  ASSERT_EQ(sql_KVRRLEHB_CRead(db_, "", &r), RC_OK);
  EXPECT_EQ(sql_KVRRLEHB_CRead(db_, nullptr, nullptr), RC_OK);
  EXPECT_EQ(r.LEHB_UT_KO.count, 41);
  EXPECT_EQ(std::memcmp(r.LEHB_UT_KO.bits, a.LEHB_UT_KO.bits, 6), 0);
}

// --- Clauses that join further tables -------------------------------------------

TEST_F(RefDb, MainTypeGroupThroughTheAssignmentTable) {
  t_KVRRXMHG g;
  ASSERT_EQ(sql_KVRRXMHG_Init(&g), RC_OK);
  g.XMHG_FZA_MA = 1;
  g.XMHG_HST = 5;
  Text(g.XMHG_HT_GRP_KX, "G01");
  Text(g.XMHG_HG_KUERZEL, "3er");
  Text(g.XMHG_BENN, "Reihe 3");
  ASSERT_EQ(sql_KVRRXMHG_Insert(db_, &g), RC_OK);
  Text(g.XMHG_HT_GRP_KX, "G02");
  Text(g.XMHG_BENN, "Reihe 5");
  ASSERT_EQ(sql_KVRRXMHG_Insert(db_, &g), RC_OK);
  t_KVRRXMHZ z;
  ASSERT_EQ(sql_KVRRXMHZ_Init(&z), RC_OK);
  z.XMHZ_FZA_MA = 1;
  z.XMHZ_HST = 5;
  z.XMHZ_HT_MA = 40;
  Text(z.XMHZ_HT_GRP_KX, "G02");
  ASSERT_EQ(sql_KVRRXMHZ_Insert(db_, &z), RC_OK);

  t_KVRRXMHG r;
  ASSERT_EQ(sql_KVRRXMHG_Init(&r), RC_OK);
  ASSERT_EQ(sql_KVRRXMHG_CRead(db_,
                               ", KVRRXMHZ where XMHZ_FZA_MA = 1 and XMHZ_HST = 5 and XMHZ_HT_MA = 40 and "
                               "XMHG_HT_GRP_KX = XMHZ_HT_GRP_KX and XMHG_FZA_MA = XMHZ_FZA_MA and XMHG_HST = XMHZ_HST",
                               &r),
            RC_OK);
  EXPECT_STREQ(r.XMHG_BENN, "Reihe 5");
  EXPECT_EQ(sql_KVRRXMHG_CRead(db_, nullptr, &r), RC_NOROW);
}

TEST_F(RefDb, EquipmentGroupWithSeveralMembersComesOnce) {
  t_KVRRXMAG g;
  ASSERT_EQ(sql_KVRRXMAG_Init(&g), RC_OK);
  EXPECT_EQ(g.XMAG_AV_GRP_KAT_ind, -1);
  EXPECT_EQ(g.XMAG_AV_GRP_BUE_ind, -1);
  Text(g.XMAG_AV_GRP_KX, "KLIM");
  Text(g.XMAG_BENN, "Klima");
  ASSERT_EQ(sql_KVRRXMAG_Insert(db_, &g), RC_OK);
  for (std::int32_t av : {11, 12, 13}) {
    t_KVRRXMAZ z;
    ASSERT_EQ(sql_KVRRXMAZ_Init(&z), RC_OK);
    Text(z.XMAZ_AV_GRP_KX, "KLIM");
    z.XMAZ_FZA = 1;
    z.XMAZ_HST = 5;
    z.XMAZ_AV = av;
    ASSERT_EQ(sql_KVRRXMAZ_Insert(db_, &z), RC_OK);
  }
  t_KVRRXMAG r;
  ASSERT_EQ(sql_KVRRXMAG_Init(&r), RC_OK);
  ASSERT_EQ(sql_KVRRXMAG_CRead(db_,
                               " G, KVRRXMAZ Z  where Z.XMAZ_AV_GRP_KX = G.XMAG_AV_GRP_KX  AND Z.XMAZ_FZA = 1  AND "
                               "Z.XMAZ_HST = 5  order by G.XMAG_BENN",
                               &r),
            RC_OK);
  EXPECT_STREQ(r.XMAG_AV_GRP_KX, "KLIM");
  EXPECT_EQ(sql_KVRRXMAG_CRead(db_, nullptr, &r), RC_NOROW);
}

TEST_F(RefDb, VehicleGroupsOfOneKindThroughASubSelect) {
  for (const char* code : {"G1 ", "G2 ", "G3 "}) {
    t_KVRRKFFG g;
    ASSERT_EQ(sql_KVRRKFFG_Init(&g), RC_OK);
    Text(g.KFFG_FG_KUERZEL, code);
    Text(g.KFFG_BENN, code);
    ASSERT_EQ(sql_KVRRKFFG_Insert(db_, &g), RC_OK);
  }
  for (auto [code, kind] : {std::pair{"G1 ", 1}, std::pair{"G3 ", 1}, std::pair{"G2 ", 2}}) {
    t_KVRRKFZZ z;
    ASSERT_EQ(sql_KVRRKFZZ_Init(&z), RC_OK);
    Text(z.KFZZ_FG_KUERZEL, code);
    z.KFZZ_FZA_MA = static_cast<std::int8_t>(kind);
    Text(z.KFZZ_TOKL, " ");
    ASSERT_EQ(sql_KVRRKFZZ_Insert(db_, &z), RC_OK);
  }
  for (const char* form : {"SOME", "ANY"}) {
    SCOPED_TRACE(form);
    std::string clause = std::string("WHERE KFFG_FG_KUERZEL = ") + form +
                         " (SELECT KFZZ_FG_KUERZEL FROM KVRRKFZZ WHERE KFZZ_FZA_MA=1) order by KFFG_BENN";
    std::vector<std::string> got;
    t_KVRRKFFG r;
    ASSERT_EQ(sql_KVRRKFFG_Init(&r), RC_OK);
    RC rc = sql_KVRRKFFG_CRead(db_, clause.c_str(), &r);
    while (rc == RC_OK) {
      got.push_back(r.KFFG_FG_KUERZEL);
      rc = sql_KVRRKFFG_CRead(db_, nullptr, &r);
    }
    EXPECT_EQ(rc, RC_NOROW);
    EXPECT_EQ(got, (std::vector<std::string>{"G1 ", "G3 "}));
  }
}

// --- Dated lookups ----------------------------------------------------------------

TEST_F(RefDb, VatRateValidAtADate) {
  struct Row {
    std::int32_t lnr;
    const char* from;
    double rate;
  };
  for (const Row& row : {Row{1, "1998-04-01", 16}, Row{2, "2007-01-01", 19}, Row{3, "2020-07-01", 16},
                         Row{4, "2021-01-01", 19}, Row{5, "2999-01-01", 25}}) {
    t_KVRRXLMS r;
    ASSERT_EQ(sql_KVRRXLMS_Init(&r), RC_OK);
    r.XLMS_LNR = row.lnr;
    ASSERT_TRUE(sqlt_DtFromText(row.from, DT_RANGE_YYDD, &r.XLMS_GUELT_VON));
    r.XLMS_MWST_SATZ = row.rate;
    ASSERT_EQ(sql_KVRRXLMS_Insert(db_, &r), RC_OK);
  }
  struct Case {
    const char* clause;
    double rate;
  };
  const Case cases[] = {
      {" where XLMS_GUELT_VON <= DATETIME[YY:DD](2020-07-01) order by XLMS_GUELT_VON desc", 16},
      {" where XLMS_GUELT_VON <= DATETIME[YY:DD](2020-06-30) order by XLMS_GUELT_VON desc", 19},
      {" where XLMS_GUELT_VON <= DATETIME[YY:DD](2006-12-31) order by XLMS_GUELT_VON desc", 16},
      {"WHERE XLMS_GUELT_VON <= CURRENTDATE  order by XLMS_GUELT_VON desc", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    t_KVRRXLMS r;
    ASSERT_EQ(sql_KVRRXLMS_Init(&r), RC_OK);
    ASSERT_EQ(sql_KVRRXLMS_CRead(db_, c.clause, &r), RC_OK);
    EXPECT_EQ(r.XLMS_MWST_SATZ, c.rate);
    EXPECT_EQ(sql_KVRRXLMS_CRead(db_, nullptr, nullptr), RC_OK);
  }
}

TEST_F(RefDb, WarrantyPriceValidWhileItsEndIsOpenOrAhead) {
  struct Row {
    std::int16_t variant;
    const char* to;  // nullptr: no end
  };
  for (const Row& row : {Row{1, nullptr}, Row{2, "2001-12-31"}, Row{3, "2999-12-31"}}) {
    t_KVRRKFGP r;
    ASSERT_EQ(sql_KVRRKFGP_Init(&r), RC_OK);
    r.KFGP_LNR_GARANT = 100;
    r.KFGP_LAUFZEIT = 12;
    Text(r.KFGP_PREIS_GRP, "A");
    r.KFGP_LNR_VAR = row.variant;
    ASSERT_TRUE(sqlt_DtFromText("2000-01-01", DT_RANGE_YYDD, &r.KFGP_DATUM_AB));
    if (row.to) {
      ASSERT_TRUE(sqlt_DtFromText(row.to, DT_RANGE_YYDD, &r.KFGP_DATUM_BIS));
      r.KFGP_DATUM_BIS_ind = 0;
    }
    ASSERT_EQ(sql_KVRRKFGP_Insert(db_, &r), RC_OK);
  }
  for (std::int16_t variant : {1, 2, 3}) {
    SCOPED_TRACE(variant);
    char clause[300];
    std::snprintf(clause, sizeof clause,
                  "where KFGP_LNR_GARANT=%i AND KFGP_PREIS_GRP='%s' AND KFGP_LNR_VAR=%i AND (KFGP_DATUM_BIS=NULL OR "
                  "KFGP_DATUM_BIS>=CURRENTDATE)",
                  100, "A", variant);
    t_KVRRKFGP r;
    ASSERT_EQ(sql_KVRRKFGP_Init(&r), RC_OK);
    RC rc = sql_KVRRKFGP_CRead(db_, clause, &r);
    EXPECT_EQ(rc, variant == 2 ? RC_NOROW : RC_OK);
    EXPECT_EQ(sql_KVRRKFGP_CRead(db_, nullptr, nullptr), RC_OK);
  }
}

// --- Protected passwords of the export targets ------------------------------------

TEST(TargetPasswords, CipherMatchesTheStandardsVector) {
  std::uint8_t key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
  const std::uint8_t nonce[12] = {0, 0, 0, 0, 0, 0, 0, 0x4a, 0, 0, 0, 0};
  std::string text =
      "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen would "
      "be it.";
  std::vector<std::uint8_t> data(text.begin(), text.end());
  kvrrkffb_ChaCha20(key, nonce, 1, data.data(), data.size());
  const std::uint8_t head[16] = {0x6e, 0x2e, 0x35, 0x9a, 0x25, 0x68, 0xf9, 0x80,
                                 0x41, 0xba, 0x07, 0x28, 0xdd, 0x0d, 0x69, 0x81};
  EXPECT_EQ(std::memcmp(data.data(), head, sizeof head), 0);
  EXPECT_EQ(data[113], 0x4d) << "the last byte, in the second block";
  kvrrkffb_ChaCha20(key, nonce, 1, data.data(), data.size());
  EXPECT_EQ(std::string(data.begin(), data.end()), text);
}

constexpr const char* kInstallationKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class TargetDb : public TabDbTest {
 protected:
  void SetUp() override {
    TabDbTest::SetUp();
    ASSERT_EQ(kvrrkffb_SetPasswordKey(kInstallationKey), RC_OK);
  }
  t_KVRRKFFB Target(std::int32_t lnr, const char* password) {
    t_KVRRKFFB r;
    EXPECT_EQ(sql_KVRRKFFB_Init(&r), RC_OK);
    r.KFFB_LNR = lnr;
    Text(r.KFFB_BENN, "1Boerse");
    if (password) {
      Text(r.KFFB_PASSWORT, password);
      r.KFFB_PASSWORT_ind = 0;
    }
    return r;
  }
  // The password column as the database holds it.
  std::string Stored(std::int32_t lnr) {
    char value[501] = {};
    std::int16_t ind = 0;
    t_HostVar out{value, HT_CHAR, -500, 0, &ind};
    std::int32_t cell = -1;
    std::string text = "SELECT KFFB_PASSWORT FROM KVRRKFFB WHERE KFFB_LNR = " + std::to_string(lnr);
    sqlc_SelectOne(&cell, text.c_str(), 0, nullptr, 1, &out);
    EXPECT_EQ(sql_CheckError(), RC_OK);
    return ind == -1 ? "NULL" : value;
  }
  t_KVRRKFFB Read(std::int32_t lnr) {
    t_KVRRKFFB r;
    EXPECT_EQ(sql_KVRRKFFB_Init(&r), RC_OK);
    r.KFFB_LNR = lnr;
    EXPECT_EQ(sql_KVRRKFFB_Read(db_, &r), RC_OK);
    return r;
  }
};

TEST_F(TargetDb, PasswordIsStoredProtectedAndReadPlain) {
  t_KVRRKFFB r = Target(1, "s3cr3t'pw");
  ASSERT_EQ(sql_KVRRKFFB_Insert(db_, &r), RC_OK);
  std::string stored = Stored(1);
  EXPECT_EQ(stored.compare(0, 3, "{G}"), 0) << stored;
  EXPECT_EQ(stored.find("s3cr3t"), std::string::npos);
  EXPECT_STREQ(r.KFFB_PASSWORT, "s3cr3t'pw") << "the caller's record keeps the plain password";
  EXPECT_STREQ(Read(1).KFFB_PASSWORT, "s3cr3t'pw");

  Text(r.KFFB_PASSWORT, "neu");
  ASSERT_EQ(sql_KVRRKFFB_Update(db_, &r), RC_OK);
  EXPECT_STREQ(Read(1).KFFB_PASSWORT, "neu");
  t_KVRRKFFB c;
  ASSERT_EQ(sql_KVRRKFFB_Init(&c), RC_OK);
  ASSERT_EQ(sql_KVRRKFFB_CRead(db_, "WHERE KFFB_LNR = 1", &c), RC_OK);
  EXPECT_STREQ(c.KFFB_PASSWORT, "neu");
  EXPECT_EQ(c.KFFB_PASSWORT_2_ind, -1);
  EXPECT_EQ(sql_KVRRKFFB_CRead(db_, nullptr, nullptr), RC_OK);
}

TEST_F(TargetDb, PasswordStoredInTheClearReadsUnchanged) {
  ASSERT_EQ(sql_KVRRKFFB_CInsert(db_,
                                 "VALUES ( 2 , '1Alt' , NULL , 'J' , 'N' , '1' , NULL , NULL , 'user' , 'klartext' , "
                                 "NULL , NULL , '{C}zz' , 0 , NULL , NULL , ' ' , ' ' , 0 , 0 )"),
            RC_OK);
  t_KVRRKFFB r = Read(2);
  EXPECT_STREQ(r.KFFB_PASSWORT, "klartext");
  EXPECT_STREQ(r.KFFB_PASSWORT_2, "{C}zz") << "not a protected form: taken as it stands";
}

TEST_F(TargetDb, TupleCarriesTheProtectedForm) {
  t_KVRRKFFB r = Target(3, "geheim");
  char buffer[4000];
  ASSERT_EQ(sql_KVRRKFFB_MakeTupel(&r, buffer, sizeof buffer), RC_OK);
  EXPECT_EQ(std::string(buffer).find("geheim"), std::string::npos) << buffer;
  EXPECT_NE(std::string(buffer).find(",'{G}"), std::string::npos) << buffer;
  ASSERT_EQ(sql_KVRRKFFB_CInsert(db_, (std::string("TABLE (") + buffer + ")").c_str()), RC_OK);
  EXPECT_STREQ(Read(3).KFFB_PASSWORT, "geheim");
}

TEST_F(TargetDb, PasswordThatCannotBeProtectedIsRefused) {
  std::string noise;
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) noise += static_cast<char>('!' + random() % 90);
  t_KVRRKFFB r = Target(4, noise.c_str());
  EXPECT_EQ(sql_KVRRKFFB_Insert(db_, &r), RC_PARAM);
  t_KVRRKFFB c;
  ASSERT_EQ(sql_KVRRKFFB_Init(&c), RC_OK);
  EXPECT_EQ(sql_KVRRKFFB_CRead(db_, "", &c), RC_NOROW) << "nothing stored";

  std::string longest(KFFB_PASSWORD_FITS, ' ');
  for (char& ch : longest) ch = static_cast<char>('!' + random() % 90);
  r = Target(5, longest.c_str());
  ASSERT_EQ(sql_KVRRKFFB_Insert(db_, &r), RC_OK);
  EXPECT_EQ(Read(5).KFFB_PASSWORT, longest);
}

TEST_F(TargetDb, OtherKeyOrAChangedValueLeavesTheStoredForm) {
  t_KVRRKFFB r = Target(6, "pw");
  ASSERT_EQ(sql_KVRRKFFB_Insert(db_, &r), RC_OK);
  std::string stored = Stored(6);
  const char* other = "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100";
  ASSERT_EQ(kvrrkffb_SetPasswordKey(other), RC_OK);
  EXPECT_EQ(Read(6).KFFB_PASSWORT, stored);
  EXPECT_EQ(kvrrkffb_SetPasswordKey("zz"), RC_FAIL);
  ASSERT_EQ(kvrrkffb_SetPasswordKey(kInstallationKey), RC_OK);
  EXPECT_STREQ(Read(6).KFFB_PASSWORT, "pw");
  // The tag notices a changed byte of the value.
  std::string changed = stored;
  changed[10] = changed[10] == '0' ? '1' : '0';
  EXPECT_EQ(kvrrkffb_Recover(changed), changed);
  EXPECT_EQ(kvrrkffb_Recover(stored), "pw");
}

// The older form of earlier installations: ChaCha20 of the deflated password
// and four zero bytes, under the compiled-in key or a key of the main INI file.
std::string OlderForm(const std::string& password, const std::string& hexKey) {
  std::uint8_t key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(std::stoi(hexKey.substr(2 * i, 2), nullptr, 16));
  uLongf packed = compressBound(static_cast<uLong>(password.size()));
  std::vector<std::uint8_t> data(packed + 4, 0);
  EXPECT_EQ(compress2(data.data(), &packed, reinterpret_cast<const Bytef*>(password.data()),
                      static_cast<uLong>(password.size()), Z_BEST_COMPRESSION),
            Z_OK);
  data.resize(packed + 4);
  std::fill(data.end() - 4, data.end(), 0);
  const std::uint8_t nonce[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  kvrrkffb_ChaCha20(key, nonce, 1, data.data(), data.size());
  std::string text = "{C}";
  char hex[3];
  for (std::uint8_t b : nonce) text += (std::snprintf(hex, sizeof hex, "%02x", b), hex);
  for (std::uint8_t b : data) text += (std::snprintf(hex, sizeof hex, "%02x", b), hex);
  return text;
}

TEST_F(TargetDb, OlderRowsStillReadAndTakeTheNewFormWhenWritten) {
  const std::string builtIn = "3a915c07e248bd167fc4298e53a06bf104d79a35ee621bc8874df026b9135ea4";
  const std::string iniKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
  EXPECT_EQ(kvrrkffb_Recover(OlderForm("alt", builtIn)), "alt");
  const std::string underIni = OlderForm("ini-pw", iniKey);
  EXPECT_EQ(kvrrkffb_Recover(underIni), underIni) << "no key opens it yet";
  ASSERT_EQ(kvrrkffb_SetOlderPasswordKey(iniKey.c_str()), RC_OK);
  EXPECT_EQ(kvrrkffb_Recover(underIni), "ini-pw");
  EXPECT_EQ(kvrrkffb_Recover(OlderForm("alt", builtIn)), "alt") << "the compiled-in key still reads";

  ASSERT_EQ(sql_KVRRKFFB_CInsert(db_, ("VALUES ( 7 , '1Alt' , NULL , 'J' , 'N' , '1' , NULL , NULL , 'user' , '" +
                                       underIni + "' , NULL , NULL , NULL , 0 , NULL , NULL , ' ' , ' ' , 0 , 0 )")
                                          .c_str()),
            RC_OK);
  t_KVRRKFFB r = Read(7);
  EXPECT_STREQ(r.KFFB_PASSWORT, "ini-pw");
  ASSERT_EQ(sql_KVRRKFFB_Update(db_, &r), RC_OK);
  EXPECT_EQ(Stored(7).compare(0, 3, "{G}"), 0);
  EXPECT_STREQ(Read(7).KFFB_PASSWORT, "ini-pw");
}

// A bounded run of mutated stored values of both forms: each gives its
// password or the value as it stands, nothing else.
TEST_F(TargetDb, MutatedStoredValuesAreReadSafely) {
  std::string fresh;
  ASSERT_TRUE(kvrrkffb_Protect("geheim", fresh));
  const std::string seeds[] = {fresh, OlderForm("geheim", "3a915c07e248bd167fc4298e53a06bf104d79a35ee621bc8874df026b9135ea4")};
  std::mt19937 random(99);
  const char digits[] = "0123456789abcdefg{}C";
  for (const std::string& seed : seeds) {
    for (int i = 0; i < 1500; ++i) {
      std::string value = seed;
      const int edits = 1 + static_cast<int>(random() % 4);
      for (int e = 0; e < edits && !value.empty(); ++e) {
        const std::size_t at = random() % value.size();
        switch (random() % 3) {
          case 0: value[at] = digits[random() % (sizeof digits - 1)]; break;
          case 1: value.erase(at, 1 + random() % 8); break;
          default: value.insert(at, std::string(1 + random() % 4, digits[random() % (sizeof digits - 1)])); break;
        }
      }
      const std::string out = kvrrkffb_Recover(value);
      EXPECT_TRUE(out == value || out == "geheim") << value;
    }
  }
}

TEST(TargetKeyFile, MadeOnceForTheOwnerOnlyAndReadBackSafely) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kx_key_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / KFFB_KEY_FILE).string();
  std::string key;
  EXPECT_EQ(kvrrkffb_ReadKeyFile(file.c_str(), &key), RC_NOROW);
  ASSERT_EQ(kvrrkffb_MakeKeyFile(file.c_str()), RC_OK);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(kvrrkffb_ReadKeyFile(file.c_str(), &key), RC_OK);
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(kvrrkffb_SetPasswordKey(key.c_str()), RC_OK);
  EXPECT_EQ(kvrrkffb_MakeKeyFile(file.c_str()), RC_FAIL) << "an existing key is never replaced";
  std::string again;
  ASSERT_EQ(kvrrkffb_ReadKeyFile(file.c_str(), &again), RC_OK);
  EXPECT_EQ(again, key);
  // Another installation gets another key.
  const std::string second = (dir / "second.key").string();
  ASSERT_EQ(kvrrkffb_MakeKeyFile(second.c_str()), RC_OK);
  ASSERT_EQ(kvrrkffb_ReadKeyFile(second.c_str(), &again), RC_OK);
  EXPECT_NE(again, key);

  // A planted link is neither followed to write nor to read.
  const std::string target = (dir / "target").string();
  const std::string link = (dir / "link.key").string();
  std::filesystem::copy_file(file, target);
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(kvrrkffb_MakeKeyFile(link.c_str()), RC_FAIL);
  EXPECT_EQ(kvrrkffb_ReadKeyFile(link.c_str(), &again), RC_FAIL);
  // Open to others, or no key inside: refused.
  std::filesystem::permissions(target, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
  EXPECT_EQ(kvrrkffb_ReadKeyFile(target.c_str(), &again), RC_FAIL);
  const std::string junk = (dir / "junk.key").string();
  {
    std::ofstream out(junk);
    out << "not a key\n";
  }
  std::filesystem::permissions(junk, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(kvrrkffb_ReadKeyFile(junk.c_str(), &again), RC_FAIL);
  EXPECT_EQ(kvrrkffb_ReadKeyFile(dir.c_str(), &again), RC_FAIL) << "a folder";
  std::filesystem::remove_all(dir);
}

}  // namespace
