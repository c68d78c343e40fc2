#include "base/in_tracefiles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/cv2_globals.h"
#include "base/in_paths.h"
#include "base/sb_proc.h"
#include "base/ut_trace.h"

std::string IN_sDefTraceFile = "KX_PRG.TXT";

namespace {

std::string g_slots[IN_TRACE_SLOTS];
int g_current = 0;

bool ValidSlot(int slot) { return slot >= 0 && slot < IN_TRACE_SLOTS; }

}  // namespace

void IN_InitTraceFiles() {
  // The file-name part: the text after the last separator, if any.
  const std::size_t sep = IN_sDefTraceFile.find_last_of("/\\");
  const std::string name = sep == std::string::npos ? IN_sDefTraceFile : IN_sDefTraceFile.substr(sep + 1);
  if (name.empty()) return;
  char temp[UT_MAX_PATH + 1];
  if (IN_GetTempDir(temp, sizeof temp, nullptr, nullptr) != RC_OK) return;
  const std::string path = std::string(temp) + name;
  if (path.size() > UT_MAX_PATH) return;
  for (std::string& slot : g_slots) slot = path;
  ut_SetTraceFile(g_slots[g_current].c_str());
}

RC IN_SetTraceFile(int slot, const char* path) {
  if (!ValidSlot(slot) || path == nullptr || *path == '\0') return RC_FAIL;
  g_slots[slot].assign(path, strnlen(path, UT_MAX_PATH));
  if (slot == g_current) ut_SetTraceFile(g_slots[slot].c_str());
  return RC_OK;
}

std::string IN_GetTraceFile(int slot) { return ValidSlot(slot) ? g_slots[slot] : std::string(); }

void IN_SelectTraceFile(int slot) {
  if (!ValidSlot(slot)) return;
  g_current = slot;
  ut_SetTraceFile(g_slots[slot].c_str());
}

void IN_ResetTraceFile() { IN_SelectTraceFile(0); }

void IN_MakeInstanceTraceName(std::string& defTraceFile, char* buffer, std::size_t size) {
  const std::int16_t traceWord = ut_TraceWord;
  ut_TraceWord = 0;
  if (!cv2_bTerminalServer && buffer != nullptr && size > 0) {
    const int count = cv2_sExecName.IsEmpty() ? 0 : CountProc(cv2_sExecName.GetStr(), false);
    if (count > 1 && !defTraceFile.empty()) {
      std::string code;
      for (const char* p = ProgInfo.szAnwKurz; *p != '\0'; ++p) {
        if (*p != ' ') code += *p;
      }
      while (code.size() < 4) code += '_';
      std::snprintf(buffer, size, "%s%04d.txt", code.c_str(), count);
      defTraceFile = buffer;
    }
  }
  ut_TraceWord = traceWord;
}

void IN_TraceToSlot3(const char* file, unsigned line, const char* text) {
  IN_SelectTraceFile(3);
  ut_TracePrintf(file, line, "%s", text);
  IN_SelectTraceFile(0);
}
