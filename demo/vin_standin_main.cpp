// kx_vin_standin: the VIN stand-in service of the demo installation, serving
// the small made-up catalogue on a loopback port (default 56788, the VIN
// client's default address) until it is ended.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "demo/vin_standin.h"

int main(int argc, char** argv) {
  const int port = argc > 1 ? std::atoi(argv[1]) : 56788;
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "usage: kx_vin_standin [port]\n");
    return 2;
  }
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);  // the server's thread inherits the mask
  VinStandIn standIn;
  const int e = standIn.Start(port);
  if (e != 0) {
    std::fprintf(stderr, "kx_vin_standin: port %d: %s\n", port, std::strerror(e));
    return 1;
  }
  std::printf("VIN stand-in at %s\n", standIn.Url().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&set, &signal);
  standIn.Stop();
  return 0;
}
