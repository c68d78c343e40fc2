#include "valuation/kxgts_daten.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/sql_check.h"
#include "platform/sql/sql_client.h"
#include "store/applparm.h"
#include "tables/kvrrkaib.h"
#include "casestore/kxg_fields.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkarp.h"
#include "users/bv_ta.h"
#include "valuation/c_kunde.h"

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

namespace {

// The number after the prefix in the highest report number stored with it;
// 0 when there is none.
RC LastNumber(const std::string& prefix, long* last) {
  *last = 0;
  char pattern[64] = {};
  const std::string like = Kx_LikeLiteral(prefix) + "%";
  like.copy(pattern, sizeof pattern - 1);
  char meld[31] = {};
  std::int16_t ind = -1;
  static std::int32_t cell = -1;
  const t_HostVar in[] = {{pattern, HT_CHAR, static_cast<std::int16_t>(-static_cast<int>(std::strlen(pattern))), 0,
                           nullptr}};
  const t_HostVar out[] = {{meld, HT_CHAR, -30, 0, &ind}};
  const std::int32_t rc = sqlc_SelectOne(
      &cell, "SELECT max ( KARP_MELD ) FROM KVRRKARP WHERE KARP_MELD LIKE %s ESCAPE '!' ", 1, in, 1, out);
  if (rc != 0 && rc != 100) return sql_CheckError();
  if (rc == 0 && ind == 0 && std::strlen(meld) > prefix.size()) *last = std::strtol(meld + prefix.size(), nullptr, 10);
  return RC_OK;
}

}  // namespace

RC Kx_CreateMoravekNummer(t_NdKVRRKAKT* tree, const char* masterNo, std::int32_t* taId) {
  t_KVRRKARP* rp = tree != nullptr ? gz_Row<t_KVRRKARP>(tree->pHeads[GZ_KVRRKARP]) : nullptr;
  if (rp == nullptr) return RC_FAIL;
  // Only a case whose write left a number pending gets one; the call
  // always ends the pending state.
  if (!c_KXGTS_Daten::s_bNummerAusstehend) return RC_OK;
  c_KXGTS_Daten::s_bNummerAusstehend = false;
  bv_Ta ta(cv2_lDbIdDisk, 3, taId != nullptr);
  RC rc = ta.Started();
  if (rc != RC_OK) return rc;
  const std::string prefix = Kx_MeldPrefix(tree->pData->KAKT_HAENDL_NR, masterNo);
  long last = 0;
  rc = LastNumber(prefix, &last);
  std::int32_t value = 0;
  if (rc == RC_OK) rc = sql_CreateUnique32Number(cv2_lDbIdDisk, "MORAVEKNR-LAST", &value);
  if (rc == RC_OK && last >= value) {
    rc = sql_SetUniqueNumber(cv2_lDbIdDisk, "MORAVEKNR-LAST", static_cast<std::int32_t>(last));
    if (rc == RC_OK) rc = sql_CreateUnique32Number(cv2_lDbIdDisk, "MORAVEKNR-LAST", &value);
    if (rc == RC_OK && last >= value) rc = RC_FAIL;
  }
  if (rc == RC_OK) rc = ta.Commit(nullptr);
  if (rc != RC_OK) return rc;
  char number[64];
  std::snprintf(number, sizeof number, "%s%07ld", prefix.c_str(), static_cast<long>(value));
  std::memset(rp->KARP_MELD, 0, sizeof rp->KARP_MELD);
  std::strncpy(rp->KARP_MELD, number, 30);
  rp->KARP_MELD_ind = 0;
  return RC_OK;
}

bool c_KXGTS_Daten::s_bNummerAusstehend = false;

