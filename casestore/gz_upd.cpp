// Case update.
#include "casestore/gz_upd.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_queue.h"
#include "casestore/gz_snap.h"
#include "casestore/gz_sql.h"
#include "casestore/gz_util.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktba.h"
#include "users/bv_logon.h"
#include "users/sb_basedb.h"

namespace {


// The case number as the tree holds it when an operation starts.
std::string CaseNumber(const t_NdKVRRKAKT* root) {
  return std::string(root->pData->KAKT_AZ, strnlen(root->pData->KAKT_AZ, 12));
}

RC ReplaceAll(std::int32_t connection, t_NdKVRRKAKT* root, const std::string& az,
              std::initializer_list<std::uint16_t> heads) {
  for (std::uint16_t h : heads) {
    const RC rc = gz_ReplaceTable(connection, root, h, az.c_str());
    if (rc != RC_OK) return rc;
  }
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

// Deletes the case's rows of list `head`'s table, then writes the list's
// rows. The delete binds the case number, so that the client keeps one
// statement per table.
RC Rewrite(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head, const char* az) {
  struct Delete {
    std::string text;
    std::int32_t cell = -1;
  };
  static Delete deletes[GZ_HEADS];
  Delete& d = deletes[head];
  if (d.text.empty()) d.text = std::string("DELETE FROM ") + gz_HeadOf(head).table + " " + gz_CaseClause(head);
  RC rc = sql_UseDb(connection);
  if (rc != RC_OK) return rc;
  gz_SnapCaseWritten(az);
  const t_HostVar in{const_cast<char*>(az), HT_CHAR, 0, 0, nullptr};
  (void)sqlc_Execute(&d.cell, d.text.c_str(), 1, &in);
  rc = rc_NoRowIsOk(sql_CheckError());
  if (rc == RC_OK) rc = gz_WriteList(connection, head, root->pHeads[head]);
  if (rc == RC_OK) gz_SnapSaved(root, head);
  else gz_SnapForget(root, head);
  return rc;
}

// Writes list `head` over the case's stored rows, unless the open save
// session knows them to be the list's rows already.
RC Save(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head, const char* az) {
  if (gz_SnapKeep(root, head)) return RC_OK;
  return Rewrite(connection, root, head, az);
}

// The case header's change stamp as stored (RC_NOROW without the case).
RC StoredStamp(std::int32_t connection, const char* az, t_DateTime* stamp) {
  static std::int32_t cell = -1;
  char key[13] = {};
  std::strncpy(key, az, 12);
  const t_HostVar in{key, HT_CHAR, -12, 0, nullptr};
  const t_HostVar out{stamp, HT_DATETIME, DT_YY, DT_MS, nullptr};
  RC rc = sql_UseDb(connection);
  if (rc != RC_OK) return rc;
  (void)sqlc_SelectOne(&cell, "SELECT KAKT_ZP_LAE FROM KVRRKAKT WHERE KAKT_AZ = %s ", 1, &in, 1, &out);
  return sql_CheckError();
}

}  // namespace

void gz_AZSaveBegin(std::int32_t connection, t_NdKVRRKAKT* root) {
  if (!root || !root->pData) return;
  t_DateTime stamp{};
  const bool known = StoredStamp(connection, CaseNumber(root).c_str(), &stamp) == RC_OK;
  gz_SnapSaveBegin(root, known ? &stamp : nullptr);
}

void gz_AZSaveEnd(std::int32_t connection, t_NdKVRRKAKT* root, RC rc) {
  if (!root || !root->pData) return;
  t_DateTime stamp{};
  const bool stamped = rc == RC_OK && StoredStamp(connection, CaseNumber(root).c_str(), &stamp) == RC_OK;
  gz_SnapSaveEnd(root, stamped, stamped ? &stamp : nullptr);
}

RC gz_ReplaceTable(std::int32_t connection, t_NdKVRRKAKT* root, std::uint16_t head, const char* az) {
  if (!root || head >= GZ_HEADS || !az) return RC_PARAM;
  if (!gz_AZListChanged(root->pHeads[head])) return RC_OK;
  return Save(connection, root, head, az);
}

RC sql_AZUpdateAllgem(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZUpdateAllgem";
  TraceEntry(kFn, userNo, connection);
  if (!root || !root->pData) return TraceExit(kFn, RC_PARAM);
  RC rc = sql_KVRRKAKT_Lock(connection, 2);
  const std::string az = CaseNumber(root);
  if (rc == RC_OK) rc = sql_AZCheckLock(connection, userNo, ticket, az.c_str());
  if (rc == RC_OK) rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK) {
    t_KVRRKAKT& kakt = *root->pData;
    kakt.KAKT_BENU_LAE = userNo;
    kakt.KAKT_KB_KUE_LAE[0] = 0;
    gz_UserList users;
    const std::int16_t ownTa = 0;
    rc = BV_GetUserList(&users, &ownTa, "KBKB_KB_KUERZEL");
    if (rc == RC_OK) rc = gz_MigrateHeaderUsers(root, users);
    if (rc == RC_OK) {
      const std::int16_t version = gz_GetDbVersionNumber();
      if (version <= 0) rc = RC_NOVERSION;
      else kakt.KAKT_LNR_AZ_UPD = version;
    }
    // Queued in a whole-case save: the lock test above found the header row,
    // and the table lock keeps it, so the update's row count is known.
    if (rc == RC_OK) rc = sql_KVRRKAKT_Update(connection, &kakt);
    if (rc == RC_OK)
      rc = ReplaceAll(connection, root, az,
                      {GZ_KVRRKAAN, GZ_KVRRKAAV, GZ_KVRRKAFH, GZ_KVRRKAF2, GZ_KVRRKAHA, GZ_KVRRKANA, GZ_KVRRKAVE,
                       GZ_KVRRKAWH, GZ_KVRRKABE, GZ_KVRRKAAL, GZ_KVRRKARE});
  }
  return TraceExit(kFn, rc);
}

