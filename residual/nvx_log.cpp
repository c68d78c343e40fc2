#include "residual/nvx_log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace nvx {

int SpeicherKontrollZaehler = 0;

namespace {

std::string g_file;
std::string g_prefix;
bool g_enabled = false;
bool g_timestamp = true;
bool g_prefixOn = false;
int g_depth = 0;

// The library file's own name, from the loader.
std::string ModuleName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ModuleName), &info) == 0 || !info.dli_fname) return "nvx";
  std::string name = info.dli_fname;
  const auto slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void CNvxLog::Open(const char* file) {
  if (!file) return;
  g_enabled = true;
  g_prefix = ModuleName();
  g_file = file;
}

void CNvxLog::Enable(bool on) { g_enabled = on; }
void CNvxLog::SetTimestamp(bool on) { g_timestamp = on; }
void CNvxLog::SetPrefix(bool on) { g_prefixOn = on; }
const std::string& CNvxLog::FileName() { return g_file; }

int CNvxLog::Write(const char* format, ...) {
  if (g_file.empty()) return 0;
  if (!g_enabled) return 1;
  if (!format) return 0;
  char line[3000];
  va_list args;
  va_start(args, format);
  if (std::vsnprintf(line, sizeof line, format, args) < 0) line[0] = '\0';
  va_end(args);
  std::FILE* f = std::fopen(g_file.c_str(), "a");
  if (!f) return 0;
  if (g_prefixOn) std::fprintf(f, "%s : ", g_prefix.c_str());
  if (g_timestamp) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &local);
    std::fprintf(f, "%s : ", stamp);
  }
  std::fprintf(f, "%s\n", line);
  std::fclose(f);
  return 1;
}

void LogCounter(const char* text) {
  CNvxLog::Write("%sSpeicherkontrollz\xE4hler: %d", text, SpeicherKontrollZaehler);
}

c_FnTrace::c_FnTrace(const char* function, const char* file, int line)
    : function_(function), file_(file), line_(line) {
  ++g_depth;
  CNvxLog::Write("%s (%3d): %*s>> %s", file_, line_, g_depth * 3, "", function_);
}

c_FnTrace::~c_FnTrace() {
  CNvxLog::Write("%s (%3d): %*s<< %s", file_, line_, g_depth * 3, "", function_);
  if (g_depth > 0) --g_depth;
}

void c_FnTrace::Msg(const char* text) const {
  if (text && *text) CNvxLog::Write("%s (%3d): %*s<< %s", file_, line_, g_depth * 3 + 3, "", text);
}

}  // namespace nvx
