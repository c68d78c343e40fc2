#include "platform/ui/ui_menu.h"

#include <map>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

struct ui_MenuImpl {
  QMenu menu;
  std::vector<std::pair<std::uint16_t, QAction*>> items;  // in order; id 0 for separators
  std::map<std::uint16_t, std::unique_ptr<Menu>> popups;
  QAction* Find(std::uint16_t id) const {
    for (const auto& [itemId, action] : items) {
      if (itemId == id && id != 0) return action;
    }
    return nullptr;
  }
  // Id of an action of this menu or of one of its sub-menus, 0 when none.
  std::uint16_t IdOf(const QAction* action) const {
    for (const auto& [itemId, a] : items) {
      if (a == action) return itemId;
    }
    for (const auto& [itemId, popup] : popups) {
      if (std::uint16_t id = popup->Impl()->IdOf(action)) return id;
    }
    return 0;
  }
};

namespace {

// "~" marks the mnemonic in our texts, "&" in Qt's.
QString MenuText(const String& text) {
  QString q = ui_ToQt(text);
  q.replace('&', "&&");
  q.replace('~', '&');
  return q;
}

QKeySequence Shortcut(const KeyCode& key) {
  if (key.GetCode() == 0) return QKeySequence();
  QKeyEvent e = ui_KeyToQt(KeyEvent(0, key), QEvent::KeyPress);
  return QKeySequence(e.keyCombination());
}

void Fill(Menu* menu, const std::vector<ui_MenuItemRes>& items) {
  for (const ui_MenuItemRes& item : items) {
    if (item.IsSeparator()) {
      menu->InsertSeparator();
      continue;
    }
    menu->InsertItem(item.id, item.text, item.key);
    if (!item.items.empty()) {
      auto popup = std::make_unique<Menu>();
      Fill(popup.get(), item.items);
      menu->SetPopupMenu(item.id, std::move(popup));
    }
  }
}

}  // namespace

Menu::Menu() : m_impl(std::make_unique<ui_MenuImpl>()) {}

Menu::Menu(const ResId& id) : Menu() {
  if (const ui_MenuRes* res = ui_FindMenuRes(id.id)) Fill(this, res->items);
}

Menu::~Menu() = default;

void Menu::InsertItem(std::uint16_t id, const String& text, const KeyCode& key) {
  QAction* action = m_impl->menu.addAction(MenuText(text));
  // The shortcut is shown only; keys reach the program through its accelerators.
  action->setShortcut(Shortcut(key));
  action->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(action, &QAction::triggered, [this, id] {
    m_curId = id;
    Select();
  });
  m_impl->items.emplace_back(id, action);
}

void Menu::InsertSeparator() { m_impl->items.emplace_back(0, m_impl->menu.addSeparator()); }

void Menu::SetPopupMenu(std::uint16_t id, std::unique_ptr<Menu> popup) {
  QAction* action = m_impl->Find(id);
  if (!action || !popup) return;
  action->setMenu(&popup->Impl()->menu);
  m_impl->popups[id] = std::move(popup);
}

Menu* Menu::GetPopupMenu(std::uint16_t id) const {
  auto it = m_impl->popups.find(id);
  return it == m_impl->popups.end() ? nullptr : it->second.get();
}

std::uint16_t Menu::GetItemCount() const { return static_cast<std::uint16_t>(m_impl->items.size()); }

std::uint16_t Menu::GetItemId(std::uint16_t pos) const {
  return pos < m_impl->items.size() ? m_impl->items[pos].first : 0;
}

String Menu::GetItemText(std::uint16_t id) const {
  QAction* action = m_impl->Find(id);
  if (!action) return String();
  QString q = action->text();
  q.replace("&&", QString(QChar(1)));
  q.replace('&', '~');
  q.replace(QChar(1), '&');
  return ui_FromQt(q);
}

void Menu::SetItemText(std::uint16_t id, const String& text) {
  if (QAction* action = m_impl->Find(id)) action->setText(MenuText(text));
}

void Menu::RemoveItemAt(std::uint16_t pos) {
  if (pos >= m_impl->items.size()) return;
  const auto [id, action] = m_impl->items[pos];
  m_impl->menu.removeAction(action);
  m_impl->items.erase(m_impl->items.begin() + pos);
  delete action;
  if (id != 0 && m_impl->Find(id) == nullptr) m_impl->popups.erase(id);
}

void Menu::EnableItem(std::uint16_t id, bool enable) {
  if (QAction* action = m_impl->Find(id)) action->setEnabled(enable);
}

bool Menu::IsItemEnabled(std::uint16_t id) const {
  QAction* action = m_impl->Find(id);
  return action && action->isEnabled();
}

void Menu::CheckItem(std::uint16_t id, bool check) {
  if (QAction* action = m_impl->Find(id)) {
    action->setCheckable(true);
    action->setChecked(check);
  }
}

bool Menu::IsItemChecked(std::uint16_t id) const {
  QAction* action = m_impl->Find(id);
  return action && action->isChecked();
}

Link Menu::SetSelectHdl(const Link& link) {
  Link previous = m_selectHdl;
  m_selectHdl = link;
  return previous;
}

void Menu::Select() { m_selectHdl.Call(this); }

std::uint16_t PopupMenu::Execute(Window* window, const Point& pos) {
  QWidget* w = ui_Widget(window);
  QPoint global = w ? w->mapToGlobal(QPoint(pos.x, pos.y)) : QPoint(pos.x, pos.y);
  QAction* chosen = Impl()->menu.exec(global);
  return chosen ? Impl()->IdOf(chosen) : 0;
}
