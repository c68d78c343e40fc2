// Reading printed PDF files back in tests: their text and word boxes
// (pdftotext), their properties (pdfinfo), their soundness (qpdf --check)
// and their protection (qpdf --show-encryption); a file size limit that
// makes writes fail as on a full disk.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os/os_process.h"

namespace pdf_check {

namespace fs = std::filesystem;

// Runs a tool that writes its result into the file named last, and returns that file's text.
inline std::string ToolOutput(const std::string& program, std::vector<std::string> args) {
  const std::string out = (fs::temp_directory_path() / ("kxprn_out_" + std::to_string(::getpid()))).string();
  args.push_back(out);
  OsChild child;
  int exitCode = -1;
  if (os_StartProcess(program, args, "", &child) != 0 || os_WaitProcess(&child, 60000, &exitCode) != 0) return "";
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return text;
}

inline std::string PdfText(const std::string& pdf) { return ToolOutput("pdftotext", {"-layout", pdf}); }

// pdfinfo and qpdf write to standard output; a small wrapper keeps the test free of shells.
inline std::string Captured(const std::string& program, const std::vector<std::string>& args) {
  const std::string out = (fs::temp_directory_path() / ("kxprn_cap_" + std::to_string(::getpid()))).string();
  std::vector<std::string> shArgs{"-c", "exec \"$0\" \"$@\" > \"" + out + "\" 2>&1", program};
  shArgs.insert(shArgs.end(), args.begin(), args.end());
  OsChild child;
  int exitCode = -1;
  if (os_StartProcess("/bin/sh", shArgs, "", &child) != 0 || os_WaitProcess(&child, 60000, &exitCode) != 0) return "";
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(out);
  return text;
}

// One word of pdftotext -bbox: its page (from 1), text and box in points.
struct Word {
  int page = 0;
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline double Attribute(const std::string& line, const std::string& name) {
  const auto at = line.find(name + "=\"");
  return at == std::string::npos ? -1.0 : std::atof(line.c_str() + at + name.size() + 2);
}

inline std::vector<Word> Words(const std::string& pdf) {
  std::vector<Word> words;
  const std::string html = ToolOutput("pdftotext", {"-bbox", pdf});
  int page = 0;
  std::size_t from = 0;
  while (from < html.size()) {
    std::size_t end = html.find('\n', from);
    if (end == std::string::npos) end = html.size();
    const std::string line = html.substr(from, end - from);
    from = end + 1;
    if (line.find("<page ") != std::string::npos) ++page;
    const auto open = line.find("<word ");
    if (open == std::string::npos) continue;
    const auto textAt = line.find('>', open) + 1;
    words.push_back(Word{page, line.substr(textAt, line.find("</word>") - textAt), Attribute(line, "xMin"),
                         Attribute(line, "yMin"), Attribute(line, "xMax"), Attribute(line, "yMax")});
  }
  return words;
}

// qpdf's verdict on a file: "" when it is sound, else qpdf's report.
inline std::string CheckProblems(const std::string& pdf) {
  const std::string report = Captured("qpdf", {"--check", pdf});
  return report.find("No syntax or stream encoding errors found") != std::string::npos &&
                 report.find("WARNING") == std::string::npos
             ? std::string()
             : report;
}

// The file's bytes ("" when it cannot be read).
inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A file size limit for the running process, like a full disk: writes past
// it fail (EFBIG) instead of ending the process.
struct FileSizeLimit {
  rlimit saved{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit low = saved;
    low.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &low);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

// The value of one "Key:   value" line of pdfinfo.
inline std::string InfoField(const std::string& text, const std::string& key) {
  const std::string info = "\n" + text;
  const auto at = info.find("\n" + key + ":");
  if (at == std::string::npos) return "";
  auto from = info.find_first_not_of(' ', at + key.size() + 2);
  return info.substr(from, info.find('\n', from) - from);
}

}  // namespace pdf_check
