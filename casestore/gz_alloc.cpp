// Case trees: allocation of trees, nodes and the single rows of the parts,
// registration of parts, case-number check, freeing.
#include "casestore/gz_alloc.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/ut_trace.h"
#include "casestore/gz_snap.h"
#include "tables/tab_module.h"
#include "tables/kvrrkaan.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaf2.h"
#include "tables/kvrrkaha.h"
#include "tables/kvrrkana.h"
#include "tables/kvrrkawh.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkaal.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrkada.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkadv.h"
#include "tables/kvrrkafa.h"
#include "tables/kvrrkafe.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkalz.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkaaa.h"
#include "tables/kvrrkaab.h"
#include "tables/kvrrkaai.h"
#include "tables/kvrrkail.h"
#include "tables/kvrrkaiv.h"
#include "tables/kvrrkaas.h"
#include "tables/kvrrkaex.h"
#include "tables/kvrrkave.h"
#include "tables/kvrrkaii.h"
#include "tables/kvrrkawf.h"
#include "tables/kvrrkavp.h"
#include "tables/kvrrkasv.h"
#include "tables/kvrrkaso.h"
#include "tables/kvrrkaph.h"
#include "tables/kvrrkarp.h"
#include "tables/kvrrkaia.h"
#include "tables/kvrrkaie.h"
#include "tables/kvrrkali.h"
#include "tables/kvrrkfff.h"
#include "tables/kvrrkfaa.h"
#include "tables/kvrrkfad.h"
#include "tables/kvrrkfar.h"
#include "tables/kvrrkfrv.h"
#include "tables/kvrrkfha.h"
#include "tables/kvrrkari.h"
#include "tables/kvrrkarw.h"
#include "tables/kvrrkaau.h"
#include "tables/kvrrkapb.h"
#include "tables/kvrrkapd.h"
#include "tables/kvrrkapg.h"
#include "tables/kvrrkapm.h"
#include "tables/kvrrkapu.h"
#include "tables/kvrrkape.h"
#include "tables/kvrrktba.h"
#include "tables/kvrrkbku.h"
#include "tables/kvrrkbki.h"
#include "tables/kvrrktav.h"
#include "tables/kvrrktvi.h"
#include "tables/kvrrktvv.h"
#include "tables/kvrrktvl.h"
#include "tables/kvrrkakt.h"

