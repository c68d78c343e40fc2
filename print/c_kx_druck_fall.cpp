// The printout's case work: which cases may be printed, and the lock, load,
// unlock and free of the case being printed, with the store of a printed
// certificate's state and fee rows.
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/c_benutzerhaendler.h"
#include "casestore/c_qefnode.h"
#include "casestore/gz_casetree.h"
#include "casestore/gz_sql.h"
#include "platform/tools/resstr.h"
#include "print/c_kx_druck.h"
#include "print/c_kxdru04.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkfha.h"

namespace {

std::string Formatted(std::uint16_t list, std::uint16_t item, const std::string& arg) {
  utc_String text;
  text.PrintfRes(list, item, arg.c_str());
  return text.Std();
}

void SetKey(char* column, std::size_t size, const std::string& az) {
  std::memset(column, 0, size);
  std::strncpy(column, az.c_str(), size - 1);
}

}  // namespace

bool c_KX_Druck::IsStatusDruckbar(const t_KVRRKAIB& row) {
  return row.KAIB_STATUS_KX >= 1 && row.KAIB_STATUS_KX <= 4 && row.KAIB_KZ_WF_INI[0] == 'J';
}

RC c_KX_Druck::CheckCases(std::vector<std::string>* cases) {
  if (m_pFremderFall != nullptr) return RC_OK;
  std::vector<std::string> refused;
  RC rc = EntferneAzFuerKxUngueltig(cases, &refused);
  if (rc != RC_OK || refused.empty()) return rc;
  c_KXDRU04 dialog(m_pParent, 32);
  const std::int16_t answer = dialog.Run(refused);
  if (answer == 1) return RC_OK;
  if (answer == 0) return RC_CANCEL;
  return rc_From(static_cast<unsigned>(answer));
}

RC c_KX_Druck::EntferneAzFuerKxUngueltig(std::vector<std::string>* cases, std::vector<std::string>* messages) {
  m_bFormDruck = true;
  m_bPgMehrfach = false;
  RC rc = RC_OK;
  for (std::size_t i = 0; i < cases->size();) {
    const std::string az = (*cases)[i];
    bool keep = true;
    if (KX_Druck_Seams().fallAktualisieren == nullptr) {
      static bool reported = false;
      rc = ut_NotWired("kxhpt_BruttoUmstellungAz", &reported);
    } else {
      rc = KX_Druck_Seams().fallAktualisieren(m_pParent, az.c_str());
    }
    if (rc == RC_OK) rc = sql_AZLock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (rc == RC_OK) {
      bool druckbar = false;
      std::int32_t ta = -1;
      rc = sql_TaStartLevel(&ta, 1);
      if (rc == RC_OK) {
        t_KVRRKAIB aib{};
        SetKey(aib.KAIB_AZ, sizeof aib.KAIB_AZ, az);
        if (sql_KVRRKAIB_Read(cv2_lDbIdDisk, &aib) == RC_OK) druckbar = IsStatusDruckbar(aib);
        t_KVRRKAKT akt{};
        SetKey(akt.KAKT_AZ, sizeof akt.KAKT_AZ, az);
        rc = sql_KVRRKAKT_Read(cv2_lDbIdDisk, &akt);
        if (rc == RC_OK && (akt.KAKT_ERF[0] == 'd' || akt.KAKT_ERF[0] == 'o')) m_bFormDruck = false;
        (void)sql_TaAbort(ta);
      }
      (void)sql_AZUnlock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
      if (rc == RC_OK && !druckbar) keep = kxg_CheckAz4App(az.c_str(), "MM%");
    }
    if (keep) {
      ++i;
    } else {
      cases->erase(cases->begin() + static_cast<std::ptrdiff_t>(i));
      messages->push_back(Formatted(4461, 88, az));
    }
  }
  if (!messages->empty()) messages->push_back(res_String(4461, 89));
  return rc;
}

RC c_KX_Druck::LockCase(const std::string& az) {
  const RC rc = sql_AZLock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
  if (rc != RC_OK && rc != RC_NOMEM) (void)AddMeldung(Formatted(4401, 2, az));
  return rc;
}

RC c_KX_Druck::LoadCase(const std::string& az) {
  m_sAktFall = az;
  if (IsListenDruck()) {
    m_kontext.SetCase(nullptr);
    return RC_OK;
  }
  if (m_pFremderFall != nullptr) {
    m_kontext.SetCase(m_pFremderFall);
    return RC_OK;
  }
  FreeCase();
  RC rc = LockCase(az);
  if (rc == RC_OK) {
    t_NdKVRRKAKT* tree = nullptr;
    rc = c_QEFNODE::LadeAzFuerKx(m_pParent, az.c_str(), &tree, 0, false, nullptr, 0, nullptr);
    if (rc == RC_OK) {
      m_pGeladen = tree;
    } else {
      Kxg_FreeAz(tree, 0);
      if (rc != RC_NOMEM) (void)AddMeldung(Formatted(4401, 1, az));
    }
  }
  if (rc == RC_OK) m_kontext.SetCase(m_pGeladen);
  return rc;
}

RC c_KX_Druck::AzUnlock(const std::string& az) {
  RC rc = RC_OK;
  if (m_pFremderFall == nullptr && !IsListenDruck()) {
    rc = sql_AZUnlock(cv2_lDbIdDisk, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (rc != RC_OK && rc != RC_NOMEM) (void)AddMeldung(Formatted(4401, 3, az));
  }
  const t_NdKVRRKAKT* tree = m_kontext.pTree;
  if (m_bUrkundeSpeichern && tree != nullptr) {
    // The certificate state and every fee row, in one transaction: all or
    // nothing. A case without fee rows stores nothing.
    std::int32_t ta = -1;
    rc = sql_TaStartLevel(&ta, 3);
    if (rc != RC_OK) return rc;
    const t_NdKVRRTab* aib = tree->pHeads[GZ_KVRRKAIB];
    const t_NdKVRRTab* fha = tree->pHeads[GZ_KVRRKFHA];
    if (aib == nullptr || fha == nullptr) rc = RC_NOROW;
    if (rc == RC_OK) {
      t_KVRRKAIB row = *static_cast<const t_KVRRKAIB*>(aib->pData);
      rc = sql_KVRRKAIB_Update(cv2_lDbIdDisk, &row);
    }
    for (const t_NdKVRRTab* n = fha; rc == RC_OK && n != nullptr; n = n->pNext) {
      t_KVRRKFHA row = *static_cast<const t_KVRRKFHA*>(n->pData);
      rc = sql_KVRRKFHA_Insert(cv2_lDbIdDisk, &row);
    }
    if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
    else (void)sql_TaAbort(ta);
  }
  return rc;
}

void c_KX_Druck::FreeCase() {
  if (m_pGeladen != nullptr) {
    if (m_kontext.pTree == m_pGeladen) m_kontext.SetCase(m_pFremderFall);
    Kxg_FreeAz(m_pGeladen, 0);
    m_pGeladen = nullptr;
  }
}
