// The lookup lists over the valuation tables of both databases: their
// clauses, which rows become entries and their own searches.
#include <gtest/gtest.h>

#include <cstring>

#include "base/c_international.h"
#include "casestore/c_hbm.h"
#include "casestore/kxg_lists.h"
#include "kxg_testdb.h"
#include "tables/kvrrmbab.h"
#include "tables/kvrrxssl.h"

namespace {

using TableListTest = KxgDbTest;

// The key field of a text-key list: the key padded to its length.
std::string Key(const char* key, std::size_t length) {
  std::string s = key;
  s.resize(length, ' ');
  return s;
}

TEST_F(TableListTest, AgeDeviationsByKindAndClass) {
  for (const char* values : {"1, 24, 2.5, 'A1'", "1, 12, 1.5, 'A1'", "1, 6, 0.5, 'B2'", "2, 36, 9.0, 'A1'"})
    Exec(std::string("INSERT INTO KVRRMBAB (MBAB_FZA_MA, MBAB_AST_ALTER, MBAB_PR_ABWE_SO, MBAB_ABWE_KL_SO) "
                     "VALUES (") + values + ")");
  c_kxgKVRRMBAB_List list(1, "A1");
  ASSERT_EQ(list.GetState(), RC_OK);
  ASSERT_EQ(list.Count(), 2u);
  std::int16_t age = 0;
  String text;
  ASSERT_TRUE(list.GetNextKey(&age, &text, nullptr, true));
  EXPECT_EQ(age, 12);  // in the order of the age
  EXPECT_EQ(text.Std(), "12");
  t_KVRRMBAB row;
  std::memcpy(&row, list.FindExtraByNumber("24", 0), sizeof row);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 2.5);

  EXPECT_EQ(list.LadeFuer(1, "B2"), RC_OK);  // emptied first, not appended
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_TRUE(list.HasKey(6));
  // A class with a quote is a value, not SQL.
  EXPECT_EQ(list.LadeFuer(1, "A' or 'a'='a"), RC_OK);
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(TableListTest, AgeDeviationsOfTheChosenMonth) {
  Exec("INSERT INTO KVRRMBAB (MBAB_FZA_MA, MBAB_AST_ALTER, MBAB_PR_ABWE_SO, MBAB_ABWE_KL_SO) "
       "VALUES (1, 12, 1.5, 'A1')");
  for (const char* values : {"202004, 1, 12, 4.0, 'A1'", "202005, 1, 12, 5.0, 'A1'", "202005, 1, 18, 5.5, 'A1'"})
    Exec(std::string("INSERT INTO KVRRMBAX (MBAX_JAHR_MONAT, MBAX_FZA_MA, MBAX_AST_ALTER, MBAX_PR_ABWE_SO, "
                     "MBAX_ABWE_KL_SO) VALUES (") + values + ")");
  Kxg_SetHbmAktiv(1);
  Kxg_SetHbmMonat(202005);
  c_kxgKVRRMBAB_List list(1, "A1");
  Kxg_SetHbmAktiv(0);
  ASSERT_EQ(list.GetState(), RC_OK);
  ASSERT_EQ(list.Count(), 2u);  // the month's rows, not the base table's
  t_KVRRMBAB row;
  std::memcpy(&row, list.FindExtraByNumber("12", 0), sizeof row);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 5.0);
  EXPECT_EQ(row.MBAB_AST_ALTER, 12);
  EXPECT_TRUE(list.HasKey(18));
  EXPECT_EQ(list.LadeFuer(1, "A1"), RC_OK);  // selection off again: the base table
  ASSERT_EQ(list.Count(), 1u);
  std::memcpy(&row, list.FindExtraByNumber("12", 0), sizeof row);
  EXPECT_DOUBLE_EQ(row.MBAB_PR_ABWE_SO, 1.5);
}

