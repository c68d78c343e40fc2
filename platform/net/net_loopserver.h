// A small HTTP/1.1 server on a loopback port, for the stand-ins of outside
// services (tests and the demo installation). It binds 127.0.0.1 only, on a
// port the system chooses, and serves one connection at a time from its own
// thread: each request is read whole (header and Content-Length body, both
// bounded), handed to the handler, and its answer written with
// "Connection: close".
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/net_http.h"

struct NetServedRequest {
  std::string method;
  std::string target;   // path and query as sent
  NetHeaders headers;
  std::string body;
};

struct NetServedAnswer {
  int status = 200;
  std::string contentType = "text/xml; charset=utf-8";
  std::string body;
  // Faults a stand-in can act out: close without any answer, or announce the
  // whole body but send only its first cutAt bytes and close.
  bool silent = false;
  std::size_t cutAt = std::string::npos;
};

using NetServeHandler = std::function<NetServedAnswer(const NetServedRequest&)>;

class NetLoopServer {
 public:
  NetLoopServer();
  ~NetLoopServer();  // stops the server
  NetLoopServer(const NetLoopServer&) = delete;
  NetLoopServer& operator=(const NetLoopServer&) = delete;

  // Binds the loopback port (0: one the system chooses) and starts serving.
  // 0 or the errno of the failure.
  int Start(NetServeHandler handler, int port = 0);
  // Stops serving and waits for the server's thread; a handler still running
  // finishes first.
  void Stop();
  int Port() const;
  // "http://127.0.0.1:<port>"
  std::string BaseUrl() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
