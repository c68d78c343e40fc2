// Case read: table readers, part readers and the side-list reads.
#include "casestore/gz_read.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_snap.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_util.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "tables/tab_module.h"

namespace {


const char* Az(const t_NdKVRRKAKT* root) { return root->pData->KAKT_AZ; }

// A text value of a clause, bound as a host value.
t_HostVar Text(const char* value) { return {const_cast<char*>(value), HT_CHAR, 0, 0, nullptr}; }

// A cursor of a table: its name, its text (key cursors) with the host values
// it binds, and the host values that its fetch fills, made on first use. Its
// texts carry the clause's values as host values, so that the client keeps
// their statements from one case to the next.
struct ListCursor {
  std::string name;
  std::string text;
  std::vector<t_HostVar> in;
  std::vector<t_HostVar> out;
  std::int32_t cursor = 0;
  t_BlobValue blob{};  // a blob table's value, allocated by the client at each fetch
};

// The list cursor of `head`: the module's cursor read, but for a blob table
// with the blob itself in place of its size, fetched into a buffer of its own
// (so that a row is read once, not again by its key).
ListCursor& CursorOf(std::uint16_t head) {
  static ListCursor cursors[GZ_HEADS];
  ListCursor& c = cursors[head];
  if (c.name.empty()) {
    tab_Module& m = *gz_HeadOf(head).module;
    const tab_Table& t = *m.table;
    bool blob = false;
    for (int i = 0; i < t.cread.outCount; ++i) {
      c.out.push_back(tab_HostVar(m, t.cread.out[i]));
      if (t.cread.out[i] != TAB_BLOBSIZE) continue;
      c.out.back().value = &c.blob;
      c.out.back().type = HT_BLOB;
      blob = true;
    }
    if (t.blob >= 0 && !blob) {
      c.out.push_back(tab_HostVar(m, static_cast<std::uint8_t>(t.blob)));
      c.out.back().value = &c.blob;
    }
    c.name = std::string("GZ") + t.name;
  }
  return c;
}

// The select of a list's rows: the module's cursor read; a blob table's with
// the blob column in place of its size, or last when the read leaves it out.
std::string SelectText(std::uint16_t head) {
  const tab_Table& t = *gz_HeadOf(head).module->table;
  if (t.blob < 0) return t.cread.text;
  std::string text = "SELECT DISTINCT ";
  bool blob = false;
  for (int i = 0; i < t.cread.outCount; ++i) {
    std::uint8_t column = t.cread.out[i];
    if (column == TAB_BLOBSIZE) {
      column = static_cast<std::uint8_t>(t.blob);
      blob = true;
    }
    if (i > 0) text += " , ";
    text += t.columns[column].name;
  }
  if (!blob) text.append(" , ").append(t.columns[t.blob].name);
  return text.append(" FROM ").append(t.name);
}

// The key cursor of a table without blob whose plain cursor read gives every
// column: that read restricted to the key, bound to the key's host values;
// `slot` is the table's place among them (a list head, or GZ_HEADS for the
// case header). Null for other tables.
ListCursor* KeyCursorOf(tab_Module& m, std::uint16_t slot) {
  static ListCursor cursors[GZ_HEADS + 1];
  const tab_Table& t = *m.table;
  if (t.blob >= 0 || t.creadU.outCount != t.columnCount) return nullptr;
  ListCursor& c = cursors[slot];
  if (c.name.empty()) {
    for (int i = 0; i < t.creadU.outCount; ++i) c.out.push_back(tab_HostVar(m, t.creadU.out[i]));
    c.text = t.creadU.text;
    const char* glue = " WHERE ";
    for (std::uint8_t i = 0; i < t.columnCount; ++i) {
      if (!(t.columns[i].flags & TAB_KEY)) continue;
      c.text.append(glue).append(t.columns[i].name).append(" = %s");
      c.in.push_back(tab_HostVar(m, i));
      glue = " AND ";
    }
    c.text += " ";
    c.name = std::string("GZK") + t.name;
  }
  return &c;
}

// Readies the list cursor's blob for the next fetch.
void ArmBlob(ListCursor& c) {
  c.blob = t_BlobValue{};
  c.blob.mode = BLOB_ALLOCATE;
}

// Frees a blob value that a fetch allocated and no row took.
void DropBlob(ListCursor& c) {
  if (c.blob.mode == BLOB_MEMORY) std::free(c.blob.buffer);
  ArmBlob(c);
}

// Opens the list cursor of `head` on `text` (the module's cursor-read text
// and a clause) with the clause's host values `in`.
RC OpenList(std::int32_t connection, std::uint16_t head, const std::string& text,
            std::initializer_list<t_HostVar> in, ListCursor** cursor) {
  ListCursor& c = CursorOf(head);
  *cursor = &c;
  RC rc = sql_UseDb(connection);
  if (rc != RC_OK) return rc;
  (void)sqlc_OpenCursor(&c.cursor, c.name.c_str(), text.c_str(), static_cast<int>(in.size()), in.begin());
  return sql_CheckError();
}

// The module's cursor-read text of `head` with `clause`.
std::string ListText(std::uint16_t head, const std::string& clause) {
  return SelectText(head) + " " + clause;
}

// The next row into the module's host values; RC_NOROW after the last.
RC FetchList(ListCursor& c) {
  (void)sqlc_Fetch(c.cursor, c.name.c_str(), static_cast<int>(c.out.size()), c.out.data());
  return sql_CheckError();
}

void CloseList(ListCursor& c) { (void)sqlc_CloseCursor(&c.cursor, c.name.c_str()); }

// Appends the rows that `text` (the list's select and a clause with the host
// values `in`) selects to list `head` (emptied first when `replace`), as the
// module's cursor read gives them, a blob table's rows with their blob in a
// buffer of the plain allocation (as the keyed read brings it: 4 zero bytes
// for an empty value).
RC ReadRows(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head, const std::string& text,
            std::initializer_list<t_HostVar> in, bool replace) {
  if (replace) {
    gz_AZDelTree(root->pHeads[head]);
    root->pHeads[head] = nullptr;
  }
  const gz_HeadInfo& info = gz_HeadOf(head);
  tab_Module& m = *info.module;
  const tab_Table& t = *m.table;
  ListCursor* c = nullptr;
  RC rc = OpenList(connection, head, text, in, &c);
  if (rc != RC_OK) return rc;
  // A row goes from the host values straight into its node.
  while (rc == RC_OK) {
    if (t.blob >= 0) ArmBlob(*c);
    rc = FetchList(*c);
    if (rc != RC_OK) break;
    t_NdKVRRTab* n = gz_AZAppend(root, head, nullptr);
    if (!n) {
      rc = RC_NOMEM;
      break;
    }
    (void)tab_Init(m, n->pData);
    (void)tab_Var2MemBl1(m, n->pData);
    if (t.blob >= 0 && c->blob.mode == BLOB_MEMORY) {
      std::memcpy(static_cast<char*>(n->pData) + t.columns[t.blob].offset, &c->blob, sizeof c->blob);
      ArmBlob(*c);
    }
  }
  if (t.blob >= 0) DropBlob(*c);
  CloseList(*c);
  return rc_NoRowIsOk(rc);
}

// The keyed read of a row (its key set in `record`), as the module's keyed
// read gives it (RC_NOROW when there is none, the record then untouched), but
// with one statement for all columns where the module runs one per group.
RC ReadByKey(std::int32_t connection, tab_Module& m, std::uint16_t slot, void* record) {
  ListCursor* c = connection < 0 ? nullptr : KeyCursorOf(m, slot);
  if (!c) return tab_Read(m, connection, record);
  (void)sqlc_UseDb(connection);
  RC rc = sql_CheckError();
  if (rc != RC_OK) return rc;
  (void)tab_Mem2VarKey(m, record);
  (void)sqlc_OpenCursor(&c->cursor, c->name.c_str(), c->text.c_str(), static_cast<int>(c->in.size()),
                        c->in.data());
  rc = sql_CheckError();
  if (rc == RC_OK) rc = FetchList(*c);
  CloseList(*c);
  if (rc == RC_OK) (void)tab_Var2Mem(m, record);
  return rc;
}

// True when the table's key is the case-number column alone: a single row
// found by it is every stored row of the case.
bool KeyedByCase(std::uint16_t head) {
  const gz_HeadInfo& info = gz_HeadOf(head);
  const tab_Table& t = *info.module->table;
  int keys = 0;
  bool az = false;
  for (int i = 0; i < t.columnCount; ++i) {
    if (!(t.columns[i].flags & TAB_KEY)) continue;
    ++keys;
    az = az || (info.azColumn && std::strcmp(t.columns[i].name, info.azColumn) == 0);
  }
  return keys == 1 && az;
}

// The keyed read of a part's single row (its case number set before).
RC ReadSingle(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head) {
  t_NdKVRRTab* n = root->pHeads[head];
  if (!n || !n->pData) return RC_OK;
  const RC rc = ReadByKey(connection, *gz_HeadOf(head).module, head, n->pData);
  // Without a stored row the tree's row is not what is stored.
  if (rc == RC_OK && !n->pNext && KeyedByCase(head)) gz_SnapRecord(root, head);
  else gz_SnapForget(root, head);
  return rc_NoRowIsOk(rc);
}

// Steps of a part reader: a single row or a list.
struct Step {
  std::uint16_t head;
  bool single;
};

RC RunSteps(std::int32_t connection, t_NdKVRRKAKT* root, std::initializer_list<Step> steps) {
  for (const Step& s : steps) {
    const RC rc = s.single ? ReadSingle(connection, root, s.head) : gz_ReadList(connection, root, s.head);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

// The common frame of the part readers: required single rows present, their
// case number set, the lock tested.
RC Prepare(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
           std::uint8_t checkLock, std::initializer_list<std::uint16_t> required,
           std::initializer_list<std::uint16_t> stamped) {
  if (!root || !root->pData) return RC_PARAM;
  for (std::uint16_t h : required)
    if (!root->pHeads[h] || !root->pHeads[h]->pData) return RC_PARAM;
  for (std::uint16_t h : stamped)
    if (root->pHeads[h] && root->pHeads[h]->pData) gz_SetRowAz(h, root->pHeads[h]->pData, Az(root));
  if (checkLock == 1) return sql_AZCheckLock(connection, userNo, ticket, Az(root));
  return RC_OK;
}

void TraceEntry(const char* name, std::int16_t userNo, std::int32_t connection) {
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "%s Entry MyID=%d DBID=%ld", name, userNo, static_cast<long>(connection));
}
RC TraceExit(const char* name, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit  RC=%d", name, static_cast<int>(rc));
  return rc;
}
RC ListExit(const char* name, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC = %d", name, static_cast<int>(rc));
  return rc;
}

}  // namespace

RC gz_ReadList(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head) {
  if (!root || !root->pData || head >= GZ_HEADS || !gz_HeadOf(head).azColumn) return RC_PARAM;
  // The text of a case's rows is the same for every case: made once per list.
  static std::string texts[GZ_HEADS];
  if (texts[head].empty()) texts[head] = ListText(head, gz_CaseClause(head));
  const RC rc = ReadRows(connection, root, head, texts[head], {Text(Az(root))}, true);
  // The list holds the case's stored rows, in the stored order.
  if (rc == RC_OK) gz_SnapRecord(root, head);
  else gz_SnapForget(root, head);
  return rc;
}

RC gz_ReadKADK(std::int32_t connection, t_NdKVRRKAKT* root) { return gz_ReadList(connection, root, GZ_KVRRKADK); }

RC sql_AZReadAllgem(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                    std::uint8_t checkLock) {
  static const char kFn[] = "sql_AZReadAllgem";
  TraceEntry(kFn, userNo, connection);
  RC rc = Prepare(connection, userNo, ticket, root, checkLock, {GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAVE},
                  {GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAVE});
  if (rc == RC_OK) rc = ReadByKey(connection, tab_KVRRKAKT, GZ_HEADS, root->pData);
  // KVRRKAAL is read as well: the save replaces it, so a load must keep it.
  if (rc == RC_OK)
    rc = RunSteps(connection, root,
                  {{GZ_KVRRKAFH, true}, {GZ_KVRRKAF2, true}, {GZ_KVRRKAAN, false}, {GZ_KVRRKAAV, false},
                   {GZ_KVRRKAHA, false}, {GZ_KVRRKANA, false}, {GZ_KVRRKAVE, true}, {GZ_KVRRKAWH, false},
                   {GZ_KVRRKABE, false}, {GZ_KVRRKAAL, false}, {GZ_KVRRKARE, false}});
  return TraceExit(kFn, rc);
}

RC sql_AZReadKX(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock) {
  static const char kFn[] = "sql_AZReadKX";
  TraceEntry(kFn, userNo, connection);
  RC rc = Prepare(connection, userNo, ticket, root, checkLock,
                  {GZ_KVRRKAFZ, GZ_KVRRKAIB, GZ_KVRRKAIV, GZ_KVRRKAVE, GZ_KVRRKARP},
                  {GZ_KVRRKAFZ, GZ_KVRRKAIB, GZ_KVRRKAIV, GZ_KVRRKARP, GZ_KVRRKARW});
  // KVRRKARI and KVRRKARW are read as well: the save replaces them (a tree
  // without the KVRRKARW row gets one, so that the stored row is read).
  if (rc == RC_OK && !root->pHeads[GZ_KVRRKARW]) {
    t_NdKVRRTab* n = gz_AZAppend(root, GZ_KVRRKARW, nullptr);
    if (!n) rc = RC_NOMEM;
    else {
      (void)tab_Init(*gz_HeadOf(GZ_KVRRKARW).module, n->pData);
      gz_SetRowAz(GZ_KVRRKARW, n->pData, Az(root));
    }
  }
  if (rc == RC_OK)
    rc = RunSteps(connection, root,
                  {{GZ_KVRRKAFZ, true}, {GZ_KVRRKAIB, true}, {GZ_KVRRKAIV, true}, {GZ_KVRRKARP, true},
                   {GZ_KVRRKAIL, false}, {GZ_KVRRKAAA, false}, {GZ_KVRRKAAB, false}, {GZ_KVRRKAAI, false},
                   {GZ_KVRRKAAS, false}, {GZ_KVRRKAEX, false}, {GZ_KVRRKAII, false}, {GZ_KVRRKAWF, false},
                   {GZ_KVRRKAVP, false}, {GZ_KVRRKASV, false}, {GZ_KVRRKASO, false}, {GZ_KVRRKAPH, false},
                   {GZ_KVRRKAIA, false}, {GZ_KVRRKAIE, false}, {GZ_KVRRKALI, false}, {GZ_KVRRKFFF, false},
                   {GZ_KVRRKFAA, false}, {GZ_KVRRKFHA, false}, {GZ_KVRRKARI, false}, {GZ_KVRRKARW, true}});
  if (root) Az_KAAA_2_KAABKAAA(root);
  return TraceExit(kFn, rc);
}

RC sql_AZReadFI(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock) {
  static const char kFn[] = "sql_AZReadFI";
  TraceEntry(kFn, userNo, connection);
  RC rc = Prepare(connection, userNo, ticket, root, checkLock, {GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS},
                  {GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS});
  if (rc == RC_OK)
    rc = RunSteps(connection, root,
                  {{GZ_KVRRKADA, false}, {GZ_KVRRKADV, false}, {GZ_KVRRKAEX, false}, {GZ_KVRRKAFA, false},
                   {GZ_KVRRKALZ, false}, {GZ_KVRRKAFE, true}, {GZ_KVRRKAFL, true}, {GZ_KVRRKAIS, true}});
  return TraceExit(kFn, rc);
}

RC sql_AZReadFU(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
                std::uint8_t checkLock) {
  static const char kFn[] = "sql_AZReadFU";
  TraceEntry(kFn, userNo, connection);
  RC rc = Prepare(connection, userNo, ticket, root, checkLock, {}, {});
  if (rc == RC_OK)
    rc = RunSteps(connection, root,
                  {{GZ_KVRRKAAU, false}, {GZ_KVRRKAPB, false}, {GZ_KVRRKAPD, false}, {GZ_KVRRKAPG, false},
                   {GZ_KVRRKAPM, false}, {GZ_KVRRKAPU, false}, {GZ_KVRRKAPE, false}});
  return TraceExit(kFn, rc);
}

RC sql_AZRead(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root,
              std::uint8_t checkLock) {
  static const char kFn[] = "sql_AZRead";
  TraceEntry(kFn, userNo, connection);
  RC rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK) rc = sql_AZReadAllgem(connection, userNo, ticket, root, checkLock);
  struct PartRead {
    std::int16_t app;
    RC (*alloc)(t_NdKVRRKAKT*, std::int16_t);
    RC (*read)(std::int32_t, std::int16_t, std::int32_t, t_NdKVRRKAKT*, std::uint8_t);
  };
  const PartRead parts[] = {{GZ_APP_EMISSION, &IAllocFU, &sql_AZReadFU},
                            {GZ_APP_USED, &IAllocKX, &sql_AZReadKX},
                            {GZ_APP_REPAIR, &IAllocFI, &sql_AZReadFI}};
  for (const PartRead& p : parts) {
    if (rc != RC_OK) break;
    if (sql_AZCheck4App(root, p.app) != RC_OK) continue;
    rc = p.alloc(root, 1);
    if (rc == RC_OK) rc = sql_AZMigrate(root, nullptr);
    if (rc == RC_OK) rc = p.read(connection, userNo, ticket, root, checkLock);
  }
  return TraceExit(kFn, rc);
}

