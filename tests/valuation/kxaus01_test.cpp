// The equipment engine: the variant rules on small hand-made lists, and the
// list build on the generated catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "demo/cat_equipment.h"
#include "demo/cat_generator.h"
#include "demo/cat_valuation.h"
#include "demo/cat_vehicles.h"
#include "platform/sql/sql_client.h"
#include "tests/pg/kxt_db.h"
#include "valuation/kxaus01.h"

namespace {

// An element of a variant: number, kind, build period, logic row.
struct t_E {
  std::int32_t av;
  char kind;
  std::int16_t bz = 100;
  std::int8_t logik = -1;
  std::int8_t lfd = -1;
  std::int32_t bed = -1;
  std::int16_t grp = 3;
  char sel = 'N';
  char prSt = ' ';
  char serFeh = ' ';
};

void Fill(c_DLG_KXAUS01& engine, const std::vector<t_E>& elements) {
  for (const t_E& x : elements) {
    auto e = std::make_unique<t_AvElement>();
    e->Av = x.av;
    e->KzAvArt = x.kind;
    e->BzVon = x.bz;
    e->KzLogik = x.logik;
    e->LfdNr = x.lfd;
    e->BedAv = x.bed;
    e->AvGrp = x.grp;
    e->KzSoSel = x.sel;
    e->KzPrSt = x.prSt;
    e->SerFeh = x.serFeh;
    e->KzFrei[0] = 0x40;  // released
    e->AvBenn = "AV" + std::to_string(x.av);
    engine.m_AvListe.push_back(std::move(e));
  }
  engine.SortListe();
  engine.m_AvListeMaske.clear();
  for (const auto& e : engine.m_AvListe) engine.m_AvListeMaske.push_back(e.get());
}

std::set<std::int32_t> Numbers(const t_AvListe& list) {
  std::set<std::int32_t> out;
  for (const auto& e : list) out.insert(e->Av);
  return out;
}

const t_AvElement* First(const c_DLG_KXAUS01& engine, std::int32_t av) {
  const int at = engine.Kx_GotoFirstAvInAvListe(av);
  return at < 0 ? nullptr : engine.m_AvListe[at].get();
}

// ---------------------------------------------------------------------------
// Exclusion and requirement rows when the mask starts: which numbers leave
// the offer.

struct t_MaskCase {
  const char* id;
  std::vector<t_E> elements;
  int type;
  std::set<std::int32_t> removed;
};

class MaskStart : public ::testing::TestWithParam<t_MaskCase> {};

TEST_P(MaskStart, RemovesTheVariantsThatTheRowsExclude) {
  const t_MaskCase& c = GetParam();
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, c.elements);
  ASSERT_EQ(engine.Kx_NiNuweGegAv(c.type, 0), RC_OK);
  EXPECT_EQ(Numbers(engine.m_AvListeAusgesteuert), c.removed) << c.id;
  for (const auto& e : engine.m_AvListeAusgesteuert) {
    EXPECT_EQ(std::count(engine.m_AvListeMaske.begin(), engine.m_AvListeMaske.end(), e.get()), 0) << c.id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MaskStart,
    ::testing::Values(
        // Not together with: both conditions present series equipment.
        t_MaskCase{"niwe_both_series",
                   {{500, 'X', 100, 1, 1, 600}, {500, 'X', 100, 1, 1, 700}, {600, 'S', 100, -1, -1, -1, 1},
                    {700, 'S', 100, -1, -1, -1, 1}},
                   1,
                   {500}},
        t_MaskCase{"niwe_one_missing",
                   {{500, 'X', 100, 1, 1, 600}, {500, 'X', 100, 1, 1, 700}, {600, 'S', 100, -1, -1, -1, 1},
                    {700, 'S', 100, -1, -1, -1, 1, 'N', ' ', 'J'}},
                   1,
                   {}},
        // At mask start only series conditions (origin 1) count.
        t_MaskCase{"niwe_condition_not_series_origin",
                   {{500, 'X', 100, 1, 1, 600}, {600, 'S', 100, -1, -1, -1, 3}},
                   1,
                   {}},
        t_MaskCase{"niwe_second_group_hits",
                   {{500, 'X', 100, 1, 1, 600}, {500, 'X', 100, 1, 2, 700}, {700, 'S', 100, -1, -1, -1, 1}},
                   1,
                   {500}},
        // Only together with: a series element whose condition is special.
        t_MaskCase{"nuwe_series_on_special", {{800, 'S', 100, 2, 1, 900}, {900, 'X'}}, 2, {800}},
        t_MaskCase{"nuwe_special_on_zero_price", {{810, 'X', 100, 2, 1, 910}, {910, 'X', 100, -1, -1, -1, 3, 'N', '0'}},
                   2, {810}},
        t_MaskCase{"nuwe_special_on_priced_special", {{820, 'X', 100, 2, 1, 920}, {920, 'X'}}, 2, {}},
        t_MaskCase{"nuwe_series_on_series", {{830, 'S', 100, 2, 1, 930}, {930, 'S'}}, 2, {}},
        t_MaskCase{"nuwe_missing_condition", {{840, 'X', 100, 2, 1, 940}}, 2, {840}},
        // Two groups are alternatives: the first, fully present, keeps it.
        t_MaskCase{"nuwe_first_group_present",
                   {{850, 'S', 100, 2, 1, 950}, {850, 'S', 100, 2, 2, 951}, {950, 'S'}, {951, 'X'}},
                   2,
                   {}}),
    [](const auto& info) { return std::string(info.param.id); });

// ---------------------------------------------------------------------------
// The end logic when the user confirms.

TEST(EndLogic, UndoesAChoiceThatAChosenEquipmentExcludes) {
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, {{1001, 'X', 100, 1, 1, 1002, 3, 'J'}, {1002, 'X', 100, -1, -1, -1, 3, 'J'}});
  ASSERT_EQ(engine.Kx_EndLogikPruefungen(), RC_OK);
  const t_AvElement* ac = First(engine, 1001);
  ASSERT_NE(ac, nullptr);
  EXPECT_EQ(ac->KzSoSel, 'N');
  EXPECT_EQ(ac->LogikMarke, 1);
  EXPECT_EQ(ac->LogikArt, 1);
  EXPECT_EQ(ac->LogikAv, 1002);
  EXPECT_EQ(First(engine, 1002)->KzSoSel, 'J');
}

