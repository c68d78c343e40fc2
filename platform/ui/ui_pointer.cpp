#include "platform/ui/ui_pointer.h"

#include <QCursor>

Point ui_GetPointerPosPixel() {
  const QPoint p = QCursor::pos();
  return Point{p.x(), p.y()};
}
