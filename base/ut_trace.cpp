// Trace writer, function trace and memory trace.
//
// Invariants: the trace depth is never below 0; a record list exists from
// ut_MemTraceInit until ut_MemTraceReport, and records are made only while
// the memory-trace flag is set and the list exists. The program is
// single-threaded: all of this runs on the event-loop thread without locks.
#include "base/ut_trace.h"

#include <cctype>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "base/ut_error.h"
#include "platform/os/os_safefile.h"

std::int16_t ut_TraceWord = 0;
std::int16_t ut_MemTrace = 0;
std::int16_t ut_MemTraceVerbose = 0;
std::int16_t ut_OutOfMemory = 0;

namespace {

constexpr const char* kSource = "ut_trace";
constexpr const char* kReportName = "KX_MEM.TXT";

std::string g_traceFile;
std::string g_memReportFolder;
std::int32_t g_depth = 0;

struct AllocRecord {
  void* block;
  std::string file;
  std::uint16_t line;
};
using RecordList = std::vector<AllocRecord>;

std::optional<RecordList> g_mallocBlocks;
std::optional<RecordList> g_newObjects;

// The part after the last path separator. Windows paths ('\') come from the
// program's own texts; on Linux '/' separates as well.
const char* BaseName(const char* file) {
  if (!file) return "";
  const char* base = file;
  for (const char* p = file; *p; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  return base;
}

// True when records are to be made in the list.
bool Recording(const std::optional<RecordList>& list) { return ut_MemTrace != 0 && list.has_value(); }

void AddRecord(RecordList& list, void* block, const char* file, unsigned line) {
  if (ut_OutOfMemory != 0) return;
  list.push_back({block, file, static_cast<std::uint16_t>(line)});
}

// First record of the block address, or end. Addresses are compared as
// numbers, so that the address of a block already moved can be looked up.
// Searched from the newest record back: a block is mostly freed soon after
// it was made, so the search and the erase stay short while many blocks live.
RecordList::iterator FindRecord(RecordList& list, std::uintptr_t address) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (reinterpret_cast<std::uintptr_t>(it->block) == address) return std::prev(it.base());
  }
  return list.end();
}

RecordList::iterator FindRecord(RecordList& list, const void* block) {
  return FindRecord(list, reinterpret_cast<std::uintptr_t>(block));
}

// A line of the function trace: indentation and text, written literally.
void WriteIndented(const char* file, unsigned line, std::int32_t blanks, const char* lead,
                   const char* text) {
  std::string out(static_cast<std::size_t>(blanks > 0 ? blanks : 0), ' ');
  out += lead;
  out += text ? text : "";
  ut_TracePrintf(file, line, "%s", out.c_str());
}

std::string MemReportPath() {
  std::string folder = g_memReportFolder;
  if (folder.empty() && !g_traceFile.empty()) {
    std::string::size_type cut = g_traceFile.find_last_of('/');
    folder = cut == std::string::npos ? std::string() : g_traceFile.substr(0, cut + 1);
    if (folder.empty()) folder = "./";
  }
  if (folder.empty()) {
    // In place of the fixed fallback file on drive C: the system's temporary folder.
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    folder = ec ? std::string("/tmp/") : tmp.string();
  }
  if (folder.back() != '/') folder += '/';
  return folder + kReportName;
}

void WriteRecords(std::FILE* fp, const std::optional<RecordList>& list) {
  if (!list) return;
  for (const AllocRecord& rec : *list) {
    std::fprintf(fp, "%s %u at %p\n", rec.file.c_str(), static_cast<unsigned>(rec.line), rec.block);
  }
}

}  // namespace

