#include "valuation/kxvin01_bilder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "valuation/kxfzg_bilder.h"

namespace {

// Writes the bytes in chunks of 32,000; false unless all were written.
bool WriteAll(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const std::size_t chunk = std::min<std::size_t>(32000, bytes.size() - done);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

std::string Kx_BildEndung(int format) {
  switch (format) {
    case 1: return ".pcx";
    case 2: return ".bmp";
    case 3: return ".jpg";
    case 4: return ".gif";
    case 5: return ".avi";
    default: return std::string();
  }
}

RC Kx_BilderInTempOrdner(const std::string& tmpBase, const std::vector<t_KxBilddatei>& pictures,
                         std::string* folder) {
  std::string pattern = (std::filesystem::path(tmpBase) / "kxbilderXXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return RC_FILEOPEN;
  RC rc = RC_OK;
  for (const t_KxBilddatei& p : pictures) {
    if (!Kx_AzFuerDateiname(p.name)) {
      rc = RC_PARAM;
      break;
    }
    if (!WriteAll((std::filesystem::path(pattern) / p.name).string(), p.bytes)) {
      rc = RC_FILEOPEN;
      break;
    }
  }
  if (rc != RC_OK) {
    Kx_TempOrdnerEntfernen(pattern);
    return rc;
  }
  *folder = pattern;
  return RC_OK;
}

void Kx_TempOrdnerEntfernen(const std::string& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
