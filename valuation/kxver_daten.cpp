#include "valuation/kxver_daten.h"

#include "base/ut_error.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkave.h"
#include "valuation/kxgts_daten.h"

namespace {
Kx_ReportstatFn g_reportstat = nullptr;
}

void Kx_SetReportstat(Kx_ReportstatFn fn) { g_reportstat = fn; }

RC Kx_CheckAndSetReportstat(t_NdKVRRKAKT* tree, std::int16_t event) {
  if (g_reportstat == nullptr) {
    static bool reported = false;
    return ut_NotWired("c_GlobalExportManager::CheckAndSetReportstat", &reported);
  }
  return g_reportstat(tree, event);
}

void Kx_MeldeUmbuchungAz(t_NdKVRRKAKT* tree) {
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  // The follow-up does not depend on the export's answer; it reports its
  // own failures.
  (void)Kx_CheckAndSetReportstat(tree, ib != nullptr && ib->KAIB_STATUS_KX == 3 ? KX_EVENT_SOLD : KX_EVENT_INSTOCK);
}

void Kx_StornoSpaltenZuruecksetzen(t_NdKVRRKAKT* tree) {
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(tree->pHeads[GZ_KVRRKAVE]);
  t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(tree->pHeads[GZ_KVRRKARP]);
  const std::int8_t status = ib != nullptr ? ib->KAIB_STATUS_KX : 0;
  if (ve != nullptr && rp != nullptr) {
    if (status == 2) {
      for (std::int16_t* ind : {&ve->KAVE_DATUM_VK_ind, &ve->KAVE_DATUM_AUS_ind, &ve->KAVE_VK_ind, &ve->KAVE_VERK_ind,
                                &ve->KAVE_KB_KUE_VER_ind, &rp->KARP_KAUFA_ind, &ve->KAVE_FG_KUE_VER_ind,
                                &ve->KAVE_GA_KUERZEL_ind, &ve->KAVE_DATUM_GA_ind, &ve->KAVE_DATUM_GE_ind}) {
        *ind = -1;
      }
    } else if (status == 1) {
      for (std::int16_t* ind : {&ve->KAVE_DATUM_EK_ind, &ve->KAVE_DATUM_HER_ind, &ve->KAVE_EK_ind, &ve->KAVE_EINK_ind,
                                &ve->KAVE_KB_KUE_EIN_ind, &rp->KARP_HEREINA_ind, &ve->KAVE_GA_KUERZEL_ind,
                                &ve->KAVE_DATUM_AUS_ind, &ve->KAVE_DATUM_GA_ind, &ve->KAVE_DATUM_GE_ind}) {
        *ind = -1;
      }
      Kxg_SetSiegelStufe(1, tree, false);
    }
  }
}

void Kx_StornoAzZuruecksetzen(t_NdKVRRKAKT* tree) {
  Kx_StornoSpaltenZuruecksetzen(tree);
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]);
  (void)Kx_CheckAndSetReportstat(tree, ib != nullptr && ib->KAIB_STATUS_KX == 2 ? KX_EVENT_BACKSTOCK
                                                                                 : KX_EVENT_PRESTOCK);
}

std::int16_t Kx_BuchungsEreignis(std::int8_t before, std::int8_t after) {
  if ((before == 1 || before == 4) && after == 2) return KX_EVENT_INSTOCK;
  if (before == 2 && after == 3) return KX_EVENT_SOLD;
  if (before == 3 && after == 2) return KX_EVENT_BACKSTOCK;
  if (before == 2 && after == 1) return KX_EVENT_PRESTOCK;
  return 0;
}
