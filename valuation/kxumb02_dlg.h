// The dialog of a booking from stock to sale: the sale data typed by the
// user, checked by c_KXUMB02 on OK and booked into the working copy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "valuation/kxumb02.h"

class Control;
class Edit;
class PushButton;

class c_KXUMB02_Dlg : public ModalDialog {
 public:
  // Execute: 0 booked, 2 cancelled.
  c_KXUMB02_Dlg(Window* parent, t_NdKVRRKAKT* work);
  ~c_KXUMB02_Dlg() override;

 private:
  std::int32_t OkHdl(Control*);
  std::int32_t CancelHdl(Control*);

  t_NdKVRRKAKT* m_pWork;
  std::map<std::uint16_t, std::unique_ptr<Edit>> m_aFelder;
  std::unique_ptr<PushButton> m_pOk, m_pCancel;
};
