// Runs templates into a page model with a fixed metric and reads the printed
// lines back; stored blocks come from a map, message boxes are answered by
// the test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "print/tb_process.h"

struct TbResult {
  RC rc = RC_OK;
  std::vector<std::string> lines;
  std::vector<TvMessage> messages;
  std::size_t pages = 0;
};

class TbFixture {
 public:
  TbFixture();
  ~TbFixture();
  // Runs the template; lines of every page, pages after the first led by
  // "--- page n ---".
  TbResult Run(const std::string& text, std::int16_t first = 1, std::int16_t last = 0);
  TbResult Check(const std::string& text);

  // Stored blocks by upper-case name; the case key "" is the general block.
  std::map<std::pair<std::string, std::string>, std::string> blocks;
  std::vector<std::string> allowedCases;
  bool answerOk = false;  // what every box answers
  TvPageModel* lastModel = nullptr;

 private:
  TvFixedMetrics m_metrics;
  std::unique_ptr<TvPageModel> m_model;
};

// Joins lines with "|".
std::string TbJoin(const std::vector<std::string>& lines);
