#include "users/cv2_user.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <strings.h>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "platform/sql/sql_quote.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrkdlb.h"
#include "tables/kvrrkobe.h"
#include "tables/kvrrktpa.h"
#include "users/bv_logon.h"
#include "users/bv_password.h"
#include "users/bv_seams.h"
#include "users/bv_ta.h"

const t_SystemUser sb_SystemUsers[SB_SYSTEM_USER_COUNT] = {
    {0, "ROOT", 32767, 32767, nullptr},
    {1, "CVIIADMIN", 32766, 32766, "2000,2001,2002,2003,2004,2005,2006,5000,7000,7001,7002,7006,8032,8033,11000"},
    {2, "VORUVER", 32765, 32765, "7000,4000,8000,5000,4008,8016"},
    {3, "UPDATE", 32764, 32764, "7000,7001,11000"},
    {4, "UNLOCK", 32763, 32763, "2000,2006"},
    {5, "ARCHIV", 32762, 32762, "4001,5001,8026"},
    {6, "BACKUP", 32761, 32761, ""},
    {7, "CV2VSD", 32760, 32760, "2000,2001,2002,2003,2004,2005,2006,5000,7000,7001,7002,7006,8032,8033,11000"},
};

char cv2_szUserStammNr[11] = "";
char cv2_szUserHaendlNr[31] = "";

namespace {

std::uint8_t g_internalCustomer = 0;

bool IsEnd(RC rc) { return rc == RC_NOROW; }

void ClearRecord(t_KVRRKBKB* record) {
  (void)sql_KVRRKBKB_Init(record);
  record->KBKB_BENU = -1;
  record->KBKB_ZUG_SCHL = -1;
  record->KBKB_KB_KUE_ZUG[0] = '\0';
  bv_SetText(record->KBKB_KZ_SICHT, "S");
}

}  // namespace

int sb_FindSystemUser(const char* name) {
  if (name == nullptr) return -1;
  for (const t_SystemUser& u : sb_SystemUsers)
    if (strcasecmp(u.name, name) == 0) return u.index;
  return -1;
}

int sb_FindSystemUserByNumber(std::int16_t userNo) {
  for (const t_SystemUser& u : sb_SystemUsers)
    if (u.userNo == userNo) return u.index;
  return -1;
}

std::uint8_t sb_IsInternalCustomer() { return g_internalCustomer; }
void sb_SetInternalCustomer() { g_internalCustomer = 1; }

void bv_TrimRight(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}

// ---------------------------------------------------------------------------
// Construction

cv2_USER::cv2_USER() {
  InitData();
  m_nNew = 1;
}

cv2_USER::cv2_USER(const t_KVRRKBKB* record) {
  InitData();
  if (record != nullptr) *m_record = *record;
  m_nModified = 1;
  m_nNew = 1;
  ApplySystemUser();
}

cv2_USER::cv2_USER(std::int16_t userNo, std::int16_t inTransaction) {
  InitData();
  m_record->KBKB_BENU = userNo;
  const RC rc = Refresh(inTransaction);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_USER(%d) Refresh RC=%d", userNo, static_cast<int>(rc));
  ApplySystemUser();
}

cv2_USER::cv2_USER(const char* loginName, std::int16_t inTransaction) {
  InitData();
  bv_Ta ta(cv2_lDbIdDisk, 1, inTransaction != 0);
  if (ta.Started() == RC_OK && loginName != nullptr) {
    if (ReadByName(loginName) == RC_OK) (void)Refresh(1);
  }
  ta.Abort();
  ApplySystemUser();
}

cv2_USER::cv2_USER(const cv2_USER& other) {
  InitData();
  CopyData(other);
}

cv2_USER& cv2_USER::operator=(const cv2_USER& other) {
  if (this != &other) {
    InitData();
    CopyData(other);
  }
  return *this;
}

cv2_USER::~cv2_USER() = default;

void cv2_USER::InitData() {
  m_record = std::make_unique<t_KVRRKBKB>();
  m_rights.clear();
  m_rights.reserve(16);
  m_idNumbers.clear();
  ClearRecord(m_record.get());
  m_nModified = 0;
  m_nNew = 0;
}

void cv2_USER::CopyData(const cv2_USER& other) {
  if (this == &other) return;
  *m_record = *other.m_record;
  m_rights = other.m_rights;
  m_nModified = other.m_nModified;
  m_nNew = other.m_nNew;
  m_idNumbers.clear();
  for (const t_KVRRKBKZ& row : other.m_idNumbers) AddIdNr(&row);
}

