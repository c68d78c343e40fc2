#include "print/c_ll_io.h"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "platform/sql/sql_quote.h"
#include "platform/ui/ui_box.h"
#include "tables/kvrrkbkb.h"
#include "toolkit/sb_msg.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kTextList = 4977;
constexpr const char* kArchive = "LAYOUT_B.ZIP";
constexpr const char* kEntryBase = "LAYOUT";
// Largest work file an archive entry may unpack to.
constexpr zip_uint64_t kMaxEntry = 32u << 20;

void Box(std::uint16_t item) { (void)utc_ErrorBox(nullptr, BOX_OK, kTextList, item).Execute(); }

void Put(char* column, std::size_t size, const char* text) {
  std::memset(column, 0, size);
  if (text != nullptr) std::strncpy(column, text, size - 1);
}

std::string Trimmed(const String& text) {
  std::string s = text.Std();
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Sets the key of the row; a null country or language is "D  ".
void SetKey(t_KVRRKDAL* r, const String& query, const String& layout, const char* country, const char* language) {
  Put(r->KDAL_ABFRAGE, sizeof r->KDAL_ABFRAGE, query.GetStr());
  Put(r->KDAL_LAYOUT, sizeof r->KDAL_LAYOUT, layout.GetStr());
  Put(r->KDAL_LKZ, sizeof r->KDAL_LKZ, country != nullptr ? country : "D  ");
  Put(r->KDAL_SPR, sizeof r->KDAL_SPR, language != nullptr ? language : "D  ");
}

void BlobFromFile(t_KVRRKDAL* r, const std::string& path) {
  r->KDAL_DATEN.mode = BLOB_FILE;
  r->KDAL_DATEN.fileName = path.c_str();
  r->KDAL_DATEN.buffer = nullptr;
  r->KDAL_DATEN.length = 0;
}

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool Younger(const struct stat& a, const struct stat& b) {
  return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                              : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// A name that could leave the work folder or is not a plain flat file name.
bool HostileName(const std::string& name) {
  return name.empty() || name[0] == '/' || name[0] == '\\' || name.find("..") != std::string::npos ||
         name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
         (name.size() > 1 && name[1] == ':');
}

bool IsSymlinkEntry(zip_t* zip, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0) return false;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

}  // namespace

c_LL_IO::c_LL_IO(std::int32_t kind) : m_kind(kind) {
  c_FnTrace trace("c_LL_IO::c_LL_IO()", __FILE__, __LINE__);
  if (kind == 1) {
    m_ext[0] = ".LBL", m_ext[1] = ".LBP", m_ext[2] = ".LBV";
  } else if (kind == 3) {
    m_ext[0] = ".CRD", m_ext[1] = ".CRP", m_ext[2] = ".CRV";
  } else {
    m_ext[0] = ".LST", m_ext[1] = ".LSP", m_ext[2] = ".LSV";
  }
  std::error_code ec;
  std::string dir = (fs::temp_directory_path(ec) / "kxlay.XXXXXX").string();
  if (!ec && ::mkdtemp(dir.data()) != nullptr) {
    m_workDir = dir;
    m_base = "LAY" + dir.substr(dir.size() - 6);
    m_archive = Path(kArchive);
  }
  (void)sql_KVRRKDAL_Init(&m_record);
}

c_LL_IO::~c_LL_IO() {
  if (m_workDir.empty()) return;
  std::error_code ec;
  fs::remove_all(m_workDir, ec);
}

void c_LL_IO::DeleteWorkFiles(const String& pattern) {
  if (m_workDir.empty()) return;
  const std::string stem = pattern.IsEmpty() ? m_base : pattern.Std();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(m_workDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, stem.size() + 1, stem + ".") == 0) fs::remove(entry.path(), ec);
  }
  fs::remove(m_archive, ec);
}

RC c_LL_IO::ReadLayoutBlob(const String& query, const String& layout, const char* country, const char* language) {
  c_FnTrace trace("c_LL_IO::ReadLayoutBlob", __FILE__, __LINE__);
  if (query.IsEmpty() || layout.IsEmpty()) return RC_CANCEL;
  if (!IsReady()) return RC_NOMEM;
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  (void)sql_KVRRKDAL_Init(&m_record);
  SetKey(&m_record, query, layout, country, language);
  BlobFromFile(&m_record, m_archive);
  rc = sql_KVRRKDAL_Read(cv2_lDbIdDisk, &m_record);
  m_record.KDAL_DATEN.fileName = nullptr;
  if (rc == RC_OK) {
    char head[2] = {0, 0};
    std::ifstream in(m_archive, std::ios::binary);
    in.read(head, 2);
    m_plain = !(in.gcount() == 2 && head[0] == 'P' && head[1] == 'K');
    in.close();
    if (m_plain) rc = CopyFile(m_archive, Path(m_base + m_ext[0])) ? RC_OK : RC_CANCEL;
    else rc = Unpack();
  }
  std::error_code ec;
  fs::remove(m_archive, ec);
  (void)sql_TaAbort(ta);
  return rc;
}