namespace {

// In the order of gz_Head.
const gz_HeadInfo kHeads[GZ_HEADS] = {
    {"KVRRKAAN", &tab_KVRRKAAN, sizeof(t_KVRRKAAN), GZ_NODE_SIZE, "KAAN_AZ"},
    {"KVRRKAAV", &tab_KVRRKAAV, sizeof(t_KVRRKAAV), GZ_NODE_SIZE, "KAAV_AZ"},
    {"KVRRKAFH", &tab_KVRRKAFH, sizeof(t_KVRRKAFH), GZ_NODE_SIZE, "KAFH_AZ"},
    {"KVRRKAF2", &tab_KVRRKAF2, sizeof(t_KVRRKAF2), GZ_NODE_SIZE, "KAF2_AZ"},
    {"KVRRKAHA", &tab_KVRRKAHA, sizeof(t_KVRRKAHA), GZ_NODE_SIZE, "KAHA_AZ"},
    {"KVRRKANA", &tab_KVRRKANA, sizeof(t_KVRRKANA), GZ_NODE_SIZE, "KANA_AZ"},
    {"KVRRKAWH", &tab_KVRRKAWH, sizeof(t_KVRRKAWH), GZ_NODE_SIZE, "KAWH_AZ"},
    {"KVRRKABE", &tab_KVRRKABE, sizeof(t_KVRRKABE), GZ_NODE_SIZE, "KABE_AZ"},
    {"KVRRKAAL", &tab_KVRRKAAL, sizeof(t_KVRRKAAL), GZ_NODE_SIZE, "KAAL_AZ"},
    {"KVRRKARE", &tab_KVRRKARE, sizeof(t_KVRRKARE), GZ_NODE_SIZE, "KARE_AZ"},
    {"KVRRKADA", &tab_KVRRKADA, sizeof(t_KVRRKADA), GZ_NODE_SIZE, "KADA_AZ"},
    {"KVRRKADK", &tab_KVRRKADK, sizeof(t_KVRRKADK), GZ_NODE_SIZE, "KADK_AZ"},
    {"KVRRKADV", &tab_KVRRKADV, sizeof(t_KVRRKADV), GZ_NODE_SIZE, "KADV_AZ"},
    {"KVRRKAFA", &tab_KVRRKAFA, sizeof(t_KVRRKAFA), GZ_NODE_SIZE, "KAFA_AZ"},
    {"KVRRKAFE", &tab_KVRRKAFE, sizeof(t_KVRRKAFE), GZ_NODE_SIZE, "KAFE_AZ"},
    {"KVRRKAFL", &tab_KVRRKAFL, sizeof(t_KVRRKAFL), GZ_NODE_SIZE, "KAFL_AZ"},
    {"KVRRKAIS", &tab_KVRRKAIS, sizeof(t_KVRRKAIS), GZ_NODE_SIZE, "KAIS_AZ"},
    {"KVRRKALZ", &tab_KVRRKALZ, sizeof(t_KVRRKALZ), GZ_NODE_SIZE, "KALZ_AZ"},
    {"KVRRKAFZ", &tab_KVRRKAFZ, sizeof(t_KVRRKAFZ), GZ_NODE_SIZE, "KAFZ_AZ"},
    {"KVRRKAIB", &tab_KVRRKAIB, sizeof(t_KVRRKAIB), GZ_NODE_SIZE, "KAIB_AZ"},
    {"KVRRKAAA", &tab_KVRRKAAA, sizeof(t_KVRRKAAA), GZ_NODE_SIZE, "KAAA_AZ"},
    {"KVRRKAAB", &tab_KVRRKAAB, sizeof(t_KVRRKAAB), GZ_NODE_SIZE_KAAB, "KAAB_AZ"},
    {"KVRRKAAI", &tab_KVRRKAAI, sizeof(t_KVRRKAAI), GZ_NODE_SIZE, "KAAI_AZ"},
    {"KVRRKAIL", &tab_KVRRKAIL, sizeof(t_KVRRKAIL), GZ_NODE_SIZE, "KAIL_AZ"},
    {"KVRRKAIV", &tab_KVRRKAIV, sizeof(t_KVRRKAIV), GZ_NODE_SIZE, "KAIV_AZ"},
    {"KVRRKAAS", &tab_KVRRKAAS, sizeof(t_KVRRKAAS), GZ_NODE_SIZE, "KAAS_AZ"},
    {"KVRRKAEX", &tab_KVRRKAEX, sizeof(t_KVRRKAEX), GZ_NODE_SIZE, "KAEX_AZ"},
    {"KVRRKAVE", &tab_KVRRKAVE, sizeof(t_KVRRKAVE), GZ_NODE_SIZE, "KAVE_AZ"},
    {"KVRRKAII", &tab_KVRRKAII, sizeof(t_KVRRKAII), GZ_NODE_SIZE, "KAII_AZ"},
    {"KVRRKAWF", &tab_KVRRKAWF, sizeof(t_KVRRKAWF), GZ_NODE_SIZE, "KAWF_AZ"},
    {"KVRRKAVP", &tab_KVRRKAVP, sizeof(t_KVRRKAVP), GZ_NODE_SIZE, "KAVP_AZ"},
    {"KVRRKASV", &tab_KVRRKASV, sizeof(t_KVRRKASV), GZ_NODE_SIZE, "KASV_AZ"},
    {"KVRRKASO", &tab_KVRRKASO, sizeof(t_KVRRKASO), GZ_NODE_SIZE, "KASO_AZ"},
    {"KVRRKAPH", &tab_KVRRKAPH, sizeof(t_KVRRKAPH), GZ_NODE_SIZE, "KAPH_AZ"},
    {"KVRRKARP", &tab_KVRRKARP, sizeof(t_KVRRKARP), GZ_NODE_SIZE, "KARP_AZ"},
    {"KVRRKAIA", &tab_KVRRKAIA, sizeof(t_KVRRKAIA), GZ_NODE_SIZE, "KAIA_AZ"},
    {"KVRRKAIE", &tab_KVRRKAIE, sizeof(t_KVRRKAIE), GZ_NODE_SIZE, "KAIE_AZ"},
    {"KVRRKALI", &tab_KVRRKALI, sizeof(t_KVRRKALI), GZ_NODE_SIZE, "KALI_AZ"},
    {"KVRRKFFF", &tab_KVRRKFFF, sizeof(t_KVRRKFFF), GZ_NODE_SIZE, "KFFF_AZ_FZ_OBJ"},
    {"KVRRKFAA", &tab_KVRRKFAA, sizeof(t_KVRRKFAA), GZ_NODE_SIZE, "KFAA_AZ"},
    {"KVRRKFAD", &tab_KVRRKFAD, sizeof(t_KVRRKFAD), GZ_NODE_SIZE, nullptr},
    {"KVRRKFAR", &tab_KVRRKFAR, sizeof(t_KVRRKFAR), GZ_NODE_SIZE, nullptr},
    {"KVRRKFRV", &tab_KVRRKFRV, sizeof(t_KVRRKFRV), GZ_NODE_SIZE, nullptr},
    {"KVRRKFHA", &tab_KVRRKFHA, sizeof(t_KVRRKFHA), GZ_NODE_SIZE, "KFHA_AZ"},
    {"KVRRKARI", &tab_KVRRKARI, sizeof(t_KVRRKARI), GZ_NODE_SIZE, "KARI_AZ"},
    {"KVRRKARW", &tab_KVRRKARW, sizeof(t_KVRRKARW), GZ_NODE_SIZE, "KARW_AZ"},
    {"KVRRKAAU", &tab_KVRRKAAU, sizeof(t_KVRRKAAU), GZ_NODE_SIZE, "KAAU_AZ"},
    {"KVRRKAPB", &tab_KVRRKAPB, sizeof(t_KVRRKAPB), GZ_NODE_SIZE, "KAPB_AZ"},
    {"KVRRKAPD", &tab_KVRRKAPD, sizeof(t_KVRRKAPD), GZ_NODE_SIZE, "KAPD_AZ"},
    {"KVRRKAPG", &tab_KVRRKAPG, sizeof(t_KVRRKAPG), GZ_NODE_SIZE, "KAPG_AZ"},
    {"KVRRKAPM", &tab_KVRRKAPM, sizeof(t_KVRRKAPM), GZ_NODE_SIZE, "KAPM_AZ"},
    {"KVRRKAPU", &tab_KVRRKAPU, sizeof(t_KVRRKAPU), GZ_NODE_SIZE, "KAPU_AZ"},
    {"KVRRKAPE", &tab_KVRRKAPE, sizeof(t_KVRRKAPE), GZ_NODE_SIZE, "KAPE_AZ"},
    {"KVRRKTBA", &tab_KVRRKTBA, sizeof(t_KVRRKTBA), GZ_NODE_SIZE, "KTBA_AZ"},
    {"KVRRKBKU", &tab_KVRRKBKU, sizeof(t_KVRRKBKU), GZ_NODE_SIZE, nullptr},
    {"KVRRKBKI", &tab_KVRRKBKI, sizeof(t_KVRRKBKI), GZ_NODE_SIZE, nullptr},
    {"KVRRKTAV", &tab_KVRRKTAV, sizeof(t_KVRRKTAV), GZ_NODE_SIZE, "KTAV_AZ"},
    {"KVRRKTVI", &tab_KVRRKTVI, sizeof(t_KVRRKTVI), GZ_NODE_SIZE, nullptr},
    {"KVRRKTVV", &tab_KVRRKTVV, sizeof(t_KVRRKTVV), GZ_NODE_SIZE, nullptr},
    {"KVRRKTVL", &tab_KVRRKTVL, sizeof(t_KVRRKTVL), GZ_NODE_SIZE, "KTVL_AZ"},
};

// Application codes by number (the program's table; only the parts of a case
// and the few codes other subsystems register are named here).
const char* const kAnwKurz[] = {
    "CM  ", nullptr, "FI  ", "AU  ", nullptr, nullptr, nullptr, nullptr, "UQ  ", nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // Migration marks of a case taken over from the first edition.
    "MMG ", "MMB ", "MMA ",
};

void TraceEntry(const char* name) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", name);
}
RC TraceExit(const char* name, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC = %d", name, static_cast<int>(rc));
  return rc;
}