TEST(EndLogic, IncludedSpecialIsNotChosenItselfAndMarked) {
  c_DLG_KXAUS01 engine(-1, -1);
  // Navigation includes the parking aid, which includes the camera.
  Fill(engine, {{1003, 'X', 100, 3, 1, 1008, 3, 'J'},
                {1008, 'X', 100, 3, 1, 1013, 3, 'J'},
                {1013, 'X', 100, -1, -1, -1, 3, 'N'},
                {1014, 'X', 100, -1, -1, -1, 3, 'N'}});
  ASSERT_EQ(engine.Kx_EndLogikPruefungen(), RC_OK);
  const t_AvElement* aid = First(engine, 1008);
  EXPECT_EQ(aid->KzSoSel, 'N');
  EXPECT_EQ(aid->LogikArt, 3);
  EXPECT_EQ(aid->LogikAv, 1003);
  // Not chosen and included along the chain: part of the package.
  EXPECT_EQ(First(engine, 1013)->KzInPaket, 1);
  EXPECT_EQ(First(engine, 1014)->KzInPaket, 0);
  EXPECT_EQ(First(engine, 1003)->KzSoSel, 'J');
}

TEST(EndLogic, RequirementMetThroughAnInclusion) {
  c_DLG_KXAUS01 engine(-1, -1);
  // Seat heating needs climate control; the chosen pack includes it.
  Fill(engine, {{1007, 'X', 100, 2, 1, 1002, 3, 'J'},
                {1002, 'S', 100, -1, -1, -1, 3, 'N', ' ', 'J'},
                {1020, 'X', 100, 3, 1, 1002, 3, 'J'}});
  ASSERT_EQ(engine.Kx_EndLogikPruefungen(), RC_OK);
  EXPECT_EQ(First(engine, 1007)->KzSoSel, 'J');
  // Without the pack the requirement fails and the choice is undone.
  c_DLG_KXAUS01 without(-1, -1);
  Fill(without, {{1007, 'X', 100, 2, 1, 1002, 3, 'J'}, {1002, 'S', 100, -1, -1, -1, 3, 'N', ' ', 'J'}});
  ASSERT_EQ(without.Kx_EndLogikPruefungen(), RC_OK);
  EXPECT_EQ(First(without, 1007)->KzSoSel, 'N');
  EXPECT_EQ(First(without, 1007)->LogikArt, 2);
  EXPECT_EQ(First(without, 1007)->LogikAv, 1002);
}

