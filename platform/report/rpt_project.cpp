#include "platform/report/rpt_project.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/report/rpt_job.h"

namespace {

bool IsIndent(char c) { return c == ' ' || c == '\t'; }

std::string LineText(std::int32_t line, const std::string& what) {
  return "Zeile " + std::to_string(line) + ": " + what;
}

// The lines of a text without their line ends; sets crlf and finalNewline.
// False when the line ends are mixed (*badLine the first line that differs).
bool SplitLines(const std::string& text, rpt_Project* project, std::vector<std::string>* lines,
                std::int32_t* badLine) {
  std::size_t from = 0;
  int ending = -1;  // -1 not known yet, 0 LF, 1 CR LF
  project->finalNewline = true;
  while (from < text.size()) {
    const std::size_t lf = text.find('\n', from);
    if (lf == std::string::npos) {
      lines->push_back(text.substr(from));
      project->finalNewline = false;
      break;
    }
    const bool cr = lf > from && text[lf - 1] == '\r';
    if (ending == -1) ending = cr ? 1 : 0;
    if ((ending == 1) != cr) {
      *badLine = static_cast<std::int32_t>(lines->size() + 1);
      return false;
    }
    lines->push_back(text.substr(from, lf - from - (cr ? 1 : 0)));
    from = lf + 1;
  }
  project->crlf = ending == 1;
  return true;
}

struct Parser {
  const std::vector<std::string>& lines;
  std::size_t at = 0;
  std::string error;

  // Reads nodes until a "}" line (inside a block) or the end (top level).
  bool ReadNodes(std::vector<rpt_Node>* out, rpt_Node* parent, int depth) {
    while (at < lines.size()) {
      const std::string& text = lines[at];
      const auto line = static_cast<std::int32_t>(at + 1);
      std::size_t lead = 0;
      while (lead < text.size() && IsIndent(text[lead])) ++lead;
      if (text.find('\0') != std::string::npos) return Fail(line, "Nullzeichen in der Zeile");
      if (lead == text.size()) {
        rpt_Node blank;
        blank.kind = rpt_Node::Kind::Blank;
        blank.indent = text;
        blank.line = line;
        out->push_back(std::move(blank));
        ++at;
        continue;
      }
      const std::string rest = text.substr(lead);
      if (IsBrace(rest, '}')) {
        if (parent == nullptr) return Fail(line, "\"}\" ohne offenen Block");
        parent->closeLine = text;
        ++at;
        return true;
      }
      if (IsBrace(rest, '{')) return Fail(line, "\"{\" ohne Blockkopf");
      if (rest[0] == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos || close == 1) return Fail(line, "Blockkopf ohne Namen oder \"]\"");
        std::size_t tail = close + 1;
        while (tail < rest.size() && IsIndent(rest[tail])) ++tail;
        if (tail != rest.size()) return Fail(line, "Text hinter dem Blockkopf");
        if (depth >= RPT_PROJECT_MAX_DEPTH) return Fail(line, "Bl\xF6" "cke zu tief geschachtelt");
        rpt_Node block;
        block.kind = rpt_Node::Kind::Block;
        block.key = rest.substr(1, close - 1);
        block.indent = text.substr(0, lead);
        block.headerTail = rest.substr(close + 1);
        block.line = line;
        ++at;
        if (at >= lines.size() || !IsBrace(Trimmed(lines[at]), '{'))
          return Fail(static_cast<std::int32_t>(at + 1), "\"{\" nach dem Blockkopf [" + block.key + "] erwartet");
        block.openLine = lines[at];
        ++at;
        if (!ReadNodes(&block.children, &block, depth + 1)) return false;
        if (block.closeLine.empty()) return Fail(line, "Block [" + block.key + "] wird nicht geschlossen");
        out->push_back(std::move(block));
        continue;
      }
      const std::size_t eq = rest.find('=');
      if (eq == std::string::npos || eq == 0) return Fail(line, "\"Name=Wert\" erwartet");
      rpt_Node property;
      property.kind = rpt_Node::Kind::Property;
      property.indent = text.substr(0, lead);
      property.key = rest.substr(0, eq);
      property.value = rest.substr(eq + 1);
      property.line = line;
      out->push_back(std::move(property));
      ++at;
    }
    return true;
  }

