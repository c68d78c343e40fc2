// The release-step migration of imported cases (both backends): old-release
// cases built here from the column rules and key conversions, brought to
// the database's data version; conversions whose table cannot be read mark
// nothing; the E-code conversion; the import refuses a case that cannot be
// migrated; a bounded fuzz run of the migration over random case trees.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "casestore/gz_alloc.h"
#include "exchange/c_ecode_migration.h"
#include "exchange/qef.h"
#include "exchange/qef_mig_conv.h"
#include "exchange/qef_migration.h"
#include "exchange/qef_updmig_worker.h"
#include "tables/kvrrhhst.h"
#include "tables/kvrrhtuc.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrmsfa.h"
#include "tables/kvrrmsut.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrktvl.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrkana.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkali.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrxstu.h"
#include "tables/tab_schema.h"
#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "tests/casestore/gz_testdb.h"

namespace {

// A row of the key conversion table: kind, release, old and new key.
struct Conversion {
  char kind;
  int year, month;
  int fzaOld, hstOld, htOld, utOld, refOld, av1;
  int fzaNew, hstNew, htNew, utNew, refNew, av2, avNew;
  int utvOld = 0, utvNew = 0;
  const char* containerOld = "";
  const char* containerNew = "";
};

class QefMigrationTest : public CaseStoreTest {
 protected:
  void SetUp() override {
    CaseStoreTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(tab_CreateSchema(db_, "reference"), RC_OK);
    cv2_lDbIdCd1 = db_;
    c_ECODE_Migration_Instance().ReleaseData();
  }
  void TearDown() override {
    c_ECODE_Migration_Instance().ReleaseData();
    cv2_lDbIdCd1 = -1;
    CaseStoreTest::TearDown();
  }

  void Add(const Conversion& c) {
    t_KVRRXSTU r;
    (void)sql_KVRRXSTU_Init(&r);
    r.XSTU_SCHL_ART_A[0] = c.kind;
    r.XSTU_JAHR_CD = static_cast<std::int16_t>(c.year);
    r.XSTU_MONAT_CD = static_cast<std::int8_t>(c.month);
    r.XSTU_FZA_ALT = static_cast<std::int8_t>(c.fzaOld);
    r.XSTU_HST_ALT = static_cast<std::int16_t>(c.hstOld);
    r.XSTU_HT_ALT = static_cast<std::int16_t>(c.htOld);
    r.XSTU_UT_ALT = static_cast<std::int16_t>(c.utOld);
    r.XSTU_UT_REF_TXA = static_cast<std::int16_t>(c.refOld);
    r.XSTU_AV_1 = c.av1;
    r.XSTU_FZA_NEU = static_cast<std::int8_t>(c.fzaNew);
    r.XSTU_HST_NEU = static_cast<std::int16_t>(c.hstNew);
    r.XSTU_HT_NEU = static_cast<std::int16_t>(c.htNew);
    r.XSTU_UT_NEU = static_cast<std::int16_t>(c.utNew);
    r.XSTU_UT_REF_TXN = static_cast<std::int16_t>(c.refNew);
    r.XSTU_AV_2 = c.av2;
    r.XSTU_AV_NEU = c.avNew;
    r.XSTU_UTV_ALT = static_cast<std::int16_t>(c.utvOld);
    r.XSTU_UTV_NEU = static_cast<std::int16_t>(c.utvNew);
    std::strcpy(r.XSTU_ASCHL_ALT, c.containerOld);
    std::strcpy(r.XSTU_ASCHL_NEU, c.containerNew);
    ASSERT_EQ(sql_KVRRXSTU_Insert(db_, &r), RC_OK);
  }

  // A case with one row in every table, at data version `version`.
  static t_NdKVRRKAKT* Case(std::int16_t version, const char* country = "D  ") {
    t_NdKVRRKAKT* tree = gz_test::FullTree("M1", 3);
    tree->pData->KAKT_LNR_AZ_UPD = version;
    std::strcpy(tree->pData->KAKT_LKZ, country);
    return tree;
  }
  template <class T>
  static T& Row(t_NdKVRRKAKT* tree, std::uint16_t head) {
    return *static_cast<T*>(tree->pHeads[head]->pData);
  }
  // The list `head` made of copies of its first row, changed by `set`.
  template <class T, class Set>
  static void Rows(t_NdKVRRKAKT* tree, std::uint16_t head, int count, Set set) {
    const T first = Row<T>(tree, head);
    gz_AZDelList(tree, head, 0);
    for (int i = 0; i < count; ++i) {
      T row = first;
      set(row, i);
      ASSERT_NE(gz_AZAppend(tree, head, &row), nullptr);
    }
  }
  template <class T>
  static std::vector<T> List(t_NdKVRRKAKT* tree, std::uint16_t head) {
    std::vector<T> rows;
    for (t_NdKVRRTab* n = tree->pHeads[head]; n; n = n->pNext) rows.push_back(*static_cast<T*>(n->pData));
    return rows;
  }
};

}  // namespace