void* Alloc(std::size_t size) {
  void* block = ut_AddMallocBlock(size, __FILE__, __LINE__);
  if (block) std::memset(block, 0, size);
  return block;
}


RC AllocSingles(t_NdKVRRKAKT* root, std::int16_t rowMode, std::initializer_list<std::uint16_t> heads) {
  if (!root) return RC_PARAM;
  for (std::uint16_t h : heads) {
    gz_AZDelTree(root->pHeads[h]);
    root->pHeads[h] = nullptr;
    auto* node = static_cast<t_NdKVRRTab*>(Alloc(sizeof(t_NdKVRRTab)));
    if (!node) return RC_NOMEM;
    node->pParent = reinterpret_cast<t_NdKVRRTab*>(root);
    node->sState = GZ_STATE_NEW;
    root->pHeads[h] = node;
  }
  if (rowMode != 1) return RC_OK;
  for (std::uint16_t h : heads) {
    const gz_HeadInfo& info = kHeads[h];
    void* row = Alloc(info.recordSize);
    if (!row) return RC_NOMEM;
    root->pHeads[h]->pData = row;
    (void)tab_Init(*info.module, row);
  }
  return RC_OK;
}

}  // namespace

const gz_HeadInfo& gz_HeadOf(std::uint16_t head) { return kHeads[head < GZ_HEADS ? head : 0]; }

