#include "store/sb_mfs.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_sql.h"
#include "base/ut_error.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/os/os_file.h"
#include "store/applparm.h"
#include "store/kvrzip.h"
#include "store/sb_logfi.h"
#include "tables/kvrrkbbz.h"
#include "tables/kvrrkbkb.h"
#include "tables/kvrrkbkz.h"
#include "tables/kvrrktpa.h"
#include "tables/kvrrkvkp.h"

std::int32_t gTaId = -1;
std::int16_t gTaCount = 0;

namespace {

namespace fs = std::filesystem;

constexpr char kApplication[] = "MFIL";
constexpr std::size_t kDataMax = 3700;
constexpr char kRepairInfo[] = "RepairInfo";
constexpr char kSectionStart[] = "KVRRKBKB-START";
constexpr char kSectionEnd[] = "KVRRKBKB-END";
// A record longer than this is no record of the backed-up tables.
constexpr std::uint32_t kRecordMax = 1u << 20;
// The installation default of the archive password (three letters, "+", two
// GUIDs each followed by "+").
constexpr char kDefaultPassword[] =
    "KVX+6f1c2a9e-4b7d-4e3a-9c55-2d8e7b1f0a34+b83e5d21-0c9f-4a6b-8e17-5f4a2c9d3e60+";
static_assert(sizeof kDefaultPassword - 1 == 78);

std::string g_sCollector;

enum class Kind { None, List, Text, Number };

// Which value a group and key hold; None for a pair the store does not know.
Kind KindOf(const char* group, const char* key) {
  const std::string g(group), k(key);
  if (g == "CLIENT") {
    if (k == "UPDATE_LISTE") return Kind::List;
    if (k == "CLIENT_ID") return Kind::Text;
    if (k == "TA_COUNT") return Kind::Number;
  } else if (g == "SERVER") {
    if (k.starts_with("UPDATE_LISTE")) return Kind::List;
    if (k.starts_with("CLIENT_ID")) return Kind::Text;
    if (k.starts_with("TA_COUNT")) return Kind::Number;
    if (k == kRepairInfo) return Kind::Text;
  } else if (g == "SYSTEM") {
    if (k == "VERSION") return Kind::Text;
  }
  return Kind::None;
}

t_KVRRKTPA StateRecord(const char* group, const char* key) {
  t_KVRRKTPA r;
  std::memset(&r, 0, sizeof r);
  std::snprintf(r.KTPA_ANW_KURZ, sizeof r.KTPA_ANW_KURZ, "%s", kApplication);
  std::snprintf(r.KTPA_GRUPPE, sizeof r.KTPA_GRUPPE, "%s", group);
  std::snprintf(r.KTPA_SCHLUESSEL, sizeof r.KTPA_SCHLUESSEL, "%s", key);
  r.KTPA_TYP[0] = 'S';
  return r;
}

// The own transaction of a state operation when the caller keeps none.
std::int32_t Begin(const std::int32_t* taId, std::int16_t level) {
  std::int32_t ta = -1;
  if (taId == nullptr && sql_UseDb(cv2_lDbIdDisk) == RC_OK && sql_TaStartLevel(&ta, level) != RC_OK) ta = -1;
  return ta;
}

RC EndOwn(std::int32_t ta, RC rc, bool abortAlways) {
  if (ta < 0) return rc;
  if (rc != RC_OK || abortAlways) {
    (void)sql_TaAbort(ta);
    return rc;
  }
  const RC commit = sql_TaCommit(ta, nullptr);
  if (commit != RC_OK) (void)sql_TaAbort(ta);
  return commit;
}

// The quiet switch on for a scope, then back at the value it had.
class QuietScope {
 public:
  QuietScope() : m_old(ut_QuietFlag) { ut_QuietFlag = 1; }
  ~QuietScope() { ut_QuietFlag = m_old; }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  std::int16_t m_old;
};

RC ReadRow(const char* group, const char* key, std::string* text) {
  t_KVRRKTPA r = StateRecord(group, key);
  const RC rc = sql_KVRRKTPA_Read(cv2_lDbIdDisk, &r);
  if (rc == RC_OK) text->assign(r.KTPA_DATEN);
  return rc;
}

RC WriteRow(const char* group, const char* key, const std::string& text) {
  t_KVRRKTPA r = StateRecord(group, key);
  std::memcpy(r.KTPA_DATEN, text.data(), std::min(text.size(), kDataMax));
  return sql_KVRRKTPA_Store(cv2_lDbIdDisk, r);
}

std::string PieceKey(int piece) {
  char key[33];
  std::snprintf(key, sizeof key, "%s%05d", kRepairInfo, piece);
  return key;
}

fs::path SaveFolder() { return fs::absolute(fs::path(cv2_sPathXfer.Std()) / "save"); }

void TraceExit(const char* function, RC rc) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Exit nRC = %d", function, rc);
}

