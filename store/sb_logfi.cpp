#include "store/sb_logfi.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/os/os_file.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/tools/tl_string.h"
#include "tables/kvrrkvsl.h"
#include "toolkit/in_wait.h"

namespace {

constexpr char kHeadTag[] = "CV2-LogFile";
constexpr std::size_t kPrintfMax = 30000;
constexpr std::size_t kShortTextMax = 3500;

t_LogFile* g_pSysLog = nullptr;

// True (and a trace line) when "-FS" switched logging off.
bool LoggingOff(const char* function) {
  if (cv2_bSysLogOff == 0) return false;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Sys-Logging abgeschaltet", function);
  return true;
}

// Begins a level-3 transaction on the customer database when the caller
// keeps none; -1 when it keeps one or the begin failed.
std::int32_t OwnTransaction(const std::int32_t* taId) {
  std::int32_t ta = -1;
  if (taId == nullptr && sql_UseDb(cv2_lDbIdDisk) == RC_OK && sql_TaStartLevel(&ta, 3) != RC_OK) ta = -1;
  return ta;
}

// Ends an own transaction: commit after success (its failure becomes the
// result), else abort.
RC EndTransaction(std::int32_t ta, RC rc, const char* text) {
  if (ta < 0) return rc;
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  const RC commit = sql_TaCommit(ta, text);
  if (commit != RC_OK) (void)sql_TaAbort(ta);
  return commit;
}

std::vector<std::string> SplitKeepingEmpty(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator, start);
    if (end == std::string_view::npos) {
      if (start < line.size()) fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

struct LimitRow {
  const char* application;
  std::int16_t satzart;  // -1: any
  std::int32_t limit;
  const char* extra;
};

constexpr char kOlderThan400Days[] =
    " AND (KVSL_ZP_ERST + TIMESPAN [DD] (400)) < CURRENTDATE CAST DATETIME [YY:DD]";

constexpr LimitRow kLimits[] = {
    {"FI  ", 1, 1, kOlderThan400Days}, {"FI  ", 2, 100, ""},  {"FI  ", 13, 2000, ""},
    {"FI  ", -1, 2000, ""},            {"BV  ", 1, 100, ""},  {"BV  ", -1, 1000, ""},
    {"UQ  ", 13, 2000, ""},            {"UQ  ", 16, 1, kOlderThan400Days}, {"UQ  ", -1, 2000, ""},
};

}  // namespace

const SysLogLimit IN_SysLogLimit;

std::int32_t SysLogLimit::Find(const char* application, std::int16_t satzart, const char** extra) const {
  *extra = "";
  for (const LimitRow& row : kLimits) {
    if (std::strcmp(row.application, application) == 0 && (row.satzart == satzart || row.satzart == -1)) {
      *extra = row.extra;
      return row.limit;
    }
  }
  return 1000;
}

t_LogFile* IN_OpenLogFile(std::int16_t satzart, const char* az, std::int16_t typ) {
  if (LoggingOff("IN_OpenLogFile")) return nullptr;
  std::string path;
  const std::string folder = cv2_sPathTmp.IsEmpty() ? std::filesystem::temp_directory_path().string() : cv2_sPathTmp.Std();
  if (os_CreateTempFile(folder, "cv2", ".log", &path) != 0) return nullptr;
  path = std::filesystem::absolute(path).string();
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "LogDatei=<%s>", path.c_str());
  std::FILE* stream = std::fopen(path.c_str(), "w");
  if (stream == nullptr) {
    std::filesystem::remove(path);
    return nullptr;
  }
  auto* log = new t_LogFile{};
  log->nPlattform = ProgInfo.nPlattform;
  log->nStation = ProgInfo.nStation;
  std::snprintf(log->szAnwKurz, sizeof log->szAnwKurz, "%s", ProgInfo.szAnwKurz);
  log->nSatzart = satzart;
  log->nBenu = cv2_nCurrentUser;
  if (az != nullptr) {
    std::snprintf(log->szAz, sizeof log->szAz, "%s", az);
    log->nAzInd = 0;
  } else {
    log->nAzInd = -1;
  }
  log->pStream = stream;
  log->sPath = path;
  log->bHeadline = 1;
  log->nTyp = typ;
  return log;
}