TEST(EndLogic, SeriesMarkedMissingByTheLogicIsReexamined) {
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, {{600, 'S', 100, 2, 1, 601, 1, 'N', ' ', 'L'}, {601, 'S'}});
  ASSERT_EQ(engine.Kx_EndLogikPruefungen(), RC_OK);
  EXPECT_EQ(First(engine, 600)->SerFeh, ' ');
  EXPECT_EQ(First(engine, 600)->LogikMarke, 0);
}

TEST(ChoiceCheck, RefusedWhileAnExcludingEquipmentIsChosen) {
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, {{1001, 'X', 100, 1, 1, 1002}, {1002, 'X', 100, -1, -1, -1, 3, 'J'}, {1004, 'X'}});
  EXPECT_EQ(engine.Kx_NiweSoMoeGegSoVor(First(engine, 1001)), RC_CANCEL);
  EXPECT_NE(engine.LetzteMeldung.find("AV1001"), std::string::npos);
  EXPECT_NE(engine.LetzteMeldung.find("AV1002"), std::string::npos);
  EXPECT_EQ(engine.Kx_NiweSoMoeGegSoVor(First(engine, 1004)), RC_OK);
  engine.m_AvListe[engine.Kx_GotoFirstAvInAvListe(1002)]->KzSoSel = 'N';
  EXPECT_EQ(engine.Kx_NiweSoMoeGegSoVor(First(engine, 1001)), RC_OK);
  EXPECT_EQ(engine.Kx_NiweSoMoeGegSoVor(nullptr), RC_PARAM);
}

// ---------------------------------------------------------------------------
// Build steps

TEST(Priorities, LaterBuildPeriodVariantReplacesTheEarlier) {
  c_DLG_KXAUS01 engine(-1, -1);
  // 700: two periods without rules (E, E): the earlier leaves. 710: the
  // later series with a rule (B), the earlier optional with a rule (D):
  // both stay. 720: the later optional with a rule (D), the earlier series
  // with a rule (B): the earlier leaves.
  Fill(engine, {{700, 'X', 200},
                {700, 'S', 100},
                {710, 'S', 200, 1, 1, 999},
                {710, 'X', 100, 2, 1, 998},
                {720, 'X', 200, 1, 1, 999},
                {720, 'S', 100, 2, 1, 998}});
  engine.Kx_SetzePrioritaeten();
  EXPECT_EQ(First(engine, 710)->Prio, 'B');
  EXPECT_EQ(First(engine, 720)->Prio, 'D');
  engine.Kx_PriorisiereAv();
  engine.Kx_SortiereNachPrio();
  std::vector<std::pair<std::int32_t, std::int16_t>> removed;
  for (const auto& e : engine.m_AvListeAusgesteuert) removed.emplace_back(e->Av, e->BzVon);
  EXPECT_EQ(removed, (std::vector<std::pair<std::int32_t, std::int16_t>>{{700, 100}, {720, 100}}));
  EXPECT_EQ(engine.m_AvListe.size(), 4u);
}

