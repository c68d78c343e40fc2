#include "toolkit/utc_reg.h"

#include "base/ut_trace.h"
#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_edit.h"

namespace {

constexpr std::int32_t KIND_CARD = 1;
constexpr std::int32_t KIND_TAB = 32;
constexpr std::int32_t TAB_HEIGHT = 20;

utc_RegisterKartenSet* g_sets = nullptr;  // every set, the newest first

bool IsNavItem(std::uint16_t item) {
  return (item >= 1 && item <= 4) || item == 10 || item == 11 || item == 240 || item == 241;
}

bool IsOrderItem(std::uint16_t item) { return item == 10 || item == 11 || item == 240 || item == 241; }

std::uint16_t Column(const t_RegisterNavRow& row, std::uint16_t item) {
  switch (item) {
    case 3:
    case 11:
    case 241: return row.back;
    case 4:
    case 10:
    case 240: return row.forward;
    case 1: return row.up;
    case 2: return row.down;
    default: return 0;
  }
}

const t_RegisterNavRow* FindRow(const t_RegisterNavRow* rows, std::uint16_t control) {
  for (const t_RegisterNavRow* row = rows; row && row->control != 0; ++row) {
    if (row->control == control) return row;
  }
  return nullptr;
}

bool IsEditKind(std::int32_t kind) {
  switch (kind) {
    case 3: case 4: case 5: case 7: case 10: case 12: case 46: case 47: case 48: case 49: case 52: return true;
    default: return false;
  }
}

void Line(Window* w, Color color, Point a, Point b) {
  w->SetPen(Pen{color, 1, PenStyle::Solid});
  w->DrawLine(a, b);
}

}  // namespace

utc_RegisterKartenReiter::utc_RegisterKartenReiter(Window* parent, const ResId& id) : utc_Button(parent, id) {}

void utc_RegisterKartenReiter::SetSelected(bool selected) {
  m_selected = selected;
  if (selected) ToTop();
  Invalidate();
  Update();
}

void utc_RegisterKartenReiter::Paint(const Rect& rect) {
  if (m_painting) return;
  m_painting = true;
  utc_Button::Paint(rect);
  const Pen old = GetPen();
  const Size size = GetSizePixel();
  const Color light = ui_GetSysColor(SysColor::Light3D);
  const Color shadow = ui_GetSysColor(SysColor::Shadow3D);
  // Drawn for tabs above the cards (the far side on top); mirrored below.
  const std::int32_t L = 0, R = size.width - 1;
  const std::int32_t farY = m_rowAbove ? 0 : size.height - 1;
  const std::int32_t dir = m_rowAbove ? 1 : -1;
  const std::int32_t nearY = m_rowAbove ? size.height - 1 : 0;
  const std::int32_t leftEnd = m_firstTab ? nearY : nearY - 2 * dir;
  const std::int32_t rightEnd = m_lastTab ? nearY : nearY - 2 * dir;
  for (std::int32_t i = 0; i < (m_selected ? 2 : 1); ++i) {
    Line(this, light, Point{L + i, leftEnd}, Point{L + i, farY + 4 * dir});
    Line(this, light, Point{L + i, farY + 4 * dir}, Point{L + 4 + i, farY + i * dir});
    Line(this, light, Point{L + 4 + i, farY + i * dir}, Point{R - 4 - i, farY + i * dir});
    Line(this, shadow, Point{R - 4 - i, farY + i * dir}, Point{R - i, farY + 4 * dir});
    Line(this, shadow, Point{R - i, farY + 4 * dir}, Point{R - i, rightEnd});
  }
  SetPen(old);
  m_painting = false;
}

utc_RegisterKarte::utc_RegisterKarte(Window* dialog, utc_ControlList* controlList, const String& tabText,
                                     std::uint16_t resId, std::uint16_t cardId, const Link& actionLink, bool shared)
    : Control(dialog, ResId(resId)), m_cardId(cardId), m_actionHdl(actionLink), m_shared(shared) {
  if (shared) Hide();
  else RunAction(CARD_BUILD);
  controlList->Insert(ut_New(new utc_CtrlHook(this, resId, KIND_CARD), __FILE__, __LINE__));
  m_tab = ut_New(new utc_RegisterKartenReiter(dialog, ResId(cardId)), __FILE__, __LINE__);
  m_tab->SetText(tabText);
  controlList->Insert(ut_New(new utc_CtrlHook(m_tab, cardId, KIND_TAB), __FILE__, __LINE__));
  if (!shared) {
    ToTop();
    Update();
  }
  m_tab->ToTop();
  m_tab->Update();
  Disable();
}

