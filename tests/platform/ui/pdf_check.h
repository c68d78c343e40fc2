// Reading printed PDF files back in tests: their text (pdftotext), their
// properties (pdfinfo) and their protection (qpdf --show-encryption).
#pragma once

#include <unistd.h>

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

// The value of one "Key:   value" line of pdfinfo.
inline std::string InfoField(const std::string& text, const std::string& key) {
  const std::string info = "\n" + text;
  const auto at = info.find("\n" + key + ":");
  if (at == std::string::npos) return "";
  auto from = info.find_first_not_of(' ', at + key.size() + 2);
  return info.substr(from, info.find('\n', from) - from);
}

}  // namespace pdf_check