TEST(FootnoteMerge, UseDecidesByPrecedence) {
  struct {
    const char* id;
    char kind;
    std::vector<char> uses;
    char wantKind;
    char wantUse;
  } const cases[] = {
      {"m_over_w", 'X', {'W', 'M'}, 'F', 'M'},  {"w_over_s", 'X', {'S', 'W'}, 'F', 'W'},
      {"s_over_a", 'X', {'A', 'S'}, 'F', 'S'},  {"m_kept_before_w", 'X', {'M', 'W'}, 'F', 'M'},
      {"w_leaves_series", 'S', {'W'}, 'S', ' '}, {"a_makes_series_footnote", 'S', {'A'}, 'F', 'A'},
  };
  for (const auto& c : cases) {
    c_DLG_KXAUS01 engine(-1, -1);
    Fill(engine, {{1009, c.kind}});
    for (const char use : c.uses) {
      auto s = std::make_unique<t_AvElement>();
      s->Av = 1009;
      s->KzAvArt = 'F';
      s->FnVerw = use;
      s->AvGrp = 2;
      s->KzAbwertDat = 'F';
      engine.m_AvListeSerieFn.push_back(std::move(s));
    }
    engine.Kx_SetKaMoFnAv();
    EXPECT_EQ(First(engine, 1009)->KzAvArt, c.wantKind) << c.id;
    EXPECT_EQ(First(engine, 1009)->FnVerw, c.wantUse) << c.id;
  }
}

TEST(FreeEntries, KeepTheOrderOfEntryBehindTheCatalogue) {
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, {{1001, 'X'}, {1002, 'S'}});
  EXPECT_EQ(engine.Kx_InsFreieAvInAvListe("Zebra-Folierung", "Z", ""), 1);
  EXPECT_EQ(engine.Kx_InsFreieAvInAvListe("Anh\xE4nger", "Z", ""), 2);
  engine.SortMaske();
  ASSERT_EQ(engine.m_AvListeMaske.size(), 4u);
  EXPECT_EQ(engine.m_AvListeMaske[0]->Av, 1002);  // series first
  EXPECT_EQ(engine.m_AvListeMaske[1]->Av, 1001);
  EXPECT_EQ(engine.m_AvListeMaske[2]->AvBenn, "Zebra-Folierung");
  EXPECT_EQ(engine.m_AvListeMaske[3]->KzAbwert, '2');
}

// ---------------------------------------------------------------------------
// The build on the generated catalogue

