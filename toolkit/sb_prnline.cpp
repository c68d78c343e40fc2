#include "toolkit/sb_prnline.h"

#include <vector>

#include "base/ut_rc.h"
#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_res.h"
#include "toolkit/sb_prn.h"

namespace {

constexpr unsigned char kBoxFirst = 0x82;
constexpr unsigned char kBoxLast = 0x8C;
constexpr char kFormFeed = 12;

bool IsBoxByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= kBoxFirst && b <= kBoxLast;
}

}  // namespace

cv2_LinePrinter::cv2_LinePrinter(utc_PrintHandler* handler, const String& title, const String& jobName, bool header,
                                 bool footer, const Link& lineLink)
    : m_handler(handler),
      m_jobName(jobName),
      m_title(title),
      m_header(header ? 1 : 0),
      m_footer(footer ? 1 : 0),
      m_lineLink(lineLink) {
  m_initOk = handler != nullptr && lineLink.GetInstance() != nullptr && lineLink.IsSet() ? 1 : 0;
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_LinePrinter::cv2_LinePrinter Exit InitOK=%d", m_initOk);
}

cv2_LinePrinter::~cv2_LinePrinter() {
  if (m_handler != nullptr) m_handler->FinishPrinting();
}

void cv2_LinePrinter::SetPageSize(std::uint16_t columns, std::uint16_t lines) {
  m_colsPerPage = columns;
  m_linesPerPage = lines;
  SetPrintArea(1, columns, 1, lines);
}

void cv2_LinePrinter::SetPrintArea(std::uint16_t left, std::uint16_t right, std::uint16_t top, std::uint16_t bottom) {
  m_leftMargin = left;
  m_rightMargin = right;
  m_topMargin = top;
  m_bottomMargin = bottom;
}

std::int32_t cv2_LinePrinter::ErrorHdl(Printer* printer) {
  if (ut_Trace(1) && printer != nullptr) {
    ut_TracePrintf(__FILE__, __LINE__, " Printer=%p", static_cast<void*>(printer));
    ut_TracePrintf(__FILE__, __LINE__, "ErrorCode=%u", printer->GetError());
  }
  m_pageFailed = true;
  return 0;
}

std::uint16_t cv2_LinePrinter::Execute(bool showDialog, std::uint16_t pageCount) {
  if (m_initOk == 0) return RC_FAIL;
  if (m_jobStarted == 0) {
    if (!showDialog || m_handler->ShowPrinterDialog(m_jobName, pageCount, 1, 1)) {
      if (m_handler->StartPrinting(m_title, m_jobName, 0) != nullptr) m_jobStarted = 1;
    }
    if (m_jobStarted == 0) return RC_CANCEL;
  }
  m_printer = m_handler->GetPrinter();
  const Link previousError = m_printer->SetErrorHdl(tl_MakeLink<&cv2_LinePrinter::ErrorHdl>(this));
  m_printer->Push();
  m_outputSize = m_printer->GetOutputSize();
  m_charHeight = static_cast<std::uint16_t>(m_outputSize.height / std::max<std::uint16_t>(m_linesPerPage, 1));
  m_charWidth = static_cast<std::uint16_t>(m_outputSize.width / std::max<std::uint16_t>(m_colsPerPage, 1));
  m_cellSize = Size{m_charWidth, m_charHeight};
  m_leftOffset = static_cast<std::uint16_t>(m_leftMargin * m_charWidth);
  m_rightOffset = static_cast<std::uint16_t>(m_rightMargin * m_charWidth);
  m_topOffset = static_cast<std::uint16_t>(m_topMargin * m_charHeight);
  m_bottomOffset = static_cast<std::uint16_t>(m_bottomMargin * m_charHeight);
  // The lines are padded into columns: without its resource the line font
  // is still one of fixed pitch.
  if (!ui_GetFontRes(20208, &m_lineFont)) m_lineFont = Font{String("monospace")};
  m_headerFont = Font{};
  m_headerFont.transparent = true;
  m_firstPage = std::max<std::uint16_t>(m_handler->GetFirstPage(), 1);
  m_lastPage = m_handler->GetLastPage();
  m_copies = std::max<std::uint16_t>(m_handler->GetCopyCount(), 1);
  if (ut_Trace(1)) {
    ut_TracePrintf(__FILE__, __LINE__, "Printer = %s", m_printer->GetName().GetStr());
    ut_TracePrintf(__FILE__, __LINE__, "OutputSize   = (%d/%d)", m_outputSize.width, m_outputSize.height);
    ut_TracePrintf(__FILE__, __LINE__, "CharWidth    = %u", m_charWidth);
    ut_TracePrintf(__FILE__, __LINE__, "CharHeight   = %u", m_charHeight);
    ut_TracePrintf(__FILE__, __LINE__, "LineSize     = (%d/%d)", m_cellSize.width, m_cellSize.height);
    ut_TracePrintf(__FILE__, __LINE__, "ColsPerPage  = %u", m_colsPerPage);
    ut_TracePrintf(__FILE__, __LINE__, "LinesPerPage = %u", m_linesPerPage);
    ut_TracePrintf(__FILE__, __LINE__, "LeftMargin   = %u", m_leftMargin);
    ut_TracePrintf(__FILE__, __LINE__, "LeftOffset   = %u", m_leftOffset);
    ut_TracePrintf(__FILE__, __LINE__, "RightMargin  = %u", m_rightMargin);
    ut_TracePrintf(__FILE__, __LINE__, "RightOffset  = %u", m_rightOffset);
    ut_TracePrintf(__FILE__, __LINE__, "TopMargin    = %u", m_topMargin);
    ut_TracePrintf(__FILE__, __LINE__, "TopOffset    = %u", m_topOffset);
    ut_TracePrintf(__FILE__, __LINE__, "BottomMargin = %u", m_bottomMargin);
    ut_TracePrintf(__FILE__, __LINE__, "BottomOffset = %u", m_bottomOffset);
    ut_TracePrintf(__FILE__, __LINE__, "FirstPage    = %u", m_firstPage);
    ut_TracePrintf(__FILE__, __LINE__, "LastPage     = %u", m_lastPage);
    ut_TracePrintf(__FILE__, __LINE__, "NumCopies    = %u", m_copies);
  }
  std::uint16_t rc = LineLoop();
  m_printer->Pop();
  m_printer->SetErrorHdl(previousError);
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_LinePrinter::Execute Exit RC=%u", rc);
  return rc;
}