// Reads the table with its module's cursor inside the exchange bracket and
// writes one record per row; each row may add further records.
template <class Record, class Extra>
RC ExportTable(const char* function, RC (*cread)(std::int32_t, const char*, Record*), const char* condition, Extra extra) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", function);
  if (MfsTaOpen() == -1) {
    TraceExit(function, RC_FAIL);
    return RC_FAIL;
  }
  Record r;
  std::memset(&r, 0, sizeof r);
  RC rc = cread(cv2_lDbIdDisk, condition, &r);
  while (rc == RC_OK) {
    rc = extra(r);
    if (rc == RC_OK) {
      std::memset(&r, 0, sizeof r);
      rc = cread(cv2_lDbIdDisk, nullptr, &r);
    }
  }
  (void)cread(cv2_lDbIdDisk, nullptr, nullptr);
  rc = rc_NoRowIsOk(rc);
  (void)MfsTaClose(true);
  TraceExit(function, rc);
  return rc;
}

// Stores one restored record in a bracket of its own: insert, else update.
template <class Record>
RC ImportRecord(const char* function, const std::vector<unsigned char>& bytes,
                RC (*insert)(std::int32_t, Record*), RC (*update)(std::int32_t, Record*)) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", function);
  if (bytes.size() != sizeof(Record)) {
    // A record of another layout (another release's row record) cannot be
    // read as this table's row: it is not restored, and the exchange log
    // and the restore's result say so.
    char line[160];
    std::snprintf(line, sizeof line, "%s: Satz mit %zu statt %zu Bytes nicht wiederhergestellt", function,
                  bytes.size(), sizeof(Record));
    MfsLogAppend(line);
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s", line);
    TraceExit(function, RC_PARAM);
    return RC_PARAM;
  }
  if (MfsTaOpen() == -1) {
    TraceExit(function, RC_FAIL);
    return RC_FAIL;
  }
  Record r;
  std::memcpy(&r, bytes.data(), sizeof r);
  RC rc = insert(cv2_lDbIdDisk, &r);
  if (rc != RC_OK) {
    std::memcpy(&r, bytes.data(), sizeof r);
    rc = update(cv2_lDbIdDisk, &r);
  }
  (void)MfsTaClose(rc != RC_OK);
  TraceExit(function, rc);
  return rc;
}

// The field line "name<separator>value" at a line start from `from` on,
// before `limit`; npos when none.
std::size_t FindField(const std::string& text, const std::string& field, std::size_t from, std::size_t limit) {
  if (field.empty()) return std::string::npos;
  for (std::size_t i = text.find(field, from); i != std::string::npos && i < limit; i = text.find(field, i + 1)) {
    const bool lineStart = i == 0 || text[i - 1] == '\n';
    const std::size_t after = i + field.size();
    const bool whole = after < text.size() && !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
    if (lineStart && whole) return i;
  }
  return std::string::npos;
}

// Start and length of the value of the field line at i.
std::pair<std::size_t, std::size_t> ValueAt(const std::string& text, const std::string& field, std::size_t i) {
  const std::size_t start = std::min(i + field.size() + 1, text.size());
  std::size_t end = text.find('\n', start);
  if (end == std::string::npos) end = text.size();
  return {start, end - start};
}

bool StartsAt(const std::string& text, std::size_t pos, const char* word) {
  return pos <= text.size() && text.compare(pos, std::strlen(word), word) == 0;
}

