// Picture files handed to the report engine as variable or field values.
// The engine reads a picture when it prints it, so the files must outlive
// the definition: each file is kept as a c_PictInfo in a c_GrafikFileObjects
// list until the page loop has printed it (Clear) or the print object ends.
// A file made only for the print (delete flag set) is deleted then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_string.h"

class c_PictInfo {
 public:
  // The path is a program text; a null path keeps an empty one.
  c_PictInfo(const char* path, std::uint8_t deleteFlag);
  // Deletes the file when the delete flag is set.
  virtual ~c_PictInfo();
  c_PictInfo(const c_PictInfo&) = delete;
  c_PictInfo& operator=(const c_PictInfo&) = delete;

  const String& GetPath() const { return m_path; }
  std::uint8_t GetDeleteFlag() const { return m_deleteFlag; }

 private:
  String m_path;
  std::uint8_t m_deleteFlag;
};

class c_GrafikFileObjects {
 public:
  c_GrafikFileObjects() = default;
  ~c_GrafikFileObjects() = default;
  c_GrafikFileObjects(const c_GrafikFileObjects&) = delete;
  c_GrafikFileObjects& operator=(const c_GrafikFileObjects&) = delete;

  // Destroys every picture object (deleting the files so marked); true.
  bool Clear();
  // Takes the object over; null is ignored.
  void AddFile(c_PictInfo* picture);
  std::size_t Count() const { return m_files.size(); }
  const c_PictInfo* At(std::size_t index) const { return index < m_files.size() ? m_files[index].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<c_PictInfo>> m_files;
};
