// Archives of exchange files (libzip) and the deletion of an exchange file
// with its side files and companions.
//
// An archive received from outside is untrusted: it is checked whole before
// anything is unpacked, and refused when an entry is absolute, climbs out
// with "..", is a link, or would be written through a link.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "base/ut_trace.h"
#include "exchange/qef.h"

namespace fs = std::filesystem;

namespace {

void MakeWritable(const fs::path& p) {
  std::error_code ec;
  fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, ec);
}

void RemoveFile(const fs::path& p) {
  std::error_code ec;
  if (!fs::is_symlink(p, ec) && !fs::exists(p, ec)) return;
  MakeWritable(p);
  fs::remove(p, ec);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whether an entry name stays inside the target folder.
bool SafeEntryName(const std::string& raw, std::string* name) {
  std::string n = raw;
  std::replace(n.begin(), n.end(), '\\', '/');
  if (n.empty() || n[0] == '/' || (n.size() > 1 && n[1] == ':')) return false;
  for (const fs::path& part : fs::path(n))
    if (part == "..") return false;
  *name = n;
  return true;
}

bool IsLinkEntry(zip_t* zip, zip_int64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, &opsys, &attributes) != 0)
    return true;
  return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Whether `path` lies inside `root` with no link on the way.
bool InsideWithoutLinks(const fs::path& root, const fs::path& path) {
  fs::path at = root;
  const fs::path rel = path.lexically_relative(root);
  for (const fs::path& part : rel) {
    at /= part;
    std::error_code ec;
    if (fs::is_symlink(at, ec)) return false;
  }
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

RC Qef_Klasse::qef_DeleteQefFileandBlobs(const std::string& path, bool withCompanions) {
  const fs::path file = fs::absolute(path);
  RemoveFile(file);
  fs::path folder = file;
  folder.replace_extension();
  std::error_code ec;
  if (fs::is_directory(folder, ec) && !fs::is_symlink(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder, ec)) MakeWritable(entry.path());
    fs::remove_all(folder, ec);
  }
  const std::string stem = folder.filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0 || entry.is_directory(ec)) continue;
    const std::string ext = Upper(name.substr(stem.size()));
    if (ext == "CV2" || ext == "CVZ" || ext == "ZIP" || ext == "PDF" || ext == "XML" || ext == "QEF" ||
        ext == "TXT" || ext == "LOE")
      continue;
    if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "qef_DeleteQefFileandBlobs() %s", entry.path().c_str());
    RemoveFile(entry.path());
  }
  if (!withCompanions) return RC_OK;
  fs::path txt = folder, loe = folder;
  txt += ".txt";
  loe += ".loe";
  if (!fs::exists(txt, ec)) return RC_FAIL;
  RemoveFile(txt);
  RemoveFile(loe);
  return RC_OK;
}

RC Qef_Klasse::qef_Zip(const std::string& path, bool deleteSources, bool withCompanions, const char* password) {
  const fs::path file = fs::absolute(path);
  const fs::path base = file.parent_path();
  fs::path archive = file, folder = file, txt = file, loe = file;
  archive.replace_extension("zip");
  folder.replace_extension();
  txt.replace_extension("txt");
  loe.replace_extension("loe");
  RemoveFile(archive);
  std::vector<fs::path> members;
  std::error_code ec;
  if (fs::is_regular_file(file, ec)) members.push_back(file);
  if (fs::is_directory(folder, ec))
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) members.push_back(entry.path());
  RC rc = RC_OK;
  if (withCompanions) {
    const bool any = fs::exists(txt, ec) || fs::exists(loe, ec);
    if (fs::exists(txt, ec)) members.push_back(txt);
    if (fs::exists(loe, ec)) members.push_back(loe);
    if (!any) rc = rc_From(RC_QEF_NOCOMPANION);
  }
  if (!members.empty()) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return RC_SIDEWRITE;
    bool ok = true;
    for (const fs::path& m : members) {
      zip_source_t* source = zip_source_file(zip, m.c_str(), 0, -1);
      const std::string name = m.lexically_relative(base).generic_string();
      const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
      if (index < 0) {
        if (source) zip_source_free(source);
        ok = false;
        break;
      }
      if (password && *password)
        ok = zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password) == 0 && ok;
    }
    if (!ok) {
      zip_discard(zip);
      RemoveFile(archive);
      return RC_SIDEWRITE;
    }
    if (zip_close(zip) != 0) {
      zip_discard(zip);
      RemoveFile(archive);
      return RC_SIDEWRITE;
    }
  }
  const std::int64_t size = fs::exists(archive, ec) ? static_cast<std::int64_t>(fs::file_size(archive, ec)) : 0;
  if (size > 0 && deleteSources) rc = rc_From(rc | qef_DeleteQefFileandBlobs(path, withCompanions));
  if (size == 0) {
    RemoveFile(archive);
    rc = rc_From(RC_QEF_ZIPEMPTY);
  }
  return rc;
}

RC Qef_Klasse::qef_Unzip(const std::string& archivePath, bool deleteArchive, const char* password) {
  const fs::path archive = fs::absolute(archivePath);
  std::error_code ec;
  const fs::path target = fs::weakly_canonical(archive.parent_path(), ec);
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!zip) return RC_FAIL;
  if (password && *password) (void)zip_set_default_password(zip, password);
  const zip_int64_t entries = zip_get_num_entries(zip, 0);
  struct Entry {
    zip_int64_t index;
    fs::path out;
    bool folder;
  };
  std::vector<Entry> plan;
  RC rc = RC_OK;
  for (zip_int64_t i = 0; i < entries && rc == RC_OK; ++i) {
    const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    std::string name;
    if (!raw || !SafeEntryName(raw, &name) || IsLinkEntry(zip, i)) {
      rc = rc_From(RC_QEF_UNSAFEPATH);
      break;
    }
    const fs::path out = (target / name).lexically_normal();
    if (!InsideWithoutLinks(target, out)) rc = rc_From(RC_QEF_UNSAFEPATH);
    else plan.push_back({i, out, name.back() == '/'});
  }
  for (const auto& [index, out, folder] : plan) {
    if (rc != RC_OK) break;
    if (folder) {
      fs::create_directories(out, ec);
      continue;
    }
    fs::create_directories(out.parent_path(), ec);
    if (!InsideWithoutLinks(target, out)) {
      rc = rc_From(RC_QEF_UNSAFEPATH);
      break;
    }
    zip_file_t* in = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    RemoveFile(out);
    const int fd = in ? open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644) : -1;
    if (fd < 0) {
      if (in) zip_fclose(in);
      rc = RC_FAIL;
      break;
    }
    char buffer[32768];
    for (zip_int64_t n; (n = zip_fread(in, buffer, sizeof buffer)) != 0;) {
      if (n < 0 || write(fd, buffer, static_cast<std::size_t>(n)) != n) {
        rc = RC_FAIL;
        break;
      }
    }
    close(fd);
    zip_fclose(in);
  }
  zip_close(zip);
  if (rc == RC_OK && deleteArchive) RemoveFile(archive);
  return rc;
}
