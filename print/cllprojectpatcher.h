// The project patcher of the list prints: a stored template project holds a
// table identified as "<StammdatenTemplate>"; the print class defines the
// table's columns, frames and fonts in code (five areas and a default font)
// and, in its project hook, lets PatchProject splice them into the project
// file before the engine opens it.
//
// What a patch does to the template's lines: the "DefaultFont/Default" line
// of the table becomes the twelve default-font lines and the table's other
// "DefaultFont/" lines go; for a section marker ("[Body]", "[Header]",
// "[Footer]", "[GroupHeader]", "[GroupFooter]") on line n whose area has
// cells, lines n to n+7 stay, and the lines from n+8 up to and including the
// next "LCondition=" line give way to the area's text. A section with no
// "LCondition=" line after it is left as it was (the project never loses its
// end), and a line counts as one line whatever its length.
#pragma once

#include <cstdint>

#include "print/clltable.h"

enum cLLPatchLevel : std::int32_t {
  PL_NONE = 0,
  PL_FOUND = 1,
  PL_FONT = 2,
  PL_DATA = 10,
  PL_HEADER = 11,
  PL_FOOTER = 12,
  PL_GROUP_HEADER = 13,
  PL_GROUP_FOOTER = 14,
};

class cLLProjectPatcher {
 public:
  cLLProjectPatcher();
  virtual ~cLLProjectPatcher();
  cLLProjectPatcher(const cLLProjectPatcher&) = delete;
  cLLProjectPatcher& operator=(const cLLProjectPatcher&) = delete;

  void Init();
  // Patches the project file in place: the patched text goes to the file
  // named like it with "plf" for its last three characters and then takes
  // the project's name. True when the project was replaced; false when it
  // cannot be read or the patched file cannot be written whole (the project
  // then stays as it was).
  bool PatchProject(String sFileNamePath);

  void SetDefaultFont(String font) { m_defaultFont = font; }
  cLLTableArea& GetHeader() { return m_header; }
  cLLTableArea& GetBody() { return m_body; }
  cLLTableArea& GetFooter() { return m_footer; }
  cLLTableArea& GetGroupHeader() { return m_groupHeader; }
  cLLTableArea& GetGroupFooter() { return m_groupFooter; }
  std::int32_t GetPatchLevel() const { return m_level; }

 private:
  cLLTableArea m_header;
  cLLTableArea m_body;
  cLLTableArea m_footer;
  cLLTableArea m_groupHeader;
  cLLTableArea m_groupFooter;
  String m_defaultFont;
  std::int32_t m_level = PL_NONE;
};