// The line loop, once per copy. The first copy takes its lines from the
// link and keeps them; further copies print the kept lines, as the link
// cannot start again. Pages below the first chosen page are passed over.
std::uint16_t cv2_LinePrinter::LineLoop() {
  std::vector<String> kept;
  std::uint16_t rc = 0;
  std::uint16_t endValue = 0;
  m_pageFailed = false;
  for (std::uint16_t copy = 0; copy < m_copies; ++copy) {
    m_page = 1;
    m_line = 1;
    m_pageOpen = 0;
    rc = 0;
    std::size_t next = 0;
    while (rc == 0 && PrintJobState == PRINTJOB_RUNNING && !m_pageFailed) {
      if (copy == 0) {
        const std::int32_t answer = m_lineLink.Call(this);
        if (answer != 0) {
          rc = static_cast<std::uint16_t>(answer);
          endValue = rc;
          break;
        }
        kept.push_back(m_lineText);
      } else {
        if (next == kept.size()) {
          rc = endValue;
          break;
        }
        m_lineText = kept[next++];
      }
      const bool formFeed = m_lineText.GetChar(0) == kFormFeed;
      if (m_lastPage != 0 && m_page > m_lastPage) {
        rc = RC_CANCEL;
        break;
      }
      if (m_page >= m_firstPage) {
        if (m_pageOpen == 0) (void)StartPage();
        if (formFeed) (void)EndPage();
        else if (m_pageOpen != 0) DrawLine(Point{m_leftOffset, m_topOffset + m_line * m_charHeight});
      }
      if (formFeed) {
        ++m_page;
        m_line = 1;
      } else {
        ++m_line;
      }
      if (m_line == m_bottomMargin - m_topMargin) {
        if (m_pageOpen != 0) (void)EndPage();
        ++m_page;
        m_line = 1;
      }
    }
    if (m_pageOpen != 0) (void)EndPage();
    // A stop through the job state or the printer is a failure, not the end of the lines.
    if (PrintJobState == PRINTJOB_CANCELLED) return RC_CANCEL;
    if (PrintJobState != PRINTJOB_RUNNING || m_pageFailed) return RC_PRINTERR;
    if (rc != endValue) break;
  }
  return rc;
}

