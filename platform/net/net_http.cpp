#include "platform/net/net_http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <mutex>

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct Sink {
  NetResponse* response;
  std::size_t limit;
  bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink->response->body.size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // curl stops with CURLE_WRITE_ERROR
  }
  sink->response->body.append(data, n);
  return n;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.compare(0, 5, "HTTP/") == 0) {
    sink->response->headers.clear();  // a new answer (after 100 Continue)
    return n;
  }
  const size_t colon = line.find(':');
  if (colon != std::string::npos) {
    size_t v = colon + 1;
    while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
    sink->response->headers.emplace_back(line.substr(0, colon), line.substr(v));
  }
  return n;
}

NetError MapCurl(CURLcode code, const Sink& sink) {
  switch (code) {
    case CURLE_OK: return NetError::Ok;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return NetError::BadUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NetError::Resolve;
    case CURLE_COULDNT_CONNECT: return NetError::Connect;
    case CURLE_OPERATION_TIMEDOUT: return NetError::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS: return NetError::TlsVerify;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE: return NetError::Tls;
    case CURLE_SEND_ERROR: return NetError::Send;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return NetError::Receive;
    case CURLE_WRITE_ERROR: return sink.overflow ? NetError::TooLarge : NetError::Other;
    case CURLE_FILESIZE_EXCEEDED: return NetError::TooLarge;
    case CURLE_OUT_OF_MEMORY: return NetError::NoMemory;
    default: return NetError::Other;
  }
}

void SetDetail(std::string* detail, const std::string& text) {
  if (detail) *detail = text;
}

}  // namespace

bool net_IsLoopbackHost(const std::string& hostIn) {
  std::string host = hostIn;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (strcasecmp(host.c_str(), "localhost") == 0) return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

const char* net_ErrorText(NetError error) {
  switch (error) {
    case NetError::Ok: return "ok";
    case NetError::BadUrl: return "bad address";
    case NetError::PlainHttpRefused: return "plain HTTP refused to a host that is not loopback";
    case NetError::Resolve: return "host name not resolved";
    case NetError::Connect: return "no connection";
    case NetError::Timeout: return "time-out";
    case NetError::TlsVerify: return "peer certificate verification failed";
    case NetError::Tls: return "TLS handshake failed";
    case NetError::Send: return "request not sent";
    case NetError::Receive: return "answer broken off";
    case NetError::TooLarge: return "answer too large";
    case NetError::NoMemory: return "out of memory";
    case NetError::Other: return "transfer failed";
  }
  return "transfer failed";
}

std::string net_HeaderValue(const NetHeaders& headers, const std::string& name) {
  for (const auto& h : headers)
    if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
  return {};
}

NetError net_Http(const NetRequest& request, NetResponse* response, std::string* detail) {
  GlobalInit();
  *response = NetResponse{};
  SetDetail(detail, {});

  // The scheme and host decide what is allowed before anything is sent.
  std::unique_ptr<CURLU, CurlDeleter> url(curl_url());
  if (!url) return NetError::NoMemory;
  if (curl_url_set(url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK) {
    SetDetail(detail, "cannot parse " + request.url);
    return NetError::BadUrl;
  }
  char* scheme = nullptr;
  char* host = nullptr;
  std::string schemeText, hostText;
  if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) schemeText = scheme;
  if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) hostText = host;
  curl_free(scheme);
  curl_free(host);
  const bool loopback = net_IsLoopbackHost(hostText);
  if (strcasecmp(schemeText.c_str(), "https") != 0) {
    if (strcasecmp(schemeText.c_str(), "http") != 0) {
      SetDetail(detail, "scheme not allowed: " + schemeText);
      return NetError::BadUrl;
    }
    if (!loopback) {
      SetDetail(detail, "plain HTTP to " + hostText);
      return NetError::PlainHttpRefused;
    }
  }
  const bool post = request.method == "POST";
  if (!post && request.method != "GET") {
    SetDetail(detail, "method not supported: " + request.method);
    return NetError::BadUrl;
  }

  std::unique_ptr<CURL, CurlDeleter> h(curl_easy_init());
  if (!h) return NetError::NoMemory;
  curl_slist* list = nullptr;
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    curl_slist* next = curl_slist_append(list, line.c_str());
    if (!next) {
      curl_slist_free_all(list);
      return NetError::NoMemory;
    }
    list = next;
  }
  std::unique_ptr<curl_slist, CurlDeleter> headerList(list);

  Sink sink{response, request.maxAnswerBytes};
  char errorBuffer[CURL_ERROR_SIZE] = {};
  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str());
  // A loopback service is never reached through a proxy of the environment.
  if (loopback) curl_easy_setopt(c, CURLOPT_PROXY, "");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.receiveTimeoutMs));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, WriteHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &sink);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
  if (post) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }

  const CURLcode code = curl_easy_perform(c);
  const NetError error = MapCurl(code, sink);
  if (error != NetError::Ok) {
    SetDetail(detail, std::string(net_ErrorText(error)) + ": " +
                          (errorBuffer[0] ? errorBuffer : curl_easy_strerror(code)));
    response->body.clear();
    return error;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response->status);
  return NetError::Ok;
}
