#include "vehicle/fzvinreq.h"

#include <array>
#include <cstdio>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/in_paths.h"
#include "base/sb_tb.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_box.h"
#include "users/cv2_user.h"
#include "users/sb_basedb.h"
#include "vehicle/kt_pgpcode.h"
#include "vehicle/kt_vinerr.h"

namespace {

constexpr const char* kSource = "fzvinreq";

struct ServerError {
  const char* word;
  std::int32_t code;
};

constexpr ServerError kServerErrors[] = {
    {"SERVER.FAILED.UNKNOWN", 1001},
    {"SERVER.FAILED.TORQUE", 1002},
    {"SERVER.ILLEGAL.PRODUCTIONDATE", 1003},
    {"SERVER.SOAPINTERFACE.STOPPED", 1004},
    {"SERVER.INVALID.VIN", 1005},
    {"SERVER.FAIL.FI2ECODE", 1006},
    {"SERVER.TIMEOUT.FI2ECODE", 1007},
    {"SERVER.FAIL.E2FBCODE", 1008},
    {"SERVER.TIMEOUT.E2FBCODE", 1009},
    {"SERVER.FAIL.E2CONTAINER", 1010},
    {"SERVER.TIMEOUT.E2CONTAINER", 1011},
    {"SERVER.NOTFOUND.CD_VERSION", 1012},
    {"SERVER.NOTFOUND.COUNTRY", 1013},
    {"SERVER.NOTFOUND.SERVICE", 1014},
    {"SERVER.NOTSAVED.LOGTABLES", 1015},
    {"SERVER.FAILED.MANUFACTURERRESULT", 1016},
    {"SERVER.NOTFOUND.MANUFACTURER", 1017},
    {"SERVER.TIMEOUT.MANUFACTURER", 1018},
    {"SERVER.NOTFOUND.SESSION", 1019},
    {"SERVER.NOTFOUND.TRANSACTION", 1020},
    {"SERVER.EXISTS.TRANSACTION", 1021},
    {"SERVER.ERROR.RECODER", 1022},
    {"SERVER.TIMEOUT.RECODER", 1023},
    {"SERVER.NOTFOUND.VIN", 1024},
    {"SERVER.FAILED.AUTHORISATION", 1025},
    {"SERVER.FAILED.MANUFACTURER.AUTHORISATION", 1026},
    {"SERVER.INACCESSIBLE.VIN", 1027},
    {"SERVER.ERROR.REDUCTION", 1028},
    {"SERVER.ERROR.KVR_E_CODE", 1029},
};

vin_BlockedVehicleForm g_blockedForm = nullptr;

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// A time-out text as a number; false for an empty or non-numeric text.
bool Numeric(const std::string& text, std::int32_t* value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::stoi(text);
  return true;
}

std::string Encoded(const std::string& phrase) {
  String out;
  return VinEncodePhrase(phrase, &out) ? std::string(out.GetStr()) : std::string();
}

}  // namespace

std::int32_t MapVINServerError(const std::string& code) {
  std::string u = code;
  for (char& c : u) c = cp1252_ToUpper(c);
  for (const ServerError& e : kServerErrors)
    if (u.find(e.word) != std::string::npos) return e.code;
  return 1001;
}

const char* vin_ServerErrorWord(std::int32_t code) {
  for (const ServerError& e : kServerErrors)
    if (e.code == code) return e.word;
  return nullptr;
}

vin_BlockedVehicleForm vin_SetBlockedVehicleForm(vin_BlockedVehicleForm form) {
  const vin_BlockedVehicleForm before = g_blockedForm;
  g_blockedForm = form;
  return before;
}

c_FZAUSW_VINRequest::c_FZAUSW_VINRequest() { ReadConfiguration(); }

c_FZAUSW_VINRequest::~c_FZAUSW_VINRequest() { Reset(); }

void c_FZAUSW_VINRequest::SetIdentity(const char* userId, const char* dealer, const char* country,
                                      const char* language) {
  m_userId = userId ? userId : "";
  m_dealer = dealer ? dealer : "";
  m_country = std::string(country ? country : "").substr(0, 2);
  m_language = std::string(language ? language : "").substr(0, 2);
}

void c_FZAUSW_VINRequest::Reset() {
  m_errorText.clear();
  m_vin.clear();
  m_answer = nullptr;
  m_client.reset();
}

void c_FZAUSW_VINRequest::ReadConfiguration() {
  Reset();
  m_active = sb_IsVinActive(false);
  const cv2_USER user(cv2_nCurrentUser, 0);
  m_userId = TrimRight(user.GetUserId() ? user.GetUserId() : "");
  m_country = TrimRight(cv2_szKdbCountry);
  m_language = TrimRight(cv2_szKdbLanguage);
  std::string ini;
  IN_GetRcxIniPath(ini);
  m_address.clear();
  m_connectTimeout.clear();
  m_receiveTimeout.clear();
  const std::uint32_t read = IN_GetPrivateProfileString("VIN", "Vinaddress", m_address, ini.c_str());
  IN_GetPrivateProfileString("VIN", "ConnectTimeout", m_connectTimeout, ini.c_str());
  IN_GetPrivateProfileString("VIN", "ReceiveTimeout", m_receiveTimeout, ini.c_str());
  if (read < 1) m_address = VIN_DEFAULT_ADDRESS;
}