  static std::string Trimmed(const std::string& text) {
    std::size_t lead = 0;
    while (lead < text.size() && IsIndent(text[lead])) ++lead;
    return text.substr(lead);
  }
  // The rest of a line is the brace alone, maybe followed by blanks.
  static bool IsBrace(const std::string& rest, char brace) {
    if (rest.empty() || rest[0] != brace) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
      if (!IsIndent(rest[i])) return false;
    return true;
  }
  bool Fail(std::int32_t line, const std::string& what) {
    error = LineText(line, what);
    return false;
  }
};

void FormatNodes(const std::vector<rpt_Node>& nodes, int depth, const std::string& eol, std::string* out) {
  const std::string made(static_cast<std::size_t>(depth), ' ');
  for (const rpt_Node& n : nodes) {
    const bool read = n.line != 0;
    switch (n.kind) {
      case rpt_Node::Kind::Blank:
        *out += n.indent + eol;
        break;
      case rpt_Node::Kind::Property:
        *out += (read ? n.indent : made) + n.key + "=" + n.value + eol;
        break;
      case rpt_Node::Kind::Block:
        *out += (read ? n.indent : made) + "[" + n.key + "]" + n.headerTail + eol;
        *out += (n.openLine.empty() ? made + "{" : n.openLine) + eol;
        FormatNodes(n.children, depth + 1, eol, out);
        *out += (n.closeLine.empty() ? made + "}" : n.closeLine) + eol;
        break;
    }
  }
}

template <typename Node>
Node* FindIn(std::vector<rpt_Node>& nodes, const std::string& name) {
  for (rpt_Node& n : nodes)
    if (n.kind == rpt_Node::Kind::Block && n.key == name) return &n;
  return nullptr;
}

std::vector<const rpt_Node*> BlocksIn(const std::vector<rpt_Node>& nodes, const std::string& name) {
  std::vector<const rpt_Node*> found;
  for (const rpt_Node& n : nodes)
    if (n.kind == rpt_Node::Kind::Block && n.key == name) found.push_back(&n);
  return found;
}

}  // namespace

rpt_Node rpt_Node::Property(std::string key, std::string value) {
  rpt_Node n;
  n.kind = Kind::Property;
  n.key = std::move(key);
  n.value = std::move(value);
  return n;
}

rpt_Node rpt_Node::Block(std::string name) {
  rpt_Node n;
  n.kind = Kind::Block;
  n.key = std::move(name);
  return n;
}

const rpt_Node* rpt_Node::FindBlock(const std::string& name) const {
  return FindIn<rpt_Node>(const_cast<std::vector<rpt_Node>&>(children), name);
}
rpt_Node* rpt_Node::FindBlock(const std::string& name) { return FindIn<rpt_Node>(children, name); }
std::vector<const rpt_Node*> rpt_Node::Blocks(const std::string& name) const { return BlocksIn(children, name); }

const std::string* rpt_Node::Find(const std::string& k) const {
  for (const rpt_Node& n : children)
    if (n.kind == Kind::Property && n.key == k) return &n.value;
  return nullptr;
}

std::string rpt_Node::Get(const std::string& k, const std::string& fallback) const {
  const std::string* v = Find(k);
  return v ? *v : fallback;
}

std::int64_t rpt_Node::GetNumber(const std::string& k, std::int64_t fallback) const {
  const std::string* v = Find(k);
  if (!v) return fallback;
  const char* p = v->c_str();
  while (IsIndent(*p)) ++p;
  const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
  if (*digits < '0' || *digits > '9') return fallback;
  errno = 0;
  const long long n = std::strtoll(p, nullptr, 10);
  return errno == ERANGE ? fallback : n;
}