TEST_F(QefMigrationTest, TyreCodesAreFoundWhateverTheOrderOfTheTable) {
  // Ten codes delivered in an order that is not the comparison's (the
  // search finds the first, the last and every one between); one tyre row
  // holds a code the table does not know, one was entered by hand.
  for (int code : {90, 10, 50, 30, 70, 20, 100, 40, 80, 60})
    Add({'R', 2003, 3, 0, 0, 0, 0, 0, code, 0, 0, 0, 0, 0, code + 1000, 0});
  t_NdKVRRKAKT* tree = Case(4104);
  Rows<t_KVRRKARE>(tree, GZ_KVRRKARE, 5, [](t_KVRRKARE& r, int i) {
    static const int codes[] = {10, 100, 55, 60, 20};
    r.KARE_MREI_LNR = codes[i];
    std::strcpy(r.KARE_KZ_REI_M, i == 4 ? "M" : "A");
  });
  qef_mig_reif reif;
  ASSERT_EQ(reif.Migrate(tree), RC_OK);
  std::vector<int> codes;
  for (const t_KVRRKARE& r : List<t_KVRRKARE>(tree, GZ_KVRRKARE)) codes.push_back(r.KARE_MREI_LNR);
  EXPECT_EQ(codes, (std::vector<int>{1010, 1100, 55, 1060, 20}));
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4120);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, AConversionWhoseTableCannotBeReadMarksNothingAndIsTriedAgain) {
  Add({'R', 2003, 3, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 11, 0});
  t_NdKVRRKAKT* tree = Case(4104);
  Row<t_KVRRKARE>(tree, GZ_KVRRKARE).KARE_MREI_LNR = 10;
  std::strcpy(Row<t_KVRRKARE>(tree, GZ_KVRRKARE).KARE_KZ_REI_M, "A");
  Exec(db_, "ALTER TABLE KVRRXSTU RENAME TO XSTU_AWAY");
  qef_mig_reif reif;
  EXPECT_NE(reif.Migrate(tree), RC_OK);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4104);
  EXPECT_EQ(Row<t_KVRRKARE>(tree, GZ_KVRRKARE).KARE_MREI_LNR, 10);
  // The whole run stops there: the case keeps its version.
  qef_Migration run(4204, "D  ");
  EXPECT_NE(run.Run(tree), RC_OK);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4104);
  Exec(db_, "ALTER TABLE XSTU_AWAY RENAME TO KVRRXSTU");
  ASSERT_EQ(reif.Migrate(tree), RC_OK);
  EXPECT_EQ(Row<t_KVRRKARE>(tree, GZ_KVRRKARE).KARE_MREI_LNR, 11);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, MarketTypesWithAndWithoutTheBuildYear) {
  // The migration to release 4328 searches with the build year and takes the new one; without a
  // row of the case's year the row of year 0 serves.
  Add({'M', 2008, 6, 1, 5, 10, 0, 3, 2004, 2, 0, 11, 0, 4, 0, 2005});
  Add({'M', 2008, 6, 1, 5, 10, 0, 3, 0, 2, 0, 12, 0, 6, 0, 1999});
  struct YearCase {
    std::int16_t year;
    std::int16_t mainType, reference, yearAfter;
  };
  for (const YearCase& y : {YearCase{2004, 11, 4, 2005}, YearCase{2001, 12, 6, 1999}}) {
    t_NdKVRRKAKT* tree = Case(4310);
    auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
    kafh.KAFH_FZA_MA = 1;
    kafh.KAFH_HST = 5;
    kafh.KAFH_HT_MA = 10;
    kafh.KAFH_UT_REF_TX = 3;
    kafh.KAFH_BJ = y.year;
    Row<t_KVRRKAHA>(tree, GZ_KVRRKAHA).KAHA_FZA_MA_2_ind = 0;
    Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE).KAVE_FZA_MA_2_ind = -1;
    Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE).KAVE_FZA_MA_2 = 9;
    qef_mig_htut_fza_ma market(4328);
    ASSERT_EQ(market.Migrate(tree), RC_OK);
    EXPECT_EQ(kafh.KAFH_FZA_MA, 2) << y.year;
    EXPECT_EQ(kafh.KAFH_FZA_MA_2, 2);
    EXPECT_EQ(kafh.KAFH_HT_MA, y.mainType);
    EXPECT_EQ(kafh.KAFH_HT_MA_2, y.mainType);
    EXPECT_EQ(kafh.KAFH_UT_REF_TX, y.reference);
    EXPECT_EQ(kafh.KAFH_BJ, y.yearAfter);
    EXPECT_EQ(Row<t_KVRRKAHA>(tree, GZ_KVRRKAHA).KAHA_FZA_MA_2, 2);
    EXPECT_EQ(Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE).KAVE_FZA_MA_2, 9);  // NULL stays
    EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4328);
    gz_AZDelAZMemNode(tree, 0);
  }
}