// Start of the section whose user number is the user's; npos when none.
std::size_t FindUser(const std::string& text, std::int16_t user) {
  for (std::size_t s = text.find(kSectionStart); s != std::string::npos; s = text.find(kSectionStart, s + 1)) {
    const std::size_t next = text.find(kSectionStart, s + 1);
    const std::size_t f = FindField(text, "KBKB_BENU", s, next);
    if (f == std::string::npos) continue;
    const auto [start, length] = ValueAt(text, "KBKB_BENU", f);
    if (static_cast<std::int16_t>(std::atol(text.substr(start, length).c_str())) == user) return s;
  }
  return std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Exchange transaction

std::int32_t MfsTaOpen() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "MfsTaOpen Entry");
  if (gTaId == -1) {
    std::int32_t ta = -1;
    RC rc = sql_UseDb(cv2_lDbIdDisk);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) {
      gTaId = ta;
      gTaCount = 1;
    } else if (rc == RC_DBCLASS2 && ut_Trace(1)) {
      ut_TracePrintf(__FILE__, __LINE__, "MfsTaOpen Already active");
    }
  } else {
    ++gTaCount;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "MfsTaOpen Exit, gTaCount = %d, gTaId = %d", gTaCount, gTaId);
  return gTaId;
}

std::int32_t MfsTaClose(bool abort) {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "MfsTaClose Entry");
  if (gTaId != -1) {
    if (gTaCount > 0) --gTaCount;
    if (gTaCount == 0) {
      const RC rc = abort ? sql_TaAbort(gTaId) : sql_TaCommit(gTaId, "MfsTaClose");
      if (rc == RC_OK) gTaId = -1;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "MfsTaClose Exit, gTaCount = %d, gTaId = %d", gTaCount, gTaId);
  return gTaId;
}

// ---------------------------------------------------------------------------
// State store

RC MfsParseNumberList(std::vector<std::int16_t>* list, const std::string& text) {
  if (list == nullptr) return RC_PARAM;
  bool any = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    list->push_back(static_cast<std::int16_t>(std::atol(text.substr(start, end - start).c_str())));
    any = true;
    start = end + 1;
  }
  return any ? RC_OK : RC_FAIL;
}

std::string MfsFormatNumberList(const std::vector<std::int16_t>& list) {
  std::string text;
  for (std::int16_t n : list) {
    if (!text.empty()) text += ',';
    text += std::to_string(n);
  }
  return text;
}

RC MfsReadData(std::vector<std::int16_t>* list, std::string* text, std::int32_t* number, const char* group,
               const char* key, const std::int32_t* taId) {
  if (list != nullptr) list->clear();
  if (text != nullptr) text->clear();
  if (number != nullptr) *number = 0;
  const Kind kind = group != nullptr && key != nullptr ? KindOf(group, key) : Kind::None;
  if (kind == Kind::None || (kind == Kind::List && list == nullptr) || (kind == Kind::Text && text == nullptr) ||
      (kind == Kind::Number && number == nullptr)) {
    UT_PARAMETER_ERROR("MfsReadData");
    return RC_FAIL;
  }
  const std::int32_t ta = Begin(taId, 1);
  std::string value;
  RC rc = ReadRow(group, key, &value);
  (void)EndOwn(ta, rc, true);
  if (rc != RC_OK) return rc;
  if (value.empty()) return RC_FAIL;
  switch (kind) {
    case Kind::List: return MfsParseNumberList(list, value);
    case Kind::Text: *text = value; break;
    case Kind::Number: *number = static_cast<std::int32_t>(std::atol(value.c_str())); break;
    case Kind::None: break;
  }
  return RC_OK;
}

RC MfsWriteData(const std::vector<std::int16_t>* list, const std::string* text, const std::int32_t* number,
                const char* group, const char* key, const std::int32_t* taId) {
  const Kind kind = group != nullptr && key != nullptr ? KindOf(group, key) : Kind::None;
  std::string value;
  bool ok = true;
  switch (kind) {
    case Kind::List: ok = list != nullptr && (value = MfsFormatNumberList(*list)).size() <= kDataMax; break;
    case Kind::Text: ok = text != nullptr && (value = *text).size() <= kDataMax; break;
    case Kind::Number: ok = number != nullptr && ((value = std::to_string(*number)), true); break;
    case Kind::None: ok = false; break;
  }
  // A value longer than the data column is refused rather than cut.
  if (!ok) {
    UT_PARAMETER_ERROR("MfsWriteData");
    return RC_FAIL;
  }
  const std::int32_t ta = Begin(taId, 3);
  RC rc;
  {
    QuietScope quiet;
    rc = WriteRow(group, key, value);
  }
  return EndOwn(ta, rc, false);
}

