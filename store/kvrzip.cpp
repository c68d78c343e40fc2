#include "store/kvrzip.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/ui/ui_box.h"

RC kvrzip_PackFile(const std::string& archive, const std::string& file, const std::string& password) {
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (za == nullptr) return RC_FAIL;
  const std::string member = std::filesystem::path(file).filename().string();
  zip_source_t* source = zip_source_file(za, file.c_str(), 0, -1);
  zip_int64_t index = -1;
  if (source != nullptr) {
    index = zip_file_add(za, member.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) zip_source_free(source);
  }
  bool ok = index >= 0 &&
            zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) == 0;
  if (!ok) {
    zip_discard(za);
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    return RC_FAIL;
  }
  if (zip_close(za) != 0) {
    zip_discard(za);
    std::error_code ec;
    std::filesystem::remove(archive, ec);
    return RC_FAIL;
  }
  return RC_OK;
}

RC kvrzip_UnpackFirst(const std::string& archive, const std::string& folder, const std::string& password,
                      std::string* extracted) {
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (za == nullptr) return RC_FAIL;
  RC rc = RC_FAIL;
  const char* name = zip_get_num_entries(za, 0) > 0 ? zip_get_name(za, 0, 0) : nullptr;
  const std::filesystem::path member = name != nullptr ? std::filesystem::path(name).filename() : std::filesystem::path();
  if (!member.empty() && member != "." && member != "..") {
    zip_file_t* in = zip_fopen_index_encrypted(za, 0, 0, password.c_str());
    if (in != nullptr) {
      const std::string path = (std::filesystem::path(folder) / member).string();
      if (std::FILE* out = std::fopen(path.c_str(), "wb"); out != nullptr) {
        std::vector<char> buffer(65536);
        bool ok = true;
        for (;;) {
          const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
          if (n < 0) ok = false;
          if (n <= 0) break;
          if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
            ok = false;
            break;
          }
          ui_ProcessPendingEvents();
        }
        ok = std::fclose(out) == 0 && ok;
        if (ok) {
          *extracted = path;
          rc = RC_OK;
        } else {
          std::error_code ec;
          std::filesystem::remove(path, ec);
        }
      }
      zip_fclose(in);
    }
  }
  zip_discard(za);
  return rc;
}
