#include "platform/tools/tl_path.h"

#include <filesystem>
#include <system_error>

#include "platform/tools/tl_cp1252.h"

namespace fs = std::filesystem;

namespace {

String Normalised(const String& path) {
  String out(path);
  out.SearchAndReplaceAll('\\', '/');
  return out;
}

}  // namespace

std::string tl_FsName(std::string_view path) {
  std::string utf8 = cp1252_ToUtf8(path);
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  return utf8;
}

String tl_ProgramPath(std::string_view fsName) {
  std::string out;
  out.reserve(fsName.size());
  std::string_view rest = fsName;
  // Convert piece by piece so that a character outside the code page (or a
  // broken sequence) costs one "?" and the rest of the name survives.
  while (!rest.empty()) {
    std::string part;
    std::size_t bad = 0;
    if (cp1252_FromUtf8(rest, &part, &bad)) {
      out += part;
      break;
    }
    out += part;
    out += '?';
    std::size_t skip = 1;
    while (bad + skip < rest.size() && (static_cast<unsigned char>(rest[bad + skip]) & 0xC0) == 0x80) ++skip;
    rest.remove_prefix(bad + skip);
  }
  return String(out);
}

ToolkitPath::ToolkitPath(const String& path) : m_path(Normalised(path)) {}

xub_StrLen ToolkitPath::NameStart() const {
  xub_StrLen slash = m_path.SearchBackward('/');
  return slash == STRING_NOTFOUND ? 0 : static_cast<xub_StrLen>(slash + 1);
}

xub_StrLen ToolkitPath::ExtensionDot() const {
  xub_StrLen start = NameStart();
  xub_StrLen dot = m_path.SearchBackward('.');
  return (dot == STRING_NOTFOUND || dot <= start) ? STRING_NOTFOUND : dot;
}

String ToolkitPath::GetPath() const {
  xub_StrLen start = NameStart();
  if (start == 0) return String();
  if (start == 1) return String("/");
  return m_path.Copy(0, static_cast<xub_StrLen>(start - 1));
}

String ToolkitPath::GetName() const { return m_path.Copy(NameStart()); }

String ToolkitPath::GetBase() const {
  xub_StrLen start = NameStart();
  xub_StrLen dot = ExtensionDot();
  return dot == STRING_NOTFOUND ? m_path.Copy(start) : m_path.Copy(start, static_cast<xub_StrLen>(dot - start));
}

String ToolkitPath::GetExtension() const {
  xub_StrLen dot = ExtensionDot();
  return dot == STRING_NOTFOUND ? String() : m_path.Copy(static_cast<xub_StrLen>(dot + 1));
}

void ToolkitPath::SetExtension(const String& extension, char separator) {
  xub_StrLen dot = ExtensionDot();
  if (dot != STRING_NOTFOUND) m_path.Erase(dot);
  if (!extension.IsEmpty()) {
    m_path.Append(separator);
    m_path.Append(extension);
  }
}

ToolkitPath& ToolkitPath::Append(const String& name) {
  String part = Normalised(name);
  part.EraseLeadingChars('/');
  if (!m_path.IsEmpty() && m_path.GetChar(static_cast<xub_StrLen>(m_path.Len() - 1)) != '/') m_path.Append('/');
  m_path.Append(part);
  return *this;
}

bool ToolkitPath::Exists() const {
  std::error_code ec;
  return !m_path.IsEmpty() && fs::exists(FsName(), ec);
}

bool ToolkitPath::IsDirectory() const {
  std::error_code ec;
  return !m_path.IsEmpty() && fs::is_directory(FsName(), ec);
}

bool ToolkitPath::MakeAbsolute() {
  std::error_code ec;
  fs::path abs = fs::absolute(fs::path(FsName()), ec);
  if (ec) return false;
  std::string text = abs.lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  m_path = tl_ProgramPath(text);
  return true;
}

bool ToolkitPath::MakeDir() const {
  if (m_path.IsEmpty()) return false;
  std::error_code ec;
  fs::create_directories(FsName(), ec);
  return fs::is_directory(FsName(), ec);
}

bool ToolkitPath::Kill() const {
  std::error_code ec;
  if (m_path.IsEmpty() || fs::is_directory(FsName(), ec)) return false;
  return fs::remove(FsName(), ec);
}

std::string ToolkitPath::FsName() const { return tl_FsName(m_path.View()); }
