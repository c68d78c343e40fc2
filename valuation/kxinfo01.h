// The case information dialog: a read-only summary of how the case's
// valuation came about (basic value, mileage and first-registration
// corrections, corrected sale value, trade margin, purchase value, list new
// price, mileage of the valuation). It changes nothing in the case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "platform/ui/ui_dialog.h"
#include "toolkit/utc_list.h"

class Accelerator;
class Button;

// The valuation print of the case (print kind 20), made by the print layer.
using Kx_InfoDruckFn = RC (*)(Window* parent, t_NdKVRRKAKT* tree);
void Kx_SetInfoDruck(Kx_InfoDruckFn fn);

class c_DLG_KXINFO01 : public ModalDialog {
 public:
  enum : std::uint16_t {
    ID_OK = 21, ID_DRUCK = 24, ID_GRUNDWERT = 42, ID_SERIE = 46, ID_KM_PROZENT = 50, ID_KM_BETRAG = 52,
    ID_EZ_PROZENT = 55, ID_EZ_BETRAG = 57, ID_KM_PROZENT_B = 60, ID_KM_BETRAG_B = 62, ID_EZ_PROZENT_B = 65,
    ID_EZ_BETRAG_B = 67, ID_KORRIGIERT = 71, ID_VK = 74, ID_SPANNE = 77, ID_EK = 80, ID_LNP = 84,
    ID_LNP_PROZENT = 87, ID_EWE = 91, ID_BEZUG_KM = 98, ID_BEZUG_EINHEIT = 99,
  };
  // Shows the case tree (not owned); the flag switches the basic value's label.
  c_DLG_KXINFO01(Window* parent, t_NdKVRRKAKT* tree, bool altLabel);
  ~c_DLG_KXINFO01() override;
  // Builds, fills and runs the dialog: 0 after OK.
  std::int16_t Execute();
  Window* Feld(std::uint16_t id) const { return m_controls.FindControl(id); }

 private:
  void Kx_CreateMaske();
  void Kx_FillAzInMaske();
  void Zeige(bool show, std::initializer_list<std::uint16_t> ids);
  void Betrag(std::uint16_t id, double value);
  void Prozent(std::uint16_t id, double value);
  std::int32_t ClickHdl(Button* button);
  std::int32_t AccelHdl(Accelerator* accel);

  t_NdKVRRKAKT* m_pTree;
  bool m_bAltLabel;
  utc_ControlList m_controls;
  std::unique_ptr<Accelerator> m_pAccel;
};
