#include "casestore/c_presetlist.h"

#include <new>

#include "base/ut_trace.h"
#include "toolkit/utc_comb.h"
#include "toolkit/utc_date.h"
#include "toolkit/utc_list.h"
#include "toolkit/utc_num.h"

void c_PresetList::Add(c_PresetItem* item) {
  if (!item) return;
  ut_AddNewBlock(item, __FILE__, __LINE__);
  m_items.Insert(item);
}

void c_PresetList::AddText(std::uint16_t id, const String& text, std::int32_t kind) {
  auto* item = new (std::nothrow) c_PresetItem;
  if (item) {
    item->nId = id;
    item->lKind = kind;
    item->sText = text;
  }
  Add(item);
}

void c_PresetList::AddDate(std::uint16_t id, const Date& date) {
  auto* item = new (std::nothrow) c_PresetItem;
  if (item) {
    item->nId = id;
    item->lKind = PRESET_KIND_DATE;
    item->dDate = date;
  }
  Add(item);
}

void c_PresetList::AddDouble(std::uint16_t id, double number) {
  auto* item = new (std::nothrow) c_PresetItem;
  if (item) {
    item->nId = id;
    item->lKind = PRESET_KIND_NUMBER;
    item->dNumber = number;
  }
  Add(item);
}

void c_PresetList::Apply(utc_ControlList* controls) {
  if (!controls) return;
  for (std::uint32_t i = 0; i < m_items.Count(); ++i) {
    const auto* item = static_cast<const c_PresetItem*>(m_items.GetObject(i));
    Window* w = controls->FindControl(item->nId);
    if (!w) continue;
    switch (item->lKind) {
      case 3:
      case 4: w->SetText(item->sText); break;
      case PRESET_KIND_NUMBER:
        if (auto* f = dynamic_cast<utc_NumericField*>(w)) f->SetValue(item->dNumber);
        break;
      case PRESET_KIND_DATE:
        if (auto* f = dynamic_cast<utc_DateField*>(w)) f->SetDate(item->dDate);
        break;
      case KIND_COMBOBOX:
        if (auto* c = dynamic_cast<utc_ComboBox*>(w)) c->SetTextAndSelect(item->sText);
        break;
      default: break;
    }
  }
}

void c_PresetList::Free() {
  while (m_items.Count() > 0) {
    auto* item = static_cast<c_PresetItem*>(m_items.Remove(0u));
    ut_RemoveNewBlock(item);
    delete item;
  }
}