TEST_F(TableListTest, EquipmentAndMainTypeGroups) {
  Exec("INSERT INTO KVRRXMAG (XMAG_AV_GRP_KX, XMAG_AG_KUERZEL, XMAG_BENN, XMAG_LNR) VALUES ('G2', 'KL', 'Klima', 2)");
  Exec("INSERT INTO KVRRXMAG (XMAG_AV_GRP_KX, XMAG_AG_KUERZEL, XMAG_BENN, XMAG_LNR) VALUES ('G1', 'SI', 'Sitze', 1)");
  c_kxgKVRRXMAG_List groups;
  ASSERT_EQ(groups.Count(), 2u);
  EXPECT_EQ(groups.GetText("G1").Std(), "SI");
  EXPECT_EQ(groups.GetKey("KL").Std(), "G2");
  const char* name = static_cast<const char*>(groups.FindExtra(Key("G2", 4).c_str(), 0));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(name, 5), "Klima");
  c_kxgKVRRXMAG_Benn_List names;
  String key, text;
  ASSERT_TRUE(names.GetNextStrings(&key, &text, nullptr, true));
  EXPECT_EQ(key.Std(), "G1");  // in the order of the group
  EXPECT_EQ(text.Std(), "Sitze");

  for (const char* values : {"1, 7, 'A', 'A', 'Alpha'", "1, 7, 'B', 'B', 'Beta'", "1, 8, 'C', 'C', 'Gamma'"})
    Exec(std::string("INSERT INTO KVRRXMHG (XMHG_FZA_MA, XMHG_HST, XMHG_HT_GRP_KX, XMHG_HG_KUERZEL, XMHG_BENN) "
                     "VALUES (") + values + ")");
  for (const char* values : {"1, 7, 30, 'B'", "1, 7, 31, 'A'", "1, 8, 30, 'C'"})
    Exec(std::string("INSERT INTO KVRRXMHZ (XMHZ_FZA_MA, XMHZ_HST, XMHZ_HT_MA, XMHZ_HT_GRP_KX) VALUES (") + values +
         ")");
  c_kxgKVRRXMHG_List all(1, 7, 0);
  EXPECT_EQ(all.Count(), 2u);
  c_kxgKVRRXMHG_List ofType(1, 7, 30);
  ASSERT_EQ(ofType.Count(), 1u);
  EXPECT_EQ(ofType.GetText("B").Std(), "Beta");
}

TEST_F(TableListTest, SchemaLinesNeedAShortCode) {
  struct Line {
    int schema, lnr;
    const char* kuerzel;  // null: NULL
    const char* benn;
  } lines[] = {{2010, 1, "ST", "Stoff"}, {2010, 2, nullptr, "ohne"}, {2010, 3, "LE", "Leder"},
               {2011, 1, "VE", "Velours"}};
  for (const Line& l : lines)
    Exec("INSERT INTO KVRRXSSL (XSSL_XSSA_LNR, XSSL_LNR, XSSL_BENN, XSSL_KUERZEL) VALUES (" +
         std::to_string(l.schema) + ", " + std::to_string(l.lnr) + ", '" + l.benn + "', " +
         (l.kuerzel ? "'" + std::string(l.kuerzel) + "'" : std::string("NULL")) + ")");
  c_kxgPolsterSchemaList schema;
  ASSERT_EQ(schema.GetState(), RC_OK);
  EXPECT_EQ(schema.Count(), 2u);
  EXPECT_EQ(schema.GetText("LE").Std(), "Leder");
  EXPECT_EQ(schema.GetKey("ohne").Std(), "");
  t_KVRRXSSL row;
  const void* extra = schema.FindExtra(Key("LE", 50).c_str(), 0);
  ASSERT_NE(extra, nullptr);
  std::memcpy(&row, extra, sizeof row);
  EXPECT_EQ(row.XSSL_LNR, 3);
  c_kxgPolsterArtenList arten;
  EXPECT_EQ(arten.Count(), 1u);
  c_kxgKVRRXSSL_List alle(0);
  EXPECT_EQ(alle.Count(), 3u);
}

TEST_F(TableListTest, VehicleGroupsPerKind) {
  Exec("INSERT INTO KVRRKFFG (KFFG_FG_KUERZEL, KFFG_BENN) VALUES ('KL', 'Kleinwagen')");
  Exec("INSERT INTO KVRRKFFG (KFFG_FG_KUERZEL, KFFG_BENN) VALUES ('MI', 'Mittelklasse')");
  // Offered for kind 1 in two tonnage classes: still one entry.
  for (const char* values : {"'KL', 1, 'L'", "'KL', 1, 'S'", "'MI', 2, 'L'"})
    Exec(std::string("INSERT INTO KVRRKFZZ (KFZZ_FG_KUERZEL, KFZZ_FZA_MA, KFZZ_TOKL) VALUES (") + values + ")");
  c_kxgKVRRKFFG_List all(0);
  EXPECT_EQ(all.Count(), 2u);
  c_kxgKVRRKFFG_List kind1(1);
  ASSERT_EQ(kind1.Count(), 1u);
  EXPECT_EQ(kind1.GetText("KL").Std(), "Kleinwagen");
  c_kxgKVRRKFFG_List kind3(3);
  EXPECT_EQ(kind3.GetState(), RC_OK);
  EXPECT_EQ(kind3.Count(), 0u);
}

