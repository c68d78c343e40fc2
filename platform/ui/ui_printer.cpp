#include "platform/ui/ui_printer.h"

#include <unistd.h>

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <sstream>
#include <utility>

#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_pdf.h"
#include "platform/ui/ui_printer_impl.h"

namespace {

constexpr std::size_t kName = 4;
constexpr std::size_t kDevice = 260;
constexpr std::size_t kPort = 516;
constexpr std::size_t kDriver = 548;
constexpr std::size_t kData = 804;
constexpr std::size_t kDataName = 32;

bool KnownPrinter(const String& name) {
  if (name.IsEmpty()) return false;
  if (name == String(UI_PDF_PRINTER)) return true;
  return !QPrinterInfo::printerInfo(ui_ToQt(name)).isNull();
}

void PutText(std::vector<std::uint8_t>* block, std::size_t at, std::size_t len, const std::string& text) {
  std::memcpy(block->data() + at, text.data(), std::min(text.size(), len - 1));
}

std::string GetText(const std::vector<std::uint8_t>& block, std::size_t at, std::size_t len) {
  const char* p = reinterpret_cast<const char*>(block.data() + at);
  return std::string(p, strnlen(p, len));
}

std::deque<ui_PrintDialogAnswer>& Script() {
  static std::deque<ui_PrintDialogAnswer> script;
  return script;
}

QWidget* ParentWidget(Window* parent) { return parent != nullptr ? ui_Widget(parent) : nullptr; }

}  // namespace

void ui_PrinterImpl::Rebuild(const String& printerName) {
  painter.reset();
  qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  name = KnownPrinter(printerName) ? printerName : String();
  if (!name.IsEmpty() && name != String(UI_PDF_PRINTER)) qprinter->setPrinterName(ui_ToQt(name));
  qprinter->setPageSize(QPageSize(QPageSize::A4));
}

Printer::Printer() : Printer(GetDefaultPrinterName()) {}

Printer::Printer(const String& name) : m_impl(std::make_unique<ui_PrinterImpl>()) { m_impl->Rebuild(name); }

Printer::~Printer() {
  if (m_impl->jobActive) {
    AbortJob();
    m_impl->jobActive = false;
  }
}

std::vector<String> Printer::GetPrinterNames() {
  std::vector<String> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(ui_FromQt(n));
  names.emplace_back(UI_PDF_PRINTER);
  return names;
}

// Without a system printer the program's own PDF printer is the default, so
// that printing still gives a file.
String Printer::GetDefaultPrinterName() {
  const String name = ui_FromQt(QPrinterInfo::defaultPrinterName());
  return name.IsEmpty() ? String(UI_PDF_PRINTER) : name;
}

const String& Printer::GetName() const { return m_impl->name; }

std::vector<std::uint8_t> Printer::GetJobSetup() const {
  if (!IsValid()) return {};
  const QPrinter& p = *m_impl->qprinter;
  std::ostringstream s;
  s << "orientation=" << static_cast<int>(p.pageLayout().orientation()) << "\n"
    << "paper=" << static_cast<int>(p.pageLayout().pageSize().id()) << "\n"
    << "copies=" << m_impl->copies << "\n"
    << "collate=" << (m_impl->collate ? 1 : 0) << "\n"
    << "duplex=" << static_cast<int>(p.duplex()) << "\n"
    << "color=" << static_cast<int>(p.colorMode()) << "\n";
  const std::string settings = s.str();
  std::vector<std::uint8_t> block(kData + kDataName + settings.size() + 1, 0);
  const std::string name(GetName().Std());
  PutText(&block, kName, 256, name);
  PutText(&block, kDevice, 256, name);
  PutText(&block, kPort, 32, name == UI_PDF_PRINTER ? "FILE:" : "CUPS:");
  PutText(&block, kDriver, 256, name == UI_PDF_PRINTER ? "kx PDF" : "CUPS");
  PutText(&block, kData, kDataName, name);
  std::memcpy(block.data() + kData + kDataName, settings.data(), settings.size());
  const auto total = static_cast<std::uint16_t>(std::min<std::size_t>(block.size(), 0xFFFF));
  std::memcpy(block.data(), &total, sizeof total);
  return block;
}

