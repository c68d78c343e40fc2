#include "print/c_pictinfo.h"

#include <filesystem>
#include <system_error>

#include "platform/tools/tl_path.h"

c_PictInfo::c_PictInfo(const char* path, std::uint8_t deleteFlag) : m_path(path), m_deleteFlag(deleteFlag) {}

c_PictInfo::~c_PictInfo() {
  if (m_deleteFlag && !m_path.IsEmpty()) {
    std::error_code ec;
    std::filesystem::remove(tl_FsName(m_path.View()), ec);
  }
}

bool c_GrafikFileObjects::Clear() {
  m_files.clear();
  return true;
}

void c_GrafikFileObjects::AddFile(c_PictInfo* picture) {
  if (picture) m_files.emplace_back(picture);
}