TEST_F(TableListTest, RepricingStagesWalk) {
  struct Stage {
    int kind;
    const char* tokl;
    int klasse, ab;
    double pr;
  } stages[] = {{1, "L", 2, 90, -3}, {1, "L", 2, 30, -1}, {1, "S", 2, 60, -2}, {1, "L", 3, 45, -4},
                {2, "L", 2, 10, -5}};
  for (const Stage& s : stages)
    Exec("INSERT INTO KVRRKFDP (KFDP_FZA_MA, KFDP_TOKL, KFDP_LNR_FKL, KFDP_STAGE_AB, KFDP_PR_ABWE) VALUES (" +
         std::to_string(s.kind) + ", '" + s.tokl + "', " + std::to_string(s.klasse) + ", " + std::to_string(s.ab) +
         ", " + std::to_string(s.pr) + ")");
  c_kxgKVRRKFDP_List list;
  ASSERT_EQ(list.Count(), 5u);
  EXPECT_EQ(list.GetTextByNumber("3").Std(), "3");
  t_KVRRKFDP row;
  ASSERT_TRUE(list.Finde(1, "L", 2, &row, true));
  EXPECT_EQ(row.KFDP_STAGE_AB, 30);  // stages rise by their first day
  ASSERT_TRUE(list.Finde(1, "L", 2, &row, false));
  EXPECT_EQ(row.KFDP_STAGE_AB, 90);
  EXPECT_DOUBLE_EQ(row.KFDP_PR_ABWE, -3);
  EXPECT_FALSE(list.Finde(1, "L", 2, &row, false));
  EXPECT_FALSE(list.Finde(1, "X", 2, &row, true));
}

TEST_F(TableListTest, StockDayClassSearches) {
  struct Klasse {
    int kind, lnr;
    double unt;
    const char* benn;
    const char* tokl;
  } classes[] = {{1, 1, 0, "bis 10000", "L"}, {1, 2, 10000, "ab 10000", "L"}, {1, 1, 500, "bis 20000", "S"},
                 {2, 1, 100, "bis 10000", "L"}};
  for (const Klasse& k : classes)
    Exec("INSERT INTO KVRRKFFZ (KFFZ_FZA_MA, KFFZ_LNR_FKL, KFFZ_UNT_LIMIT, KFFZ_OBE_LIMIT, KFFZ_BENN, KFFZ_TOKL) "
         "VALUES (" + std::to_string(k.kind) + ", " + std::to_string(k.lnr) + ", " + std::to_string(k.unt) +
         ", 0, '" + k.benn + "', '" + k.tokl + "')");
  c_International german(LANGUAGE_GERMAN);
  c_International* const before = cv2_pInternational;
  cv2_pInternational = &german;
  c_kxgKVRRKFFZ_List list;
  ASSERT_EQ(list.Count(), 4u);

  // Kind 1, tonnage class "l" by the locale: the two classes of "L" in list order.
  String text;
  t_KVRRKFFZ row;
  ASSERT_TRUE(list.FindByKindAndText(&text, 1, "l", &row, true));
  EXPECT_EQ(text.Std(), "bis 10000");
  ASSERT_TRUE(list.FindByKindAndText(&text, 1, "l", &row, false));
  EXPECT_EQ(text.Std(), "ab 10000");
  EXPECT_DOUBLE_EQ(row.KFFZ_UNT_LIMIT, 10000);
  EXPECT_FALSE(list.FindByKindAndText(&text, 1, "l", &row, false));

  struct Case {
    const char* id;
    const char* name;
    int kind;
    const char* tokl;
    char klasse;
  } cases[] = {{"exact", "bis 10000", 1, "L", 1}, {"by the locale", "BIS 10000", 1, "l", 1},
               {"other class", "ab 10000", 1, "L", 2}, {"other tonnage", "bis 20000", 1, "S", 1},
               {"wrong kind", "ab 10000", 2, "L", 0},   {"unknown", "bis 5000", 1, "L", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(list.FindeKlasse(c.name, static_cast<std::int8_t>(c.kind), c.tokl), c.klasse) << c.id;

  list.GetBenn(&text, 1, "S", 1);
  EXPECT_EQ(text.Std(), "bis 20000");
  list.GetBenn(&text, 1, "s", 1);  // the tonnage class byte for byte
  EXPECT_EQ(text.Std(), "");
  list.GetBenn(&text, 2, "L", 2);
  EXPECT_EQ(text.Std(), "");
  cv2_pInternational = before;
}

}  // namespace
