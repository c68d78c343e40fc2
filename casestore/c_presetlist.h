// Values that a caller presets into a dialog's controls before the dialog
// runs: each bound to a control id and set by the control's kind (3 and 4
// text, 7 numeric field, 10 date field, 51 combo box) in one step.
#pragma once

#include <cstdint>

#include "platform/tools/tl_date.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

class utc_ControlList;

// Kind codes of the preset items (those of the dialog control lists).
constexpr std::int32_t PRESET_KIND_NUMBER = 7;  // numeric field
constexpr std::int32_t PRESET_KIND_DATE = 10;   // date field

struct c_PresetItem {
  std::uint16_t nId = 0;
  std::int32_t lKind = 0;
  String sText;
  Date dDate;
  double dNumber = 0;
};

class c_PresetList {
 public:
  c_PresetList() = default;
  ~c_PresetList() { Free(); }
  c_PresetList(const c_PresetList&) = delete;
  c_PresetList& operator=(const c_PresetList&) = delete;

  // Items that cannot be made (memory exhausted) are left out silently.
  void AddText(std::uint16_t id, const String& text, std::int32_t kind);
  void AddDate(std::uint16_t id, const Date& date);
  void AddDouble(std::uint16_t id, double number);
  // Sets every item's control; items without a control or of another kind
  // change nothing.
  void Apply(utc_ControlList* controls);
  // Deletes every item.
  void Free();
  std::uint32_t Count() const { return m_items.Count(); }

 private:
  void Add(c_PresetItem* item);
  List m_items{1024, 16, 16};
};
