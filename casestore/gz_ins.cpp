// Case insert and the list writers.
#include "casestore/gz_ins.h"

#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_queue.h"
#include "casestore/gz_snap.h"
#include "casestore/gz_util.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkbki.h"
#include "tables/kvrrkbku.h"
#include "tables/tab_module.h"
#include "users/bv_logon.h"
#include "users/sb_basedb.h"

namespace {

constexpr std::size_t kStatementLimit = 49999;
constexpr std::int32_t kTupleSize = 5001;
constexpr char kTableHead[] = "TABLE (";

RC Insert(std::int32_t connection, std::uint16_t head, void* row) {
  return tab_Insert(*gz_HeadOf(head).module, connection, row);
}

RC TraceExit(const char* name, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit RC=%d", name, static_cast<int>(rc));
  return rc;
}

// Runs each writer in turn while the result is 0.
RC WriteLists(std::int32_t connection, const t_NdKVRRKAKT* root, std::initializer_list<std::uint16_t> heads) {
  for (std::uint16_t h : heads) {
    const RC rc = gz_WriteList(connection, h, root->pHeads[h]);
    if (rc != RC_OK) return rc;
  }
  return RC_OK;
}

// The frame of the four part inserts.
bool PartRegistered(const char* name, std::int32_t connection, const t_NdKVRRKAKT* root, std::int16_t app,
                    const char* code) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry DBID=%ld", name, static_cast<long>(connection));
  if (sql_AZCheck4App(root, app) == RC_OK) return true;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s %s nicht in KAAN eingetragen", name, code);
  return false;
}

// Picture rows: 103 (exists) and 100 count as written.
RC PictureInsert(const char* name, std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", name);
  RC rc = root ? RC_OK : RC_PARAM;
  gz_AnsweredWrites answered(&rc);
  for (t_NdKVRRTab* n = root ? root->pHeads[head] : nullptr; n && rc == RC_OK; n = n->pNext) {
    if (!n->pData) continue;
    rc = Insert(connection, head, n->pData);
    if (rc == RC_DBCLASS1 || rc == RC_NOROW) rc = RC_OK;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC = %d", name, static_cast<int>(rc));
  return rc;
}

}  // namespace

bool gz_IsRowsList(std::uint16_t head) {
  switch (head) {
    case GZ_KVRRKAFH: case GZ_KVRRKAF2: case GZ_KVRRKAVE: case GZ_KVRRKAAL: case GZ_KVRRKAFZ:
    case GZ_KVRRKAIB: case GZ_KVRRKAIV: case GZ_KVRRKARP: case GZ_KVRRKARW: case GZ_KVRRKAFE:
    case GZ_KVRRKAFL: case GZ_KVRRKAIS: case GZ_KVRRKTBA: case GZ_KVRRKTAV:
      return true;
    default:
      // A tuple carries no blob: blob rows go one by one with their blob.
      return head < GZ_HEADS && gz_HeadOf(head).module->table->blob >= 0;
  }
}