std::uint16_t cv2_LinePrinter::StartPage() {
  std::uint16_t rc = RC_FAIL;
  if (m_printer->StartPage()) {
    m_pageOpen = 1;
    if (m_header != 0) PrintHeader();
    rc = RC_OK;
  } else {
    m_pageFailed = true;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_LinePrinter::StartPage Exit RC=%u", rc);
  return rc;
}

std::uint16_t cv2_LinePrinter::EndPage() {
  std::uint16_t rc = RC_CANCEL;
  if (m_pageOpen != 0) {
    if (m_footer != 0) PrintFooter();
    m_pageOpen = 0;
    rc = m_printer->EndPage() ? RC_OK : RC_FAIL;
    if (rc != RC_OK) m_pageFailed = true;
  }
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "cv2_LinePrinter::EndPage Exit RC=%u", rc);
  return rc;
}

void cv2_LinePrinter::PrintHeader() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Page=%u Line=%u", m_page, m_line);
  m_printer->SetFont(m_headerFont, m_cellSize);
  m_printer->SetPen(Pen{});
  const std::int32_t ruleY = m_topOffset - m_charHeight;
  m_printer->DrawLine(Point{m_leftOffset, ruleY}, Point{m_rightOffset, ruleY});
  const std::int32_t width = m_printer->GetTextWidth(m_title);
  m_printer->DrawText(Point{m_rightOffset - width, m_topOffset - 2 * m_charHeight - m_charHeight / 2}, m_title);
}

void cv2_LinePrinter::PrintFooter() {
  if (ut_Trace(1)) ut_TracePrintf(__FILE__, __LINE__, "Page=%u Line=%u", m_page, m_line);
  m_printer->SetFont(m_headerFont, m_cellSize);
  m_printer->SetPen(Pen{});
  const std::int32_t ruleY = m_bottomOffset + m_charHeight;
  m_printer->DrawLine(Point{m_leftOffset, ruleY}, Point{m_rightOffset, ruleY});
  utc_String text;
  text.PrintfRes(19407, 5, static_cast<unsigned>(m_page));
  const std::int32_t width = m_printer->GetTextWidth(text);
  m_printer->DrawText(Point{m_rightOffset - width, ruleY + m_charHeight / 2}, text);
}

void cv2_LinePrinter::DrawLine(const Point& pos) {
  m_printer->SetFont(m_lineFont, m_cellSize);
  bool box = false;
  for (xub_StrLen i = 0; i < m_lineText.Len(); ++i) box = box || IsBoxByte(m_lineText.GetChar(i));
  if (!box) {
    m_printer->DrawText(pos, m_lineText);
    return;
  }
  m_printer->SetPen(Pen{COL_BLACK, 2, PenStyle::Solid});
  const Size c = m_printer->GetTextSize(String("G"));
  Point p = pos;
  for (xub_StrLen i = 0; i < m_lineText.Len(); ++i) {
    const char ch = m_lineText.GetChar(i);
    if (!IsBoxByte(ch)) {
      const String one(ch);
      m_printer->DrawText(p, one);
      p.x += m_printer->GetTextWidth(one);
      continue;
    }
    const std::int32_t x1 = p.x + c.width, y1 = p.y + c.height;
    const std::int32_t xm = p.x + c.width / 2, ym = p.y + c.height / 2;
    const Point centre{xm, ym};
    switch (static_cast<unsigned char>(ch)) {
      case 0x82: m_printer->DrawLine(Point{xm, y1}, centre); m_printer->DrawLine(centre, Point{x1, ym}); break;
      case 0x83: m_printer->DrawLine(Point{p.x, ym}, Point{x1, ym}); break;
      case 0x84: m_printer->DrawLine(Point{p.x, ym}, centre); m_printer->DrawLine(centre, Point{xm, y1}); break;
      case 0x85: m_printer->DrawLine(Point{xm, p.y}, Point{xm, y1}); break;
      case 0x86: m_printer->DrawLine(Point{xm, p.y}, centre); m_printer->DrawLine(centre, Point{p.x, ym}); break;
      case 0x87: m_printer->DrawLine(Point{xm, p.y}, centre); m_printer->DrawLine(centre, Point{x1, ym}); break;
      default: continue;  // 0x88 to 0x8C: nothing drawn, no advance
    }
    p.x += c.width;
  }
}