// Built-in users carry the name of the built-in table; their ticket is the
// table's when it is the current ticket.
void cv2_USER::ApplySystemUser() {
  const int index = sb_FindSystemUserByNumber(GetUserNo());
  if (index < 0) return;
  const t_SystemUser& u = sb_SystemUsers[index];
  bv_SetText(m_record->KBKB_BENU_ID, u.name);
  m_record->KBKB_PASSWORT[0] = '\0';  // configured per installation, never held here
  if (u.ticket == cv2_lCurrentTicket) m_record->KBKB_ZUG_SCHL = u.ticket;
}

RC cv2_USER::ReadByName(const char* loginName) {
  const std::string clause = "WHERE KBKB_BENU_ID = " + sql_Quote(loginName);
  t_KVRRKBKB row;
  RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc == RC_OK) *m_record = row;
  return rc;
}

// ---------------------------------------------------------------------------
// Record and lists

ut_HeldUserRecord& cv2_USER::CopyRecord(ut_HeldUserRecord& holder) const {
  holder.Set(m_record.get());
  return holder;
}

void cv2_USER::SetRecord(const t_KVRRKBKB* record) {
  if (record == nullptr) return;
  *m_record = *record;
  m_nModified = 1;
}

void cv2_USER::SetRecord(const ut_HeldUserRecord& holder) { SetRecord(holder.ut_GetHeldRecord()); }

std::int16_t cv2_USER::HasRight(std::int16_t right) const {
  return std::find(m_rights.begin(), m_rights.end(), right) != m_rights.end() ? 1 : 0;
}

void cv2_USER::AddRight(std::int16_t right) {
  if (ut_Trace(8)) ut_TracePrintf(__FILE__, __LINE__, "cv2_USER::AddRight Entry, Right=%d", right);
  if (!HasRight(right)) {
    m_rights.push_back(right);
    m_nModified = 1;
  }
  if (ut_Trace(8))
    ut_TracePrintf(__FILE__, __LINE__, "cv2_USER::AddRight Exit Anz=%d", static_cast<int>(m_rights.size()));
}

void cv2_USER::RemoveRight(std::int16_t right) {
  auto it = std::find(m_rights.begin(), m_rights.end(), right);
  if (it == m_rights.end()) return;
  m_rights.erase(it);
  m_nModified = 1;
}

void cv2_USER::ToggleRight(std::int16_t right) {
  const char* logonUser = cv2_sLogonUser.GetStr();
  if (HasRight(right)) {
    RemoveRight(right);
    (void)bv_CallSysLogRight(6, 16408, 4, right, GetUserId(), logonUser);
  } else {
    AddRight(right);
    (void)bv_CallSysLogRight(7, 16408, 5, right, GetUserId(), logonUser);
  }
  m_nModified = 1;
}

void cv2_USER::AddIdNr(const t_KVRRKBKZ* row) {
  if (row != nullptr) m_idNumbers.push_back(*row);
}

void cv2_USER::ClearIdNumbers() { m_idNumbers.clear(); }

RC cv2_USER::Check(std::int32_t ticket) const { return ticket == GetTicket() ? RC_OK : RC_TICKET; }

// ---------------------------------------------------------------------------
// Database work

