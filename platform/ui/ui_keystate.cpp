#include "platform/ui/ui_keystate.h"

#include <QGuiApplication>

#include "platform/ui/ui_box.h"

bool ui_IsCtrlDown() {
  if (!ui_HasGui()) return false;
  return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
}
