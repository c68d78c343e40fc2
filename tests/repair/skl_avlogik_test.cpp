// The equipment-variant logic on hand-made equipment and link lists: which
// AVs a vehicle has after the standard/special/forbidden rule and the UMF,
// NIWE and NUWE links, and the hints for the AVs of the order it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "repair/skl_avlogik.h"
#include "repair/skl_hinweis.h"

namespace {

struct Link {
  std::int32_t av;
  std::int8_t logic;
  std::int32_t condition;
  std::int8_t lnr;
};

struct Case {
  const char* id;
  std::vector<std::pair<std::int32_t, char>> equipment;  // AV and special flag
  std::vector<Link> links;
  std::vector<std::int32_t> chosen;
  const char* expected;  // the valid AVs with source and UMF parents
};

// Runs the logic; the result as "AV source[parents] ...".
std::string RunLogic(const Case& k, std::string* trace = nullptr) {
  t_SklAvLogikParam p;
  for (const auto& [av, flag] : k.equipment) {
    t_SklHtbu h;
    h.av = av;
    h.sonder = flag;
    for (const Link& l : k.links) h.avl = l.av == av ? '1' : h.avl;
    p.htbu.push_back(h);
  }
  for (const Link& l : k.links) {
    t_SklHtlk h;
    h.av = l.av;
    h.logik = l.logic;
    h.bedAv = l.condition;
    h.lnr = l.lnr;
    p.htlk.push_back(h);
  }
  t_SklFzgAvList list;
  p.result = &list;
  p.chosen = &k.chosen;
  p.avWidth = 4;
  p.hints = 1;
  p.trace = trace;
  EXPECT_EQ(skl_AVLogik(std::move(p)), RC_OK);
  std::string out;
  for (const t_SklFzgAv& e : list) {
    if (e.valid != 1) continue;
    out += std::to_string(e.av) + e.source;
    for (std::int32_t parent : e.umfParents)
      if (parent > 0) out += "<" + std::to_string(parent);
    out += " ";
  }
  return out;
}

constexpr std::int8_t NIWE = SKL_AV_NIWE, NUWE = SKL_AV_NUWE, UMF = SKL_AV_UMF;

TEST(AvLogik, RulesAndLinks) {
  const Case cases[] = {
      {"standard, chosen special, never forbidden",
       {{100, 'S'}, {200, 'X'}, {300, 'X'}, {400, 'V'}}, {}, {200, 400}, "100E 200E "},
      {"UMF includes an unchosen special AV",
       {{100, 'S'}, {500, 'X'}}, {{100, UMF, 500, 1}}, {}, "100E 500U<100 "},
      {"UMF of an AV already present only marks it",
       {{100, 'S'}, {500, 'S'}}, {{100, UMF, 500, 1}}, {}, "100E 500E<100 "},
      {"two UMF parents: one dropped by NIWE keeps the child",
       {{100, 'S'}, {200, 'S'}, {300, 'X'}, {500, 'X'}},
       {{100, NIWE, 300, 1}, {100, UMF, 500, 2}, {200, UMF, 500, 1}}, {300}, "200E 300E 500U<200 "},
      {"both UMF parents dropped: the child goes too",
       {{100, 'S'}, {200, 'S'}, {300, 'X'}, {500, 'X'}},
       {{100, NIWE, 300, 1}, {100, UMF, 500, 2}, {200, NIWE, 300, 1}, {200, UMF, 500, 2}}, {300}, "300E "},
      {"NIWE and UMF to a condition outside the equipment list are ignored",
       {{100, 'S'}}, {{100, NIWE, 999, 1}, {100, UMF, 998, 2}}, {}, "100E "},
      {"NUWE to a condition outside the equipment list drops the AV",
       {{100, 'S'}, {200, 'S'}}, {{100, NUWE, 999, 1}}, {}, "200E "},
      {"links to a forbidden condition are ignored",
       {{100, 'S'}, {400, 'V'}}, {{100, NUWE, 400, 1}, {100, UMF, 400, 2}}, {}, "100E "},
      {"NUWE kept while its condition is there",
       {{600, 'S'}, {700, 'X'}}, {{600, NUWE, 700, 1}}, {700}, "600E 700E "},
      {"NUWE drops chain over passes",
       {{100, 'S'}, {200, 'S'}, {300, 'X'}}, {{100, NUWE, 200, 1}, {200, NUWE, 300, 1}}, {}, ""},
      {"NIWE between special AVs",
       {{200, 'X'}, {300, 'X'}}, {{300, NIWE, 200, 1}}, {200, 300}, "200E "},
      {"NIWE of a standard AV on a special condition",
       {{200, 'X'}, {300, 'S'}}, {{300, NIWE, 200, 1}}, {200}, "200E "},
      {"NIWE with its condition absent keeps the AV",
       {{200, 'X'}, {300, 'S'}}, {{300, NIWE, 200, 1}}, {}, "300E "},
      {"an included AV passes its UMF on with its parents",
       {{100, 'S'}, {500, 'X'}, {510, 'X'}}, {{100, UMF, 500, 1}, {500, UMF, 510, 1}}, {}, "100E 500U<100 510U<100 "},
  };
  for (const Case& k : cases) EXPECT_EQ(RunLogic(k), k.expected) << k.id;
}

TEST(AvLogik, EmptyEquipmentListGivesNoList) {
  t_SklFzgAvList list(1);
  t_SklAvLogikParam p;
  p.result = &list;
  EXPECT_EQ(skl_AVLogik(std::move(p)), RC_OK);
  EXPECT_TRUE(list.empty());
  p = t_SklAvLogikParam{};
  EXPECT_EQ(skl_AVLogik(std::move(p)), RC_PARAM);
}

// Hints 7 (a chosen forbidden AV), 8 (a chosen AV dropped by NIWE) and 9
// (by NUWE) with their texts, only for AVs of the order.
TEST(AvLogik, HintsForTheOrdersAvs) {
  t_SklHinweisList hints;
  ASSERT_EQ(skl_InitHinweisList(&hints), RC_OK);
  skl_SetHinweisList(&hints);
  const Case k{"hints",
               {{100, 'S'}, {200, 'X'}, {300, 'X'}, {400, 'V'}, {600, 'X'}, {700, 'X'}},
               {{100, NIWE, 200, 1}, {300, NIWE, 200, 1}, {600, NUWE, 700, 1}},
               {200, 300, 400, 600},
               ""};
  std::string trace;
  EXPECT_EQ(RunLogic(k, &trace), "200E ");
  skl_SetHinweisList(nullptr);
  std::string got;
  for (auto* h = static_cast<t_SklHinweis*>(utListGetFirst(hints.list)); h;
       h = static_cast<t_SklHinweis*>(utListGetNext(hints.list)))
    got += std::to_string(h->message) + "/" + std::to_string(h->sub) + ":" + (hints.pool.c_str() + h->textOffset) + "|";
  // 100 is standard and not of the order: dropped without a hint.
  EXPECT_EQ(got, "7/1:0400 |8/1:0300|8/2:0200 |9/1:0600|9/2:0700 |");
  EXPECT_NE(trace.find("NIWE: AV 0100 f\xE4llt aus wegen Bed-AV 0200"), std::string::npos);
  EXPECT_NE(trace.find("NUWE: AV 0600 f\xE4llt aus wegen Bed-AV 0700"), std::string::npos);
  EXPECT_EQ(skl_DeleteHinweisList(&hints), RC_OK);
}

}  // namespace

