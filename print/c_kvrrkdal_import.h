// The layout import: reads an exchange file of layout rows (or a zip of
// one) and stores its layouts in KVRRKDAL, asking before it overwrites a
// layout that exists. The file is untrusted: a file whose blocks do not
// read whole (checksum, field widths, side files outside its folder) stores
// nothing; the stored archives are checked again when a layout is opened.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class Window;

// At most this many layouts are read from one file.
constexpr std::int16_t KDAL_IMPORT_MAX = 1000;

class c_KVRRKDAL_Import {
 public:
  explicit c_KVRRKDAL_Import(Window* parent);

  // The whole import: the file chosen by the user, imported, the log shown.
  // 0 when a file was chosen (whatever its layouts did), 2 cancelled.
  RC Start();
  // Imports the file: 0 read (each layout's own failure is logged);
  // RC_CANCEL a zip whose unpacked names exist already beside it, or the
  // user stopped at an overwrite question; RC_FAIL the file cannot be read
  // or is locked elsewhere; the exchange reader's code (nothing stored).
  RC ImportFile(const std::string& path);

  const std::vector<std::string>& Protokoll() const { return m_log; }

 private:
  RC ImportQef(const std::string& qef);
  void Log(const std::string& line);

  Window* m_pParent;
  std::vector<std::string> m_log;
};
