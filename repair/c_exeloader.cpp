#include "repair/c_exeloader.h"

#include <unistd.h>

#include <cerrno>

#include "base/utc_string.h"
#include "platform/os/os_ini.h"

namespace {

std::string Formatted(std::uint16_t item, const std::string& value) {
  const std::string pattern = utc_String(4973, item).GetStr();
  const std::size_t at = pattern.find("%s");
  return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

std::string ViewerOf(const std::string& iniFile) {
  char value[4096] = {};
  os_GetPrivateProfileString("FI", "PDFVIEWER", "", value, sizeof value, iniFile.c_str());
  return value;
}

}  // namespace

c_ExeLoader::c_ExeLoader(std::string program) : m_program(std::move(program)) {}

c_ExeLoader::~c_ExeLoader() {
  if (m_running) os_ReleaseProcess(&m_child);
}

RC c_ExeLoader::CheckProgram() {
  if (m_program.empty() || m_program[0] != '/') {
    m_error = Formatted(82, m_program);
    return RC_FAIL;
  }
  if (access(m_program.c_str(), X_OK) != 0) {
    m_error = Formatted(errno == EACCES ? 81 : 82, m_program);
    return RC_FAIL;
  }
  return RC_OK;
}

RC c_ExeLoader::Start(const std::vector<std::string>& args, bool wait, int* exitCode) {
  if (CheckProgram() != RC_OK) return RC_FAIL;
  if (m_running) {
    int code = 0;
    if (os_WaitProcess(&m_child, 0, &code) == ETIMEDOUT) return RC_OK;
    m_running = false;
  }
  if (os_StartProcess(m_program, args, "", &m_child) != 0) {
    m_error = Formatted(85, m_program);
    return RC_FAIL;
  }
  m_running = true;
  if (!wait) return RC_OK;
  int code = 0;
  if (os_WaitProcess(&m_child, -1, &code) != 0) code = 0;
  m_running = false;
  if (exitCode) *exitCode = code & 0xFFFF;
  return RC_OK;
}

c_KX_CallPdfViewer::c_KX_CallPdfViewer(const std::string& iniFile) : c_ExeLoader(ViewerOf(iniFile)) {}

RC c_KX_CallPdfViewer::CheckProgram() {
  if (m_program.empty()) {
    m_error = utc_String(4973, 84).GetStr();
    return RC_FAIL;
  }
  return c_ExeLoader::CheckProgram();
}

RC c_KX_CallPdfViewer::Show(const std::string& pdfFile) { return Start({pdfFile}, true); }