void utc_RegisterKarte::RunAction(std::uint16_t action) {
  m_action = action;
  m_actionHdl.Call(this);
}

void utc_RegisterKarte::ApplyToControl(utc_ControlList* controlList, std::uint16_t controlId) {
  if (!controlList) return;
  utc_CtrlHook* entry = controlList->FindEntry(controlId);
  if (!entry) return;
  switch (m_action) {
    case CARD_REMOVE: controlList->DeleteAt(controlList->GetPos(entry)); break;
    case CARD_ENABLE: entry->control->Enable(); break;
    case CARD_DISABLE: entry->control->Disable(); break;
    case CARD_HIDE: entry->control->Hide(); break;
    case CARD_SHOW: entry->control->Show(); break;
    default: break;
  }
}

void utc_RegisterKarte::SetSelected(bool selected) {
  m_selected = selected;
  if (!m_shared) {
    if (selected) {
      Enable(m_tab->IsEnabled());
      ToTop();
    } else {
      Disable();
    }
    Invalidate();
    Update();
  }
  m_tab->SetSelected(selected);
}

void utc_RegisterKarte::Paint(const Rect&) {
  if (m_painting || m_shared) return;
  m_painting = true;
  const Pen old = GetPen();
  const Size size = GetOutputSizePixel();
  const std::int32_t L = 0, T = 0, R = size.width - 1, B = size.height - 1;
  Line(this, old.color, Point{L + 1, T}, Point{R - 1, T});
  Line(this, old.color, Point{L, T + 1}, Point{L, B - 1});
  Line(this, old.color, Point{R, T + 1}, Point{R, B - 1});
  Line(this, old.color, Point{L + 1, B}, Point{R - 1, B});
  const Color light = ui_GetSysColor(SysColor::Light3D);
  const Color shadow = ui_GetSysColor(SysColor::Shadow3D);
  for (std::int32_t i = 1; i <= (m_selected ? 2 : 1); ++i) {
    Line(this, light, Point{L + i, T + i}, Point{R - i, T + i});
    Line(this, light, Point{L + i, T + i}, Point{L + i, B - i});
    Line(this, shadow, Point{R - i, T + i}, Point{R - i, B - i});
    Line(this, shadow, Point{L + i, B - i}, Point{R - i, B - i});
  }
  SetPen(old);
  m_painting = false;
}

utc_RegisterKartenSet::utc_RegisterKartenSet(Window* dialog, utc_ControlList* controlList, Accelerator* accel)
    : m_dialog(dialog), m_controlList(controlList), m_accel(accel), m_next(g_sets) {
  g_sets = this;
}

utc_RegisterKartenSet::~utc_RegisterKartenSet() {
  for (std::uint32_t i = 0; i < m_cards.Count(); ++i) {
    utc_RegisterKarte* card = CardAt(i);
    if (!card->m_shared) card->RunAction(CARD_REMOVE);
    const std::uint16_t cardId = card->m_cardId;
    if (utc_CtrlHook* tab = m_controlList->FindEntry(cardId)) m_controlList->DeleteAt(m_controlList->GetPos(tab));
    if (utc_CtrlHook* entry = m_controlList->FindEntryByWindow(card))
      m_controlList->DeleteAt(m_controlList->GetPos(entry));
  }
  m_cards.Clear();
  for (utc_RegisterKartenSet** p = &g_sets; *p; p = &(*p)->m_next) {
    if (*p == this) {
      *p = m_next;
      break;
    }
  }
  if (m_accel) {
    // Only our own handler comes off; one set after ours stays.
    const Link previous = m_accel->SetSelectHdl(Link());
    if (previous != tl_MakeLink<&utc_RegisterKartenSet::KeyHandler>(this)) m_accel->SetSelectHdl(previous);
  }
}