RC sql_KVRRKTBA_ListRead(std::int32_t connection, t_NdKVRRKAKT* root, const char* type, const char* app) {
  static const char kFn[] = "sql_KVRRKTBA_ListRead";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  if (!root || !root->pData || !type) return ListExit(kFn, RC_PARAM);
  const bool replace = std::strcmp(type, "G") == 0;
  const RC rc = app ? ReadRows(connection, root, GZ_KVRRKTBA,
                               ListText(GZ_KVRRKTBA, "WHERE KTBA_AZ = %s AND KTBA_TYP = %s AND KTBA_ANW_KURZ = %s "),
                               {Text(Az(root)), Text(type), Text(app)}, replace)
                    : ReadRows(connection, root, GZ_KVRRKTBA,
                               ListText(GZ_KVRRKTBA, "WHERE KTBA_AZ = %s AND KTBA_TYP = %s "),
                               {Text(Az(root)), Text(type)}, replace);
  return ListExit(kFn, rc);
}

RC sql_KVRRKTAV_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_KVRRKTAV_ListRead";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  if (!root || !root->pData) return ListExit(kFn, RC_PARAM);
  return ListExit(kFn, ReadRows(connection, root, GZ_KVRRKTAV, ListText(GZ_KVRRKTAV, "WHERE KTAV_AZ = %s "),
                                {Text(Az(root))}, false));
}