bool rpt_Node::GetFlag(const std::string& k, bool fallback) const {
  const std::string* v = Find(k);
  if (!v) return fallback;
  if (strcasecmp(v->c_str(), "true") == 0) return true;
  if (strcasecmp(v->c_str(), "false") == 0) return false;
  return GetNumber(k, fallback ? 1 : 0) != 0;
}

void rpt_Node::Set(const std::string& k, const std::string& v) {
  for (rpt_Node& n : children)
    if (n.kind == Kind::Property && n.key == k) {
      n.value = v;
      return;
    }
  children.push_back(Property(k, v));
}

const rpt_Node* rpt_Project::FindBlock(const std::string& name) const {
  return FindIn<rpt_Node>(const_cast<std::vector<rpt_Node>&>(nodes), name);
}
rpt_Node* rpt_Project::FindBlock(const std::string& name) { return FindIn<rpt_Node>(nodes, name); }
std::vector<const rpt_Node*> rpt_Project::Blocks(const std::string& name) const { return BlocksIn(nodes, name); }

std::int32_t rpt_ParseProject(const std::string& text, rpt_Project* project, std::string* error) {
  *project = rpt_Project{};
  std::vector<std::string> lines;
  std::int32_t badLine = 0;
  rpt_Project parsed;
  if (!SplitLines(text, &parsed, &lines, &badLine)) {
    if (error) *error = LineText(badLine, "gemischte Zeilenenden");
    return RPT_ERR_SYNTAX;
  }
  Parser parser{lines, 0, {}};
  if (!parser.ReadNodes(&parsed.nodes, nullptr, 0)) {
    if (error) *error = parser.error;
    return RPT_ERR_SYNTAX;
  }
  *project = std::move(parsed);
  return 0;
}

std::string rpt_FormatProject(const rpt_Project& project) {
  std::string out;
  const std::string eol = project.crlf ? "\r\n" : "\n";
  FormatNodes(project.nodes, 0, eol, &out);
  if (!project.finalNewline && out.size() >= eol.size()) out.resize(out.size() - eol.size());
  return out;
}

std::int32_t rpt_LoadProject(const std::string& path, rpt_Project* project, std::string* error) {
  *project = rpt_Project{};
  std::ifstream in(path, std::ios::binary);
  struct stat st {};
  if (!in || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "Die Projektdatei " + path + " kann nicht gelesen werden.";
    return RPT_ERR_NOPROJECT;
  }
  if (static_cast<std::size_t>(st.st_size) > RPT_PROJECT_MAX_BYTES) {
    if (error) *error = "Die Projektdatei " + path + " ist zu gro\xDF.";
    return RPT_ERR_NOPROJECT;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "Die Projektdatei " + path + " kann nicht gelesen werden.";
    return RPT_ERR_NOPROJECT;
  }
  std::string why;
  const std::int32_t rc = rpt_ParseProject(text, project, &why);
  if (rc != 0 && error) *error = path + ", " + why;
  return rc;
}

std::int32_t rpt_WriteFileWhole(const std::string& path, const std::string& bytes, std::string* error) {
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  int err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    std::size_t done = 0;
    while (err == 0 && done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno != EINTR) err = errno;
      } else {
        done += static_cast<std::size_t>(n);
      }
    }
    if (err == 0 && ::fchmod(fd, 0644) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
  }
  if (err == 0) return 0;
  if (error) *error = "Die Datei " + path + " kann nicht geschrieben werden: " + std::strerror(err);
  return RPT_ERR_WRITE;
}

std::int32_t rpt_SaveProject(const std::string& path, const rpt_Project& project, std::string* error) {
  return rpt_WriteFileWhole(path, rpt_FormatProject(project), error);
}
