#include "users/bv_logon.h"

#include <cstdio>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkvdp.h"
#include "tables/kvrrkvhe.h"
#include "users/bv_openlogon.h"
#include "users/bv_password.h"
#include "users/bv_ta.h"
#include "users/bv_throttle.h"
#include "users/cv2_user.h"

namespace {

constexpr std::uint16_t kLogonTexts = 22410;


// One "*" per character, at most 20.
std::string Masked(const char* password) {
  if (password == nullptr) return "<NULL>";
  const std::size_t n = std::strlen(password);
  return "<" + std::string(n < 20 ? n : 20, '*') + ">";
}

// Restores the quiet flag on every path.
class QuietScope {
 public:
  QuietScope() : m_old(ut_QuietFlag) { ut_QuietFlag = 1; }
  ~QuietScope() { ut_QuietFlag = m_old; }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  std::int16_t m_old;
};

// Reads the first user row of the clause and closes the cursor.
RC ReadFirstUser(const std::string& clause, t_KVRRKBKB* row) {
  const RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), row);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return rc;
}

std::string NameClause(const char* loginName) { return "WHERE KBKB_BENU_ID = " + sql_Quote(loginName); }

// The built-in users' password check: RC_CANCEL when the name is none of them.
RC CheckSystemUser(const char* loginName, const char* password, int* index) {
  *index = sb_FindSystemUser(loginName);
  if (*index < 0) return RC_CANCEL;
  if (*index == SB_SYSTEM_USER_ROOT) return BvlCheckRootPassword(password);
  return bv_CheckSystemUserPassword(*index, password);
}

void SetCoreGlobals(const cv2_USER& user) {
  const int system = sb_FindSystemUserByNumber(user.GetUserNo());
  if (system >= 0) {
    const t_SystemUser& u = sb_SystemUsers[system];
    cv2_sLogonUser = u.name;
    cv2_lCurrentTicket = u.ticket;
    cv2_nCurrentUser = u.userNo;
    cv2_nCurrentUserGroup = 0;
  } else {
    cv2_sLogonUser = user.GetUserId();
    cv2_lCurrentTicket = user.GetTicket();
    cv2_nCurrentUser = user.GetUserNo();
    cv2_nCurrentUserGroup = user.GetUserGroup();
  }
}

}  // namespace

// ---------------------------------------------------------------------------

