// The command list of the tool INI: [SORT] 1, 2 ... names the commands in
// order, each command's section holds its lines 1, 2 ... A line names one or
// two paths and may end with the switch "-d" (replace); START lines hold a
// program and its arguments. Paths may begin with a folder symbol such as
// "\exe.w95\" that stands for a folder of the installation being served;
// behind it either slash separates folders.
//
// Parsing only reads: it creates no folder and keeps the case of every
// line. A line that could name something outside what it may name (a ".."
// component, a drive letter, no file name) is refused, and a command with a
// refused line is not run at all.
#pragma once

#include <string>
#include <vector>

#include "tool/tv_config.h"

class TvService;

enum class TvKind { None, Copy, Ren, Start, Delete, Pause };

// The kind a command name begins with (COPY, REN, START, DELETE, PAUSE,
// without regard to case); None for any other name.
TvKind tv_CommandKind(const std::string& name);

// The folders that the path symbols stand for.
struct TvPathSymbols {
  TvVariantFolders variant;  // relative to the installation root
  std::string temp;          // the system's temporary folder (absolute)
  std::string windir;        // the system folder (absolute)
};

struct TvResolved {
  std::string path;
  bool absolute = false;
  // The system folder ("\wintmp\", "\windir\") the path was written in;
  // empty for every other path, which may only change the installation.
  std::string systemFolder;
};

// Resolves one path argument: a leading symbol gives its folder and the rest;
// an absolute path stays; anything else lies in the EXE.W95 folder. False
// (with *error) for a refused path.
bool tv_ResolvePath(const std::string& text, const TvPathSymbols& symbols, TvResolved* out, std::string* error);

struct TvCommandEntry {
  TvResolved first;                // COPY and REN: the source
  TvResolved second;               // the destination, the file to delete, or the program
  std::vector<std::string> args;   // START: the program's arguments
  bool replace = false;            // the line ends with the switch "-d"
};

// Parses one line of a command of kind. False (with *error) when refused.
bool tv_ParseCommandLine(const std::string& line, TvKind kind, const TvPathSymbols& symbols,
                         TvCommandEntry* entry, std::string* error);

// Parses the lines 1, 2 ... of section in iniFile. False (with *error naming
// the line) when a line is refused; *entries is then empty.
bool tv_ParseCommandSection(TvService& service, const std::string& iniFile, const std::string& section,
                            TvKind kind, const TvPathSymbols& symbols, std::vector<TvCommandEntry>* entries,
                            std::string* error);