// Unpacks the archive file: "LAYOUT" with the kind's extensions (a card or
// label layout also takes a list's project file) become the work files.
// Entries of other flat names are left out; one hostile entry refuses all.
RC c_LL_IO::Unpack() {
  int err = 0;
  zip_t* zip = zip_open(m_archive.c_str(), ZIP_RDONLY, &err);
  if (zip == nullptr) return RC_CANCEL;
  struct Target {
    zip_uint64_t index;
    std::string path;
    time_t mtime;
  };
  std::vector<Target> targets;
  std::set<std::string> seen;
  bool refused = false;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count && !refused; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || st.name == nullptr) {
      refused = true;
      break;
    }
    const std::string name = st.name;
    if (HostileName(name) || IsSymlinkEntry(zip, static_cast<zip_uint64_t>(i)) || st.size > kMaxEntry ||
        !seen.insert(name).second) {
      refused = true;
      break;
    }
    for (int k = 0; k < 3; ++k) {
      const bool listProject = k == 0 && (m_kind == 1 || m_kind == 3) && strcasecmp(name.c_str(), "LAYOUT.LST") == 0;
      if (strcasecmp(name.c_str(), (kEntryBase + m_ext[k]).c_str()) == 0 || listProject) {
        targets.push_back(Target{static_cast<zip_uint64_t>(i), Path(m_base + m_ext[k]),
                                 (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0});
        break;
      }
    }
  }
  bool hasProject = false;
  for (const Target& t : targets) hasProject = hasProject || t.path == Path(m_base + m_ext[0]);
  RC rc = refused || !hasProject ? RC_CANCEL : RC_OK;
  for (const Target& t : targets) {
    if (rc != RC_OK) break;
    zip_file_t* file = zip_fopen_index(zip, t.index, 0);
    const int fd = ::open(t.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
    bool ok = file != nullptr && fd >= 0;
    char buffer[16384];
    zip_uint64_t total = 0;
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(file, buffer, sizeof buffer)) > 0) {
      total += static_cast<zip_uint64_t>(n);
      ok = total <= kMaxEntry && ::write(fd, buffer, static_cast<std::size_t>(n)) == n;
    }
    ok = ok && n == 0;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (file != nullptr) zip_fclose(file);
    if (ok && t.mtime != 0) {
      const struct timeval times[2] = {{t.mtime, 0}, {t.mtime, 0}};
      ::utimes(t.path.c_str(), times);
    }
    if (!ok) rc = RC_CANCEL;
  }
  zip_discard(zip);
  if (rc != RC_OK) {
    std::error_code ec;
    for (int k = 0; k < 3; ++k) fs::remove(Path(m_base + m_ext[k]), ec);
  }
  return rc;
}

void c_LL_IO::MarkLayoutTime() {
  m_existed = ::stat(Path(m_base + m_ext[0]).c_str(), &m_marked) == 0;
}

bool c_LL_IO::IsLayoutChanged() const {
  if (!m_existed) return false;
  if (m_plain) return true;
  struct stat now {};
  if (::stat(Path(m_base + m_ext[0]).c_str(), &now) != 0) return false;
  return Younger(now, m_marked) || now.st_size != m_marked.st_size;
}

RC c_LL_IO::ZipLayoutFiles() {
  if (!IsReady()) return RC_FAIL;
  std::error_code ec;
  fs::remove(m_archive, ec);
  int err = 0;
  zip_t* zip = zip_open(m_archive.c_str(), ZIP_CREATE | ZIP_EXCL, &err);
  bool ok = zip != nullptr;
  for (int k = 0; ok && k < 3; ++k) {
    const std::string file = Path(m_base + m_ext[k]);
    if (!Exists(file)) continue;
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    ok = source != nullptr && zip_file_add(zip, (kEntryBase + m_ext[k]).c_str(), source, ZIP_FL_ENC_UTF_8) >= 0;
    if (!ok && source != nullptr) zip_source_free(source);
  }
  if (zip != nullptr) {
    if (ok) ok = zip_close(zip) == 0;
    else zip_discard(zip);
  }
  if (ut_Trace(1))
    ut_TracePrintf(__FILE__, __LINE__, "c_LL_IO::ZipLayoutFiles Creating Archive <%s>, iRet = %d", m_archive.c_str(),
                   ok ? 0 : 1);
  return ok ? RC_OK : RC_FAIL;
}