RC gz_WriteList(std::int32_t connection, std::uint16_t head, const t_NdKVRRTab* first) {
  if (head >= GZ_HEADS) return RC_PARAM;
  // A single row goes through the module's insert, whose statement the client
  // keeps: a statement text made for one row only costs more than it saves.
  int rows = 0;
  for (const t_NdKVRRTab* n = first; n && rows < 2; n = n->pNext) rows += n->pData ? 1 : 0;
  if (gz_IsRowsList(head) || rows < 2) {
    for (const t_NdKVRRTab* n = first; n; n = n->pNext) {
      if (!n->pData) continue;
      const RC rc = Insert(connection, head, n->pData);
      if (rc != RC_OK) return rc;
    }
    return RC_OK;
  }
  tab_Module& m = *gz_HeadOf(head).module;
  static std::string statement;
  static char tuple[kTupleSize];
  statement.assign(kTableHead);
  auto flush = [&]() -> RC {
    if (statement.size() <= sizeof kTableHead - 1) return RC_OK;
    statement += ")";
    const RC rc = tab_CInsert(m, connection, statement.c_str());
    statement.assign(kTableHead);
    return rc;
  };
  for (const t_NdKVRRTab* n = first; n; n = n->pNext) {
    if (!n->pData) continue;
    RC rc = tab_MakeTupel(m, n->pData, tuple, kTupleSize);
    if (rc == RC_TOOLONG) {
      // A row too long for the tuple buffer goes on its own, never cut.
      rc = flush();
      if (rc == RC_OK) rc = Insert(connection, head, n->pData);
      if (rc != RC_OK) return rc;
      continue;
    }
    if (rc != RC_OK) return rc;
    const std::size_t length = std::strlen(tuple);
    if (statement.size() + length >= kStatementLimit) {
      rc = flush();
      if (rc != RC_OK) return rc;
    }
    if (statement.size() > sizeof kTableHead - 1) statement += ",";
    statement += tuple;
  }
  return flush();
}

RC sql_AZInsertAllgem(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsertAllgem";
  if (!PartRegistered(kFn, connection, root, GZ_APP_GENERAL, "CM")) return TraceExit(kFn, RC_OK);
  return TraceExit(kFn, WriteLists(connection, root,
                                   {GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAHA, GZ_KVRRKAAN, GZ_KVRRKAAV, GZ_KVRRKANA,
                                    GZ_KVRRKAVE, GZ_KVRRKAWH, GZ_KVRRKABE, GZ_KVRRKAAL, GZ_KVRRKARE}));
}

RC sql_AZInsertKX(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsertKX";
  if (!PartRegistered(kFn, connection, root, GZ_APP_USED, "KX")) return TraceExit(kFn, RC_OK);
  // KVRRKFHA is written too (the update writes it as well), and so are the
  // equipment rows that belong to no comparison vehicle (the flat list).
  RC rc = WriteLists(connection, root,
                     {GZ_KVRRKAFZ, GZ_KVRRKAIB, GZ_KVRRKAIV, GZ_KVRRKAIL, GZ_KVRRKAAS, GZ_KVRRKAEX, GZ_KVRRKAII,
                      GZ_KVRRKAWF, GZ_KVRRKAVP, GZ_KVRRKASV, GZ_KVRRKAAI, GZ_KVRRKASO, GZ_KVRRKAPH, GZ_KVRRKARP,
                      GZ_KVRRKAIA, GZ_KVRRKAIE, GZ_KVRRKALI, GZ_KVRRKFFF, GZ_KVRRKFAA, GZ_KVRRKARI, GZ_KVRRKARW,
                      GZ_KVRRKFHA, GZ_KVRRKAAA});
  for (t_NdKVRRTab* b = root->pHeads[GZ_KVRRKAAB]; b && rc == RC_OK; b = b->pNext) {
    if (!b->pData) continue;
    rc = Insert(connection, GZ_KVRRKAAB, b->pData);
    for (t_NdKVRRTab* a = b->nHeads > 0 ? b->pHeads[0] : nullptr; a && rc == RC_OK; a = a->pNext)
      if (a->pData) rc = Insert(connection, GZ_KVRRKAAA, a->pData);
  }
  return TraceExit(kFn, rc);
}

RC sql_AZInsertFI(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsertFI";
  if (!PartRegistered(kFn, connection, root, GZ_APP_REPAIR, "FI")) return TraceExit(kFn, RC_OK);
  RC rc = WriteLists(connection, root, {GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS, GZ_KVRRKADA, GZ_KVRRKADV});
  // KVRRKAEX belongs to both parts: the used-vehicle insert wrote it already
  // when that part is registered, and a second write would be refused.
  if (rc == RC_OK && sql_AZCheck4App(root, GZ_APP_USED) != RC_OK)
    rc = gz_WriteList(connection, GZ_KVRRKAEX, root->pHeads[GZ_KVRRKAEX]);
  if (rc == RC_OK) rc = WriteLists(connection, root, {GZ_KVRRKAFA, GZ_KVRRKALZ});
  return TraceExit(kFn, rc);
}

