#include "casestore/kxg_layout.h"

#include <algorithm>
#include <vector>

#include "base/ut_trace.h"
#include "base/utc_string.h"
#include "casestore/kxg_users.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_window.h"
#include "platform/tools/resstr.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_sbut.h"

namespace {

Window* Ctl(utc_ControlList* list, std::uint16_t id) { return list && id ? list->FindControl(id) : nullptr; }

void MoveTo(Window* w, const Point& pos) {
  if (w) w->SetPosPixel(pos);
}

void MoveBy(Window* w, const Point& offset) {
  if (!w) return;
  const Point p = w->GetPosPixel();
  w->SetPosPixel(Point{p.x + offset.x, p.y + offset.y});
}

// Entries of the list with an id below 256.
std::vector<utc_CtrlHook*> AreaEntries(utc_ControlList* list) {
  std::vector<utc_CtrlHook*> out;
  if (!list) return out;
  for (std::uint32_t i = 0; i < list->Count(); ++i) {
    auto* e = static_cast<utc_CtrlHook*>(list->GetObject(i));
    if (e && e->control && e->id < 256) out.push_back(e);
  }
  return out;
}

}  // namespace

void Kxg_VerschiebeControl(utc_ControlList* list, const Point& offset, std::uint16_t id) {
  MoveBy(Ctl(list, id), offset);
}

void Kxg_VerschiebeControls(utc_ControlList* list, const Point& offset, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t id : ids) {
    if (id == 0) break;
    Kxg_VerschiebeControl(list, offset, id);
  }
}

void Kxg_VerschiebeControlListe(utc_ControlList* list, const Point& offset, const std::uint16_t* ids) {
  for (const std::uint16_t* p = ids; p && *p; ++p) Kxg_VerschiebeControl(list, offset, *p);
}

void Kxg_PlatziereControl(utc_ControlList* list, std::uint16_t a, std::uint16_t b) {
  Window* wa = Ctl(list, a);
  Window* wb = Ctl(list, b);
  if (wa && wb) MoveTo(wa, wb->GetPosPixel());
}

void Kxg_GleicheZeile(utc_ControlList* list, std::uint16_t ref, std::uint16_t id) {
  Window* r = Ctl(list, ref);
  Window* w = Ctl(list, id);
  if (r && w) MoveTo(w, Point{w->GetPosPixel().x, r->GetPosPixel().y});
}

void Kxg_GleicheSpalte(utc_ControlList* list, std::uint16_t ref, std::uint16_t id) {
  Window* r = Ctl(list, ref);
  Window* w = Ctl(list, id);
  if (r && w) MoveTo(w, Point{r->GetPosPixel().x, w->GetPosPixel().y});
}

void Kxg_RechtsBuendig(utc_ControlList* list, std::uint16_t ref, std::uint16_t id) {
  Window* r = Ctl(list, ref);
  Window* w = Ctl(list, id);
  if (r && w)
    MoveTo(w, Point{r->GetPosPixel().x + r->GetSizePixel().width - w->GetSizePixel().width, w->GetPosPixel().y});
}

void Kxg_ZentriereIn(utc_ControlList* list, const Window* window, std::uint16_t id) {
  Window* w = Ctl(list, id);
  if (window && w)
    MoveTo(w, Point{(window->GetSizePixel().width - w->GetSizePixel().width) / 2, w->GetPosPixel().y});
}

#define KXG_EACH(name, single)                                                                      \
  void name(utc_ControlList* list, std::uint16_t ref, std::initializer_list<std::uint16_t> ids) { \
    for (std::uint16_t id : ids) {                                                                  \
      if (id == 0) break;                                                                           \
      single(list, ref, id);                                                                        \
    }                                                                                               \
  }
KXG_EACH(Kxg_GleicheZeileN, Kxg_GleicheZeile)
KXG_EACH(Kxg_GleicheSpalteN, Kxg_GleicheSpalte)
KXG_EACH(Kxg_RechtsBuendigN, Kxg_RechtsBuendig)
#undef KXG_EACH

void Kxg_ZentriereInN(utc_ControlList* list, const Window* window, std::initializer_list<std::uint16_t> ids) {
  for (std::uint16_t id : ids) {
    if (id == 0) break;
    Kxg_ZentriereIn(list, window, id);
  }
}

