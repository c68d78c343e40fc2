// Table columns defined in code for the project patcher (cllprojectpatcher.h):
// a cell writes one [Column] block, a table line its [LFont] block, an area
// (a table line with its cells) the columns, the close of the block that held
// the template's columns, the head of the line's [Options] block and the
// line font. Lengths are thousandths of a millimetre.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "print/cllfont.h"

class cLLTableCell {
 public:
  cLLTableCell();
  cLLTableCell(String sText, long lWidth);
  void Init();
  String GetProjectString() const;

  void SetText(String text) { m_text = text; }
  void SetWidth(std::int32_t width) { m_width = width; }
  void SetHeight(std::int32_t height) { m_height = height; }
  void SetAlign(std::uint16_t align) { m_align = align; }
  void SetVAlign(std::uint16_t align) { m_valign = align; }
  void SetLineWrap(std::uint16_t wrap) { m_lineWrap = wrap; }
  void SetSpaceOptimization(std::uint8_t flag) { m_spaceOpt = flag; }
  void SetFont(String font) { m_font = font; }
  void SetRtf(std::uint8_t flag, String contents) {
    m_rtf = flag;
    m_rtfContents = contents;
  }
  cLLFrame& GetFrame() { return m_frame; }
  void SetFrame(cLLFrame frame) { m_frame = frame; }

 private:
  std::int32_t m_width = 30000;
  std::int32_t m_height = 0;
  std::uint16_t m_align = 0;
  std::uint8_t m_spaceOpt = 0;
  std::uint16_t m_valign = 0;
  std::uint16_t m_lineWrap = 0;
  std::int32_t m_alignDecPos = -10000;
  String m_font;
  std::uint8_t m_rtf = 0;
  String m_text;
  String m_rtfContents;
  cLLFrame m_frame;
};

class cLLTableLine : public cLLFrame {
 public:
  cLLTableLine();
  // The table-line frame defaults (spacings 1000/500/1000/500, bottom line
  // width 300) and no font; shown flags and the Default flag stay.
  void Init();
  String GetProjectString() const;
  void SetFont(String font) { m_font = font; }
  cLLFrame GetFrame() const { return *this; }

 private:
  String m_font;
};

class cLLTableArea : public cLLTableLine {
 public:
  cLLTableArea();
  void Init();
  // Stores a copy of the cell with the area's frame of this moment.
  void AddCell(const cLLTableCell* pCell);
  void ClearCells();
  String GetCellListProjectString() const;
  String GetProjectString() const;
  // Spacings (left, right, top, bottom) of the cells already added; a
  // negative value leaves that side.
  void SetCellSpace(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom);
  // The stored cell, or a fallback cell that is never written.
  cLLTableCell* GetCell(std::uint32_t nPos);
  std::uint32_t GetCellCount() const { return static_cast<std::uint32_t>(m_cells.size()); }

 private:
  std::vector<std::unique_ptr<cLLTableCell>> m_cells;
  cLLTableCell m_fallback;
};