RC sql_AZUpdateKX(std::int32_t connection, std::int16_t userNo, std::int32_t, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZUpdateKX";
  TraceEntry(kFn, userNo, connection);
  if (sql_AZCheck4App(root, GZ_APP_USED) != RC_OK || !root->pData) return TraceExit(kFn, RC_OK);
  const std::string az = CaseNumber(root);
  RC rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK) rc = ReplaceAll(connection, root, az, {GZ_KVRRKAFZ, GZ_KVRRKAIB});
  if (rc == RC_OK) {
    KAABKAAA_2_Az(root);
    // The flat list now holds every equipment row; the nodes of the comparison
    // vehicles decide together with it whether the table is written.
    rc = ReplaceAll(connection, root, az,
                    {GZ_KVRRKAAA, GZ_KVRRKAAB, GZ_KVRRKAAI, GZ_KVRRKAIL, GZ_KVRRKAIV, GZ_KVRRKAAS, GZ_KVRRKAEX,
                     GZ_KVRRKAII, GZ_KVRRKAWF, GZ_KVRRKAVP, GZ_KVRRKASV, GZ_KVRRKASO, GZ_KVRRKARP, GZ_KVRRKAPH,
                     GZ_KVRRKAIA, GZ_KVRRKAIE, GZ_KVRRKALI, GZ_KVRRKARI, GZ_KVRRKARW, GZ_KVRRKFFF, GZ_KVRRKFAA,
                     GZ_KVRRKFHA});
    Az_KAAA_2_KAABKAAA(root);
  }
  return TraceExit(kFn, rc);
}

RC sql_AZUpdateFI(std::int32_t connection, std::int16_t userNo, std::int32_t, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZUpdateFI";
  TraceEntry(kFn, userNo, connection);
  if (sql_AZCheck4App(root, GZ_APP_REPAIR) != RC_OK) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s FI nicht in KAAN eingetragen", kFn);
    return TraceExit(kFn, RC_OK);
  }
  if (!root->pData) return TraceExit(kFn, RC_OK);
  const std::string az = CaseNumber(root);
  RC rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK)
    rc = ReplaceAll(connection, root, az,
                    {GZ_KVRRKADA, GZ_KVRRKADV, GZ_KVRRKAFA, GZ_KVRRKAFE, GZ_KVRRKAFL, GZ_KVRRKAIS, GZ_KVRRKALZ,
                     GZ_KVRRKAEX});
  return TraceExit(kFn, rc);
}