#include "repair/skl_avbed.h"
#include "repair/skl_context.h"

namespace {

// The equipment condition of a logic row against a vehicle with AVs 100,
// 200 and 300 and an equipment-code length of 3.
TEST(AvCondition, RowsApplyByTheVehiclesEquipment) {
  t_SklContext c;
  c.avs = {100, 200, 300};
  c.avLength = 3;
  t_SklContext* outer = g_pSklContext;
  g_pSklContext = &c;
  const t_SklAvMinus none;
  const t_SklAvMinus anyMissing = skl_AvMinusParse("(999 / 998)");
  const t_SklAvMinus anyPresent = skl_AvMinusParse("999/300");
  const t_SklAvMinus allPartly = skl_AvMinusParse("(100&999)");
  const t_SklAvMinus allPresent = skl_AvMinusParse("(998)(100 & 200)");
  const struct {
    const char* id;
    std::int32_t av;
    int anz;
    const char* avKo;
    const t_SklAvMinus* minus;
    bool ok;
  } cases[] = {
      {"no condition", 0, 0, "", nullptr, true},
      {"its AV present", 100, 1, "", nullptr, true},
      {"its AV absent", 999, 1, "", nullptr, false},
      {"further AVs present, only the counted ones read", 100, 3, "200300999", nullptr, true},
      {"a further AV absent", 100, 3, "200999", nullptr, false},
      {"condition text shorter than its count", 100, 2, "", nullptr, false},
      {"no minus group", 0, 0, "", &none, true},
      {"any-of group without the vehicle's AVs", 0, 0, "", &anyMissing, true},
      {"any-of group with one AV present", 0, 0, "", &anyPresent, false},
      {"all-of group partly present", 100, 1, "", &allPartly, true},
      {"all-of group wholly present", 100, 1, "", &allPresent, false},
  };
  for (const auto& k : cases) EXPECT_EQ(skl_AVsOK(k.av, k.anz, k.avKo, k.minus), k.ok) << k.id;
  EXPECT_EQ(allPresent.anyOf.size(), 1u);
  EXPECT_EQ(allPresent.allOf.size(), 1u);
  g_pSklContext = outer;
}

}  // namespace