utc_RegisterKarte* utc_RegisterKartenSet::CardAt(std::uint32_t index) const {
  return static_cast<utc_RegisterKarte*>(m_cards.GetObject(index));
}

RC utc_RegisterKartenSet::AddCard(const String& tabText, std::uint16_t resId, std::uint16_t cardId,
                                  const Link& actionLink, const t_RegisterNavRow* orderRows,
                                  const t_RegisterNavRow* arrowRows, std::uint16_t firstControl,
                                  std::uint16_t lastControl, bool shared) {
  if (shared) m_sharedPage = true;
  auto* card = ut_New(new utc_RegisterKarte(m_dialog, m_controlList, tabText, resId, cardId, actionLink, shared),
                      __FILE__, __LINE__);
  if (ut_OutOfMemory != 0) return RC_NOMEM;
  if (!m_first) m_first = card;
  card->m_orderRows = orderRows;
  card->m_arrowRows = arrowRows;
  card->m_firstControl = firstControl;
  card->m_lastControl = lastControl;
  card->m_tab->ChangeClickHdl(tl_MakeLink<&utc_RegisterKartenSet::TabClickHandler>(this));
  m_cards.Insert(card);
  return RC_OK;
}

void utc_RegisterKartenSet::Arrange(int mode, std::int32_t tabWidth, std::uint16_t selectId, bool stacked,
                                    const t_RegisterNavRow* orderTable, const t_RegisterNavRow* arrowTable,
                                    std::uint16_t before, std::uint16_t after, std::uint16_t backPlaceholder,
                                    std::uint16_t forwardPlaceholder) {
  m_stacked = stacked;
  m_orderTable = orderTable;
  m_arrowTable = arrowTable;
  m_before = before;
  m_after = after;
  m_backPlaceholder = backPlaceholder;
  m_forwardPlaceholder = forwardPlaceholder;
  if (!m_first) return;
  const Point pos = m_first->GetPosPixel();
  const Size size = m_first->GetSizePixel();
  const bool fromLeft = mode == 1 || mode == 3;
  m_tabsAbove = mode == 1 || mode == 2;
  const std::uint32_t n = m_cards.Count();
  std::int32_t offset = fromLeft ? 0 : size.width - tabWidth;
  if (fromLeft) CardAt(0)->m_tab->m_firstTab = true;
  else CardAt(n - 1)->m_tab->m_lastTab = true;
  for (std::uint32_t k = 0; k < n; ++k) {
    utc_RegisterKarte* card = CardAt(fromLeft ? k : n - 1 - k);
    if (stacked) card->SetPosSizePixel(pos, size);
    const Point cardPos = card->GetPosPixel();
    utc_RegisterKartenReiter* tab = card->m_tab;
    tab->m_rowAbove = m_tabsAbove;
    const std::int32_t top = m_tabsAbove ? cardPos.y - 17 : cardPos.y + card->GetSizePixel().height - 3;
    tab->SetPosSizePixel(Point{cardPos.x + offset, top}, Size{tabWidth, TAB_HEIGHT});
    offset += fromLeft ? tabWidth + 3 : -(tabWidth + 3);
  }
  SelectCard(selectId, false);
  if (m_accel) m_accel->SetSelectHdl(tl_MakeLink<&utc_RegisterKartenSet::KeyHandler>(this));
}

utc_RegisterKarte* utc_RegisterKartenSet::FindCard(std::uint16_t cardId) const {
  for (std::uint32_t i = 0; i < m_cards.Count(); ++i) {
    if (CardAt(i)->m_cardId == cardId) return CardAt(i);
  }
  return nullptr;
}

std::uint16_t utc_RegisterKartenSet::GetCurrentId() const { return m_current ? m_current->m_cardId : 0; }

bool utc_RegisterKartenSet::AllowChange() {
  if (m_deactivateHdl.IsSet() && m_deactivateHdl.Call(this) == 0) return false;
  m_activateHdl.Call(this);
  return true;
}