RC cv2_USER::Refresh(std::int16_t inTransaction) {
  m_rights.clear();
  ClearIdNumbers();
  bv_Ta ta(cv2_lDbIdDisk, 1, inTransaction != 0);
  RC rc = ta.Started();
  const int system = sb_FindSystemUserByNumber(GetUserNo());
  if (rc == RC_OK && system >= 0) {
    const t_SystemUser& u = sb_SystemUsers[system];
    bv_SetText(m_record->KBKB_BENU_ID, u.name);
    if (u.rights == nullptr) {
      t_KVRRKBZU row;
      for (rc = sql_KVRRKBZU_CRead(cv2_lDbIdDisk, "", &row); rc == RC_OK;
           rc = sql_KVRRKBZU_CRead(cv2_lDbIdDisk, nullptr, &row))
        AddRight(row.KBZU_ZRECHT);
      rc = rc_NoRowIsOk(rc);
    } else {
      for (const char* p = u.rights; *p != '\0';) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p) break;
        AddRight(static_cast<std::int16_t>(n));
        p = *end == ',' ? end + 1 : end;
      }
    }
  } else if (rc == RC_OK) {
    rc = sql_KVRRKBKB_Read(cv2_lDbIdDisk, m_record.get());
    if (rc == RC_OK) {
      bv_TrimRight(m_record->KBKB_BENU_ID);
      bv_TrimRight(m_record->KBKB_KB_KUERZEL);
      bv_TrimRight(m_record->KBKB_BENU_BES);
      bv_TrimRight(m_record->KBKB_BEM_VK_KX);
      bv_TrimRight(m_record->KBKB_KB_KUE_ZUG);
      bv_TrimRight(m_record->KBKB_KB_KUE_ERS);
      bv_TrimRight(m_record->KBKB_KB_KUE_LAE);
      char clause[64];
      std::snprintf(clause, sizeof clause, "WHERE KBBZ_BENU=%d", GetUserNo());
      t_KVRRKBBZ right;
      for (rc = sql_KVRRKBBZ_CRead(cv2_lDbIdDisk, clause, &right); rc == RC_OK;
           rc = sql_KVRRKBBZ_CRead(cv2_lDbIdDisk, nullptr, &right))
        AddRight(right.KBBZ_ZRECHT);
      rc = rc_NoRowIsOk(rc);
      if (rc == RC_OK) {
        const std::string idClause = "WHERE KBKZ_BENU=" + std::to_string(GetUserNo()) +
                                     " AND KBKZ_KVR_STAMM=" + sql_Quote(ProgInfo.szStammNr);
        t_KVRRKBKZ id;
        for (rc = sql_KVRRKBKZ_CRead(cv2_lDbIdDisk, idClause.c_str(), &id); rc == RC_OK;
             rc = sql_KVRRKBKZ_CRead(cv2_lDbIdDisk, nullptr, &id))
          AddIdNr(&id);
        rc = rc_NoRowIsOk(rc);
      }
    }
  }
  m_nModified = 0;
  if (rc == RC_OK && system < 0) m_nNew = 0;
  ta.Abort();
  return rc;
}

RC cv2_USER::Update(std::int16_t inTransaction) {
  if (IsSystemUser() || m_nModified == 0) return RC_OK;
  bv_Ta ta(cv2_lDbIdDisk, 3, inTransaction != 0);
  RC rc = ta.Started();
  // A password given in clear (new user, changed password) is stored hashed.
  if (rc == RC_OK) {
    const std::string stored = bv_PasswordForStorage(m_record->KBKB_PASSWORT);
    if (stored.empty()) rc = RC_FAIL;
    else bv_SetText(m_record->KBKB_PASSWORT, stored);
  }
  if (rc == RC_OK && m_nNew) {
    const cv2_USER current(cv2_nCurrentUser, 1);
    m_record->KBKB_ZUG_SCHL = -1;
    bv_SetText(m_record->KBKB_KB_KUE_ERS, current.GetShortName());
    bv_SetText(m_record->KBKB_KB_KUE_LAE, current.GetShortName());
    m_record->KBKB_KB_KUE_ZUG[0] = '\0';
    rc = BvlAddUser(m_record.get());
  } else if (rc == RC_OK) {
    rc = sql_KVRRKBKB_Update(cv2_lDbIdDisk, m_record.get());
    char clause[64];
    if (rc == RC_OK) {
      std::snprintf(clause, sizeof clause, "WHERE KBBZ_BENU=%d", GetUserNo());
      rc = rc_NoRowIsOk(sql_KVRRKBBZ_CDelete(cv2_lDbIdDisk, clause));
    }
    if (rc == RC_OK) {
      std::snprintf(clause, sizeof clause, "WHERE KBKZ_BENU=%d", GetUserNo());
      rc = rc_NoRowIsOk(sql_KVRRKBKZ_CDelete(cv2_lDbIdDisk, clause));
    }
  }
  if (rc == RC_OK) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "User %d angelegt/ge\xE4ndert", GetUserNo());
    for (std::int16_t right : m_rights) {
      t_KVRRKBBZ row;
      (void)sql_KVRRKBBZ_Init(&row);
      row.KBBZ_BENU = GetUserNo();
      row.KBBZ_ZRECHT = right;
      bv_SetText(row.KBBZ_KB_KUERZEL, GetShortName());
      rc = sql_KVRRKBBZ_Insert(cv2_lDbIdDisk, &row);
      if (rc != RC_OK) break;
    }
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RC-Rechte einf\xFCgen=%d", static_cast<int>(rc));
  }
  if (rc == RC_OK) {
    for (const t_KVRRKBKZ& id : m_idNumbers) {
      t_KVRRKBKZ row = id;
      row.KBKZ_BENU = GetUserNo();
      bv_SetText(row.KBKZ_KB_KUERZEL, GetShortName());
      rc = sql_KVRRKBKZ_Insert(cv2_lDbIdDisk, &row);
      if (rc != RC_OK) break;
    }
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "RC-IDNR einf\xFCgen=%d", static_cast<int>(rc));
  }
  if (rc == RC_OK) rc = ta.Commit("cv2_USER::Update");
  else ta.Abort();
  m_nModified = 0;
  m_nNew = 0;
  return rc;
}

