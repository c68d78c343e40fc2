// Loading and saving a case for this program.
#include "casestore/c_qefnode.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_read.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_upd.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/tab_module.h"

namespace {

constexpr char kLoad[] =
    "c_QEFNODE::LadeAzFuerKx(pParent, szAzName, ppAz, laStatus, bMitFehlerMeldungen, psFehler, nFlags, pTaId)";
constexpr char kSave[] = "c_QEFNODE::SpeichereAzFuerKx( t_pNdKVRRKAKT pAz, Id *pTaId /*=NULL*/ )";
constexpr char kNew[] = "c_QEFNODE::NeuesAzfuerKXspeichern( t_NdKVRRKAKT * pAz, Id *pTaId /*=NULL*/ )";

void TraceEntry(const char* sig) {
  if (ut_Trace(1)) ut_TracePrintf("kxglob09", __LINE__, "%s Entry", sig);
}
RC TraceExit(const char* sig, RC rc) {
  if (ut_Trace(1)) {
    ut_TracePrintf("kxglob09", __LINE__, "%s nRC = %d", sig, static_cast<int>(rc));
    ut_TracePrintf("kxglob09", __LINE__, "%s Exit", sig);
  }
  return rc;
}

std::string Format(std::uint16_t list, std::uint16_t item, const char* az, int number = 0) {
  utc_String text;
  (void)text.PrintfRes(list, item, az ? az : "", number);
  return text.Std();
}

void SetCurrencyMarker(t_NdKVRRKAKT* tree) {
  t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAIB];
  if (!n || !n->pData) return;
  auto* kaib = static_cast<t_KVRRKAIB*>(n->pData);
  std::strcpy(kaib->KAIB_KZ_WAE, Kxg_GetWaehrungModus() == 1 ? "E" : "L");
}

// Ends an own transaction: commit on 0 (abort when the commit stays failed),
// abort otherwise. The result of the work, or of the failed commit.
RC EndOwnTa(std::int32_t ta, RC rc, const char* name) {
  if (rc == RC_OK) {
    rc = sql_TaCommit(ta, name);
    if (rc != RC_OK) (void)sql_TaAbort(ta);
  } else {
    (void)sql_TaAbort(ta);
  }
  return rc;
}

}  // namespace

// ---------------------------------------------------------------------------
// Holder

c_QEFNODE::c_QEFNODE(t_NdKVRRKAKT* tree) { Init(tree); }

void c_QEFNODE::Init(t_NdKVRRKAKT* tree) {
  m_pTree = tree;
  m_nRc = tree ? 0 : 10;
}

t_NdKVRRKAKT* c_QEFNODE::Detach() {
  t_NdKVRRKAKT* tree = m_pTree;
  m_pTree = nullptr;
  m_nRc = 10;
  return tree;
}

void c_QEFNODE::Release() {
  gz_AZDelAZMemNode(m_pTree, 0);
  m_pTree = nullptr;
  m_nRc = 10;
}

c_QEFNODE& c_QEFNODE::operator=(const c_QEFNODE& other) {
  if (this == &other) return *this;
  if (!m_pTree) {
    m_nRc = sql_AZAllocStruct(&m_pTree, 0, 0);
    if (m_nRc != 0) return *this;
  }
  Copy(other.m_pTree, m_pTree);
  return *this;
}

void* c_QEFNODE::KopiereBlock(const void* block, std::size_t size) {
  void* copy = block ? ut_AddMallocBlock(size, __FILE__, __LINE__) : nullptr;
  if (!copy) {
    m_nRc = 9;
    return nullptr;
  }
  std::memcpy(copy, block, size);
  return copy;
}

RC c_QEFNODE::CopyRow(std::uint16_t head, const t_NdKVRRTab* source, t_NdKVRRTab* target) {
  const gz_HeadInfo& info = gz_HeadOf(head);
  std::memcpy(target->pData, source->pData, info.recordSize);
  target->sState = source->sState;
  const tab_Table& t = *info.module->table;
  if (t.blob < 0) return RC_OK;
  // The copy owns a blob block of its own (plain allocation, as read rows).
  char* p = static_cast<char*>(target->pData) + t.columns[t.blob].offset;
  t_BlobValue v;
  std::memcpy(&v, p, sizeof v);
  if (v.mode != BLOB_MEMORY || !v.buffer) return RC_OK;
  void* block = std::malloc(v.length > 0 ? static_cast<std::size_t>(v.length) : 1);
  if (!block) {
    v.buffer = nullptr;
    std::memcpy(p, &v, sizeof v);
    return RC_NOMEM;
  }
  if (v.length > 0) std::memcpy(block, v.buffer, static_cast<std::size_t>(v.length));
  v.buffer = block;
  std::memcpy(p, &v, sizeof v);
  return RC_OK;
}

