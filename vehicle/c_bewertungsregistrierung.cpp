#include "vehicle/c_bewertungsregistrierung.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "platform/sql/sql_client.h"
#include "casestore/gz_casetree.h"
#include "store/sb_logfi.h"
#include "tables/kvrrkabe.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "users/cv2_user.h"
#include "vehicle/c_az.h"
#include "vehicle/c_kabecontainer.h"

namespace {

constexpr std::int16_t kRecordNumber = 8;
constexpr std::int16_t kLogType = 16;

const t_KVRRKAFH* Kafh(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]) : nullptr;
}

String Trimmed(const char* text) {
  String t(text);
  t.EraseTrailingChars(' ');
  return t;
}

// The numbers of a selection-key text in order (any non-digit separates).
std::vector<long> KeyParts(const String& text) {
  std::vector<long> parts;
  const std::string& s = text.Std();
  for (std::size_t i = 0; i < s.size();) {
    if (std::isdigit(static_cast<unsigned char>(s[i])) == 0) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end])) != 0) ++end;
    parts.push_back(std::stol(s.substr(i, end - i)));
    i = end;
  }
  return parts;
}

}  // namespace

c_Bewertungsregistrierung::c_Bewertungsregistrierung(c_Az* handle, const t_RegIdentity& identity,
                                                     std::int32_t newValuation, std::int32_t remoteKind,
                                                     std::int16_t fieldTrigger)
    : m_pHandle(handle),
      m_identity(identity),
      m_lNewValuation(newValuation),
      m_lRemoteKind(remoteKind),
      m_nFieldTrigger(fieldTrigger),
      m_pTree(handle != nullptr ? handle->GetAz() : nullptr),
      m_date(Date::Today()),
      m_time(Time::Now()),
      m_today(Date::Today()),
      m_now(Time::Now()) {}

void c_Bewertungsregistrierung::Parse() {
  m_nVinDelta = 0;
  m_date = Date(1, 1, 2007);
  m_time = Time(0);
  String record;
  if (c_KABEContainer(kRecordNumber).GetText(m_pTree, &record) != RC_OK) return;
  const xub_StrLen lines = record.GetTokenCount('\n');
  for (xub_StrLen i = 0; i < lines; ++i) {
    const String line = record.GetToken(i, '\n');
    const xub_StrLen eq = line.Search('=');
    if (eq == STRING_NOTFOUND || eq == 0) continue;
    const String key = line.Copy(0, eq);
    const String value = line.Copy(eq + 1);
    if (key == "ZEIT") {
      m_date = Date(static_cast<std::uint32_t>(value.GetToken(0, ' ').ToInt32()));
      m_time = Time(static_cast<std::uint32_t>(value.GetToken(1, ' ').ToInt32()));
    } else if (key == "VIN") {
      m_sVin = value;
    } else if (key == "VIN_DELTA") {
      m_nVinDelta = static_cast<std::uint16_t>(value.ToInt32());
    } else if (key == "AMTL_KENNZ") {
      m_sPlate = value;
    } else if (key == "EZL") {
      m_firstRegistration = Date(static_cast<std::uint32_t>(value.ToInt32()));
    } else if (key == "FB_SCHL") {
      m_sKey = value;
    } else if (key == "KVR_E_CODE") {
      m_sECode = value;
    }
  }
}

bool c_Bewertungsregistrierung::VinChanged() {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  if (m_sVin.IsEmpty() || kafh == nullptr || m_sVin == Trimmed(kafh->KAFH_FZ_IDENT)) return false;
  ++m_nVinDelta;
  return true;
}

bool c_Bewertungsregistrierung::NeedsNew() const {
  if (m_nFieldTrigger != 0) return false;
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  const String vin = kafh != nullptr ? Trimmed(kafh->KAFH_FZ_IDENT) : String();
  const String plate = kafh != nullptr && kafh->KAFH_AMTL_KZ_ind != -1 ? Trimmed(kafh->KAFH_AMTL_KZ) : String();
  const bool withinADay =
      m_date.GetDate() == m_today.GetDate() ||
      (Date::FromDayNumber(m_date.GetDayNumber() + 1).GetDate() == m_today.GetDate() && m_now.GetTime() < m_time.GetTime());
  const std::vector<long> stored = KeyParts(m_sKey);
  const bool sameVehicle = stored.size() >= 3 && stored[0] == m_identity.kind && stored[1] == m_identity.make &&
                           stored[2] == m_identity.mainType;
  const bool unchanged =
      m_lRemoteKind == 0 && withinADay && !(!m_sVin.IsEmpty() && m_sVin != vin && m_nVinDelta > 1) &&
      !(!m_sPlate.IsEmpty() && m_sPlate != plate) &&
      m_firstRegistration.GetYear() == m_identity.firstRegistration.GetYear() &&
      m_firstRegistration.GetMonth() == m_identity.firstRegistration.GetMonth() && sameVehicle;
  return !unchanged;
}