TEST_F(QefMigrationTest, EquipmentCodesConvertedAndDuplicatesRemoved) {
  // Main type 7 of the logic is used for the key; code 3 has a row of main
  // type 0 only; 4 would become 0 and stays.
  Add({'A', 0, 0, 1, 5, 7, 0, 0, 1, 0, 0, 0, 0, 0, 5, 0});
  Add({'A', 0, 0, 1, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 7, 0});
  Add({'A', 0, 0, 1, 5, 7, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0});
  Add({'A', 0, 0, 1, 5, 7, 0, 0, 9, 0, 0, 0, 0, 0, 5, 0});
  t_NdKVRRKAKT* tree = Case(4000);
  auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  kafh.KAFH_FZA = 1;
  kafh.KAFH_HST = 5;
  kafh.KAFH_HT = 2;
  kafh.KAFH_HT_LOGIK = 7;
  kafh.KAFH_AV_MOTOR = 3;
  kafh.KAFH_AV_SOMO = 4;
  Rows<t_KVRRKAAV>(tree, GZ_KVRRKAAV, 5, [](t_KVRRKAAV& r, int i) {
    static const int codes[] = {1, 3, 9, 0, 8};
    r.KAAV_AV = codes[i];
  });
  qef_mig_av av;
  ASSERT_EQ(av.Migrate(tree), RC_OK);
  std::vector<int> codes;
  for (const t_KVRRKAAV& r : List<t_KVRRKAAV>(tree, GZ_KVRRKAAV)) codes.push_back(r.KAAV_AV);
  EXPECT_EQ(codes, (std::vector<int>{5, 7, 0, 8}));  // the second 5 went
  EXPECT_EQ(kafh.KAFH_AV_MOTOR, 7);
  EXPECT_EQ(kafh.KAFH_AV_SOMO, 4);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, MainAndSubTypesOfVehicleLogicAndRepairList) {
  Add({'K', 2004, 3, 1, 5, 10, 2, 0, 0, 1, 5, 20, 4, 0, 0, 0});
  Add({'K', 2004, 3, 1, 5, 11, 1, 0, 0, 1, 5, 21, 3, 0, 0, 0});
  t_NdKVRRKAKT* tree = Case(4127);
  auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  kafh.KAFH_FZA = 1;
  kafh.KAFH_HST = 5;
  kafh.KAFH_HT = 10;
  kafh.KAFH_UT = 2;
  kafh.KAFH_HT_LOGIK = 11;
  kafh.KAFH_UT_LOGIK = 1;
  auto& kali = Row<t_KVRRKALI>(tree, GZ_KVRRKALI);
  kali.KALI_FZA = 1;
  kali.KALI_HST = 5;
  kali.KALI_HT = 10;
  kali.KALI_UT = 2;
  qef_mig_htut types(4128);
  ASSERT_EQ(types.Migrate(tree), RC_OK);
  EXPECT_EQ(kafh.KAFH_HT, 20);
  EXPECT_EQ(kafh.KAFH_UT, 4);
  EXPECT_EQ(kafh.KAFH_HT_LOGIK, 21);
  EXPECT_EQ(kafh.KAFH_UT_LOGIK, 3);
  EXPECT_EQ(kali.KALI_HT, 20);
  EXPECT_EQ(kali.KALI_UT, 4);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4128);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, ECodeChainsAndContainerCodes) {
  c_ECODE_Migration& m = c_ECODE_Migration_Instance();
  // A to B in 2009, B to C in 2010; a row of 2008 from C is of an edition
  // before the key arrived at C and is not applied.
  Add({'G', 2008, 1, 1, 3, 3, 3, 0, 0, 1, 9, 9, 9, 0, 0, 0, 3, 9});
  Add({'G', 2009, 1, 1, 1, 1, 1, 0, 0, 1, 2, 2, 2, 0, 0, 0, 1, 2});
  Add({'G', 2010, 1, 1, 2, 2, 2, 0, 0, 1, 3, 3, 3, 0, 0, 0, 2, 3});
  struct Chain {
    std::string in, out;
  };
  for (const Chain& c : {Chain{"010010010010001", "010030030030003"}, Chain{"010020020020002", "010030030030003"},
                         Chain{"050060070080009", "050060070080009"}, Chain{"", ""}, Chain{"12345", "123450000000000"}}) {
    std::string code = c.in;
    EXPECT_EQ(m.MigrateECode(&code), RC_OK);
    EXPECT_EQ(code, c.out) << c.in;
  }
  // Container codes: the pair search converts number 123 to 456 with the
  // type; the variant is confirmed by the variant table.
  Add({'C', 0, 0, 1, 5, 10, 2, 0, 0, 1, 6, 11, 3, 0, 0, 0, 0, 0, "123", "456"});
  t_KVRRHTUC htuc;
  (void)sql_KVRRHTUC_Init(&htuc);
  htuc.HTUC_FZA = 1;
  htuc.HTUC_HST = 6;
  htuc.HTUC_HT = 11;
  htuc.HTUC_UT = 3;
  htuc.HTUC_UTV = 7;
  std::strcpy(htuc.HTUC_UTV_CNR, "456");
  ASSERT_EQ(sql_KVRRHTUC_Insert(db_, &htuc), RC_OK);
  struct Pair {
    std::string code, container, codeOut, containerOut;
  };
  for (const Pair& p : {Pair{"010050100020007", "DE123", "010060110030007", "DE456"},
                        Pair{"010050100020008", "DE123", "010060110030000", "DE456"},  // variant not confirmed
                        Pair{"010070100020007", "7", "010070100020007", "007"},
                        Pair{"010070100020007", "12", "010070100020007", "012"},
                        Pair{"010070100020007", "1234", "010070100020007", "123"},
                        Pair{"", "DE123", "", "DE123"}}) {
    std::string code = p.code, container = p.container;
    EXPECT_EQ(m.MigrateECodeCON(&code, &container), RC_OK);
    EXPECT_EQ(code, p.codeOut) << p.code << " " << p.container;
    EXPECT_EQ(container, p.containerOut) << p.code << " " << p.container;
  }
}

