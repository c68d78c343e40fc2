// The order's vehicle, persons and equipment in a kernel run on the repair
// world of the catalogue: the header variables of the prints, the equipment
// list of a vehicle type by build period, and the equipment print lists.
#include <cstring>
#include <string>

#include "casestore/gz_alloc.h"
#include "platform/sql/sql_types.h"
#include "repair/skl_avlogik.h"
#include "repair/skl_dvntext.h"
#include "repair/skl_main.h"
#include "repair/skl_trace.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkais.h"
#include "tests/repair/repair_fixture.h"

namespace {

using Equipment = RepairDb;

template <std::size_t N>
void Put(char (&member)[N], std::int16_t& ind, const char* text) {
  std::snprintf(member, N, "%s", text);
  ind = 0;
}

std::string Avs(const std::vector<t_SklHtbu>& htbu) {
  std::string out;
  for (const t_SklHtbu& h : htbu) out += std::to_string(h.av) + h.sonder + " ";
  return out;
}

TEST_F(Equipment, ListOfATypeTakesTheRowOfTheBuildPeriod) {
  const t_DemoRepairType& t = types_[0];
  std::vector<t_SklHtbu> htbu;
  std::vector<t_SklHtlk> htlk;
  ASSERT_EQ(skl_HtbuUndHtlkLesen(&htbu, &htlk, kDemoRepairKind, t.make, t.mainType, 1, 2000, db_), RC_OK);
  EXPECT_EQ(Avs(htbu), "100S 200X 300X 400V 500X 600S 700X 800S ");
  std::string links;
  for (const t_SklHtlk& l : htlk) links += std::to_string(l.av) + ">" + std::to_string(l.bedAv) + " ";
  EXPECT_EQ(links, "200>500 300>200 300>500 600>700 ");
  ASSERT_EQ(skl_HtbuUndHtlkLesen(&htbu, &htlk, kDemoRepairKind, t.make, t.mainType, 1, kDemoAvPeriodChange, db_),
            RC_OK);
  EXPECT_EQ(htbu.back().sonder, 'X');
  // A sub type without equipment: both lists empty, no link read.
  ASSERT_EQ(skl_HtbuUndHtlkLesen(&htbu, &htlk, kDemoRepairKind, t.make, t.mainType, 2, 2000, db_), RC_OK);
  EXPECT_TRUE(htbu.empty() && htlk.empty());
}

void AddAv(t_NdKVRRKAKT* tree, std::int32_t av, char marker, const char* code, const char* text = "") {
  static std::int16_t lnr = 0;
  t_KVRRKAAV row;
  (void)sql_KVRRKAAV_Init(&row);
  std::memcpy(row.KAAV_AZ, gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH])->KAFH_AZ, 12);
  row.KAAV_LNR_O_AV = ++lnr;
  row.KAAV_AV = av;
  row.KAAV_ZUSATZ_YQ[0] = marker;
  std::snprintf(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, "%s", text);
  if (code) Put(row.KAAV_AV_CODE, row.KAAV_AV_CODE_ind, code);
  ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKAAV, &row));
}

std::string Lines(const std::vector<const t_KVRRKADK*>& rows, int kind) {
  std::string out;
  for (const t_KVRRKADK* r : rows) {
    if (r->KADK_KZ_TYP != kind) continue;
    out += std::string(r->KADK_KZ_ZEILE, 2) + "|" + (r->KADK_FELD_9_ind == 0 ? r->KADK_FELD_9 : "-") + "|" +
           (r->KADK_FELD_3_ind == 0 ? r->KADK_FELD_3 : "-") + "|" + (r->KADK_FELD_4_ind == 0 ? r->KADK_FELD_4 : "") +
           "\n";
  }
  return out;
}

