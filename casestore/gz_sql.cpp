// The case lock and the document count.
#include "casestore/gz_sql.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/sql/sql_client.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr std::int16_t kSystemUser = 32767;
constexpr char kSelectLock[] = "SELECT KAKT_ZUG_SCHL , KAKT_KB_KUE_ZUG FROM KVRRKAKT WHERE KAKT_AZ = %s ";

// Host values of this unit.
struct Host {
  char az[13];
  std::int32_t ticket;
  std::int32_t freeTicket;
  char holder[7];
  char logonName[21];
};

void SetAz(Host& h, const char* az) {
  std::memset(h.az, 0, sizeof h.az);
  if (az) std::strncpy(h.az, az, 12);
}

t_HostVar Char(char* value, int width) { return {value, HT_CHAR, static_cast<std::int16_t>(-width), 0, nullptr}; }
t_HostVar Int(std::int32_t* value) { return {value, HT_INTEGER, 0, 0, nullptr}; }

bool TraceOn() { return ut_TraceWord != 0; }

// The lock word and holder of the case in h.ticket / h.holder.
RC SelectLock(Host& h) {
  static std::int32_t cell = -1;
  const t_HostVar in[] = {Char(h.az, 12)};
  std::int16_t holderInd = 0;
  t_HostVar out[] = {Int(&h.ticket), Char(h.holder, 6)};
  out[1].indicator = &holderInd;
  h.holder[0] = 0;
  (void)sqlc_SelectOne(&cell, kSelectLock, 1, in, 2, out);
  return sql_CheckError();
}

RC TableLock() {
  (void)sqlc_ExecFixed("LOCK KVRRKAKT UPDATE ");
  return sql_CheckError();
}

// Sets the ticket on the case when it is free, inside the caller's locked
// transaction: RC_OK when taken, otherwise the update's result.
RC TakeInTa(Host& h, std::int32_t ticket) {
  static std::int32_t cell = -1;
  h.ticket = ticket;
  h.freeTicket = -1;
  const t_HostVar in[] = {Int(&h.ticket), Char(h.az, 12), Int(&h.freeTicket)};
  (void)sqlc_Execute(&cell, "UPDATE KVRRKAKT SET KAKT_ZUG_SCHL = %s WHERE KAKT_AZ = %s AND KAKT_ZUG_SCHL = %s ", 3, in);
  return sql_CheckError();
}

// Frees the case held by the ticket (user 32767: whoever holds it), inside
// the caller's locked transaction: RC_OK when freed, otherwise the update's
// result.
RC ReleaseInTa(Host& h, std::int16_t userNo, std::int32_t ticket) {
  h.freeTicket = -1;
  h.ticket = ticket;
  h.holder[0] = 0;
  if (userNo == kSystemUser) {
    static std::int32_t cell = -1;
    const t_HostVar in[] = {Int(&h.freeTicket), Char(h.holder, 6), Char(h.az, 12)};
    (void)sqlc_Execute(&cell, "UPDATE KVRRKAKT SET KAKT_ZUG_SCHL = %s , KAKT_KB_KUE_ZUG = %s WHERE KAKT_AZ = %s ", 3,
                       in);
  } else {
    static std::int32_t cell = -1;
    const t_HostVar in[] = {Int(&h.freeTicket), Char(h.holder, 6), Char(h.az, 12), Int(&h.ticket)};
    (void)sqlc_Execute(
        &cell, "UPDATE KVRRKAKT SET KAKT_ZUG_SCHL = %s , KAKT_KB_KUE_ZUG = %s WHERE KAKT_AZ = %s AND KAKT_ZUG_SCHL = %s ",
        4, in);
  }
  return sql_CheckError();
}

// Opens the level-3 transaction behind the table lock that every taking and
// releasing runs in.
RC StartLockedTa(std::int32_t connection, std::int32_t* ta) {
  RC rc = sql_UseDb(connection);
  if (rc == RC_OK) rc = sql_TaStartLevel(ta, 3);
  if (rc == RC_OK) {
    rc = TableLock();
    if (rc != RC_OK) (void)sql_TaAbort(*ta);
  }
  return rc;
}