RC MfsClearData(const char* group, const char* key, const std::int32_t* taId) {
  if (group == nullptr || key == nullptr || KindOf(group, key) == Kind::None) {
    UT_PARAMETER_ERROR("MfsClearData");
    return RC_FAIL;
  }
  const std::int32_t ta = Begin(taId, 3);
  RC rc;
  {
    QuietScope quiet;
    t_KVRRKTPA r = StateRecord(group, key);
    rc = sql_KVRRKTPA_Delete(cv2_lDbIdDisk, &r);
  }
  return EndOwn(ta, rc, false);
}

RC MfsWriteRepairInfo(const std::string& text, const std::int32_t* taId) {
  const std::size_t pieces = (text.size() + kDataMax - 1) / kDataMax;
  const std::int32_t ta = Begin(taId, 3);
  RC rc;
  {
    QuietScope quiet;
    rc = WriteRow("SERVER", kRepairInfo, std::to_string(pieces));
    for (std::size_t i = 0; i < pieces; ++i)
      rc = WriteRow("SERVER", PieceKey(static_cast<int>(i + 1)).c_str(), text.substr(i * kDataMax, kDataMax));
  }
  return EndOwn(ta, rc, false);
}

RC MfsReadRepairInfo(MfsConnection* connection, const std::int32_t* taId) {
  const std::int32_t ta = Begin(taId, 3);
  std::string count;
  RC rc = ReadRow("SERVER", kRepairInfo, &count);
  const int pieces = rc == RC_OK ? std::atoi(count.c_str()) : 0;
  std::string joined;
  for (int i = 1; i <= pieces; ++i) {
    std::string piece;
    rc = ReadRow("SERVER", PieceKey(i).c_str(), &piece);
    if (rc == RC_OK) joined += piece;
  }
  rc = rc_NoRowIsOk(rc);
  if (rc == RC_OK && connection != nullptr) connection->repairInfo = joined;
  (void)EndOwn(ta, rc, true);
  return rc;
}

RC SetTaCnt(std::int16_t kind, bool server, MfsConnection* connection) {
  if (connection == nullptr) {
    UT_PARAMETER_ERROR("SetTaCnt");
    return RC_PARAM;
  }
  std::int32_t& count = server ? connection->taCntServer : connection->taCntClient;
  const std::int32_t other = server ? connection->taCntClient : connection->taCntServer;
  if (kind == 1) ++count;
  else if (kind == 2) --count;
  else if (kind == 3) count = other;
  const std::int32_t* ta = gTaId >= 0 ? &gTaId : nullptr;
  if (server) {
    if (ut_Trace(1))
      ut_TracePrintf(__FILE__, __LINE__, "SetTaCnt Transaktionsz\xE4hler, Server: %d f\xFCr Client: %d", count,
                     connection->clientId);
    if (connection->clientId == 0) return RC_OK;
    const std::string key = "TA_COUNT_" + std::to_string(connection->clientId);
    return MfsWriteData(nullptr, nullptr, &count, "SERVER", key.c_str(), ta);
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "SetTaCnt Transaktionsz\xE4hler, Client: %d", count);
  return MfsWriteData(nullptr, nullptr, &count, "CLIENT", "TA_COUNT", ta);
}

std::int32_t IN_GetSystemVersion(const std::int32_t* taId) {
  std::string text;
  if (MfsReadData(nullptr, &text, nullptr, "SYSTEM", "VERSION", taId) != RC_OK) return 1000;
  const std::size_t dot = text.find('.');
  if (dot == std::string::npos) return 1000;
  return 1000 * std::atoi(text.substr(0, dot).c_str()) + std::atoi(text.substr(dot + 1).c_str());
}

// ---------------------------------------------------------------------------
// Message collector

void MfsLogAppend(const std::string& line) {
  if (g_sCollector.empty()) g_sCollector.reserve(64000);
  g_sCollector += line;
  g_sCollector += '\n';
}

RC MfsLogFlush(bool write) {
  RC rc = RC_OK;
  if (write) {
    t_LogFile* log = IN_OpenLogFile(19, "", 0);
    if (log != nullptr) {
      rc = IN_WriteLogFile(log, g_sCollector.c_str());
      // Closed also after a failed write: the handle is freed and what was
      // written is stored.
      const RC closed = IN_CloseLogFile(log, nullptr);
      if (rc == RC_OK) rc = closed;
    } else if (cv2_bSysLogOff == 0) {
      rc = RC_FILEOPEN;
    }
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "MfsLogFlush\n%s", g_sCollector.c_str());
  g_sCollector.clear();
  g_sCollector.shrink_to_fit();
  return rc;
}

