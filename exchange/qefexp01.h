// qef_AZExport: writes a list of cases of the database into one exchange
// file (".qef", or a zip archive, which is extended: unpacked, appended to
// and packed again), or each case into a file of its own in a folder. Every
// case is locked while it is read and written; a case that cannot be locked
// is reported and left out of the caller's list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "exchange/qef.h"
#include "platform/tools/tl_link.h"

// The most cases one export takes.
constexpr std::size_t QEF_EXPORT_MAX = 1500;

class qef_AZExport {
 public:
  // `cases` is the caller's list (locked-out cases are removed from it);
  // `target` the file to write or extend.
  qef_AZExport(std::vector<std::string>& cases, std::string target, bool resetCounter);

  void SetOneFilePerCase(bool on) { m_bOneFilePerCase = on; }
  void SetCaseFolder(const std::string& folder) { m_sCaseFolder = folder; }
  void SetZipEachFile(bool on) { m_bZipEachFile = on; }
  // Where report lines go (the progress list, the status bar).
  void SetReport(const Link& report) { m_report = report; }

  // 0 done; 18 no case; 9871 more than QEF_EXPORT_MAX; 201 a write failed;
  // 9870 no side-file name left; 2 a per-case file could not be opened; or
  // the result of locking or unlocking the file or a case.
  RC StartExport();
  const std::string& Target() const { return m_sTarget; }

 private:
  RC LockCases();
  RC ExportListe();
  RC ExportAZ(t_NdKVRRKAKT* tree);
  void Report(const std::string& text);

  Qef_Klasse m_qef;
  std::vector<std::string>& m_cases;
  std::string m_sTarget;
  std::FILE* m_pFile = nullptr;
  bool m_bArchive = false;
  bool m_bOneFilePerCase = false;
  bool m_bZipEachFile = false;
  std::string m_sCaseFolder;
  Link m_report;
};