TEST_F(QefMigrationTest, OldReleaseCasesReachTheDatabaseVersion) {
  Add({'G', 2012, 1, 1, 5, 10, 2, 0, 0, 1, 6, 11, 3, 0, 0, 0, 7, 8});
  Add({'G', 2012, 1, 1, 5, 20, 4, 0, 0, 1, 6, 21, 5, 0, 0, 0, 7, 9});
  // One case per old release, each with what its steps must change.
  struct Fixture {
    const char* name;
    std::int16_t version, target;
    const char* country;
    const char* installation;
    void (*prepare)(t_NdKVRRKAKT*);
    void (*check)(t_NdKVRRKAKT*);
    std::int16_t versionAfter;
  };
  static const auto kafhOf = [](t_NdKVRRKAKT* t) -> t_KVRRKAFH& { return Row<t_KVRRKAFH>(t, GZ_KVRRKAFH); };
  const Fixture fixtures[] = {
      {"same release: only the steps of every case", 4413, 4413, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(kafhOf(t).KAFH_FZ_IDENT, "wdb1234");
         std::strcpy(Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_KZ_REI_M, "A");
         Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_MREI_LNR = 77;
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_STREQ(kafhOf(t).KAFH_FZ_IDENT, "WDB1234");
         EXPECT_EQ(Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_MREI_LNR, 77);
       },
       4413},
      {"4101: make 574 renumbered", 4100, 4101, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         kafhOf(t).KAFH_HST = 574;
         Row<t_KVRRKALI>(t, GZ_KVRRKALI).KALI_HST = 574;
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_EQ(kafhOf(t).KAFH_HST, 570);
         EXPECT_EQ(Row<t_KVRRKALI>(t, GZ_KVRRKALI).KALI_HST, 570);
       },
       4101},
      {"4125: keepers' language by the installation, repair rows, file rows", 4124, 4125, "F  ", "F  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(t->pData->KAKT_SPR, "F  ");
         std::strcpy(Row<t_KVRRKAHA>(t, GZ_KVRRKAHA).KAHA_ISO_SPR, "xx");
         std::strcpy(Row<t_KVRRKTVL>(t, GZ_KVRRKTVL).KTVL_AZ, "ALT");
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_STREQ(Row<t_KVRRKAHA>(t, GZ_KVRRKAHA).KAHA_ISO_SPR, "fr");
         EXPECT_STREQ(Row<t_KVRRKADV>(t, GZ_KVRRKADV).KADV_KZ_ART, "T");
         EXPECT_STREQ(Row<t_KVRRKTVL>(t, GZ_KVRRKTVL).KTVL_AZ, "M1");
         EXPECT_EQ(Row<t_KVRRKAIS>(t, GZ_KVRRKAIS).KAIS_OPT_VEKTOR, 0);  // no options row
       },
       4124},
      {"4210: picture sizes from their descriptions, market situation, master numbers", 4205, 4210, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(Row<t_KVRRKTVI>(t, GZ_KVRRKTVI).KTVI_BESCHR, "Bild [1.234 Bytes]");
         std::strcpy(Row<t_KVRRKTVI>(t, GZ_KVRRKTVI).KTVI_PFAD, "c:[x]");
         std::strcpy(Row<t_KVRRKAFZ>(t, GZ_KVRRKAFZ).KAFZ_KF_KUERZEL, "12");
         std::strcpy(Row<t_KVRRKANA>(t, GZ_KVRRKANA).KANA_KVR_STAMM, "X");
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_STREQ(Row<t_KVRRKTVI>(t, GZ_KVRRKTVI).KTVI_BESCHR, "Bild ");
         EXPECT_EQ(std::int32_t{Row<t_KVRRKTVI>(t, GZ_KVRRKTVI).KTVI_ANZ_BYTE_A}, 1234);
         EXPECT_STREQ(Row<t_KVRRKTVI>(t, GZ_KVRRKTVI).KTVI_PFAD, "c:");
         EXPECT_EQ(double{Row<t_KVRRKAFZ>(t, GZ_KVRRKAFZ).KAFZ_MARKTLAGE}, 12.0);
         EXPECT_STREQ(Row<t_KVRRKANA>(t, GZ_KVRRKANA).KANA_KVR_STAMM, "STAMM01");
       },
       4205},
      {"4201 and 4203 only in Italian installations", 4200, 4202, "D  ", "I  ",
       [](t_NdKVRRKAKT* t) {
         kafhOf(t).KAFH_FZA = 1;
         kafhOf(t).KAFH_HST = 650;
         kafhOf(t).KAFH_HT = 58;
         kafhOf(t).KAFH_UT = 21;
         std::strcpy(Row<t_KVRRKAFZ>(t, GZ_KVRRKAFZ).KAFZ_KZ_RWE_M, "X");
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_EQ(kafhOf(t).KAFH_UT, 8);
         EXPECT_STREQ(Row<t_KVRRKAFZ>(t, GZ_KVRRKAFZ).KAFZ_KZ_RWE_M, "A");
       },
       4200},
      {"4201 skipped elsewhere", 4200, 4202, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         kafhOf(t).KAFH_FZA = 1;
         kafhOf(t).KAFH_HST = 650;
         kafhOf(t).KAFH_HT = 58;
         kafhOf(t).KAFH_UT = 21;
       },
       [](t_NdKVRRKAKT* t) { EXPECT_EQ(kafhOf(t).KAFH_UT, 21); }, 4200},
      {"French case at 4410: market steps and the tyre rule", 4410, 4413, "F  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_KZ_REI_M, "A");
         Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_MREI_LNR = 77;
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_STREQ(Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_KZ_REI_M, "M");
         EXPECT_EQ(Row<t_KVRRKARE>(t, GZ_KVRRKARE).KARE_MREI_LNR, -1);
       },
       4413},
      {"paint kinds of makes 60 and 905", 4340, 4401, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         kafhOf(t).KAFH_HST = 905;
         std::strcpy(kafhOf(t).KAFH_LACKART, "14");
       },
       [](t_NdKVRRKAKT* t) { EXPECT_STREQ(kafhOf(t).KAFH_LACKART, "30"); }, 4340},
      {"E-codes of 14 characters stay", 4421, 4422, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_UQ, "01005010002000");
         std::strcpy(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_FI, "01005010002000");
         kafhOf(t).KAFH_HST = 44;
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_EQ(kafhOf(t).KAFH_HST, 44);
         EXPECT_STREQ(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_UQ, "01005010002000");
       },
       4421},
      {"E-codes of the case converted into vehicle, remarks and replacement types", 4421, 4422, "D  ", "D  ",
       [](t_NdKVRRKAKT* t) {
         std::strcpy(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_UQ, "010050100020007");
         std::strcpy(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_FI, "010050100020007");
         Rows<t_KVRRKABE>(t, GZ_KVRRKABE, 2, [](t_KVRRKABE& r, int i) { r.KABE_LNR = static_cast<std::int16_t>(3 + i); });
         auto& kais = Row<t_KVRRKAIS>(t, GZ_KVRRKAIS);
         kais.KAIS_HT_ERSATZ = 20;
         kais.KAIS_UT_ERSATZ = 4;
         kais.KAIS_HT_ERSATZ_ind = kais.KAIS_UT_ERSATZ_ind = 0;
         kafhOf(t).KAFH_UTV = 7;
       },
       [](t_NdKVRRKAKT* t) {
         EXPECT_STREQ(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_UQ, "010060110030008");
         EXPECT_STREQ(Row<t_KVRRKAF2>(t, GZ_KVRRKAF2).KAF2_E_CODE_FI, "010060110030008");
         const auto remarks = List<t_KVRRKABE>(t, GZ_KVRRKABE);
         EXPECT_STREQ(remarks[0].KABE_BEM, "010060110030008");
         EXPECT_STREQ(remarks[1].KABE_BEM, "010060110030008");
         EXPECT_EQ(kafhOf(t).KAFH_FZA, 1);
         EXPECT_EQ(kafhOf(t).KAFH_HST, 6);
         EXPECT_EQ(kafhOf(t).KAFH_HT, 11);
         EXPECT_EQ(kafhOf(t).KAFH_UT, 3);
         EXPECT_EQ(kafhOf(t).KAFH_UTV, 8);
         // (1, 6, 20, 4, 8) is no row's old key: the types stay.
         EXPECT_EQ(Row<t_KVRRKAIS>(t, GZ_KVRRKAIS).KAIS_HT_ERSATZ, 20);
       },
       4421},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    t_NdKVRRKAKT* tree = Case(f.version, f.country);
    f.prepare(tree);
    qef_Migration run(f.target, f.installation);
    EXPECT_EQ(run.Run(tree), RC_OK);
    f.check(tree);
    EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, f.versionAfter);
    gz_AZDelAZMemNode(tree, 0);
  }
  // A release whose rules this program does not carry refuses the case.
  t_NdKVRRKAKT* tree = Case(3900);
  qef_Migration run(4000, "D  ");
  EXPECT_EQ(run.Run(tree), RC_NOTWIRED);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 3900);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, ColumnRules) {
  qef_updmig_worker w;
  t_NdKVRRKAKT* tree = Case(3900);
  // Equipment lists: run twice, a line without "~" gets two, one with two
  // gets one, one with three stays; empty lines go; other blocks stay.
  auto blob = [](t_KVRRKTBA& r, const char* name, const std::string& text) {
    std::strcpy(r.KTBA_NAME, name);
    void* block = ut_AddMallocBlock(text.size() + 1, __FILE__, __LINE__);
    std::memcpy(block, text.c_str(), text.size() + 1);
    r.KTBA_TE.buffer = block;
    r.KTBA_TE.length = static_cast<std::int32_t>(text.size());
    r.KTBA_TE.mode = BLOB_MEMORY;
    r.KTBA_TE.pieces = 1;
  };
  Rows<t_KVRRKTBA>(tree, GZ_KVRRKTBA, 2, [&](t_KVRRKTBA& r, int i) {
    blob(r, i == 0 ? "KSL_SONDER_G" : "NOTIZ", "a\n~b~\n\n~c~d~\n");
  });
  w.TildeEquipmentLists(tree);
  w.TildeEquipmentLists(tree);
  auto text = [](const t_KVRRKTBA& r) {
    return std::string(static_cast<const char*>(r.KTBA_TE.buffer), static_cast<std::size_t>(r.KTBA_TE.length));
  };
  const auto blocks = List<t_KVRRKTBA>(tree, GZ_KVRRKTBA);
  EXPECT_EQ(text(blocks[0]), "~~a\n~~b~\n~c~d~");
  EXPECT_EQ(text(blocks[1]), "a\n~b~\n\n~c~d~\n");

  // Three keepers of a German case are all marked; 4306 renames the sums of
  // a French case from "5", never from "3".
  Rows<t_KVRRKAHA>(tree, GZ_KVRRKAHA, 3, [](t_KVRRKAHA& r, int) { std::strcpy(r.KAHA_KZ_GFAE_RP, "X"); });
  w.Step4000(tree);
  for (const t_KVRRKAHA& r : List<t_KVRRKAHA>(tree, GZ_KVRRKAHA)) EXPECT_STREQ(r.KAHA_KZ_GFAE_RP, "J");
  std::strcpy(tree->pData->KAKT_LKZ, "F  ");
  Rows<t_KVRRKADK>(tree, GZ_KVRRKADK, 3, [](t_KVRRKADK& r, int i) {
    static const char* names[] = {"AL_SUM5_2_TXT_O", "AL_SUM3_2_TXT_O", "AL_ZE_PREIS5_1"};
    std::strcpy(r.KADK_FELD_3, names[i]);
  });
  w.Step4306(tree);
  std::vector<std::string> names;
  for (const t_KVRRKADK& r : List<t_KVRRKADK>(tree, GZ_KVRRKADK)) names.push_back(r.KADK_FELD_3);
  EXPECT_EQ(names, (std::vector<std::string>{"AL_SUM60_2_TXT_O", "AL_SUM3_2_TXT_O", "AL_ZE_PREIS60_1"}));
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, ImportRefusesACaseItCannotMigrate) {
  // A case written at 3900: the import reports it and stores nothing.
  t_NdKVRRKAKT* tree = gz_test::FullTree("OLD1", 4);
  tree->pData->KAKT_LNR_AZ_UPD = 3900;
  std::string text;
  ASSERT_EQ(qef_CaseToMemText(tree, &text), RC_OK);
  gz_AZDelAZMemNode(tree, 0);
  Qef_Klasse q;
  EXPECT_EQ(q.qef_ImportTextToDb(text.data(), static_cast<std::int32_t>(text.size()), false, true), RC_NOTWIRED);
  ASSERT_EQ(q.FailedCases().size(), 1u);
  EXPECT_EQ(q.FailedCases()[0].second, RC_NOTWIRED);
  EXPECT_EQ(Count(db_, "SELECT count(*) FROM KVRRKAKT"), 0);
}