void utc_RegisterKartenSet::SelectCard(std::uint16_t cardId, bool focusTab) {
  utc_RegisterKarte* card = FindCard(cardId);
  if (!card || !card->m_tab->IsEnabled()) return;
  const bool change = !m_current || m_current != card;
  m_requested = card;
  if (!AllowChange()) return;
  if (change) {
    if (card->m_shared && m_first) {
      const bool enable = card->m_tab->IsEnabled();
      m_first->RunAction(enable ? CARD_ENABLE : CARD_DISABLE);
      m_first->Enable(enable);
      m_first->ToTop();
      m_first->Update();
    }
    if (m_current) {
      if (m_stacked) m_current->m_tab->SetSelected(false);
      else m_current->SetSelected(false);
    }
    card->SetSelected(true);
  }
  m_current = card;
  if (focusTab) card->m_tab->GrabFocus();
  m_selectedHdl.Call(this);
}

void utc_RegisterKartenSet::ChangeCard(std::uint16_t cardId, std::uint16_t action) {
  utc_RegisterKarte* card = FindCard(cardId);
  if (!card) return;
  const bool on = action == CARD_ENABLE || action == CARD_SHOW;
  const bool enabling = action == CARD_ENABLE || action == CARD_DISABLE;
  auto apply = [&](Window* w) {
    if (enabling) w->Enable(on);
    else w->Show(on);
  };
  apply(card->m_tab);
  if (enabling) card->m_enabled = on;
  else card->m_visible = on;
  utc_RegisterKarte* target = card;
  if (m_sharedPage) {
    if (card != m_current) return;
    target = m_first;
  }
  target->RunAction(action);
  apply(target);
}

void utc_RegisterKartenSet::EnableCard(std::uint16_t cardId) { ChangeCard(cardId, CARD_ENABLE); }
void utc_RegisterKartenSet::DisableCard(std::uint16_t cardId) { ChangeCard(cardId, CARD_DISABLE); }
void utc_RegisterKartenSet::HideCard(std::uint16_t cardId) { ChangeCard(cardId, CARD_HIDE); }
void utc_RegisterKartenSet::ShowCard(std::uint16_t cardId) { ChangeCard(cardId, CARD_SHOW); }

void utc_RegisterKartenSet::RefreshTabs() {
  for (std::uint32_t i = 0; i < m_cards.Count(); ++i) {
    CardAt(i)->m_tab->Invalidate();
    CardAt(i)->m_tab->Update();
  }
  if (m_current) {
    m_current->Invalidate();
    m_current->Update();
  }
}

Link utc_RegisterKartenSet::SetKeyHdl(const Link& link) {
  Link previous = m_keyHdl;
  m_keyHdl = link;
  return previous;
}

Link utc_RegisterKartenSet::SetDeactivateHdl(const Link& link) {
  Link previous = m_deactivateHdl;
  m_deactivateHdl = link;
  return previous;
}

Link utc_RegisterKartenSet::SetActivateHdl(const Link& link) {
  Link previous = m_activateHdl;
  m_activateHdl = link;
  return previous;
}

Link utc_RegisterKartenSet::SetCardSelectedHdl(const Link& link) {
  Link previous = m_selectedHdl;
  m_selectedHdl = link;
  return previous;
}

std::int32_t utc_RegisterKartenSet::TabClickHandler(utc_Button* tab) {
  for (std::uint32_t i = 0; i < m_cards.Count(); ++i) {
    if (CardAt(i)->m_tab == tab) {
      SelectCard(CardAt(i)->m_cardId, true);
      break;
    }
  }
  return 0;
}

// Back (or forward) when it stands for a placeholder of some set: the
// current card's last (first) control for the order items when the tabs are
// above (below) and the card has one, else the card's tab.
std::uint16_t utc_RegisterKartenSet::ResolveEnds(std::uint16_t id, std::uint16_t item, bool back) const {
  for (const utc_RegisterKartenSet* t = g_sets; t; t = t->m_next) {
    if (!t->m_current || id == 0 || (id != t->m_backPlaceholder && id != t->m_forwardPlaceholder)) continue;
    const utc_RegisterKarte* c = t->m_current;
    if (back) {
      if (IsOrderItem(item) && t->m_tabsAbove && c->m_lastControl) return c->m_lastControl;
    } else if (IsOrderItem(item) && !t->m_tabsAbove && c->m_firstControl) {
      return c->m_firstControl;
    }
    return c->m_cardId;
  }
  return id;
}