RC sql_AZInsertFU(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsertFU";
  if (!PartRegistered(kFn, connection, root, GZ_APP_EMISSION, "FU")) return TraceExit(kFn, RC_OK);
  return TraceExit(kFn, WriteLists(connection, root,
                                   {GZ_KVRRKAAU, GZ_KVRRKAPB, GZ_KVRRKAPD, GZ_KVRRKAPG, GZ_KVRRKAPM, GZ_KVRRKAPU,
                                    GZ_KVRRKAPE}));
}

RC sql_AZInsert(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsert";
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "%s Entry MyID=%d DBID=%ld", kFn, userNo, static_cast<long>(connection));
  RC rc = RC_PARAM;
  if (root && root->pData) rc = sql_AZCheckName(root->pData->KAKT_AZ);
  if (rc == RC_OK) rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK && !root->pHeads[GZ_KVRRKAAN]) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Keine Anwendung KAAN eingetragen", kFn);
  } else if (rc == RC_OK) {
    t_KVRRKAKT& kakt = *root->pData;
    kakt.KAKT_ZUG_SCHL = ticket;
    kakt.KAKT_BENU_ERST = userNo;
    kakt.KAKT_BENU_LAE = userNo;
    kakt.KAKT_KB_KUE_ERS[0] = 0;
    kakt.KAKT_KB_KUE_LAE[0] = 0;
    gz_UserList users;
    const std::int16_t ownTa = 0;
    rc = BV_GetUserList(&users, &ownTa, "KBKB_KB_KUERZEL");
    if (rc == RC_OK) rc = gz_MigrateHeaderUsers(root, users);
    if (rc == RC_OK) {
      const std::int16_t version = gz_GetDbVersionNumber();
      if (version <= 0) rc = RC_NOVERSION;
      else {
        kakt.KAKT_LNR_AZ_UPD = version;
        rc = sql_KVRRKAKT_Insert(connection, &kakt);
      }
    }
    gz_SnapCaseWritten(kakt.KAKT_AZ);
    if (rc == RC_OK) rc = sql_AZInsertAllgem(connection, root);
    if (rc == RC_OK) rc = sql_AZInsertKX(connection, root);
    if (rc == RC_OK) rc = sql_AZInsertFI(connection, root);
    if (rc == RC_OK) rc = sql_AZInsertFU(connection, root);
    if (rc == RC_OK) {
      // The log record's writes may count on their answers; its failure fails no save.
      gz_AnsweredWrites answered;
      (void)GemazLog(3, 20500, 1, kakt.KAKT_AZ, kakt.KAKT_AZ);
    }
  }
  return TraceExit(kFn, rc);
}

RC gz_InsertKBKU(std::int32_t connection, t_NdKVRRKAKT* root) {
  t_NdKVRRTab* n = root ? root->pHeads[GZ_KVRRKBKU] : nullptr;
  if (!n || !n->pData) return RC_OK;
  RC rc = RC_OK;
  gz_AnsweredWrites answered(&rc);
  if (rc == RC_OK) rc = sql_KVRRKBKU_Insert(connection, static_cast<t_KVRRKBKU*>(n->pData));
  return rc == RC_DBCLASS1 ? RC_OK : rc;
}

