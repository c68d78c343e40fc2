#include "platform/net/net_vinclient.h"

#include <pugixml.hpp>

#include <sstream>

#include "platform/net/net_http.h"
#include "platform/tools/tl_cp1252.h"

namespace {

std::string Utf8(const std::string& text) { return cp1252_ToUtf8(text); }

std::string Save(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

// The fault of a refused call, when the answer is one.
bool ReadFault(const pugi::xml_document& doc, NetVinFault* fault) {
  const pugi::xml_node f = doc.child("fault");
  if (!f) return false;
  fault->code = cp1252_FromUtf8Shown(f.attribute("code").value());
  fault->text = cp1252_FromUtf8Shown(f.child_value());
  return true;
}

const char* TransferCode(NetError error) {
  switch (error) {
    case NetError::Timeout: return "CLIENT.TIMEOUT";
    case NetError::TlsVerify:
    case NetError::Tls: return "CLIENT.TLS";
    case NetError::PlainHttpRefused: return "CLIENT.PLAINHTTP";
    case NetError::BadUrl: return "CLIENT.ADDRESS";
    case NetError::Resolve:
    case NetError::Connect: return "CLIENT.CONNECT";
    default: return "CLIENT.TRANSFER";
  }
}

}  // namespace

NetVinClient::NetVinClient(std::string address) : m_address(std::move(address)) {}

void NetVinClient::SetConnectTimeout(std::int32_t seconds) {
  if (seconds > 0) m_connectMs = seconds * 1000;
}

void NetVinClient::SetReceiveTimeout(std::int32_t seconds) {
  if (seconds > 0) m_receiveMs = seconds * 1000;
}

void NetVinClient::SetTraceMode(std::int32_t mode) { m_traceMode = mode == 1; }

void NetVinClient::SetEncodedPhrase(const std::string& phrase) { m_phrase = phrase; }

bool NetVinClient::CreateHeader(const NetVinHeaderFields& f, std::string* header, NetVinFault*) {
  pugi::xml_document doc;
  pugi::xml_node h = doc.append_child("header");
  h.append_attribute("userId") = Utf8(f.userId).c_str();
  h.append_attribute("dealer") = Utf8(f.dealer).c_str();
  h.append_attribute("country") = Utf8(f.country).c_str();
  h.append_attribute("language") = Utf8(f.language).c_str();
  h.append_attribute("release") = Utf8(f.release).c_str();
  h.append_attribute("product") = Utf8(f.product).c_str();
  h.append_attribute("application") = Utf8(f.application).c_str();
  h.append_attribute("caseRef") = Utf8(f.caseRef).c_str();
  if (f.hasExtension) {
    pugi::xml_node e = h.append_child("extension");
    e.append_attribute("a") = Utf8(f.extension[0]).c_str();
    e.append_attribute("b") = Utf8(f.extension[1]).c_str();
    e.append_attribute("c") = Utf8(f.extension[2]).c_str();
  }
  *header = Save(doc);
  return true;
}

void NetVinClient::CloseHeader(const std::string&) {}

const std::string* NetVinClient::GetResultText() const { return m_hasResult ? &m_resultText : nullptr; }

bool NetVinClient::Post(const std::string& body, std::string* answer, NetVinFault* fault) {
  NetRequest req;
  req.method = "POST";
  req.url = m_address;
  req.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  req.body = body;
  req.connectTimeoutMs = m_connectMs;
  req.receiveTimeoutMs = m_receiveMs;
  NetResponse resp;
  std::string detail;
  const NetError e = net_Http(req, &resp, &detail);
  // The request itself carries the encoded phrase: only its address is traced.
  if (m_traceMode) m_trace += "request to " + m_address + "\n";
  if (e != NetError::Ok) {
    *fault = {TransferCode(e), detail};
    return false;
  }
  if (m_traceMode) m_trace += "answer " + std::to_string(resp.status) + ": " + resp.body + "\n";
  *answer = std::move(resp.body);
  if (resp.status != 200) {
    pugi::xml_document doc;
    if (!doc.load_buffer(answer->data(), answer->size()) || !ReadFault(doc, fault))
      *fault = {"CLIENT.HTTP." + std::to_string(resp.status), "the service answered with status " +
                                                                   std::to_string(resp.status)};
    return false;
  }
  return true;
}

namespace {

// The request document: root with the header and the phrase.
bool StartRequest(pugi::xml_document* doc, const char* operation, const std::string& header,
                  const std::string& phrase, NetVinFault* fault) {
  pugi::xml_node root = doc->append_child("vinRequest");
  root.append_attribute("operation") = operation;
  pugi::xml_document h;
  if (!h.load_string(header.c_str()) || !h.child("header")) {
    *fault = {"CLIENT.HEADER", "the header is not valid"};
    return false;
  }
  root.append_copy(h.child("header"));
  root.append_child("phrase").text() = phrase.c_str();
  return true;
}

}  // namespace

bool NetVinClient::QueryVIN(const std::string& header, const std::string& vin, const NetVinAnswer** answer,
                            NetVinFault* fault) {
  *answer = nullptr;
  m_hasResult = false;
  m_resultText.clear();
  m_answer = NetVinAnswer{};
  pugi::xml_document doc;
  if (!StartRequest(&doc, "query", header, m_phrase, fault)) return false;
  doc.child("vinRequest").append_child("vin").text() = Utf8(vin).c_str();
  std::string text;
  if (!Post(Save(doc), &text, fault)) return false;
  pugi::xml_document reply;
  if (reply.load_buffer(text.data(), text.size()) && ReadFault(reply, fault)) return false;
  std::string error;
  if (!net_VinAnswerFromXml(text, &m_answer, &error)) {
    *fault = {"CLIENT.ANSWER", "the service's answer is not readable: " + error};
    return false;
  }
  m_resultText = std::move(text);
  m_hasResult = true;
  *answer = &m_answer;
  return true;
}

bool NetVinClient::SendBlockedVehicleQuery(const std::string& header, const std::array<std::string, 10>& fields,
                                           std::int16_t* accepted, NetVinFault* fault) {
  *accepted = 0;
  pugi::xml_document doc;
  if (!StartRequest(&doc, "blocked", header, m_phrase, fault)) return false;
  pugi::xml_node root = doc.child("vinRequest");
  for (const std::string& f : fields) root.append_child("field").text() = Utf8(f).c_str();
  std::string text;
  if (!Post(Save(doc), &text, fault)) return false;
  pugi::xml_document reply;
  if (!reply.load_buffer(text.data(), text.size())) {
    *fault = {"CLIENT.ANSWER", "the service's answer is not well-formed XML"};
    return false;
  }
  if (ReadFault(reply, fault)) return false;
  const pugi::xml_node b = reply.child("blockedAnswer");
  if (!b) {
    *fault = {"CLIENT.ANSWER", "the service's answer has no blockedAnswer element"};
    return false;
  }
  *accepted = static_cast<std::int16_t>(b.attribute("accepted").as_int() == 1 ? 1 : 0);
  return true;
}