bool ut_IsSecretKey(const char* key) {
  if (key == nullptr) return false;
  std::string upper;
  for (const char* p = key; *p != '\0'; ++p) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  for (const char* word : {"PWD", "PASS", "KENNW", "SECRET", "GEHEIM", "TOKEN", "ROOTBASETEXT"}) {
    if (upper.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string ut_Starred(std::string_view secret) { return std::string(secret.size(), '*'); }

void ut_SetTraceFile(const char* path) { g_traceFile = path ? path : ""; }

const char* ut_GetTraceFile() { return g_traceFile.c_str(); }

void ut_TracePrintf(const char* file, unsigned line, const char* format, ...) {
  if (g_traceFile.empty()) return;
  if (!file && !format && line == 0) {
    std::remove(g_traceFile.c_str());
    return;
  }

  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
  std::tm local{};
  if (!localtime_r(&now.tv_sec, &local)) return;
  char timeOfDay[16];
  if (std::strftime(timeOfDay, sizeof timeOfDay, "%H:%M:%S", &local) == 0) return;
  const int millis = static_cast<int>(now.tv_nsec / 1000000);

  // The trace file usually lies in a temporary folder: a link or another
  // account's file planted at its name is refused.
  std::FILE* fp = os_FopenOwn(g_traceFile, OsOwnWrite::Append);
  if (!fp) return;
  std::fprintf(fp, "%12.12s %4.4u %s.%03d:  ", BaseName(file), line, timeOfDay, millis);
  if (format) {
    va_list args;
    va_start(args, format);
    std::vfprintf(fp, format, args);
    va_end(args);
  }
  std::fputc('\n', fp);
  std::fclose(fp);
}

c_FnTrace::c_FnTrace(const char* function, const char* file, unsigned line)
    : m_pszFunction(function), m_pszFile(file), m_nLine(static_cast<std::uint16_t>(line)) {
  if (ut_TraceWord == 0) return;
  ++g_depth;
  WriteIndented(m_pszFile, m_nLine, g_depth * 3, ">> ", m_pszFunction);
}

c_FnTrace::~c_FnTrace() {
  if (ut_TraceWord != 0) WriteIndented(m_pszFile, m_nLine, g_depth * 3, "<< ", m_pszFunction);
  if (--g_depth < 0) g_depth = 0;
}

void c_FnTrace::Msg(const char* text) {
  if (!text || !*text) return;
  WriteIndented(m_pszFile, m_nLine, g_depth * 3 + 3, "", text);
}

std::int32_t ut_TraceDepth() { return g_depth; }

void* ut_AddMallocBlock(std::size_t size, const char* file, unsigned line) {
  if (!file) {
    ut_ParameterError(kSource, "ut_AddMallocBlock", __LINE__);
    return nullptr;
  }
  void* block = std::malloc(size > 0 ? size : 1);
  // A refused allocation leaves nothing to report at exit.
  if (block && Recording(g_mallocBlocks)) AddRecord(*g_mallocBlocks, block, file, line);
  if (ut_MemTraceVerbose != 0) ut_TracePrintf(file, line, "Malloc %zu Bytes at %p", size, block);
  return block;
}

void ut_RemoveMallocBlock(void* block) {
  if (!block) {
    ut_ParameterError(kSource, "ut_RemoveMallocBlock", __LINE__);
    return;
  }
  if (Recording(g_mallocBlocks)) {
    auto it = FindRecord(*g_mallocBlocks, block);
    if (it == g_mallocBlocks->end()) {
      ut_ParameterError(kSource, "ut_RemoveMallocBlock", __LINE__);
    } else {
      if (ut_MemTraceVerbose != 0) ut_TracePrintf(it->file.c_str(), it->line, "Free %p", block);
      g_mallocBlocks->erase(it);
    }
  }
  std::free(block);
}

void* ut_ReallockBlock(void* block, std::size_t size, const char* file, unsigned line) {
  if (!file || !block) {
    ut_ParameterError(kSource, "ut_ReallockBlock", __LINE__);
    return nullptr;
  }
  const auto oldAddress = reinterpret_cast<std::uintptr_t>(block);
  void* moved = std::realloc(block, size > 0 ? size : 1);
  if (ut_MemTraceVerbose != 0) {
    // The old address is printed from its number: the block may be gone.
    ut_TracePrintf(file, line, "ReAlloc %zu Bytes from 0x%" PRIxPTR " to %p", size, oldAddress, moved);
  }
  // When the heap refuses, the old block stays allocated and keeps its record.
  if (moved && Recording(g_mallocBlocks)) {
    auto it = FindRecord(*g_mallocBlocks, oldAddress);
    if (it == g_mallocBlocks->end()) {
      ut_ParameterError(kSource, "ut_ReallockBlock", __LINE__);
      AddRecord(*g_mallocBlocks, moved, file, line);
    } else if (ut_OutOfMemory == 0) {
      *it = {moved, file, static_cast<std::uint16_t>(line)};
    }
  }
  return moved;
}

void* ut_AddNewBlock(void* object, const char* file, unsigned line) {
  if (!object || !file) {
    ut_ParameterError(kSource, "ut_AddNewBlock", __LINE__);
    return object;
  }
  if (Recording(g_newObjects)) AddRecord(*g_newObjects, object, file, line);
  if (ut_MemTraceVerbose != 0) ut_TracePrintf(file, line, "New %p", object);
  return object;
}

void* ut_RemoveNewBlock(void* object) {
  if (!object || !Recording(g_newObjects)) return object;
  auto it = FindRecord(*g_newObjects, object);
  if (it != g_newObjects->end()) {
    if (ut_MemTraceVerbose != 0) ut_TracePrintf(it->file.c_str(), it->line, "Delete %p", object);
    g_newObjects->erase(it);
  }
  return object;
}

void ut_MemTraceInit() {
  if (!g_mallocBlocks) {
    g_mallocBlocks.emplace();
    g_mallocBlocks->reserve(16);
  }
  if (!g_newObjects) {
    g_newObjects.emplace();
    g_newObjects->reserve(16);
  }
}

void ut_MemTraceReport() {
  if (ut_MemTrace != 0) {
    if (std::FILE* fp = os_FopenOwn(MemReportPath(), OsOwnWrite::Truncate)) {
      WriteRecords(fp, g_mallocBlocks);
      WriteRecords(fp, g_newObjects);
      std::fclose(fp);
    }
  }
  g_mallocBlocks.reset();
  g_newObjects.reset();
}

void ut_SetMemReportFolder(const char* folder) { g_memReportFolder = folder ? folder : ""; }