RC c_QEFNODE::CopyChain(std::uint16_t head, const t_NdKVRRTab* source, t_NdKVRRTab** target) {
  const gz_HeadInfo& info = gz_HeadOf(head);
  for (const t_NdKVRRTab* s = source; s; s = s->pNext) {
    t_NdKVRRTab* n = sql_AZAddNode(target, info.nodeSize, info.recordSize);
    if (!n) return RC_NOMEM;
    if (!s->pData) {
      ut_RemoveMallocBlock(n->pData);
      n->pData = nullptr;
    } else if (const RC rc = CopyRow(head, s, n); rc != RC_OK) {
      return rc;
    }
    if (head == GZ_KVRRKAAB && s->nHeads > 0 && n->nHeads > 0) {
      const RC rc = CopyChain(GZ_KVRRKAAA, s->pHeads[0], &n->pHeads[0]);
      if (rc != RC_OK) return rc;
    }
  }
  return RC_OK;
}

void c_QEFNODE::Copy(const t_NdKVRRKAKT* source, t_NdKVRRKAKT* target) {
  if (!source || !target || source->nHeads != target->nHeads) {
    ut_ParameterError(__FILE__, "c_QEFNODE::Copy", __LINE__);
    m_nRc = 3;
    return;
  }
  // What the target holds goes first (blob blocks of the lists included).
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) gz_AZDelList(target, h, 0);
  if (target->pData) ut_RemoveMallocBlock(target->pData);
  target->pData = nullptr;
  m_nRc = 0;
  if (source->pData) {
    target->pData = static_cast<t_KVRRKAKT*>(KopiereBlock(source->pData, sizeof(t_KVRRKAKT)));
    if (!target->pData) return;
  }
  for (std::uint16_t h = 0; h < GZ_HEADS && m_nRc == 0; ++h)
    m_nRc = static_cast<std::int16_t>(CopyChain(h, source->pHeads[h], &target->pHeads[h]));
}

// ---------------------------------------------------------------------------
// Load and save

RC c_QEFNODE::LadeAzFuerKx(Window* pParent, const char* szAzName, t_pNdKVRRKAKT* ppAz, std::int16_t laStatus,
                           bool bMitFehlerMeldungen, String* psFehler, std::int16_t nFlags, std::int32_t* pTaId,
                           bool bMeldungBeiKzD) {
  TraceEntry(kLoad);
  if (!ppAz || !szAzName) return TraceExit(kLoad, RC_FAIL);
  *ppAz = nullptr;
  const std::int32_t db = cv2_lDbIdDisk;
  bool lockFailure = false;
  RC rc = sql_AZAllocStruct(ppAz, GZ_APP_USED, 1);
  if (rc == RC_OK) {
    t_NdKVRRKAKT* tree = *ppAz;
    SetCurrencyMarker(tree);
    if (laStatus == 1 || laStatus == 2) {
      rc = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, szAzName);
      lockFailure = rc != RC_OK;
    }
    if (!lockFailure) {
      std::strncpy(tree->pData->KAKT_AZ, szAzName, 12);
      (void)sql_AZMigrate(tree, nullptr);
      std::int32_t ta = pTaId ? *pTaId : -1;
      if (!pTaId) {
        rc = sql_UseDb(db);
        if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
      }
      if (rc == RC_OK) {
        (void)ut_BusyEnter(0);
        rc = sql_AZReadAllgem(db, cv2_nCurrentUser, cv2_lCurrentTicket, tree, 1);
        const bool general = rc == RC_OK;
        if (general) {
          rc = sql_AZReadKX(db, cv2_nCurrentUser, cv2_lCurrentTicket, tree, 1);
          (void)Kxg_AzWaehrungAnpassen(tree);
          // A failed read of the used-vehicle part stands: a tree missing that
          // part must not be handed out as complete (a save would overwrite
          // the stored part).
          if (rc == RC_OK) rc = sql_KVRRKTBA_ListRead(db, tree, "G", "UQ  ");
        }
        if (general && (nFlags & 1)) {
          if (rc == RC_OK) rc = sql_KVRRKTAV_ListRead(db, tree);
          if (rc == RC_OK) rc = sql_KVRRKTVI_ListRead(db, tree);
          if (rc == RC_OK) rc = sql_KVRRKTVV_ListRead(db, tree);
          if (rc == RC_OK) rc = sql_KVRRKTVL_ListRead(db, tree);
        }
        (void)ut_BusyLeave();
        if (!pTaId) (void)sql_TaAbort(ta);
      }
      if (laStatus == 2 || laStatus == 3) (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, szAzName);
    }
  }
  if (lockFailure) {
    const std::string text = Format(4400, 89, szAzName);
    if (psFehler) *psFehler = String(text);
    if (bMitFehlerMeldungen) (void)gz_AZCheckLock(pParent, szAzName, nullptr, pTaId);
    gz_AZDelAZMemNode(*ppAz, 0);
    *ppAz = nullptr;
    return TraceExit(kLoad, rc);
  }
  bool showBox = bMitFehlerMeldungen;
  if (rc == RC_OK && Kxg_AzMitKennzeichenD(*ppAz)) {
    rc = RC_AZREIMPORT;
    showBox = bMeldungBeiKzD;
  }
  if (rc != RC_OK) {
    std::string text;
    if (rc == RC_NOMEM) text = Format(4400, 91, szAzName);
    else if (rc == RC_AZREIMPORT) text = Format(4400, 140, szAzName);
    else text = Format(4400, 90, szAzName, rc);
    if (psFehler) *psFehler = String(text);
    if (showBox) (void)ui_ShowBox(pParent, BoxKind::Error, BOX_OK, res_String(16403, 1), text);
  }
  return TraceExit(kLoad, rc);
}