RC cv2_USER::Delete() {
  if (IsSystemUser()) return RC_OK;
  if (GetUserNo() == cv2_nCurrentUser) return RC_NOUSER;
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  RC rc = ta.Started();
  const int n = GetUserNo();
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKBKB_Delete(cv2_lDbIdDisk, m_record.get()));
  const std::string clauses[] = {
      "WHERE KBBZ_BENU=" + std::to_string(n),
      "WHERE KBKZ_BENU=" + std::to_string(n),
      "WHERE KTPA_BENU=" + std::to_string(n),
      "where KTPA_GRUPPE='AZGen' and KTPA_SCHLUESSEL=" + sql_Quote(std::to_string(n)),
      "WHERE KDLB_BENU=" + std::to_string(n),
      "WHERE KOBE_BENU=" + std::to_string(n),
  };
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKBBZ_CDelete(cv2_lDbIdDisk, clauses[0].c_str()));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKBKZ_CDelete(cv2_lDbIdDisk, clauses[1].c_str()));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTPA_CDelete(cv2_lDbIdDisk, clauses[2].c_str()));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKTPA_CDelete(cv2_lDbIdDisk, clauses[3].c_str()));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKDLB_CDelete(cv2_lDbIdDisk, clauses[4].c_str()));
  if (rc == RC_OK) rc = rc_NoRowIsOk(sql_KVRRKOBE_CDelete(cv2_lDbIdDisk, clauses[5].c_str()));
  if (rc != RC_OK) return rc;  // the bracket aborts
  rc = ta.Commit("cv2_USER::Delete");
  if (rc != RC_OK) return rc;
  const cv2_USER current(cv2_nCurrentUser, 0);
  m_rights.clear();
  ClearIdNumbers();
  ClearRecord(m_record.get());
  bv_SetText(m_record->KBKB_KB_KUE_ERS, current.GetShortName());
  bv_SetText(m_record->KBKB_KB_KUE_LAE, current.GetShortName());
  m_nModified = 0;
  m_nNew = 1;
  return RC_OK;
}

RC cv2_USER::Unlock() {
  if (IsSystemUser()) return RC_OK;
  if (GetUserNo() == cv2_nCurrentUser) return RC_NOUSER;
  bv_Ta ta(cv2_lDbIdDisk, 3, false);
  RC rc = ta.Started();
  std::int32_t ticket = GetTicket();
  std::int16_t userNo = GetUserNo();
  if (rc == RC_OK) rc = BvlLogoffUser(&ticket, &userNo);
  if (rc == RC_OK) rc = ta.Commit("cv2_USER::Unlock");
  if (rc == RC_OK) m_record->KBKB_ZUG_SCHL = -1;
  return rc;
}

RC cv2_USER::CopyOptions(const cv2_USER* source, std::int16_t inTransaction) {
  if (source == nullptr) {
    UT_PARAMETER_ERROR("cv2_USER::CopyOptions");
    return RC_PARAM;
  }
  bv_Ta ta(cv2_lDbIdDisk, 3, inTransaction != 0);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  char text[512];
  if (GetUserNo() > 0) {
    std::snprintf(text, sizeof text, "WHERE KTPA_BENU = %d", GetUserNo());
    (void)sql_KVRRKTPA_CDelete(cv2_lDbIdDisk, text);
  }
  std::snprintf(text, sizeof text,
                "( KTPA_BENU, KTPA_ANW_KURZ, KTPA_GRUPPE, KTPA_SCHLUESSEL, KTPA_TYP, KTPA_DATEN, KTPA_ZP_ERST, "
                "KTPA_ZP_LAE, KTPA_KB_KUERZEL ) SELECT %d, KTPA_ANW_KURZ, KTPA_GRUPPE, KTPA_SCHLUESSEL, KTPA_TYP, "
                "KTPA_DATEN, KTPA_ZP_ERST, KTPA_ZP_LAE, KTPA_KB_KUERZEL FROM KVRRKTPA WHERE KTPA_BENU=%d",
                GetUserNo(), source->GetUserNo());
  rc = sql_KVRRKTPA_CInsert(cv2_lDbIdDisk, text);
  if (rc == RC_OK) rc = ta.Commit("cv2_USER::CopyOptions");
  return rc;
}

