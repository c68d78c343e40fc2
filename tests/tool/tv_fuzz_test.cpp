// Bounded fuzz runs of the tool's readers of outside text: command lines and
// the INI files (tool configuration, language file, command sections).
// Mutations of valid inputs must never crash, and what a command line
// accepts must never leave the folder it names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tool/tv_command.h"
#include "tool/tv_config.h"
#include "tool/tv_service.h"
#include "tool/tv_texts.h"

namespace {

std::string Mutate(std::string text, std::mt19937& random) {
  static const std::string pieces[] = {"\\", "/", "..", "-d", " ", "%s", "%n", "\\exe.w95\\", "\\wintmp\\",
                                       "\"", "=", "[", "]", "\n", "\r", ",", "-", ">", "<", "c:\\", "\t"};
  const int edits = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < edits; ++i) {
    const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    switch (random() % 4) {
      case 0: text.insert(at, pieces[random() % std::size(pieces)]); break;
      case 1: if (at < text.size()) text.erase(at, 1 + random() % 4); break;
      case 2: if (at < text.size()) text[at] = static_cast<char>(random() % 256); break;
      default: text.insert(at, 1, static_cast<char>(random() % 256)); break;
    }
  }
  return text;
}

bool HasUpwardPart(const std::string& path) {
  return path == ".." || path.starts_with("../") || path.find("/../") != std::string::npos ||
         path.ends_with("/..");
}

TEST(TvFuzz, CommandLinesStayInTheirFolder) {
  TvPathSymbols symbols;
  symbols.variant.exe = "/D/D/EXE.W95";
  symbols.variant.tmp = "/D/D/TMP";
  symbols.temp = "/tmp";
  symbols.windir = "/etc/kx";
  const std::string seeds[] = {"\\exe.w95\\a.dll \\exe.w95\\b.dll -d", "\\tmp\\x.txt", "jw.exe",
                               "\\exe.w95\\setup.sh /s \"a b\"", "\\wintmp\\k.ini -d", "/opt/kx/a b"};
  std::mt19937 random(20261217);
  for (int i = 0; i < 20000; ++i) {
    const std::string line = Mutate(seeds[i % std::size(seeds)], random);
    for (TvKind kind : {TvKind::Copy, TvKind::Ren, TvKind::Start, TvKind::Delete}) {
      TvCommandEntry entry;
      std::string error;
      if (!tv_ParseCommandLine(line, kind, symbols, &entry, &error)) continue;
      for (const TvResolved* path : {&entry.first, &entry.second}) {
        if (path->path.empty()) continue;
        ASSERT_EQ(path->path.front(), '/') << line;
        ASSERT_FALSE(HasUpwardPart(path->path)) << line;
        ASSERT_NE(path->path.back(), '/') << line;
      }
    }
  }
}

TEST(TvFuzz, IniFilesNeverCrashTheReaders) {
  char pattern[] = "/tmp/tolvik-fuzz-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string ini = dir + "/TOLVIK.INI";
  const std::string seed =
      "[EXE]\nNAME=Test\nLAND=D-D,CH-F\nDBSTAND=7-9\nTECHNR=>4\n[TOOL]\nFLAG=A\n[SEARCH]\n1=/opt\n"
      "[SORT]\n1=COPY1\n2=START1\n[COPY1]\n1=\\exe.w95\\a.dll -d\n[START1]\n1=\\exe.w95\\s.sh /q\n"
      "[Sprachen]\n01=Deutsch\n[Messages01]\n20=%s nach %s\n";
  TvService service;
  TvPathSymbols symbols;
  symbols.variant.exe = "/D/D/EXE.W95";
  std::mt19937 random(17122026);
  for (int i = 0; i < 1500; ++i) {
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << Mutate(seed, random);
    TvConfig config;
    (void)TvConfig::Read(service, ini, &config);
    for (const char* section : {"COPY1", "START1"}) {
      std::vector<TvCommandEntry> entries;
      std::string error;
      (void)tv_ParseCommandSection(service, ini, section, tv_CommandKind(section), symbols, &entries, &error);
    }
    TvTexts texts(service, ini);
    (void)texts.Languages();
    (void)tv_Fill(texts.Message(20), {"a"});
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
