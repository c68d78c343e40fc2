#include "tests/kxt_trace.h"

#include <regex>

std::vector<TraceLine> kxt_TraceLines(const std::vector<std::string>& raw) {
  static const std::regex kLine(R"(^(.{12}) (\d{4,}) \d\d:\d\d:\d\d\.\d{3}:  (.*)$)");
  std::vector<TraceLine> out;
  for (const std::string& l : raw) {
    std::smatch m;
    if (!std::regex_match(l, m, kLine)) {
      out.push_back({"<bad line>", "", l});
      continue;
    }
    out.push_back({m[1], m[2], m[3]});
  }
  return out;
}
