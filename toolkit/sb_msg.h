// The program's message boxes: texts from the string lists of the resource
// library, buttons by style word (ui_box.h), Execute returns the answer.
//   utc_InfoBox   information with OK
//   utc_ErrorBox  error with the caller's button set
//   sb_NoRightBox information that a user right is missing, naming the
//                 right from the rights table
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_msgbox.h"

class Window;

class utc_InfoBox : public InfoBox {
 public:
  utc_InfoBox(Window* parent, std::uint16_t list, std::uint16_t item);
};

class utc_ErrorBox : public ErrorBox {
 public:
  utc_ErrorBox(Window* parent, std::uint16_t style, std::uint16_t list, std::uint16_t item);
};

class sb_NoRightBox : public InfoBox {
 public:
  // Title: the text, or without one "CVII:" and the application code.
  sb_NoRightBox(std::int16_t right, const char* title, Window* parent, bool callerHoldsTransaction);
  sb_NoRightBox(std::int16_t right, std::uint16_t titleList, std::uint16_t titleItem, Window* parent,
                bool callerHoldsTransaction);

 private:
  void Build(std::int16_t right, bool callerHoldsTransaction);
};

// Seam to the rights table: reads the name and description of a right on
// the customer database, in a read transaction of its own (level 1, aborted
// afterwards) unless the caller holds one. RC_OK when found; RC_NOROW when
// there is no such right; a database code on failure. The program wires
// the reader at start; unwired, every read fails loudly (RC_NOTWIRED).
using sb_RightReader = RC (*)(std::int16_t right, bool callerHoldsTransaction, String* name, String* description);
// Sets the reader (null unwires it); the reader set before.
sb_RightReader sb_SetRightReader(sb_RightReader reader);
