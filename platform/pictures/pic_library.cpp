#include "platform/pictures/pic_library.h"

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/tools/tl_cp1252.h"
#include "platform/tools/tl_path.h"

namespace fs = std::filesystem;

namespace {

std::string g_store;   // file-system form
std::string g_export;  // file-system form

std::string TrimRight(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A name that stays one plain entry of its folder.
bool PlainName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  return std::none_of(s.begin(), s.end(),
                      [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return cp1252_ToUpper(x) == cp1252_ToUpper(y);
         });
}

// The files of the folder whose name without suffix is `name`, in name order.
std::vector<fs::path> Candidates(const fs::path& folder, const std::string& name) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string stem;
    if (!it->is_regular_file(ec) || !cp1252_FromUtf8(it->path().stem().string(), &stem)) continue;
    if (SameIgnoringCase(stem, name)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

void pic_SetFolders(const std::string& store, const std::string& exportFolder) {
  g_store = store.empty() ? std::string() : tl_FsName(store);
  g_export = exportFolder.empty() ? std::string() : tl_FsName(exportFolder);
}

std::uint16_t KvrViDllExportImageFileForLL(const char* name, const char* application, const char* caseNumber,
                                          char* buffer, std::uint32_t size, std::int32_t /*option*/) {
  if (buffer && size > 0) buffer[0] = '\0';
  if (!name || !application || !caseNumber || !buffer || size == 0) return PIC_PARAM;
  if (g_store.empty() || g_export.empty()) return PIC_NOTREADY;
  const std::string app = TrimRight(application);
  const std::string az = TrimRight(caseNumber);
  const std::string picture = TrimRight(name);
  if (!PlainName(app) || !PlainName(az) || !PlainName(picture)) return PIC_PARAM;

  QImage image;
  const fs::path folder = fs::path(g_store) / cp1252_ToUtf8(app) / cp1252_ToUtf8(az);
  for (const fs::path& file : Candidates(folder, picture)) {
    if (image.load(QString::fromStdString(file.string()))) break;
  }
  if (image.isNull()) return PIC_NOPICTURE;

  std::error_code ec;
  fs::create_directories(g_export, ec);
  const fs::path target = fs::path(g_export) / cp1252_ToUtf8(app + "_" + az + "_" + picture + ".png");
  QSaveFile out(QString::fromStdString(target.string()));
  if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "PNG") || !out.commit()) return PIC_WRITE;

  const String path = tl_ProgramPath(target.string());
  if (path.Len() >= size) {
    fs::remove(target, ec);
    return PIC_PARAM;
  }
  std::memcpy(buffer, path.GetStr(), path.Len() + 1u);
  return PIC_OK;
}

std::uint16_t KvrViDllImportImage(const char* path, const char* name, const char* application, const char* caseNumber) {
  if (!path || !name || !application || !caseNumber) return PIC_PARAM;
  if (g_store.empty()) return PIC_NOTREADY;
  const std::string app = TrimRight(application);
  const std::string az = TrimRight(caseNumber);
  const std::string picture = TrimRight(name);
  if (!PlainName(app) || !PlainName(az) || !PlainName(picture)) return PIC_PARAM;
  const fs::path source(tl_FsName(path));
  QImage image;
  if (!image.load(QString::fromStdString(source.string()))) return PIC_NOPICTURE;

  std::error_code ec;
  const fs::path folder = fs::path(g_store) / cp1252_ToUtf8(app) / cp1252_ToUtf8(az);
  fs::create_directories(folder, ec);
  for (const fs::path& old : Candidates(folder, picture)) fs::remove(old, ec);
  const fs::path target = folder / (cp1252_ToUtf8(picture) + source.extension().string());
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  return ec ? PIC_WRITE : PIC_OK;
}
