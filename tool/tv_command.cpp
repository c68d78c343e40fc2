#include "tool/tv_command.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/os/os_process.h"
#include "tool/tv_service.h"

namespace {

// Longest line and most lines of one command that are taken.
constexpr std::size_t kMaxLine = 4096;
constexpr int kMaxLines = 10000;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::string Slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// True when a component of path is "..", or path has no file name.
bool Escapes(const std::string& path) {
  if (path.empty() || path.back() == '/') return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

TvKind tv_CommandKind(const std::string& name) {
  static const std::pair<const char*, TvKind> kinds[] = {{"COPY", TvKind::Copy},
                                                         {"REN", TvKind::Ren},
                                                         {"START", TvKind::Start},
                                                         {"DELETE", TvKind::Delete},
                                                         {"PAUSE", TvKind::Pause}};
  for (const auto& [word, kind] : kinds) {
    if (StartsWithNoCase(name, word)) return kind;
  }
  return TvKind::None;
}

bool tv_ResolvePath(const std::string& text, const TvPathSymbols& symbols, TvResolved* out, std::string* error) {
  const std::string raw = Trim(text);
  const std::pair<const char*, const std::string*> table[] = {
      {"/exe.w95/", &symbols.variant.exe}, {"/help.w95/", &symbols.variant.help},
      {"/wintmp/", &symbols.temp},         {"/tmp/", &symbols.variant.tmp},
      {"/bilder/", &symbols.variant.bilder}, {"/xfer/", &symbols.variant.xfer},
      {"/dummy.rom/", &symbols.variant.dummy}, {"/transbas/", &symbols.variant.transbas},
      {"/disk/", &symbols.variant.disk},   {"/windir/", &symbols.windir}};
  *out = TvResolved();
  if (raw.empty()) {
    *error = "empty path";
    return false;
  }
  if (raw.size() > 1 && raw[1] == ':') {
    *error = "drive letter in " + raw;
    return false;
  }
  // Symbols are written with backslashes; a path that begins with '/' is an
  // absolute path of this system.
  const std::string t = Slashes(raw);
  std::string rest = t;
  std::string folder = symbols.variant.exe;
  bool absolute = false;
  bool symbol = false;
  for (const auto& [name, dir] : table) {
    if (raw.front() == '\\' && StartsWithNoCase(t, name)) {
      folder = *dir;
      absolute = dir == &symbols.temp || dir == &symbols.windir;
      rest = t.substr(std::strlen(name) - 1);
      symbol = true;
      break;
    }
  }
  if (!symbol && t.front() == '/') {
    folder.clear();
    absolute = true;
  } else if (!symbol) {
    rest = "/" + t;
  }
  if (Escapes(rest)) {
    *error = "no file name, or \"..\", in " + t;
    return false;
  }
  if (absolute && folder.empty() && symbol) {
    *error = "folder of " + t + " is not known";
    return false;
  }
  out->path = folder + rest;
  out->absolute = absolute;
  if (symbol && absolute) out->systemFolder = folder;
  return true;
}

bool tv_ParseCommandLine(const std::string& line, TvKind kind, const TvPathSymbols& symbols,
                         TvCommandEntry* entry, std::string* error) {
  *entry = TvCommandEntry();
  if (line.size() > kMaxLine || line.find_first_of("\r\n", 0) != std::string::npos) {
    *error = "line too long";
    return false;
  }
  std::string rest = Trim(line);
  // "-d" is a switch only as the last word of the line.
  const std::size_t last = rest.find_last_of(" \t");
  const std::string lastWord = last == std::string::npos ? rest : rest.substr(last + 1);
  if (lastWord == "-d" || lastWord == "-D") {
    entry->replace = true;
    rest = last == std::string::npos ? std::string() : Trim(rest.substr(0, last));
  }
  if (rest.empty()) {
    *error = "empty line";
    return false;
  }
  switch (kind) {
    case TvKind::Copy:
    case TvKind::Ren: {
      const std::size_t blank = rest.find_first_of(" \t");
      if (blank == std::string::npos) return tv_ResolvePath(rest, symbols, &entry->second, error);
      const std::string second = Trim(rest.substr(blank));
      if (second.find_first_of(" \t") != std::string::npos) {
        *error = "more than two paths";
        return false;
      }
      return tv_ResolvePath(rest.substr(0, blank), symbols, &entry->first, error) &&
             tv_ResolvePath(second, symbols, &entry->second, error);
    }
    case TvKind::Delete:
      return tv_ResolvePath(rest, symbols, &entry->second, error);
    case TvKind::Start: {
      std::vector<std::string> argv = os_SplitCommandLine(rest);
      if (argv.empty()) {
        *error = "no program";
        return false;
      }
      entry->args.assign(argv.begin() + 1, argv.end());
      return tv_ResolvePath(argv.front(), symbols, &entry->second, error);
    }
    case TvKind::Pause:
    case TvKind::None:
      break;
  }
  *error = "not a command with paths";
  return false;
}

bool tv_ParseCommandSection(TvService& service, const std::string& iniFile, const std::string& section,
                            TvKind kind, const TvPathSymbols& symbols, std::vector<TvCommandEntry>* entries,
                            std::string* error) {
  entries->clear();
  std::string line;
  for (int k = 1; k <= kMaxLines && service.ReadIniValue(section, std::to_string(k), &line, iniFile); ++k) {
    TvCommandEntry entry;
    if (!tv_ParseCommandLine(line, kind, symbols, &entry, error)) {
      *error = section + " " + std::to_string(k) + ": " + *error;
      entries->clear();
      return false;
    }
    entries->push_back(std::move(entry));
  }
  return true;
}
