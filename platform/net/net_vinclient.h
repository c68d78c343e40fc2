// Client of the VIN service: the calls the program makes on it, over the
// HTTP client (so HTTPS with a verified peer, plain HTTP only to loopback).
//
// Wire form (ours): every call is one POST of an XML request to the
// service's address,
//   <vinRequest operation="query|blocked">
//     <header userId=".." dealer=".." country=".." language=".." release=".."
//             product=".." application=".." caseRef=".."> [<extension a=".." b=".." c=".."/>]
//     </header>
//     <phrase>the encoded phrase</phrase>
//     <vin>..</vin>                                   (query)
//     <field>..</field> x 10                           (blocked)
//   </vinRequest>
// answered with <vinAnswer> (net_vinanswer.h), <blockedAnswer accepted="1"/>
// or, for a refused call, <fault code="SERVER...">text</fault>. A fault of
// the transfer itself comes back as a fault with a "CLIENT." code and the
// transfer's detail as its text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/net/net_vinanswer.h"

struct NetVinFault {
  std::string code;  // e.g. "SERVER.NOTFOUND.VIN", "CLIENT.TIMEOUT"
  std::string text;  // the service's message, or the transfer's detail
};

struct NetVinHeaderFields {
  std::string userId, dealer, country, language, release, product, application, caseRef;
  bool hasExtension = false;
  std::array<std::string, 3> extension;
};

class NetVinClient {
 public:
  explicit NetVinClient(std::string address);

  // Time-outs in seconds; 0 or less keeps the client's default.
  void SetConnectTimeout(std::int32_t seconds);
  void SetReceiveTimeout(std::int32_t seconds);
  // 1: requests and answers are kept for the trace (TraceText).
  void SetTraceMode(std::int32_t mode);
  // The encoded phrase sent with the next calls.
  void SetEncodedPhrase(const std::string& phrase);

  // The header text of the calls that follow.
  bool CreateHeader(const NetVinHeaderFields& fields, std::string* header, NetVinFault* fault);
  // Asks for the vehicles of the VIN. True with *answer pointing at the
  // answer, which the client owns until its next query or its end.
  bool QueryVIN(const std::string& header, const std::string& vin, const NetVinAnswer** answer, NetVinFault* fault);
  // Sends the request to unblock a VIN: dealer company, postcode, town,
  // street, contact, telephone, e-mail, VIN, second contact, payment kind.
  // True with *accepted (1 = accepted) when the service answered.
  bool SendBlockedVehicleQuery(const std::string& header, const std::array<std::string, 10>& fields,
                               std::int16_t* accepted, NetVinFault* fault);
  void CloseHeader(const std::string& header);
  // The text of the last answer (the answer's XML), or null before one.
  const std::string* GetResultText() const;
  const std::string& Address() const { return m_address; }
  const std::string& TraceText() const { return m_trace; }

 private:
  bool Post(const std::string& body, std::string* answer, NetVinFault* fault);

  std::string m_address;
  int m_connectMs = 10000;
  int m_receiveMs = 60000;
  bool m_traceMode = false;
  std::string m_phrase;
  std::string m_trace;
  bool m_hasResult = false;
  std::string m_resultText;
  NetVinAnswer m_answer;
};
