#include "base/sb_fileutil.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_paths.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/os/os_process.h"
#include "platform/tools/tl_path.h"
#include "platform/ui/ui_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kListFiles = 16408;
constexpr std::uint16_t kItemCopyEndedEarly = 1;
// Failing blocks in a row after which the copy gives up.
constexpr int kMaxBlockFailures = 3;

void Trace(const char* file, unsigned line, const std::string& text) {
  if (ut_Trace(1)) ut_TracePrintf(file, line, "%s", text.c_str());
}

// The part of a path behind its last separator.
std::string FileNamePart(const std::string& path) {
  std::size_t pos = path.find_last_of("\\/");
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Windows wildcard match: any case; a pattern ending in ".*" also matches the
// name without an extension.
bool Matches(const std::string& pattern, const std::string& name) {
  if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0) {
    std::string stem = pattern.substr(0, pattern.size() - 2);
    return fnmatch(stem.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
  }
  return false;
}

void FindIn(const fs::path& folder, const std::string& pattern, PtrList<String>* list, bool recurse,
            std::set<std::pair<dev_t, ino_t>>* visited) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !visited->insert({st.st_dev, st.st_ino}).second) return;
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Suche in %s", tl_ProgramPath((folder / pattern).string()).GetStr());
  }
  std::error_code ec;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (Matches(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    fs::path full = folder / name;
    if (fs::is_directory(full, ec)) {
      if (recurse) FindIn(full, pattern, list, recurse, visited);
    } else {
      list->Insert(new String(tl_ProgramPath(full.string())));
    }
  }
}

// The folder as a log folder when it exists and a file can be made in it.
bool UsableFolder(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return false;
  std::string probe;
  if (os_CreateTempFile(folder, "kvr", "", &probe) != 0) return false;
  unlink(probe.c_str());
  return true;
}

}  // namespace

std::int32_t IN_CopyOneBlock(OsFile& source, OsFile& target, char* buffer, std::uint16_t blockSize) {
  long read = source.Read(buffer, blockSize);
  if (read < 0) {
    Trace(__FILE__, __LINE__, "error reading source");
    return -1;
  }
  if (read == 0) return 0;
  long written = target.Write(buffer, static_cast<std::size_t>(read));
  if (written <= 0) {
    Trace(__FILE__, __LINE__, "error writing target");
    return -1;
  }
  if (written < read) {
    if (ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "write error: read %ld Bytes, but wrote %ld.", read, written);
    }
    return -1;
  }
  return static_cast<std::int32_t>(read);
}

