#include "platform/os/os_ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Upper case of a Windows-1252 character, for comparing names.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  return c;
}

bool SameName(const std::string& a, const char* b) {
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string Trim(const std::string& s) {
  const char* blanks = " \t";
  const std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return {};
  const std::size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

// One line of an INI file as read, with what it means.
struct Line {
  enum Kind { Other, Section, Key } kind = Other;
  std::string text;   // the line without its line ending
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed, quotes removed
  bool hasEq = false;
};

Line ParseLine(const std::string& text) {
  Line line;
  line.text = text;
  const std::string t = Trim(text);
  if (t.empty() || t[0] == ';') return line;
  if (t[0] == '[') {
    const std::size_t close = t.find(']');
    line.kind = Line::Section;
    line.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  const std::size_t eq = t.find('=');
  line.kind = Line::Key;
  line.name = Trim(t.substr(0, eq));
  if (eq != std::string::npos) {
    line.hasEq = true;
    std::string v = Trim(t.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    line.value = v;
  }
  return line;
}

struct IniText {
  std::vector<Line> lines;
  std::string eol = "\n";
  bool finalEol = true;
};

IniText Parse(const std::string& content) {
  IniText ini;
  if (content.find("\r\n") != std::string::npos) ini.eol = "\r\n";
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t nl = content.find('\n', pos);
    std::string text = content.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    ini.lines.push_back(ParseLine(text));
    if (nl == std::string::npos) {
      ini.finalEol = false;
      break;
    }
    pos = nl + 1;
  }
  return ini;
}

std::string Compose(const IniText& ini) {
  std::string out;
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    out += ini.lines[i].text;
    if (i + 1 < ini.lines.size() || ini.finalEol) out += ini.eol;
  }
  return out;
}

bool ReadAll(int fd, std::string* content) {
  content->clear();
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    content->append(chunk, static_cast<std::size_t>(n));
  }
}

// Reads the whole file under a shared lock; false when it cannot be opened.
bool LoadFile(const std::string& path, IniText* ini) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string content;
  ::flock(fd, LOCK_SH);
  const bool ok = ReadAll(fd, &content);
  ::close(fd);  // releases the lock
  if (ok) *ini = Parse(content);
  return ok;
}

// Index of the first section header of that name, or npos.
std::size_t FindSection(const IniText& ini, const char* section) {
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    if (ini.lines[i].kind == Line::Section && SameName(ini.lines[i].name, section)) return i;
  }
  return std::string::npos;
}

// End of the section that starts at header: the index of the next header.
std::size_t SectionEnd(const IniText& ini, std::size_t header) {
  std::size_t i = header + 1;
  while (i < ini.lines.size() && ini.lines[i].kind != Line::Section) ++i;
  return i;
}

std::size_t FindKey(const IniText& ini, std::size_t header, const char* key) {
  const std::size_t end = SectionEnd(ini, header);
  for (std::size_t i = header + 1; i < end; ++i) {
    if (ini.lines[i].kind == Line::Key && ini.lines[i].hasEq && SameName(ini.lines[i].name, key))
      return i;
  }
  return std::string::npos;
}

// Copies a list of names (each terminated, the list terminated again).
std::uint32_t CopyList(const std::vector<std::string>& names, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::uint32_t pos = 0;
  for (const std::string& name : names) {
    const std::uint32_t need = static_cast<std::uint32_t>(name.size()) + 1;
    if (pos + need > size - 1) {
      // Cut: copy what fits, keep the double terminator.
      if (pos < size - 2) std::memcpy(buffer + pos, name.data(), size - 2 - pos);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, name.c_str(), need);
    pos += need;
  }
  buffer[pos] = '\0';
  return pos;
}

std::uint32_t CopyValue(const std::string& value, char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  const std::uint32_t n =
      std::min(static_cast<std::uint32_t>(value.size()), static_cast<std::uint32_t>(size - 1));
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return n;
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

// Replaces the file at path by content: a temporary file in the same folder
// (made by mkstemp: a new name, mode 0600, never a link) is written, synced,
// given the mode of the file it replaces and renamed over it; the folder is
// synced so that the new name lasts. A failure leaves the old file whole.
bool ReplaceFile(const std::string& path, const std::string& content, mode_t mode) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fchmod(fd, mode) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

// Applies one change to the parsed file; false when nothing changes.
bool ApplyWrite(IniText* ini, const char* section, const char* key, const char* value) {
  const std::size_t header = FindSection(*ini, section);
  if (key == nullptr) {
    if (header == std::string::npos) return false;
    ini->lines.erase(ini->lines.begin() + static_cast<std::ptrdiff_t>(header),
                     ini->lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*ini, header)));
    return true;
  }
  const std::size_t at = header == std::string::npos ? header : FindKey(*ini, header, key);
  if (value == nullptr) {
    if (at == std::string::npos) return false;
    ini->lines.erase(ini->lines.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  const Line line = ParseLine(std::string(key) + "=" + value);
  if (at != std::string::npos) {
    if (ini->lines[at].text == line.text) return false;
    ini->lines[at] = line;
    return true;
  }
  if (header == std::string::npos) {
    ini->lines.push_back(ParseLine("[" + std::string(section) + "]"));
    ini->lines.push_back(line);
    ini->finalEol = true;
    return true;
  }
  // Behind the last non-empty line of the section.
  std::size_t pos = SectionEnd(*ini, header);
  while (pos > header + 1 && Trim(ini->lines[pos - 1].text).empty()) --pos;
  ini->lines.insert(ini->lines.begin() + static_cast<std::ptrdiff_t>(pos), line);
  if (pos == ini->lines.size() - 1) ini->finalEol = true;
  return true;
}

}  // namespace

