#include "platform/ui/ui_app.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_help.h"
#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_window.h"

namespace {

Application* g_app = nullptr;

const QEvent::Type kUserEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class UserEventQt : public QEvent {
 public:
  UserEventQt(std::uint32_t event, void* data) : QEvent(kUserEventType), event(event), data(data) {}
  std::uint32_t event;
  void* data;
};

// Receives posted user events and looks at every key before the focused
// control does, for the accelerators and the help key.
class AppAgent : public QObject {
 public:
  explicit AppAgent(Application* app) : m_app(app) {}

  bool event(QEvent* e) override {
    if (e->type() != kUserEventType) return QObject::event(e);
    auto* user = static_cast<UserEventQt*>(e);
    m_app->UserEvent(user->event, user->data);
    return true;
  }

  bool eventFilter(QObject* object, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    // A key travels up from its receiver to the parents; take it once, at the receiver.
    QWidget* focus = QApplication::focusWidget();
    auto* widget = static_cast<QWidget*>(object);
    if (focus && widget != focus && widget->isAncestorOf(focus)) return false;
    // Keys in windows that are not ours (message boxes, file dialogs, menus)
    // are theirs alone: a dialog's accelerator must not answer a box for it.
    if (!dynamic_cast<ui_Hook*>(widget->window())) return false;
    KeyEvent key = ui_KeyFromQt(*static_cast<QKeyEvent*>(e));
    if (key.GetKeyCode().GetCode() == 0) return false;
    if (m_app->DispatchAccel(key.GetKeyCode())) return true;
    if (key.GetKeyCode().GetFullCode() == KEY_F1 && m_app->GetHelp()) {
      Window* w = m_app->GetFocusWindow();
      m_app->GetHelp()->Start(w ? w->GetHelpId() : 0);
      return true;
    }
    return false;
  }

 private:
  Application* m_app;
};

}  // namespace

struct ui_AppImpl {
  int argc = 0;
  char** argv = nullptr;
  std::unique_ptr<QApplication> qapp;  // null when a Qt application existed already
  std::unique_ptr<AppAgent> agent;
  std::vector<Accelerator*> accels;  // the most recently inserted last
  Help* help = nullptr;
  String appName;
  int waitCount = 0;
};

Application::Application(int argc, char** argv) : m_impl(std::make_unique<ui_AppImpl>()) {
  m_impl->argc = argc;
  m_impl->argv = argv;
  if (!QApplication::instance()) m_impl->qapp = std::make_unique<QApplication>(m_impl->argc, m_impl->argv);
  m_impl->agent = std::make_unique<AppAgent>(this);
  QApplication::instance()->installEventFilter(m_impl->agent.get());
  g_app = this;
}

Application::~Application() {
  while (m_impl->waitCount > 0) LeaveWait();
  QApplication::instance()->removeEventFilter(m_impl->agent.get());
  // Posted events for the agent die with it.
  m_impl->agent.reset();
  g_app = nullptr;
  m_impl->qapp.reset();
}

Application* ui_GetApplication() { return g_app; }

int Application::GetArgc() const { return m_impl->argc; }
char** Application::GetArgv() const { return m_impl->argv; }

int Application::Execute() { return QApplication::exec(); }
void Application::Quit() { QApplication::quit(); }
void Application::Reschedule() { QApplication::processEvents(QEventLoop::AllEvents); }

bool Application::PostUserEvent(std::uint32_t event, void* data) {
  QApplication::postEvent(m_impl->agent.get(), new UserEventQt(event, data));
  return true;
}

void Application::UserEvent(std::uint32_t, void*) {}

void Application::EnterWait() {
  if (m_impl->waitCount++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void Application::LeaveWait() {
  if (m_impl->waitCount == 0) return;
  if (--m_impl->waitCount == 0) QApplication::restoreOverrideCursor();
}

bool Application::IsWait() const { return m_impl->waitCount > 0; }

void Application::InsertAccel(Accelerator* accel) {
  if (!accel) return;
  RemoveAccel(accel);
  m_impl->accels.push_back(accel);
}

void Application::RemoveAccel(Accelerator* accel) {
  auto& list = m_impl->accels;
  list.erase(std::remove(list.begin(), list.end(), accel), list.end());
}

bool Application::HasAccel(const Accelerator* accel) const {
  const auto& list = m_impl->accels;
  return std::find(list.begin(), list.end(), accel) != list.end();
}

bool Application::DispatchAccel(const KeyCode& key) {
  // A handler may change the list; work on a copy and skip what left it.
  std::vector<Accelerator*> list = m_impl->accels;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (HasAccel(*it) && (*it)->Dispatch(key)) return true;
  }
  return false;
}

void Application::SetHelp(Help* help) { m_impl->help = help; }
Help* Application::GetHelp() const { return m_impl->help; }
void Application::SetAppName(const String& name) { m_impl->appName = name; }
const String& Application::GetAppName() const { return m_impl->appName; }
void Application::SetAppFont(const Font& font) { QApplication::setFont(ui_ToQFont(font)); }

Size Application::GetScreenSize() const {
  QScreen* screen = QApplication::primaryScreen();
  if (!screen) return Size{};
  QRect r = screen->geometry();
  return Size{r.width(), r.height()};
}

Window* Application::GetFocusWindow() const {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* hook = dynamic_cast<ui_Hook*>(w); hook && hook->owner) return hook->owner;
  }
  return nullptr;
}

void Application::Beep() { QApplication::beep(); }