// ---------------------------------------------------------------------------
// Backup

std::string MfsArchivePassword() {
  std::string password = kDefaultPassword;
  if (!cv2_sIniFile.IsEmpty()) (void)IN_GetPrivateProfileString("MFS", "ArchivePassword", password, cv2_sIniFile.GetStr());
  return password;
}

RC MfsWriteRecord(std::FILE* file, const char* table, std::uint32_t length, const void* record) {
  if (file == nullptr || table == nullptr || record == nullptr) return RC_PARAM;
  char name[8] = {};
  std::memcpy(name, table, strnlen(table, sizeof name));
  const unsigned char le[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                               static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
  const bool ok = std::fwrite(name, 1, sizeof name, file) == sizeof name && std::fwrite(le, 1, 4, file) == 4 &&
                  std::fwrite(record, 1, length, file) == length;
  return ok ? RC_OK : RC_FAIL;
}

RC MfsReadRecord(std::FILE* file, char name[9], std::vector<unsigned char>* record) {
  std::memset(name, 0, 9);
  const std::size_t got = std::fread(name, 1, 8, file);
  if (got == 0 && std::feof(file)) return RC_NOROW;
  unsigned char le[4];
  if (got != 8 || std::fread(le, 1, 4, file) != 4) return RC_FAIL;
  const std::uint32_t length = le[0] | (le[1] << 8) | (le[2] << 16) | (static_cast<std::uint32_t>(le[3]) << 24);
  if (length > kRecordMax) return RC_FAIL;
  record->assign(length, 0);
  return std::fread(record->data(), 1, length, file) == length ? RC_OK : RC_FAIL;
}

RC ExportKvkp(std::FILE* file) {
  return ExportTable<t_KVRRKVKP>("ExportKvkp", sql_KVRRKVKP_CRead, "", [file](const t_KVRRKVKP& r) {
    return MfsWriteRecord(file, "KVRRKVKP", sizeof r, &r);
  });
}

RC ExportKtpa(std::FILE* file) {
  return ExportTable<t_KVRRKTPA>("ExportKtpa", sql_KVRRKTPA_CRead, " where KTPA_ANW_KURZ='MFIL'",
                                 [file](const t_KVRRKTPA& r) { return MfsWriteRecord(file, "KVRRKTPA", sizeof r, &r); });
}

RC ExportUser(std::FILE* file) {
  return ExportTable<t_KVRRKBKB>("ExportUser", sql_KVRRKBKB_CRead, "", [file](const t_KVRRKBKB& user) {
    if (user.KBKB_BENU == 1) return RC_OK;
    RC rc = MfsWriteRecord(file, "KVRRKBKB", sizeof user, &user);
    const std::string n = std::to_string(user.KBKB_BENU);
    // Each of the user's rows of the three tables, each cursor closed after them.
    auto rows = [&](auto cread, const char* table, const std::string& condition, auto* record) {
      if (rc != RC_OK) return;
      std::memset(record, 0, sizeof *record);
      rc = cread(cv2_lDbIdDisk, condition.c_str(), record);
      while (rc == RC_OK) {
        rc = MfsWriteRecord(file, table, sizeof *record, record);
        if (rc == RC_OK) rc = cread(cv2_lDbIdDisk, nullptr, record);
      }
      (void)cread(cv2_lDbIdDisk, nullptr, nullptr);
      rc = rc_NoRowIsOk(rc);
    };
    t_KVRRKBBZ rights;
    t_KVRRKBKZ ids;
    t_KVRRKTPA parms;
    rows(sql_KVRRKBBZ_CRead, "KVRRKBBZ", " where KBBZ_BENU=" + n, &rights);
    rows(sql_KVRRKBKZ_CRead, "KVRRKBKZ", " where KBKZ_BENU=" + n, &ids);
    rows(sql_KVRRKTPA_CRead, "KVRRKTPA", " where KTPA_BENU=" + n, &parms);
    return rc;
  });
}

RC MakeSrvBackup() {
  static const char kFn[] = "MakeSrvBackup";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  RC rc = RC_OK;
  auto failed = [&rc](RC step) {
    if (rc == RC_OK && step != RC_OK) rc = step;
  };
  const fs::path folder = SaveFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) failed(RC_FAIL);
  // Shift the generations: 2 to 3, 1 to 2, newest to 1.
  const char* names[] = {"mfs3bak.zip", "mfs2bak.zip", "mfs1bak.zip", "mfs_bak.zip"};
  for (int i = 1; i < 4; ++i) {
    if (!fs::exists(folder / names[i])) continue;
    fs::copy_file(folder / names[i], folder / names[i - 1], fs::copy_options::overwrite_existing, ec);
    if (ec) failed(RC_FAIL);
  }
  fs::remove(folder / names[3], ec);
  if (ec) failed(RC_FAIL);

  std::string temp;
  if (os_CreateTempFile(folder.string(), "mfs", "", &temp) != 0) {
    failed(RC_FILEOPEN);
  } else {
    std::FILE* file = std::fopen(temp.c_str(), "w+b");
    if (file == nullptr) {
      if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Datei %s konnte nicht angelegt werden", kFn, temp.c_str());
      failed(RC_FILEOPEN);
    } else {
      RC exported = ExportKvkp(file);
      if (exported == RC_OK) exported = ExportKtpa(file);
      if (exported == RC_OK) exported = ExportUser(file);
      failed(exported);
      if (std::fclose(file) != 0) failed(RC_FAIL);
      // An archive of an incomplete export would replace a good generation
      // later: only a complete one is packed.
      if (exported == RC_OK) failed(kvrzip_PackFile((folder / names[3]).string(), temp, MfsArchivePassword()));
    }
    fs::remove(temp, ec);
  }
  TraceExit(kFn, rc);
  return rc;
}

