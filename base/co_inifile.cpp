#include "base/co_inifile.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/os_ini.h"

namespace {

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

co_IniFile::co_IniFile(const char* fileName) : m_buffer(new char[kBufferSize]) {
  m_buffer[0] = '\0';
  if (fileName == nullptr) return;
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(fileName, ec);
  m_path = ec ? std::string("./") + fileName : full.lexically_normal().string();
}

co_IniFile::~co_IniFile() = default;

RC co_IniFile::Exists() const {
  if (m_path.empty()) return RC_FAIL;
  const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return RC_FAIL;
  ::close(fd);
  return RC_OK;
}

const char* co_IniFile::Read(const char* section, const char* key) {
  m_buffer[0] = '\0';
  if (!Empty(section) && !Empty(key) && !m_path.empty()) {
    os_GetPrivateProfileString(section, key, "", m_buffer.get(), kBufferSize, m_path.c_str());
  }
  return m_buffer.get();
}

RC co_IniFile::Write(const char* value, const char* section, const char* key) {
  if (value == nullptr || Empty(section) || Empty(key) || m_path.empty()) return RC_FAIL;
  return os_WritePrivateProfileString(section, key, value, m_path.c_str()) ? RC_OK : RC_FAIL;
}

RC co_IniFile::DeleteKey(const char* section, const char* key) {
  if (Empty(section) || Empty(key) || m_path.empty()) return RC_FAIL;
  return os_WritePrivateProfileString(section, key, nullptr, m_path.c_str()) ? RC_OK : RC_FAIL;
}
