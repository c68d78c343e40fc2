#include "vehicle/c_az.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/c_international.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "casestore/c_qefnode.h"
#include "casestore/c_tascope.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_sql.h"
#include "casestore/kxg_modes.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrktav.h"
#include "toolkit/in_progress.h"
#include "vehicle/c_uqproper.h"

namespace {

constexpr std::uint16_t kProgressTexts = 4420;
constexpr std::uint16_t kProgressLoading = 156;
constexpr std::size_t kAzWidth = 12;  // KAKT_AZ

t_KVRRKAIB* Kaib(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
}

// The case number as the tree's key column holds it: its first 12 characters.
std::string AzKey(const String& name) { return name.Std().substr(0, kAzWidth); }

}  // namespace

c_Az::c_Az(IN_ProgressDialog* window, std::uint32_t mode, String azName, t_NdKVRRKAKT* givenTree,
           std::uint8_t copyFlag)
    : m_pWindow(window), m_nMode(mode), m_sGivenAzName(azName), m_sAzName(std::move(azName)) {
  Progress(kProgressLoading, 30);
  if (m_pWindow != nullptr) m_pWindow->Center();
  if (givenTree != nullptr && copyFlag != 0) {
    TakeOverCopy(givenTree, MODE_COPY);
  } else if (givenTree != nullptr) {
    m_bBorrowed = 1;
    m_pTree = givenTree;
    TakeOverTree();
    if (m_nMode == MODE_COPY) PrepareCopy();
    Progress(kProgressLoading, 60);
  } else if (m_nMode != MODE_NEW && m_sAzName.IsEmpty()) {
    UT_PARAMETER_ERROR("c_Az::c_Az");
    m_nRc = RC_TOOLONG;  // 15: no case number to open
  } else {
    RC rc = RC_OK;
    if (m_nMode == MODE_NEW) {
      rc = sql_AZAllocStruct(&m_pTree, GZ_APP_USED, 1);
      if (t_KVRRKAIB* kaib = Kaib(m_pTree)) std::strcpy(kaib->KAIB_KZ_WAE, Kxg_GetWaehrungModus() == 1 ? "E" : "L");
      if (rc == RC_OK && m_pTree != nullptr) {
        m_bLoaded = 1;
        SetAzMan(0);
        m_bHasUqPart = 1;
        c_UQProper cleaner(m_pTree, m_pWindow);
        (void)cleaner.Init4New();
        m_bLocked = 1;
      }
    } else {
      if (m_nMode == MODE_COPY) {
        c_UQProper cleaner;
        rc = cleaner.LogicalCopy(m_pWindow, m_sAzName.GetStr(), &m_pTree, true,
                                 nullptr, 0, nullptr, false);
        if (rc == RC_OK) m_bListsPending = 1;
      } else {
        rc = c_QEFNODE::LadeAzFuerKx(m_pWindow, m_sAzName.GetStr(), &m_pTree, 1, true,
                                     nullptr, 0, nullptr, false);
      }
      Progress(kProgressLoading, 60);
      if (rc == RC_OK) {
        m_bLoaded = 1;
        // A logical copy was loaded under a lock that it released again.
        m_bLocked = m_nMode == MODE_COPY ? 0 : 1;
        SetAzMan(IsMarked() ? 1 : 0);
        m_bHasUqPart = HasUqPart() ? 1 : 0;
        Progress(kProgressLoading, 90);
      }
    }
    m_nRc = rc;
  }
  if (m_pTree != nullptr) {
    (void)Kxg_AzWaehrungAnpassen(m_pTree);
    ReadStatusAtLoad();
  }
}

c_Az::~c_Az() {
  if (m_bBorrowed == 0) Kxg_FreeAz(m_pTree, 3);
}

void c_Az::Progress(std::uint16_t item, std::int16_t percent) {
  if (m_pWindow != nullptr) m_pWindow->SetTextAndValue(String(res_String(kProgressTexts, item)), percent);
}

