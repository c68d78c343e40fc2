#include "casestore/kxg_aufruf.h"

#include <cstdio>
#include <new>

#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkaph_moment.h"

namespace {

struct t_Aufruf {
  Link link;
  void* arg;
};

void FreeAll(List& list) {
  while (list.Count() > 0) {
    auto* e = static_cast<t_Aufruf*>(list.Remove(0u));
    ut_RemoveNewBlock(e);
    delete e;
  }
}

}  // namespace

Kxg_AufrufListe::~Kxg_AufrufListe() { Kxg_AufrufListeFreigeben(this); }

RC Kxg_AufrufMerken(Kxg_AufrufListe* list, const Link& link, void* arg) {
  if (!list) return RC_PARAM;
  t_Aufruf* e;
  if (list->free.Count() > 0) {
    e = static_cast<t_Aufruf*>(list->free.Remove(0u));
  } else {
    if (ut_OutOfMemory) return RC_NOMEM;
    e = new (std::nothrow) t_Aufruf{};
    if (!e) return RC_NOMEM;
    ut_AddNewBlock(e, __FILE__, __LINE__);
  }
  e->link = link;
  e->arg = arg;
  list->queue.Insert(e);
  return RC_OK;
}

std::int32_t Kxg_AufrufAusfuehren(Kxg_AufrufListe* list) {
  if (!list || list->queue.Count() == 0) return 0;
  auto* e = static_cast<t_Aufruf*>(list->queue.Remove(0u));
  const Link link = e->link;
  void* arg = e->arg;
  list->free.Insert(e);
  return link.GetInstance() && link.IsSet() ? link.Call(arg) : 0;
}

RC Kxg_AufrufeAbarbeiten(Kxg_AufrufListe* list) {
  while (list && list->queue.Count() > 0) (void)Kxg_AufrufAusfuehren(list);
  return RC_OK;
}

void Kxg_AufrufeVerwerfen(Kxg_AufrufListe* list) {
  while (list && list->queue.Count() > 0) list->free.Insert(list->queue.Remove(0u));
}

bool Kxg_AufrufeVorhanden(const Kxg_AufrufListe* list) { return list && list->queue.Count() > 0; }

void Kxg_AufrufListeFreigeben(Kxg_AufrufListe* list) {
  if (!list) return;
  FreeAll(list->queue);
  FreeAll(list->free);
}

RC Kxg_AddKaphZeile(t_NdKVRRKAKT* tree, const char* kind, double vweEnd, std::int16_t vweEndInd, double vweEndMd,
                    std::int16_t vweEndMdInd, double auszeich, std::int16_t auszeichInd, double vkWieder,
                    std::int16_t vkWiederInd) {
  if (!tree || !tree->pData || !kind) return RC_FAIL;
  // The key is the case number and the moment: take a moment later than
  // every row the case already has, so rows added back to back never share it.
  const t_DateTime* latest = nullptr;
  for (const t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAPH]; n; n = n->pNext) {
    const t_KVRRKAPH* r = gz_Row<t_KVRRKAPH>(n);
    if (r && (!latest || sqlt_DtCompare(r->KAPH_ZP_AEP, *latest) > 0)) latest = &r->KAPH_ZP_AEP;
  }
  t_DateTime moment{};
  kaph_NewMoment(latest, &moment);
  t_NdKVRRTab* node = sql_AZAddNode(&tree->pHeads[GZ_KVRRKAPH], GZ_NODE_SIZE, sizeof(t_KVRRKAPH));
  t_KVRRKAPH* row = gz_Row<t_KVRRKAPH>(node);
  if (!row) return RC_FAIL;
  (void)sql_KVRRKAPH_Init(row);
  std::snprintf(row->KAPH_AZ, sizeof row->KAPH_AZ, "%s", tree->pData->KAKT_AZ);
  row->KAPH_ZP_AEP = moment;
  std::snprintf(row->KAPH_KZ_AEP, sizeof row->KAPH_KZ_AEP, "%s", kind);
  std::snprintf(row->KAPH_KZ_WAE, sizeof row->KAPH_KZ_WAE, "%s", Kxg_GetWaehrungModus() == 1 ? "E" : "L");
  row->KAPH_VWE_END = vweEnd;
  row->KAPH_VWE_END_ind = vweEndInd;
  row->KAPH_VWE_END_MD = vweEndMd;
  row->KAPH_VWE_END_MD_ind = vweEndMdInd;
  row->KAPH_AUSZEICH = auszeich;
  row->KAPH_AUSZEICH_ind = auszeichInd;
  row->KAPH_VK_WIEDER = vkWieder;
  row->KAPH_VK_WIEDER_ind = vkWiederInd;
  return RC_OK;
}

c_StringList::~c_StringList() {
  while (Count() > 0) {
    auto* s = static_cast<String*>(Remove(0u));
    ut_RemoveNewBlock(s);
    delete s;
  }
}

RC c_StringList::Insert(const char* text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_StringList::Insert Entry");
  auto* s = ut_OutOfMemory ? nullptr : new (std::nothrow) String(text);
  RC rc = RC_NOMEM;
  if (s) {
    ut_AddNewBlock(s, __FILE__, __LINE__);
    List::Insert(s);
    rc = RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "c_StringList::Insert Exit, nRC = %d", static_cast<int>(rc));
  return rc;
}
