// A stranger's libnvx.so, put on the loader's search path by the test run:
// the program must never load it.
#include <cstdint>
#include <cstdio>

extern "C" __attribute__((visibility("default"))) void DllNvxGetVersion(char* buffer, std::int32_t size) {
  if (buffer && size > 0) std::snprintf(buffer, static_cast<std::size_t>(size), "PLANTED");
}
