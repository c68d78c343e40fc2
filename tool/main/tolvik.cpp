// The maintenance tool's program. Without arguments it shows its main
// dialog. With arguments it runs headless: the technician or a script names
// the run, the installations it may serve, and where the report goes; the
// run log is written to standard output.
//
//   tolvik
//   tolvik --auto [--confirm ROOT]... [--folder DIR] [--language N] [--report FILE]
//   tolvik --manual INSTALLATION [--folder DIR] [--language N] [--report FILE]
//
// The tool folder (default: the working folder) holds TOLVIK.INI, Sprache.ini
// and the files to install. An automatic run serves only the installations
// named with --confirm, or, on a terminal, those the technician confirms when
// asked. Exit status: 0 done, 1 nothing served, 2 a command or test failed,
// 3 bad arguments.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/tools/tl_cp1252.h"
#include "platform/ui/ui_app.h"
#include "tool/dialogs/tv_maindlg.h"
#include "tool/tv_service.h"
#include "tool/tv_tool.h"

namespace {

Tolvik* g_tool = nullptr;

extern "C" void OnInterrupt(int) {
  if (g_tool != nullptr) g_tool->Cancel();
}

int Usage() {
  std::fprintf(stderr,
               "usage: tolvik --auto [--confirm ROOT]... [--folder DIR] [--language N] [--report FILE]\n"
               "       tolvik --manual INSTALLATION [--folder DIR] [--language N] [--report FILE]\n");
  return 3;
}

void Print(const std::string& text) { std::cout << cp1252_ToUtf8(text) << std::flush; }

// Asks on the terminal for every found installation.
void AskOnTerminal(std::vector<TvInstallation>& found) {
  for (TvInstallation& at : found) {
    Print(at.root + " bearbeiten? (j/n) ");
    std::string answer;
    if (!std::getline(std::cin, answer)) break;
    at.confirmed = answer == "j" || answer == "J" || answer == "y" || answer == "Y";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode;
  std::string manualFolder;
  std::string toolFolder = std::filesystem::current_path().string();
  std::string report;
  std::vector<std::string> confirmed;
  int language = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--auto") {
      mode = arg;
    } else if (arg == "--manual" && hasValue) {
      mode = arg;
      manualFolder = std::filesystem::absolute(argv[++i]).lexically_normal().string();
    } else if (arg == "--confirm" && hasValue) {
      confirmed.push_back(std::filesystem::absolute(argv[++i]).lexically_normal().string());
      while (confirmed.back().size() > 1 && confirmed.back().back() == '/') confirmed.back().pop_back();
    } else if (arg == "--folder" && hasValue) {
      toolFolder = std::filesystem::absolute(argv[++i]).string();
    } else if (arg == "--language" && hasValue) {
      language = std::atoi(argv[++i]);
    } else if (arg == "--report" && hasValue) {
      report = argv[++i];
    } else {
      return Usage();
    }
  }
  TvService service;
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
                       std::getenv("QT_QPA_PLATFORM") != nullptr;
  if (argc == 1 && !display) return Usage();
  if (argc == 1) {
    Application app(argc, argv);
    Tolvik tool(service, toolFolder);
    TvMainDlg dialog(nullptr, tool);
    dialog.Execute();
    return 0;
  }
  if (mode.empty()) return Usage();

  Tolvik tool(service, toolFolder);
  g_tool = &tool;
  std::signal(SIGINT, OnInterrupt);
  if (!tool.Texts().SetLanguage(language)) std::fprintf(stderr, "tolvik: no language %d, using 1\n", language);
  tool.status = [](const std::string& text) { std::cerr << cp1252_ToUtf8(text) << "\n"; };
  tool.inform = tool.status;
  tool.confirm = [&](std::vector<TvInstallation>& found) {
    if (confirmed.empty() && isatty(STDIN_FILENO)) {
      AskOnTerminal(found);
      return;
    }
    for (TvInstallation& at : found) {
      for (const std::string& root : confirmed) at.confirmed = at.confirmed || at.root == root;
    }
  };
  Print(tool.Title() + "\n");

  if (mode == "--auto") {
    if (tool.Config().buttons == TvButtonMode::Manual) {
      std::fprintf(stderr, "tolvik: TOLVIK.INI offers only the manual run\n");
      return 3;
    }
    tool.RunAutomatic();
  } else {
    if (tool.Config().buttons == TvButtonMode::Automatic) {
      std::fprintf(stderr, "tolvik: TOLVIK.INI offers only the automatic run\n");
      return 3;
    }
    (void)tool.RunManual(manualFolder);
  }
  std::string log = tool.Log();
  for (std::size_t at; (at = log.find("\r\n")) != std::string::npos;) log.replace(at, 2, "\n");
  Print(log);
  if (!report.empty()) {
    std::string error;
    if (!tool.SaveReport(report, &error)) {
      std::cerr << cp1252_ToUtf8(error) << "\n";
      return 2;
    }
  }
  if (tool.Failures() > 0) return 2;
  return tool.Served().empty() ? 1 : 0;
}
