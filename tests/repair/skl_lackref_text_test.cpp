// Position texts of paint and labour elements and the texts of included
// works, over the made-up repair world's work-position texts.
#include "repair/skl_lacktext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "demo/cat_repair.h"
#include "demo/cat_repair_paint_punkt.h"
#include "repair/skl_context.h"
#include "repair/skl_lackref.h"
#include "tables/kvrrdatk.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrlahd.h"
#include "tests/repair/repair_fixture.h"

namespace {

t_KVRRDATK Rule(std::int8_t kind, const char* part) {
  t_KVRRDATK r;
  (void)sql_KVRRDATK_Init(&r);
  r.DATK_KZ_ART = kind;
  std::strcpy(r.DATK_TE_TEIL, part);
  return r;
}

TEST(PaintTextRules, BracketAndCutRules) {
  struct Case {
    const char* id;
    std::vector<t_KVRRDATK> rules;
    const char* text;
    const char* expect;
  } cases[] = {
      {"bracket", {Rule(4, "()")}, "DOOR (LEFT) FRONT", "DOOR   FRONT"},
      {"bracket never closed", {Rule(4, "()")}, "DOOR (LEFT", "DOOR  "},
      {"no opening mark", {Rule(4, "()")}, "DOOR LEFT", "DOOR LEFT"},
      {"opening inside a cut", {Rule(4, "()")}, "A (B (C) D", "A    D"},
      {"cut at a comma", {Rule(2, ",")}, "BUMPER FRONT, PRIMED", "BUMPER FRONT"},
      {"cut part absent", {Rule(2, ",")}, "BUMPER FRONT", "BUMPER FRONT"},
      {"rules in order", {Rule(4, "()"), Rule(2, ",")}, "HOOD (ALU), PRIMED", "HOOD"},
      {"empty part and other kinds change nothing", {Rule(2, ""), Rule(1, "HOOD")}, "HOOD", "HOOD"},
      {"a text that would become empty stays", {Rule(4, "()")}, "(ALL)", " "},
  };
  for (const Case& k : cases) {
    std::string text = k.text;
    skl_DatkRegelnAnwenden(k.rules, &text);
    EXPECT_EQ(text, k.expect) << k.id;
  }
}

// The rules and texts come from the reference data: mutated ones never
// crash, and a rule never makes a text longer than it was plus one blank
// per opening mark.
TEST(PaintTextRules, Fuzz) {
  const char alphabet[] = "()[],; abcXYZ-";
  std::uint32_t state = 777;
  auto next = [&state](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  auto random = [&](std::size_t max) {
    std::string s(next(static_cast<std::uint32_t>(max)), ' ');
    for (char& ch : s) ch = alphabet[next(sizeof alphabet - 1)];
    return s;
  };
  for (int i = 0; i < 3000; ++i) {
    std::vector<t_KVRRDATK> rules;
    for (std::uint32_t n = next(4); n > 0; --n)
      rules.push_back(Rule(static_cast<std::int8_t>(next(5)), random(4).c_str()));
    const std::string original = random(60);
    std::string text = original;
    skl_DatkRegelnAnwenden(rules, &text);
    ASSERT_LE(text.size(), original.size() * 2) << original;
  }
}

// An inclusion node of the labour logic.
t_SklUmf Node(std::int32_t dvn, std::int32_t hua2) {
  t_SklUmf n;
  n.lDvn = dvn;
  n.cZweig = 'A';
  n.lHua2 = hua2;
  return n;
}

class PaintTextTest : public RepairDb {
 protected:
  void SetUp() override {
    RepairDb::SetUp();
    tree_ = Order({});
    outer_ = g_pSklContext;
    g_pSklContext = &c_;
    c_.tree = tree_;
    c_.listMode = true;
    c_.dbRef = db_;
    c_.fza = kDemoRepairKind;
    c_.hst = types_[0].make;
    c_.ht = types_[0].mainType;
  }
  void TearDown() override {
    g_pSklContext = outer_;
    Free(tree_);
  }
  t_SklLackKalk& Paint(std::int32_t dvn, const char* ap, const char* merk) {
    t_SklLackKalk& k = elements_.emplace_back();
    k.lDvn = dvn;
    k.pszApNr = ap;
    k.pszMerk = merk;
    return k;
  }
  t_SklLackListe List() {
    t_SklLackListe list;
    for (t_SklLackKalk& k : elements_) list.push_back(&k);
    return list;
  }

  t_SklContext c_;
  t_SklContext* outer_ = nullptr;
  t_NdKVRRKAKT* tree_ = nullptr;
  std::deque<t_SklLackKalk> elements_;
};

TEST_F(PaintTextTest, PaintTextsAndThePointMethodsRules) {
  t_SklLackKalk& stf = Paint(kDemoBumper, kDemoApLackStf, "01");
  t_SklLackKalk& kfl = Paint(kDemoFender, kDemoApLackKfl, "01");
  t_SklLackKalk& own = Paint(kDemoHood, kDemoApLackKfl, "01");
  own.pszText = "eigener Text";
  t_SklLackKalk& fixed = Paint(kDemoHood, kDemoApLackStf, "01");
  fixed.szTextFest = "fest";
  t_SklLackKalk& noDvn = Paint(0, kDemoApLackStf, "01");
  t_SklLackKalk& unknown = Paint(kDemoHood, "NIX", "01");
  ASSERT_EQ(skl_SelDvnTxt(List(), 'L'), RC_OK);
  EXPECT_EQ(stf.pszText, kDemoTextLackStf);  // the manufacturer's method keeps the whole text
  EXPECT_EQ(kfl.pszText, kDemoTextLackKfl);
  EXPECT_EQ(own.pszText, "eigener Text");
  EXPECT_EQ(fixed.pszText, kDemoTextLackStf);  // not asked for, but a row of its work position applies
  EXPECT_EQ(noDvn.pszText, kDemoTextLackStf);
  EXPECT_EQ(unknown.pszText, "");

  // Under the point method the vehicle kind's rules shorten the texts; an
  // exchanged variant drops its text and takes the new one.
  c_.kalkArt = 'P';
  ASSERT_EQ(skl_HoleDatkDaten(), RC_OK);
  stf.pszText.clear();
  own.sVarianteGetauscht = 1;
  ASSERT_EQ(skl_SelDvnTxt(List(), 'L'), RC_OK);
  EXPECT_EQ(stf.pszText, "STOSSFAENGER   LACKIEREN");
  EXPECT_EQ(own.pszText, kDemoTextLackKfl);
}

TEST_F(PaintTextTest, SpecialVehicleKindsUseTheirOwnTexts) {
  c_.fza = 7;
  t_SklLackKalk& notCalculated = Paint(kDemoBumper, kDemoApLackStf, "01");
  notCalculated.sEigenerText = 1;
  notCalculated.sNichtKalk = 1;
  notCalculated.szDvnText = "Aufbau lackieren";
  t_SklLackKalk& calculated = Paint(kDemoFender, kDemoApLackKfl, "01");
  calculated.sEigenerText = 1;
  calculated.szDvnText = "Pritsche lackieren";
  // Vehicle kind 7 has no texts of its own in the repair world: the rule
  // that fills the settled text does not need one.
  ASSERT_EQ(skl_SelDvnTxt(List(), 'L'), RC_OK);
  EXPECT_EQ(notCalculated.szTextFest, "Aufbau lackieren");
  EXPECT_EQ(notCalculated.pszText, "");
  EXPECT_EQ(calculated.szTextFest, "");
}

TEST_F(PaintTextTest, BatchesOfFiftyReachEveryElement) {
  for (int i = 0; i < 120; ++i) Paint(kDemoBumper + i, i % 2 ? kDemoApLackStf : kDemoApLackKfl, "01");
  ASSERT_EQ(skl_SelDvnTxt(List(), 'L'), RC_OK);
  for (std::size_t i = 0; i < elements_.size(); ++i)
    EXPECT_EQ(elements_[i].pszText, i % 2 ? kDemoTextLackStf : kDemoTextLackKfl) << i;
}

TEST_F(PaintTextTest, BadCalls) {
  EXPECT_EQ(skl_SelDvnTxt({}, 'L'), RC_OK);
  EXPECT_EQ(skl_SelDvnTxt({nullptr}, 'L'), RC_PARAM);
  Paint(kDemoBumper, kDemoApLackStf, "01");
  EXPECT_EQ(skl_SelDvnTxt(List(), 'X'), RC_PARAM);
}

TEST_F(PaintTextTest, LabourTextsAndIncludedWorks) {
  const std::int16_t make = types_[0].make;
  const std::int16_t mainType = types_[0].mainType;
  skl_Lack()->sHua1 = static_cast<std::int16_t>((kDemoRepairKind & 31) * 1024 + (make & 1023));
  t_KVRRLAHD ownRow;
  (void)sql_KVRRLAHD_Init(&ownRow);
  std::strcpy(ownRow.LAHD_AP, "STF-100");
  std::strcpy(ownRow.LAHD_MERK, "  ");
  t_KVRRLAHD otherRow = ownRow;
  std::strcpy(otherRow.LAHD_AP, "XXX-999");

  t_SklLackKalk& bumper = Paint(kDemoBumper, "STF-100", "  ");
  bumper.cArt = '3';
  bumper.pLahd = &ownRow;
  // Includes its own work position (no text) and the fender's.
  bumper.pUmf = {Node(kDemoBumper, demo_RepairHua2(mainType, kDemoBumper, 'E')),
                 Node(kDemoFender, demo_RepairHua2(mainType, kDemoFender, 'E'))};
  t_SklLackKalk& other = Paint(kDemoHood, "XXX-999", "  ");
  other.cArt = '3';
  other.pLahd = &otherRow;
  other.pUmf = {Node(kDemoFender, demo_RepairHua2(mainType, kDemoFender, 'E'))};

  // In list mode the included works stay as they are.
  c_.listMode = true;
  ASSERT_EQ(skl_SelDvnTxt(List(), 'A'), RC_OK);
  EXPECT_EQ(bumper.pszText, kDemoTextStf);
  EXPECT_EQ(bumper.pUmf[1].szAp, "");

  c_.listMode = false;
  std::strcpy(skl_LackKais()->KAIS_KZ_AP_LANG, "J");
  ASSERT_EQ(skl_SelDvnTxt(List(), 'A'), RC_OK);
  EXPECT_EQ(bumper.pUmf[0].szAp.substr(0, 7), "STF-100");
  EXPECT_EQ(bumper.pUmf[0].sDoppelt, 1);
  EXPECT_EQ(bumper.pUmf[0].szText, "");
  EXPECT_EQ(bumper.pUmf[1].szAp.substr(0, 7), "KFL-200");
  EXPECT_EQ(bumper.pUmf[1].sDoppelt, 0);
  EXPECT_EQ(bumper.pUmf[1].szText, kDemoTextKfl);
  // The same work position in a later element gets no text.
  EXPECT_EQ(other.pUmf[0].szAp.substr(0, 7), "KFL-200");
  EXPECT_EQ(other.pUmf[0].sDoppelt, 1);
  EXPECT_EQ(other.pUmf[0].szText, "");
}

}  // namespace