RC IN_WriteLogFile(t_LogFile* log, const char* text) {
  if (LoggingOff("IN_WriteLogFile")) return RC_OK;
  if (log == nullptr || text == nullptr || log->pStream == nullptr) return RC_PARAM;
  if (log->bHeadline != 0) {
    std::fprintf(log->pStream, "%s;%u;%u;%s;%u;%u;%s;", kHeadTag, static_cast<unsigned>(static_cast<std::uint16_t>(log->nPlattform)),
                 static_cast<unsigned>(static_cast<std::uint16_t>(log->nStation)), log->szAnwKurz,
                 static_cast<unsigned>(static_cast<std::uint16_t>(log->nSatzart)),
                 static_cast<unsigned>(static_cast<std::uint16_t>(log->nBenu)), log->nAzInd == 0 ? log->szAz : "");
    if (log->nTyp > 0) std::fprintf(log->pStream, "TYP=%d;", log->nTyp);
    std::fputc('\n', log->pStream);
    std::fflush(log->pStream);
    log->bHeadline = 0;
  }
  std::fputs(text, log->pStream);
  std::fflush(log->pStream);
  if (std::ferror(log->pStream) != 0) {
    std::clearerr(log->pStream);
    return RC_FAIL;
  }
  return RC_OK;
}

RC IN_CloseLogFile(t_LogFile* log, const std::int32_t* taId) {
  if (LoggingOff("IN_CloseLogFile")) return RC_OK;
  if (log == nullptr) return RC_PARAM;
  std::unique_ptr<t_LogFile> owned(log);
  if (log->pStream != nullptr) std::fclose(log->pStream);
  log->pStream = nullptr;
  CheckLogLimit(log->szAnwKurz, log->nSatzart, taId);
  return IN_InsertLogFile(log->sPath.c_str(), taId);
}

RC IN_InsertLogFile(const char* path, const std::int32_t* taId) {
  if (LoggingOff("IN_InsertLogFile")) return RC_OK;
  if (path == nullptr) return RC_PARAM;
  const std::filesystem::path oldPath = std::filesystem::absolute(path);
  const std::filesystem::path newPath = std::filesystem::path(oldPath).replace_extension("LSG");
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Rename(%s, %s)", oldPath.c_str(), newPath.c_str());
  std::error_code ec;
  std::filesystem::rename(oldPath, newPath, ec);
  if (ec) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "rename failed");
    return RC_RENAME;
  }

  RC rc = RC_OK;
  std::string line;
  if (std::FILE* in = std::fopen(newPath.c_str(), "r"); in == nullptr) {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "fopen_s(%s) failed", newPath.c_str());
    rc = RC_FILEOPEN;
  } else {
    char buffer[256] = {};
    const bool got = std::fgets(buffer, sizeof buffer, in) != nullptr;
    std::fclose(in);
    if (!got) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "fgets(1st Line) failed");
      rc = RC_NOLINE;
    }
    line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }

  std::vector<std::string> fields;
  if (rc == RC_OK) {
    fields = SplitKeepingEmpty(line, ';');
    if (fields.size() < 6) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Zu wenig Tokens in Headline");
      rc = RC_PARAM;
    } else if (fields[0] != kHeadTag) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Kennzeichen in Headline fehlt");
      rc = RC_PARAM;
    }
  }
  if (rc == RC_NOLINE || rc == RC_PARAM) {
    std::filesystem::remove(newPath, ec);
    return rc;
  }

  if (rc == RC_OK) {
    t_KVRRKVSL r;
    (void)sql_KVRRKVSL_Init(&r);
    r.KVSL_PLATTFORM = static_cast<std::int16_t>(std::atol(fields[1].c_str()));
    r.KVSL_STATION = static_cast<std::int16_t>(std::atol(fields[2].c_str()));
    std::snprintf(r.KVSL_ANW_KURZ, sizeof r.KVSL_ANW_KURZ, "%s", fields[3].c_str());
    r.KVSL_ANW_ART = static_cast<std::int16_t>(std::atol(fields[4].c_str()));
    r.KVSL_BENU = static_cast<std::int16_t>(std::atol(fields[5].c_str()));
    r.KVSL_ST_STATION = 0;
    const std::string az = fields.size() > 6 ? fields[6] : std::string();
    std::snprintf(r.KVSL_AZ, sizeof r.KVSL_AZ, "%s", az.c_str());
    r.KVSL_AZ_ind = az.empty() ? -1 : 0;
    r.KVSL_KVR_STAMM_ind = -1;
    r.KVSL_LNR_TECH_ind = -1;
    r.KVSL_LNR_DATEN_ind = -1;
    r.KVSL_DATEN_KURZ_ind = -1;
    const std::string file = newPath.string();
    std::memset(&r.KVSL_DATEN, 0, sizeof r.KVSL_DATEN);
    r.KVSL_DATEN.mode = BLOB_FILE;
    r.KVSL_DATEN.fileName = file.c_str();
    r.KVSL_DATEN_ind = 0;
    r.KVSL_KB_KUERZEL[0] = '\0';
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "Plattform  =<%d>", r.KVSL_PLATTFORM);
      ut_TracePrintf(__FILE__, __LINE__, "Station    =<%d>", r.KVSL_STATION);
      ut_TracePrintf(__FILE__, __LINE__, "Application=<%s>", r.KVSL_ANW_KURZ);
      ut_TracePrintf(__FILE__, __LINE__, "Satzart    =<%d>", r.KVSL_ANW_ART);
      ut_TracePrintf(__FILE__, __LINE__, "Benutzer   =<%d>", r.KVSL_BENU);
      ut_TracePrintf(__FILE__, __LINE__, "AZ         =<%s>", r.KVSL_AZ);
    }
    const std::int32_t ta = OwnTransaction(taId);
    rc = sql_KVRRKVSL_Insert(cv2_lDbIdDisk, &r);
    if (rc != RC_OK && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sql_KVRRKVSL_Insert failed %d", rc);
    rc = EndTransaction(ta, rc, "IN_InsertLogFile()");
    if (rc == RC_OK) std::filesystem::remove(newPath, ec);
  }
  if (rc != RC_OK) std::filesystem::rename(newPath, oldPath, ec);
  return rc;
}

