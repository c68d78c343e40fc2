// A TLS server on a loopback port for the client's verification tests: a
// self-signed certificate for 127.0.0.1 made at start, one fixed HTTP answer
// to every request that completes the handshake.
#pragma once

#include <memory>
#include <string>

class TlsTestServer {
 public:
  TlsTestServer();
  ~TlsTestServer();
  bool Start(const std::string& answerBody);
  int Port() const;
  // The server's certificate as a PEM file, for a client that trusts it.
  std::string CertFile() const;
  int Handshakes() const;  // handshakes that completed

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
