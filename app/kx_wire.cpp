#include "app/kx_wire.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/admin_wire.h"
#include "app/cv2_application.h"
#include "app/exch_wire.h"
#include "app/forms_wire.h"
#include "app/print_wire.h"
#include "app/kx_dealers.h"
#include "app/kxiden01_wire.h"
#include "app/kxiden01b_wire.h"
#include "app/mw_wire.h"
#include "app/zustand_wire.h"
#include "app/tb_wire.h"
#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_seams.h"
#include "platform/sql/sql_client.h"
#include "store/sb_logfi.h"
#include "store/sb_mfs.h"
#include "tables/kvrrkbzu.h"
#include "tables/kvrrxlai.h"
#include "tables/kvrrxlcd.h"
#include "toolkit/listdlg.h"
#include "toolkit/sb_msg.h"
#include "toolkit/sb_pdf.h"
#include "users/bv_seams.h"
#include "users/bv_ta.h"
#include "valuation/c_calcwbf.h"
#include "vehicle/vin_wire.h"

namespace {

RC SysLogRight(std::int16_t type, std::uint16_t list, std::uint16_t item, std::int16_t right, const char* userId,
               const char* logonUser) {
  return IN_SysLogNoAz(type, list, item, nullptr, nullptr, static_cast<int>(right), userId, logonUser);
}

RC MfsReadText(std::string* text, const char* group, const char* key, std::int32_t* taId) {
  return MfsReadData(nullptr, text, nullptr, group, key, taId);
}

std::int32_t SystemVersion(std::int32_t* taId) { return IN_GetSystemVersion(taId); }

const char* OwnMasterNumber() { return ProgInfo.szStammNr; }

std::int16_t Businesses() { return cv2_nUserGroups; }

String LoginName() { return cv2_sLogonUser; }

// One program log record of the case store. The case store logs inside its
// open save transaction: the record is written in that transaction, so it
// is stored exactly when the case is, and waits for no lock the save holds.
RC CaseStoreLog(std::int16_t type, const char* az, const std::string& text) {
  if (cv2_bSysLogOff != 0) return RC_OK;
  const std::int32_t open = sqlc_GetStatus()->taId;
  const std::int32_t* taId = sql_nTaNesting > 0 ? &open : nullptr;
  t_LogFile* log = IN_OpenLogFile(type, az, 0);
  if (log == nullptr) return RC_FILEOPEN;
  (void)IN_WriteLogFile(log, (text + "\n").c_str());
  return IN_CloseLogFile(log, taId);
}

// Name and description of a right from the rights table, in a read
// transaction of its own unless the caller holds one.
RC ReadRight(std::int16_t right, bool callerHoldsTransaction, String* name, String* description) {
  bv_Ta ta(cv2_lDbIdDisk, 1, callerHoldsTransaction);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRKBZU row;
  (void)sql_KVRRKBZU_Init(&row);
  const std::string clause = "WHERE KBZU_ZRECHT = " + std::to_string(right);
  rc = sql_KVRRKBZU_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKBZU_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (rc != RC_OK) return rc;
  *name = String(row.KBZU_ZRECHT_NA);
  *description = String(row.KBZU_ZRECHT_BES_ind == 0 ? row.KBZU_ZRECHT_BES : "");
  return RC_OK;
}

// The information text of an application from the reference database into
// the file, in a read transaction of its own.
RC ReadAnwInfo(const char* anwKurz, std::int16_t number, const std::string& textFile) {
  bv_Ta ta(cv2_lDbIdCd1, 1, false);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  t_KVRRXLAI row;
  (void)sql_KVRRXLAI_Init(&row);
  std::snprintf(row.XLAI_ANW_KURZ, sizeof row.XLAI_ANW_KURZ, "%-4.4s", anwKurz);
  row.XLAI_LNR = static_cast<std::int8_t>(number);
  row.XLAI_TEXT.mode = BLOB_FILE;
  row.XLAI_TEXT.fileName = textFile.c_str();
  return sql_KVRRXLAI_Read(cv2_lDbIdCd1, &row);
}

// The actual stock days of a case's vehicle, as the value factors count them.
std::int32_t IstStandtage(const t_NdKVRRKAKT* tree) { return c_CalcWbf::ErmittleIstStandtage(tree); }

}  // namespace

RC kx_ReadCdRelease(std::int32_t dbId, const char* condition, t_CdRelease* release) {
  t_KVRRXLCD row;
  (void)sql_KVRRXLCD_Init(&row);
  RC rc = sql_KVRRXLCD_CRead(dbId, condition, &row);
  (void)sql_KVRRXLCD_CRead(dbId, nullptr, nullptr);
  if (rc != RC_OK) return rc;
  release->nLnrCd = row.XLCD_LNR_CD;
  release->zp = row.XLCD_ZP;
  release->nLnrTech = row.XLCD_LNR_TECH;
  release->nLnrDaten = row.XLCD_LNR_DATEN;
  release->nJahrCd = row.XLCD_JAHR_CD;
  release->nMonatCd = row.XLCD_MONAT_CD;
  release->nLnrImMon = row.XLCD_LNR_IM_MON;
  return RC_OK;
}

void kx_WireProgram() {
  vin_Wire();
  forms_Wire();
  tb_WireTextBlocks();
  exch_WireActions();
  admin_WireActions();
  kxiden01_WireActions();
  kxiden01b_Wire();
  zustand_WireActions();
  zustand_WireSubDialogs();
  print_Wire();
  mw_WireActions();
  IN_WireCdReleaseReader(&kx_ReadCdRelease);
  bv_Calls users{};
  users.sysLogRight = &SysLogRight;
  users.mfsReadText = &MfsReadText;
  users.getSystemVersion = &SystemVersion;
  bv_Wire(users);
  gz_Calls caseStore{};
  caseStore.sysLog = &CaseStoreLog;
  caseStore.ownMasterNumber = &OwnMasterNumber;
  caseStore.businesses = &Businesses;
  caseStore.istStandtage = &IstStandtage;
  gz_Wire(caseStore);
  sb_SetRightReader(&ReadRight);
  (void)IN_SetAnwInfoReader(&ReadAnwInfo);
  sb_WirePdfInit();
  sb_PdfSeams pdf{};
  pdf.loginName = &LoginName;
  pdf.readCompany = &kx_ReadDealerCompany;
  sb_WirePdfSeams(pdf);
}