bool Printer::SetJobSetup(const std::vector<std::uint8_t>& block) {
  if (block.size() < kData + kDataName || m_impl->jobActive) return false;
  const String name(GetText(block, kName, 256).c_str());
  if (!KnownPrinter(name)) return false;
  std::istringstream in(std::string(reinterpret_cast<const char*>(block.data() + kData + kDataName),
                                    block.size() - kData - kDataName).c_str());
  int orientation = 0, paper = QPageSize::A4, copies = 1, collate = 0, duplex = 0, color = 1;
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "orientation") orientation = value;
    else if (key == "paper") paper = value;
    else if (key == "copies") copies = value;
    else if (key == "collate") collate = value;
    else if (key == "duplex") duplex = value;
    else if (key == "color") color = value;
  }
  if (paper < 0 || paper > QPageSize::LastPageSize || copies < 1 || copies > 9999) return false;
  m_impl->Rebuild(name);
  QPrinter& p = *m_impl->qprinter;
  p.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper)));
  p.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  p.setDuplex(static_cast<QPrinter::DuplexMode>(duplex));
  p.setColorMode(color == 0 ? QPrinter::GrayScale : QPrinter::Color);
  m_impl->copies = static_cast<std::uint16_t>(copies);
  m_impl->collate = collate != 0;
  return true;
}

bool Printer::SetPrinterProps(const Printer& other) {
  if (m_impl->jobActive) return false;
  m_impl->copies = other.m_impl->copies;
  m_impl->collate = other.m_impl->collate;
  m_impl->printFile = other.m_impl->printFile;
  return true;
}

void Printer::SetCopyCount(std::uint16_t copies, bool collate) {
  m_impl->copies = copies == 0 ? 1 : copies;
  m_impl->collate = collate;
}
std::uint16_t Printer::GetCopyCount() const { return m_impl->copies; }
bool Printer::IsCollateCopy() const { return m_impl->collate; }
void Printer::SetPrintFile(const std::string& path) { m_impl->printFile = path; }
const std::string& Printer::GetPrintFile() const { return m_impl->printFile; }

bool Printer::StartJob(const String& jobName) {
  ui_PrinterImpl& d = *m_impl;
  if (!IsValid() || d.jobActive || d.preview) return false;
  d.error = 0;
  d.errorText.clear();
  d.jobFile.clear();
  d.tempFile.clear();
  d.append = false;
  QPrinter& p = *d.qprinter;
  if (!d.printFile.empty()) {
    d.jobFile = d.printFile;
  } else if (d.name == String(UI_PDF_PRINTER)) {
    d.jobFile = ui_PdfNextFile(jobName);
    d.append = (ui_PdfPrinterSettings().options & PDF_OPT_CONCATENATE) != 0 && ::access(d.jobFile.c_str(), F_OK) == 0;
  }
  // A file job writes into a temporary file beside its file; EndJob puts
  // the whole result in place, so a failed job never damages the file.
  if (!d.jobFile.empty()) {
    const int err = ui_PdfTempBeside(d.jobFile, &d.tempFile);
    if (err != 0) {
      d.error = PRINTER_ERR_OPEN;
      d.errorText = ui_PdfWriteError(d.jobFile, err);
      return false;
    }
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromLocal8Bit(d.tempFile.c_str()));
  }
  p.setDocName(ui_ToQt(jobName));
  p.setCreator(QStringLiteral("kx"));
  // Copies are the printer's own only when the caller handed them over; the
  // PDF writer would otherwise repeat every page.
  p.setCopyCount(d.jobFile.empty() ? d.copies : 1);
  p.setCollateCopies(d.collate);
  d.painter = std::make_unique<QPainter>();
  d.saved = 0;
  if (!d.painter->begin(&p)) {
    d.painter.reset();
    d.error = PRINTER_ERR_OPEN;
    if (!d.tempFile.empty()) {
      d.errorText = ui_PdfWriteError(d.jobFile, EIO);
      ::unlink(d.tempFile.c_str());
      d.tempFile.clear();
    }
    return false;
  }
  d.jobActive = true;
  d.aborted = false;
  d.pages = 0;
  d.pageOpen = false;
  d.ApplyScale();
  d.startHdl.Call(this);
  return true;
}