const char* gz_AnwKurz(std::int16_t app) {
  if (app < 0 || static_cast<std::size_t>(app) >= sizeof kAnwKurz / sizeof kAnwKurz[0]) return nullptr;
  return kAnwKurz[app];
}

RC sql_AZAllocStruct(t_pNdKVRRKAKT* out, std::int16_t parts, std::int16_t rowMode) {
  static const char kFn[] = "sql_AZAllocStruct";
  TraceEntry(kFn);
  if (!out || *out) return TraceExit(kFn, RC_PARAM);
  auto* root = static_cast<t_NdKVRRKAKT*>(Alloc(sizeof(t_NdKVRRKAKT)));
  if (!root) return TraceExit(kFn, RC_NOMEM);
  root->sState = GZ_STATE_NEW;
  root->nHeads = GZ_HEADS;
  RC rc = RC_OK;
  if (rowMode == 1) {
    root->pData = static_cast<t_KVRRKAKT*>(Alloc(sizeof(t_KVRRKAKT)));
    if (!root->pData) rc = RC_NOMEM;
    else (void)sql_KVRRKAKT_Init(root->pData);
  }
  if (rc == RC_OK) rc = IAllocAllgem(root, rowMode);
  if (rc == RC_OK) rc = sql_AZAddApp(root, GZ_APP_GENERAL);
  if (rc == RC_OK && (parts == GZ_PARTS_ALL || parts == GZ_APP_USED)) {
    rc = IAllocKX(root, rowMode);
    if (rc == RC_OK) rc = sql_AZAddApp(root, GZ_APP_USED);
  }
  if (rc == RC_OK && (parts == GZ_PARTS_ALL || parts == GZ_APP_REPAIR)) {
    rc = IAllocFI(root, rowMode);
    if (rc == RC_OK) rc = sql_AZAddApp(root, GZ_APP_REPAIR);
  }
  if (rc == RC_OK && (parts == GZ_PARTS_ALL || parts == GZ_APP_EMISSION)) {
    rc = IAllocFU(root, rowMode);
    if (rc == RC_OK) rc = sql_AZAddApp(root, GZ_APP_EMISSION);
  }
  if (rc == RC_OK) *out = root;
  else gz_AZDelAZMemNode(root, 0);
  return TraceExit(kFn, rc);
}

