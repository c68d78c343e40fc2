// The table generator: reads table definitions (tables/KVRRxxxx.table) and
// writes each table's access module, and the catalogue of all tables.
//
//   tablegen module <definition> <output folder>
//       writes kvrrxxxx.h and kvrrxxxx.cpp
//   tablegen module --nvx <definition> <output folder>
//       writes the residual-value library's copy of a module whose
//       definition says 'nvx'
//   tablegen catalogue <output file> <definition>...
//       writes the catalogue of every table given
//
// A bad definition stops the generator with "file:line: message" and exit
// status 1, and nothing is written.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tg_emit.h"
#include "tg_parse.h"

namespace {

// Writes a file only when its content changes, so that an unchanged module
// is not compiled again.
bool WriteFile(const std::string& path, const std::string& text) {
  {
    std::ifstream old(path, std::ios::binary);
    if (old) {
      std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
      if (current == text) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  return true;
}

tg::Table Load(const std::string& path) {
  tg::Table t = tg::Parse(path);
  tg::Check(t);
  return t;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tablegen module [--nvx] <definition> <output folder>\n"
               "       tablegen catalogue <output file> <definition>...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  try {
    bool nvx = args.size() == 4 && args[0] == "module" && args[1] == "--nvx";
    if (args[0] == "module" && (args.size() == 3 || nvx)) {
      const std::string& definition = args[nvx ? 2 : 1];
      tg::Table t = Load(definition);
      if (nvx && !t.nvx)
        throw tg::Error{definition + ":1: --nvx: the definition has no 'nvx' statement (the library does not use " +
                        t.name + ")"};
      std::string base = args.back() + "/" + t.source;
      return WriteFile(base + ".h", tg::EmitHeader(t, nvx)) && WriteFile(base + ".cpp", tg::EmitModule(t, nvx)) ? 0
                                                                                                             : 1;
    }
    if (args[0] == "catalogue" && args.size() >= 2) {
      std::vector<tg::Table> tables;
      for (size_t i = 2; i < args.size(); ++i) tables.push_back(Load(args[i]));
      return WriteFile(args[1], tg::EmitCatalogue(tables)) ? 0 : 1;
    }
  } catch (const tg::Error& e) {
    std::fprintf(stderr, "%s\n", e.text.c_str());
    return 1;
  }
  return Usage();
}