#include <random>

namespace {

// Condition texts of the reference data, mutated: parsing never fails or
// reads outside the text, every group it keeps holds AVs, and a condition
// text of any length is read only as far as it reaches.
TEST(AvCondition, MutatedConditionTextsAreReadSafely) {
  t_SklContext c;
  c.avs = {100, 200, 300};
  c.avLength = 3;
  t_SklContext* outer = g_pSklContext;
  g_pSklContext = &c;
  std::mt19937 random(20261218);
  const std::string alphabet = "0123456789()&/ x-";
  for (int i = 0; i < 3000; ++i) {
    std::string text(random() % 60, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    const t_SklAvMinus m = skl_AvMinusParse(text.c_str());
    for (const auto* groups : {&m.anyOf, &m.allOf})
      for (const auto& g : *groups) {
        EXPECT_FALSE(g.empty()) << text;
        for (std::int32_t av : g) EXPECT_GE(av, 0) << text;
      }
    const std::string avKo = text.substr(0, random() % (text.size() + 1));
    (void)skl_AVsOK(100, static_cast<int>(random() % 20), avKo.c_str(), &m);
  }
  g_pSklContext = outer;
}

}  // namespace

namespace {

// An AV included by 25 others keeps every parent: with all but the last
// parent dropped it stays, with that one dropped too it goes.
TEST(AvLogik, ManyUmfParentsAreAllKept) {
  for (const bool lastDropped : {false, true}) {
    Case k{"many parents", {{300, 'X'}, {500, 'X'}}, {}, {300}, ""};
    for (std::int32_t av = 101; av <= 125; ++av) {
      k.equipment.push_back({av, 'S'});
      if (av < 125 || lastDropped) k.links.push_back({av, NIWE, 300, 1});
      k.links.push_back({av, UMF, 500, 2});
    }
    std::sort(k.equipment.begin(), k.equipment.end());
    std::stable_sort(k.links.begin(), k.links.end(), [](const Link& a, const Link& b) { return a.av < b.av; });
    EXPECT_EQ(RunLogic(k), lastDropped ? "300E " : "125E 300E 500U<125 ") << lastDropped;
  }
}

}  // namespace