RC IAllocAllgem(t_NdKVRRKAKT* root, std::int16_t rowMode) {
  TraceEntry("IAllocAllgem");
  return TraceExit("IAllocAllgem", AllocSingles(root, rowMode, {GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAVE}));
}

RC IAllocKX(t_NdKVRRKAKT* root, std::int16_t rowMode) {
  TraceEntry("IAllocKX");
  return TraceExit("IAllocKX", AllocSingles(root, rowMode,
                                            {GZ_KVRRKAIB, GZ_KVRRKAFZ, GZ_KVRRKAIV, GZ_KVRRKARP, GZ_KVRRKARW}));
}

RC IAllocFI(t_NdKVRRKAKT* root, std::int16_t rowMode) {
  TraceEntry("IAllocFI");
  return TraceExit("IAllocFI", AllocSingles(root, rowMode, {GZ_KVRRKAIS, GZ_KVRRKAFE, GZ_KVRRKAFL}));
}

RC IAllocFU(t_NdKVRRKAKT*, std::int16_t) { return RC_OK; }

RC sql_AZAddApp(t_NdKVRRKAKT* root, std::int16_t app) {
  static const char kFn[] = "sql_AZAddApp";
  TraceEntry(kFn);
  const char* code = gz_AnwKurz(app);
  if (!root || !code) return TraceExit(kFn, RC_PARAM);
  // A part registered twice would give two equal KVRRKAAN rows, which the
  // key refuses when the case is written.
  if (sql_AZCheck4App(root, app) == RC_OK) return TraceExit(kFn, RC_OK);
  t_NdKVRRTab* node = sql_AZAddNode(&root->pHeads[GZ_KVRRKAAN], GZ_NODE_SIZE, sizeof(t_KVRRKAAN));
  if (!node) return TraceExit(kFn, RC_NOMEM);
  std::memcpy(static_cast<t_KVRRKAAN*>(node->pData)->KAAN_ANW_KURZ, code, 5);
  return TraceExit(kFn, RC_OK);
}

RC sql_AZCheck4App(const t_NdKVRRKAKT* root, std::int16_t app) {
  const char* code = gz_AnwKurz(app);
  if (!root || !code) return RC_FAIL;
  for (const t_NdKVRRTab* n = root->pHeads[GZ_KVRRKAAN]; n; n = n->pNext) {
    const auto* row = static_cast<const t_KVRRKAAN*>(n->pData);
    if (row && std::strncmp(row->KAAN_ANW_KURZ, code, 4) == 0) return RC_OK;
  }
  return RC_FAIL;
}