RC BvlLogonUser(std::int32_t* ticket, t_KVRRKBKB* record, const char* loginName, const char* password,
                const char* newPassword) {
  if (ticket == nullptr || record == nullptr || loginName == nullptr || password == nullptr) {
    UT_PARAMETER_ERROR("BvlLogonUser");
    return RC_PARAM;
  }
  if (ut_TraceWord != 0)
    ut_TracePrintf(__FILE__, __LINE__, "%s BENU_ID=<%s> PW=%s New=%s", "BvlLogonUser", loginName,
                   Masked(password).c_str(), Masked(newPassword).c_str());
  *ticket = -1;
  record->KBKB_BENU = -1;

  int system = -1;
  const RC systemRc = CheckSystemUser(loginName, password, &system);
  if (systemRc != RC_CANCEL) {
    if (systemRc == RC_OK) {
      *ticket = sb_SystemUsers[system].ticket;
      record->KBKB_BENU = sb_SystemUsers[system].userNo;
    }
    return systemRc;
  }

  QuietScope quiet;
  std::string clause = NameClause(loginName) + " AND KBKB_KZ_AKTIV = 'A'";
  RC rc = RC_OK;
  if (cv2_bForcedLogon) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Forced User Logon");
  } else if (IsMultiUser()) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Multi User Logon");
    clause += " AND KBKB_ZUG_SCHL = -1";
  } else {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Single User Logon");
    rc = rc_NoRowIsOk(sql_KVRRKBKB_CUpdate(cv2_lDbIdDisk, " KBKB_ZUG_SCHL=-1"));
    if (rc == RC_OK) rc = bv_CloseLogons(-1);  // everyone is logged off
  }

  t_KVRRKBKB row;
  if (rc == RC_OK) rc = ReadFirstUser(clause, &row);
  if (rc == RC_OK && !bv_VerifyPassword(row.KBKB_PASSWORT, password)) rc = RC_BADPWD;
  if (rc == RC_OK) {
    ++row.KBKB_ANZ_LOGIN;
    row.KBKB_ZUG_SCHL = row.KBKB_BENU;
    // A new password, an old clear or scrambled one, or a hash with fewer
    // rounds than new ones get, is stored as a new hash.
    std::string stored;
    if (newPassword != nullptr) stored = bv_HashPassword(newPassword);
    else if (bv_NeedsRehash(row.KBKB_PASSWORT)) stored = bv_HashPassword(password);
    else stored = row.KBKB_PASSWORT;
    if (stored.empty()) rc = RC_FAIL;
    else bv_SetText(row.KBKB_PASSWORT, stored);
  }
  if (rc == RC_OK) rc = sql_KVRRKBKB_Update(cv2_lDbIdDisk, &row);
  if (rc == RC_OK) rc = bv_FreeCaseLocks(row.KBKB_ZUG_SCHL);
  if (rc == RC_OK) {
    *ticket = row.KBKB_ZUG_SCHL;
    record->KBKB_BENU = row.KBKB_BENU;
    return RC_OK;
  }
  if (rc == RC_BADPWD) return rc;

  // Why did it fail? The state of a user is told only to whoever knows its
  // password; an unknown name costs the time of a password check, so that
  // neither the answer nor its time tells which names exist.
  const RC why = ReadFirstUser(NameClause(loginName), &row);
  if (why == RC_NOROW) {
    bv_SpendVerifyTime(password);
    return RC_NOUSER;
  }
  if (why != RC_OK) return why;
  if (!bv_VerifyPassword(row.KBKB_PASSWORT, password)) return RC_BADPWD;
  if (std::strcmp(row.KBKB_KZ_AKTIV, "A") != 0) return RC_INACTIVE;
  if (row.KBKB_ZUG_SCHL != -1) return RC_LOGGEDON;
  return RC_USERREAD;
}

bool IsMultiUser() {
  if (cv2_bTerminalServer) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Terminal-Server-Installation");
    return true;
  }
  int count = 0;
  t_KVRRKVDP row;
  for (RC rc = sql_KVRRKVDP_CRead(cv2_lDbIdDisk, "", &row); rc == RC_OK;
       rc = sql_KVRRKVDP_CRead(cv2_lDbIdDisk, nullptr, &row))
    ++count;
  (void)sql_KVRRKVDP_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "COUNT(KVDP) = %d", count);
  return count != 1;
}

RC bv_FreeCaseLocks(std::int32_t ticket) {
  char text[96];
  std::snprintf(text, sizeof text, "KAKT_ZUG_SCHL=-1 where KAKT_ZUG_SCHL=%ld", static_cast<long>(ticket));
  return rc_NoRowIsOk(sql_KVRRKAKT_CUpdate(cv2_lDbIdDisk, text));
}

RC BvlLogoffUser(std::int32_t* ticket, std::int16_t* userNo) {
  if (ticket == nullptr || userNo == nullptr) {
    UT_PARAMETER_ERROR("BvlLogoffUser");
    return RC_PARAM;
  }
  // A built-in user has no row: only its open logons end.
  if (sb_FindSystemUserByNumber(*userNo) >= 0) return bv_CloseLogons(*userNo);
  char text[96];
  std::snprintf(text, sizeof text, "KBKB_ZUG_SCHL=%d where KBKB_BENU=%d", -1, *userNo);
  RC rc = rc_NoRowIsOk(sql_KVRRKBKB_CUpdate(cv2_lDbIdDisk, text));
  if (rc == RC_OK) rc = bv_FreeCaseLocks(*ticket);
  if (rc == RC_OK) rc = bv_CloseLogons(*userNo);
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "BvlLogoffUser tic=%ld uid=%d", static_cast<long>(*ticket), *userNo);
  if (rc == RC_OK) {
    *ticket = -1;
    *userNo = -1;
  }
  return rc;
}

