#include "platform/ui/ui_help.h"

#include <QToolTip>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_window.h"

namespace {
bool g_balloons = true;
}

bool Help::Start(std::uint32_t) { return false; }

void Help::EnableBalloonHelp() { g_balloons = true; }
void Help::DisableBalloonHelp() { g_balloons = false; }
bool Help::IsBalloonHelpEnabled() { return g_balloons; }

bool Help::ShowBalloon(Window* window, const Point& pos, const String& text) {
  QWidget* w = ui_Widget(window);
  if (!g_balloons || !w) return false;
  QToolTip::showText(w->mapToGlobal(QPoint(pos.x, pos.y)), ui_ToQt(text), w);
  return true;
}