std::string gz_KTAVKeyList(const t_NdKVRRKAKT* root) {
  std::string list = "''";
  if (!root) return list;
  for (const t_NdKVRRTab* n = root->pHeads[GZ_KVRRKTAV]; n; n = n->pNext) {
    const auto* row = static_cast<const t_KVRRKTAV*>(n->pData);
    if (!row) continue;
    list += ",";
    sql_AppendQuoted(list, std::string(row->KTAV_KVR_STAMM) + std::to_string(row->KTAV_KTVI_LNR));
  }
  return list;
}

namespace {

RC PictureRead(const char* name, std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head,
               const char* keyExpression, bool ofCase) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", name);
  if (!root || !root->pData) return ListExit(name, RC_PARAM);
  if (!root->pHeads[GZ_KVRRKTAV]) return ListExit(name, RC_OK);
  std::string clause = std::string("WHERE ") + keyExpression + " CAST STRING in (" + gz_KTAVKeyList(root) + ")";
  if (!ofCase) return ListExit(name, ReadRows(connection, root, head, ListText(head, clause), {}, false));
  return ListExit(name, ReadRows(connection, root, head, ListText(head, clause + " AND KTVL_AZ = %s "),
                                 {Text(Az(root))}, false));
}

}  // namespace

RC sql_KVRRKTVI_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureRead("sql_KVRRKTVI_ListRead", connection, root, GZ_KVRRKTVI, "KTVI_KVR_STAMM || KTVI_LNR", false);
}

