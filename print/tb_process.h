// Public entries of the text-block template language: print a text block
// into the page area of a page model, check its syntax, collect its inputs,
// and the two queries an application-variable callback may make during a run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/tb_run.h"

// Where stored blocks, fonts, files and answers come from; set once by the
// program (and by tests), read by every run.
struct TvEnvironment {
  TvBlockSource blocks;
  TvFontReader fontReader = nullptr;
  void* fontContext = nullptr;
  TvBoxHook boxHook = nullptr;  // null: real message boxes
  void* boxContext = nullptr;
  std::string logFolder;      // protocol files
  std::string pictureFolder;  // bitmaps
  // When set, asked at the start of every run for the two folders (they are
  // known only once the program has started).
  void (*folders)(std::string* logFolder, std::string* pictureFolder) = nullptr;
  // Stores a changed template text back into its block.
  RC (*storeText)(const std::string& name, const std::string& blockCase, const std::string& country,
                  const std::string& language, const std::string& text) = nullptr;
};
void tv_SetEnvironment(const TvEnvironment& env);
const TvEnvironment& tv_Environment();

// The place to print into: margins in centimetres, the pages to print.
struct TvOutputArea {
  double left = 2.0, right = 2.0, top = 2.0, bottom = 2.0;
  std::int16_t firstPage = 1;
  std::int16_t lastPage = 0;  // 0 or less: no limit
  TvPageModel* device = nullptr;
  std::int32_t mode = 2;      // 1 and 3: the device is no running print job
  Window* parent = nullptr;
};

struct TvRunRequest {
  const std::string* text = nullptr;  // null: read the block from the database
  std::string name;                   // the block's name
  bool fromReference = false;
  std::string caseNo;     // the case the print belongs to
  std::string blockCase;  // the block's case key; empty: the general block
  std::string country = "D", language = "D";
  TvOutputArea area;
  const TvAppVar* appVars = nullptr;  // ends at the first entry without name or callback
  void* appContext = nullptr;
  bool cacheAppValues = false;
  bool skipAnswered = false;
  std::vector<TvMessage>* messages = nullptr;  // gets every message the run showed
  // Writes the values typed into input fields back into the template: into
  // the stored block when it was read from the database, else into
  // *storedText.
  bool storeInputs = false;
  std::string* storedText = nullptr;
};

// Prints a whole template. 0 success (a user's cancel included); 100 the
// block does not exist or is empty; 131 a command failed (the messages name
// line and column); 9 a limit of nesting was passed; 10 missing arguments.
RC TvProcessText(const TvRunRequest& request);

// Checks a template without printing; RC_OK when every command parses.
RC TvValidateSyntax(const std::string* text, const std::string& name, const std::string& caseNo,
                    const std::string& country, const std::string& language, Window* parent,
                    std::vector<TvMessage>* messages);

// During a run: the height a template would take, and the output position.
RC TvGetTextBlockHeight(const std::string& text, std::int32_t* height);
RC TvGetCursorPos(std::int16_t* x, std::int16_t* y);
