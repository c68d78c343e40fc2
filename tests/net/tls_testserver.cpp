#include "tls_testserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

struct TlsTestServer::Impl {
  SSL_CTX* ctx = nullptr;
  int listenFd = -1;
  int wake[2] = {-1, -1};
  int port = 0;
  std::string answer;
  std::string certFile;
  std::atomic<int> handshakes{0};
  std::thread thread;

  bool MakeCertificate() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
      X509_set_version(cert, 2);
      ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
      X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
      X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
      X509_NAME* name = X509_get_subject_name(cert);
      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
      X509_set_issuer_name(cert, name);
      X509_set_pubkey(cert, key);
      X509V3_CTX v3;
      X509V3_set_ctx_nodb(&v3);
      X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
      X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
      X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &v3, NID_basic_constraints, "critical,CA:TRUE");
      ok = san && bc && X509_add_ext(cert, san, -1) && X509_add_ext(cert, bc, -1) && X509_sign(cert, key, EVP_sha256()) > 0;
      X509_EXTENSION_free(san);
      X509_EXTENSION_free(bc);
    }
    if (ok) {
      certFile = (std::filesystem::temp_directory_path() / ("kx_tls_" + std::to_string(getpid()) + "_" +
                                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pem"))
                     .string();
      FILE* f = std::fopen(certFile.c_str(), "w");
      ok = f && PEM_write_X509(f, cert);
      if (f) std::fclose(f);
    }
    ok = ok && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
  }

  void Serve(int fd) {
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      ++handshakes;
      std::string req;
      char buf[4096];
      while (req.find("\r\n\r\n") == std::string::npos) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;
        req.append(buf, static_cast<std::size_t>(n));
      }
      const std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                              std::to_string(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer;
      SSL_write(ssl, out.data(), static_cast<int>(out.size()));
      SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ERR_clear_error();
  }

  void Loop() {
    for (;;) {
      pollfd p[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0) continue;
      if (p[1].revents) return;
      const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      Serve(fd);
      close(fd);
    }
  }
};

TlsTestServer::TlsTestServer() : m(std::make_unique<Impl>()) {}

TlsTestServer::~TlsTestServer() {
  if (m->thread.joinable()) {
    const char b = 1;
    (void)!write(m->wake[1], &b, 1);
    m->thread.join();
  }
  if (m->listenFd >= 0) close(m->listenFd);
  if (m->wake[0] >= 0) close(m->wake[0]);
  if (m->wake[1] >= 0) close(m->wake[1]);
  if (m->ctx) SSL_CTX_free(m->ctx);
  if (!m->certFile.empty()) std::filesystem::remove(m->certFile);
}

bool TlsTestServer::Start(const std::string& answerBody) {
  m->answer = answerBody;
  m->ctx = SSL_CTX_new(TLS_server_method());
  if (!m->ctx || !m->MakeCertificate()) return false;
  m->listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (m->listenFd < 0 || bind(m->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(m->listenFd, 8) != 0 || getsockname(m->listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      pipe2(m->wake, O_CLOEXEC) != 0)
    return false;
  m->port = ntohs(addr.sin_port);
  m->thread = std::thread([this] { m->Loop(); });
  return true;
}

int TlsTestServer::Port() const { return m->port; }
std::string TlsTestServer::CertFile() const { return m->certFile; }
int TlsTestServer::Handshakes() const { return m->handshakes; }