RC FetchSrvBackup(MfsConnection* connection) {
  static const char kFn[] = "FetchSrvBackup";
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "%s Entry", kFn);
  RC rc = RC_FAIL;
  const fs::path archive = SaveFolder() / "mfs_bak.zip";
  std::string extracted;
  if (fs::exists(archive)) {
    std::FILE* file = nullptr;
    if (kvrzip_UnpackFirst(archive.string(), SaveFolder().string(), MfsArchivePassword(), &extracted) == RC_OK)
      file = std::fopen(extracted.c_str(), "rb");
    if (file == nullptr) {
      if (ut_Trace(1))
        ut_TracePrintf(__FILE__, __LINE__, "%s Datei %s konnte nicht ge\xF6" "ffnet werden", kFn, extracted.c_str());
    } else {
      char name[9];
      std::vector<unsigned char> record;
      RC read;
      bool foreignRecord = false;
      while ((read = MfsReadRecord(file, name, &record)) == RC_OK) {
        const std::string table(name);
        // Failing records are rolled back one by one; the run goes on.
        RC imported = RC_OK;
        if (table == "KVRRKVKP") imported = ImportRecord<t_KVRRKVKP>("ImportKvkp", record, sql_KVRRKVKP_Insert, sql_KVRRKVKP_Update);
        else if (table == "KVRRKTPA") imported = ImportRecord<t_KVRRKTPA>("ImportKtpa", record, sql_KVRRKTPA_Insert, sql_KVRRKTPA_Update);
        else if (table == "KVRRKBKB") imported = ImportRecord<t_KVRRKBKB>("ImportKbkb", record, sql_KVRRKBKB_Insert, sql_KVRRKBKB_Update);
        else if (table == "KVRRKBBZ") imported = ImportRecord<t_KVRRKBBZ>("ImportKbbz", record, sql_KVRRKBBZ_Insert, sql_KVRRKBBZ_Update);
        else if (table == "KVRRKBKZ") imported = ImportRecord<t_KVRRKBKZ>("ImportKbkz", record, sql_KVRRKBKZ_Insert, sql_KVRRKBKZ_Update);
        if (imported == RC_PARAM) foreignRecord = true;
      }
      // A file that ends inside a record is a damaged backup, and one with
      // records of another layout an incomplete restore: neither is complete.
      rc = read == RC_NOROW && !foreignRecord ? RC_OK : RC_FAIL;
      std::fclose(file);
    }
    if (!extracted.empty()) {
      std::error_code ec;
      fs::remove(extracted, ec);
    }
    if (connection != nullptr) (void)SetTaCnt(3, true, connection);
  }
  TraceExit(kFn, rc);
  return rc;
}