RC BvlAddUser(t_KVRRKBKB* record) {
  if (record == nullptr) {
    UT_PARAMETER_ERROR("BvlAddUser");
    return RC_PARAM;
  }
  t_KVRRKBKB last;
  RC rc = ReadFirstUser(" where KBKB_BENU < 32700 order by KBKB_BENU desc", &last);
  if (rc != RC_OK && rc != RC_NOROW) return rc;
  t_KVRRKBKB copy = *record;
  copy.KBKB_BENU = rc == RC_OK ? static_cast<std::int16_t>(last.KBKB_BENU + 1) : 2;
  if (copy.KBKB_BENU >= 32700) return RC_FAIL;
  copy.KBKB_BENN_ind = 0;
  copy.KBKB_PERS_NR_ind = 0;
  copy.KBKB_KVR_STAMM_ind = 0;
  copy.KBKB_LNR_KB_UPD = 4100;
  bv_SetText(copy.KBKB_KZ_SICHT, "S");
  bv_SetText(copy.KBKB_KVR_CLUB, std::string(cv2_szUserStammNr).substr(0, 10));
  copy.KBKB_KVR_CLUB_ind = 0;
  const std::string stored = bv_PasswordForStorage(copy.KBKB_PASSWORT);
  if (stored.empty()) return RC_FAIL;
  bv_SetText(copy.KBKB_PASSWORT, stored);
  rc = sql_KVRRKBKB_Insert(cv2_lDbIdDisk, &copy);
  if (rc == RC_OK) {
    record->KBKB_BENU = copy.KBKB_BENU;
    bv_SetText(record->KBKB_PASSWORT, stored);
  }
  return rc;
}

RC BV_GetUserList(std::vector<std::unique_ptr<t_KVRRKBKB>>* list, const std::int16_t* ownTa,
                  const char* sortColumn) {
  if (list == nullptr || sortColumn == nullptr) return RC_PARAM;
  bv_Ta ta(cv2_lDbIdDisk, 1, ownTa == nullptr || *ownTa == 0);
  if (ta.Started() != RC_OK) return ta.Started();
  const std::string clause = std::string(" ORDER BY ") + sortColumn;
  auto row = std::make_unique<t_KVRRKBKB>();
  for (RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), row.get()); rc == RC_OK;
       rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, row.get())) {
    list->push_back(std::move(row));
    row = std::make_unique<t_KVRRKBKB>();
  }
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return RC_OK;
}

RC BV_CheckUserID(const char* loginName) {
  if (loginName == nullptr) return RC_FAIL;
  std::string allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- #+*.,:\xA7$%&/()=";
  if (std::strcmp(cv2_szResLanguage, "D  ") == 0) allowed += "\xD6\xC4\xDC\xDF";
  else if (std::strcmp(cv2_szResLanguage, "E  ") == 0)
    allowed += "\xD1\xC7\xC0\xC8\xCC\xD2\xD9\xC1\xC9\xCD\xD3\xDA\xC4\xCB\xD6\xDC";
  for (const char* p = loginName; *p != '\0'; ++p)
    if (allowed.find(*p) == std::string::npos) return RC_FAIL;
  return RC_OK;
}

RC sql_CheckForNew(const t_KVRRKBKB* record) {
  if (record == nullptr) return RC_PARAM;
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  if (ta.Started() != RC_OK) return ta.Started();
  t_KVRRKBKB row;
  if (ReadFirstUser(NameClause(record->KBKB_BENU_ID), &row) == RC_OK) return RC_OK;
  if (ReadFirstUser("WHERE KBKB_KB_KUERZEL = " + sql_Quote(record->KBKB_KB_KUERZEL), &row) == RC_OK) return RC_OK;
  if (record->KBKB_PERS_NR_ind == 0) {
    if (ReadFirstUser("WHERE KBKB_PERS_NR = " + sql_Quote(record->KBKB_PERS_NR), &row) == RC_OK) return RC_OK;
    return RC_FAIL;
  }
  return RC_NOROW;
}