void CheckLogLimit(const char* application, std::int16_t satzart, const std::int32_t* taId) {
  if (application == nullptr) return;
  const char* extra = "";
  const std::int32_t limit = IN_SysLogLimit.Find(application, satzart, &extra);
  const std::string condition = " WHERE KVSL_ANW_KURZ = " + sql_Quote(application) +
                                " AND KVSL_ANW_ART=" + std::to_string(satzart) + extra;
  const std::int32_t ta = OwnTransaction(taId);
  const std::int32_t count = sql_CountSysLog(application, satzart, 0);
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "CheckLogLimit COUNT(KVSL) = %d, App = %s, Satzart = %d", static_cast<int>(count),
                   application, satzart);
  if (count < limit) {
    if (ta >= 0) (void)sql_TaAbort(ta);
    return;
  }
  InAutoWait wait;
  const std::int32_t keep = limit - limit * 5 / 100;
  if (satzart == 16 || satzart == 1)
    (void)sql_KVRRKVSL_CDelete(cv2_lDbIdDisk, condition.c_str());
  else
    (void)sql_DeleteOldSysLog(keep, condition.c_str());
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "CheckLogLimit %d Eintr\xE4ge f\xFCr App <%s> gel\xF6scht.",
                   static_cast<int>(count - keep), application);
  (void)EndTransaction(ta, RC_OK, "CheckLogLimit");
}

RC IN_WriteLog(const char* text, std::int16_t satzart, const char* az, std::int8_t station) {
  if (LoggingOff("IN_WriteLog")) return RC_OK;
  if (text == nullptr) return RC_PARAM;
  CheckLogLimit(ProgInfo.szAnwKurz, satzart, nullptr);
  t_KVRRKVSL r;
  (void)sql_KVRRKVSL_Init(&r);
  r.KVSL_BENU = cv2_nCurrentUser;
  r.KVSL_PLATTFORM = ProgInfo.nPlattform;
  r.KVSL_STATION = ProgInfo.nStation;
  std::snprintf(r.KVSL_ANW_KURZ, sizeof r.KVSL_ANW_KURZ, "%s", ProgInfo.szAnwKurz);
  std::snprintf(r.KVSL_DATEN_KURZ, kShortTextMax + 1, "%s", text);
  r.KVSL_DATEN_KURZ_ind = 0;
  r.KVSL_ANW_ART = satzart;
  r.KVSL_DATEN_ind = -1;
  const bool hasAz = az != nullptr && az[0] != '\0';
  std::snprintf(r.KVSL_AZ, sizeof r.KVSL_AZ, "%s", hasAz ? az : "");
  r.KVSL_AZ_ind = hasAz ? 0 : -1;
  r.KVSL_KVR_STAMM_ind = -1;
  r.KVSL_LNR_TECH_ind = -1;
  r.KVSL_LNR_DATEN_ind = -1;
  r.KVSL_ST_STATION = station;
  r.KVSL_KB_KUERZEL[0] = '\0';
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = sql_KVRRKVSL_Insert(cv2_lDbIdDisk, &r);
  return EndTransaction(ta, rc, "IN_WriteLog()");
}

