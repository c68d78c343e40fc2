// The dialog of a booking into stock: the purchase data typed by the user,
// checked by c_KXUMB01 on OK and booked into the working copy it was given.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "valuation/kxumb01.h"
#include "valuation/kxumbdat_service.h"

class Control;
class Edit;
class PushButton;

class c_KXUMB01_Dlg : public ModalDialog {
 public:
  // Works on the working copy (not owned). Execute: 0 booked, 2 cancelled,
  // or the booking's result.
  c_KXUMB01_Dlg(Window* parent, t_NdKVRRKAKT* work);
  ~c_KXUMB01_Dlg() override;

 private:
  std::int32_t OkHdl(Control*);
  std::int32_t CancelHdl(Control*);
  // The mask into the record; false with *err when a field does not parse.
  bool Lese(t_KxPruefFehler* err);

  c_KXUMB01 m_aBuchung;
  c_KXUMBDAT_MasterDataService m_aListen;
  std::map<std::uint16_t, std::unique_ptr<Edit>> m_aFelder;
  std::unique_ptr<PushButton> m_pOk, m_pCancel;
};
