// The line printer: plain text lines printed on a fixed grid of character
// cells, with an optional header (the title right-aligned above a rule) and
// footer (the page text right-aligned below a rule). The caller's line link
// hands over one line per call (SetLineText) and answers non-zero when no
// line is left. Bytes 0x82 to 0x87 of a line are drawn as box strokes,
// 0x88 to 0x8C are dropped; a line starting with byte 12 ends the page.
//
// Execute's result: the line link's end value (callers answer 3) when all
// lines were printed; 2 when the print dialog was not confirmed, the job was
// not started or the user cancelled; RC_PRINTERR when the printer reported
// an error or refused a page; 3 without handler or link.
#pragma once

#include <cstdint>

#include "platform/tools/tl_link.h"
#include "platform/tools/tl_string.h"
#include "platform/ui/ui_types.h"

class Printer;
class utc_PrintHandler;

class cv2_LinePrinter {
 public:
  cv2_LinePrinter(utc_PrintHandler* handler, const String& title, const String& jobName, bool header, bool footer,
                  const Link& lineLink);
  ~cv2_LinePrinter();
  cv2_LinePrinter(const cv2_LinePrinter&) = delete;
  cv2_LinePrinter& operator=(const cv2_LinePrinter&) = delete;

  void SetPageSize(std::uint16_t columns, std::uint16_t lines);
  void SetPrintArea(std::uint16_t left, std::uint16_t right, std::uint16_t top, std::uint16_t bottom);
  void SetPrintHeader(bool on) { m_header = on ? 1 : 0; }
  void SetPrintFooter(bool on) { m_footer = on ? 1 : 0; }
  void SetLineText(const String& text) { m_lineText = text; }
  std::uint16_t Execute(bool showDialog, std::uint16_t pageCount);

  std::uint16_t GetCharWidth() const { return m_charWidth; }
  std::uint16_t GetCharHeight() const { return m_charHeight; }
  std::int16_t IsInitOk() const { return m_initOk; }
  std::int32_t ErrorHdl(Printer* printer);

 private:
  std::uint16_t StartPage();
  std::uint16_t EndPage();
  void PrintHeader();
  void PrintFooter();
  void DrawLine(const Point& pos);
  std::uint16_t LineLoop();

  Printer* m_printer = nullptr;
  utc_PrintHandler* m_handler;
  String m_jobName;
  String m_title;
  Font m_headerFont;
  Font m_lineFont;
  std::uint16_t m_linesPerPage = 72;
  std::uint16_t m_colsPerPage = 80;
  std::uint16_t m_leftMargin = 1, m_rightMargin = 80, m_topMargin = 4, m_bottomMargin = 68;
  std::uint16_t m_leftOffset = 0, m_rightOffset = 0, m_topOffset = 0, m_bottomOffset = 0;
  std::uint16_t m_line = 1;
  std::uint16_t m_page = 1;
  std::uint16_t m_firstPage = 0, m_lastPage = 0, m_copies = 1;
  Size m_outputSize;
  Size m_cellSize;
  std::uint16_t m_charHeight = 0, m_charWidth = 0;
  std::int16_t m_initOk = 0;
  std::int16_t m_header, m_footer;
  String m_lineText;
  std::int16_t m_pageOpen = 0;
  std::int16_t m_jobStarted = 0;
  bool m_pageFailed = false;
  Link m_lineLink;
};
