#include "platform/net/net_http.h"
#include "platform/net/net_loopserver.h"
#include "tls_testserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

#include <gtest/gtest.h>

namespace {

NetResponse Get(const std::string& url, NetError expected, NetRequest req = {}) {
  req.url = url;
  NetResponse resp;
  std::string detail;
  EXPECT_EQ(expected, net_Http(req, &resp, &detail)) << url << ": " << detail;
  if (expected != NetError::Ok) {
    EXPECT_FALSE(detail.empty());
  }
  return resp;
}

TEST(NetHttp, GetAndPostCarryHeadersBodyAndStatus) {
  NetServedRequest seen;
  NetLoopServer server;
  ASSERT_EQ(0, server.Start([&](const NetServedRequest& r) {
    seen = r;
    NetServedAnswer a;
    a.status = r.method == "POST" ? 201 : 200;
    a.body = r.method + " " + r.target + " " + r.body;
    return a;
  }));

  NetRequest get;
  get.headers = {{"X-Kx-Station", "WS 01"}};
  NetResponse r = Get(server.BaseUrl() + "/vin?x=1", NetError::Ok, get);
  EXPECT_EQ(200, r.status);
  EXPECT_EQ("GET /vin?x=1 ", r.body);
  EXPECT_EQ("WS 01", net_HeaderValue(seen.headers, "x-kx-station"));
  EXPECT_EQ("text/xml; charset=utf-8", net_HeaderValue(r.headers, "Content-Type"));

  NetRequest post;
  post.method = "POST";
  post.body = std::string("a\0b\xFC", 4);
  r = Get(server.BaseUrl() + "/p", NetError::Ok, post);
  EXPECT_EQ(201, r.status);
  EXPECT_EQ(std::string("POST /p a\0b\xFC", 12), r.body);
  EXPECT_EQ(post.body, seen.body);
}

TEST(NetHttp, PeerStatusIsNoTransferFailure) {
  NetLoopServer server;
  ASSERT_EQ(0, server.Start([](const NetServedRequest&) {
    NetServedAnswer a;
    a.status = 503;
    a.body = "busy";
    return a;
  }));
  const NetResponse r = Get(server.BaseUrl() + "/", NetError::Ok);
  EXPECT_EQ(503, r.status);
  EXPECT_EQ("busy", r.body);
}

TEST(NetHttp, LoopbackHosts) {
  struct Case { const char* host; bool loopback; } cases[] = {
      {"127.0.0.1", true},   {"127.8.9.10", true}, {"::1", true},           {"[::1]", true},
      {"localhost", true},   {"LocalHost", true},  {"128.0.0.1", false},    {"10.0.0.1", false},
      {"localhost.example.org", false},            {"::ffff:10.0.0.1", false}, {"", false},
      {"example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.loopback, net_IsLoopbackHost(c.host)) << c.host;
}

TEST(NetHttp, AddressesRefusedBeforeAnythingIsSent) {
  struct Case { const char* url; NetError error; } cases[] = {
      {"http://192.0.2.1/vin", NetError::PlainHttpRefused},
      {"http://example.org/vin", NetError::PlainHttpRefused},
      {"http://127.0.0.1.example.org/", NetError::PlainHttpRefused},
      {"ftp://127.0.0.1/x", NetError::BadUrl},
      {"file:///etc/passwd", NetError::BadUrl},
      {"not an address", NetError::BadUrl},
      {"", NetError::BadUrl},
  };
  for (const Case& c : cases) Get(c.url, c.error);
  NetRequest put;
  put.method = "PUT";
  Get("http://127.0.0.1:1/", NetError::BadUrl, put);
}

TEST(NetHttp, TransferFaults) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  NetLoopServer server;
  ASSERT_EQ(0, server.Start([&](const NetServedRequest& r) {
    NetServedAnswer a;
    a.body = std::string(1000, 'x');
    if (r.target == "/stall") released.wait();
    if (r.target == "/silent") a.silent = true;
    if (r.target == "/cut") a.cutAt = 10;
    return a;
  }));
  NetRequest quick;
  quick.receiveTimeoutMs = 200;
  Get(server.BaseUrl() + "/stall", NetError::Timeout, quick);
  release.set_value();
  Get(server.BaseUrl() + "/silent", NetError::Receive);
  Get(server.BaseUrl() + "/cut", NetError::Receive);
  NetRequest small;
  small.maxAnswerBytes = 999;
  Get(server.BaseUrl() + "/big", NetError::TooLarge, small);
  small.maxAnswerBytes = 1000;
  EXPECT_EQ(1000u, Get(server.BaseUrl() + "/big", NetError::Ok, small).body.size());
}

TEST(NetHttp, ClosedPortFailsToConnect) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
  ASSERT_EQ(0, getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len));
  close(fd);  // bound, never listening, now free: nothing answers there
  Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", NetError::Connect);
}

TEST(NetHttp, SelfSignedPeerFailsVerificationUnlessTrusted) {
  TlsTestServer tls;
  ASSERT_TRUE(tls.Start("secret answer"));
  const std::string url = "https://127.0.0.1:" + std::to_string(tls.Port()) + "/vin";
  const NetResponse refused = Get(url, NetError::TlsVerify);
  EXPECT_TRUE(refused.body.empty());
  EXPECT_EQ(0, tls.Handshakes());

  NetRequest trusted;
  trusted.caFile = tls.CertFile();
  EXPECT_EQ("secret answer", Get(url, NetError::Ok, trusted).body);
  // Trusting the certificate does not excuse a host name it does not name.
  Get("https://localhost:" + std::to_string(tls.Port()) + "/vin", NetError::TlsVerify, trusted);
}

}  // namespace