RC sql_KVRRKTVV_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureRead("sql_KVRRKTVV_ListRead", connection, root, GZ_KVRRKTVV, "KTVV_KVR_STAMM || KTVV_KTVI_LNR",
                     false);
}

RC sql_KVRRKTVL_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureRead("sql_KVRRKTVL_ListRead", connection, root, GZ_KVRRKTVL, "KTVL_KVR_STAMM || KTVL_KTVI_LNR", true);
}

RC sql_KVRRKBKI_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_KVRRKBKI_ListRead";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  if (!root || !root->pData) return ListExit(kFn, RC_PARAM);
  return ListExit(kFn, ReadRows(connection, root, GZ_KVRRKBKI,
                                ListText(GZ_KVRRKBKI, "WHERE KBKI_KVR_STAMM = %s AND KBKI_KVR_IDENT = %s "),
                                {Text(root->pData->KAKT_KVR_STAMM), Text(root->pData->KAKT_KVR_IDENT)}, false));
}

RC sql_KVRRKBKU_ListRead(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_KVRRKBKU_ListRead";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  if (!root || !root->pData) return ListExit(kFn, RC_PARAM);
  return ListExit(kFn, ReadRows(connection, root, GZ_KVRRKBKU, ListText(GZ_KVRRKBKU, "WHERE KBKU_KVR_STAMM = %s "),
                                {Text(root->pData->KAKT_KVR_STAMM)}, false));
}