std::uint16_t bv_LogonTextItem(RC rc) {
  switch (rc) {
    // Unknown name and wrong password get one text: it must not tell which
    // login names exist.
    case RC_NOUSER:
    case RC_BADPWD: return 23;
    case RC_LOGGEDON: return 26;
    case RC_INACTIVE: return 25;
    default: return rc == 28 ? 25 : 20;
  }
}

void bv_SetUserGlobals(const cv2_USER& user) {
  SetCoreGlobals(user);
  bv_SetText(cv2_szUserStammNr, std::string(ProgInfo.szStammNr).substr(0, 10));
  char clause[64];
  std::snprintf(clause, sizeof clause, "where KVHE_BENU_GRP=%d", cv2_nCurrentUserGroup);
  t_KVRRKVHE dealer;
  const RC rc = sql_KVRRKVHE_CRead(cv2_lDbIdDisk, clause, &dealer);
  (void)sql_KVRRKVHE_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc != RC_OK) return;
  if (cv2_nCurrentUserGroup > 0 && dealer.KVHE_KVR_STAMM_ind == 0) bv_SetText(cv2_szUserStammNr, dealer.KVHE_KVR_STAMM);
  bv_SetText(cv2_szUserHaendlNr, dealer.KVHE_HAENDL_NR);
}

// ---------------------------------------------------------------------------
// The user object's logon and logoff

RC cv2_USER::Logon(Window* parent, const char* loginName, const char* password, std::string* errorText,
                   bool showMessage, const char* newPassword) {
  // The wait after failed attempts lies before the transaction: no lock is
  // held while waiting.
  const std::string name = loginName != nullptr ? loginName : "";
  bv_Throttle().WaitBefore(name);
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  std::int32_t ticket = -1;
  rc = BvlLogonUser(&ticket, m_record.get(), loginName, password, newPassword);
  if (rc == RC_NOUSER || rc == RC_BADPWD) bv_Throttle().Failed(name);
  if (rc != RC_OK) {
    ta.Abort();
    const std::string text = res_String(kLogonTexts, bv_LogonTextItem(rc));
    if (errorText != nullptr) *errorText = text;
    if (showMessage) (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, res_String(16403, 1), text);
    return rc;
  }
  m_record->KBKB_ZUG_SCHL = ticket;
  (void)Refresh(1);
  ApplySystemUser();
  m_record->KBKB_ZUG_SCHL = ticket;
  bv_SetUserGlobals(*this);
  rc = ta.Commit("cv2_USER::Logon");
  if (rc == RC_OK) bv_Throttle().Succeeded(name);
  return rc;
}

RC cv2_USER::Logoff() {
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  std::int32_t ticket = GetTicket();
  std::int16_t userNo = GetUserNo();
  rc = BvlLogoffUser(&ticket, &userNo);
  if (rc != RC_OK) return rc;  // the bracket aborts
  // A built-in user's logoff ends its open logons and nothing else.
  if (IsSystemUser()) return ta.Commit("cv2_USER::Logoff");
  cv2_sLogonUser = "";
  cv2_lCurrentTicket = 0;
  cv2_nCurrentUser = 0;
  cv2_nCurrentUserGroup = 0;
  rc = ta.Commit("cv2_USER::Logoff");
  m_record->KBKB_ZUG_SCHL = -1;
  m_record->KBKB_BENU = -1;
  return rc;
}

// ---------------------------------------------------------------------------
// The handed-over user and the remote callers' user switch

