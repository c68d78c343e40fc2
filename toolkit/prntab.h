// The table template of a list print: header, body and footer areas made of
// cells, which the print classes fill through these accessors before the
// print layer writes the template into its report project. What the two
// format parts of an area stand for is the print layer's; they are only kept.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/tools/tl_string.h"

class cLLTableCell {
 public:
  explicit cLLTableCell(std::int32_t width) : m_width(width) {}
  void SetString(String text) { m_text = std::move(text); }
  const String& GetString() const { return m_text; }
  std::int32_t GetWidth() const { return m_width; }

 private:
  std::int32_t m_width;
  String m_text;
};

// One format part of an area: an on/off byte and a 16-bit value.
struct cLLFormatPart {
  std::uint8_t on = 0;
  std::uint16_t value = 0;
};

class cLLTableArea {
 public:
  void SetFont(String font) { m_font = std::move(font); }
  const String& GetFont() const { return m_font; }
  void SetPart1Flag(std::uint8_t flag) { m_part1.on = flag; }
  void SetPart2Flag(std::uint8_t flag) { m_part2.on = flag; }
  void SetPart2Value(std::uint16_t value) { m_part2.value = value; }
  const cLLFormatPart& GetPart1() const { return m_part1; }
  const cLLFormatPart& GetPart2() const { return m_part2; }
  cLLTableCell& AddCell(std::int32_t width) { return m_cells.emplace_back(width); }
  const std::vector<cLLTableCell>& GetCells() const { return m_cells; }

 private:
  cLLFormatPart m_part1;
  cLLFormatPart m_part2;
  String m_font;
  std::vector<cLLTableCell> m_cells;
};

class cLLProjectPatcher {
 public:
  cLLTableArea& HeaderLine() { return m_areas[0]; }
  cLLTableArea& DataLine() { return m_areas[1]; }
  cLLTableArea& FooterLine() { return m_areas[2]; }
  void SetFont(String font) { m_font = std::move(font); }
  const String& GetFont() const { return m_font; }

 private:
  cLLTableArea m_areas[3];
  String m_font;
};
