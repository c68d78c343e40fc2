// The VIN service request: reads the service's configuration, identifies the
// installation and the user to the service, sends the VIN and keeps the
// answer; a fault of the service becomes an error text and an error code
// (1001 to 1029), shown to an interactive user, who may then ask for a
// blocked VIN to be unblocked.
//
// Configuration: section "VIN" of the remote-call INI file: "Vinaddress"
// (default http://127.0.0.1:56788/vin; plain HTTP is accepted only to a
// loopback address), "ConnectTimeout" and "ReceiveTimeout" in seconds
// (passed on only when numeric).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"
#include "platform/net/net_vinclient.h"
#include "platform/tools/tl_string.h"

class Window;

// The service's default address.
constexpr const char* VIN_DEFAULT_ADDRESS = "http://127.0.0.1:56788/vin";

// The error code of a service fault code: the first word of the table found
// in the upper-cased code; 1001 when none is.
std::int32_t MapVINServerError(const std::string& code);
// The service's fault word of an error code 1001 to 1029 (for the
// stand-in service); null for another number.
const char* vin_ServerErrorWord(std::int32_t code);

// What the blocked-vehicle request form gives when the user confirms it.
struct c_BlockedVehicleEntry {
  std::string company, postcode, town, street;  // from the dealer record
  std::string contact1, contact2, phone, email;
  bool directDebit = false;  // "SEPA", else "BILL"
};

// Seam to the blocked-vehicle request form: runs the form for the VIN over
// parent. RC_OK with *entry when confirmed; RC_CANCEL when cancelled;
// RC_FAIL when the dealer data could not be prepared. Unwired: RC_NOTWIRED.
using vin_BlockedVehicleForm = RC (*)(Window* parent, const std::string& vin, c_BlockedVehicleEntry* entry);
vin_BlockedVehicleForm vin_SetBlockedVehicleForm(vin_BlockedVehicleForm form);

class c_FZAUSW_VINRequest {
 public:
  c_FZAUSW_VINRequest();
  virtual ~c_FZAUSW_VINRequest();
  c_FZAUSW_VINRequest(const c_FZAUSW_VINRequest&) = delete;
  c_FZAUSW_VINRequest& operator=(const c_FZAUSW_VINRequest&) = delete;

  // User ID and dealer number as given, country and language cut to two
  // characters. A check reads user ID, country and language anew.
  void SetIdentity(const char* userId, const char* dealer, const char* country, const char* language);
  void SetDealerNumber(const char* dealer) { m_dealer = dealer ? dealer : ""; }
  void SetInteractive(bool interactive) { m_interactive = interactive; }

  // Asks the service for the VIN. True when it answered (the answer is then
  // GetAnswer); false with the error text and code set.
  bool CheckVIN(const char* caseRef, const char* vin, Window* parent, const char* extension1,
                const char* extension2);

  bool HasAnswer() const { return m_answer != nullptr; }
  const NetVinAnswer* GetAnswer() const { return m_answer; }
  // The answer's text as the service sent it (null before an answer).
  const std::string* GetResultText() const { return m_client ? m_client->GetResultText() : nullptr; }
  String GetErrorText() const { return String(m_errorText); }
  String GetErrorCodeText() const { return String(std::to_string(m_errorCode)); }
  std::int32_t GetErrorCode() const { return m_errorCode; }
  const std::string& GetVin() const { return m_vin; }
  const std::string& GetAddress() const { return m_address; }

  void ReadConfiguration();
  void Reset();

 private:
  NetVinHeaderFields Header(const char* caseRef, const char* extension1, const char* extension2) const;
  void HandleFault(const NetVinFault& fault, Window* parent, const std::string& vin, const NetVinHeaderFields& h);
  void BlockedVehicleRequest(Window* parent, const std::string& vin, const NetVinHeaderFields& h);

  bool m_interactive = true;
  std::string m_errorText;
  std::int32_t m_errorCode = 0;
  std::string m_userId, m_dealer, m_country, m_language;
  std::string m_receiveTimeout, m_connectTimeout;
  std::string m_address;
  bool m_active = false;  // VIN query switched on for this program
  std::string m_vin;
  const NetVinAnswer* m_answer = nullptr;
  std::unique_ptr<NetVinClient> m_client;
};
