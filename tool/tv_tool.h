// The maintenance tool without its windows: configuration, installation
// search and test, the command list runs with their five commands, and the
// run log. The dialogs and the headless program drive one Tolvik and show
// what it reports through the callbacks.
//
// What always holds:
// - an installation's root is the folder four levels above the main INI
//   file that marks it (root/<country>/<language>/EXE.W95/KVRCV2.INI), never
//   a path written inside a file;
// - the search never follows a symbolic link to a folder and visits every
//   folder once, so it ends on any tree;
// - commands act only on installations the technician confirmed, that have
//   an allowed variant, pass the installation test and whose program is not
//   running; nothing is created or changed before that;
// - files are written and deleted only below the installation root (or in
//   the temporary and system folders when their symbols name them); folders and
//   the root itself are never deleted;
// - every failure is logged as a failure and counted (Failures()).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tool/tv_command.h"
#include "tool/tv_config.h"
#include "tool/tv_texts.h"

class TvService;

struct TvInstallation {
  std::string root;         // without a trailing '/'
  std::string server;       // data-server folder, or empty
  bool selected = true;     // still to be served in this run
  bool confirmed = false;   // the technician confirmed it
};

class Tolvik {
 public:
  // toolFolder holds TOLVIK.INI, Sprache.ini and the files to install.
  Tolvik(TvService& service, std::string toolFolder);

  // What the user interface shows: an information box, the status line and
  // the result text. Each may stay empty.
  std::function<void(const std::string& text)> inform;
  std::function<void(const std::string& text)> status;
  std::function<void(const std::string& text)> result;
  // Asks which of the found installations may be served and sets their
  // confirmed flags. Without it no found installation is served.
  std::function<void(std::vector<TvInstallation>& found)> confirm;

  TvTexts& Texts() { return m_texts; }
  const TvConfig& Config() const { return m_config; }
  const std::string& Title() const { return m_config.title; }
  const std::string& ToolFolder() const { return m_toolFolder; }
  const std::vector<TvInstallation>& Installations() const { return m_installations; }

  // Reads TOLVIK.INI again; a missing file or LAND key is reported.
  TvConfig::Load LoadToolConfig();

  const std::string& Log() const { return m_log; }
  void AppendLog(const std::string& text);
  // Writes the log and one line break to path (created or truncated).
  bool SaveReport(const std::string& path, std::string* error) const;

  // Asks a running automatic run to stop at its next test point (Esc).
  void Cancel() { m_cancel = true; }
  // -1 idle, 0 automatic run under way, 1 stopped.
  int RunState() const { return m_runState; }
  // Failed commands and test failures of the last run.
  std::size_t Failures() const { return m_failures; }
  // Installations on which a command acted in the last run.
  const std::vector<std::string>& Served() const { return m_served; }

  // Searches the known places: the folders of running programs, the main INI
  // of the system folder and the configured folders ([SEARCH], else /opt
  // and /srv).
  void SearchAutomatic();
  // Walks folder for main INI files and records their installations.
  void SearchFolder(const std::string& folder);
  // Records the installation that the main INI file at path marks.
  bool RecordInstallation(const std::string& path);

  // Sets the variant folders of the first allowed variant under root.
  bool FindVariant(const std::string& root);
  // Tests installation i against INX.DAT and the version rules.
  bool CheckInstallation(std::size_t i);

  // The automatic run: search, confirmation, every command for every
  // installation that passes.
  void RunAutomatic();
  // The manual run on the installation folder the technician chose (empty:
  // the folder dialog was cancelled). False when nothing was recorded.
  bool RunManual(const std::string& chosenFolder);

 private:
  void Report(const std::string& text);
  void Show(std::function<void(const std::string&)>& target, const std::string& text);
  bool PollCancel();
  void Progress();
  void ClearRun();
  std::string Msg(int key) { return m_texts.Message(key); }
  std::string ChildName(const std::string& dir, const std::string& name);
  void SetVariantFolders(const std::string& root, const TvVariant& variant);
  bool ForeignVariant(const std::string& root, std::string* folder);
  bool RecordChosenFolder(const std::string& folder);
  void ConfirmFound();
  void RunCommands(bool automatic);
  void RunCommand(const std::string& name, TvKind kind);
  void RunPause(const std::string& name);
  bool Writable(const TvResolved& target, const std::string& root);
  std::string Complete(const TvResolved& path, const std::string& root) const;
  void DoCopy(const std::string& root, const std::vector<TvCommandEntry>& entries);
  void DoRen(const std::string& root, const std::vector<TvCommandEntry>& entries);
  void DoStart(const std::string& root, const std::vector<TvCommandEntry>& entries);
  void DoDelete(const std::string& root, const std::vector<TvCommandEntry>& entries);
  void Refused(const std::string& prefix, const std::string& path);

  TvService& m_service;
  std::string m_toolFolder;
  std::string m_toolIni;
  TvTexts m_texts;
  TvConfig m_config;
  std::string m_log;
  std::atomic<bool> m_cancel{false};
  int m_runState = -1;
  std::size_t m_failures = 0;
  std::size_t m_progress = 0;
  std::vector<TvInstallation> m_installations;
  std::vector<std::string> m_served;
  bool m_found = false;
  TvPathSymbols m_symbols;
  std::vector<TvVariant> m_known;
  std::vector<std::string> m_reported;
};