std::string os_WindowsDir() {
  const char* dir = std::getenv("KX_WINDIR");
  std::string result = dir != nullptr && *dir != '\0' ? dir : "/etc/kx";
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

std::string os_IniPath(const char* file) {
  if (file == nullptr) return {};
  if (std::strchr(file, '/') != nullptr) return file;
  return os_WindowsDir() + "/" + file;
}

int os_IniLookup(const std::string& path, const char* section, const char* key,
                 std::string* value) {
  IniText ini;
  if (section == nullptr || key == nullptr || !LoadFile(path, &ini)) return ENOENT;
  const std::size_t header = FindSection(ini, section);
  if (header == std::string::npos) return ENOENT;
  const std::size_t at = FindKey(ini, header, key);
  if (at == std::string::npos) return ENODATA;
  if (value != nullptr) *value = ini.lines[at].value;
  return 0;
}

std::uint32_t os_GetPrivateProfileString(const char* section, const char* key,
                                         const char* defaultValue, char* buffer,
                                         std::uint32_t size, const char* file) {
  if (buffer == nullptr || file == nullptr) return 0;
  IniText ini;
  const bool loaded = LoadFile(os_IniPath(file), &ini);
  if (section == nullptr) {
    std::vector<std::string> names;
    for (const Line& line : ini.lines) {
      if (line.kind == Line::Section) names.push_back(line.name);
    }
    return CopyList(names, buffer, size);
  }
  const std::size_t header = loaded ? FindSection(ini, section) : std::string::npos;
  if (key == nullptr) {
    std::vector<std::string> names;
    if (header != std::string::npos) {
      const std::size_t end = SectionEnd(ini, header);
      for (std::size_t i = header + 1; i < end; ++i) {
        if (ini.lines[i].kind == Line::Key) names.push_back(ini.lines[i].name);
      }
    }
    return CopyList(names, buffer, size);
  }
  const std::size_t at = header == std::string::npos ? header : FindKey(ini, header, key);
  if (at != std::string::npos) return CopyValue(ini.lines[at].value, buffer, size);
  std::string def = defaultValue != nullptr ? defaultValue : "";
  while (!def.empty() && def.back() == ' ') def.pop_back();
  return CopyValue(def, buffer, size);
}

bool os_WritePrivateProfileString(const char* section, const char* key, const char* value,
                                  const char* file) {
  if (file == nullptr) return false;
  if (section == nullptr) return key == nullptr && value == nullptr;  // flush
  std::string path = os_IniPath(file);
  // A link is followed: the file it names is replaced, the link stays.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    path = real;
    std::free(real);
  }
  // Deleting never creates the file.
  const int flags = O_RDWR | O_CLOEXEC | (key != nullptr && value != nullptr ? O_CREAT : 0);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return errno == ENOENT && (key == nullptr || value == nullptr);
    // Writers take turns on the file's lock. A writer that waited while the
    // one before replaced the file holds the lock of the old file: it starts
    // again on the new one.
    ::flock(fd, LOCK_EX);
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) {
      ::close(fd);
      return false;
    }
    if (::stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
      ::close(fd);  // replaced or removed meanwhile: again on what the name holds now
      continue;
    }
    std::string content;
    bool ok = ReadAll(fd, &content);
    if (ok) {
      IniText ini = Parse(content);
      if (ApplyWrite(&ini, section, key, value)) ok = ReplaceFile(path, Compose(ini), held.st_mode & 07777);
    }
    ::close(fd);  // releases the lock
    return ok;
  }
  return false;
}

namespace {

std::string SnapshotKey(const std::string& section, const std::string& key) {
  std::string folded;
  folded.reserve(section.size() + key.size() + 1);
  for (char c : section) folded += static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  folded += '\n';
  for (char c : key) folded += static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

int OsIniSnapshot::Load(const std::string& path) {
  m_values.clear();
  // Read under the shared lock as every reader does, then taken apart line by
  // line without keeping the lines: a large file is read at the speed of its
  // bytes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ENOENT;
  std::string content;
  ::flock(fd, LOCK_SH);
  const bool ok = ReadAll(fd, &content);
  ::close(fd);
  if (!ok) return ENOENT;
  // Only the first section of a name counts, and in it the first key.
  std::unordered_map<std::string, bool> seenSections;
  bool counts = false;
  std::string section;
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t nl = content.find('\n', pos);
    if (nl == std::string::npos) nl = content.size();
    std::size_t end = nl;
    if (end > pos && content[end - 1] == '\r') --end;
    const Line line = ParseLine(content.substr(pos, end - pos));
    pos = nl + 1;
    if (line.kind == Line::Section) {
      section = line.name;
      counts = seenSections.emplace(SnapshotKey(section, ""), true).second;
    } else if (counts && line.kind == Line::Key && line.hasEq) {
      m_values.emplace(SnapshotKey(section, line.name), line.value);
    }
  }
  return 0;
}

const std::string* OsIniSnapshot::Find(const char* section, const char* key) const {
  if (section == nullptr || key == nullptr) return nullptr;
  const auto it = m_values.find(SnapshotKey(section, key));
  return it == m_values.end() ? nullptr : &it->second;
}
