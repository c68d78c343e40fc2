#include "platform/ui/ui_treeview.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/ui/ui_impl.h"

namespace {

QTreeWidget* TreeOf(const Window* w) { return static_cast<QTreeWidget*>(ui_Widget(w)); }
QTreeWidgetItem* Q(TreeItem item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
TreeItem Handle(QTreeWidgetItem* item) { return reinterpret_cast<TreeItem>(item); }

}  // namespace

TreeView::TreeView(Window* parent) : Control(new ui_Hooked<QTreeWidget>(ui_Widget(parent)), parent) {
  QTreeWidget* tree = TreeOf(this);
  tree->setColumnCount(1);
  tree->header()->hide();
  tree->setRootIsDecorated(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, [this] {
    if (!m_programChanges) Select();
  });
  QObject::connect(tree, &QTreeWidget::itemActivated, [this](QTreeWidgetItem*, int) { DoubleClick(); });
  QObject::connect(tree, &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
    if (m_programChanges) return;
    m_expanded = Handle(item);
    Expand();
    m_expanded = nullptr;
  });
}

TreeView::~TreeView() = default;

TreeItem TreeView::InsertItem(TreeItem parent, const String& text) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return nullptr;
  m_programChanges = true;
  auto* item = parent ? new QTreeWidgetItem(Q(parent)) : new QTreeWidgetItem(tree);
  item->setText(0, ui_ToQt(text));
  m_programChanges = false;
  return Handle(item);
}

void TreeView::Clear() {
  m_programChanges = true;
  if (QTreeWidget* tree = TreeOf(this)) tree->clear();
  m_programChanges = false;
}

String TreeView::GetItemText(TreeItem item) const { return item ? ui_FromQt(Q(item)->text(0)) : String(); }

TreeItem TreeView::GetParent(TreeItem item) const { return item ? Handle(Q(item)->parent()) : nullptr; }

std::uint16_t TreeView::GetChildCount(TreeItem parent) const {
  if (parent) return static_cast<std::uint16_t>(Q(parent)->childCount());
  QTreeWidget* tree = TreeOf(this);
  return tree ? static_cast<std::uint16_t>(tree->topLevelItemCount()) : 0;
}

TreeItem TreeView::GetChild(TreeItem parent, std::uint16_t pos) const {
  if (parent) return Handle(Q(parent)->child(pos));
  QTreeWidget* tree = TreeOf(this);
  return tree ? Handle(tree->topLevelItem(pos)) : nullptr;
}

TreeItem TreeView::GetSelected() const {
  QTreeWidget* tree = TreeOf(this);
  if (!tree) return nullptr;
  const QList<QTreeWidgetItem*> selected = tree->selectedItems();
  return selected.isEmpty() ? nullptr : Handle(selected.front());
}

void TreeView::SelectItem(TreeItem item) {
  QTreeWidget* tree = TreeOf(this);
  if (!tree || !item) return;
  m_programChanges = true;
  tree->setCurrentItem(Q(item));
  tree->scrollToItem(Q(item));
  m_programChanges = false;
}

void TreeView::ExpandItem(TreeItem item, bool expand) {
  if (!item) return;
  m_programChanges = true;
  Q(item)->setExpanded(expand);
  m_programChanges = false;
}

bool TreeView::IsExpanded(TreeItem item) const { return item && Q(item)->isExpanded(); }

Link TreeView::SetSelectHdl(const Link& link) {
  Link previous = m_selectHdl;
  m_selectHdl = link;
  return previous;
}

Link TreeView::SetDoubleClickHdl(const Link& link) {
  Link previous = m_doubleClickHdl;
  m_doubleClickHdl = link;
  return previous;
}

Link TreeView::SetExpandHdl(const Link& link) {
  Link previous = m_expandHdl;
  m_expandHdl = link;
  return previous;
}

void TreeView::Select() { m_selectHdl.Call(this); }
void TreeView::DoubleClick() { m_doubleClickHdl.Call(this); }
void TreeView::Expand() { m_expandHdl.Call(this); }