// The copy steps of a tree this handle holds: the source case's picture and
// vehicle lists are read while the tree still names it, then the tree is
// prepared as a new case.
void c_Az::PrepareCopy() {
  c_UQProper cleaner(m_pTree, m_pWindow);
  if (cleaner.ReadVehicleLists(nullptr) == RC_OK) m_bListsPending = 1;
  (void)cleaner.Init4Copy();
}

RC c_Az::WriteDb(std::uint8_t force) {
  if (m_pTree != nullptr && sql_AZCheck4App(m_pTree, GZ_APP_USED) != RC_OK) (void)sql_AZAddApp(m_pTree, GZ_APP_USED);
  if ((force == 0 && m_bBorrowed != 0) || m_pTree == nullptr) {
    m_nRc = RC_OK;
    return RC_OK;
  }
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) {
    m_nRc = rc;
    return rc;
  }
  switch (m_nMode) {
    case MODE_OPEN:
    case MODE_OPEN3:
      if (m_bValued != 0) DelCv1MigrationFlags();
      rc = c_QEFNODE::SpeichereAzFuerKx(m_pTree, &ta);
      break;
    case MODE_NEW:
    case MODE_COPY:
    case MODE_STORE_AS_NEW:
      rc = c_QEFNODE::NeuesAzfuerKXspeichern(m_pTree, &ta);
      break;
    default:
      break;
  }
  if (rc == RC_OK && m_saveWith != nullptr) rc = m_saveWith(m_saveWithContext, m_pTree->pData->KAKT_AZ, &ta);
  if (rc == RC_OK) {
    // The commit's answer is the save's: a save the database did not keep is
    // reported as failed. A commit that stays failed leaves the transaction
    // open; it is ended here.
    rc = sql_TaCommit(ta, nullptr);
    if (rc != RC_OK && sqlc_GetStatus()->taId == ta) (void)sql_TaAbort(ta);
  } else {
    (void)sql_TaAbort(ta);
  }
  // After a failed save the case stays locked for this user, so that the
  // changed case can be saved again and no other workstation takes it in
  // between; the destructor releases the lock when the dialog gives up.
  if (rc == RC_OK) (void)UnlockMyAz();
  m_nRc = rc;
  return rc;
}

RC c_Az::LockAz() {
  const RC rc = sql_AZLock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, AzKey(m_sAzName).c_str());
  if (rc == RC_OK) m_bLocked = 1;
  return rc;
}

RC c_Az::UnlockMyAz() {
  if (m_bLocked != 1) return RC_OK;
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = sql_AZCheckLock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, AzKey(m_sAzName).c_str());
  (void)sql_TaAbort(ta);
  if (rc == RC_OK) {
    const char* az = m_pTree != nullptr && m_pTree->pData != nullptr ? m_pTree->pData->KAKT_AZ : "";
    rc = sql_AZUnlock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, az);
    if (rc == RC_OK) m_bLocked = 0;
  }
  return rc;
}

void c_Az::SetAzMan(std::uint8_t flag) {
  m_bManual = flag;
  if (m_pTree != nullptr && m_pTree->pData != nullptr) std::strcpy(m_pTree->pData->KAKT_ERF, flag == 1 ? "m" : " ");
}

bool c_Az::IsMarked() const {
  return m_pTree != nullptr && m_pTree->pData != nullptr && std::strcmp(m_pTree->pData->KAKT_ERF, "m") == 0;
}

bool c_Az::HasUqPart() const { return sql_AZCheck4App(m_pTree, GZ_APP_USED) == RC_OK; }

void c_Az::SetAzName(const String& name) {
  m_sAzName = name;
  if (m_pTree == nullptr || m_pTree->pData == nullptr) return;
  const std::string key = AzKey(name);
  std::memset(m_pTree->pData->KAKT_AZ, 0, sizeof m_pTree->pData->KAKT_AZ);
  std::memcpy(m_pTree->pData->KAKT_AZ, key.data(), key.size());
}

String& c_Az::FormatAzName(String& text) {
  cv2_ToUpper(text);
  text.EraseLeadingChars(' ');
  text.EraseTrailingChars(' ');
  return text;
}