// One generated catalogue (vehicles, valuation and equipment areas) and the
// installation's tables, shared by the tests of the build: they only read.
class EquipmentBuild : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(kxt_OpenTestDb("kx_equip", "equip.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
        << error;
    ASSERT_EQ(sqlc_Begin(), 0);
    ASSERT_EQ(demo_FillVehicles(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(demo_FillValuation(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(demo_FillEquipment(db_, CatSize::Small), RC_OK) << sqlc_GetStatus()->message;
    ASSERT_EQ(sqlc_Commit(), 0) << sqlc_GetStatus()->message;
  }
  static void TearDownTestSuite() { kxt_CloseTestDb(dir_, location_, {db_}); }

  // The key of a sub-type valued in a build period.
  static t_AvTypSchluessel Key(const t_CatSubType& sub, std::int16_t period, int year) {
    t_AvTypSchluessel key;
    key.Fza = key.FzaMa = sub.kind;
    key.Hst = sub.make;
    key.HtLogik = key.HtMa = sub.mainType;
    key.UtLogik = key.UtRefTx = sub.subType;
    key.Bj = static_cast<std::int16_t>(3000 - year);
    key.Bz = period;
    return key;
  }
  // The kind of the code's latest fitment up to the period, ' ' for none.
  static char Fitted(const t_CatSubType& sub, std::int32_t code, std::int16_t period) {
    char kind = ' ';
    std::int16_t from = -1;
    for (const t_CatFitment& f : sub.fitments)
      if (f.code == code && f.periodFrom <= period && f.periodFrom > from) {
        from = f.periodFrom;
        kind = f.kind;
      }
    return kind;
  }
  void SetUp() override {
    ASSERT_GE(db_, 0);
    ASSERT_EQ(sqlc_UseDb(db_), 0);
    ASSERT_EQ(sqlc_Begin(), 0);
  }
  void TearDown() override { (void)sqlc_Abort(); }

  static inline std::filesystem::path dir_;
  static inline std::string location_;
  static inline std::int32_t db_ = -1;
};

TEST_F(EquipmentBuild, OffersTheLatestVariantOfEachCodeAndDropsUnavailable) {
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  int checked = 0;
  for (const t_CatSubType& sub : cat.subTypes) {
    if (sub.variants.size() < 2) continue;
    for (const std::int16_t period : {sub.variants[0].periodFrom, sub.variants[1].periodFrom}) {
      SCOPED_TRACE(sub.subName + " period " + std::to_string(period));
      c_DLG_KXAUS01 engine(db_, -1);
      ASSERT_EQ(engine.Kx_SelAllAusst(Key(sub, period, sub.firstYear), {19.0, true}), RC_OK);
      // Codes that rows link are checked by the rule test below.
      std::set<std::int32_t> codes, linked;
      for (const t_CatFitment& f : sub.fitments) codes.insert(f.code);
      for (const t_CatLink& l : sub.links) linked.insert({l.code, l.condition});
      for (const std::int32_t code : codes) {
        if (linked.count(code) != 0) continue;
        const char kind = Fitted(sub, code, period);
        const t_AvElement* e = First(engine, code);
        if (kind == 'V' || kind == ' ') {
          EXPECT_EQ(e, nullptr) << code;
          continue;
        }
        ASSERT_NE(e, nullptr) << code;
        // One build period per number stays in the offer.
        for (int k = engine.Kx_GotoFirstAvInAvListe(code);
             k < static_cast<int>(engine.m_AvListe.size()) && engine.m_AvListe[k]->Av == code; ++k) {
          EXPECT_EQ(engine.m_AvListe[k]->BzVon, e->BzVon) << code;
        }
        if (e->KzAvArt != 'F') {
          EXPECT_EQ(e->KzAvArt, kind) << code;
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(EquipmentBuild, SeriesEquipmentNeedingAnOptionLeavesTheOffer) {
  // Seat heating requires climate control: as series equipment beside an
  // optional climate control it is not offered; as an option it is.
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  std::set<char> seen;
  for (const t_CatSubType& sub : cat.subTypes) {
    const bool rule = std::any_of(sub.links.begin(), sub.links.end(),
                                  [](const t_CatLink& l) { return l.code == 1007 && l.logic == 2; });
    const std::int16_t first = sub.variants[0].periodFrom;
    if (!rule || Fitted(sub, 1002, first) != 'X') continue;
    const char seat = Fitted(sub, 1007, first);
    c_DLG_KXAUS01 engine(db_, -1);
    ASSERT_EQ(engine.Kx_SelAllAusst(Key(sub, first, sub.firstYear), {19.0, true}), RC_OK);
    EXPECT_EQ(First(engine, 1007) != nullptr, seat == 'X') << sub.subName;
    seen.insert(seat);
  }
  EXPECT_FALSE(seen.empty());
}

TEST_F(EquipmentBuild, FootnoteOfTheBuildYearAndPricesWithVat) {
  const t_CatDescription& cat = demo_CatalogueDescription(CatSize::Small);
  for (const t_CatSubType& sub : cat.subTypes) {
    const char kind = Fitted(sub, 1002, sub.variants[0].periodFrom);
    if (kind != 'X' && kind != 'S') continue;
    const t_AvTypSchluessel key = Key(sub, sub.variants[0].periodFrom, sub.firstYear);
    c_DLG_KXAUS01 net(db_, -1);
    ASSERT_EQ(net.Kx_SelAllAusst(key, {19.0, true}), RC_OK);
    const t_AvElement* climate = First(net, 1002);
    ASSERT_NE(climate, nullptr);
    // Footnote 2 of the first build year names climate control with use 'M'.
    EXPECT_EQ(climate->KzAvArt, 'F');
    EXPECT_EQ(climate->FnVerw, 'M');
    EXPECT_EQ(climate->KzAbwertDat, 'F');
    ASSERT_EQ(climate->AvNp_ind, 0);
    c_DLG_KXAUS01 gross(db_, -1);
    ASSERT_EQ(gross.Kx_SelAllAusst(key, {19.0, false}), RC_OK);
    EXPECT_DOUBLE_EQ(First(gross, 1002)->AvNp, std::round(climate->AvNp * 119.0) / 100.0);
    // A later build year carries no such footnote.
    c_DLG_KXAUS01 later(db_, -1);
    ASSERT_EQ(later.Kx_SelAllAusst(Key(sub, sub.variants[0].periodFrom, sub.firstYear + 1), {19.0, true}), RC_OK);
    ASSERT_NE(First(later, 1002), nullptr);
    EXPECT_NE(First(later, 1002)->FnVerw, 'M');
    return;
  }
  FAIL() << "no sub-type offers climate control";
}

TEST_F(EquipmentBuild, UnknownTypeGivesAnEmptyOffer) {
  t_AvTypSchluessel key;
  key.Fza = key.FzaMa = 1;
  key.Hst = 9999;
  key.Bz = 32000;
  c_DLG_KXAUS01 engine(db_, db_);
  ASSERT_EQ(engine.Kx_SelAllAusst(key, {19.0, true}), RC_OK) << sqlc_GetStatus()->message;
  EXPECT_TRUE(engine.m_AvListe.empty());
  EXPECT_TRUE(engine.m_AvListeMaske.empty());
}

}  // namespace

#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "tables/kvrrkaav.h"

namespace {

// The case's equipment rows merged into the offer: the case's choices come
// back, additions stay in their order, rows the data no longer offer drop
// out unless their kind is unknown.
TEST(CaseRows, MergedIntoTheOffer) {
  t_NdKVRRKAKT* tree = nullptr;
  ASSERT_EQ(sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1), RC_OK);
  const auto add = [&](std::int16_t lnr, std::int32_t av, const char* kind, const char* name, const char* abwert) {
    t_KVRRKAAV row;
    ASSERT_EQ(sql_KVRRKAAV_Init(&row), RC_OK);
    row.KAAV_LNR_O_AV = lnr;
    row.KAAV_AV = av;
    std::snprintf(row.KAAV_KZ_AV_ART, sizeof row.KAAV_KZ_AV_ART, "%s", kind);
    std::snprintf(row.KAAV_AV_BENN, sizeof row.KAAV_AV_BENN, "%s   ", name);
    std::snprintf(row.KAAV_KZ_ABWERT, sizeof row.KAAV_KZ_ABWERT, "%s", abwert);
    std::snprintf(row.KAAV_ZUSATZ_YQ, sizeof row.KAAV_ZUSATZ_YQ, "%s", kind[0] == 'Z' ? "Z" : " ");
    ASSERT_NE(gz_AZAppend(tree, GZ_KVRRKAAV, &row), nullptr);
  };
  add(1, 1003, "X", "Navigation", "2");
  add(7, 0, "Z", "Dachbox", " ");
  add(2, 1004, "X", "Schiebedach", "T");  // no longer offered: dropped
  add(3, 4711, "Q", "Altbestand", "2");   // unknown kind: kept as it is
  add(4, 1008, "P", "Einparkhilfe", "2"); // in a package: not chosen itself
  c_DLG_KXAUS01 engine(-1, -1);
  Fill(engine, {{1003, 'X'}, {1008, 'X'}, {1002, 'S'}});
  engine.m_AvListe[engine.Kx_GotoFirstAvInAvListe(1003)]->KzAbwertDat = '3';
  ASSERT_EQ(engine.Kx_AbgleichCdAzAv(tree), RC_OK);
  EXPECT_EQ(First(engine, 1003)->KzSoSel, 'J');
  EXPECT_EQ(First(engine, 1003)->KzAbwert, '2');  // differs from the data's class 3
  EXPECT_EQ(First(engine, 1008)->KzSoSel, 'N');
  EXPECT_EQ(First(engine, 1004), nullptr);
  ASSERT_NE(First(engine, 4711), nullptr);
  EXPECT_EQ(First(engine, 4711)->AvBenn, "Altbestand");
  ASSERT_NE(First(engine, 0), nullptr);
  EXPECT_EQ(First(engine, 0)->KzAbwert, '2');
  // Free entries go on behind the case's highest running number.
  EXPECT_EQ(engine.Kx_InsFreieAvInAvListe("Folie", "Z", ""), 8);
  EXPECT_EQ(engine.Kx_CopyKAAVIntoAvElement(nullptr, nullptr, true), RC_PARAM);
  gz_AZDelAZMemNode(tree, 0);
}

}  // namespace
