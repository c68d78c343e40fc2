// Users and rights: the in-memory form of one row of the user table KVRRKBKB
// with the user's rights (KVRRKBBZ) and identification numbers (KVRRKBKZ),
// the eight built-in technical users that have no row, and the user globals
// that the logon fills.
//
// Invariants: a cv2_USER always owns a record. The rights list holds each
// number once, in the order added. The modified mark says that record or
// lists differ from the database; the new mark that the user has no row yet
// (Update then inserts). A built-in user (user numbers 32760 to 32767) is
// never read from, written to or deleted from the user table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkz.h"

class ut_HeldUserRecord;
class Window;

// ---------------------------------------------------------------------------
// Built-in technical users: index = row, ticket = user number.

struct t_SystemUser {
  std::int16_t index;
  const char* name;      // login name
  std::int32_t ticket;
  std::int16_t userNo;
  const char* rights;    // right numbers separated by commas; null: every right of KVRRKBZU
};

constexpr int SB_SYSTEM_USER_COUNT = 8;
constexpr int SB_SYSTEM_USER_ROOT = 0;
extern const t_SystemUser sb_SystemUsers[SB_SYSTEM_USER_COUNT];

// Index of the built-in user by login name (without regard to case) or by
// user number; -1 when none.
int sb_FindSystemUser(const char* name);
int sb_FindSystemUserByNumber(std::int16_t userNo);

// Right numbers with a meaning fixed by the base library.
constexpr std::int16_t SB_RIGHT_PROGRAM = 8000;     // may start the program body
constexpr std::int16_t SB_RIGHT_LOCK_LOGON = 11000; // may lock the logon of the installation

// ---------------------------------------------------------------------------
// User globals filled by the logon (besides cv2_sLogonUser, cv2_nCurrentUser,
// cv2_lCurrentTicket and cv2_nCurrentUserGroup of cv2_globals.h): the user's
// master number and dealer number.
extern char cv2_szUserStammNr[11];
extern char cv2_szUserHaendlNr[31];

// The internal-customer flag (set by the start-up for master numbers
// beginning with "8000000").
std::uint8_t sb_IsInternalCustomer();
void sb_SetInternalCustomer();

// ---------------------------------------------------------------------------

class cv2_USER {
 public:
  // An empty user: number -1, ticket -1, visibility "S", not modified, new.
  cv2_USER();
  // A copy of the record (modified and new); built-in numbers take name from
  // the built-in table.
  explicit cv2_USER(const t_KVRRKBKB* record);
  // The user of that number, read by Refresh (inTransaction: in the caller's
  // transaction). A number without a row leaves a record holding only it.
  cv2_USER(std::int16_t userNo, std::int16_t inTransaction);
  // The user with that login name (compared as a quoted value).
  cv2_USER(const char* loginName, std::int16_t inTransaction);
  cv2_USER(const cv2_USER& other);
  cv2_USER& operator=(const cv2_USER& other);
  ~cv2_USER();

  std::int16_t GetUserNo() const { return m_record->KBKB_BENU; }
  const char* GetUserId() const { return m_record->KBKB_BENU_ID; }
  const char* GetShortName() const { return m_record->KBKB_KB_KUERZEL; }
  const char* GetName() const { return m_record->KBKB_BENN; }
  std::int32_t GetTicket() const { return m_record->KBKB_ZUG_SCHL; }
  std::int16_t GetUserGroup() const { return m_record->KBKB_BENU_GRP; }
  // The stored password text. Stored passwords are one-way hashes (see
  // bv_password.h); the clear text is never kept.
  const char* GetPassword() const { return m_record->KBKB_PASSWORT; }
  ut_HeldUserRecord& CopyRecord(ut_HeldUserRecord& holder) const;
  void SetRecord(const t_KVRRKBKB* record);
  void SetRecord(const ut_HeldUserRecord& holder);
  const t_KVRRKBKB& Record() const { return *m_record; }
  t_KVRRKBKB& Record() { return *m_record; }

  bool IsSystemUser() const { return sb_FindSystemUserByNumber(GetUserNo()) >= 0; }
  std::int16_t IsModified() const { return m_nModified; }
  std::int16_t IsNew() const { return m_nNew; }

  // Rights: 1 when held.
  std::int16_t HasRight(std::int16_t right) const;
  void AddRight(std::int16_t right);
  void RemoveRight(std::int16_t right);
  // Adds or removes the right and writes a system-log entry (types 7 / 6).
  void ToggleRight(std::int16_t right);
  const std::vector<std::int16_t>& Rights() const { return m_rights; }

  // Identification numbers.
  void AddIdNr(const t_KVRRKBKZ* row);
  void ClearIdNumbers();
  const std::vector<t_KVRRKBKZ>& IdNumbers() const { return m_idNumbers; }

  // Database work; inTransaction 0 = in a transaction of its own.
  RC Refresh(std::int16_t inTransaction);
  RC Update(std::int16_t inTransaction);
  RC Delete();
  RC Unlock();
  RC CopyOptions(const cv2_USER* source, std::int16_t inTransaction);
  RC MarkDeleted(std::int32_t taId);
  // 0 when the ticket equals the user's ticket, else RC_TICKET.
  RC Check(std::int32_t ticket) const;

  // Logon with name and password (new password or null), logoff; see
  // bv_logon.h. The error text, when given, receives the message.
  RC Logon(Window* parent, const char* loginName, const char* password, std::string* errorText,
           bool showMessage, const char* newPassword);
  RC Logoff();

 private:
  void InitData();
  void CopyData(const cv2_USER& other);
  void ApplySystemUser();
  RC ReadByName(const char* loginName);

  std::unique_ptr<t_KVRRKBKB> m_record;
  std::vector<std::int16_t> m_rights;
  std::vector<t_KVRRKBKZ> m_idNumbers;
  std::int16_t m_nModified = 0;
  std::int16_t m_nNew = 0;
};

// Sorting of user lists by login name in the program's collation: -1, 0, 1.
int CompareUserIds(const t_KVRRKBKB* a, const t_KVRRKBKB* b);

// The identification numbers (3 characters each) of the user (0 = current
// user) for the installation's master number. RC_FAIL without a list.
RC sb_ReadUserIdNumbers(std::vector<std::string>* list, std::int16_t userNo, std::int32_t* taId);

// One owned copy of a user record, handed to print and dispatch code.
class ut_HeldUserRecord {
 public:
  ut_HeldUserRecord() = default;
  explicit ut_HeldUserRecord(const t_KVRRKBKB* record);
  explicit ut_HeldUserRecord(const cv2_USER& user);
  ut_HeldUserRecord(const ut_HeldUserRecord& other);
  ut_HeldUserRecord& operator=(const ut_HeldUserRecord& other);
  const t_KVRRKBKB* ut_GetHeldRecord() const { return m_record.get(); }
  void ut_DeleteHeldRecord() { m_record.reset(); }
  void Set(const t_KVRRKBKB* record);

 private:
  std::unique_ptr<t_KVRRKBKB> m_record;
};

// Copies a text into a fixed CHAR(n) member of n + 1 bytes, cut to n.
template <std::size_t N>
void bv_SetText(char (&member)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(member, n);
  member[n] = '\0';
}
// Removes trailing blanks of a CHAR member in place.
void bv_TrimRight(char* text);
