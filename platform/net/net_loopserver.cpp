#include "platform/net/net_loopserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>

namespace {

constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 16u << 20;
constexpr int kReadTimeoutMs = 5000;

// Reads more bytes into buf; false at the end, an error or a silent peer.
bool ReadMore(int fd, std::string* buf) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, kReadTimeoutMs) <= 0) return false;
  char chunk[8192];
  const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
  if (n <= 0) return false;
  buf->append(chunk, static_cast<std::size_t>(n));
  return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Parses the request head and reads the body; false for a malformed request.
bool ReadRequest(int fd, NetServedRequest* req) {
  std::string buf;
  std::size_t end;
  while ((end = buf.find("\r\n\r\n")) == std::string::npos) {
    if (buf.size() > kMaxHead || !ReadMore(fd, &buf)) return false;
  }
  const std::string head = buf.substr(0, end);
  std::string rest = buf.substr(end + 4);
  std::size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const std::size_t s1 = first.find(' ');
  const std::size_t s2 = first.find(' ', s1 == std::string::npos ? s1 : s1 + 1);
  if (s1 == std::string::npos || s2 == std::string::npos) return false;
  req->method = first.substr(0, s1);
  req->target = first.substr(s1 + 1, s2 - s1 - 1);
  while (lineEnd != std::string::npos) {
    const std::size_t from = lineEnd + 2;
    lineEnd = head.find("\r\n", from);
    const std::string line = head.substr(from, lineEnd == std::string::npos ? std::string::npos : lineEnd - from);
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::size_t v = colon + 1;
    while (v < line.size() && line[v] == ' ') ++v;
    req->headers.emplace_back(line.substr(0, colon), line.substr(v));
  }
  const std::string lengthText = net_HeaderValue(req->headers, "Content-Length");
  std::size_t length = 0;
  if (!lengthText.empty()) {
    char* stop = nullptr;
    const unsigned long long v = std::strtoull(lengthText.c_str(), &stop, 10);
    if (*stop != '\0' || v > kMaxBody) return false;
    length = static_cast<std::size_t>(v);
  }
  while (rest.size() < length)
    if (!ReadMore(fd, &rest)) return false;
  req->body = rest.substr(0, length);
  return true;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace

struct NetLoopServer::Impl {
  int listenFd = -1;
  int wake[2] = {-1, -1};
  int port = 0;
  NetServeHandler handler;
  std::thread thread;

  void Serve(int fd) {
    NetServedRequest req;
    NetServedAnswer ans;
    if (!ReadRequest(fd, &req)) {
      ans.status = 400;
      ans.contentType = "text/plain";
      ans.body = "bad request";
    } else {
      ans = handler(req);
    }
    if (ans.silent) return;
    const std::string head = "HTTP/1.1 " + std::to_string(ans.status) + " " + Reason(ans.status) +
                             "\r\nContent-Type: " + ans.contentType +
                             "\r\nContent-Length: " + std::to_string(ans.body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    if (!WriteAll(fd, head.data(), head.size())) return;
    const std::size_t n = ans.cutAt < ans.body.size() ? ans.cutAt : ans.body.size();
    WriteAll(fd, ans.body.data(), n);
  }

  void Loop() {
    for (;;) {
      pollfd p[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
      if (poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (p[1].revents) return;
      if (!(p[0].revents & POLLIN)) continue;
      const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      Serve(fd);
      shutdown(fd, SHUT_WR);
      close(fd);
    }
  }
};

NetLoopServer::NetLoopServer() : m(std::make_unique<Impl>()) {}

NetLoopServer::~NetLoopServer() { Stop(); }

int NetLoopServer::Start(NetServeHandler handler, int port) {
  if (m->listenFd >= 0) return EBUSY;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  const int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  socklen_t len = sizeof addr;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || pipe2(m->wake, O_CLOEXEC) != 0) {
    const int e = errno;
    close(fd);
    return e;
  }
  m->listenFd = fd;
  m->port = ntohs(addr.sin_port);
  m->handler = std::move(handler);
  m->thread = std::thread([this] { m->Loop(); });
  return 0;
}

void NetLoopServer::Stop() {
  if (m->listenFd < 0) return;
  const char b = 1;
  (void)!write(m->wake[1], &b, 1);
  m->thread.join();
  close(m->listenFd);
  close(m->wake[0]);
  close(m->wake[1]);
  m->listenFd = -1;
  m->wake[0] = m->wake[1] = -1;
  m->port = 0;
}

int NetLoopServer::Port() const { return m->port; }

std::string NetLoopServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m->port); }