// ---------------------------------------------------------------------------
// User sections

std::int32_t UserQefScan::NextSection() {
  if (m_pos == -1) return -1;
  const std::size_t i = m_text.find(kSectionStart, static_cast<std::size_t>(m_pos) + 1);
  m_pos = i == std::string::npos ? -1 : static_cast<std::int32_t>(i);
  return m_pos;
}

std::int32_t UserQefScan::Find(const std::string& word) const {
  if (m_pos == -1) return -1;
  const std::size_t i = m_text.find(word, static_cast<std::size_t>(m_pos) + 1);
  return i == std::string::npos ? -1 : static_cast<std::int32_t>(i);
}

std::string UserQefScan::GetValue(const std::string& field) const {
  if (m_pos == -1) return std::string();
  const std::size_t i = FindField(m_text, field, static_cast<std::size_t>(m_pos) + 1, std::string::npos);
  if (i == std::string::npos) return std::string();
  const auto [start, length] = ValueAt(m_text, field, i);
  return m_text.substr(start, length);
}

std::int32_t UserQefScan::FindUserSection(std::int16_t user) const {
  const std::size_t s = FindUser(m_text, user);
  return s == std::string::npos ? 1 : static_cast<std::int32_t>(s);
}

std::string UserQefScan::GetUserSection(std::int16_t user) const {
  const std::size_t s = FindUser(m_text, user);
  if (s == std::string::npos) return std::string();
  const std::size_t next = m_text.find(kSectionStart, s + 1);
  return m_text.substr(s, next == std::string::npos ? std::string::npos : next - s);
}

std::int32_t UserQefScan::SelectByValue(const std::string& field, const std::string& prefix) {
  if (m_pos == -1) return -1;
  std::size_t s = StartsAt(m_text, static_cast<std::size_t>(m_pos), kSectionStart)
                      ? static_cast<std::size_t>(m_pos)
                      : m_text.find(kSectionStart, static_cast<std::size_t>(m_pos));
  for (; s != std::string::npos; s = m_text.find(kSectionStart, s + 1)) {
    const std::size_t next = m_text.find(kSectionStart, s + 1);
    const std::size_t f = FindField(m_text, field, s, next);
    if (f == std::string::npos) continue;
    const auto [start, length] = ValueAt(m_text, field, f);
    if (length >= prefix.size() &&
        std::equal(prefix.begin(), prefix.end(), m_text.begin() + static_cast<std::ptrdiff_t>(start), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        })) {
      m_pos = static_cast<std::int32_t>(s);
      return m_pos;
    }
  }
  m_pos = -1;
  return -1;
}

void UserQefScan::SetValue(const std::string& field, const std::string& value) {
  if (m_pos == -1) return;
  const std::size_t i = FindField(m_text, field, static_cast<std::size_t>(m_pos) + 1, std::string::npos);
  if (i == std::string::npos) return;
  const auto [start, length] = ValueAt(m_text, field, i);
  m_text.replace(start, length, value);
}

void UserQefScan::SetAllValues(const std::string& field, const std::string& value) {
  if (m_pos == -1) return;
  const std::size_t from = static_cast<std::size_t>(m_pos) + 1;
  const std::size_t next = m_text.find(kSectionStart, from);
  // The end as found before the edits, moved by what the edits change.
  std::size_t limit = next == std::string::npos ? m_text.size() : next;
  for (std::size_t i = FindField(m_text, field, from, limit); i != std::string::npos;
       i = FindField(m_text, field, i + 1, limit)) {
    const auto [start, length] = ValueAt(m_text, field, i);
    m_text.replace(start, length, value);
    limit = limit + value.size() - length;
  }
}

std::int32_t UserQefScan::DeleteSection() {
  if (m_pos == -1 || !StartsAt(m_text, static_cast<std::size_t>(m_pos), kSectionStart)) return -1;
  const std::size_t pos = static_cast<std::size_t>(m_pos);
  if (m_text.find(kSectionEnd, pos) == std::string::npos) return -1;
  const std::size_t next = m_text.find(kSectionStart, pos + 1);
  m_text.erase(pos, next == std::string::npos ? std::string::npos : next - pos);
  return m_pos;
}
