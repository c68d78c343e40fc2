#include "platform/tools/resstr.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/tools/tl_cp1252.h"
#include "platform/tools/tl_path.h"

namespace fs = std::filesystem;

namespace {

using Lists = std::unordered_map<std::uint32_t, std::string>;

Lists g_lists;

std::uint32_t Key(std::uint16_t list, std::uint16_t item) { return (std::uint32_t{list} << 16) | item; }

// A decimal number from 0 to 65535 and nothing else.
bool ParseId(std::string_view text, std::uint16_t* id) {
  if (text.empty() || text.size() > 5) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (v > 0xFFFF) return false;
  *id = static_cast<std::uint16_t>(v);
  return true;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? '\n' : (next == 't' ? '\t' : '\\');
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Reads one list file (fsPath as the file system names it) into lists; false
// with *error on the first bad line.
bool ReadList(const std::string& fsPath, std::uint16_t list, Lists* lists, std::string* error) {
  std::string name = tl_ProgramPath(fsPath).Std();
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) {
    *error = name + ": cannot be read";
    return false;
  }
  Lists found;
  std::string line;
  for (unsigned lineNo = 1; std::getline(in, line); ++lineNo) {
    auto fail = [&](const char* why) {
      *error = name + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (lineNo == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return fail("no TAB between item and text");
    std::uint16_t item = 0;
    if (!ParseId(std::string_view(line).substr(0, tab), &item)) return fail("item is no number from 0 to 65535");
    std::string text;
    if (!cp1252_FromUtf8(std::string_view(line).substr(tab + 1), &text)) {
      return fail("text is no UTF-8 or has a character outside Windows-1252");
    }
    if (!found.emplace(Key(list, item), Unescape(text)).second) return fail("item given twice");
  }
  if (in.bad()) {
    *error = name + ": read error";
    return false;
  }
  for (auto& entry : found) (*lists)[entry.first] = std::move(entry.second);
  return true;
}

}  // namespace

bool res_LoadResourceLibrary(const std::string& folder, std::string* error) {
  std::string dir = tl_FsName(folder) + "/strings";
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    *error = folder + "/strings: no such folder";
    return false;
  }
  std::vector<std::pair<std::uint16_t, std::string>> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() != ".txt" || !entry.is_regular_file(ec)) continue;
    std::uint16_t list = 0;
    if (!ParseId(p.stem().string(), &list)) {
      *error = tl_ProgramPath(p.string()).Std() + ": file name is no list id from 0 to 65535";
      return false;
    }
    files.emplace_back(list, p.string());
  }
  if (ec) {
    *error = folder + "/strings: cannot be listed";
    return false;
  }
  std::sort(files.begin(), files.end());
  Lists lists;
  for (const auto& [list, path] : files) {
    if (!ReadList(path, list, &lists, error)) return false;
  }
  g_lists.swap(lists);
  return true;
}

const std::string* res_FindString(std::uint16_t list, std::uint16_t item) {
  auto it = g_lists.find(Key(list, item));
  return it == g_lists.end() ? nullptr : &it->second;
}

std::string res_String(std::uint16_t list, std::uint16_t item) {
  const std::string* text = res_FindString(list, item);
  return text ? *text : std::string();
}
