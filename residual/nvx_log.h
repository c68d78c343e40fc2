// The run log of the residual-value library: one library-wide writer that
// appends one line per call to the trace file the caller named, and the
// library-wide count of live run objects written with the creation lines.
//
// Off until Open names a file; a line is one open-append-close, so the log is
// whole up to its last line even when the caller's process ends abruptly.
#pragma once

#include <string>

namespace nvx {

class CNvxLog {
 public:
  // Switches the log on with the given file (appended to, never emptied);
  // a null name does nothing. The prefix is the library file's name without
  // its folder and extension.
  static void Open(const char* file);
  static void Enable(bool on);
  static void SetTimestamp(bool on);
  static void SetPrefix(bool on);
  // 1 when a line was written or the log is switched off; 0 when there is no
  // file name, the format is null or the file cannot be opened. A line is cut
  // to 2999 characters.
  static int Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static const std::string& FileName();
};

// Live objects of the run (copies, parser, vehicle, status, matrix, engine,
// forecasts, curves, row blocks); 0 after DllNvxFreeMem unless something leaked.
extern int SpeicherKontrollZaehler;

// Writes "<text>Speicherkontrollzähler: <counter>".
void LogCounter(const char* text);

// The library's scope trace: entry and exit lines "<file> (<line>): <indent>>> <name>"
// and "... << <name>", indented by three blanks per nesting level.
class c_FnTrace {
 public:
  c_FnTrace(const char* function, const char* file, int line);
  ~c_FnTrace();
  void Msg(const char* text) const;
  c_FnTrace(const c_FnTrace&) = delete;
  c_FnTrace& operator=(const c_FnTrace&) = delete;

 private:
  const char* function_;
  const char* file_;
  int line_;
};

}  // namespace nvx
