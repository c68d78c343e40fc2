// Program entry of the main program kx.
#include <cstdio>
#include <cstring>

namespace {

bool IsVersionSwitch(const char* arg) { return std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "/V") == 0; }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsVersionSwitch(argv[i])) {
      std::printf("kx %s\n", KX_VERSION);
      return 0;
    }
  }
  std::fprintf(stderr, "kx: the start-up of the main program is not built yet; only -V works\n");
  return 1;
}
