// The certified programme's criteria on a case in memory and the seal-stage
// bit 1 that follows from them after a valuation or at a booking.
#include <gtest/gtest.h>

#include <cstring>

#include "casestore/gz_alloc.h"
#include "platform/sql/sql_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "valuation/kxgts_daten.h"
#include "valuation/kxgts_kriterien.h"

namespace {

struct CriteriaCase {
  const char* name;
  const char* accident;
  int monthsAgo;  // first registration this many months before today; -1 none
  std::int32_t km;
  std::int8_t kind;
  RC expected;
};

class ProgrammeCriteria : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sql_AZAllocStruct(&tree_, GZ_APP_USED, 1), RC_OK); }
  void TearDown() override { gz_AZDelAZMemNode(tree_, 0); }

  void Fill(const CriteriaCase& c) {
    t_KVRRKAFZ* fz = gz_Row<t_KVRRKAFZ>(tree_->pHeads[GZ_KVRRKAFZ]);
    t_KVRRKAFH* fh = gz_Row<t_KVRRKAFH>(tree_->pHeads[GZ_KVRRKAFH]);
    std::snprintf(fz->KAFZ_KZ_UNF, sizeof fz->KAFZ_KZ_UNF, "%s", c.accident);
    fh->KAFH_FZA_MA_2 = c.kind;
    fh->KAFH_KM_GESCH = c.km;
    fh->KAFH_KM_GESCH_ind = 0;
    fh->KAFH_ERSTZUL_ind = c.monthsAgo < 0 ? -1 : 0;
    t_DateTime now;
    sqlt_DtNow(now, DT_RANGE_YYDD);
    const int total = 12 * sqlt_DtGet(now, DT_YY) + (sqlt_DtGet(now, DT_MO) - 1) - (c.monthsAgo < 0 ? 0 : c.monthsAgo);
    sqlt_DtInit(fh->KAFH_ERSTZUL, DT_RANGE_YYDD);
    sqlt_DtSet(fh->KAFH_ERSTZUL, DT_YY, static_cast<std::int16_t>(total / 12));
    sqlt_DtSet(fh->KAFH_ERSTZUL, DT_MO, static_cast<std::int16_t>(total % 12 + 1));
    sqlt_DtSet(fh->KAFH_ERSTZUL, DT_DD, 28);
  }
  t_KVRRKAIB* Kaib() { return gz_Row<t_KVRRKAIB>(tree_->pHeads[GZ_KVRRKAIB]); }

  t_NdKVRRKAKT* tree_ = nullptr;
};

TEST_F(ProgrammeCriteria, AccidentMarkAgeMileageAndKind) {
  const CriteriaCase cases[] = {
      {"all met", "N", 24, 80000, 5, RC_OK},
      {"repaired damage", "R", 24, 80000, 6, RC_OK},
      {"minor damage, kind 8", "K", 24, 80000, 8, RC_OK},
      {"accident vehicle", "U", 24, 80000, 5, RC_FAIL},
      {"no accident mark", "", 24, 80000, 5, RC_FAIL},
      {"five months old", "N", 5, 80000, 5, RC_FAIL},
      {"six months old", "N", 6, 80000, 5, RC_OK},
      {"72 months old", "N", 72, 80000, 5, RC_OK},
      {"73 months old", "N", 73, 80000, 5, RC_FAIL},
      {"no first registration", "N", -1, 80000, 5, RC_FAIL},
      {"150,000 km", "N", 24, 150000, 5, RC_OK},
      {"150,001 km", "N", 24, 150001, 5, RC_FAIL},
      {"vehicle kind 7", "N", 24, 80000, 7, RC_FAIL},
  };
  c_KXGTS_Kriterien criteria;
  EXPECT_EQ(criteria.Kx_Pruefe(), RC_FAIL);  // no case bound
  criteria.SetAz(tree_);
  for (const CriteriaCase& c : cases) {
    Fill(c);
    EXPECT_EQ(criteria.Kx_Pruefe(), c.expected) << c.name;
  }
}

TEST_F(ProgrammeCriteria, SealStageFollowsTheCriteria) {
  const CriteriaCase meets{"", "N", 24, 80000, 5, RC_OK};
  const CriteriaCase fails{"", "U", 24, 80000, 5, RC_FAIL};
  // After a valuation: a stock case without stages gets bit 1 ...
  Fill(meets);
  Kaib()->KAIB_STATUS_KX = 2;
  Kaib()->KAIB_SIEGEL_STU_ind = -1;
  EXPECT_EQ(Kx_GtsSiegelBewerten(tree_), RC_OK);
  EXPECT_TRUE(Kxg_HasSiegelStufe(1, tree_));
  // ... which an accident takes away again, bit 0 kept.
  Kxg_SetSiegelStufe(0, tree_, true);
  Fill(fails);
  EXPECT_EQ(Kx_GtsSiegelBewerten(tree_), RC_OK);
  EXPECT_FALSE(Kxg_HasSiegelStufe(1, tree_));
  EXPECT_TRUE(Kxg_HasSiegelStufe(0, tree_));
  // A case in pre-stock gets no stage from a valuation, a booking sets it.
  Fill(meets);
  Kaib()->KAIB_STATUS_KX = 1;
  Kaib()->KAIB_SIEGEL_STU_ind = -1;
  EXPECT_EQ(Kx_GtsSiegelBewerten(tree_), RC_OK);
  EXPECT_EQ(Kaib()->KAIB_SIEGEL_STU_ind, -1);
  c_KXGTS_Kriterien criteria;
  criteria.SetAz(tree_);
  criteria.Kx_SetzeStufe1(true);
  EXPECT_TRUE(Kxg_HasSiegelStufe(1, tree_));
  EXPECT_EQ(Kx_GtsSiegelBewerten(nullptr), RC_BADAZ);
}

}  // namespace
