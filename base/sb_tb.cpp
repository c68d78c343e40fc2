// Connection start-up: the database list, the phased open and close of the
// customer and the reference database and the reference data release.
//
// What always holds: cv2_lDbIdDisk and cv2_lDbIdCd1 are -1 exactly while
// their database is not open through this module, so IN_InitTB does nothing
// for an open database and IN_ExitTB nothing for a closed one. A connection
// name is handed to the client together with its location (IN_DbLocation)
// right before it is opened; nothing else decides which file or server a
// name means.
#include "base/sb_tb.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "base/cv2_globals.h"
#include "base/in_errorbox.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/os/os_ini.h"
#include "platform/sql/sql_client.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"

t_CdRelease cv2_CdRelease{};

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kMsgList = 16401;
constexpr std::uint16_t kMsgNoFolder = 1;
constexpr std::uint16_t kMsgCdNotType3 = 3;
constexpr std::uint16_t kMsgCdConf = 4;
constexpr std::uint16_t kMsgCdFile = 5;
constexpr std::uint16_t kMsgCdOpen = 6;
constexpr std::uint16_t kMsgDiskNotType1 = 13;
constexpr std::uint16_t kMsgDiskOpen = 14;
constexpr std::uint16_t kMsgDiskNotListed = 20;
constexpr char kDbList[] = "dblist.ini";
constexpr char kDbConf[] = "dbconf.ini";
constexpr char kDbFileExtension[] = ".db";

IN_CdReleaseReader g_releaseReader = nullptr;
bool g_releaseReported = false;

void Trace(const char* function, const std::string& text) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s %s", function, text.c_str());
}

void TraceExit(const char* function, const char* separator, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit%snRC=%d", function, separator, static_cast<int>(rc));
}

void Step(const Link& link, std::intptr_t step) { (void)link.Call(reinterpret_cast<void*>(step)); }

std::string Absolute(const fs::path& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  return (ec ? path : abs).lexically_normal().string();
}

// A path of the configuration: relative ones count from the given folder.
std::string AbsoluteIn(const fs::path& folder, const std::string& path) {
  const fs::path p(path);
  return Absolute(p.is_absolute() ? p : folder / p);
}

std::string Join(const std::string& folder, const char* name) { return (fs::path(folder) / name).string(); }

// Up to three characters of a code, blanks as underscores.
std::string CodePart(const char* code) {
  std::string part(code, ::strnlen(code, 3));
  std::replace(part.begin(), part.end(), ' ', '_');
  return part;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The type of a database by the name of its list section.
std::string TypeOfSection(const std::string& section) {
  if (Contains(section, "DISK")) return "1";
  if (Contains(section, "C1")) return "3";
  return "2";
}

// Where the dbconf.ini of a listed path lies: a path that names another host
// before its own path ("server:/data/db") is taken on this machine from its
// first folder separator on; any other path is used as it is.
std::string DbConfOfListedPath(const std::string& path) {
  const std::size_t colon = path.find(':');
  std::string local = path;
  if (colon != std::string::npos) {
    const std::size_t separator = path.find_first_of("/\\", colon);
    local = separator == std::string::npos ? std::string() : path.substr(separator);
  }
  return Absolute(fs::path(local) / kDbConf);
}

// Cluster numbers below count that have a section of their own, highest
// first ("cluster_<n>" as the key is written, without leading zeros).
std::vector<long> ClusterSections(const std::string& dbconf, long count) {
  std::vector<char> names(65536);
  os_GetPrivateProfileString(nullptr, nullptr, "", names.data(), static_cast<std::uint32_t>(names.size()),
                             dbconf.c_str());
  std::vector<long> clusters;
  for (const char* p = names.data(); *p != '\0'; p += std::strlen(p) + 1) {
    std::string name(p);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.rfind("cluster_", 0) != 0) continue;
    const std::string digits = name.substr(8);
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0'))
      continue;
    const long n = std::stol(digits);
    if (n < count && std::find(clusters.begin(), clusters.end(), n) == clusters.end()) clusters.push_back(n);
  }
  std::sort(clusters.rbegin(), clusters.rend());
  return clusters;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Reads the release of the open reference database into cv2_CdRelease.
void ReadCdRelease() {
  std::int32_t taId = -1;
  if (sql_TaStartLevel(&taId, 1) != RC_OK) return;
  std::string condition = "WHERE XLCD_LKZ = ";
  sql_AppendQuoted(condition, std::string(cv2_szCdbCountry, ::strnlen(cv2_szCdbCountry, 3)));
  condition += " AND XLCD_SPR = ";
  sql_AppendQuoted(condition, std::string(cv2_szCdbLanguage, ::strnlen(cv2_szCdbLanguage, 3)));
  t_CdRelease release{};
  const RC rc = g_releaseReader != nullptr ? g_releaseReader(cv2_lDbIdCd1, condition.c_str(), &release)
                                           : ut_NotWired("IN_ReadCdRelease", &g_releaseReported);
  if (rc == RC_OK) cv2_CdRelease = release;
  (void)sql_TaAbort(taId);
}

}  // namespace

