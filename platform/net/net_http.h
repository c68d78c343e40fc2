// HTTP client of the program's outside services, over libcurl.
//
// HTTPS verifies the peer's certificate and host name, always: there is no
// switch to turn it off. Plain HTTP is refused unless the host is a loopback
// address (127.0.0.0/8, ::1, localhost), where the stand-in services run.
// Redirects are not followed, so an answer cannot move a request to another
// host or to plain HTTP. Every failure of the transfer comes back as one
// NetError with curl's detail text; an HTTP status of the peer is not a
// transfer failure and is left to the caller.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

enum class NetError {
  Ok,
  BadUrl,            // the address cannot be parsed, or a scheme other than http/https
  PlainHttpRefused,  // http:// to a host that is not a loopback address
  Resolve,           // the host name could not be resolved
  Connect,           // no connection to the host and port
  Timeout,           // the connection or the answer took longer than allowed
  TlsVerify,         // the peer's certificate or host name failed verification
  Tls,               // the TLS handshake failed for another reason
  Send,              // the request could not be sent
  Receive,           // the answer broke off or was empty
  TooLarge,          // the answer is larger than the request allows
  NoMemory,          // out of memory
  Other,             // any other failure of the transfer (see the detail text)
};

using NetHeaders = std::vector<std::pair<std::string, std::string>>;

struct NetRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  NetHeaders headers;          // sent as "name: value"
  std::string body;            // sent with POST
  int connectTimeoutMs = 10000;
  // Time allowed from the start of the request to the answer's last byte.
  int receiveTimeoutMs = 30000;
  std::size_t maxAnswerBytes = 16u << 20;
  // A file of CA certificates trusted in place of the system's (empty: the
  // system's store). Verification itself stays on.
  std::string caFile;
};

struct NetResponse {
  long status = 0;      // HTTP status of the answer
  NetHeaders headers;   // header lines of the answer, names as sent
  std::string body;
};

// Sends the request and waits for the answer. Ok with *response filled, or
// the failure; *detail (may be null) receives a text for the log.
NetError net_Http(const NetRequest& request, NetResponse* response, std::string* detail);

// True when host (as in a URL, IPv6 with or without brackets) names a
// loopback address.
bool net_IsLoopbackHost(const std::string& host);

// A short English text for the failure, for logs and details.
const char* net_ErrorText(NetError error);

// The value of the first header named name (case-insensitive), or empty.
std::string net_HeaderValue(const NetHeaders& headers, const std::string& name);