RC c_LL_IO::WriteLayoutBlob(const String& query, const String& layout, const char* description, const char* country,
                            const char* language) {
  c_FnTrace trace("c_LL_IO::WriteLayoutBlob", __FILE__, __LINE__);
  if (query.IsEmpty() || layout.IsEmpty()) {
    Box(178);
    return RC_CANCEL;
  }
  if (!IsReady()) return RC_NOMEM;
  if (!Exists(Path(m_base + m_ext[0]))) return RC_CANCEL;
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  if (ZipLayoutFiles() != RC_OK) {
    Box(175);
    (void)sql_TaAbort(ta);
    return RC_FAIL;
  }
  const String shortName = GetUserShortName(cv2_nCurrentUser, &ta);
  t_DateTime now;
  sqlt_DtNow(now, DT_RANGE_YYMS);
  if (!m_existed) {
    m_record.KDAL_ZP_ERST = now;
    m_record.KDAL_BENU_ERST = cv2_nCurrentUser;
    Put(m_record.KDAL_KB_KUE_ERS, sizeof m_record.KDAL_KB_KUE_ERS, shortName.GetStr());
    m_record.KDAL_KZ_BEARB = 1;
  }
  SetKey(&m_record, query, layout, country, language);
  Put(m_record.KDAL_BESCHR, sizeof m_record.KDAL_BESCHR, description);
  m_record.KDAL_BESCHR_ind = description != nullptr ? 0 : -1;
  m_record.KDAL_ZRECHT = 0;
  m_record.KDAL_DRUCKER[0] = '\0';
  m_record.KDAL_DRUCKER_ind = -1;
  m_record.KDAL_ZP_LAE = now;
  m_record.KDAL_BENU_LAE = cv2_nCurrentUser;
  Put(m_record.KDAL_KB_KUE_LAE, sizeof m_record.KDAL_KB_KUE_LAE, shortName.GetStr());
  BlobFromFile(&m_record, m_archive);
  rc = sql_KVRRKDAL_Update(cv2_lDbIdDisk, &m_record);
  if (rc == RC_NOROW) rc = sql_KVRRKDAL_Insert(cv2_lDbIdDisk, &m_record);
  m_record.KDAL_DATEN.fileName = nullptr;
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) {
    (void)sql_TaAbort(ta);
    Box(178);
  }
  std::error_code ec;
  fs::remove(m_archive, ec);
  return rc;
}

RC c_LL_IO::Copy(const String& query, const String& layout, const String& newLayout) {
  c_FnTrace trace("c_LL_IO::Copy()", __FILE__, __LINE__);
  if (query.IsEmpty() || layout.IsEmpty() || newLayout.IsEmpty()) return RC_CANCEL;
  if (!IsReady()) return RC_NOMEM;
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  t_KVRRKDAL row;
  (void)sql_KVRRKDAL_Init(&row);
  SetKey(&row, query, layout, nullptr, nullptr);
  BlobFromFile(&row, m_archive);
  rc = sql_KVRRKDAL_Read(cv2_lDbIdDisk, &row);
  (void)sql_TaAbort(ta);
  if (rc == RC_OK && !Exists(m_archive)) rc = RC_FAIL;  // no layout data: nothing to copy
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc == RC_OK) {
    Put(row.KDAL_LAYOUT, sizeof row.KDAL_LAYOUT, newLayout.GetStr());
    row.KDAL_KZ_BEARB = 1;
    BlobFromFile(&row, m_archive);
    rc = sql_KVRRKDAL_Insert(cv2_lDbIdDisk, &row);
    if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
    if (rc != RC_OK) (void)sql_TaAbort(ta);
  }
  std::error_code ec;
  fs::remove(m_archive, ec);
  return rc;
}

RC c_LL_IO::Delete(const String& query, const String& layout) {
  c_FnTrace trace("c_LL_IO::Delete()", __FILE__, __LINE__);
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  std::string clause = "WHERE KDAL_ABFRAGE = ";
  sql_AppendQuoted(clause, Trimmed(query));
  clause += " AND KDAL_LAYOUT = ";
  sql_AppendQuoted(clause, Trimmed(layout));
  rc = sql_KVRRKDAL_CDelete(cv2_lDbIdDisk, clause.c_str());
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  if (rc != RC_OK) (void)sql_TaAbort(ta);
  return rc;
}

String GetUserShortName(std::int16_t user, const std::int32_t* ta) {
  std::int32_t own = 0;
  if (ta == nullptr && (sql_UseDb(cv2_lDbIdDisk) != RC_OK || sql_TaStartLevel(&own, 1) != RC_OK)) return String();
  t_KVRRKBKB row;
  (void)sql_KVRRKBKB_Init(&row);
  const std::string clause = "WHERE KBKB_BENU=" + std::to_string(user);
  const RC rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), &row);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  if (ta == nullptr) (void)sql_TaAbort(own);
  return rc == RC_OK ? String(row.KBKB_KB_KUERZEL) : String();
}

RC GetUserRecord(std::int16_t user, t_KVRRKBKB* record) {
  std::int32_t ta = 0;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 1);
  if (rc != RC_OK) return rc;
  (void)sql_KVRRKBKB_Init(record);
  const std::string clause = "WHERE KBKB_BENU=" + std::to_string(user);
  rc = sql_KVRRKBKB_CRead(cv2_lDbIdDisk, clause.c_str(), record);
  (void)sql_KVRRKBKB_CRead(cv2_lDbIdDisk, nullptr, nullptr);
  (void)sql_TaAbort(ta);
  return rc;
}