namespace {

// Six (or twenty) random characters with codes 128 to 254.
std::string RandomName(std::size_t length) {
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_int_distribution<int> code(128, 254);
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(code(engine));
  return s;
}

// True when a user row has the value in the column (read in the open
// transaction); a failing read counts as taken so that no name is reused.
bool Taken(const char* column, const std::string& value) {
  const std::string clause = std::string("WHERE ") + column + " = " + sql_Quote(value);
  t_KVRRKBKB row;
  const RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return !IsEnd(rc);
}

}  // namespace

RC cv2_USER::MarkDeleted(std::int32_t taId) {
  bv_Ta ta(cv2_lDbIdDisk, 1, taId != 0);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  const std::string shortName = GetShortName();
  std::string retiredShort = "-" + (shortName.size() == 6 ? shortName.substr(1) : shortName);
  while (Taken("KBKB_KB_KUERZEL", retiredShort)) retiredShort = RandomName(6);
  const std::string login = GetUserId();
  std::string retiredLogin = "-" + (login.size() == 20 ? login.substr(1) : login);
  while (Taken("KBKB_BENU_ID", retiredLogin)) retiredLogin = RandomName(20);
  ta.Abort();
  bv_SetText(m_record->KBKB_KB_KUERZEL, retiredShort);
  bv_SetText(m_record->KBKB_BENU_ID, retiredLogin);
  m_record->KBKB_PERS_NR[0] = '\0';
  m_record->KBKB_PERS_NR_ind = -1;
  m_record->KBKB_ZUG_SCHL = -1;
  bv_SetText(m_record->KBKB_KZ_AKTIV, "C");
  m_nModified = 1;
  return RC_OK;
}

// ---------------------------------------------------------------------------

int CompareUserIds(const t_KVRRKBKB* a, const t_KVRRKBKB* b) {
  const int c = ut_StrCompareColl(String(a->KBKB_BENU_ID), String(b->KBKB_BENU_ID));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

RC sb_ReadUserIdNumbers(std::vector<std::string>* list, std::int16_t userNo, std::int32_t* taId) {
  if (list == nullptr) return RC_FAIL;
  list->clear();
  if (userNo == 0) userNo = cv2_nCurrentUser;
  bv_Ta ta(cv2_lDbIdDisk, 1, taId != nullptr);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  const std::string clause = "WHERE KBKZ_BENU=" + std::to_string(userNo) +
                             " AND KBKZ_KVR_STAMM=" + sql_Quote(ProgInfo.szStammNr);
  t_KVRRKBKZ row;
  for (rc = sql_KVRRKBKZ_CRead(cv2_lDbIdDisk, clause.c_str(), &row); rc == RC_OK;
       rc = sql_KVRRKBKZ_CRead(cv2_lDbIdDisk, nullptr, &row))
    list->emplace_back(row.KBKZ_KVR_IDENT);
  return rc_NoRowIsOk(rc);
}

// ---------------------------------------------------------------------------

ut_HeldUserRecord::ut_HeldUserRecord(const t_KVRRKBKB* record) { Set(record); }
ut_HeldUserRecord::ut_HeldUserRecord(const cv2_USER& user) { user.CopyRecord(*this); }
ut_HeldUserRecord::ut_HeldUserRecord(const ut_HeldUserRecord& other) { Set(other.ut_GetHeldRecord()); }

ut_HeldUserRecord& ut_HeldUserRecord::operator=(const ut_HeldUserRecord& other) {
  if (this != &other) Set(other.ut_GetHeldRecord());
  return *this;
}

void ut_HeldUserRecord::Set(const t_KVRRKBKB* record) {
  if (record == nullptr) {
    m_record.reset();
    return;
  }
  m_record = std::make_unique<t_KVRRKBKB>(*record);
}
