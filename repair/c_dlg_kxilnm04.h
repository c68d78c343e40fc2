// The repair list's hint mask: a small modal dialog whose kind decides its
// controls and texts. Kind 2 lists the hints of the last calculation, one
// line per entry; kind 5 asks, when the case has no complete repair
// vehicle, whether the vehicle is to be specified by hand or the list made
// without a vehicle.
#pragma once

#include <cstdint>

#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Button;
class c_kxilnDATA;
struct t_NdKVRRKAKT;

class c_dlg_kxilnm04_HinweisMaske : public ModalDialog {
 public:
  enum : std::uint16_t { ID_LIST = 41, ID_TEXT = 45, ID_NOTE = 46, ID_OK = 30, ID_CANCEL = 31, ID_OTHER = 32 };
  enum : std::int32_t { KIND_HINTS = 2, KIND_NO_VEHICLE = 5 };

  // data: the repair list (not owned); tree: its case, for kind 5.
  c_dlg_kxilnm04_HinweisMaske(Window* parent, c_kxilnDATA* data, const t_NdKVRRKAKT* tree, std::int32_t kind);
  // 0 after OK, 2 after Cancel, 10 after the kind's other button.
  std::int16_t Execute();

  std::int32_t ButtonClick(Button* button);
  utc_ControlList& Controls() { return m_controls; }

 private:
  void BuildMask();

  c_kxilnDATA* m_data;
  const t_NdKVRRKAKT* m_tree;
  std::int32_t m_kind;
  utc_ControlList m_controls;
};