namespace {

std::string TrimRight(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// An empty seal number or a beginning of " 0.00" means none.
bool NoSeal(const std::string& trimmed) {
  return trimmed.empty() || std::string(" 0.00").compare(0, trimmed.size(), trimmed) == 0;
}

}  // namespace

c_KXGTS_Daten::c_KXGTS_Daten(t_NdKVRRKAKT* tree) : m_pTree(tree) { Kx_LeseAusAz(); }

void c_KXGTS_Daten::Kx_LeseAusAz() {
  const t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(m_pTree->pHeads[GZ_KVRRKARP]);
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  const String meld = rp->KARP_MELD_ind == 0 ? String(TrimRight(rp->KARP_MELD)) : String();
  const std::string seal = ib->KAIB_SIEGEL_NR_ind == 0 ? TrimRight(ib->KAIB_SIEGEL_NR) : std::string();
  Date date = Date::Today();
  const bool hasDate = ib->KAIB_DATUM_SIEG_ind == 0;
  if (hasDate) {
    date = Date(static_cast<std::uint16_t>(sqlt_DtGet(ib->KAIB_DATUM_SIEG, DT_DD)),
                static_cast<std::uint16_t>(sqlt_DtGet(ib->KAIB_DATUM_SIEG, DT_MO)),
                static_cast<std::uint16_t>(sqlt_DtGet(ib->KAIB_DATUM_SIEG, DT_YY)));
  }
  m_bSiegelGueltig = false;
  (void)Kx_SetMeldeNummer(meld);
  Kx_SetSiegelNummer(NoSeal(seal) ? String() : String(seal));
  Kx_SetSiegelDatum(date);
  m_bSiegelGueltig = !m_sSiegelNr.IsEmpty() && hasDate && sqlt_DtGet(ib->KAIB_DATUM_SIEG, DT_YY) > 1900;
}

RC c_KXGTS_Daten::Kx_SetTeilnahme(bool on) {
  const t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  const bool allowed = ib->KAIB_STATUS_KX == 2 || !m_sMeldeNr.IsEmpty() || !on || s_bNummerAusstehend;
  m_bTeilnahme = allowed ? on : false;
  if (!m_bTeilnahme) {
    m_sMeldeNr = String();
    if (!m_bSiegelGueltig) m_sSiegelNr = String();
  }
  return allowed ? RC_OK : RC_FAIL;
}

RC c_KXGTS_Daten::Kx_SetMeldeNummer(const String& number) {
  m_sMeldeNr = number;
  if (!number.IsEmpty() || s_bNummerAusstehend) return Kx_SetTeilnahme(true);
  return RC_OK;
}

RC c_KXGTS_Daten::Kx_SchreibeInAz() {
  t_KVRRKARP* rp = gz_Row<t_KVRRKARP>(m_pTree->pHeads[GZ_KVRRKARP]);
  t_KVRRKAIB* ib = gz_Row<t_KVRRKAIB>(m_pTree->pHeads[GZ_KVRRKAIB]);
  ib->KAIB_KZ_MORAVEK = m_bTeilnahme ? 1 : 0;
  if (m_bTeilnahme && m_sMeldeNr.IsEmpty()) s_bNummerAusstehend = true;
  if (m_sMeldeNr.IsEmpty()) {
    rp->KARP_MELD[0] = '\0';
    rp->KARP_MELD_ind = -1;
  }
  // A stored seal number that means none is cleared now, with the write.
  if (ib->KAIB_SIEGEL_NR_ind == 0 && NoSeal(TrimRight(ib->KAIB_SIEGEL_NR))) ib->KAIB_SIEGEL_NR_ind = -1;
  if (!m_bTeilnahme) {
    ib->KAIB_SIEGEL_NR[0] = '\0';
    ib->KAIB_SIEGEL_NR_ind = -1;
    sqlt_DtInit(ib->KAIB_DATUM_SIEG, DT_RANGE_YYDD);
    ib->KAIB_DATUM_SIEG_ind = -1;
    return RC_OK;
  }
  if (m_sSiegelNr.IsEmpty()) return RC_OK;
  if (!m_aSiegelDatum.IsValid()) return RC_FAIL;
  Kxg_TextInFeld(ib->KAIB_SIEGEL_NR, sizeof ib->KAIB_SIEGEL_NR, &ib->KAIB_SIEGEL_NR_ind, m_sSiegelNr.Std());
  Kxg_DatumInFeld(&ib->KAIB_DATUM_SIEG, &ib->KAIB_DATUM_SIEG_ind, m_aSiegelDatum);
  return RC_OK;
}

RC Kx_PruefeKmWert(std::int32_t km) { return km > 150000 ? RC_FAIL : RC_OK; }