String IN_Name_DISK(std::int16_t bare) {
  std::string name = CodePart(cv2_szKdbCountry) + "DISK";
  if (bare == 0 && cv2_sDiskHost.Len() > 0) name += "@" + cv2_sDiskHost.Std();
  return String(name.c_str());
}

String IN_Name_CD1(std::int16_t bare) {
  std::string name = CodePart(cv2_szCdbCountry) + CodePart(cv2_szCdbLanguage) + "C1";
  if (bare == 0 && cv2_sCdHost.Len() > 0) name += "@" + cv2_sCdHost.Std();
  return String(name.c_str());
}

namespace {

// A value of a PostgreSQL connection text: quoted when it is empty or holds a
// blank, a quote or a backslash, so that an INI value cannot add keywords.
std::string ConnValue(const std::string& value) {
  if (!value.empty() && value.find_first_of(" '\\\t") == std::string::npos) return value;
  std::string quoted = "'";
  for (char c : value) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

std::string IN_DbLocation(const std::string& name, const t_DbListEntry& entry, const std::string& romFile) {
  const std::size_t at = name.find('@');
  if (at != std::string::npos) {
    const std::string ini = cv2_sIniFile.Std();
    std::string port, user, dbName = name.substr(0, at);
    // The connection names tell the two databases apart, as the list does.
    const bool reference = dbName.find("DISK") == std::string::npos && dbName.find("C1") != std::string::npos;
    IN_GetPrivateProfileString("DATABASE", "Port", port, ini.c_str());
    IN_GetPrivateProfileString("DATABASE", "User", user, ini.c_str());
    IN_GetPrivateProfileString("DATABASE", reference ? "ReferenceDb" : "CustomerDb", dbName, ini.c_str());
    std::string location = "postgresql:host=" + ConnValue(name.substr(at + 1));
    if (!port.empty()) location += " port=" + ConnValue(port);
    location += " dbname=" + ConnValue(dbName);
    if (!user.empty()) location += " user=" + ConnValue(user);
    return location;
  }
  if (entry.type == "3") return "sqlite:" + romFile;
  return "sqlite:" + Absolute(fs::path(entry.path) / (name + kDbFileExtension));
}

RC IN_CheckKVRCV2_INI(const std::uint8_t* showBox) {
  static const char kFn[] = "IN_CheckKVRCV2_INI";
  std::string folder;
  IN_GetPrivateProfileString("TBWIN", "TRANSBASE", folder, cv2_sIniFile.GetStr());
  if (folder.empty()) {
    if (showBox != nullptr && *showBox != 0) IN_ErrorBox(BOX_OK, kMsgList, kMsgNoFolder);
    return RC_FAIL;
  }
  if (::chdir(folder.c_str()) == 0)
    Trace(kFn, "Wechsle ins Verzeichnis: <" + folder + " >");
  else
    Trace(kFn, "Verzeichnis-Wechsel fehlgeschlagen : <" + folder + " >");
  return RC_OK;
}

RC IN_GetDBList(std::string* path) {
  static const char kFn[] = "IN_GetDBList";
  std::string folder;
  IN_GetPrivateProfileString("TBWIN", "TRANSBASE", folder, cv2_sIniFile.GetStr());
  RC rc = RC_OK;
  if (folder.empty()) {
    Trace(kFn, "Transbase-Verzeichnis nicht gefunden");
    rc = RC_FAIL;
  }
  *path = Join(folder, kDbList);
  Trace(kFn, "dblist=" + Absolute(*path));
  return rc;
}

std::string ReadValueFromDblist(const String& section, const String& key, const String& file) {
  std::string value;
  if (os_IniLookup(file.Std(), section.GetStr(), key.GetStr(), &value) != 0) value.clear();
  return value;
}

RC IN_ReadDBList(const char* name, t_DbListEntry* entry, bool showError) {
  static const char kFn[] = "IN_ReadDBList";
  if (name == nullptr || entry == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  Trace(kFn, std::string("Entry id=<") + name + ">");
  *entry = t_DbListEntry{};
  std::string list;
  if (IN_GetDBList(&list) != RC_OK || !IsFile(list)) {
    TraceExit(kFn, " ", RC_NOROW);
    return RC_NOROW;
  }
  list = Absolute(list);
  RC rc = RC_FAIL;

  const std::string section = ReadValueFromDblist("databases", name, list.c_str());
  std::string path;
  std::string host;
  if (!section.empty()) path = ReadValueFromDblist(section.c_str(), "dbpath", list.c_str());
  if (!path.empty()) host = ReadValueFromDblist(section.c_str(), "dbhost", list.c_str());
  if (!host.empty()) {
    entry->path = AbsoluteIn(fs::path(list).parent_path(), path);
    entry->host = host;
    entry->type = TypeOfSection(section);
    const std::string dbconf = DbConfOfListedPath(entry->path);
    entry->kernelMin = ReadValueFromDblist("Multiplexing", "Min", dbconf.c_str());
    entry->kernelMax = ReadValueFromDblist("Multiplexing", "Max", dbconf.c_str());
    rc = RC_OK;
    Trace(kFn, "N_TBPATH = " + dbconf);
    Trace(kFn, std::string("TBID   = ") + name);
    Trace(kFn, "TBPATH = " + entry->path);
    Trace(kFn, "TBHOST = " + entry->host);
    Trace(kFn, "TBTYPE = " + entry->type);
    Trace(kFn, "KERNELMIN = " + (entry->kernelMin.empty() ? std::string("<NULL>") : entry->kernelMin));
    Trace(kFn, "KERNELMAX = " + (entry->kernelMax.empty() ? std::string("<NULL>") : entry->kernelMax));
  } else if (Contains(name, "C1")) {
    Trace(kFn, "CD-DB nicht gefunden, Datenbank getrennt!");
  } else if (showError) {
    Trace(kFn, " Fehler=" + res_String(kMsgList, kMsgDiskNotListed));
    if (!cv2_bAutoUpdate) IN_ErrorBox(BOX_OK, kMsgList, kMsgDiskNotListed);
  }
  TraceExit(kFn, " ", rc);
  return rc;
}

RC IN_GetRomPath(const std::string& dbPath, std::vector<std::string>* files, std::string* volumeId) {
  static const char kFn[] = "IN_GetRomPath";
  if (files == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_PARAM;
  }
  Trace(kFn, "Entry");
  Trace(kFn, "Path  =<" + dbPath + ">");
  files->clear();
  const std::string dbconf = Absolute(fs::path(dbPath) / kDbConf);
  Trace(kFn, "dbconf.ini=<" + dbconf + ">");
  RC rc = RC_OK;

  std::string value;
  if (os_IniLookup(dbconf, "db", "disk#", &value) != 0 || std::atol(value.c_str()) < 1) rc = RC_FILEOPEN;
  if (os_IniLookup(dbconf, "db", "comp#", &value) != 0) rc = RC_FILEOPEN;
  if (os_IniLookup(dbconf, "db", "volid", &value) != 0) {
    rc = RC_FILEOPEN;
  } else {
    if (volumeId != nullptr) *volumeId = value;
    Trace(kFn, "romid=<" + value + ">");
  }
  if (os_IniLookup(dbconf, "db", "clu#", &value) != 0) {
    rc = RC_NOCLUSTERS;
  } else {
    for (long cluster : ClusterSections(dbconf, std::atol(value.c_str()))) {
      std::string file;
      const std::string section = "cluster_" + std::to_string(cluster);
      if (os_IniLookup(dbconf, section.c_str(), "file", &file) != 0) continue;
      files->push_back(AbsoluteIn(fs::path(dbconf).parent_path(), file));
      Trace(kFn, "ROMPATH=" + files->back());
      rc = RC_OK;
    }
  }
  TraceExit(kFn, " ", rc);
  return rc;
}

RC IN_InitDisk(const Link& link) {
  static const char kFn[] = "IN_InitDisk";
  cv2_lDbIdDisk = -1;
  Step(link, 1);
  RC rc = RC_OK;
  const std::string name = IN_Name_DISK(0).Std();
  t_DbListEntry entry;
  if (cv2_sDiskHost.Len() == 0) {
    rc = IN_ReadDBList(name.c_str(), &entry, true);
    if (rc == RC_OK && entry.type != "1") {
      IN_ErrorBox(BOX_OK, kMsgList, kMsgDiskNotType1);
      rc = RC_FAIL;
    }
  }
  if (rc == RC_OK) {
    Step(link, 2);
    sqlc_SetDatabaseLocation(name, IN_DbLocation(name, entry, ""));
    cv2_lDbIdDisk = sql_Open(name.c_str(), cv2_sDbText1.GetStr(), cv2_sDbText4.GetStr());
    if (cv2_lDbIdDisk < 0) {
      IN_ErrorBox(BOX_OK, kMsgList, kMsgDiskOpen);
      rc = RC_FAIL;
    }
  }
  TraceExit(kFn, ", ", rc);
  return rc;
}

RC IN_InitCD1(const Link& link) {
  static const char kFn[] = "IN_InitCD1";
  cv2_lDbIdCd1 = -1;
  Step(link, 3);
  RC rc = RC_OK;
  const std::string name = IN_Name_CD1(0).Std();
  t_DbListEntry entry;
  std::string romFile;
  // The host tested is the customer database's: both are the same after the
  // base initialisation.
  if (cv2_sDiskHost.Len() == 0) {
    rc = IN_ReadDBList(name.c_str(), &entry, true);
    if (rc == RC_OK && entry.type != "3") {
      IN_ErrorBox(BOX_OK, kMsgList, kMsgCdNotType3);
      rc = RC_FAIL;
    } else if (rc == RC_OK) {
      Step(link, 4);
      std::vector<std::string> files;
      rc = IN_GetRomPath(entry.path, &files, nullptr);
      if (rc != RC_OK) {
        IN_ErrorBox(BOX_OK, kMsgList, kMsgCdConf);
      } else if (files.empty() || !IsFile(files.front())) {
        // No file named at all counts as a missing first file.
        const std::string missing = files.empty() ? Absolute(fs::path(entry.path) / kDbConf) : files.front();
        utc_String text;
        text.PrintfRes(kMsgList, kMsgCdFile, missing.c_str());
        IN_ErrorBox(BOX_OK, text.Std());
        rc = RC_FAIL;
      } else {
        romFile = std::move(files.front());
      }
    }
  }
  if (rc == RC_OK) {
    Step(link, 6);
    // The reference data are only read, and may lie on a write-protected medium.
    sqlc_SetDatabaseLocation(name, IN_DbLocation(name, entry, romFile) + "?mode=ro");
    const std::int16_t quiet = ut_QuietFlag;
    ut_QuietFlag = 1;
    std::int32_t id = sql_Open(name.c_str(), cv2_sDbText1.GetStr(), cv2_sDbText2.GetStr());
    if (id < 0) {
      id = sql_Open(name.c_str(), cv2_sDbText1.GetStr(), cv2_sDbText3.GetStr());
      if (id >= 0) cv2_sDbText2 = cv2_sDbText3;
    }
    ut_QuietFlag = quiet;
    cv2_lDbIdCd1 = id;
    if (id < 0) {
      IN_ErrorBox(BOX_OK, kMsgList, kMsgCdOpen);
      rc = RC_FAIL;
    } else {
      ReadCdRelease();
    }
  }
  TraceExit(kFn, ", ", rc);
  return rc;
}

RC IN_InitTB(const Link& link, std::uint8_t disk, std::uint8_t cd) {
  static const char kFn[] = "IN_InitTB";
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "%s Entry D=%d C1=%d", kFn, disk != 0 ? 1 : 0, cd != 0 ? 1 : 0);
  const std::uint8_t showBox = 1;
  RC rc = RC_OK;
  if (disk != 0 && cv2_lDbIdDisk < 0) {
    rc = IN_CheckKVRCV2_INI(&showBox);
    if (rc == RC_OK) rc = IN_InitDisk(link);
  }
  if (rc == RC_OK && cd != 0 && cv2_lDbIdCd1 < 0) {
    rc = IN_CheckKVRCV2_INI(&showBox);
    if (rc == RC_OK) rc = IN_InitCD1(link);
  }
  TraceExit(kFn, ", ", rc);
  return rc;
}

RC IN_ExitTB(std::uint8_t disk, std::uint8_t cd) {
  static const char kFn[] = "IN_ExitTB";
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "%s Entry D=%d C1=%d", kFn, disk != 0 ? 1 : 0, cd != 0 ? 1 : 0);
  if (disk != 0 && cv2_lDbIdDisk >= 0 && sql_Close(cv2_lDbIdDisk) == RC_OK) cv2_lDbIdDisk = -1;
  if (cd != 0 && cv2_lDbIdCd1 >= 0 && sql_Close(cv2_lDbIdCd1) == RC_OK) cv2_lDbIdCd1 = -1;
  TraceExit(kFn, ", ", RC_OK);
  return RC_OK;
}

std::int32_t IN_SqlSecureOpen(String name, String user, String password) {
  static const char kFn[] = "IN_SqlSecureOpen";
  Trace(kFn, "Entry, DB-Name = " + name.Std());
  RC rc = RC_OK;
  t_DbListEntry entry;
  std::string romFile;
  if (name.Search('@') == STRING_NOTFOUND) {
    rc = IN_ReadDBList(name.GetStr(), &entry, false);
    if (rc == RC_OK) {
      std::error_code ec;
      const fs::path dbconf = fs::path(entry.path) / kDbConf;
      if (!fs::is_regular_file(dbconf, ec) || fs::file_size(dbconf, ec) == 0) rc = RC_FAIL;
    }
    if (rc == RC_OK && entry.type == "3") {
      std::vector<std::string> files;
      if (IN_GetRomPath(entry.path, &files, nullptr) != RC_OK || files.empty()) rc = RC_FAIL;
      else romFile = files.front();
    }
  }
  std::int32_t id = -1;
  if (rc == RC_OK) {
    sqlc_SetDatabaseLocation(name.Std(), IN_DbLocation(name.Std(), entry, romFile));
    id = sql_Open(name.GetStr(), user.GetStr(), password.GetStr());
  }
  TraceExit(kFn, " ", rc);
  Trace(kFn, "DbId = " + std::to_string(id));
  return id;
}

RC IN_DelDBList(const char* name) {
  static const char kFn[] = "IN_DelDBList";
  if (name == nullptr) {
    UT_PARAMETER_ERROR(kFn);
    return RC_OK;
  }
  std::string list;
  if (IN_GetDBList(&list) != RC_OK) return RC_OK;
  list = Absolute(list);
  const std::string section = ReadValueFromDblist("databases", name, list.c_str());
  if (section.empty()) return RC_OK;
  Trace(kFn, std::string("<") + name + " in " + list + " loeschen.>");
  (void)IN_WritePrivateProfileString("databases", name, "", list.c_str());
  for (const char* key : {"dbpath", "dbhost", "dbident", "booted", "modified"})
    (void)IN_WritePrivateProfileString(section.c_str(), key, "", list.c_str());
  return RC_OK;
}

RC IN_GetFDB(std::string* path) {
  static const char kFn[] = "IN_GetFDB";
  Trace(kFn, "Entry");
  const RC rc = IN_GetDBList(path);
  TraceExit(kFn, " ", rc);
  return rc;
}

RC IN_ReadFDB(const char* name, t_DbListEntry* entry, bool showError) {
  static const char kFn[] = "IN_ReadFDB";
  Trace(kFn, "Entry");
  const RC rc = IN_ReadDBList(name, entry, showError);
  TraceExit(kFn, " ", rc);
  return rc;
}

RC IN_DelFDB(const char* name) {
  static const char kFn[] = "IN_DelFDB";
  Trace(kFn, "Entry");
  const RC rc = IN_DelDBList(name);
  TraceExit(kFn, " ", rc);
  return rc;
}

void IN_WireCdReleaseReader(IN_CdReleaseReader reader) { g_releaseReader = reader; }