NetVinHeaderFields c_FZAUSW_VINRequest::Header(const char* caseRef, const char* extension1,
                                               const char* extension2) const {
  NetVinHeaderFields h;
  h.userId = m_userId;
  h.dealer = m_dealer;
  h.country = m_country;
  h.language = m_language;
  char release[32];
  std::snprintf(release, sizeof release, "%.2d/%4.0d", cv2_CdRelease.nMonatCd, cv2_CdRelease.nJahrCd);
  h.release = release;
  h.product = "CVII";
  h.application = "UQ";
  h.caseRef = caseRef && *caseRef ? caseRef : " ";
  if (extension1 && extension2) {
    h.hasExtension = true;
    h.extension = {"1", extension1, extension2};
  }
  return h;
}

bool c_FZAUSW_VINRequest::CheckVIN(const char* caseRef, const char* vinIn, Window* parent, const char* extension1,
                                   const char* extension2) {
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_FZAUSW_VINRequest::CheckVIN Entry");
  ReadConfiguration();
  m_vin = vinIn ? vinIn : "";
  if (m_active) m_client = std::make_unique<NetVinClient>(m_address);
  m_answer = nullptr;
  if (ut_Trace(16)) {
    ut_TracePrintf(kSource, __LINE__, "***************** BEGIN der VIN-Abfrage ******************");
    ut_TracePrintf(kSource, __LINE__, "VIN to Check: %s", m_vin.c_str());
  }
  m_errorText.clear();
  m_errorCode = 0;
  bool result = false;
  if (!m_client) {
    m_errorText = "VIN-Objekt konnte nicht erzeugt werden!";
  } else {
    const NetVinHeaderFields fields = Header(caseRef, extension1, extension2);
    if (ut_Trace(4)) m_client->SetTraceMode(1);
    std::int32_t seconds = 0;
    if (Numeric(m_connectTimeout, &seconds)) m_client->SetConnectTimeout(seconds);
    if (Numeric(m_receiveTimeout, &seconds)) m_client->SetReceiveTimeout(seconds);
    const std::string vin = TrimRight(m_vin);
    m_client->SetEncodedPhrase(Encoded(m_dealer + ":" + m_userId));
    std::string header;
    NetVinFault fault;
    bool ok = m_client->CreateHeader(fields, &header, &fault);
    if (ok) {
      m_client->SetEncodedPhrase(Encoded(m_dealer + ":" + m_userId + ":" + vin));
      ok = m_client->QueryVIN(header, vin, &m_answer, &fault);
      result = ok;
      m_client->CloseHeader(header);
    }
    if (!ok) HandleFault(fault, parent, vin, fields);
  }
  if (ut_Trace(1)) ut_TracePrintf(kSource, __LINE__, "c_FZAUSW_VINRequest::CheckVIN Exit");
  return result;
}

void c_FZAUSW_VINRequest::HandleFault(const NetVinFault& fault, Window* parent, const std::string& vin,
                                      const NetVinHeaderFields& h) {
  if (m_interactive && VINShowErrBox(parent, fault) == 2) BlockedVehicleRequest(parent, vin, h);
  m_errorText = VINGetErrText(fault.code) + "[" + fault.code + "]";
  m_errorCode = MapVINServerError(fault.code);
  if (ut_Trace(16)) {
    ut_TracePrintf(kSource, __LINE__, "Error bei VIN-Abfrage:");
    ut_TracePrintf(kSource, __LINE__, "%s", fault.code.c_str());
    ut_TracePrintf(kSource, __LINE__, "%s", fault.text.c_str());
  }
}

void c_FZAUSW_VINRequest::BlockedVehicleRequest(Window* parent, const std::string& vin,
                                                const NetVinHeaderFields& h) {
  if (!g_blockedForm) {
    static bool reported = false;
    (void)ut_NotWired("vin_BlockedVehicleForm", &reported);
    return;
  }
  c_BlockedVehicleEntry e;
  const RC rc = g_blockedForm(parent, vin, &e);
  if (rc == RC_FAIL) {
    (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, "", res_String(VIN_MSG_LIST, 62));
    return;
  }
  if (rc != RC_OK) return;
  m_client->SetEncodedPhrase(Encoded(m_dealer + ":" + m_userId));
  std::string header;
  NetVinFault fault;
  std::int16_t accepted = 0;
  const std::array<std::string, 10> fields = {e.company, e.postcode, e.town,  e.street,   e.contact2,
                                              e.phone,   e.email,    vin,     e.contact1, e.directDebit ? "SEPA" : "BILL"};
  if (!m_client->CreateHeader(h, &header, &fault) ||
      !m_client->SendBlockedVehicleQuery(header, fields, &accepted, &fault)) {
    (void)VINShowErrBox(parent, fault);
    return;
  }
  if (accepted != 1) (void)ui_ShowBox(parent, BoxKind::Error, BOX_OK, "", res_String(VIN_MSG_LIST, 60));
}
