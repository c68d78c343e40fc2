// The trace file's lines split into their columns, for the tests that read
// what the program traced. Compiled once (kxt_trace.cpp): the pattern that
// splits a line is not parsed again by every test file that reads a trace.
#pragma once

#include <string>
#include <vector>

struct TraceLine {
  std::string name;  // base-name column, 12 characters
  std::string line;  // line-number column
  std::string text;  // what follows ":  "
};

// The lines of a trace file, split; a line that does not have the trace
// format comes back as name "<bad line>" with the whole line as its text.
std::vector<TraceLine> kxt_TraceLines(const std::vector<std::string>& raw);
