// The logic rules of the repair world: inclusions, not-inclusions,
// preliminary work and paint adjacency of each repair type.
#include "base/ut_tools.h"
#include "demo/cat_repair.h"
#include "tables/kvrrlaud.h"
#include "tables/kvrrlavb.h"
#include "tables/kvrrlavd.h"
#include "tables/kvrrlend.h"
#include "tables/kvrrleud.h"
#include "tables/kvrrllad.h"
#include "tables/kvrrllud.h"
#include "users/cv2_user.h"

namespace {

#define CAT_TRY(call)             \
  do {                            \
    const RC rc_ = (call);        \
    if (rc_ != RC_OK) return rc_; \
  } while (false)

template <std::size_t N>
void Text(char (&member)[N], const char* text) {
  bv_SetText(member, text);
}

std::int16_t Hua1(std::int16_t make) { return static_cast<std::int16_t>((kDemoRepairKind & 31) * 1024 + (make & 1023)); }

}  // namespace

std::int32_t demo_RepairHua2(std::int16_t mainType, std::int32_t dvn, char rc) {
  return mainType * 1000000 + dvn * 10 + (rc == 'E' ? 1 : rc == 'I' ? 2 : rc == 'L' ? 3 : 4);
}

RC demo_FillRepairRules(std::int32_t db, std::int16_t make, std::int16_t mainType) {
  const std::int16_t hua1 = Hua1(make);
  const auto hua2 = [&](std::int32_t dvn, char rc) { return demo_RepairHua2(mainType, dvn, rc); };
  // Spare-part inclusions.
  const struct {
    std::int32_t father, dvn;
  } included[] = {{kDemoBumper, kDemoPlateHolder}, {kDemoWindscreen, kDemoAdhesive}};
  for (const auto& i : included) {
    t_KVRRLEUD row;
    CAT_TRY(sql_KVRRLEUD_Init(&row));
    row.LEUD_HUA_1 = hua1;
    row.LEUD_HUA_2 = hua2(i.father, 'E');
    row.LEUD_DVN = i.dvn;
    Text(row.LEUD_RC, "E");
    CAT_TRY(sql_KVRRLEUD_Insert(db, &row));
  }
  t_KVRRLLUD paint;
  CAT_TRY(sql_KVRRLLUD_Init(&paint));
  paint.LLUD_HUA_1 = hua1;
  paint.LLUD_HUA_2 = hua2(kDemoBumper, 'L');
  Text(paint.LLUD_LS_LI, "1");
  paint.LLUD_DVN = kDemoPlateHolder;
  Text(paint.LLUD_LS, "1");
  Text(paint.LLUD_KZ_AUSGEBA, "N");
  Text(paint.LLUD_RC, "L");
  CAT_TRY(sql_KVRRLLUD_Insert(db, &paint));
  t_KVRRLEND need;
  CAT_TRY(sql_KVRRLEND_Init(&need));
  need.LEND_HUA_1 = hua1;
  need.LEND_HUA_2 = hua2(kDemoHood, 'E');
  need.LEND_DVN = kDemoHinge;
  Text(need.LEND_RC, "E");
  CAT_TRY(sql_KVRRLEND_Insert(db, &need));
  t_KVRRLAUD labour;
  CAT_TRY(sql_KVRRLAUD_Init(&labour));
  labour.LAUD_HUA_1 = hua1;
  labour.LAUD_HUA_2 = hua2(kDemoFender, 'E');
  labour.LAUD_DVN = kDemoArchLiner;
  Text(labour.LAUD_RC, "E");
  Text(labour.LAUD_KZ_UMF_WEI, "N");
  CAT_TRY(sql_KVRRLAUD_Insert(db, &labour));
  // The headlamp is cheaper with the bumper off.
  t_KVRRLAVD va;
  CAT_TRY(sql_KVRRLAVD_Init(&va));
  va.LAVD_HUA_1 = hua1;
  va.LAVD_HUA_2 = hua2(kDemoHeadlamp, 'E');
  va.LAVD_LNR_AW = 1;
  va.LAVD_LNR_DVN = 1;
  va.LAVD_DVN = kDemoBumper;
  Text(va.LAVD_RC, "E");
  va.LAVD_AW = kDemoHeadlampPrelimAw;
  CAT_TRY(sql_KVRRLAVD_Insert(db, &va));
  t_KVRRLAVB vb;
  CAT_TRY(sql_KVRRLAVB_Init(&vb));
  vb.LAVB_HUA_1 = hua1;
  vb.LAVB_HUA_2 = va.LAVD_HUA_2;
  vb.LAVB_LNR_AW = 1;
  Text(vb.LAVB_KZ_OPTI_1, " ");
  Text(vb.LAVB_KZ_OPTI_2, " ");
  Text(vb.LAVB_KZ_VUMF, "N");
  Text(vb.LAVB_AP, "SWL-100V");
  Text(vb.LAVB_MERK, "  ");
  Text(vb.LAVB_APA, "A");
  vb.LAVB_KZ_ARBA = 3;
  CAT_TRY(sql_KVRRLAVB_Insert(db, &vb));
  // Paint adjacency: bumper and fender both ways, hood to fender only.
  const struct {
    std::int32_t from, to;
  } adjoining[] = {{kDemoBumper, kDemoFender}, {kDemoFender, kDemoBumper}, {kDemoHood, kDemoFender}};
  for (const auto& a : adjoining) {
    t_KVRRLLAD row;
    CAT_TRY(sql_KVRRLLAD_Init(&row));
    row.LLAD_HUA_1 = hua1;
    row.LLAD_HUA_2 = hua2(a.from, 'L');
    row.LLAD_DVN = a.to;
    CAT_TRY(sql_KVRRLLAD_Insert(db, &row));
  }
  return RC_OK;
}