void ui_PrinterImpl::ApplyScale() {
  const double f = qprinter->resolution() / 254.0;
  painter->resetTransform();
  painter->scale(f, f);
}

bool Printer::EndJob() {
  ui_PrinterImpl& d = *m_impl;
  if (!d.jobActive) return false;
  bool ok = !d.aborted;
  if (d.painter) {
    if (d.pageOpen) EndPage();
    ok = d.EndPainter() && ok;
  }
  d.jobActive = false;
  d.aborted = false;
  if (!d.tempFile.empty()) {
    if (ok) ok = d.CommitFile();
    ::unlink(d.tempFile.c_str());
    d.tempFile.clear();
  }
  d.endHdl.Call(this);
  return ok;
}

bool ui_PrinterImpl::CommitFile() {
  bool ok = ui_PdfCheck(tempFile, nullptr, &errorText);
  if (!ok) {
    errorText = ui_PdfWriteError(jobFile, EIO);
  } else if (append) {
    ok = ui_PdfAppend(jobFile, tempFile, &errorText);
  } else if (const int err = ui_PdfCommit(tempFile, jobFile); err != 0) {
    errorText = ui_PdfWriteError(jobFile, err);
    ok = false;
  }
  if (!ok) error = PRINTER_ERR_PAGE;
  return ok;
}

// Like a spooler's abort: the output stops and its file goes at once; the
// end notification follows when the job's owner ends the job.
bool Printer::AbortJob() {
  ui_PrinterImpl& d = *m_impl;
  if (!d.jobActive || d.aborted) return false;
  d.EndPainter();
  d.aborted = true;
  d.pageOpen = false;
  if (!d.tempFile.empty()) ::unlink(d.tempFile.c_str());
  d.tempFile.clear();
  return true;
}

bool Printer::IsJobActive() const { return m_impl->jobActive; }
const std::string& Printer::GetJobFile() const { return m_impl->jobFile; }

bool Printer::StartPage() {
  ui_PrinterImpl& d = *m_impl;
  if (d.preview) return true;
  if (!d.jobActive || d.aborted || d.pageOpen) return false;
  if (d.pages > 0 && !d.qprinter->newPage()) {
    d.error = PRINTER_ERR_PAGE;
    d.errorHdl.Call(this);
    return false;
  }
  ++d.pages;
  d.pageOpen = true;
  d.ApplyScale();
  return true;
}

bool Printer::EndPage() {
  ui_PrinterImpl& d = *m_impl;
  if (d.preview) return true;
  if (!d.jobActive || d.aborted || !d.pageOpen) return false;
  d.DrawWatermark();
  d.pageOpen = false;
  return true;
}

void ui_PrinterImpl::DrawWatermark() {
  const ui_PdfSettings& s = ui_PdfPrinterSettings();
  if (name != String(UI_PDF_PRINTER) || (s.options & PDF_OPT_WATERMARK) == 0 || s.watermark.text.IsEmpty()) return;
  painter->save();
  const std::uint32_t c = s.watermark.color;
  painter->setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  const QRectF page = qprinter->pageRect(QPrinter::Millimeter);
  const double w = page.width() * 10, h = page.height() * 10;
  const double x = s.watermark.x < 0 ? w + s.watermark.x : s.watermark.x;
  const double y = s.watermark.y < 0 ? h + s.watermark.y : s.watermark.y;
  // The size is in points of the paper: drawn in device pixels, not in the
  // job's tenth-millimetre scale, which would enlarge it once more.
  const QPointF at = painter->transform().map(QPointF(x, y));
  painter->resetTransform();
  painter->translate(at);
  QFont f(ui_ToQt(s.watermark.font));
  f.setPointSizeF(s.watermark.size > 0 ? s.watermark.size : 10);
  painter->setFont(f);
  painter->rotate(-s.watermark.orientation);
  painter->drawText(QPointF(0, 0), ui_ToQt(s.watermark.text));
  painter->restore();
}