// Commits; a commit that stays failed leaves the transaction open: end it.
RC CommitLockedTa(std::int32_t ta, const char* fn) {
  const RC rc = sql_TaCommit(ta, fn);
  if (rc != RC_OK) (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

RC sql_AZLock(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, const char* az) {
  static const char kFn[] = "sql_AZLock";
  if (TraceOn())
    ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: Id=%d Ticket=%ld AZ=%s", kFn, userNo, static_cast<long>(ticket),
                   az ? az : "");
  Host h{};
  SetAz(h, az);
  std::int32_t ta = -1;
  RC rc = StartLockedTa(connection, &ta);
  if (rc == RC_OK) {
    rc = TakeInTa(h, ticket);
    if (rc == RC_OK) {
      rc = CommitLockedTa(ta, kFn);
    } else {
      rc = SelectLock(h);
      if (rc == RC_OK) rc = h.ticket != -1 ? RC_AZLOCKED : RC_FAIL;
      (void)sql_TaAbort(ta);
    }
  }
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit  RC=%d", kFn, static_cast<int>(rc));
  return rc;
}

RC sql_AZUnlock(std::int32_t connection, std::int16_t userNo, std::int32_t ticket, const char* az) {
  static const char kFn[] = "sql_AZUnlock";
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: AZ=%s", kFn, az ? az : "");
  Host h{};
  SetAz(h, az);
  std::int32_t ta = -1;
  RC rc = StartLockedTa(connection, &ta);
  if (rc == RC_OK) {
    rc = ReleaseInTa(h, userNo, ticket);
    if (rc == RC_OK) {
      rc = CommitLockedTa(ta, kFn);
    } else {
      rc = SelectLock(h);
      if (rc == RC_OK) rc = h.ticket == -1 ? RC_AZLOCK2 : RC_AZLOCKED;
      (void)sql_TaAbort(ta);
    }
  }
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit  RC=%d", kFn, static_cast<int>(rc));
  return rc;
}

RC sql_AZLockMany(std::int32_t connection, std::int32_t ticket, const std::vector<std::string>& azs,
                  std::vector<char>* taken) {
  static const char kFn[] = "sql_AZLockMany";
  taken->assign(azs.size(), 0);
  std::int32_t ta = -1;
  RC rc = StartLockedTa(connection, &ta);
  if (rc != RC_OK) return rc;
  for (std::size_t i = 0; i < azs.size(); ++i) {
    Host h{};
    SetAz(h, azs[i].c_str());
    const RC one = TakeInTa(h, ticket);
    if (one == RC_OK) {
      (*taken)[i] = 1;
    } else if (one != RC_NOROW) {  // held cases only miss the update; anything else fails the whole set
      (void)sql_TaAbort(ta);
      taken->assign(azs.size(), 0);
      return one;
    }
  }
  rc = CommitLockedTa(ta, kFn);
  if (rc != RC_OK) taken->assign(azs.size(), 0);
  return rc;
}

void sql_AZUnlockMany(std::int32_t connection, std::int16_t userNo, std::int32_t ticket,
                      const std::vector<std::string>& azs) {
  static const char kFn[] = "sql_AZUnlockMany";
  if (azs.empty()) return;
  std::int32_t ta = -1;
  RC rc = StartLockedTa(connection, &ta);
  for (std::size_t i = 0; rc == RC_OK && i < azs.size(); ++i) {
    Host h{};
    SetAz(h, azs[i].c_str());
    rc = rc_NoRowIsOk(ReleaseInTa(h, userNo, ticket));
    if (rc != RC_OK) (void)sql_TaAbort(ta);
  }
  if (rc == RC_OK) rc = CommitLockedTa(ta, kFn);
  // A set that could not be released at once is released case by case, so
  // no case stays held because of another one.
  if (rc != RC_OK)
    for (const std::string& az : azs) (void)sql_AZUnlock(connection, userNo, ticket, az.c_str());
}

RC sql_AZCheckLock(std::int32_t connection, std::int16_t, std::int32_t ticket, const char* az) {
  static const char kFn[] = "sql_AZCheckLock";
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: AZ=%s", kFn, az ? az : "");
  Host h{};
  SetAz(h, az);
  RC rc = sql_UseDb(connection);
  if (rc == RC_OK) rc = SelectLock(h);
  if (rc == RC_OK) rc = h.ticket == -1 ? RC_AZLOCK2 : (h.ticket == ticket ? RC_OK : RC_AZLOCKED);
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit  RC=%d", kFn, static_cast<int>(rc));
  return rc;
}

std::int16_t sql_AZGetLock(std::int32_t connection, const char* az, char* name, std::size_t size) {
  static const char kFn[] = "sql_AZGetLock";
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: AZ=%s", kFn, az ? az : "");
  if (name && size > 0) name[0] = 0;
  std::int16_t result = -1;
  RC rc = RC_OK;
  Host h{};
  SetAz(h, az);
  if (sql_UseDb(connection) == RC_OK && (rc = SelectLock(h)) == RC_OK && h.ticket != -1) {
    result = static_cast<std::int16_t>(h.ticket);
    if (name && size > 0) {
      static std::int32_t cell = -1;
      const t_HostVar in[] = {Int(&h.ticket)};
      const t_HostVar out[] = {Char(h.logonName, 20)};
      (void)sqlc_SelectOne(&cell, "SELECT KBKB_BENU_ID FROM KVRRKBKB WHERE KBKB_BENU = %s ", 1, in, 1, out);
      rc = sql_CheckError();
      if (rc == RC_OK) {
        std::strncpy(name, h.logonName, size - 1);
        name[size - 1] = 0;
      }
    }
  }
  if (TraceOn())
    ut_TracePrintf(__FILE__, __LINE__, "%s-Exit nRC=%d, nTicket=%d", kFn, static_cast<int>(rc), result);
  return result;
}

RC sql_AZGetHaendler(std::int32_t connection, const char* az, std::string* dealer) {
  dealer->clear();
  Host h{};
  SetAz(h, az);
  char value[31] = {};
  RC rc = sql_UseDb(connection);
  if (rc == RC_OK) {
    static std::int32_t cell = -1;
    const t_HostVar in[] = {Char(h.az, 12)};
    const t_HostVar out[] = {Char(value, 30)};
    (void)sqlc_SelectOne(&cell, "SELECT KAKT_HAENDL_NR FROM KVRRKAKT WHERE KAKT_AZ = %s ", 1, in, 1, out);
    rc = sql_CheckError();
  }
  if (rc == RC_OK) {
    *dealer = value;
    dealer->erase(dealer->find_last_not_of(' ') + 1);
  }
  return rc;
}

RC gz_AZCheckLock(Window* parent, const char* az, char* name, std::int32_t* taId) {
  static const char kFn[] = "gz_AZCheckLock";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  RC rc = RC_AZLOCK2;
  std::int32_t ta = -1;
  char holder[21] = {};
  std::int16_t ticket = -1;
  if (taId || (sql_UseDb(cv2_lDbIdDisk) == RC_OK && sql_TaStartLevel(&ta, 1) == RC_OK)) {
    ticket = sql_AZGetLock(cv2_lDbIdDisk, az, holder, sizeof holder);
    if (!taId) (void)sql_TaAbort(ta);
  }
  if (ticket != -1) {
    utc_String text;
    (void)text.PrintfRes(20500, 3, az ? az : "", static_cast<const char*>(holder));
    (void)ui_ShowBox(parent, BoxKind::Info, BOX_OK, res_String(16403, 1), text.Std());
    rc = ticket == cv2_nCurrentUser ? RC_OK : RC_AZLOCKED;
    if (name) std::strcpy(name, holder);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit", kFn);
  return rc;
}

std::int32_t sql_AZCountDokumente(std::int32_t connection, const char* az, const char* country,
                                  const char* language) {
  static const char kFn[] = "sql_AZCountDokumente";
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Entry: AZ=%s", kFn, az ? az : "");
  std::int32_t count = 0;
  if (sql_UseDb(connection) == RC_OK) {
    Host h{};
    SetAz(h, az);
    char lkz[4] = {}, spr[4] = {};
    if (country) std::strncpy(lkz, country, 3);
    if (language) std::strncpy(spr, language, 3);
    static std::int32_t cell = -1;
    const t_HostVar in[] = {Char(h.az, 12), Char(lkz, 3), Char(spr, 3)};
    const t_HostVar out[] = {Int(&count)};
    (void)sqlc_SelectOne(&cell,
                         "SELECT count ( * ) FROM KVRRKTBA WHERE KTBA_TYP = 'D' AND KTBA_AZ = %s AND KTBA_LKZ = %s "
                         "AND KTBA_SPR = %s AND ( KTBA_NAME like 'FA%%' or KTBA_NAME like 'AP#_%%' ESCAPE '#' ) ",
                         3, in, 1, out);
    if (sql_CheckError() != RC_OK) count = 0;
  }
  if (TraceOn()) ut_TracePrintf(__FILE__, __LINE__, "%s-Exit  Count=%ld", kFn, static_cast<long>(count));
  return count;
}