RC IN_OpenSysLog(std::int16_t satzart, const char* az, const Link& link, const std::int32_t* taId,
                 std::int16_t typ) {
  if (LoggingOff("IN_OpenSysLog")) return RC_OK;
  (void)IN_CloseSysLog(taId);
  IN_SysLogLineLink = link;
  g_pSysLog = IN_OpenLogFile(satzart, az, typ);
  return g_pSysLog != nullptr ? RC_OK : RC_FILEOPEN;
}

RC IN_CloseSysLog(const std::int32_t* taId) {
  if (LoggingOff("IN_CloseSysLog")) return RC_OK;
  if (g_pSysLog == nullptr) return RC_OK;
  t_LogFile* log = g_pSysLog;
  g_pSysLog = nullptr;
  const RC rc = IN_CloseLogFile(log, taId);
  if (rc != RC_OK && ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_CloseSysLog: RC=%d", rc);
  return rc;
}

// Formats the resource text and "\n" into text: the count, or -1 when cut
// (the text then ends in "[...]").
static int FormatRes(std::uint16_t list, std::uint16_t item, std::va_list args, std::string* text) {
  const std::string format = res_String(list, item) + "\n";
  std::vector<char> buffer(kPrintfMax, '\0');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::vsnprintf(buffer.data(), kPrintfMax, format.c_str(), args);
#pragma GCC diagnostic pop
  int result = n;
  if (n < 0 || static_cast<std::size_t>(n) >= kPrintfMax - 1) {
    // All 29,999 characters used: the end is marked.
    std::memcpy(buffer.data() + kPrintfMax - 6, "[...]", 5);
    result = n < 0 || static_cast<std::size_t>(n) >= kPrintfMax ? -1 : n;
  }
  text->assign(buffer.data());
  return result;
}

int IN_vprintf(std::uint16_t list, std::uint16_t item, std::int16_t copy, std::va_list args) {
  if (LoggingOff("IN_vprintf")) return 0;
  if (g_pSysLog == nullptr) return -1;
  std::string text;
  const int result = FormatRes(list, item, args, &text);
  (void)IN_WriteLogFile(g_pSysLog, text.c_str());
  if (copy != 0) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      String line(text.substr(start, end - start));
      (void)IN_SysLogLineLink.Call(&line);
      start = end + 1;
    }
  }
  return result;
}

int IN_printf(std::uint16_t list, std::uint16_t item, std::int16_t copy, ...) {
  std::va_list args;
  va_start(args, copy);
  const int result = IN_vprintf(list, item, copy, args);
  va_end(args);
  return result;
}

RC IN_VSysLog(const char* az, std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
              const std::int32_t* taId, std::va_list args) {
  if (LoggingOff("IN_SysLog")) return RC_OK;
  const RC rc = IN_OpenSysLog(satzart, az, link != nullptr ? *link : cv2_EmptyLink, taId, 0);
  if (rc != RC_OK) {
    if (ut_Trace(1)) {
      std::string text;
      (void)FormatRes(list, item, args, &text);
      ut_TracePrintf(__FILE__, __LINE__, "Folgende Syslog-Meldung konnte nicht geschrieben werden: %s", text.c_str());
    }
    return rc;
  }
  (void)IN_vprintf(list, item, 0, args);
  return IN_CloseSysLog(taId);
}

RC IN_SysLog(const char* az, std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
             const std::int32_t* taId, ...) {
  std::va_list args;
  va_start(args, taId);
  const RC rc = IN_VSysLog(az, satzart, list, item, link, taId, args);
  va_end(args);
  return rc;
}

RC IN_SysLogNoAz(std::int16_t satzart, std::uint16_t list, std::uint16_t item, const Link* link,
                 const std::int32_t* taId, ...) {
  std::va_list args;
  va_start(args, taId);
  const RC rc = IN_VSysLog("", satzart, list, item, link, taId, args);
  va_end(args);
  return rc;
}