std::uint16_t Printer::GetError() const { return m_impl->error; }
const std::string& Printer::GetErrorText() const { return m_impl->errorText; }

Link Printer::SetStartPrintHdl(const Link& link) { return std::exchange(m_impl->startHdl, link); }
Link Printer::SetEndPrintHdl(const Link& link) { return std::exchange(m_impl->endHdl, link); }
Link Printer::SetErrorHdl(const Link& link) { return std::exchange(m_impl->errorHdl, link); }
const Link& Printer::GetErrorHdl() const { return m_impl->errorHdl; }

Size Printer::GetOutputSize() const {
  const QRectF r = m_impl->qprinter->pageRect(QPrinter::Millimeter);
  return Size{static_cast<std::int32_t>(r.width() * 10), static_cast<std::int32_t>(r.height() * 10)};
}

Size Printer::GetPaperSize() const {
  const QRectF r = m_impl->qprinter->paperRect(QPrinter::Millimeter);
  return Size{static_cast<std::int32_t>(r.width() * 10), static_cast<std::int32_t>(r.height() * 10)};
}

Size Printer::GetOutputSizePixel() const {
  const QRect r = m_impl->qprinter->pageRect(QPrinter::DevicePixel).toRect();
  return Size{r.width(), r.height()};
}

Size Printer::PixelToTenthMM(const Size& pixels) const {
  const double f = 254.0 / m_impl->qprinter->resolution();
  return Size{static_cast<std::int32_t>(pixels.width * f), static_cast<std::int32_t>(pixels.height * f)};
}

void Printer::Push() {
  if (!m_impl->painter) return;
  m_impl->painter->save();
  ++m_impl->saved;
}
void Printer::Pop() {
  if (!m_impl->painter || m_impl->saved == 0) return;
  m_impl->painter->restore();
  --m_impl->saved;
}

bool ui_PrinterImpl::EndPainter() {
  for (; saved > 0; --saved) painter->restore();
  const bool ok = painter->end();
  painter.reset();
  return ok;
}

void Printer::SetFont(const Font& font, const Size& cell) {
  QFont f = ui_ToQFont(font);
  f.setPixelSize(std::max(1, cell.height));
  // A cell width makes it the average character width, as a printer font
  // asked for at a cell size has: with a fixed-pitch font every character
  // then takes exactly one cell, so padded columns stay on the grid.
  if (cell.width > 0) {
    const double natural = QFontMetricsF(f).averageCharWidth();
    if (natural > 0) f.setStretch(std::clamp(static_cast<int>(cell.width * 100.0 / natural + 0.5), 1, 4000));
  }
  m_impl->font = f;
  if (m_impl->painter) m_impl->painter->setFont(f);
}

void Printer::SetPen(const Pen& pen) {
  if (!m_impl->painter) return;
  QPen p(ui_ToQColor(pen.color));
  p.setWidth(pen.width);
  p.setStyle(pen.style == PenStyle::Null ? Qt::NoPen : pen.style == PenStyle::Dot ? Qt::DotLine
             : pen.style == PenStyle::Dash ? Qt::DashLine : Qt::SolidLine);
  m_impl->painter->setPen(p);
}

