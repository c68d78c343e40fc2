// The parser of one bracketed command and its semantic actions. The grammar
// (tb_grammar.y) calls these functions while it reduces; each returns false
// when the run's result code ends the command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/tb_run.h"

// Value cell of the parser's stack: small numbers and reals, or indexes of
// values in the command's arena. Trivially copyable, as the parser tables
// move cells by assignment.
struct TbCell {
  std::int32_t i;
  double r;
  std::int32_t v;
  std::int32_t v2;
};

class TvLexScan;

// One parse: the run, the lexer and the arena that owns every value the
// command makes; all die with the command.
struct TbParse {
  TvRunState* run = nullptr;
  TvLexScan* lex = nullptr;
  std::vector<TvValue> arena;
  double coords[4] = {};
  bool stackOverflow = false;

  std::int32_t Add(TvValue v) {
    arena.push_back(std::move(v));
    return static_cast<std::int32_t>(arena.size() - 1);
  }
  TvValue& At(std::int32_t i) { return arena[static_cast<std::size_t>(i)]; }
};

// Parses one command from the run's top text source, which stands on its
// "[" (or "[*"). 0 accepted, 1 failed (the run's result code tells why).
int TvParseCommand(TvRunState& run);

// Error report of the grammar: syntax error or parser stack overflow.
void tb_ParseError(TbParse* p, const char* message);

// Values and operators.
std::int32_t tb_Unit(TbParse* p, double n, std::int32_t unit);
std::int32_t tb_Measure(TbParse* p, std::int32_t v);
std::int32_t tb_FormatWidth(TbParse* p, std::int32_t v);
std::int32_t tb_Count(TbParse* p, std::int32_t v);
std::int32_t tb_Positive(TbParse* p, std::int32_t n);
std::int32_t tb_Binary(TbParse* p, int op, std::int32_t a, std::int32_t b);
std::int32_t tb_Unary(TbParse* p, int op, std::int32_t a);
std::int32_t tb_Exists(TbParse* p, std::int32_t ref1, std::int32_t ref2);
std::int32_t tb_SysVarRef(TbParse* p, std::int32_t n);
std::int32_t tb_UsrVarRef(TbParse* p, std::int32_t name);
std::int32_t tb_PosRef(TbParse* p, std::int32_t line, std::int32_t pos, std::int32_t block);
std::int32_t tb_RefData(TbParse* p, std::int32_t v);

// Output, assignment, input.
bool tb_OutSys(TbParse* p, std::int32_t n);
bool tb_OutName(TbParse* p, std::int32_t name);
bool tb_OutValue(TbParse* p, std::int32_t v);
void tb_OutFormat(TbParse* p, bool left, std::int32_t w, bool hasN, std::int32_t n, std::int32_t c, std::int32_t d);
void tb_FieldFormat(TbParse* p, bool hasW, std::int32_t w, bool hasN, std::int32_t n);
bool tb_AssignSys(TbParse* p, std::int32_t n, std::int32_t v);
bool tb_AssignName(TbParse* p, std::int32_t name, std::int32_t v);
std::int32_t tb_KindNumber(TbParse* p, std::int32_t n);
std::int32_t tb_KindLetter(TbParse* p, std::int32_t name);
std::int32_t tb_InputKind(TbParse* p, std::int32_t number, std::int32_t letter);
std::int32_t tb_Input(TbParse* p, std::int32_t kind, bool hasFormat, std::int32_t name, std::int32_t deflt);
bool tb_InputEnd(TbParse* p, std::int32_t v);

// Layout and flow commands.
bool tb_HeaderStart(TbParse* p, bool footer, std::int32_t from, std::int32_t to);
bool tb_HeaderEnd(TbParse* p, bool footer);
bool tb_TableStart(TbParse* p, bool columns);
std::int32_t tb_PosList(TbParse* p, std::int32_t list, std::int32_t v);
bool tb_TableColumns(TbParse* p, std::int32_t list);
bool tb_TableEnd(TbParse* p);
bool tb_TabBlockStart(TbParse* p, bool footer);
bool tb_TabBlockEnd(TbParse* p, bool footer);
bool tb_Tabulator(TbParse* p, std::int32_t list);
bool tb_LineBlock(TbParse* p, std::int32_t n);
bool tb_NewLines(TbParse* p, std::int32_t n);
bool tb_PageFeed(TbParse* p);
bool tb_Position(TbParse* p, std::int32_t x, std::int32_t y);
void tb_Coordinates(TbParse* p, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
bool tb_Draw(TbParse* p, int kind, std::int32_t style, std::int32_t colour, std::int32_t fill, std::int32_t fillColour);
bool tb_Bitmap(TbParse* p, std::int32_t file);
bool tb_Colour(TbParse* p, bool second, std::int32_t rgb);
bool tb_Attribute(TbParse* p, char which, int value);
bool tb_Reset(TbParse* p);
bool tb_Font(TbParse* p, std::int32_t v);
void tb_PrinterSetting(TbParse* p, int on);
bool tb_Tray(TbParse* p, std::int32_t name, std::int32_t number);
bool tb_Protocol(TbParse* p, std::int32_t text);
bool tb_Include(TbParse* p, bool fast, std::int32_t ref1, std::int32_t ref2);
bool tb_Macro(TbParse* p, std::int32_t v);
bool tb_JumpLabel(TbParse* p, std::int32_t name, std::int32_t cond);
bool tb_JumpLines(TbParse* p, std::int32_t n, std::int32_t cond);
bool tb_Declare(TbParse* p, std::int32_t name);