String c_Bewertungsregistrierung::KeyText() const {
  if (!m_identity.keyText.IsEmpty()) return m_identity.keyText;
  return String(std::to_string(m_identity.kind) + "/" + std::to_string(m_identity.make) + "/" +
                std::to_string(m_identity.mainType) + "/" + (m_identity.buildYear < 10 ? "0" : "") +
                std::to_string(m_identity.buildYear) + "/" + std::to_string(m_identity.subType));
}

void c_Bewertungsregistrierung::Reset() {
  const t_KVRRKAFH* kafh = Kafh(m_pTree);
  m_date = m_today;
  m_time = m_now;
  m_sVin = kafh != nullptr ? Trimmed(kafh->KAFH_FZ_IDENT) : String();
  m_sPlate = kafh != nullptr && kafh->KAFH_AMTL_KZ_ind != -1 ? Trimmed(kafh->KAFH_AMTL_KZ) : String();
  m_firstRegistration = m_identity.firstRegistration;
  m_sKey = KeyText();
  m_sECode = m_identity.eCodeText;
  m_sECode.EraseAllChars(' ');
}

String c_Bewertungsregistrierung::RecordText() const {
  std::string text = "VERSION=1\nZEIT=" + std::to_string(m_date.GetDate()) + " " + std::to_string(m_time.GetTime()) +
                     "\nVIN=" + m_sVin.Std() + "\nVIN_DELTA=" + std::to_string(m_nVinDelta) +
                     "\nAMTL_KENNZ=" + m_sPlate.Std() + "\nEZL=" + std::to_string(m_firstRegistration.GetDate()) +
                     "\nFB_SCHL=" + m_sKey.Std() + "\nKVR_E_CODE=" + m_sECode.Std();
  return String(text);
}

String c_Bewertungsregistrierung::LogText() const {
  const std::uint32_t mode = m_pHandle != nullptr ? m_pHandle->GetMode() : c_Az::MODE_NEW;
  const int kind = m_lRemoteKind >= 1 ? 3
                   : m_lNewValuation == 1 ? 1
                   : (mode == c_Az::MODE_NEW || mode == c_Az::MODE_COPY || mode == c_Az::MODE_STORE_AS_NEW) ? 1
                                                                                                             : 2;
  const char* master = m_pTree != nullptr && m_pTree->pData != nullptr && m_pTree->pData->KAKT_KVR_STAMM[0] != '\0'
                           ? m_pTree->pData->KAKT_KVR_STAMM
                           : cv2_szUserStammNr;
  const cv2_USER user(cv2_nCurrentUser, 0);
  char month[16];
  std::snprintf(month, sizeof month, "%04d%02d", m_identity.firstRegistration.GetYear(),
                m_identity.firstRegistration.GetMonth());
  return String("VERSION=1\nBEW_ART=" + std::to_string(kind) + "\nKVR_STAMM=" + Trimmed(master).Std() +
                "\nBENUTZER=" + Trimmed(user.GetShortName()).Std() + "\nKVR_E_CODE=" + m_sECode.Std() +
                "\nFB_SCHL=" + m_sKey.Std() + "\nEZL=" + month);
}

void c_Bewertungsregistrierung::WriteLog() const {
  const char* az = m_pTree != nullptr && m_pTree->pData != nullptr ? m_pTree->pData->KAKT_AZ : "";
  (void)IN_WriteLog(LogText().GetStr(), kLogType, az, 0);
}

void c_Bewertungsregistrierung::Store() {
  const c_KABEContainer record(kRecordNumber);
  if (record.SetText(m_pTree, RecordText()) != RC_OK) return;
  const std::uint32_t mode = m_pHandle != nullptr ? m_pHandle->GetMode() : c_Az::MODE_NEW;
  if (mode == c_Az::MODE_NEW || mode == c_Az::MODE_COPY || mode == c_Az::MODE_STORE_AS_NEW || m_lRemoteKind != 0)
    return;
  for (t_NdKVRRTab* node = m_pTree->pHeads[GZ_KVRRKABE]; node != nullptr; node = node->pNext) {
    t_KVRRKABE* row = gz_Row<t_KVRRKABE>(node);
    if (row->KABE_LNR != kRecordNumber) continue;
    std::int32_t ta = -1;
    if (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&ta, 3) != RC_OK) return;
    if (sql_KVRRKABE_Update(cv2_lDbIdDisk, row) == RC_OK) {
      if (sql_TaCommit(ta, nullptr) != RC_OK && sqlc_GetStatus()->taId == ta) (void)sql_TaAbort(ta);
    } else {
      (void)sql_TaAbort(ta);
    }
    return;
  }
}

void c_Bewertungsregistrierung::Run() {
  Parse();
  const bool vinChanged = VinChanged();
  if (NeedsNew()) {
    Reset();
    WriteLog();
    Store();
  } else if (vinChanged) {
    const t_KVRRKAFH* kafh = Kafh(m_pTree);
    m_sVin = kafh != nullptr ? Trimmed(kafh->KAFH_FZ_IDENT) : String();
    Store();
  }
}
