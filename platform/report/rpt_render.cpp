#include "platform/report/rpt_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "platform/ui/ui_printer.h"
#include "platform/ui/ui_printer_impl.h"

namespace {

// Tenths of a millimetre per point.
constexpr double kPoint = 254.0 / 72.0;

// Windows-1252 bytes 0x80-0x9F differ from Latin-1; the rest maps one to one.
QString FromCp1252(const std::string& text) {
  static const char16_t high[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  QString out;
  out.reserve(static_cast<int>(text.size()));
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
  }
  return out;
}

QFont ToQFont(const rpt_Font& f) {
  QFont q(FromCp1252(f.face));
  q.setPixelSize(std::max(1, static_cast<int>(f.size * kPoint + 0.5)));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  return q;
}

}  // namespace

double rpt_TextWidth(const rpt_Font& font, const std::string& text) {
  return QFontMetricsF(ToQFont(font)).horizontalAdvance(FromCp1252(text));
}

double rpt_LineHeight(const rpt_Font& font) { return QFontMetricsF(ToQFont(font)).height(); }

void rpt_PaintOps(const std::vector<rpt_Op>& ops, QPainter* painter, std::vector<String>* drawnTexts) {
  for (const rpt_Op& op : ops) {
    switch (op.kind) {
      case rpt_Op::Kind::Text: {
        const QFont f = ToQFont(op.font);
        painter->setFont(f);
        painter->setPen(QColor(op.font.red, op.font.green, op.font.blue));
        // (x, y) is the top left of the text cell.
        painter->drawText(QPointF(op.x, op.y + QFontMetricsF(f).ascent()), FromCp1252(op.text));
        if (drawnTexts != nullptr) drawnTexts->emplace_back(op.text.c_str());
        break;
      }
      case rpt_Op::Kind::Line:
      case rpt_Op::Kind::Rect: {
        QPen pen(Qt::black);
        pen.setWidth(std::clamp(op.width, 0, 1000));
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        if (op.kind == rpt_Op::Kind::Line) painter->drawLine(QPoint(op.x, op.y), QPoint(op.x2, op.y2));
        else painter->drawRect(QRect(QPoint(op.x, op.y), QPoint(op.x2, op.y2)));
        break;
      }
      case rpt_Op::Kind::Picture: {
        const QImage image(QString::fromLocal8Bit(op.text.c_str()));
        if (!image.isNull()) painter->drawImage(QRectF(op.x, op.y, op.x2 - op.x, op.y2 - op.y), image);
        break;
      }
    }
  }
}

void rpt_DrawOps(const std::vector<rpt_Op>& ops, Printer* printer) {
  ui_PrinterImpl* impl = printer->Impl();
  if (!impl->painter) return;
  impl->painter->save();
  rpt_PaintOps(ops, impl->painter.get(), impl->preview ? &impl->drawnTexts : nullptr);
  impl->painter->restore();
}
