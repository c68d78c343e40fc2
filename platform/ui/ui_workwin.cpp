#include "platform/ui/ui_workwin.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QWidget>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_menu.h"

namespace {

class WorkWindowQt : public ui_Hooked<QWidget> {
 public:
  explicit WorkWindowQt(QWidget* parent) : ui_Hooked<QWidget>(parent) { setWindowFlag(Qt::Window); }
  QMenuBar* bar = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    auto* window = dynamic_cast<WorkWindow*>(owner);
    if (!window || window->Close()) e->accept();
    else e->ignore();
  }
  void resizeEvent(QResizeEvent* e) override {
    if (bar) bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    ui_Hooked<QWidget>::resizeEvent(e);
  }
};

WorkWindowQt* QtOf(const Window* w) { return static_cast<WorkWindowQt*>(ui_Widget(w)); }

QString BarText(const String& text) {
  QString q = ui_ToQt(text);
  q.replace('&', "&&");
  q.replace('~', '&');
  return q;
}

// Mirrors the items of menu into target; chosen items go to window.
void Mirror(WorkWindow* window, Menu* menu, QWidget* target) {
  for (std::uint16_t pos = 0; pos < menu->GetItemCount(); ++pos) {
    const std::uint16_t id = menu->GetItemId(pos);
    if (id == 0) {
      if (auto* m = qobject_cast<QMenu*>(target)) m->addSeparator();
      continue;
    }
    const QString text = BarText(menu->GetItemText(id));
    if (Menu* popup = menu->GetPopupMenu(id)) {
      QMenu* sub = nullptr;
      if (auto* bar = qobject_cast<QMenuBar*>(target)) sub = bar->addMenu(text);
      else sub = static_cast<QMenu*>(target)->addMenu(text);
      Mirror(window, popup, sub);
      continue;
    }
    QAction* action = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(target)) action = bar->addAction(text);
    else action = static_cast<QMenu*>(target)->addAction(text);
    action->setEnabled(menu->IsItemEnabled(id));
    if (menu->IsItemChecked(id)) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    QObject::connect(action, &QAction::triggered, [window, id] { window->MenuSelect(id); });
  }
}

}  // namespace

WorkWindow::WorkWindow(Window* parent) : Window(new WorkWindowQt(ui_Widget(parent)), parent) {}

WorkWindow::~WorkWindow() = default;

void WorkWindow::SetMenuBar(Menu* menu) {
  WorkWindowQt* w = QtOf(this);
  if (!w) return;
  // The old bar may be the sender of the menu choice being handled: it goes
  // once that handling is over.
  if (w->bar != nullptr) {
    w->bar->hide();
    w->bar->deleteLater();
  }
  w->bar = nullptr;
  m_menu = menu;
  if (!menu) return;
  w->bar = new QMenuBar(w);
  Mirror(this, menu, w->bar);
  w->bar->setGeometry(0, 0, w->width(), w->bar->sizeHint().height());
  w->bar->show();
}

std::int32_t WorkWindow::ClientTop() const {
  WorkWindowQt* w = QtOf(this);
  return w && w->bar ? w->bar->sizeHint().height() : 0;
}

void WorkWindow::MenuSelect(std::uint16_t) {}

bool WorkWindow::Close() {
  Hide();
  return true;
}

void WorkWindow::Minimize() {
  if (QWidget* w = ui_Widget(this)) w->setWindowState((w->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
}

void WorkWindow::Maximize() {
  if (QWidget* w = ui_Widget(this)) w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void WorkWindow::Restore() {
  if (QWidget* w = ui_Widget(this)) w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

bool WorkWindow::IsMinimized() const {
  QWidget* w = ui_Widget(this);
  return w && (w->windowState() & Qt::WindowMinimized);
}

bool WorkWindow::IsMaximized() const {
  QWidget* w = ui_Widget(this);
  return w && (w->windowState() & Qt::WindowMaximized);
}

bool WorkWindow::SaveImage(const std::string& path) const {
  QWidget* w = ui_Widget(this);
  return w && w->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}