RC gz_InsertKBKI(std::int32_t connection, t_NdKVRRKAKT* root) {
  t_NdKVRRTab* n = root ? root->pHeads[GZ_KVRRKBKI] : nullptr;
  if (!n || !n->pData) return RC_OK;
  auto* row = static_cast<t_KVRRKBKI*>(n->pData);
  RC rc = RC_OK;
  gz_AnsweredWrites answered(&rc);
  if (rc == RC_OK) rc = sql_KVRRKBKI_Insert(connection, row);
  if (rc != RC_DBCLASS1) return rc;
  t_KVRRKBKI stored;
  (void)sql_KVRRKBKI_Init(&stored);
  std::memcpy(stored.KBKI_KVR_STAMM, row->KBKI_KVR_STAMM, sizeof stored.KBKI_KVR_STAMM);
  std::memcpy(stored.KBKI_KVR_IDENT, row->KBKI_KVR_IDENT, sizeof stored.KBKI_KVR_IDENT);
  rc = sql_KVRRKBKI_Read(connection, &stored);
  if (rc != RC_OK) return rc;
  t_DateTime a, b;
  std::memcpy(&a, &stored.KBKI_ZP_LAE, sizeof a);
  std::memcpy(&b, &row->KBKI_ZP_LAE, sizeof b);
  if (sqlt_DtCompare(a, b) < 0) rc = sql_KVRRKBKI_Update(connection, row);
  return rc;
}

RC sql_AZInsertExtended(t_NdKVRRKAKT* root, std::int32_t blobConnection) {
  static const char kFn[] = "sql_AZInsertExtended";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  const std::int32_t db = cv2_lDbIdDisk;
  gz_QueuedWrites queued(db);
  RC rc = sql_AZInsert(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
  // Every further step counts: a case whose print lines, customers, text
  // blocks or pictures could not be written is not stored half.
  if (rc == RC_OK) rc = gz_WriteList(db, GZ_KVRRKADK, root->pHeads[GZ_KVRRKADK]);
  if (rc == RC_OK) rc = gz_InsertKBKU(db, root);
  if (rc == RC_OK) rc = gz_InsertKBKI(db, root);
  if (rc == RC_OK) rc = gz_WriteList(blobConnection, GZ_KVRRKTBA, root->pHeads[GZ_KVRRKTBA]);
  if (rc == RC_OK) rc = sql_AZInsertExtendedLists(db, root);
  return TraceExit(kFn, queued.Sync(rc));
}

RC sql_AZInsertExtendedLists(std::int32_t, t_NdKVRRKAKT* root) {
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = root ? gz_WriteList(db, GZ_KVRRKTAV, root->pHeads[GZ_KVRRKTAV]) : RC_PARAM;
  if (rc == RC_OK) rc = sql_KVRRKTVI_ListInsert(db, root);
  if (rc == RC_OK) rc = sql_KVRRKTVV_ListInsert(db, root);
  if (rc == RC_OK) rc = sql_KVRRKTVL_ListInsert(db, root);
  return rc;
}

RC sql_KVRRKTVI_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureInsert("sql_KVRRKTVI_ListInsert", connection, root, GZ_KVRRKTVI);
}
RC sql_KVRRKTVV_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureInsert("sql_KVRRKTVV_ListInsert", connection, root, GZ_KVRRKTVV);
}
RC sql_KVRRKTVL_ListInsert(std::int32_t connection, t_NdKVRRKAKT* root) {
  return PictureInsert("sql_KVRRKTVL_ListInsert", connection, root, GZ_KVRRKTVL);
}

#define GZ_DEFINE_WRITER(T, FORM)                                                   \
  RC sql_KVRR##T##_##FORM(std::int32_t connection, t_NdKVRRKAKT* root) {             \
    return root ? gz_WriteList(connection, GZ_KVRR##T, root->pHeads[GZ_KVRR##T]) : RC_PARAM; \
  }
#define GZ_DEFINE_TABLE_INSERT(T) GZ_DEFINE_WRITER(T, TableInsert)
#define GZ_DEFINE_ROWS_INSERT(T) GZ_DEFINE_WRITER(T, RowsInsert)
GZ_TABLE_INSERT_TABLES(GZ_DEFINE_TABLE_INSERT)
GZ_ROWS_INSERT_TABLES(GZ_DEFINE_ROWS_INSERT)
