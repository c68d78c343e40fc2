#include "platform/ui/ui_pdf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/os/os_process.h"
#include "platform/ui/ui_impl.h"

namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A JSON string of a Windows-1252 text, as qpdf's JSON wants a text string ("u:" UTF-8).
std::string JsonText(const String& text) {
  const QByteArray utf8 = ui_ToQt(text).toUtf8();
  std::string out = "\"u:";
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

ui_PdfSettings& ui_PdfPrinterSettings() {
  static ui_PdfSettings settings;
  return settings;
}

std::string ui_PdfNextFile(const String& jobName) {
  const ui_PdfSettings& s = ui_PdfPrinterSettings();
  if ((s.options & PDF_OPT_USEFILENAME) != 0 && !s.fileName.empty()) return s.fileName;
  std::string name(jobName.Std());
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (name.empty()) name = "print";
  std::string dir = s.directory.empty() ? std::string(".") : s.directory;
  if (dir.back() != '/') dir += '/';
  return dir + name + ".pdf";
}

int ui_RunQpdf(const std::vector<std::string>& args, std::string* error) {
  OsChild child;
  int rc = os_StartProcess("qpdf", args, "", &child);
  int exitCode = -1;
  if (rc == 0) rc = os_WaitProcess(&child, 120000, &exitCode);
  if (rc != 0) {
    *error = "qpdf: " + os_SystemMessage(rc);
    return rc;
  }
  if (exitCode != 0 && exitCode != 3) {
    *error = "qpdf ended with exit code " + std::to_string(exitCode);
    return exitCode;
  }
  return 0;
}

bool ui_PdfDocument::Open(const std::string& path) {
  *this = ui_PdfDocument();
  if (!FileExists(path)) {
    m_error = "PDF file not found: " + path;
    return false;
  }
  m_path = path;
  return true;
}

bool ui_PdfDocument::Overlay(const std::string& otherPath) {
  if (m_path.empty() || !FileExists(otherPath)) {
    m_error = m_path.empty() ? "no PDF file open" : "overlay file not found: " + otherPath;
    return false;
  }
  m_overlay = otherPath;
  return true;
}

bool ui_PdfDocument::Encrypt(const std::string& ownerPassword, const std::string& userPassword,
                             std::int32_t permissions) {
  if (m_path.empty() || ownerPassword.empty()) {
    m_error = m_path.empty() ? "no PDF file open" : "no owner password";
    return false;
  }
  m_encrypt = true;
  m_owner = ownerPassword;
  m_user = userPassword;
  m_permissions = permissions;
  return true;
}

// Writes the document's JSON update of the information dictionary next to
// the target; the trailer's /Root and /Info come from qpdf's JSON of the file.
bool ui_PdfDocument::WriteInfoUpdate(const std::string& jsonPath) {
  const std::string dump = jsonPath + ".in";
  if (ui_RunQpdf({"--json-output", m_path, dump}, &m_error) != 0) return false;
  std::ifstream in(dump);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ::unlink(dump.c_str());
  std::smatch m;
  std::string root, info;
  long maxId = 0;
  if (std::regex_search(text, m, std::regex(R"re("/Root":\s*"(\d+ \d+ R)")re"))) root = m[1].str();
  if (std::regex_search(text, m, std::regex(R"re("/Info":\s*"(\d+ \d+ R)")re"))) info = m[1].str();
  if (std::regex_search(text, m, std::regex(R"re("maxobjectid":\s*(\d+))re"))) maxId = std::stol(m[1].str());
  if (root.empty()) {
    m_error = "PDF file without document catalogue: " + m_path;
    return false;
  }
  std::string json = R"({"qpdf":[{"jsonversion":2,"pushedinheritedpageresources":false,)"
                     R"("calledgetallpages":false,"maxobjectid":)" + std::to_string(maxId) + "},{";
  if (info.empty()) {
    info = std::to_string(maxId + 1) + " 0 R";
    json += R"("trailer":{"value":{"/Root":")" + root + R"(","/Info":")" + info + R"("}},)";
  }
  json += "\"obj:" + info + "\":{\"value\":{\"/Title\":" + JsonText(m_title) + ",\"/Subject\":" +
          JsonText(m_subject) + ",\"/Author\":" + JsonText(m_author) + ",\"/Creator\":" +
          JsonText(m_creator) + ",\"/Producer\":" + JsonText(String("kx")) + "}}}]}";
  std::ofstream out(jsonPath, std::ios::trunc);
  out << json;
  out.close();
  if (!out) m_error = "cannot write " + jsonPath;
  return static_cast<bool>(out);
}

bool ui_PdfDocument::Save(const std::string& path) {
  if (m_path.empty()) {
    m_error = "no PDF file open";
    return false;
  }
  const std::string temp = path + ".kxtmp";
  const std::string json = path + ".kxjson";
  std::vector<std::string> args{m_path};
  bool ok = true;
  if (m_hasInfo) {
    ok = WriteInfoUpdate(json);
    args.push_back("--update-from-json=" + json);
  }
  if (ok && !m_overlay.empty()) {
    for (const char* a : {"--overlay", m_overlay.c_str(), "--from=", "--repeat=1", "--"}) args.emplace_back(a);
  }
  if (ok && m_encrypt) {
    auto yn = [this](std::int32_t bit) { return (m_permissions & bit) != 0 ? std::string("y") : std::string("n"); };
    args.insert(args.end(), {"--encrypt", m_user, m_owner, "256"});
    args.push_back(std::string("--print=") + ((m_permissions & 4) == 0 ? "none" : (m_permissions & 2048) ? "full" : "low"));
    args.push_back("--modify-other=" + yn(8));
    args.push_back("--extract=" + yn(16));
    args.push_back("--annotate=" + yn(32));
    args.push_back("--form=" + yn(256));
    args.push_back("--assemble=" + yn(1024));
    args.push_back("--");
  }
  args.push_back(temp);
  if (ok) ok = ui_RunQpdf(args, &m_error) == 0;
  ::unlink(json.c_str());
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    m_error = "cannot replace " + path;
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}
