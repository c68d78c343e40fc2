#include "toolkit/c_spalten.h"

#include "base/ut_trace.h"
#include "toolkit/utc_power.h"

namespace {

constexpr std::uint16_t DLG_COLUMNS = 4888;
constexpr std::int16_t RESULT_OK = 0;
constexpr std::int16_t RESULT_CANCEL = 2;

}  // namespace

c_SpaltenDialog::c_SpaltenDialog(Window* parent, utc_SortButtonBar* bar)
    : ModalDialog(parent, ResId(DLG_COLUMNS)),
      m_bar(bar),
      m_label1(this, ResId(1)),
      m_label2(this, ResId(2)),
      m_hidden(this, ResId(20)),
      m_shown(this, ResId(21)),
      m_showButton(this, ResId(40)),
      m_hideButton(this, ResId(41)),
      m_upButton(this, ResId(42)),
      m_downButton(this, ResId(43)),
      m_ok(this, ResId(44)),
      m_cancel(this, ResId(45)),
      m_help(this, ResId(46)) {
  m_hidden.SetDoubleClickHdl(tl_MakeLink<&c_SpaltenDialog::ShowHandler>(this));
  m_hidden.SetSelectHdl(tl_MakeLink<&c_SpaltenDialog::SelectHandler>(this));
  m_shown.SetDoubleClickHdl(tl_MakeLink<&c_SpaltenDialog::HideHandler>(this));
  m_shown.SetSelectHdl(tl_MakeLink<&c_SpaltenDialog::SelectHandler>(this));
  m_showButton.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::ShowHandler>(this));
  m_hideButton.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::HideHandler>(this));
  m_upButton.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::UpHandler>(this));
  m_downButton.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::DownHandler>(this));
  m_ok.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::OkHandler>(this));
  m_cancel.SetClickHdl(tl_MakeLink<&c_SpaltenDialog::CancelHandler>(this));
  for (t_SortBarColumn* column = bar->FirstColumn(); column; column = bar->NextColumn()) m_columns.push_back(*column);
  Refill();
  m_hidden.SelectEntryPos(0);
  m_shown.SelectEntryPos(0);
  RefreshButtons();
  uCenterDialog(this, parent, nullptr);
}

c_SpaltenDialog::~c_SpaltenDialog() = default;

int c_SpaltenDialog::FindByCaption(const String& caption) const {
  for (std::size_t i = 0; i < m_columns.size(); ++i) {
    if (m_columns[i].caption == caption) return static_cast<int>(i);
  }
  return -1;
}

void c_SpaltenDialog::Refill() {
  const String hidden = m_hidden.GetSelectEntry();
  const String shown = m_shown.GetSelectEntry();
  m_hidden.Clear();
  m_shown.Clear();
  for (const t_SortBarColumn& column : m_columns) (column.shown ? m_shown : m_hidden).InsertEntry(column.caption);
  m_hidden.SelectEntry(hidden);
  m_shown.SelectEntry(shown);
  RefreshButtons();
}

void c_SpaltenDialog::RefreshButtons() {
  const std::uint16_t count = m_shown.GetEntryCount();
  const std::uint16_t selected = m_shown.GetSelectEntryPos();
  const bool canMove = count >= 2;
  m_upButton.Enable(canMove && selected != 0);
  m_downButton.Enable(canMove && selected != count - 1);
  m_showButton.Enable(m_hidden.GetEntryCount() > 0);
  m_hideButton.Enable(count > 0);
}

void c_SpaltenDialog::SetShown(const String& caption, bool shown) {
  const int at = FindByCaption(caption);
  if (at < 0) return;
  m_columns[static_cast<std::size_t>(at)].shown = shown;
  Refill();
  ListBox& to = shown ? m_shown : m_hidden;
  ListBox& from = shown ? m_hidden : m_shown;
  to.SetNoSelection();
  to.SelectEntry(caption);
  from.SelectEntryPos(0);
  RefreshButtons();
}

std::int32_t c_SpaltenDialog::ShowHandler(void*) {
  SetShown(m_hidden.GetSelectEntry(), true);
  return 0;
}

std::int32_t c_SpaltenDialog::HideHandler(void*) {
  SetShown(m_shown.GetSelectEntry(), false);
  return 0;
}

std::int32_t c_SpaltenDialog::UpHandler(void*) {
  const String caption = m_shown.GetSelectEntry();
  const int at = FindByCaption(caption);
  if (at <= 0) return 0;
  int before = at - 1;
  while (before > 0 && !m_columns[static_cast<std::size_t>(before)].shown) --before;
  const t_SortBarColumn moving = m_columns[static_cast<std::size_t>(at)];
  m_columns.erase(m_columns.begin() + at);
  m_columns.insert(m_columns.begin() + before, moving);
  Refill();
  m_shown.SelectEntry(caption);
  RefreshButtons();
  return 0;
}

std::int32_t c_SpaltenDialog::DownHandler(void*) {
  const String caption = m_shown.GetSelectEntry();
  const int at = FindByCaption(caption);
  const int last = static_cast<int>(m_columns.size()) - 1;
  if (at < 0 || at >= last) return 0;
  int after = at + 1;
  while (after < last && !m_columns[static_cast<std::size_t>(after)].shown) ++after;
  const t_SortBarColumn moving = m_columns[static_cast<std::size_t>(at)];
  m_columns.erase(m_columns.begin() + at);
  m_columns.insert(m_columns.begin() + after, moving);  // after the erase, index after is behind it
  Refill();
  m_shown.SelectEntry(caption);
  RefreshButtons();
  return 0;
}

std::int32_t c_SpaltenDialog::OkHandler(void*) {
  m_bar->ClearColumns();
  for (const t_SortBarColumn& column : m_columns) m_bar->AddColumn(ut_New(new t_SortBarColumn(column), "utc_sbut.cpp", __LINE__));
  EndDialog(RESULT_OK);
  return 0;
}

std::int32_t c_SpaltenDialog::CancelHandler(void*) {
  EndDialog(RESULT_CANCEL);
  return 0;
}

bool c_SpaltenDialog::Close() {
  EndDialog(RESULT_CANCEL);
  return true;
}

std::int32_t c_SpaltenDialog::SelectHandler(void*) {
  RefreshButtons();
  return 0;
}
