#include "print/c_kvrrkdal_import.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_casetree.h"
#include "exchange/qef.h"
#include "exchange/qef_util.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_filedlg.h"
#include "platform/ui/ui_msgbox.h"
#include "print/c_kvrrkdal_export.h"
#include "store/sb_parm.h"
#include "tables/kvrrkdal.h"
#include "toolkit/listdlg.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kTexte = 4911;
// Layouts of data versions before this one may be edited by the user.
constexpr std::int16_t kBearbeitbarBis = 4100;

std::string Text(std::uint16_t item, const std::string& a = {}, const std::string& b = {},
                 const std::string& c = {}) {
  utc_String text;
  text.PrintfRes(kTexte, item, a.c_str(), b.c_str(), c.c_str());
  return text.Std();
}

std::string Trim(const char* field) {
  std::string s(field);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::int32_t LogLine(void* object, void* arg) {
  auto* log = static_cast<std::vector<std::string>*>(object);
  if (arg != nullptr) log->emplace_back(static_cast<const char*>(arg));
  return 0;
}

// Frees the roots the reader made, with the blobs it read into memory.
void FreeRoots(t_NdKVRRKAKT* roots) {
  for (t_NdKVRRKAKT* n = roots; n != nullptr; n = reinterpret_cast<t_NdKVRRKAKT*>(n->pNext)) {
    if (n->pData == nullptr) continue;
    auto* row = reinterpret_cast<t_KVRRKDAL*>(n->pData);
    if (row->KDAL_DATEN.mode == BLOB_MEMORY && row->KDAL_DATEN.buffer != nullptr)
      ut_RemoveMallocBlock(row->KDAL_DATEN.buffer);
    row->KDAL_DATEN.buffer = nullptr;
  }
  qef_FreeTrees(roots);
}

// Stores the row in its own transaction: insert, or update.
RC Speichere(t_KVRRKDAL* row, bool update) {
  std::int32_t ta = -1;
  RC rc = sql_UseDb(cv2_lDbIdDisk);
  if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
  if (rc != RC_OK) return rc;
  rc = update ? sql_KVRRKDAL_Update(cv2_lDbIdDisk, row) : sql_KVRRKDAL_Insert(cv2_lDbIdDisk, row);
  if (rc == RC_OK) rc = sql_TaCommit(ta, nullptr);
  else (void)sql_TaAbort(ta);
  return rc;
}

}  // namespace

c_KVRRKDAL_Import::c_KVRRKDAL_Import(Window* parent) : m_pParent(parent) {}

void c_KVRRKDAL_Import::Log(const std::string& line) { m_log.push_back(line); }

RC c_KVRRKDAL_Import::Start() {
  c_FnTrace trace("c_KVRRKDAL_Import::Start", __FILE__, __LINE__);
  FileDialog dialog(m_pParent, FileDialogKind::Open);
  dialog.SetText(String(Text(1)));
  dialog.SetDefaultExt(String("qef"));
  dialog.AddFilter(String(Text(84)), String("*.qef"));
  dialog.AddFilter(String(Text(92)), String("*.zip"));
  dialog.AddFilter(String(Text(85)), String("*.*"));
  dialog.SetCurFilter(String(Text(84)));
  {
    utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
    String folder;
    if (parm.Read(&folder, "LAYOUT_IMPORT", "PFAD")) dialog.SetPath(folder);
  }
  if (dialog.Execute() == 0) return RC_CANCEL;
  const std::string path = dialog.GetPath().Std();
  Log(Text(68));
  (void)ImportFile(path);
  Log(Text(69));
  cv2_ListDialog log(m_pParent, Link(), String(Text(2)), true, nullptr, nullptr, false, false);
  for (const std::string& line : m_log) log.AddItem(line.c_str());
  (void)log.Execute();
  utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
  (void)parm.Write(String(fs::path(path).parent_path().string()), "LAYOUT_IMPORT", "PFAD");
  return RC_OK;
}

RC c_KVRRKDAL_Import::ImportFile(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".ZIP") return ImportQef(path);
  // The archive unpacks beside itself; names that exist there stay untouched.
  const fs::path qef = fs::path(path).replace_extension(".qef");
  const fs::path folder = fs::path(path).replace_extension();
  std::error_code ec;
  std::string vorhanden;
  for (const fs::path& p : {qef, folder}) {
    if (fs::exists(p, ec)) vorhanden += (vorhanden.empty() ? "" : ", ") + p.filename().string();
  }
  if (!vorhanden.empty()) {
    const std::string text = Text(93, fs::path(path).parent_path().string(), vorhanden, fs::path(path).stem().string());
    Log(text);
    (void)ui_ShowBox(m_pParent, BoxKind::Info, BOX_OK, res_String(16403, 1), text);
    return RC_CANCEL;
  }
  Qef_Klasse q;
  RC rc = q.qef_Unzip(path, false, nullptr);
  if (rc == RC_OK) rc = ImportQef(qef.string());
  else Log(Text(81, path));
  (void)q.qef_DeleteQefFileandBlobs(qef.string(), false);
  return rc;
}

RC c_KVRRKDAL_Import::ImportQef(const std::string& qef) {
  std::FILE* file = std::fopen(qef.c_str(), "r");
  if (file == nullptr) {
    Log(Text(81, qef));
    return RC_FAIL;
  }
  if (qef_LockFile(file) != 0) {
    Log(Text(137));
    std::fclose(file);
    return RC_FAIL;
  }
  t_NdKVRRKAKT* roots = nullptr;
  std::int16_t count = KDAL_IMPORT_MAX;
  Qef_Klasse q(true);
  RC rc = q.qef_Import(Link(&m_log, LogLine), &roots, qef_TokKDAL(), file, &count, false, false, nullptr, 0, Link(),
                       true, qef, true);
  (void)qef_UnlockFile(file);
  std::fclose(file);
  if (rc != RC_OK) {
    // A file that does not read whole stores nothing.
    Log(Text(81, qef));
    FreeRoots(roots);
    return rc;
  }
  for (t_NdKVRRKAKT* n = roots; n != nullptr; n = reinterpret_cast<t_NdKVRRKAKT*>(n->pNext)) {
    if (n->pData == nullptr) continue;
    auto* row = reinterpret_cast<t_KVRRKDAL*>(n->pData);
    if (row->KDAL_LNR_AL_UPD < kBearbeitbarBis) row->KDAL_KZ_BEARB = 1;
    const std::string name = Trim(row->KDAL_LAYOUT);
    Log(Text(6, name));
    Log(Text(7, name));
    RC stored = Speichere(row, false);
    if (stored == RC_DBCLASS1) {
      Log(Text(4, name));
      const std::int16_t answer = ui_ShowBox(nullptr, BoxKind::Query, BOX_YES_NO_CANCEL, res_String(16403, 1), Text(9));
      if (answer == BOXRET_CANCEL) {
        Log(Text(82));
        rc = RC_CANCEL;
        break;
      }
      if (answer != BOXRET_YES) {
        Log(Text(8, name));
        continue;
      }
      Log(Text(7, name));
      stored = Speichere(row, true);
    }
    if (stored != RC_OK) {
      Log(Text(71));
      Log(Text(3, name));
    }
  }
  FreeRoots(roots);
  return rc;
}