RC sql_AZUpdateFU(std::int32_t connection, std::int16_t userNo, std::int32_t, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZUpdateFU";
  TraceEntry(kFn, userNo, connection);
  if (sql_AZCheck4App(root, GZ_APP_EMISSION) != RC_OK || !root->pData) return TraceExit(kFn, RC_OK);
  const std::string az = CaseNumber(root);
  RC rc = sql_AZMigrate(root, nullptr);
  if (rc == RC_OK)
    rc = ReplaceAll(connection, root, az,
                    {GZ_KVRRKAAU, GZ_KVRRKAPB, GZ_KVRRKAPD, GZ_KVRRKAPG, GZ_KVRRKAPM, GZ_KVRRKAPU, GZ_KVRRKAPE});
  return TraceExit(kFn, rc);
}

RC sql_AZUpdateVI(std::int32_t connection, std::int16_t userNo, std::int32_t, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZUpdateVI";
  TraceEntry(kFn, userNo, connection);
  if (!root || !root->pData) return TraceExit(kFn, RC_PARAM);
  RC rc = Save(connection, root, GZ_KVRRKTAV, CaseNumber(root).c_str());
  // The pictures count: a picture that could not be written fails the save.
  if (rc == RC_OK) rc = sql_KVRRKTVI_ListInsert(cv2_lDbIdDisk, root);
  if (rc == RC_OK) rc = sql_KVRRKTVV_ListInsert(cv2_lDbIdDisk, root);
  if (rc == RC_OK) rc = sql_KVRRKTVL_ListInsert(cv2_lDbIdDisk, root);
  return TraceExit(kFn, rc);
}

RC sql_AZUpdateExtended(t_NdKVRRKAKT* root, std::int32_t connection) {
  static const char kFn[] = "sql_AZUpdateExtended";
  TraceEntry(kFn, cv2_nCurrentUser, connection);
  if (!root || !root->pData) return TraceExit(kFn, RC_PARAM);
  const std::string az = CaseNumber(root);
  const std::int32_t db = cv2_lDbIdDisk;
  gz_AZSaveBegin(db, root);
  RC rc = RC_OK;
  {
    gz_QueuedWrites queued(db);
    rc = sql_AZUpdateAllgem(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
    if (rc == RC_OK) rc = sql_AZUpdateFI(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
    if (rc == RC_OK) rc = sql_AZUpdateKX(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
    if (rc == RC_OK) rc = sql_AZUpdateFU(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
    if (rc == RC_OK) rc = Save(connection, root, GZ_KVRRKADK, az.c_str());
    if (rc == RC_OK) rc = gz_InsertKBKU(db, root);
    if (rc == RC_OK) rc = gz_InsertKBKI(db, root);
    if (rc == RC_OK) rc = Rewrite(connection, root, GZ_KVRRKTBA, az.c_str());
    if (rc == RC_OK) rc = sql_AZUpdateVI(db, cv2_nCurrentUser, cv2_lCurrentTicket, root);
    // What the save stored is known once the queued writes have answered.
    rc = queued.Sync(rc);
  }
  gz_AZSaveEnd(db, root, rc);
  return TraceExit(kFn, rc);
}

RC sql_AZInsUpdAddOn(std::int32_t connection, t_NdKVRRKAKT* root) {
  static const char kFn[] = "sql_AZInsUpdAddOn";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  RC rc = root ? RC_OK : RC_PARAM;
  gz_AnsweredWrites answered(&rc);  // an existing text block is updated
  for (t_NdKVRRTab* n = root ? root->pHeads[GZ_KVRRKTBA] : nullptr; n && rc == RC_OK; n = n->pNext) {
    if (!n->pData) continue;
    auto* row = static_cast<t_KVRRKTBA*>(n->pData);
    rc = rc_NoRowIsOk(sql_KVRRKTBA_Insert(connection, row));
    if (rc == RC_DBCLASS1) rc = sql_KVRRKTBA_Update(connection, row);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit, nRC = %d", kFn, static_cast<int>(rc));
  return rc;
}