void Printer::DrawText(const Point& pos, const String& text) {
  if (!m_impl->painter) return;
  // pos is the cell's top left corner, as the toolkit draws texts.
  if (m_impl->preview) m_impl->drawnTexts.push_back(text);
  m_impl->painter->drawText(QPointF(pos.x, pos.y + m_impl->Ascent()), ui_ToQt(text));
}

void Printer::DrawLine(const Point& from, const Point& to) {
  if (m_impl->painter) m_impl->painter->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

std::int32_t Printer::GetTextWidth(const String& text) const { return GetTextSize(text).width; }

Size Printer::GetTextSize(const String& text) const {
  const QFontMetricsF fm = m_impl->Metrics();
  return Size{static_cast<std::int32_t>(fm.horizontalAdvance(ui_ToQt(text)) + 0.5),
              static_cast<std::int32_t>(fm.height() + 0.5)};
}

// Metrics in logical units: the font's pixel size is in logical units, so
// measuring it on a 254-dpi scale gives tenths of a millimetre.
QFontMetricsF ui_PrinterImpl::Metrics() const {
  if (painter) return QFontMetricsF(painter->font());
  return QFontMetricsF(font);
}

double ui_PrinterImpl::Ascent() const { return Metrics().ascent(); }

PrintDialog::PrintDialog(Window* parent, Printer* printer) : m_parent(parent), m_printer(printer) {}

bool PrintDialog::Execute() {
  if (!Script().empty()) {
    const ui_PrintDialogAnswer a = Script().front();
    Script().pop_front();
    if (a.confirm) {
      m_first = a.first;
      m_last = a.last;
      m_copies = a.copies;
    }
    return a.confirm;
  }
  if (!ui_HasGui() || m_printer == nullptr) return false;
  QPrinter& p = *m_printer->Impl()->qprinter;
  // The PDF printer is offered as Qt's "print to file".
  if (m_printer->GetName() == String(UI_PDF_PRINTER)) {
    p.setOutputFormat(QPrinter::PdfFormat);
    if (!m_printer->GetPrintFile().empty())
      p.setOutputFileName(QString::fromLocal8Bit(m_printer->GetPrintFile().c_str()));
  }
  p.setCopyCount(m_copies);
  p.setFromTo(m_range ? m_first : 0, m_range ? m_last : 0);
  QPrintDialog dlg(&p, ParentWidget(m_parent));
  dlg.setWindowTitle(ui_ToQt(m_title));
  dlg.setMinMax(1, m_last);
  if (!m_range) dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dlg.exec() != QDialog::Accepted) return false;
  m_copies = static_cast<std::uint16_t>(p.copyCount());
  m_collate = p.collateCopies();
  if (p.printRange() == QPrinter::PageRange) {
    m_first = static_cast<std::uint16_t>(p.fromPage());
    m_last = static_cast<std::uint16_t>(p.toPage());
  }
  const String chosen = ui_FromQt(p.printerName());
  if (p.outputFormat() == QPrinter::PdfFormat || chosen.IsEmpty()) {
    // Printing into a file is the PDF printer's work, into the file chosen.
    m_printer->Impl()->name = String(UI_PDF_PRINTER);
    m_printer->SetPrintFile(p.outputFileName().toLocal8Bit().toStdString());
  } else {
    m_printer->Impl()->name = chosen;
    m_printer->SetPrintFile(std::string());
  }
  return true;
}

bool PrinterSetupDialog::Execute() {
  if (!Script().empty()) {
    const bool confirm = Script().front().confirm;
    Script().pop_front();
    return confirm;
  }
  if (!ui_HasGui() || m_printer == nullptr) return false;
  QPageSetupDialog dlg(m_printer->Impl()->qprinter.get(), ParentWidget(m_parent));
  dlg.setWindowTitle(ui_ToQt(m_title));
  return dlg.exec() == QDialog::Accepted;
}

void ui_ScriptPrintDialog(const ui_PrintDialogAnswer& answer) { Script().push_back(answer); }
void ui_ClearPrintDialogScript() { Script().clear(); }
