// The case administration mask's check and store, and the tolerance rule
// the bookings share.
#include <gtest/gtest.h>

#include <cstring>

#include "base/cv2_globals.h"
#include "casestore/gz_alloc.h"
#include "casestore/kxg_modes.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "valuation/kxver01_maske.h"

namespace {

class Counted : public c_KxFrage {
 public:
  explicit Counted(bool answer) : answer_(answer) {}
  bool Ja(std::uint16_t, std::uint16_t item) override {
    asked.push_back(item);
    return answer_;
  }
  std::vector<std::uint16_t> asked;

 private:
  bool answer_;
};

TEST(AdminRules, ToleranceByCountryAndTheCeilingIncludesEquality) {
  EXPECT_EQ(Kx_GetVkToleranz("I  "), 5000000.0);
  EXPECT_EQ(Kx_GetVkToleranz("F  "), 15000.0);
  EXPECT_EQ(Kx_GetVkToleranz("H  "), 1255000.0);
  EXPECT_EQ(Kx_GetVkToleranz("D  "), 5000.0);
  EXPECT_EQ(Kx_GetVkToleranz("PL "), 5000.0);
  EXPECT_TRUE(Kx_PreisInGrenze(26234.56, 20000, 1234.56, 5000));
  EXPECT_FALSE(Kx_PreisInGrenze(26234.57, 20000, 1234.56, 5000));
}

class AdminMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK);
    gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ])->KAFZ_LNP = 20000;
    std::strcpy(cv2_szKdbCountry, "D  ");
  }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }
  static t_KxDatumFeld Day(const Date& d) { return {t_KxFeld::VALID, d}; }
  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(AdminMaskTest, DeliveryQuestionOnlyBeyondTenDaysAndOnlyForAChangedDate) {
  c_KXVER01_Maske mask(tree_, t_KxVerReferenz{"2", Date::Today() + 30});
  for (const auto& [days, asks] : std::vector<std::pair<int, bool>>{{10, false}, {-10, false}, {11, true}, {30, false}}) {
    SCOPED_TRACE(days);
    t_KxVerMaske m;
    m.datumAus = Day(Date::Today() + days);
    Counted yes(true);
    t_KxPruefFehler err;
    EXPECT_EQ(mask.Kx_CheckMskInhalt(m, KXVER01_BTN_OK, yes, &err), asks ? RC_PARAM : RC_OK);
    EXPECT_EQ(yes.asked.size(), asks ? 1u : 0u);
  }
}

TEST_F(AdminMaskTest, FirstFailureWinsInTheFixedOrder) {
  c_KXVER01_Maske mask(tree_, t_KxVerReferenz{});
  Counted no(false);
  struct Case {
    const char* id;
    void (*fill)(t_KxVerMaske&);
    std::uint16_t control, list, item;
  } cases[] = {
      {"bad purchase price before the missing intake kind",
       [](t_KxVerMaske& m) {
         m.status = 2;
         m.ek.state = t_KxFeld::INVALID;
       },
       KXVER01_EK, 4430, 100},
      {"stock needs the intake kind", [](t_KxVerMaske& m) { m.status = 2; }, KXVER01_HEREINA, 4400, 139},
      {"sale price one hundredth above",
       [](t_KxVerMaske& m) { m.vk = {t_KxFeld::VALID, 25000.01}; }, KXVER01_VK, 4469, 27},
      {"intake before purchase",
       [](t_KxVerMaske& m) {
         m.datumEk = Day(Date(2, 5, 2024));
         m.datumHer = Day(Date(1, 5, 2024));
       },
       KXVER01_DATUM_HER, 4469, 22},
      {"sale before purchase",
       [](t_KxVerMaske& m) {
         m.datumEk = Day(Date(2, 5, 2024));
         m.datumVk = Day(Date(1, 5, 2024));
       },
       KXVER01_DATUM_VK, 4469, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    t_KxVerMaske m;
    c.fill(m);
    t_KxPruefFehler err;
    EXPECT_EQ(mask.Kx_CheckMskInhalt(m, KXVER01_BTN_OK, no, &err), RC_PARAM);
    EXPECT_EQ(err.control, c.control);
    EXPECT_EQ(err.list, c.list);
    EXPECT_EQ(err.item, c.item);
  }
}

TEST_F(AdminMaskTest, PurchaseDateStatusReachesTheCaseOnlyWithTheStore) {
  t_KxVerMaske m;
  m.datumEk = Day(Date(2, 5, 2024));
  m.status = c_KXVER01_Maske::Kx_PruefeEkDatumStatus(1, m.datumEk);
  EXPECT_EQ(m.status, 4);
  EXPECT_EQ(c_KXVER01_Maske::Kx_PruefeEkDatumStatus(4, t_KxDatumFeld{}), 1);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]);
  ib->KAIB_STATUS_KX = 1;
  EXPECT_EQ(ib->KAIB_STATUS_KX, 1);  // shown, not stored: Cancel keeps 1
  c_KXVER01_Maske(tree_, t_KxVerReferenz{}).Kx_FillMaskeInAz(m);
  EXPECT_EQ(ib->KAIB_STATUS_KX, 4);
  const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(tree_->pHeads[GZ_KVRRKAVE]);
  EXPECT_EQ(ve->KAVE_DATUM_EK_ind, 0);  // status 4 comes with its purchase date
  EXPECT_EQ(ve->KAVE_EK_ind, -1);
}

}  // namespace