// The order names 200 (with its code), 300 (impossible with 200: dropped),
// 600 (the engine, which needs 700) and 700; 500 is additional equipment,
// included by 200; a further additional item has no AV.
TEST_F(Equipment, PrintListsOfTheOrder) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  AddAv(tree, 200, 'A', "SD1");
  AddAv(tree, 300, 'A', nullptr);
  AddAv(tree, 600, 'A', nullptr);
  AddAv(tree, 700, 'A', nullptr);
  AddAv(tree, 500, 'Z', "HZ");
  AddAv(tree, 0, 'Z', "DT", "Dachtr\xE4ger");
  AddAv(tree, 400, 'A', nullptr);  // forbidden for the vehicle
  AddAv(tree, 900, 'X', nullptr);  // another marker: not the order's equipment
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();

  EXPECT_EQ(Lines(Rows(tree, 80), 1),
            "SP|-|-|0200\nSP|-|-|0300\nSP|-|-|0600\nSP|-|-|0700\nSP|-|-|0500\nSP|-|-|0400\n");
  // The hints name the forbidden AV and the AV that 200 excludes.
  const std::string hints = TextBlock(tree, "KSL_HINW_TEIL");
  EXPECT_NE(hints.find("H007~Die Sonderausstattung 0400 "), std::string::npos) << hints;
  EXPECT_NE(hints.find("H008~Die Ausstattung 0300 entf\xE4llt wegen der Ausstattung 0200 "), std::string::npos) << hints;
  EXPECT_EQ(Variable(tree, "SERIENAVS_TIT"), "Ausstattung");
  // 500 follows 200, which includes it, under the group heading.
  EXPECT_EQ(Lines(Rows(tree, 15), 1),
            "SP|0200|SD1|Schiebedach\n"
            "UM|-|-|  davon umfasst:\n"
            "UM|0500|HZ|  Frontscheibe beheizt\n"
            "SP|0700|-|Automatikgetriebe\n");
  EXPECT_EQ(Lines(Rows(tree, 10), 1), "SP|0600|-|Motor 2,0 l\n");
  EXPECT_EQ(Lines(Rows(tree, 15), 3), "SP|0500|HZ|Frontscheibe beheizt\n");
  EXPECT_EQ(Variable(tree, "MOTOR"), "Motor 2,0 l");
  EXPECT_EQ(Variable(tree, "AVCODE_SON"), "J");
  EXPECT_EQ(Variable(tree, "AVCODE_SON_G"), "J");
  EXPECT_EQ(Variable(tree, "AVCODE_SER"), "<none>");
  EXPECT_EQ(Lines(Rows(tree, 17), 1), "SP|500|HZ|Frontscheibe beheizt\nSP|-|DT|Dachtr\xE4ger\n");
  EXPECT_EQ(Lines(Rows(tree, 17), 3), "SP|500|HZ|Frontscheibe beheizt\n");
  EXPECT_EQ(Variable(tree, "AVCODE_ZUS"), "J");
  EXPECT_EQ(Variable(tree, "AVCODE_ZUS_G"), "J");
  Free(tree);
}

TEST_F(Equipment, OrderWithoutEquipmentWritesNoEquipmentRows) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  for (int block : {10, 15, 17, 80}) EXPECT_TRUE(Rows(tree, block).empty()) << block;
  EXPECT_EQ(Variable(tree, "AVS_PROT_TIT"), "<none>");
  Free(tree);
}

void AddPerson(t_NdKVRRKAKT* tree, char role, const char* name, const char* lkz) {
  t_KVRRKAHA row;
  (void)sql_KVRRKAHA_Init(&row);
  row.KAHA_ST[0] = role;
  Put(row.KAHA_NAME, row.KAHA_NAME_ind, name);
  if (lkz) Put(row.KAHA_ADR_LKZ, row.KAHA_ADR_LKZ_ind, lkz);
  ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKAHA, &row));
}

t_DateTime Day(int y, int m, int d) {
  t_DateTime dt;
  sqlt_DtInit(dt, DT_RANGE_YYDD);
  sqlt_DtSet(dt, DT_YY, static_cast<std::int16_t>(y));
  sqlt_DtSet(dt, DT_MO, static_cast<std::int16_t>(m));
  sqlt_DtSet(dt, DT_DD, static_cast<std::int16_t>(d));
  return dt;
}

