#include "platform/ui/ui_listbox.h"

#include <QListWidget>

#include "platform/ui/ui_impl.h"
#include "platform/ui/ui_res.h"

namespace {

QListWidget* ListOf(const Window* w) { return static_cast<QListWidget*>(ui_Widget(w)); }

constexpr int kDataRole = Qt::UserRole + 1;

std::uint32_t StyleOf(Window* parent, const ResId& id) {
  const ui_ControlRes* res = ui_FindControlRes(parent, id.id);
  return res ? res->style : 0;
}

}  // namespace

ListBox::ListBox(Window* parent, std::uint32_t style) : ListBox(parent, style, false) {}

ListBox::ListBox(Window* parent, std::uint32_t style, bool multi)
    : Control(new ui_Hooked<QListWidget>(ui_Widget(parent)), parent) {
  Init(style, multi);
}

ListBox::ListBox(Window* parent, const ResId& id) : ListBox(parent, StyleOf(parent, id), false) {
  ApplyRes(ui_FindControlRes(parent, id.id));
}

ListBox::~ListBox() = default;

void ListBox::Init(std::uint32_t style, bool multi) {
  QListWidget* list = ListOf(this);
  m_sorted = (style & RES_SORT) != 0;
  list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  QObject::connect(list, &QListWidget::itemSelectionChanged, [this] {
    if (!m_programSelects) Select();
  });
  QObject::connect(list, &QListWidget::itemActivated, [this](QListWidgetItem*) { DoubleClick(); });
}

std::uint16_t ListBox::InsertEntry(const String& text, std::uint16_t pos) {
  QListWidget* list = ListOf(this);
  if (!list) return LISTBOX_ENTRY_NOTFOUND;
  int row = list->count();
  if (m_sorted) {
    row = 0;
    while (row < list->count() && ui_FromQt(list->item(row)->text()) <= text) ++row;
  } else if (pos != LISTBOX_APPEND && pos < list->count()) {
    row = pos;
  }
  m_programSelects = true;
  list->insertItem(row, ui_ToQt(text));
  m_programSelects = false;
  return static_cast<std::uint16_t>(row);
}

void ListBox::RemoveEntry(std::uint16_t pos) {
  QListWidget* list = ListOf(this);
  if (!list || pos >= list->count()) return;
  m_programSelects = true;
  delete list->takeItem(pos);
  m_programSelects = false;
}

void ListBox::Clear() {
  m_programSelects = true;
  if (QListWidget* list = ListOf(this)) list->clear();
  m_programSelects = false;
}

std::uint16_t ListBox::GetEntryCount() const {
  QListWidget* list = ListOf(this);
  return list ? static_cast<std::uint16_t>(list->count()) : 0;
}

String ListBox::GetEntry(std::uint16_t pos) const {
  QListWidget* list = ListOf(this);
  return list && pos < list->count() ? ui_FromQt(list->item(pos)->text()) : String();
}

std::uint16_t ListBox::GetEntryPos(const String& text) const {
  QListWidget* list = ListOf(this);
  for (int row = 0; list && row < list->count(); ++row) {
    if (ui_FromQt(list->item(row)->text()) == text) return static_cast<std::uint16_t>(row);
  }
  return LISTBOX_ENTRY_NOTFOUND;
}

void ListBox::SetEntryData(std::uint16_t pos, void* data) {
  QListWidget* list = ListOf(this);
  if (list && pos < list->count()) list->item(pos)->setData(kDataRole, QVariant::fromValue(data));
}

void* ListBox::GetEntryData(std::uint16_t pos) const {
  QListWidget* list = ListOf(this);
  return list && pos < list->count() ? list->item(pos)->data(kDataRole).value<void*>() : nullptr;
}

void ListBox::SelectEntryPos(std::uint16_t pos, bool select) {
  QListWidget* list = ListOf(this);
  if (!list || pos >= list->count()) return;
  m_programSelects = true;
  if (select && list->selectionMode() == QAbstractItemView::SingleSelection) {
    list->setCurrentRow(pos);
  } else {
    list->item(pos)->setSelected(select);
  }
  m_programSelects = false;
}

void ListBox::SelectEntry(const String& text, bool select) {
  std::uint16_t pos = GetEntryPos(text);
  if (pos != LISTBOX_ENTRY_NOTFOUND) SelectEntryPos(pos, select);
}

void ListBox::SetNoSelection() {
  m_programSelects = true;
  if (QListWidget* list = ListOf(this)) list->clearSelection();
  m_programSelects = false;
}

std::uint16_t ListBox::GetSelectEntryCount() const {
  QListWidget* list = ListOf(this);
  return list ? static_cast<std::uint16_t>(list->selectedItems().size()) : 0;
}

std::uint16_t ListBox::GetSelectEntryPos(std::uint16_t index) const {
  QListWidget* list = ListOf(this);
  std::uint16_t seen = 0;
  for (int row = 0; list && row < list->count(); ++row) {
    if (list->item(row)->isSelected() && seen++ == index) return static_cast<std::uint16_t>(row);
  }
  return LISTBOX_ENTRY_NOTFOUND;
}

String ListBox::GetSelectEntry(std::uint16_t index) const {
  std::uint16_t pos = GetSelectEntryPos(index);
  return pos == LISTBOX_ENTRY_NOTFOUND ? String() : GetEntry(pos);
}

bool ListBox::IsEntryPosSelected(std::uint16_t pos) const {
  QListWidget* list = ListOf(this);
  return list && pos < list->count() && list->item(pos)->isSelected();
}

std::uint16_t ListBox::GetTopEntry() const {
  QListWidget* list = ListOf(this);
  if (!list) return 0;
  QListWidgetItem* top = list->itemAt(1, 1);
  return top ? static_cast<std::uint16_t>(list->row(top)) : 0;
}

void ListBox::SetTopEntry(std::uint16_t pos) {
  QListWidget* list = ListOf(this);
  if (list && pos < list->count()) list->scrollToItem(list->item(pos), QAbstractItemView::PositionAtTop);
}

Link ListBox::SetSelectHdl(const Link& link) {
  Link previous = m_selectHdl;
  m_selectHdl = link;
  return previous;
}

Link ListBox::SetDoubleClickHdl(const Link& link) {
  Link previous = m_doubleClickHdl;
  m_doubleClickHdl = link;
  return previous;
}

void ListBox::Select() { m_selectHdl.Call(this); }
void ListBox::DoubleClick() { m_doubleClickHdl.Call(this); }

MultiListBox::MultiListBox(Window* parent, std::uint32_t style) : ListBox(parent, style, true) {}

MultiListBox::MultiListBox(Window* parent, const ResId& id) : ListBox(parent, StyleOf(parent, id), true) {
  ApplyRes(ui_FindControlRes(parent, id.id));
}
