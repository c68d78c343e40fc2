// The lexer of one command of the template language: reads the characters of
// the run's top text source from its "[" to the matching "]" and delivers the
// parser's tokens with their values.
#pragma once

#include <cstdint>
#include <string>

#include "print/tb_action.h"

class TvLexScan {
 public:
  explicit TvLexScan(TbParse* parse) : m_p(parse) {}
  // The next token and its value; 0 at the end of the command's text, after
  // a refused keyword or when the run's result code is set.
  int Next(TbCell* cell);

 private:
  // Next character of the top source, line ends skipped (and counted); -1 at
  // the end. Peek looks without taking, at the same skipping.
  int Get();
  int Peek();
  int Token(int token, const std::string& text);

  TbParse* m_p;
  int m_state = 0;  // 0 outside, 2 comment, 4 command
};
