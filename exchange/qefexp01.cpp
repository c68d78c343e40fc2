// The case export into exchange files.
#include "exchange/qefexp01.h"

#include <cctype>
#include <filesystem>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_alloc.h"
#include "casestore/gz_sql.h"
#include "exchange/qef_util.h"
#include "tables/kvrrkakt.h"

namespace fs = std::filesystem;

namespace {

std::string UpperExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

void SetProtection(const std::string& path, bool readOnly) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  fs::permissions(path, readOnly ? fs::perms::owner_read | fs::perms::group_read
                                 : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  ec);
}

}  // namespace

qef_AZExport::qef_AZExport(std::vector<std::string>& cases, std::string target, bool resetCounter)
    : m_qef(resetCounter), m_cases(cases), m_sTarget(std::move(target)) {}

void qef_AZExport::Report(const std::string& text) {
  if (m_report.IsSet()) (void)m_report.Call(const_cast<char*>(text.c_str()));
}

RC qef_AZExport::StartExport() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "qef_AZExport::StartExport Entry");
  if (m_cases.size() > QEF_EXPORT_MAX) {
    Report("Zu viele F\xE4lle: h\xF6" "chstens 1500 je Export");
    return rc_From(RC_QEF_TOOMANY);
  }
  if (m_cases.empty()) return RC_NOVALUE;
  if (m_bOneFilePerCase) {
    RC rc = LockCases();
    if (rc == RC_OK) rc = ExportListe();
    return rc;
  }
  const bool readOnly = Qef_Klasse::qef_IsBlobReadOnly();
  RC rc = RC_OK;
  if (UpperExtension(m_sTarget) == ".ZIP") {
    m_bArchive = true;
    std::error_code ec;
    if (fs::exists(m_sTarget, ec)) {
      Report("Archiv wird entpackt");
      rc = m_qef.qef_Unzip(m_sTarget, true, nullptr);
      if (rc != RC_OK) return rc;
    }
    m_sTarget = fs::path(m_sTarget).replace_extension(".qef").string();
  }
  SetProtection(m_sTarget, false);
  m_pFile = std::fopen(m_sTarget.c_str(), "a");
  if (!m_pFile) {
    Report("Exportdatei kann nicht ge\xF6" "ffnet werden: " + m_sTarget);
    return RC_SIDEWRITE;
  }
  if (qef_LockFile(m_pFile) != 0) {
    Report("Exportdatei ist gesperrt: " + m_sTarget);
    rc = RC_FAIL;
  } else {
    Report("Export nach " + m_sTarget);
    (void)LockCases();
    rc = ExportListe();
    const int unlocked = qef_UnlockFile(m_pFile);
    if (rc == RC_OK && unlocked != 0) rc = RC_FAIL;
  }
  std::fclose(m_pFile);
  m_pFile = nullptr;
  SetProtection(m_sTarget, readOnly);
  const std::int64_t size = qef_GetFileSize(m_sTarget);
  if (size > 0 && m_bArchive) {
    Report("Archiv wird gepackt");
    const RC zipped = m_qef.qef_Zip(m_sTarget, true, false, nullptr);
    if (rc == RC_OK) rc = zipped;
  } else if (size == 0) {
    std::error_code ec;
    fs::remove(m_sTarget, ec);
  }
  if (m_bArchive) m_sTarget = fs::path(m_sTarget).replace_extension(".zip").string();
  Report("Export beendet");
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "qef_AZExport::StartExport Exit");
  return rc;
}

RC qef_AZExport::LockCases() {
  const std::int32_t db = cv2_lDbIdDisk;
  for (auto it = m_cases.begin(); it != m_cases.end();) {
    const RC rc = sql_AZLock(db, cv2_nCurrentUser, cv2_lCurrentTicket, it->c_str());
    if (rc == RC_OK) {
      ++it;
      continue;
    }
    Report(rc == RC_NOROW    ? "Fall " + *it + " nicht vorhanden"
           : rc == RC_AZLOCKED ? "Fall " + *it + " ist von einem anderen Benutzer gesperrt"
                               : "Fall " + *it + " kann nicht gesperrt werden");
    Report("Fall " + *it + " wird nicht exportiert");
    it = m_cases.erase(it);
  }
  return RC_OK;
}

RC qef_AZExport::ExportListe() {
  const std::int32_t db = cv2_lDbIdDisk;
  RC rc = RC_OK;
  RC unlocked = RC_OK;
  std::size_t i = 0;
  for (; i < m_cases.size(); ++i) {
    const std::string& az = m_cases[i];
    Report("Fall " + az);
    t_NdKVRRKAKT* tree = nullptr;
    rc = qef_LoadCaseForExport(az.c_str(), &tree, m_report, true);
    if (rc == RC_OK) rc = ExportAZ(tree);
    unlocked = sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, az.c_str());
    gz_AZDelAZMemNode(tree, 0);
    if (rc != RC_OK) {
      Report("Export abgebrochen bei Fall " + az);
      break;
    }
  }
  // The cases after a stop are unlocked too.
  for (++i; i < m_cases.size(); ++i) (void)sql_AZUnlock(db, cv2_nCurrentUser, cv2_lCurrentTicket, m_cases[i].c_str());
  return rc != RC_OK ? rc : unlocked;
}

RC qef_AZExport::ExportAZ(t_NdKVRRKAKT* tree) {
  std::FILE* file = m_pFile;
  std::string name = m_sTarget;
  bool locked = false;
  if (m_bOneFilePerCase) {
    std::error_code ec;
    if (m_sCaseFolder.empty() || !fs::is_directory(m_sCaseFolder, ec)) return RC_CANCEL;
    name = (fs::path(m_sCaseFolder) / (qef_MakeFileNameSafe(tree->pData->KAKT_AZ) + ".qef")).string();
    file = std::fopen(name.c_str(), "a");
    if (!file) return RC_CANCEL;
    locked = qef_LockFile(file) == 0;
  }
  RC rc = m_qef.qef_Export(m_report, tree, qefTokCase(), file, name.c_str(), true);
  if (m_bOneFilePerCase) {
    if (locked) (void)qef_UnlockFile(file);
    std::fclose(file);
    if (rc == RC_OK && m_bZipEachFile && qef_GetFileSize(name) > 0) rc = m_qef.qef_Zip(name, true, false, nullptr);
  }
  if (rc == RC_OK) Report("Geschrieben: " + name);
  return rc;
}
