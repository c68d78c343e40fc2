#include "tests/repair/repair_fixture.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_idlist.h"
#include "casestore/gz_alloc.h"
#include "demo/cat_generator.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrkafa.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktba.h"
#include "tests/pg/kxt_db.h"

namespace {

template <std::size_t N>
void Text(char (&member)[N], const char* text) {
  const std::size_t n = std::min(std::strlen(text), N - 1);
  std::memcpy(member, text, n);
  member[n] = '\0';
}

constexpr const char* kAz = "R0000001";

}  // namespace

std::filesystem::path RepairDb::dir_;
std::string RepairDb::location_;
std::int32_t RepairDb::db_ = -1;
std::vector<t_DemoRepairType> RepairDb::types_;

void RepairDb::SetUpTestSuite() {
  std::string error;
  ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
  ut_QuietFlag = 1;
  ASSERT_TRUE(kxt_OpenTestDb("kx_repair", "db.db", {"customer", "reference"}, &dir_, &location_, &db_, &error))
      << error;
  cv2_lDbIdDisk = db_;
  cv2_lDbIdCd1 = db_;
  std::int32_t ta = -1;
  ASSERT_EQ(sql_TaStartLevel(&ta, 3), RC_OK);
  ASSERT_EQ(demo_GenerateCatalogue(db_, CatSize::Small), RC_OK);
  ASSERT_EQ(sql_TaCommit(ta, nullptr), RC_OK);
  ASSERT_EQ(demo_RepairTypes(db_, &types_), RC_OK);
}

void RepairDb::SetUp() {
  ASSERT_GE(db_, 0);
  ASSERT_FALSE(types_.empty());
  const std::filesystem::path ini = dir_ / "KVRCV2.INI";
  std::ofstream(ini) << "[DUPD]\nDUPD=\nKALK=\n";
  ut_IdListSetFile(ini.c_str());
  (void)sql_KVRRKOAS_Init(&options_);
  options_.KOAS_LNR = 1;
}

void RepairDb::TearDownTestSuite() {
  kxt_CloseTestDb(dir_, location_, {db_});
  cv2_lDbIdDisk = -1;
  cv2_lDbIdCd1 = -1;
  ut_QuietFlag = 0;
}

t_NdKVRRKAKT* RepairDb::Order(const std::vector<t_TestPos>& positions) {
  t_NdKVRRKAKT* root = nullptr;
  EXPECT_EQ(sql_AZAllocStruct(&root, GZ_APP_REPAIR, 1), RC_OK);
  Text(root->pData->KAKT_AZ, kAz);
  Text(root->pData->KAKT_LKZ, "D  ");
  Text(root->pData->KAKT_SPR, "D  ");
  auto* fh = gz_Row<t_KVRRKAFH>(root->pHeads[GZ_KVRRKAFH]);
  Text(fh->KAFH_AZ, kAz);
  fh->KAFH_FZA = kDemoRepairKind;
  fh->KAFH_HST = types_[0].make;
  fh->KAFH_HT = types_[0].mainType;
  fh->KAFH_UT = 1;
  auto* is = gz_Row<t_KVRRKAIS>(root->pHeads[GZ_KVRRKAIS]);
  Text(is->KAIS_AZ, kAz);
  Text(is->KAIS_KZ_KALK_AR, "H");  // the manufacturer's paint method
  Text(is->KAIS_KZ_WAE, "E");
  Text(gz_Row<t_KVRRKAFE>(root->pHeads[GZ_KVRRKAFE])->KAFE_AZ, kAz);
  auto* fl = gz_Row<t_KVRRKAFL>(root->pHeads[GZ_KVRRKAFL]);
  Text(fl->KAFL_AZ, kAz);
  fl->KAFL_LOHN_STU = 120;
  fl->KAFL_LOHN_STU_ind = 0;
  const double rates[] = {80, 90, 100};
  for (std::int8_t kind = 1; kind <= 3; ++kind) {
    t_KVRRKAFA fa;
    (void)sql_KVRRKAFA_Init(&fa);
    Text(fa.KAFA_AZ, kAz);
    fa.KAFA_KZ_ARBA = kind;
    fa.KAFA_LNR_STUFE = 1;
    fa.KAFA_ALO_STU = rates[kind - 1];
    fa.KAFA_ALO_STU_ind = 0;
    EXPECT_TRUE(gz_AZAppend(root, GZ_KVRRKAFA, &fa));
  }
  std::int16_t lnr = 0;
  for (const t_TestPos& p : positions) {
    t_KVRRKADV dv;
    (void)sql_KVRRKADV_Init(&dv);
    Text(dv.KADV_AZ, kAz);
    dv.KADV_LNR_DVN = ++lnr;
    dv.KADV_RC[0] = p.rc;
    dv.KADV_RC[1] = '\0';
    if (p.dvn > 0) {
      dv.KADV_DVN = p.dvn;
      dv.KADV_DVN_ind = 0;
    }
    if (p.price >= 0) {
      dv.KADV_ET_PREIS = p.price;
      dv.KADV_ET_PREIS_ind = 0;
    }
    if (p.time >= 0) {
      dv.KADV_ARBZEIT = p.time;
      dv.KADV_ARBZEIT_ind = 0;
    }
    if (p.quantity > 0) {
      dv.KADV_ME = p.quantity;
      dv.KADV_ME_ind = 0;
    }
    if (p.percent >= 0) {
      dv.KADV_ET_AB_PR = p.percent;
      dv.KADV_ET_AB_PR_ind = 0;
    }
    if (p.code) {
      Text(dv.KADV_ZU_BES_DVN, p.code);
      dv.KADV_ZU_BES_DVN_ind = 0;
    }
    Text(dv.KADV_KZ_EINGABE, "E");
    Text(dv.KADV_KZ_GTEILE, "N");
    EXPECT_TRUE(gz_AZAppend(root, GZ_KVRRKADV, &dv));
  }
  return root;
}

void RepairDb::Free(t_NdKVRRKAKT* tree) { gz_AZDelAZMemNode(tree, 0); }

std::vector<const t_KVRRKADK*> RepairDb::Rows(const t_NdKVRRKAKT* tree, int block) {
  std::vector<const t_KVRRKADK*> rows;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKADK]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKADK*>(n->pData);
    if (r->KADK_BLOCK == block) rows.push_back(r);
  }
  return rows;
}

std::string RepairDb::Variable(const t_NdKVRRKAKT* tree, const char* name) {
  for (const t_KVRRKADK* r : Rows(tree, 99))
    if (r->KADK_FELD_3_ind == 0 && std::strcmp(r->KADK_FELD_3, name) == 0)
      return r->KADK_FELD_4_ind == 0 ? r->KADK_FELD_4 : "";
  return "<none>";
}

std::string RepairDb::TextBlock(const t_NdKVRRKAKT* tree, const char* name) {
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKTBA]; n; n = n->pNext) {
    const auto* r = static_cast<const t_KVRRKTBA*>(n->pData);
    std::string rowName(r->KTBA_NAME);
    while (!rowName.empty() && rowName.back() == ' ') rowName.pop_back();
    if (rowName != name) continue;
    t_BlobValue v;
    std::memcpy(&v, &r->KTBA_TE, sizeof v);
    return std::string(static_cast<const char*>(v.buffer), static_cast<std::size_t>(v.length));
  }
  return std::string();
}
