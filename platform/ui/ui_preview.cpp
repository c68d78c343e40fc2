#include "platform/ui/ui_preview.h"

#include <QPaintEvent>
#include <QPicture>
#include <QTimer>
#include <QWidget>
#include <numeric>
#include <utility>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_printer_impl.h"

Fraction::Fraction(std::int64_t n, std::int64_t d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  if (d == 0) d = 1;
  const std::int64_t g = std::gcd(n, d);
  if (g > 1) {
    n /= g;
    d /= g;
  }
  num = static_cast<std::int32_t>(n);
  den = static_cast<std::int32_t>(d);
}

Fraction Fraction::operator*(const Fraction& other) const {
  return Fraction(static_cast<std::int64_t>(num) * other.num, static_cast<std::int64_t>(den) * other.den);
}

bool Fraction::operator>(const Fraction& other) const {
  return static_cast<std::int64_t>(num) * other.den > static_cast<std::int64_t>(other.num) * den;
}

struct ui_PreviewImpl {
  std::unique_ptr<Printer> printer = std::make_unique<Printer>(String(UI_PDF_PRINTER));
  std::uint16_t page = 1;
  Fraction zoom;
  Point offset;
  Link requestHdl;
  QPicture picture;
  bool drawn = false;
  bool requested = false;  // a page request is queued
  std::uint32_t requests = 0;
  std::vector<String> texts;
};

namespace {

// Screen pixels per tenth of a millimetre at zoom 1.
double PixelsPerUnit(const Window* w) {
  const QWidget* widget = ui_Widget(w);
  const int dpi = widget != nullptr ? widget->logicalDpiX() : 96;
  return dpi / 254.0;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(Window* parent) : Window(parent), m_preview(std::make_unique<ui_PreviewImpl>()) {
  m_preview->printer->Impl()->preview = true;
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

bool PrintPreviewWindow::SetJobSetup(const std::vector<std::uint8_t>& setup) {
  const bool ok = m_preview->printer->SetJobSetup(setup);
  m_preview->printer->Impl()->preview = true;
  InvalidatePage();
  return ok;
}

Printer* PrintPreviewWindow::GetPrinter() const { return m_preview->printer.get(); }

void PrintPreviewWindow::SetCurPage(std::uint16_t page) {
  if (page == m_preview->page) return;
  m_preview->page = page;
  InvalidatePage();
}

std::uint16_t PrintPreviewWindow::GetCurPage() const { return m_preview->page; }

void PrintPreviewWindow::SetZoom(const Fraction& zoom) {
  m_preview->zoom = zoom;
  Invalidate();
}

const Fraction& PrintPreviewWindow::GetZoom() const { return m_preview->zoom; }

void PrintPreviewWindow::SetPageOffset(const Point& offset) {
  m_preview->offset = offset;
  Invalidate();
}

Point PrintPreviewWindow::GetPageOffset() const { return m_preview->offset; }

Size PrintPreviewWindow::GetPageSizePixel() const {
  const Size paper = m_preview->printer->GetPaperSize();
  const Fraction& z = m_preview->zoom;
  const double f = PixelsPerUnit(this) * (z.num == 0 ? 1.0 : static_cast<double>(z.num) / z.den);
  return Size{static_cast<std::int32_t>(paper.width * f), static_cast<std::int32_t>(paper.height * f)};
}

Size PrintPreviewWindow::CalcWindowSizePixel(const Size& area) const {
  const Size paper = m_preview->printer->GetPaperSize();
  if (paper.width <= 0 || paper.height <= 0) return area;
  if (m_preview->zoom.num != 0) {
    const Size page = GetPageSizePixel();
    return Size{std::min(page.width, area.width), std::min(page.height, area.height)};
  }
  const double f = std::min(static_cast<double>(area.width) / paper.width,
                            static_cast<double>(area.height) / paper.height);
  return Size{static_cast<std::int32_t>(paper.width * f), static_cast<std::int32_t>(paper.height * f)};
}

Link PrintPreviewWindow::SetRequestPageHdl(const Link& link) { return std::exchange(m_preview->requestHdl, link); }

void PrintPreviewWindow::InvalidatePage() {
  m_preview->drawn = false;
  Invalidate();
}

void PrintPreviewWindow::RequestPage() {
  ui_PrinterImpl& d = *m_preview->printer->Impl();
  m_preview->picture = QPicture();
  d.drawnTexts.clear();
  d.painter = std::make_unique<QPainter>(&m_preview->picture);
  d.saved = 0;
  ++m_preview->requests;
  m_preview->drawn = true;  // before the call: a page that draws nothing stays empty
  m_preview->requestHdl.Call(this);
  if (d.painter) d.EndPainter();
  m_preview->texts = d.drawnTexts;
}

std::uint32_t PrintPreviewWindow::GetRequestCount() const { return m_preview->requests; }
std::vector<String> PrintPreviewWindow::GetDrawnTexts() const { return m_preview->texts; }

void PrintPreviewWindow::Paint(const Rect&) {
  QWidget* widget = ui_Widget(this);
  if (widget == nullptr) return;
  // The caller's drawing may end the preview or change windows, which must
  // not happen inside a paint: it runs right after, then the page is shown.
  if (!m_preview->drawn && !m_preview->requested) {
    m_preview->requested = true;
    QTimer::singleShot(0, widget, [this] {
      m_preview->requested = false;
      if (!m_preview->drawn) RequestPage();
      Invalidate();
    });
  }
  QPainter p(widget);
  p.fillRect(widget->rect(), Qt::white);
  const Size paper = m_preview->printer->GetPaperSize();
  if (paper.width <= 0) return;
  double f = 0;
  if (m_preview->zoom.num == 0) {
    f = std::min(static_cast<double>(widget->width()) / paper.width, static_cast<double>(widget->height()) / paper.height);
  } else {
    f = PixelsPerUnit(this) * m_preview->zoom.num / m_preview->zoom.den;
  }
  p.translate(-m_preview->offset.x, -m_preview->offset.y);
  p.scale(f, f);
  p.drawPicture(0, 0, m_preview->picture);
}