TEST_F(Equipment, VehicleAndPersonVariables) {
  t_NdKVRRKAKT* tree = Order({{10100, 'E'}});
  auto* fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  Put(fh->KAFH_AMTL_KZ, fh->KAFH_AMTL_KZ_ind, "M-XY 12");
  fh->KAFH_KM_TACHO = 1234;
  fh->KAFH_KM_TACHO_ind = 0;
  fh->KAFH_KM_TACHO_F = 6;
  fh->KAFH_KM_TACHO_F_ind = 0;
  fh->KAFH_KM_GESCH = 1234;
  fh->KAFH_KM_GESCH_ind = 0;
  fh->KAFH_DATUM_HU = Day(2025, 3, 15);
  fh->KAFH_DATUM_HU_ind = 0;
  fh->KAFH_ERSTZUL = Day(2019, 7, 1);
  fh->KAFH_ERSTZUL_ind = 0;
  // The names differ from the catalogue's: a phantom case.
  Put(fh->KAFH_HST_BENN, fh->KAFH_HST_BENN_ind, "Eigenbau");
  AddPerson(tree, '2', "Halter", "D  ");
  AddPerson(tree, '5', "Versicherung", nullptr);
  AddPerson(tree, '3', "Niemand", nullptr);
  t_KVRRKABE remark;
  (void)sql_KVRRKABE_Init(&remark);
  remark.KABE_LNR = 1;
  std::snprintf(remark.KABE_BEM, sizeof remark.KABE_BEM, "%s", "Tacho getauscht");
  ASSERT_TRUE(gz_AZAppend(tree, GZ_KVRRKABE, &remark));
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  const struct {
    const char* name;
    const char* value;
  } expected[] = {
      {"AMTL_KZ", "M-XY 12"},  {"FZG_ID_NR", ""},           {"FZG_ID_NR_T", "<none>"}, {"PHANTOM_AZ", "J"},
      {"FZG_HALTER", "Halter"}, {"LKZ", "D"},               {"NAME_VER", "Versicherung"}, {"LKZ_VER", ""},
      {"NAME", "<none>"},      {"KM_TACHO", "001234"},      {"KM_GESCH", "1234"},      {"KM_ANGABE", ""},
      {"KM_ANGABE_T", "<none>"}, {"DATUM_HU", "03.2025"},  {"ERSTZUL", "01.07.2019"}, {"DATUM_LZUL", ""},
      {"DATUM_TP", ""},        {"BAUZEIT", ""},             {"KM_BEMERK_T", "Bemerkung zum Kilometerstand"},
      {"KM_BEMERK", "Tacho getauscht"},
  };
  for (const auto& e : expected) EXPECT_EQ(Variable(tree, e.name), e.value) << e.name;
  EXPECT_NE(Variable(tree, "KUN_NR_T"), "<none>");
  Free(tree);

  // The settings' fifth reserve character decides when it is there.
  tree = Order({{10100, 'E'}});
  fh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  Put(fh->KAFH_HST_BENN, fh->KAFH_HST_BENN_ind, "Eigenbau");
  auto* is = gz_Row<t_KVRRKAIS>(tree->pHeads[GZ_KVRRKAIS]);
  Put(is->KAIS_RESERVE_2, is->KAIS_RESERVE_2_ind, "xxxxN");
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(Variable(tree, "PHANTOM_AZ"), "<none>");
  EXPECT_EQ(Variable(tree, "KUN_NR_T"), "<none>");
  EXPECT_EQ(Variable(tree, "KM_BEMERK"), "");
  Free(tree);
}

}  // namespace

namespace {

using PositionTexts = RepairDb;

TEST_F(PositionTexts, NamesOfAPositionAndPreparationLabour) {
  const t_DemoRepairType& t = types_[0];
  std::string text = "old";
  ASSERT_EQ(skl_DDvnText(kDemoRepairKind, kDemoBumper, &text), RC_OK);
  EXPECT_FALSE(text.empty());
  ASSERT_EQ(skl_DDvnText(kDemoRepairKind, 99999, &text), RC_OK);
  EXPECT_EQ(text, "");
  EXPECT_EQ(skl_DDvnText(kDemoRepairKind, 1, nullptr), RC_PARAM);
  text = "old";
  ASSERT_EQ(skl_TypheftDvnText(kDemoRepairKind, t.make, t.mainType, 99999, &text), RC_OK);
  EXPECT_EQ(text, "");

  const struct {
    const char* id;
    std::int8_t fza;
    std::int16_t hst;
    std::int16_t makeList;
    RC rc;
    std::int16_t found;
  } cases[] = {
      {"listed make", kDemoRepairKind, 650, 0, RC_OK, 1},
      {"listed make, switch on", kDemoRepairKind, 651, 1, RC_OK, 0},
      {"make outside the list: its main type has no preparation", kDemoRepairKind, t.make, 0, RC_OK, 0},
      {"commercial vehicle without its constants", 7, t.make, 0, RC_NOROW, 0},
  };
  for (const auto& k : cases) {
    std::int16_t found = -1;
    EXPECT_EQ(skl_AlVorbereitungDa(k.fza, k.hst, t.mainType, k.makeList, &found), k.rc) << k.id;
    EXPECT_EQ(found, k.found) << k.id;
  }
}

}  // namespace

namespace {

// The windscreen's spare-part row is not wanted with the heated windscreen,
// which the order gets through the sunroof (200 includes 500).
TEST_F(Equipment, MinusGroupOfALogicRowFollowsTheVehiclesEquipment) {
  const auto windscreenParts = [](const t_NdKVRRKAKT* tree) {
    int n = 0;
    for (const t_KVRRKADK* r : RepairDb::Rows(tree, 20))
      n += r->KADK_FELD_3_ind == 0 && std::strncmp(r->KADK_FELD_3, "FSC-100", 7) == 0;
    return n;
  };
  t_NdKVRRKAKT* tree = Order({{kDemoWindscreen, 'E'}});
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(windscreenParts(tree), 1);
  Free(tree);
  tree = Order({{kDemoWindscreen, 'E'}});
  AddAv(tree, 200, 'A', nullptr);
  ASSERT_EQ(skl_IListe_Main(tree, &options_, 0), RC_OK) << skl_GetErrText();
  EXPECT_EQ(windscreenParts(tree), 0);
  Free(tree);
}

}  // namespace