RC BvlLogonHandedOver(std::unique_ptr<cv2_USER>* current, std::int16_t userNo, std::int32_t ticket,
                      const std::string& secret) {
  if (current == nullptr) {
    UT_PARAMETER_ERROR("BvlLogonHandedOver");
    return RC_PARAM;
  }
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  const int system = sb_FindSystemUserByNumber(userNo);
  if (system >= 0) {
    if (ticket != sb_SystemUsers[system].ticket || !bv_IsSystemUserConfigured(system)) rc = RC_TICKET;
  } else {
    t_KVRRKBKB row;
    (void)sql_KVRRKBKB_Init(&row);
    row.KBKB_BENU = userNo;
    rc = sql_KVRRKBKB_Read(cv2_lDbIdDisk, &row);
    if (rc == RC_NOROW) rc = RC_NOUSER;
    else if (rc == RC_OK && (std::strcmp(row.KBKB_KZ_AKTIV, "A") != 0 || row.KBKB_ZUG_SCHL == -1 ||
                             row.KBKB_ZUG_SCHL != ticket))
      rc = RC_TICKET;
  }
  // The numbers can be guessed; the secret of an open logon cannot.
  if (rc == RC_OK) rc = bv_CheckOpenLogon(userNo, secret);
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "BvlLogonHandedOver uid=%d tic=%ld RC=%d", userNo,
                   static_cast<long>(ticket), static_cast<int>(rc));
  if (rc != RC_OK) return rc;
  const std::int32_t oldTicket = cv2_lCurrentTicket;
  cv2_lCurrentTicket = ticket;  // a built-in user takes its ticket from the current one
  auto user = std::make_unique<cv2_USER>(userNo, 1);
  cv2_lCurrentTicket = oldTicket;
  bv_SetUserGlobals(*user);
  rc = ta.Commit("cv2_Application::Logon()");
  if (rc != RC_OK) return rc;
  if (*current) ut_RemoveNewBlock(current->get());
  *current = std::move(user);
  ut_AddNewBlock(current->get(), __FILE__, __LINE__);
  return RC_OK;
}

bool sb_CheckUserLogin(const char* loginName, std::int16_t inTransaction) {
  if (loginName == nullptr) return false;
  bv_Ta ta(cv2_lDbIdDisk, 1, inTransaction != 0);
  if (ta.Started() != RC_OK) return false;
  t_KVRRKBKB row;
  return ReadFirstUser(NameClause(loginName) + " AND KBKB_ZUG_SCHL <> -1 AND KBKB_KZ_AKTIV = 'A'", &row) == RC_OK;
}

RC sb_SwitchUser(std::unique_ptr<cv2_USER>* current, const char* loginName, const char* password) {
  if (current == nullptr || loginName == nullptr || password == nullptr) {
    UT_PARAMETER_ERROR("sb_SwitchUser");
    return RC_PARAM;
  }
  bv_Throttle().WaitBefore(loginName);
  bv_Ta ta(cv2_lDbIdDisk, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  int system = -1;
  rc = CheckSystemUser(loginName, password, &system);
  if (rc == RC_CANCEL) {
    QuietScope quiet;
    t_KVRRKBKB row;
    rc = ReadFirstUser(NameClause(loginName), &row);
    if (rc == RC_NOROW) {
      bv_SpendVerifyTime(password);
      rc = RC_NOUSER;
    } else if (rc == RC_OK && !bv_VerifyPassword(row.KBKB_PASSWORT, password)) {
      rc = RC_BADPWD;
    } else if (rc == RC_OK && std::strcmp(row.KBKB_KZ_AKTIV, "A") != 0) {
      rc = RC_INACTIVE;
    }
  }
  if (rc == RC_NOUSER || rc == RC_BADPWD) bv_Throttle().Failed(loginName);
  if (rc != RC_OK) return rc;
  bv_Throttle().Succeeded(loginName);
  std::unique_ptr<cv2_USER> user =
      system >= 0 ? std::make_unique<cv2_USER>(sb_SystemUsers[system].userNo, 1)
                  : std::make_unique<cv2_USER>(loginName, 1);
  ta.Abort();
  if (*current) ut_RemoveNewBlock(current->get());
  *current = std::move(user);
  ut_AddNewBlock(current->get(), __FILE__, __LINE__);
  SetCoreGlobals(**current);
  return RC_OK;
}