// The control the item leads to from the focused control, 0 for none.
std::uint16_t utc_RegisterKartenSet::Target(std::uint16_t focused, std::uint16_t item) {
  // On a tab.
  for (utc_RegisterKartenSet* s = g_sets; s; s = s->m_next) {
    utc_RegisterKarte* onTab = s->FindCard(focused);
    if (!onTab || !s->m_current) continue;
    const utc_RegisterKarte* c = s->m_current;
    const std::uint16_t back = ResolveEnds(s->m_before, item, true);
    const std::uint16_t forward = ResolveEnds(s->m_after, item, false);
    const std::uint32_t n = s->m_cards.Count();
    const std::uint32_t at = s->m_cards.GetPos(onTab);
    utc_RegisterKarte* next = nullptr;
    if (item == 1 || item == 3) next = s->CardAt(at == 0 ? n - 1 : at - 1);
    if (item == 2 || item == 4) next = s->CardAt(at + 1 == n ? 0 : at + 1);
    if (next) {
      if (next->m_tab->IsEnabled()) s->SelectCard(next->m_cardId, false);
      return next->m_cardId;
    }
    if (item == 10 || item == 240) return s->m_tabsAbove && c->m_firstControl ? c->m_firstControl : forward;
    if (item == 11 || item == 241) return !s->m_tabsAbove && c->m_lastControl ? c->m_lastControl : back;
    return 0;
  }
  if (!IsNavItem(item)) return 0;
  // In a current card's rows.
  for (utc_RegisterKartenSet* s = g_sets; s; s = s->m_next) {
    const utc_RegisterKarte* c = s->m_current;
    if (!c) continue;
    const t_RegisterNavRow* row = FindRow(IsOrderItem(item) ? c->m_orderRows : c->m_arrowRows, focused);
    if (!row) continue;
    const std::uint16_t back = s->m_tabsAbove ? c->m_cardId : ResolveEnds(s->m_before, item, true);
    const std::uint16_t forward = s->m_tabsAbove ? ResolveEnds(s->m_after, item, false) : c->m_cardId;
    const std::uint16_t target = Column(*row, item);
    if (target != 0 && target == s->m_backPlaceholder) return back;
    if (target != 0 && target == s->m_forwardPlaceholder) return forward;
    return target;
  }
  // In the rows of the controls outside the cards.
  const t_RegisterNavRow* row = FindRow(IsOrderItem(item) ? m_orderTable : m_arrowTable, focused);
  if (!row) return 0;
  const std::uint16_t target = Column(*row, item);
  for (const utc_RegisterKartenSet* t = g_sets; t; t = t->m_next) {
    if (!t->m_current || target == 0 || (target != t->m_backPlaceholder && target != t->m_forwardPlaceholder))
      continue;
    const utc_RegisterKarte* c = t->m_current;
    if (!IsOrderItem(item)) return c->m_cardId;
    if (item == 10 || item == 240) return t->m_tabsAbove || !c->m_firstControl ? c->m_cardId : c->m_firstControl;
    return t->m_tabsAbove && c->m_lastControl ? c->m_lastControl : c->m_cardId;
  }
  return target;
}

std::int32_t utc_RegisterKartenSet::KeyHandler(Accelerator* accel) {
  if (m_keyHdl.IsSet() && m_keyHdl.Call(accel) != 0) return 1;
  const std::uint16_t item = accel->GetCurItemId();
  std::uint16_t focused = m_controlList->GetFocusId();
  // Disabled and hidden targets are passed over; a round that comes back to
  // where it started ends the search.
  const std::uint16_t start = focused;
  for (std::uint32_t steps = 0; steps < 1000; ++steps) {
    const std::uint16_t target = Target(focused, item);
    if (target == 0 || target == start) return 0;
    utc_CtrlHook* entry = m_controlList->FindEntry(target);
    if (!entry) return 0;
    if (entry->control->IsEnabled() && entry->control->IsVisible()) {
      entry->control->GrabFocus();
      if (IsEditKind(entry->kind)) {
        if (auto* edit = dynamic_cast<Edit*>(entry->control)) edit->SetSelection(Selection(0, 0x7FFF));
      }
      if (entry->kind >= 31 && entry->kind <= 40) entry->control->Update();
      return 1;
    }
    focused = target;
  }
  return 0;
}
