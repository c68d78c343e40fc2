#include "tests/valuation/kxezk_fixture.h"
#include "valuation/c_ezlkmkorrektur.h"

TEST_F(KxezkDb, Explore) {
  for (const auto& r : rows_)
    printf("bj %d hst %d ht %d ut %d vk %.2f fstr %d kwk %s kmdst %s\n", 3000 - r.MDUB_BJ, r.MDUB_HST, r.MDUB_HT_MA,
           r.MDUB_UT_REF_TX, r.MDUB_VKPREIS, r.MDUB_BEZ_FSTR, r.MDUB_KWK, r.MDUB_KMDST);
  c_EzlKmKorrektur::SetzeTraceDatei("/tmp/ezk_trace.txt");
  c_EzlKmKorrektur e(&tree_, false);
  RC rc = e.Berechne(&Akt(), &Vor(), &Nach(), true);
  printf("rc %d kor %.2f kmpr %.2f kmbe %.2f ezlpr %.2f ezlbe %.2f\n", rc, kafz_->KAFZ_KVR_VK_KOR, kafz_->KAFZ_AB_KM_PR_D,
         kafz_->KAFZ_AB_KM_BE_D, kafz_->KAFZ_EZL_PR_D, kafz_->KAFZ_EZL_BE_D);
}
