// The import run and the clean-up of the exchange file.
#include "exchange/qef_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_del.h"
#include "casestore/gz_ins.h"
#include "casestore/gz_mig.h"
#include "casestore/gz_sql.h"
#include "exchange/qef.h"
#include "exchange/qef_migration.h"
#include "exchange/qef_switches.h"
#include "exchange/qef_util.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkave.h"
#include "users/sb_basedb.h"

namespace fs = std::filesystem;

namespace {

std::string Trimmed(const char* az) {
  std::string s(az ? az : "");
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  return s;
}

// The byte range of the case block that starts at `offset`, with the empty
// line before it: up to and including the line holding its root END (the
// end of the file without one).
std::pair<long, long> BlockRange(std::FILE* file, long offset) {
  long from = offset;
  if (offset > 0 && std::fseek(file, offset - 1, SEEK_SET) == 0 && std::fgetc(file) == '\n') from = offset - 1;
  std::fseek(file, offset, SEEK_SET);
  std::string line;
  for (int c = std::fgetc(file);; c = std::fgetc(file)) {
    if (c == EOF) break;
    if (c == '\n') {
      if (line.find("KVRRKAKT-END") != std::string::npos) break;
      line.clear();
    } else if (line.size() < 32700) {
      line.push_back(static_cast<char>(c));
    }
  }
  return {from, std::ftell(file)};
}

// Calls `take` with every side-file name in the byte range.
template <class Take>
void SideFilesIn(std::FILE* file, std::pair<long, long> range, Take take) {
  std::fseek(file, range.first, SEEK_SET);
  std::string line;
  while (std::ftell(file) < range.second) {
    const int c = std::fgetc(file);
    if (c == EOF || c == '\n') {
      const std::string name = qef_LineSideFile(line);
      if (!name.empty()) take(name);
      line.clear();
      if (c == EOF) break;
    } else if (line.size() < 32700) {
      line.push_back(static_cast<char>(c));
    }
  }
}

void RemoveSide(const fs::path& folder, const std::string& name, fs::path* last) {
  const fs::path side = folder / name;
  std::error_code ec;
  if (fs::exists(side, ec) || fs::is_symlink(side, ec)) {
    fs::permissions(side, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::remove(side, ec);
  }
  *last = side.parent_path();
}

}  // namespace

qef_ImportRun::qef_ImportRun(std::string file, std::int16_t choice, const Link& log)
    : m_sFile(fs::absolute(file).string()), m_nChoice(choice), m_log(log) {}

qef_ImportRun::~qef_ImportRun() = default;

void qef_ImportRun::Log(const std::string& text) const {
  if (m_log.IsSet()) (void)m_log.Call(const_cast<char*>(text.c_str()));
}

RC qef_ImportRun::ReadIndex() {
  m_index.clear();
  m_bIndexComplete = false;
  std::FILE* file = std::fopen(m_sFile.c_str(), "r");
  if (!file) return RC_FILEOPEN;
  // A file another import or export holds is not read at all.
  if (qef_LockFile(file) != 0) {
    std::fclose(file);
    return RC_QEF_LOCKED;
  }
  t_NdKVRRKAKT* headers = nullptr;
  std::int16_t count = INT16_MAX;
  Qef_Klasse q;
  const RC rc = q.qef_Import(m_log, &headers, qefTokCaseHeader(), file, &count, true, false, nullptr, 0, Link(), true,
                             m_sFile, true);
  for (t_NdKVRRKAKT* h = headers; h; h = reinterpret_cast<t_NdKVRRKAKT*>(h->pNext)) {
    if (!h->pData) continue;
    qef_IndexEntry e;
    e.az = Trimmed(h->pData->KAKT_AZ);
    e.offset = h->lFilePos;
    e.country = h->pData->KAKT_LKZ;
    e.changed = h->pData->KAKT_ZP_LAE;
    if (const auto* kafh = h->pHeads[GZ_KVRRKAFH] ? static_cast<const t_KVRRKAFH*>(h->pHeads[GZ_KVRRKAFH]->pData) : nullptr;
        kafh && kafh->KAFH_AMTL_KZ_ind >= 0)
      e.plate = Trimmed(kafh->KAFH_AMTL_KZ);
    if (const auto* kave = h->pHeads[GZ_KVRRKAVE] ? static_cast<const t_KVRRKAVE*>(h->pHeads[GZ_KVRRKAVE]->pData) : nullptr;
        kave && kave->KAVE_AKTE_ind >= 0)
      e.fileRef = Trimmed(kave->KAVE_AKTE);
    m_index.push_back(std::move(e));
  }
  qef_FreeTrees(headers);
  (void)qef_UnlockFile(file);
  std::fclose(file);
  m_bIndexComplete = rc == RC_OK;
  return rc;
}

RC qef_ImportRun::ImportCases(const std::vector<std::string>& cases) {
  m_results.clear();
  m_bStop = false;
  RC first = RC_OK;
  for (std::size_t j = 0; j < cases.size(); ++j) {
    const std::string az = Trimmed(cases[j].c_str());
    if (m_pProgress) {
      m_pProgress->SetTextPercent("Fall " + std::to_string(j + 1),
                                  static_cast<std::int16_t>((j + 0.5) * 100 / static_cast<double>(cases.size())));
      if (m_pProgress->IsCancelled()) m_bStop = true;
    }
    RC rc = RC_CANCEL;
    if (!m_bStop) {
      rc = RC_FAIL;
      for (qef_IndexEntry& e : m_index)
        if (e.az == az && !e.imported) {
          rc = ImportOne(e);
          break;
        }
      if (rc == RC_FAIL) Log("Fall " + az + " nicht importiert");
    }
    m_results.emplace_back(az, rc);
    if (rc != RC_OK && first == RC_OK) first = rc;
  }
  return first;
}

RC qef_ImportRun::ImportOne(qef_IndexEntry& entry) {
  std::FILE* file = std::fopen(m_sFile.c_str(), "r");
  if (!file) return RC_FAIL;
  RC rc = qef_LockFile(file) == 0 ? RC_OK : RC_QEF_LOCKED;
  t_NdKVRRKAKT* tree = nullptr;
  if (rc == RC_OK) {
    Log("Fall " + entry.az + " wird gelesen");
    std::fseek(file, entry.offset, SEEK_SET);
    rc = sql_AZAllocStruct(&tree, GZ_PARTS_ALL, 1);
    if (rc == RC_OK) {
      gz_AZDelList(tree, GZ_KVRRKAAN, 1);
      std::int16_t count = 1;
      if (!m_migration) m_migration = std::make_unique<qef_Migration>(gz_GetDbVersionNumber(), cv2_szKdbCountry);
      Qef_Klasse q;
      q.SetMigration(m_migration.get());
      rc = q.qef_Import(m_log, &tree, qefTokCase(), file, &count, false, false, nullptr, 0, m_postImport, false,
                        m_sFile, false);
      // One case only: a further root block in the tree is not this case's.
      if (rc == RC_OK && tree && tree->pNext) rc = RC_FAIL;
    }
    (void)qef_UnlockFile(file);
  }
  std::fclose(file);
  t_DateTime memo{};
  const bool remember = rc == RC_OK && qef_SettleCreationTime(tree, &memo);
  if (rc == RC_OK) rc = Store(tree, m_nChoice == 1);
  if (rc == RC_OK && remember) (void)qef_SaveCreationMemo(Trimmed(tree->pData->KAKT_AZ).c_str(), memo);
  qef_PurgeCreationMemos();
  if (rc == RC_OK) {
    entry.imported = true;
    Log("Fall " + entry.az + " importiert");
  } else {
    Log("Fall " + entry.az + " nicht importiert (" + std::to_string(rc) + ")");
  }
  qef_FreeTrees(tree);
  return rc;
}

// Stores the tree as a new case, or under the existing-case rule.
RC qef_ImportRun::Store(t_NdKVRRKAKT* tree, bool overwrite) {
  const std::int32_t db = cv2_lDbIdDisk;
  for (int round = 0; round < 100; ++round) {
    const std::string az = Trimmed(tree->pData->KAKT_AZ);
    std::int32_t ta = -1;
    RC rc = sql_AZCheckName(az.c_str());
    bool exists = rc != RC_OK;
    if (rc == RC_OK && !overwrite) {
      rc = sql_UseDb(db);
      if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
      if (rc != RC_OK) return rc;
      rc = sql_AZInsertExtended(tree, db);
      if (rc == RC_OK) {
        rc = sql_TaCommit(ta, "qef_ImportRun::Store");
        (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
        return rc;
      }
      (void)sql_TaAbort(ta);
      if (rc != RC_DBCLASS1) return rc;
      exists = true;
      Log("Fall " + az + " ist schon vorhanden");
    }
    std::int16_t answer = overwrite ? QEF_EXIST_OVERWRITE : QEF_EXIST_STOP;
    if (!overwrite && m_resolver) answer = m_resolver(tree, az);
    if (!overwrite && !m_resolver && exists) return rc_From(RC_DBCLASS1);
    if (answer == QEF_EXIST_STOP) {
      m_bStop = true;
      return RC_CANCEL;
    }
    if (answer == QEF_EXIST_SKIP) return RC_CANCEL;
    if (answer == QEF_EXIST_TRY) {
      overwrite = false;
      continue;
    }
    if (answer != QEF_EXIST_OVERWRITE) continue;
    // Replace the stored case under its lock, in one transaction.
    if (sql_AZCheckName(az.c_str()) != RC_OK) return rc_From(RC_BADAZ);
    rc = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (rc == RC_NOROW) {  // gone meanwhile: store as new
      overwrite = false;
      continue;
    }
    if (rc != RC_OK) {
      Log("Fall " + az + " ist gesperrt");
      return rc;
    }
    rc = sql_UseDb(db);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) {
      rc = sql_AZDel(db, cv2_nCurrentUser, cv2_lCurrentTicket, 1, az.c_str(), 0, 0, 1);
      if (rc == RC_OK) rc = sql_AZInsertExtended(tree, db);
      if (rc == RC_OK) rc = sql_TaCommit(ta, "qef_ImportRun::Store");
      else (void)sql_TaAbort(ta);
    }
    (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    if (rc == RC_OK) Log("Fall " + az + " \xFC" "berschrieben");
    return rc;
  }
  return RC_FAIL;
}

RC qef_ImportRun::RemoveImportedCases() {
  std::FILE* file = std::fopen(m_sFile.c_str(), "r");
  if (!file) return RC_OK;
  const bool locked = qef_LockFile(file) == 0;
  const fs::path folder = fs::path(m_sFile).parent_path();
  // The kept text: the file without the imported cases' blocks, everything
  // else (also what the index could not read) byte for byte.
  std::vector<std::pair<long, long>> gone;
  for (const qef_IndexEntry& e : m_index)
    if (e.imported && e.offset >= 0) gone.push_back(BlockRange(file, e.offset));
  std::sort(gone.begin(), gone.end());
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::string kept;
  long at = 0;
  auto copy = [&](long from, long to) {
    std::string piece(static_cast<std::size_t>(std::max(0L, to - from)), '\0');
    std::fseek(file, from, SEEK_SET);
    piece.resize(std::fread(piece.data(), 1, piece.size(), file));
    kept += piece;
  };
  for (const auto& g : gone) {
    if (g.first > at) copy(at, g.first);
    at = std::max(at, g.second);
  }
  if (at < size) copy(at, size);
  bool anyCase = kept.find("KVRRKAKT-START") != std::string::npos;
  RC rc = RC_OK;
  if (anyCase || !m_bIndexComplete) {
    std::string temp = m_sFile + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    bool ok = fd >= 0 && write(fd, kept.data(), kept.size()) == static_cast<ssize_t>(kept.size()) && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    std::error_code ec;
    if (ok) fs::rename(temp, m_sFile, ec);
    if (!ok || ec) {
      fs::remove(temp, ec);
      rc = rc_From(RC_RENAME);
    } else {
      fs::permissions(m_sFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, ec);
    }
  }
  // Side files go only once the file no longer names them.
  fs::path last;
  if (rc == RC_OK)
    for (const auto& g : gone) SideFilesIn(file, g, [&](const std::string& n) { RemoveSide(folder, n, &last); });
  if (locked) (void)qef_UnlockFile(file);
  std::fclose(file);
  std::error_code ec;
  if (rc == RC_OK && !anyCase && m_bIndexComplete) {
    fs::remove(m_sFile, ec);
    fs::path sideFolder = m_sFile;
    sideFolder.replace_extension();
    if (fs::is_directory(sideFolder, ec) && fs::is_empty(sideFolder, ec)) fs::remove(sideFolder, ec);
  }
  return rc;
}

RC qef_ImportRun::DeleteFileAndSideFiles() {
  std::FILE* file = std::fopen(m_sFile.c_str(), "r");
  if (!file || m_index.empty()) {
    if (file) std::fclose(file);
    return RC_OK;
  }
  const RC rc = qef_LockFile(file) == 0 ? RC_OK : RC_FAIL;
  const fs::path folder = fs::path(m_sFile).parent_path();
  if (rc == RC_OK) {
    for (const qef_IndexEntry& e : m_index) {
      if (e.offset < 0) continue;
      fs::path last;
      SideFilesIn(file, BlockRange(file, e.offset), [&](const std::string& n) { RemoveSide(folder, n, &last); });
      std::error_code ec;
      if (!last.empty() && last != folder && fs::is_empty(last, ec)) fs::remove(last, ec);
    }
    (void)qef_UnlockFile(file);
  }
  std::fclose(file);
  if (rc == RC_OK) {
    std::error_code ec;
    fs::permissions(m_sFile, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(m_sFile, ec);
  }
  return rc;
}
