#include "repair/skl_lackdaten.h"

#include "casestore/gz_casetree.h"
#include "repair/skl_context.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkave.h"

namespace {

template <class T>
T* CaseRow(std::uint16_t head) {
  const t_SklContext* c = g_pSklContext;
  if (!c || !c->tree || !c->tree->pHeads[head] || !c->tree->pHeads[head]->pData) return nullptr;
  return gz_Row<T>(c->tree->pHeads[head]);
}

}  // namespace

t_SklLack* skl_Lack() {
  t_SklContext* c = g_pSklContext;
  if (!c) return nullptr;
  if (!c->lack) c->lack = std::make_unique<t_SklLack>();
  return c->lack.get();
}

t_KVRRKAFE* skl_LackKafe() { return CaseRow<t_KVRRKAFE>(GZ_KVRRKAFE); }
t_KVRRKAFL* skl_LackKafl() { return CaseRow<t_KVRRKAFL>(GZ_KVRRKAFL); }
t_KVRRKAIS* skl_LackKais() { return CaseRow<t_KVRRKAIS>(GZ_KVRRKAIS); }
t_KVRRKAVE* skl_LackKave() { return CaseRow<t_KVRRKAVE>(GZ_KVRRKAVE); }

std::int8_t skl_LackKadkTyp() {
  const t_SklContext* c = g_pSklContext;
  if (!c) return 1;
  return static_cast<std::int8_t>(c->runKind == 'O' ? 2 : c->runKind == 'G' ? 3 : 1);
}
