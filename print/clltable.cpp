#include "print/clltable.h"

cLLTableCell::cLLTableCell() {
  cLLTraceScope t("cLLTableCell::cLLTableCell() - Standard Konstruktor");
  Init();
}

cLLTableCell::cLLTableCell(String sText, long lWidth) {
  cLLTraceScope t("cLLTableCell::cLLTableCell( String sText, long lWidth ) - Konstruktor");
  Init();
  m_width = static_cast<std::int32_t>(lWidth);
  m_text = sText;
}

void cLLTableCell::Init() {
  cLLTraceScope t("cLLTableCell::Init()");
  m_width = 30000;
  m_height = 0;
  m_align = 0;
  m_spaceOpt = 0;
  m_valign = 0;
  m_lineWrap = 0;
  m_alignDecPos = -10000;
  m_font = String();
  m_rtf = 0;
  m_text = String();
  m_rtfContents = String();
}

String cLLTableCell::GetProjectString() const {
  cLLTraceScope t("cLLTableCell::GetProjectString()");
  String s("\t\t[Column]\n\t\t {\n\t\t Identifier=\n\t\t OutputFormatter=\n");
  if (m_rtf == 1) {
    s.Append("\t\t [RTF]\n\t\t  {\n\t\t  bWYSIWYGDialog=TRUE\n\t\t  bFormatFromVar=FALSE\n");
    s.Append("\t\t  Contents=\xAB").Append(m_rtfContents).Append("\xBB\n\t\t  }\n");
  } else {
    s.Append("\t\t Text=").Append(m_text).Append('\n');
  }
  s.Append("\t\t Width=").AppendNumber(m_width).Append('\n');
  if (m_height > 0) s.Append("\t\t Height=").AppendNumber(m_height).Append('\n');
  s.Append("\t\t FixedHeight=0\n\t\t bIsotropic=False\n\t\t ParagraphFlowControl=False\n");
  s.Append("\t\t PlainTextFormat=").Append(m_rtf != 0 ? "False\n" : "True\n");
  s.Append("\t\t Align=").AppendNumber(m_align).Append('\n');
  s.Append("\t\t AlignDecPosition=").AppendNumber(m_alignDecPos).Append('\n');
  s.Append("\t\t VAlign=").AppendNumber(m_valign).Append('\n');
  s.Append("\t\t Adjusted=False\n");
  s.Append("\t\t LineWrap=").AppendNumber(m_lineWrap).Append('\n');
  s.Append("\t\t ForceWrap=False\n\t\t Spacing.Line=0\n\t\t bFill=False\n\t\t Raster=0\n");
  s.Append("\t\t BkColor=LL.Color.Black\n\t\t BkColor2=LL.Color.White\n\t\t BkColor3=LL.Color.White\n");
  s.Append("\t\t BkColor.Alpha=50\n\t\t FgColor=LL.Color.Black\n");
  s.Append("\t\t SpaceOptimization=").Append(m_spaceOpt != 0 ? "True\n" : "False\n");
  s.Append("\t\t Link.URL=\n\t\t WithText=False\n");
  s.Append(m_frame.GetProjectString());
  s.Append("\t\t [Font]\n\t\t  {\n\t\t  Default=").Append(m_font.IsEmpty() ? String("True") : m_font).Append('\n');
  s.Append("\t\t  }\n\t\t Direction=0\n\t\t BarWidth=0\n\t\t [BarWidth]\n\t\t  {\n\t\t  Align=0\n\t\t  }\n");
  s.Append("\t\t BarRatio=0\n\t\t ExportAsPicture=False\n\t\t Condition=True\n\t\t }\n");
  t.Result(s);
  return s;
}

cLLTableLine::cLLTableLine() {
  cLLTraceScope t("cLLTableLine::cLLTableLine() - Standard Konstruktor");
  Init();
}

void cLLTableLine::Init() {
  cLLTraceScope t("cLLTableLine::Init()");
  GetLeft().SetSpacing(1000);
  GetTop().SetSpacing(500);
  GetRight().SetSpacing(1000);
  GetBottom().SetSpacing(500);
  GetBottom().SetLineWidth(300);
  m_font = String();
}

String cLLTableLine::GetProjectString() const {
  cLLTraceScope t("cLLTableLine::GetProjectString()");
  String s("\t\t[LFont]\n\t\t {\n");
  if (m_font.IsEmpty()) s.Append("\t\t Default=True\n");
  else s.Append(cLLFont(m_font).GetProjectString(false));
  s.Append("\t\t }\n");
  t.Result(s);
  return s;
}

cLLTableArea::cLLTableArea() {
  cLLTraceScope t("cLLTableArea::cLLTableArea() - Konstruktor");
  Init();
}

void cLLTableArea::Init() {
  cLLTraceScope t("cLLTableArea::Init()");
  ClearCells();
  cLLTableLine::Init();
}

void cLLTableArea::AddCell(const cLLTableCell* pCell) {
  cLLTraceScope t("cLLTableArea::AddCell( cLLTableCell * pCell )");
  if (pCell == nullptr) return;
  auto cell = std::make_unique<cLLTableCell>(*pCell);
  cell->SetFrame(GetFrame());
  m_cells.push_back(std::move(cell));
}

void cLLTableArea::ClearCells() {
  cLLTraceScope t("cLLTableArea::ClearCells()");
  m_cells.clear();
}

String cLLTableArea::GetCellListProjectString() const {
  cLLTraceScope t("cLLTableArea::GetCellListProjectString()");
  String s;
  for (const auto& cell : m_cells) s.Append(cell->GetProjectString());
  t.Result(s);
  return s;
}

String cLLTableArea::GetProjectString() const {
  cLLTraceScope t("cLLTableArea::GetProjectString()");
  String s = GetCellListProjectString();
  s.Append("\t\t}\n\t   [Options]\n\t\t{\n\t\tDescription=\n");
  s.Append(cLLTableLine::GetProjectString());
  t.Result(s);
  return s;
}

void cLLTableArea::SetCellSpace(std::int16_t left, std::int16_t right, std::int16_t top, std::int16_t bottom) {
  cLLTraceScope t("cLLTableArea::SetCellSpace(...)");
  const std::int16_t spaces[4] = {left, top, right, bottom};
  for (const auto& cell : m_cells)
    for (std::int32_t side = LL_FRAME_LEFT; side <= LL_FRAME_BOTTOM; ++side)
      if (spaces[side] >= 0) cell->GetFrame().SetSpacing(side, spaces[side]);
}

cLLTableCell* cLLTableArea::GetCell(std::uint32_t nPos) {
  cLLTraceScope t("cLLTableArea::GetCell( ULONG nPos )");
  if (nPos < m_cells.size()) return m_cells[nPos].get();
  t.Message("Angegebene Zelle in der Liste wurde nicht gefunden, nachfolgendes Setzen der Zelleneigenschaften wirkungslos!");
  return &m_fallback;
}