void Kxg_VerteileControls(utc_ControlList* list, std::uint16_t first, std::initializer_list<std::uint16_t> ids) {
  Window* w0 = Ctl(list, first);
  if (!w0) return;
  std::vector<Window*> order{w0};
  for (std::uint16_t id : ids) {
    if (id == 0) break;
    Window* w = Ctl(list, id);
    if (!w) continue;
    auto it = order.begin();
    while (it != order.end() && (*it)->GetPosPixel().x >= w->GetPosPixel().x) ++it;
    order.insert(it, w);
  }
  if (order.size() <= 2) return;
  const Point a = order.front()->GetPosPixel();
  const Point b = order.back()->GetPosPixel();
  const auto n = static_cast<std::int32_t>(order.size() - 1);
  const Point step{(b.x - a.x) / n, (b.y - a.y) / n};
  for (std::size_t k = 0; k < order.size(); ++k) {
    const auto kk = static_cast<std::int32_t>(k);
    MoveTo(order[k], Point{a.x + kk * step.x, a.y + kk * step.y});
  }
}

void Kxg_OrdneControlsAn(utc_ControlList* list, const Point& topLeft, const Point& offset) {
  for (utc_CtrlHook* e : AreaEntries(list))
    if (e->control->GetPosPixel().y >= topLeft.y) MoveBy(e->control, offset);
}

void Kxg_VerschiebeBereich(utc_ControlList* list, const Point& topLeft, const Point& offset, const Size& size) {
  for (utc_CtrlHook* e : AreaEntries(list)) {
    const Point p = e->control->GetPosPixel();
    if (p.x >= topLeft.x && p.x <= topLeft.x + size.width && p.y >= topLeft.y && p.y <= topLeft.y + size.height)
      MoveBy(e->control, offset);
  }
}

void Kxg_PflichtfelderSetzen(Kxg_Pflichtfelder* set, std::initializer_list<std::uint16_t> ids) {
  if (!set || !set->list) return;
  for (std::uint16_t id : ids) {
    if (id == 0) continue;
    Window* w = set->list->FindControl(id);
    if (!w || set->fields.GetPos(w) != LIST_ENTRY_NOTFOUND) continue;
    set->fields.Insert(w);
    set->list->SetFieldColors(4, id, 0);
  }
  if (set->fields.Count() == 0) set->list->SetFieldColors(1);
}

void Kxg_PflichtfelderLoeschen(Kxg_Pflichtfelder* set) {
  if (!set) return;
  set->fields.Clear();
  if (set->list) set->list->SetFieldColors(1);
}

std::uint16_t Kxg_PruefePflichtfelder(Kxg_Pflichtfelder* set) {
  if (!set || !set->list) return 0;
  for (std::uint32_t i = 0; i < set->fields.Count(); ++i) {
    auto* w = static_cast<Window*>(set->fields.GetObject(i));
    if (!w->GetText().IsEmpty()) continue;
    utc_String text;
    text.PrintfRes(4400, 139, w->GetHelpText().GetStr());
    (void)ui_ShowBox(nullptr, BoxKind::Error, BOX_OK, res_String(16403, 1), text.Std());
    auto* entry = set->list->FindEntryByWindow(w);
    return entry ? static_cast<std::uint16_t>(entry->id) : 0;
  }
  return 0;
}

// ---- the columns of a list's column-header bar ----------------------------------------

void kxg_InitLbSpalten(utc_SortButtonBar* bar, const Ut_AzSpaltenDef* defs) {
  if (!bar || !defs) return;
  std::vector<const Ut_AzSpaltenDef*> order;
  for (const Ut_AzSpaltenDef* d = defs; d->nId != 0; ++d) order.push_back(d);
  std::stable_sort(order.begin(), order.end(),
                   [](const Ut_AzSpaltenDef* a, const Ut_AzSpaltenDef* b) { return a->nPosition < b->nPosition; });
  for (const Ut_AzSpaltenDef* d : order) {
    auto* column = ut_New(new t_SortBarColumn, "kxglob11", __LINE__);
    column->id = static_cast<std::uint16_t>(d->nId);
    column->caption = String(res_String(d->nHeaderList, d->nHeaderItem));
    column->width = d->nBreite;
    column->up = d->cMarker != 0;
    column->shown = d->cSichtbar != 0;
    bar->AddColumn(column, -1);
  }
}

void kxg_LeseLbSpalten(utc_SortButtonBar* bar, Ut_AzSpaltenDef* defs) {
  if (!bar || !defs) return;
  for (Ut_AzSpaltenDef* d = defs; d->nId != 0; ++d) {
    std::uint16_t place = 1;
    for (t_SortBarColumn* c = bar->FirstColumn(); c; c = bar->NextColumn(), ++place) {
      if (c->id != static_cast<std::uint16_t>(d->nId)) continue;
      d->nBreite = c->width;
      d->cSichtbar = c->shown ? 1 : 0;
      d->cMarker = c->up ? 1 : 0;
      d->nPosition = place;
      break;
    }
  }
}