TEST_F(QefMigrationTest, FuzzRunOverRandomCases) {
  // Random trees at every release the run knows, in every country: the
  // run never faults and never raises a case beyond its target.
  static const std::int16_t kVersions[] = {3900, 4000, 4100, 4101, 4126, 4127, 4200, 4204, 4305, 4328,
                                           4340, 4401, 4404, 4408, 4410, 4413, 4420, 4421, 4422};
  static const char* kCountries[] = {"D  ", "F  ", "I  ", "A  ", "E  "};
  std::mt19937 rng(815);
  qef_Migration italian(4422, "I  "), german(4422, "D  ");
  for (int round = 0; round < 200; ++round) {
    t_NdKVRRKAKT* tree = gz_test::FullTree("Z", static_cast<int>(rng() % 10000));
    tree->pData->KAKT_LNR_AZ_UPD = kVersions[rng() % (sizeof kVersions / sizeof *kVersions)];
    std::strcpy(tree->pData->KAKT_LKZ, kCountries[rng() % 5]);
    (void)(round % 2 ? italian : german).Run(tree);
    EXPECT_LE(tree->pData->KAKT_LNR_AZ_UPD, 4422);
    gz_AZDelAZMemNode(tree, 0);
  }
}

TEST_F(QefMigrationTest, PaintMaterialTildesAndFlatRateVariables) {
  qef_updmig_worker w;
  // Printout variables: (block, name, value) rows of the calculation.
  auto variables = [](t_NdKVRRKAKT* tree, std::vector<std::tuple<char, const char*, const char*>> rows) {
    Rows<t_KVRRKADK>(tree, GZ_KVRRKADK, static_cast<int>(rows.size()), [&](t_KVRRKADK& r, int i) {
      r.KADK_BLOCK = static_cast<std::int8_t>(std::get<0>(rows[i]));
      std::strcpy(r.KADK_FELD_3, std::get<1>(rows[i]));
      std::strcpy(r.KADK_FELD_4, std::get<2>(rows[i]));
      r.KADK_FELD_3_ind = r.KADK_FELD_4_ind = 0;
      r.KADK_ZEILE = static_cast<std::int16_t>(i);
    });
  };
  auto values = [](t_NdKVRRKAKT* tree) {
    std::vector<std::string> out;
    for (const t_KVRRKADK& r : List<t_KVRRKADK>(tree, GZ_KVRRKADK)) out.push_back(r.KADK_FELD_4);
    return out;
  };
  for (std::int8_t status : {4, 3}) {
    t_NdKVRRKAKT* tree = Case(4402);
    Row<t_KVRRKAIS>(tree, GZ_KVRRKAIS).KAIS_STATUS_YQ = status;
    std::strcpy(Row<t_KVRRKAIS>(tree, GZ_KVRRKAIS).KAIS_KZ_KALK_AR, "S");
    variables(tree, {{'b', "IST_LCK_LST", "J"},
                     {'c', "LL_SUM_MAT4", "2x 3 l"},
                     {'c', "LL_SUM_MAT6", "3 lx"},
                     {'c', "LL_SUM_MAT8", "x1 2"},
                     {'c', "LL_PAUSCHAL_M", "J"},
                     {'c', "LL_SUM_MAT1", "10,00"},
                     {'c', "LM_MAT_PROZ", " 5 "},
                     {'c', "LL_SUM_MAT2", "a[1]b"}});
    w.MigrateTildeforP92(tree);
    const std::vector<std::string> expected =
        status == 4 ? std::vector<std::string>{"J", "2x~  3 l", "3 lx~ ", "x1 2", "J", "10,00~ ", " 5 ", "a~b~ "}
                    : std::vector<std::string>{"J", "2x 3 l", "3 lx", "x1 2", "J", "10,00", " 5 ", "a[1]b"};
    EXPECT_EQ(values(tree), expected) << int{status};
    EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4403);
    gz_AZDelAZMemNode(tree, 0);
  }

  // Only the "_G" sum: its flat rate and the text after it; the paint
  // prices go into remark 13.
  t_NdKVRRKAKT* tree = Case(4406);
  variables(tree, {{'c', "AL_SUM60_2_TXT_G", "Pauschal~  Lack~120,00"}, {'c', "X", "1"}});
  auto& kafl = Row<t_KVRRKAFL>(tree, GZ_KVRRKAFL);
  kafl.KAFL_LM_TEI_ind = kafl.KAFL_LM_ROH_ind = kafl.KAFL_LM_EINHEIT_ind = kafl.KAFL_LM_STUNDE_ind = -1;
  kafl.KAFL_LMW_TEI = 12.5;
  kafl.KAFL_LMW_TEI_ind = 0;
  kafl.KAFL_LMW_TEI_PR_ind = kafl.KAFL_LMW_ROH_ind = -1;
  kafl.KAFL_LMW_ROH_PR = 3;
  kafl.KAFL_LMW_ROH_PR_ind = 0;
  Rows<t_KVRRKABE>(tree, GZ_KVRRKABE, 1, [](t_KVRRKABE& r, int) { r.KABE_LNR = 2; });
  w.PriceRemark(tree);
  const auto rows = List<t_KVRRKADK>(tree, GZ_KVRRKADK);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_STREQ(rows[2].KADK_FELD_3, "AL_SUM_PAUS_PR_G");
  EXPECT_EQ(rows[2].KADK_KZ_TYP, 3);
  EXPECT_EQ(rows[2].KADK_ZEILE, 2);
  EXPECT_STREQ(rows[2].KADK_FELD_4, "120,00");
  EXPECT_STREQ(rows[3].KADK_FELD_3, "AL_SUM_PAUS_T");
  EXPECT_EQ(rows[3].KADK_KZ_TYP, 0);
  EXPECT_EQ(rows[3].KADK_ZEILE, 3);
  EXPECT_STREQ(rows[3].KADK_FELD_4, "Lack");
  const auto remarks = List<t_KVRRKABE>(tree, GZ_KVRRKABE);
  ASSERT_EQ(remarks.size(), 2u);
  EXPECT_EQ(remarks[1].KABE_LNR, 13);
  EXPECT_STREQ(remarks[1].KABE_BEM, "12.50|||3.00");
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, MarketTypesOfTheCommercialKindAndTheRenumberedMake) {
  t_KVRRMSFA msfa;
  (void)sql_KVRRMSFA_Init(&msfa);
  msfa.MSFA_FZA_MA = 6;
  std::strcpy(msfa.MSFA_BENN, "Transporter");
  ASSERT_EQ(sql_KVRRMSFA_Insert(db_, &msfa), RC_OK);
  t_KVRRHHST hhst;
  (void)sql_KVRRHHST_Init(&hhst);
  hhst.HHST_HST = 344;
  std::strcpy(hhst.HHST_BENN, "Neue Marke");
  ASSERT_EQ(sql_KVRRHHST_Insert(db_, &hhst), RC_OK);
  Add({'M', 2008, 11, 2, 5, 10, 0, 3, 0, 6, 5, 11, 0, 4, 0, 0});
  Add({'M', 2007, 10, 4, 345, 10, 0, 3, 0, 4, 345, 12, 0, 5, 0, 0});

  // Release 4330: kind 2 became 6, the case's value factor is marked, the second
  // market type follows, the kind's name is written.
  t_NdKVRRKAKT* tree = Case(4328);
  auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  kafh.KAFH_FZA_MA = 2;
  kafh.KAFH_HST = 5;
  kafh.KAFH_HT_MA = 10;
  kafh.KAFH_UT_REF_TX = 3;
  std::strcpy(Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB).KAIB_KZ_WF_INI, "A");
  qef_Migration run(4330, "D  ");
  ASSERT_EQ(run.Run(tree), RC_OK);
  EXPECT_EQ(kafh.KAFH_FZA_MA, 6);
  EXPECT_EQ(kafh.KAFH_HT_MA, 11);
  EXPECT_EQ(kafh.KAFH_UT_REF_TX, 4);
  EXPECT_EQ(kafh.KAFH_FZA_MA_2, 6);
  EXPECT_EQ(kafh.KAFH_HT_MA_2, 11);
  EXPECT_STREQ(kafh.KAFH_FZA_MA_BEN, "Transporter");
  EXPECT_STREQ(Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB).KAIB_KZ_WF_INI, "M");
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4330);
  gz_AZDelAZMemNode(tree, 0);

  // Release 4310: make 345 of kind 4 is make 344 now, with its name.
  tree = Case(4306);
  auto& car = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  car.KAFH_FZA_MA = 4;
  car.KAFH_HST = 345;
  car.KAFH_HT_MA = 10;
  car.KAFH_UT_REF_TX = 3;
  car.KAFH_BJ = 2005;
  qef_Migration step(4310, "D  ");
  ASSERT_EQ(step.Run(tree), RC_OK);
  EXPECT_EQ(car.KAFH_HT_MA, 12);
  EXPECT_EQ(car.KAFH_UT_REF_TX, 5);
  EXPECT_EQ(car.KAFH_HST, 344);
  EXPECT_STREQ(car.KAFH_HST_BENN, "Neue Marke");
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4310);
  gz_AZDelAZMemNode(tree, 0);
}

