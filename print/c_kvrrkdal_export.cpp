#include "print/c_kvrrkdal_export.h"

#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/sb_sql.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "exchange/qef.h"
#include "exchange/qef_token.h"
#include "exchange/qef_util.h"
#include "platform/sql/sql_quote.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_filedlg.h"
#include "store/sb_parm.h"
#include "tables/kvrrkdal.h"
#include "toolkit/listdlg.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kTexte = 4910;

std::string Text(std::uint16_t item, const std::string& arg = {}) {
  utc_String text;
  text.PrintfRes(kTexte, item, arg.c_str());
  return text.Std();
}

void Put(char* field, std::size_t size, const std::string& value) { std::snprintf(field, size, "%s", value.c_str()); }

std::int32_t LogLine(void* object, void* arg) {
  auto* log = static_cast<std::vector<std::string>*>(object);
  if (arg != nullptr) log->emplace_back(static_cast<const char*>(arg));
  return 0;
}

bool IstZip(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".ZIP";
}

}  // namespace

t_QefToken* qef_TokKDAL() {
  static std::vector<t_QefToken> rows = qef_TableTokens("KVRRKDAL", "*");
  return rows.data();
}

c_KVRRKDAL_Export::c_KVRRKDAL_Export(Window* parent, t_Paare pairs) : m_pParent(parent), m_paare(std::move(pairs)) {}

void c_KVRRKDAL_Export::Log(const std::string& line) { m_log.push_back(line); }

RC c_KVRRKDAL_Export::StartExport() {
  c_FnTrace trace("c_KVRRKDAL_Export::StartExport", __FILE__, __LINE__);
  if (m_paare.empty()) return RC_NOVALUE;
  FileDialog dialog(m_pParent, FileDialogKind::Save);
  dialog.SetText(String(Text(1)));
  dialog.SetDefaultExt(String("qef"));
  dialog.AddFilter(String(res_String(4911, 84)), String("*.qef"));
  dialog.AddFilter(String(res_String(4911, 92)), String("*.zip"));
  {
    utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
    String folder;
    if (parm.Read(&folder, "EXPORT_LAYOUT", "PFAD")) dialog.SetPath(folder);
  }
  if (dialog.Execute() == 0) return RC_CANCEL;
  const std::string path = dialog.GetPath().Std();
  const RC rc = ExportNach(path);
  {
    utc_ApplParameter parm(cv2_lDbIdDisk, cv2_nCurrentUser, "UQ  ");
    (void)parm.Write(String(fs::path(path).parent_path().string()), "EXPORT_LAYOUT", "PFAD");
  }
  cv2_ListDialog log(m_pParent, Link(), String(Text(2)), true, nullptr, nullptr, false, false);
  for (const std::string& line : m_log) log.AddItem(line.c_str());
  (void)log.Execute();
  return rc;
}

RC c_KVRRKDAL_Export::ExportNach(const std::string& gewaehlt) {
  if (m_paare.empty()) return RC_NOVALUE;
  const bool packen = IstZip(gewaehlt);
  const std::string path = packen ? fs::path(gewaehlt).replace_extension(".qef").string() : gewaehlt;
  std::error_code ec;
  if (fs::exists(path, ec)) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  std::FILE* file = std::fopen(path.c_str(), "a");
  RC rc = RC_OK;
  if (file == nullptr) {
    Log(Text(18));
    return RC_FAIL;
  }
  if (qef_LockFile(file) != 0) {
    Log(Text(137));
    rc = RC_FAIL;
  } else {
    Log(Text(15, path));
    Log("");
    Log(Text(29));
    rc = ExportLayouts(file, path);
    (void)qef_UnlockFile(file);
  }
  // A write that failed at the close is a failed export too.
  if (std::fclose(file) != 0 && rc == RC_OK) rc = RC_SIDEWRITE;
  Log("");
  Log(Text(21));
  if (fs::file_size(path, ec) == 0 || ec) {
    fs::remove(path, ec);
  } else if (packen && rc == RC_OK) {
    Log("");
    Log(Text(47));
    Log(Text(49));
    Qef_Klasse q;
    rc = q.qef_Zip(path, true, false, nullptr);
    Log("");
    Log(Text(rc == RC_OK ? 51 : 19));
  }
  return rc;
}

// Each layout read by its key (country and language "D  ") with its blob
// and written as one block; a layout that cannot be read is logged and left
// out, a failed write ends the export.
RC c_KVRRKDAL_Export::ExportLayouts(std::FILE* file, const std::string& path) {
  Log("");
  Qef_Klasse q(true);
  for (const auto& [query, layout] : m_paare) {
    Log(Text(6, layout));
    t_KVRRKDAL row;
    (void)sql_KVRRKDAL_Init(&row);
    Put(row.KDAL_LKZ, sizeof row.KDAL_LKZ, "D  ");
    Put(row.KDAL_SPR, sizeof row.KDAL_SPR, "D  ");
    Put(row.KDAL_ABFRAGE, sizeof row.KDAL_ABFRAGE, query);
    Put(row.KDAL_LAYOUT, sizeof row.KDAL_LAYOUT, layout);
    Log(Text(8, layout));
    std::int32_t ta = -1;
    RC rc = sql_UseDb(cv2_lDbIdDisk);
    if (rc == RC_OK) rc = sql_TaStartLevel(&ta, 3);
    if (rc == RC_OK) {
      rc = sql_KVRRKDAL_Read(cv2_lDbIdDisk, &row);
      (void)sql_TaAbort(ta);
    }
    if (rc != RC_OK) {
      std::free(row.KDAL_DATEN.buffer);
      Log(Text(5, layout));
      continue;
    }
    t_NdKVRRKAKT node{};
    node.pData = reinterpret_cast<t_KVRRKAKT*>(&row);
    rc = q.qef_Export(Link(&m_log, LogLine), &node, qef_TokKDAL(), file, path.c_str(), true);
    std::free(row.KDAL_DATEN.buffer);
    if (rc != RC_OK) {
      Log(Text(19));
      Log(Text(3, layout));
      return rc;
    }
    Log(Text(11, fs::absolute(path).string()));
  }
  return RC_OK;
}