RC IN_CopyFile(const char* source, const char* target, const Link* progress) {
  const std::string src = source ? source : "";
  const std::string dst = target ? target : "";
  const std::string srcFs = tl_FsName(src);
  const std::string dstFs = tl_FsName(dst);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_CopyFile Entry, %s -> %s", src.c_str(), dst.c_str());
  RC rc = RC_FAIL;
  std::int64_t copied = 0;
  OsFile in, out;
  std::int64_t size = 0;
  if (in.OpenRead(srcFs) != 0) {
    Trace(__FILE__, __LINE__, "error on opening source file.");
  } else if (in.Size(&size) != 0) {
    Trace(__FILE__, __LINE__, "error on fetching source size.");
  } else if (in.Seek(0) != 0) {
    Trace(__FILE__, __LINE__, "error on seeking start of source.");
  } else if (SameFile(srcFs, dstFs) || out.CreateReadWrite(dstFs) != 0) {
    // Truncating the source as its own target would destroy it.
    Trace(__FILE__, __LINE__, "error on creating target file.");
  } else {
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Bytes zum Kopieren: %lld", static_cast<long long>(size));
    std::unique_ptr<char[]> buffer(new char[IN_COPY_BLOCK]);
    int pass = 0;
    int failures = 0;
    while (copied < size) {
      ++pass;
      // Never beyond the size found at the start: a growing source is copied
      // as it was.
      std::int64_t rest = size - copied;
      auto block = static_cast<std::uint16_t>(rest < IN_COPY_BLOCK ? rest : IN_COPY_BLOCK);
      std::int32_t n = IN_CopyOneBlock(in, out, buffer.get(), block);
      if (ut_Trace(8)) ut_TracePrintf(__FILE__, __LINE__, "%d. Durchgang: %d Bytes gelesen", pass, n);
      if (n < 0) {
        // The block is tried again from where the copy stands; a source that
        // keeps failing ends the copy like a source that ended early.
        if (++failures < kMaxBlockFailures && in.Seek(copied) == 0 && out.Seek(copied) == 0) continue;
        n = 0;
      }
      if (n == 0) {
        buffer.reset();
        in.Close();
        out.Close();
        unlink(dstFs.c_str());
        utc_String text;
        text.PrintfRes(kListFiles, kItemCopyEndedEarly, FileNamePart(src).c_str(), src.c_str(), dst.c_str());
        IN_ErrorBox(BOX_OK, text.Std());
        if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_CopyFile Exit, RC=%d", RC_FAIL);
        return RC_FAIL;
      }
      failures = 0;
      copied += n;
      if (ut_Trace(8)) {
        ut_TracePrintf(__FILE__, __LINE__, "%lld) Bytes erfolgreich kopiert", static_cast<long long>(copied));
      }
      if (progress && progress->IsSet()) {
        IN_CopyProgress record{copied, size, String(src)};
        progress->Call(&record);
      }
    }
    if (copied == size) {
      Trace(__FILE__, __LINE__, "   Dateiende erreicht!");
      rc = RC_OK;
    } else {
      Trace(__FILE__, __LINE__, "!!!Kopierfehler aufgetreten!");
    }
    buffer.reset();
    if (out.Sync() != 0) Trace(__FILE__, __LINE__, "Fehler beim Flush der Datei " + dst);
    if (out.Close() != 0) Trace(__FILE__, __LINE__, "Fehler beim Schlie\xDF" "en des Handles f\xFCr Zieldatei " + dst);
  }
  if (in.IsOpen() && in.Close() != 0) {
    Trace(__FILE__, __LINE__, "Fehler beim Schlie\xDF" "en des Handles f\xFCr Quelldatei " + src);
  }
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "%lld Bytes copied.", static_cast<long long>(copied));
    ut_TracePrintf(__FILE__, __LINE__, "IN_CopyFile Exit, RC=%d", rc);
  }
  return rc;
}

double IN_GetDiskFreeSpace(const char* path) {
  const std::string p = path ? path : "";
  double free = os_DiskFreeBytes(tl_FsName(p));
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "IN_GetDiskFreeSpace-32bit, Drive=<%s>, Frei=%.0f", p.c_str(), free);
  }
  return free;
}

void IN_DateTime2SystemTime(const DateTime& dateTime, OsSystemTime* systemTime) {
  if (!systemTime) return;
  systemTime->year = dateTime.GetYear();
  systemTime->month = dateTime.GetMonth();
  systemTime->day = dateTime.GetDay();
  systemTime->dayOfWeek = static_cast<std::uint16_t>((dateTime.GetDayOfWeek() + 8) % 7);
  systemTime->hour = dateTime.GetHour();
  systemTime->minute = dateTime.GetMin();
  systemTime->second = dateTime.GetSec();
  systemTime->milliseconds = 0;
}

bool IN_DateTime2FileTime(const DateTime& dateTime, OsFileTime* fileTime) {
  OsSystemTime st;
  IN_DateTime2SystemTime(dateTime, &st);
  return os_SystemTimeToFileTime(st, fileTime);
}