TEST_F(QefMigrationTest, ModelRangeChangeTakesTypesAndEquipmentCodes) {
  // Model range (5, 10, 100) changed: its types come from the sub-type
  // master, its equipment codes from the conversion rows of 2003/12.
  Add({'X', 0, 0, 5, 10, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Add({'Y', 2003, 12, 5, 10, 100, 0, 0, 1234, 0, 0, 0, 0, 0, 12345, 0});
  t_KVRRMSUT msut;
  (void)sql_KVRRMSUT_Init(&msut);
  msut.MSUT_FZA_MA = 5;
  msut.MSUT_HST = 10;
  msut.MSUT_HT_MA = 100;
  msut.MSUT_UT_REF_TX = 3;
  msut.MSUT_FZA = 1;
  msut.MSUT_HT = 7;
  msut.MSUT_UT = 8;
  msut.MSUT_HT_LOGIK = 7;
  msut.MSUT_UT_LOGIK = 8;
  msut.MSUT_FZA_ind = msut.MSUT_HT_ind = msut.MSUT_UT_ind = msut.MSUT_HT_LOGIK_ind = msut.MSUT_UT_LOGIK_ind = 0;
  ASSERT_EQ(sql_KVRRMSUT_Insert(db_, &msut), RC_OK);
  t_NdKVRRKAKT* tree = Case(4125);
  auto& kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  kafh.KAFH_FZA_MA = 9;  // the second market type names the range
  kafh.KAFH_FZA_MA_2 = 5;
  kafh.KAFH_HST = 10;
  kafh.KAFH_HT_MA = 1;
  kafh.KAFH_HT_MA_2 = 100;
  kafh.KAFH_UT_REF_TX = 3;
  kafh.KAFH_AV_SOMO = 1234;
  kafh.KAFH_AV_MOTOR = 77;
  Row<t_KVRRKAAV>(tree, GZ_KVRRKAAV).KAAV_AV = 1234;
  qef_Migration run(4126, "D  ");
  ASSERT_EQ(run.Run(tree), RC_OK);
  EXPECT_EQ(kafh.KAFH_FZA, 1);
  EXPECT_EQ(kafh.KAFH_HT, 7);
  EXPECT_EQ(kafh.KAFH_UT, 8);
  EXPECT_EQ(kafh.KAFH_UT_LOGIK, 8);
  EXPECT_EQ(kafh.KAFH_AV_SOMO, 12345);
  EXPECT_EQ(kafh.KAFH_AV_MOTOR, 77);
  EXPECT_EQ(Row<t_KVRRKAAV>(tree, GZ_KVRRKAAV).KAAV_AV, 12345);
  EXPECT_EQ(tree->pData->KAKT_LNR_AZ_UPD, 4126);
  gz_AZDelAZMemNode(tree, 0);
}
