#include "repair/skl_context.h"

#include "repair/skl_hinweis.h"
#include "repair/skl_lackdaten.h"
#include "repair/skl_logik.h"

t_SklContext* g_pSklContext = nullptr;
std::int16_t g_sklRunOk = 0;
std::int16_t g_SilentMode = 0;

t_SklContext::t_SklContext() : logik(std::make_unique<t_SklLogikCache>()) {
  (void)sql_KVRRXLAN_Init(&set.xlan);
  (void)sql_KVRRKAIS_Init(&set.kais);
}

t_SklContext::~t_SklContext() {
  for (auto& h : hints)
    if (h) (void)skl_DeleteHinweisList(h.get());
}
