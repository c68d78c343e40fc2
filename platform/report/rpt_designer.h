// The layout designer: a project's blocks as a tree, the properties of the
// chosen block editable, the job's declared variables and fields with their
// sample values (a double click puts "{Name}" into the chosen property), a
// live preview of the first page laid out with those samples, and saving
// back into the project file (whole or not at all).
//
// The model works without a window (tests, headless runs); Run shows it as
// a modal dialog. A block is named by its path: the block names from the top
// joined by "/", each with its position among the blocks of that name when
// it is not the first ("Table/Body/Line", "Text#2").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Window;
struct rpt_DesignerImpl;

class rpt_Designer {
 public:
  rpt_Designer(std::int32_t job, std::int32_t projectType, const std::string& projectFile);
  ~rpt_Designer();
  rpt_Designer(const rpt_Designer&) = delete;
  rpt_Designer& operator=(const rpt_Designer&) = delete;

  // Reads the project file (a missing file starts an empty project of the
  // type); 0 or the engine's result with the reason in *error.
  std::int32_t Load(std::string* error);
  std::vector<std::string> ObjectPaths() const;
  bool Select(const std::string& path);
  std::vector<std::pair<std::string, std::string>> Properties() const;
  // Sets (or adds) a property of the chosen block; false without a choice.
  bool SetProperty(const std::string& key, const std::string& value);
  // The declared names with their sample texts, variables first.
  std::vector<std::pair<std::string, std::string>> Fields() const;
  // Lays out the first page with the samples; 0 or the engine's result.
  std::int32_t RefreshPreview();
  std::vector<std::string> PreviewTexts() const;
  bool IsModified() const;
  std::int32_t Save(std::string* error);
  // The modal dialog; 0 when closed (saved or not), RPT_ERR_NODISPLAY
  // without a display.
  std::int32_t Run(Window* parent, const std::string& title);

 private:
  std::unique_ptr<rpt_DesignerImpl> m_impl;
};
