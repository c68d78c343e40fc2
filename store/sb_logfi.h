// The system log: log files in the temporary folder that are stored, when
// closed, as one blob row each in table KVRRKVSL, short rows written
// directly, the limit check that purges old rows before each row is stored,
// and the current system log that IN_printf writes into.
//
// A log file "cv2*.log" goes: open (headline pending until the first text),
// closed, renamed to ".LSG" while it is stored, then deleted after its row
// is committed, deleted without a row (empty file, bad headline), or given
// its ".log" name back when it could not be stored. Its headline is
// "CV2-LogFile;<platform>;<station>;<application>;<record type>;<user>;
// <case number>;[TYP=<n>;]".
//
// Every statement runs on the customer database (cv2_lDbIdDisk). A
// transaction pointer is null (the operation begins and ends level-3
// transactions of its own) or points to the caller's open transaction id.
// With "-FS" (cv2_bSysLogOff) every operation returns at once with 0 (or no
// log file) and writes nothing.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"

struct t_LogFile {
  std::int16_t nPlattform;
  std::int16_t nStation;
  char szAnwKurz[5];
  std::int16_t nSatzart;   // record type
  std::int16_t nBenu;      // user number
  char szAz[13];           // case number
  std::int16_t nAzInd;     // -1: no case number
  std::FILE* pStream;
  std::string sPath;
  std::int16_t bHeadline;  // headline still to be written
  std::int16_t nTyp;       // TYP value; written when above 0
};

// A new log file, or null when logging is off or the file cannot be made.
t_LogFile* IN_OpenLogFile(std::int16_t satzart, const char* az, std::int16_t typ);
// Writes the pending headline, then the text. 0; 3 when the stream reports
// an error; RC_PARAM for a missing handle or text.
RC IN_WriteLogFile(t_LogFile* log, const char* text);
// Closes the file, runs the limit check, stores the file and destroys the
// handle. The result of IN_InsertLogFile; RC_PARAM without a handle.
RC IN_CloseLogFile(t_LogFile* log, const std::int32_t* taId);
// Stores a closed log file as a row and deletes it: 0, RC_RENAME (not
// renamed), RC_FILEOPEN (cannot be read), RC_NOLINE (empty file, deleted),
// RC_PARAM (bad headline, deleted) or the insert's or commit's code.
RC IN_InsertLogFile(const char* path, const std::int32_t* taId);
// Purges the oldest rows of the application and record type when its limit
// is reached. Failures of count and purge are not reported.
void CheckLogLimit(const char* application, std::int16_t satzart, const std::int32_t* taId);

// The limit table: the first row of the application whose record type
// equals the given one or is -1 decides; unlisted applications have 1,000.
class SysLogLimit {
 public:
  virtual ~SysLogLimit() = default;
  // The limit; *extra receives the row's extra condition ("" for none).
  std::int32_t Find(const char* application, std::int16_t satzart, const char** extra) const;
};
extern const SysLogLimit IN_SysLogLimit;

// One short row in a transaction of its own. The insert's code; RC_PARAM
// without a text.
RC IN_WriteLog(const char* text, std::int16_t satzart, const char* az, std::int8_t station);

// Stores the current log if any, keeps the link and opens a new current log
// file. 0, or RC_FILEOPEN when no file could be made.
RC IN_OpenSysLog(std::int16_t satzart, const char* az, const Link& link, const std::int32_t* taId,
                 std::int16_t typ);
// Closes and stores the current log, if any: 0, or the code of storing it.
RC IN_CloseSysLog(const std::int32_t* taId);
// Formats the resource text (list, item) and "\n" with the arguments into the
// current log (at most 29,999 characters; a cut text ends in "[...]").
// copy != 0 hands each line (a String*) to IN_SysLogLineLink. The number of
// characters, or -1 when no log is current or the text was cut.
int IN_printf(std::uint16_t list, std::uint16_t item, std::int16_t copy, ...);
int IN_vprintf(std::uint16_t list, std::uint16_t item, std::int16_t copy, std::va_list args);
// One complete log file with the formatted text: the opening's code when it
// fails, else the code of storing the file.
RC IN_SysLog(const char* az, std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
             const std::int32_t* taId, ...);
RC IN_SysLogNoAz(std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
                 const std::int32_t* taId, ...);
RC IN_VSysLog(const char* az, std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
              const std::int32_t* taId, std::va_list args);