RC c_QEFNODE::SpeichereAzFuerKx(t_pNdKVRRKAKT pAz, std::int32_t* pTaId) {
  TraceEntry(kSave);
  if (!pAz || !pAz->pData) return TraceExit(kSave, RC_PARAM);
  const std::int32_t db = cv2_lDbIdDisk;
  std::int32_t ta = pTaId ? *pTaId : -1;
  RC rc = RC_OK;
  if (!pTaId) {
    rc = sql_UseDb(db);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
    if (rc != RC_OK) return TraceExit(kSave, rc);
  }
  gz_AZSaveBegin(db, pAz);
  rc = sql_AZUpdateAllgem(db, cv2_nCurrentUser, cv2_lCurrentTicket, pAz);
  if (rc == RC_OK) rc = sql_AZUpdateKX(db, cv2_nCurrentUser, cv2_lCurrentTicket, pAz);
  if (rc == RC_OK) {
    // Exactly the text blocks the load read (type "G" of "UQ  ") are
    // replaced; other types and applications stay. The case number is
    // bound, so that the client keeps the statement.
    static std::int32_t cell = -1;
    const t_HostVar az{pAz->pData->KAKT_AZ, HT_CHAR, -12, 0, nullptr};
    rc = sql_UseDb(db);
    if (rc == RC_OK) {
      (void)sqlc_Execute(&cell, "DELETE FROM KVRRKTBA WHERE KTBA_AZ = %s AND KTBA_TYP = 'G' AND KTBA_ANW_KURZ = 'UQ  ' ",
                         1, &az);
      rc = sql_CheckError();
    }
    rc = rc_NoRowIsOk(rc);
    if (rc == RC_OK) rc = gz_WriteList(db, GZ_KVRRKTBA, pAz->pHeads[GZ_KVRRKTBA]);
  }
  gz_AZSaveEnd(db, pAz, rc);
  if (!pTaId) rc = EndOwnTa(ta, rc, "c_QEFNODE::SpeichereAzFuerKx");
  return TraceExit(kSave, rc);
}

RC c_QEFNODE::NeuesAzfuerKXspeichern(t_NdKVRRKAKT* pAz, std::int32_t* pTaId) {
  TraceEntry(kNew);
  if (!pAz) return TraceExit(kNew, RC_PARAM);
  const std::int32_t db = cv2_lDbIdDisk;
  std::int32_t ta = pTaId ? *pTaId : -1;
  RC rc = RC_OK;
  if (!pTaId) {
    rc = sql_UseDb(db);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
    if (rc != RC_OK) return TraceExit(kNew, rc);
  }
  rc = sql_AZInsert(db, cv2_nCurrentUser, cv2_lCurrentTicket, pAz);
  if (!pTaId) rc = EndOwnTa(ta, rc, "c_QEFNODE::NeuesAzfuerKXspeichern");
  return TraceExit(kNew, rc);
}