void IN_FileDateTimeToLocalDateTime(const DateTime& utc, DateTime* local) {
  OsFileTime ft, localFt;
  OsSystemTime st;
  if (!local || !IN_DateTime2FileTime(utc, &ft) || !os_FileTimeToLocalFileTime(ft, &localFt) ||
      !os_FileTimeToSystemTime(localFt, &st)) {
    return;
  }
  *local = DateTime(Date(st.day, st.month, st.year),
                    Time(st.hour, st.minute, st.second, static_cast<std::uint16_t>(st.milliseconds / 10)));
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "UTC=TT.MM.HJJJ=%d.%d.%d %d.%d.%d", utc.GetDay(), utc.GetMonth(),
                   utc.GetYear(), utc.GetHour(), utc.GetMin(), utc.GetSec());
    ut_TracePrintf(__FILE__, __LINE__, "Lokale Zeit=TT.MM.HJJJ=%d.%d.%d %d.%d.%d", local->GetDay(),
                   local->GetMonth(), local->GetYear(), local->GetHour(), local->GetMin(), local->GetSec());
  }
}

RC IN_SetFileModificationDateTime(const char* path, const DateTime& dateTime) {
  OsFileTime ft;
  if (!IN_DateTime2FileTime(dateTime, &ft)) return RC_FAIL;
  bool openFailed = false;
  if (os_SetFileModTime(tl_FsName(path ? path : ""), ft, &openFailed) == 0) return RC_OK;
  return openFailed ? RC_FILEOPEN : RC_FAIL;
}

String IN_GetLogPath() {
  std::string found;
  // "TMP" beside the program's folder (the parent of its folder).
  fs::path program = os_CanonicalPath("/proc/self/exe");
  fs::path installation = program.parent_path().parent_path();
  for (const char* name : {"TMP", "tmp"}) {
    std::error_code ec;
    fs::path candidate = installation / name;
    if (!installation.empty() && fs::is_directory(candidate, ec)) {
      found = candidate.string();
      break;
    }
  }
  if (found.empty()) {
    for (const char* var : {"TEMP", "TMP"}) {
      const char* value = std::getenv(var);
      if (value && *value) found = value;  // TMP, read last, wins; already a file-system name
    }
  }
  if (found.empty()) {
    found = "/tmp";
    std::error_code ec;
    fs::create_directories(found, ec);
  }
  String result;
  if (UsableFolder(found)) {
    if (found.back() != '/') found += '/';
    result = tl_ProgramPath(found);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_GetLogPath: <%s>", result.GetStr());
  return result;
}

RC IN_FileCreateTempFile(const char* extension, String* path) {
  const std::string ext = extension ? extension : "";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "IN_FileCreateTempFile Entry, Extension=%s", ext.c_str());
  if (!path) return RC_OK;
  std::string folder = cv2_sPathTmp.IsEmpty() ? IN_UserTempPath() : tl_FsName(cv2_sPathTmp.View());
  std::error_code ec;
  fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  std::string created;
  RC rc = RC_FAIL;
  if (!ec && os_CreateTempFile(absolute.string(), "cv2", ext.empty() ? "" : "." + tl_FsName(ext), &created) == 0) {
    *path = tl_ProgramPath(created);
    rc = RC_OK;
  }
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "TempFile=%s", rc == RC_OK ? path->GetStr() : "");
    ut_TracePrintf(__FILE__, __LINE__, "IN_FileCreateTempFile Exit, RC=%d", rc);
  }
  return rc;
}

std::uint32_t sb_FindFiles(const char* folder, const char* pattern, PtrList<String>* list, bool recurse) {
  if (!list) return 0;
  if (folder && pattern) {
    std::error_code ec;
    fs::path start = fs::absolute(tl_FsName(folder), ec);
    if (!ec) {
      std::set<std::pair<dev_t, ino_t>> visited;
      FindIn(start.lexically_normal(), tl_FsName(pattern), list, recurse, &visited);
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "sb_FindFiles Exit, %u", list->Count());
  return list->Count();
}

String sb_GetIniFileName() { return cv2_sTbwinIni; }
