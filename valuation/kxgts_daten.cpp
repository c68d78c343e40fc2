#include "valuation/kxgts_daten.h"

#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "tables/kvrrkaib.h"

void Kxg_SetSiegelStufe(std::int16_t bit, t_NdKVRRKAKT* tree, bool on) {
  t_KVRRKAIB* ib = tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (ib == nullptr || bit < 0 || bit > 7) return;
  std::uint8_t bits = ib->KAIB_SIEGEL_STU_ind == 0 ? static_cast<std::uint8_t>(ib->KAIB_SIEGEL_STU) : 0;
  const auto mask = static_cast<std::uint8_t>(1u << bit);
  bits = on ? static_cast<std::uint8_t>(bits | mask) : static_cast<std::uint8_t>(bits & ~mask);
  ib->KAIB_SIEGEL_STU = static_cast<std::int8_t>(bits);
  ib->KAIB_SIEGEL_STU_ind = 0;
}

bool Kxg_HasSiegelStufe(std::int16_t bit, const t_NdKVRRKAKT* tree) {
  const t_KVRRKAIB* ib = tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (ib == nullptr || ib->KAIB_SIEGEL_STU_ind != 0 || bit < 0 || bit > 7) return false;
  return (static_cast<std::uint8_t>(ib->KAIB_SIEGEL_STU) >> bit & 1u) != 0;
}

std::string Kx_MeldPrefix(const char* dealerNo, const char* masterNo) {
  const auto padded = [](const char* text, std::size_t width) {
    std::string s(text != nullptr ? text : "");
    s = s.substr(0, width);
    return std::string(width - s.size(), '0') + s;
  };
  return padded(dealerNo, 5) + padded(masterNo, 10);
}

RC Kx_CheckSiegelNummer(const char* caseNo, const char* sealNo) {
  char az[13] = {}, seal[21] = {};
  std::strncpy(az, caseNo != nullptr ? caseNo : "", 12);
  std::strncpy(seal, sealNo != nullptr ? sealNo : "", 20);
  std::int32_t count = 0;
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{az, HT_CHAR, -12, 0, nullptr}, {seal, HT_CHAR, -20, 0, nullptr}};
  const t_HostVar out[] = {{&count, HT_INTEGER, 0, 0, nullptr}};
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  (void)sqlc_SelectOne(&cell, "SELECT count ( * ) FROM KVRRKAIB WHERE KAIB_AZ <> %s AND KAIB_SIEGEL_NR = %s ", 2, in, 1,
                       out);
  rc = sql_CheckError();
  (void)sql_TaAbort(ta);
  if (rc != RC_OK) return rc;
  return count > 0 ? RC_FAIL : RC_OK;
}