// ---------------------------------------------------------------------------
// Tree operations

void Kxg_FreeAz(t_NdKVRRKAKT* tree, std::int16_t laStatus) {
  if (!tree) return;
  if ((laStatus == 2 || laStatus == 3) && tree->pData)
    (void)sql_AZUnlock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, tree->pData->KAKT_AZ);
  gz_AZDelAZMemNode(tree, 0);
}

bool Kxg_AzAusKetteLoeschen(t_NdKVRRTab** head, t_NdKVRRTab* node) {
  if (!head || !node) return false;
  for (t_NdKVRRTab* n = *head; n; n = n->pNext) {
    if (n != node) continue;
    t_NdKVRRTab* cursor = n;
    return gz_DelNode(head, &cursor);
  }
  return false;
}

bool Kxg_AzAnwendungEntfernen(t_NdKVRRKAKT* tree, std::int16_t app) {
  const char* code = gz_AnwKurz(app);
  if (!tree || !code) return false;
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAN]; n; n = n->pNext) {
    const auto* row = static_cast<const t_KVRRKAAN*>(n->pData);
    if (row && std::strncmp(row->KAAN_ANW_KURZ, code, 4) == 0)
      return Kxg_AzAusKetteLoeschen(&tree->pHeads[GZ_KVRRKAAN], n);
  }
  return false;
}

void Kxg_AzEinzelsaetzeErgaenzen(t_NdKVRRKAKT* tree) {
  if (!tree) return;
  for (std::uint16_t h : {GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAFZ, GZ_KVRRKAIB, GZ_KVRRKAIV, GZ_KVRRKAVE, GZ_KVRRKARP}) {
    if (tree->pHeads[h]) continue;
    t_NdKVRRTab* n = gz_AZAppend(tree, h, nullptr);
    if (!n) continue;
    (void)tab_Init(*gz_HeadOf(h).module, n->pData);
    if (h == GZ_KVRRKAIB) SetCurrencyMarker(tree);
  }
  (void)sql_AZMigrate(tree, nullptr);
}

bool Kxg_AzMitKennzeichenD(const t_NdKVRRKAKT* tree) {
  const t_NdKVRRTab* n = tree ? tree->pHeads[GZ_KVRRKAIB] : nullptr;
  return n && n->pData && std::strcmp(static_cast<const t_KVRRKAIB*>(n->pData)->KAIB_KZ_WF_INI, "D") == 0;
}

RC Kxg_AzWaehrungAnpassen(t_NdKVRRKAKT* tree) {
  t_NdKVRRTab* n = tree ? tree->pHeads[GZ_KVRRKAIB] : nullptr;
  if (!n || !n->pData) return RC_OK;
  const char* marker = static_cast<const t_KVRRKAIB*>(n->pData)->KAIB_KZ_WAE;
  const bool known = std::strcmp(marker, "E") == 0 || std::strcmp(marker, "L") == 0;
  const std::int32_t caseMode = std::strcmp(marker, "E") == 0 ? 1 : 2;
  // The amounts are not converted here: a case stored in the other currency
  // keeps its marker, so that its amounts are never saved under the wrong
  // currency.
  if (known && caseMode != Kxg_GetWaehrungModus()) {
    if (ut_Trace(1))
      ut_TracePrintf("kxglob09", __LINE__, "Kxg_AzWaehrungAnpassen: Vorgang in Waehrung %s bleibt unveraendert",
                     marker);
    return RC_OK;
  }
  SetCurrencyMarker(tree);
  return RC_OK;
}

RC Kxg_LeseFahrzeuglisten(t_NdKVRRKAKT* tree) {
  if (!tree) return RC_PARAM;
  for (std::uint16_t h : {GZ_KVRRKTAV, GZ_KVRRKTVI, GZ_KVRRKTVL}) {
    gz_AZDelList(tree, h, 0);
  }
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = sql_KVRRKTAV_ListRead(db, tree);
  if (rc == RC_OK) rc = sql_KVRRKTVI_ListRead(db, tree);
  if (rc == RC_OK) rc = sql_KVRRKTVL_ListRead(db, tree);
  return rc;
}
