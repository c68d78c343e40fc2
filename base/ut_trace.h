// Trace writer, function trace and memory trace.
//
// Callers test the trace word before they build a line; the writer itself
// writes whenever a current trace file is set. Each line is
// "%12.12s %4.4u %s.%03d:  " (source base name, line, time, milliseconds)
// followed by the text, appended to the current trace file and closed again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Trace word set by "-t": 0 = no trace; bit values 1, 4, 8, 16 as documented
// where they are tested.
extern std::int16_t ut_TraceWord;
// Memory-trace flag ("-m"), verbose flag ("-x") and the out-of-memory flag.
extern std::int16_t ut_MemTrace;
extern std::int16_t ut_MemTraceVerbose;
extern std::int16_t ut_OutOfMemory;

// Current trace file (kept by the trace-file slots); null or empty = nothing
// is written. The path is copied.
constexpr std::size_t UT_MAX_PATH = 260;
void ut_SetTraceFile(const char* path);
const char* ut_GetTraceFile();

// Appends one formatted line. The source file is shown by its base name, the
// part after the last '\\' or '/'. Called with a null file, line 0 and a null
// format, it deletes the current trace file instead. Failures are silent; a
// link or another account's file at the trace file's name is never written
// (the file is created readable by this account only).
void ut_TracePrintf(const char* file, unsigned line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// True when the value of this INI key or setting is a secret that the trace
// shows only as stars: a name that holds PWD, PASS, KENNW, SECRET, GEHEIM or
// TOKEN, or the base text of the administrator's password (RootBaseText), in
// any case.
bool ut_IsSecretKey(const char* key);
// A secret as the trace shows it: one star per character.
std::string ut_Starred(std::string_view secret);

// True when the caller should write its lines for the given bit value.
inline bool ut_Trace(std::int16_t bit) { return (ut_TraceWord & bit) != 0; }

// Entry line on construction, exit line on destruction, indented by nesting.
class c_FnTrace {
 public:
  c_FnTrace(const char* function, const char* file, unsigned line);
  virtual ~c_FnTrace();
  c_FnTrace(const c_FnTrace&) = delete;
  c_FnTrace& operator=(const c_FnTrace&) = delete;
  // One detail line at the scope's indentation; callers test the trace word.
  virtual void Msg(const char* text);

 private:
  const char* m_pszFunction;
  const char* m_pszFile;
  std::uint16_t m_nLine;
};

// Current nesting of open c_FnTrace scopes (never below 0).
std::int32_t ut_TraceDepth();

// Memory trace: every C-heap block and every announced object is recorded
// with the allocating source file and line while "-m" is on.
void* ut_AddMallocBlock(std::size_t size, const char* file, unsigned line);
void ut_RemoveMallocBlock(void* block);
void* ut_ReallockBlock(void* block, std::size_t size, const char* file, unsigned line);
void* ut_AddNewBlock(void* object, const char* file, unsigned line);
void* ut_RemoveNewBlock(void* object);
void ut_MemTraceInit();
// Writes "KX_MEM.TXT" (one line per record still held) and dissolves the
// record lists. The file goes to the folder given to ut_SetMemReportFolder
// (the temporary folder, set by the path set-up); without one, to the folder
// of the current trace file; without that, to the system's temporary folder.
void ut_MemTraceReport();
// Folder of the memory report, ending in a separator or not; null or empty
// clears it.
void ut_SetMemReportFolder(const char* folder);

// Announces an object made with new; typed so that callers keep their type.
template <class T>
T* ut_New(T* object, const char* file, unsigned line) {
  return static_cast<T*>(ut_AddNewBlock(object, file, line));
}