RC c_Az::CheckAzName() const { return sql_AZCheckName(m_sAzName.GetStr()); }

RC c_Az::IsVergeben(bool* taken) const {
  *taken = true;
  t_KVRRKAKT row;
  (void)sql_KVRRKAKT_Init(&row);
  const std::string key = AzKey(m_sAzName);
  std::memcpy(row.KAKT_AZ, key.data(), key.size());
  row.KAKT_AZ[key.size()] = '\0';
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  rc = sql_KVRRKAKT_Read(cv2_lDbIdDisk, &row);
  (void)sql_TaAbort(ta);
  if (rc == RC_NOROW) {
    *taken = false;
    return RC_OK;
  }
  return rc;
}

bool c_Az::IsCv1Migrate(const t_NdKVRRKAKT* tree) {
  return sql_AZCheck4App(tree, GZ_APP_MMG) == RC_OK || sql_AZCheck4App(tree, GZ_APP_MMB) == RC_OK ||
         sql_AZCheck4App(tree, GZ_APP_MMA) == RC_OK;
}

void c_Az::DelCv1MigrationFlags(t_NdKVRRKAKT* tree) {
  for (std::int16_t app : {GZ_APP_MMG, GZ_APP_MMB, GZ_APP_MMA}) (void)Kxg_AzAnwendungEntfernen(tree, app);
}

void c_Az::TakeOverCopy(const t_NdKVRRKAKT* tree, std::uint32_t mode) {
  c_QEFNODE target(m_pTree);
  c_QEFNODE source(const_cast<t_NdKVRRKAKT*>(tree));
  target = source;
  m_pTree = target.Detach();
  (void)source.Detach();
  TakeOverTree();
  m_nMode = mode;
  m_cStatusAtLoad = 0;
  (void)Kxg_AzWaehrungAnpassen(m_pTree);
  if (m_nMode == MODE_COPY) PrepareCopy();
}

void c_Az::TakeOverTree() {
  if (m_pTree != nullptr && m_pTree->pData != nullptr) m_sAzName = String(m_pTree->pData->KAKT_AZ);
  m_bLoaded = 1;
  m_bManual = IsMarked() ? 1 : 0;
  m_bHasUqPart = HasUqPart() ? 1 : 0;
}

bool c_Az::HasKtavRow(std::int32_t taId) const {
  if (taId < 0 && sql_UseDb(cv2_lDbIdDisk) != RC_OK) return false;
  const c_TaScope scope(taId, 3);
  if (!scope.IsOk() || m_pTree == nullptr || m_pTree->pData == nullptr) return false;
  t_KVRRKTAV row;
  (void)sql_KVRRKTAV_Init(&row);
  std::string clause = " where KTAV_AZ=";
  sql_AppendQuoted(clause, m_pTree->pData->KAKT_AZ);
  const RC rc = sql_KVRRKTAV_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKTAV_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  return rc == RC_OK;
}

void c_Az::UpdateKtavAfterCopy(std::int32_t taId) {
  if (m_nMode != MODE_COPY || m_bListsPending != 1) return;
  if (taId < 0 && sql_UseDb(cv2_lDbIdDisk) != RC_OK) return;
  c_TaScope scope(taId, 3);
  if (!scope.IsOk()) return;
  (void)sql_AZMigrate(m_pTree, nullptr);
  const RC rc = sql_AZInsertExtendedLists(cv2_lDbIdDisk, m_pTree);
  (void)scope.SetResult(static_cast<std::int16_t>(rc));
  if (rc == RC_OK) m_bListsPending = 0;
}

void c_Az::ReadStatusAtLoad() {
  m_cStatusAtLoad = 0;
  if (m_nMode == MODE_COPY || m_nMode == MODE_NEW) return;
  if (const t_KVRRKAIB* kaib = Kaib(m_pTree)) m_cStatusAtLoad = static_cast<std::uint8_t>(kaib->KAIB_STATUS_KX);
}
