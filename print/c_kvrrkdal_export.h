// Layouts between installations: the layout rows of KVRRKDAL written in the
// case exchange format, one root block per layout with its archive blob in a
// side file, optionally packed into a zip. The export appends the chosen
// layouts to such a file; its log lines are kept and shown in the log
// window at the end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/ut_rc.h"

class Window;
struct t_QefToken;

// The token table of a layout row (every column of KVRRKDAL).
t_QefToken* qef_TokKDAL();

class c_KVRRKDAL_Export {
 public:
  // (query name, layout name) of each layout, in export order.
  using t_Paare = std::vector<std::pair<std::string, std::string>>;
  c_KVRRKDAL_Export(Window* parent, t_Paare pairs);

  // The whole export: the file chosen by the user (the folder last used is
  // offered), the layouts written, the log shown. 18 without pairs; 2 the
  // file choice was cancelled; else as ExportNach.
  RC StartExport();
  // Appends the layouts to the exchange file at `path` (a ".zip" path: the
  // exchange file of the same name is written, packed and removed). A layout
  // that cannot be read is logged and left out; a file that stays empty is
  // removed. 0; 18 without pairs; RC_FAIL the file cannot be opened or is
  // locked elsewhere; the exchange writer's or the packer's code.
  RC ExportNach(const std::string& path);

  const std::vector<std::string>& Protokoll() const { return m_log; }

 private:
  void Log(const std::string& line);
  RC ExportLayouts(std::FILE* file, const std::string& path);

  Window* m_pParent;
  t_Paare m_paare;
  std::vector<std::string> m_log;
};