RC sql_AZCheckName(const char* az) {
  static const char kAllowed[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-\xF6\xE4\xFC\xD6\xC4\xDC\xDF #+.<>()/$%&\xA7!\xD1";
  if (!az) return RC_BADAZ;
  std::string s(az);
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  if (s.empty() || s.size() > 12) return RC_BADAZ;
  for (char c : s)
    if (!std::strchr(kAllowed, c) || c == 0) return RC_BADAZ;
  return RC_OK;
}

RC sql_AZAllocNode(t_NdKVRRTab** out, std::size_t nodeSize, std::size_t rowSize) {
  if (!out || *out) return RC_PARAM;
  // Every element has room for the head; only KVRRKAAB nodes use it.
  auto* node = static_cast<t_NdKVRRTab*>(Alloc(sizeof(t_NdKVRRTab)));
  if (!node) return RC_NOMEM;
  node->sState = GZ_STATE_NEW;
  node->nHeads = nodeSize >= GZ_NODE_SIZE_KAAB ? 1 : 0;
  node->pData = Alloc(rowSize);
  if (!node->pData) {
    ut_RemoveMallocBlock(node);
    return RC_NOMEM;
  }
  *out = node;
  return RC_OK;
}

t_NdKVRRTab* sql_AZAddNode(t_NdKVRRTab** head, std::size_t nodeSize, std::size_t rowSize) {
  if (!head) return nullptr;
  t_NdKVRRTab* node = nullptr;
  if (sql_AZAllocNode(&node, nodeSize, rowSize) != RC_OK) return nullptr;
  if (!*head) {
    *head = node;
  } else {
    t_NdKVRRTab* last = *head;
    while (last->pNext) last = last->pNext;
    last->pNext = node;
    node->pPrev = last;
  }
  return node;
}

t_NdKVRRTab* gz_AZAppend(t_NdKVRRKAKT* root, std::uint16_t head, const void* row) {
  if (!root || head >= GZ_HEADS) return nullptr;
  const gz_HeadInfo& info = kHeads[head];
  t_NdKVRRTab* node = sql_AZAddNode(&root->pHeads[head], info.nodeSize, info.recordSize);
  if (node && row) std::memcpy(node->pData, row, info.recordSize);
  return node;
}

void gz_AZDelTree(t_NdKVRRTab* first) {
  while (first) {
    t_NdKVRRTab* next = first->pNext;
    for (std::uint16_t i = 0; i < first->nHeads && i < 1; ++i) {
      gz_AZDelTree(first->pHeads[i]);
      first->pHeads[i] = nullptr;
    }
    if (first->pData) ut_RemoveMallocBlock(first->pData);
    first->pData = nullptr;
    ut_RemoveMallocBlock(first);
    first = next;
  }
}

bool gz_DelNode(t_NdKVRRTab** head, t_NdKVRRTab** cursor) {
  if (!head || !cursor || !*cursor) return true;
  t_NdKVRRTab* n = *cursor;
  if (*head == n) *head = n->pNext;
  if (n->pNext) n->pNext->pPrev = n->pPrev;
  if (n->pPrev) n->pPrev->pNext = n->pNext;
  *cursor = n->pNext;
  n->pNext = nullptr;
  gz_AZDelTree(n);
  return true;
}

void gz_AZDelList(t_NdKVRRKAKT* root, std::uint16_t head, std::uint8_t traced) {
  if (!root || head >= GZ_HEADS) return;
  // Blob blocks belong to their rows: freed for every table with a blob.
  const tab_Table& t = *kHeads[head].module->table;
  if (t.blob >= 0) {
    const std::uint32_t offset = t.columns[t.blob].offset;
    for (t_NdKVRRTab* n = root->pHeads[head]; n; n = n->pNext) {
      if (!n->pData) continue;
      auto* blob = reinterpret_cast<t_BlobValue*>(static_cast<char*>(n->pData) + offset);
      t_BlobValue v;
      std::memcpy(&v, blob, sizeof v);
      if (v.mode != BLOB_MEMORY || !v.buffer) continue;
      if (traced) ut_RemoveMallocBlock(v.buffer);
      else std::free(v.buffer);
      v.buffer = nullptr;
      std::memcpy(blob, &v, sizeof v);
    }
  }
  gz_AZDelTree(root->pHeads[head]);
  root->pHeads[head] = nullptr;
}

void gz_AZDelAZMemNode(t_NdKVRRKAKT* root, std::uint8_t traced) {
  if (!root) return;
  gz_SnapDrop(root);
  for (std::uint16_t h = 0; h < GZ_HEADS; ++h) gz_AZDelList(root, h, traced);
  if (root->pData) ut_RemoveMallocBlock(root->pData);
  ut_RemoveMallocBlock(root);
}

const tab_Column* gz_Column(const tab_Table& table, const char* name) {
  for (int i = 0; i < table.columnCount; ++i)
    if (std::strcmp(table.columns[i].name, name) == 0) return &table.columns[i];
  return nullptr;
}
