#include "app/kx_wire.h"

#include <string>
#include <vector>

#include "app/cv2_application.h"
#include "app/kx_dealers.h"
#include "base/cv2_globals.h"
#include "casestore/gz_seams.h"
#include "store/sb_logfi.h"
#include "store/sb_mfs.h"
#include "tables/kvrrxlcd.h"
#include "toolkit/sb_pdf.h"
#include "users/bv_seams.h"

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
  IN_WireCdReleaseReader(&kx_ReadCdRelease);
  bv_Calls users{};
  users.sysLogRight = &SysLogRight;
  users.mfsReadText = &MfsReadText;
  users.getSystemVersion = &SystemVersion;
  bv_Wire(users);
  gz_Calls caseStore{};
  caseStore.ownMasterNumber = &OwnMasterNumber;
  caseStore.businesses = &Businesses;
  gz_Wire(caseStore);
  sb_WirePdfInit();
  sb_PdfSeams pdf{};
  pdf.loginName = &LoginName;
  pdf.readCompany = &kx_ReadDealerCompany;
  sb_WirePdfSeams(pdf);
}
