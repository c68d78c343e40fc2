// The print choice of the vehicle data sheet: the sheet and/or the case's
// pictures, left through one of two output buttons (22: 0, 23: 37) or
// cancelled (2).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/ui_dialog.h"

class CheckBox;
class Control;
class PushButton;

// Which controls are enabled for the choices.
struct t_KxVin02Zustand {
  bool bilderWaehlbar;  // check box 41
  bool ausgabe22;       // sheet only
  bool ausgabe23;       // sheet or pictures
};
t_KxVin02Zustand Kx_Vin02Zustand(bool datenblatt, bool bilder, bool bilderVorhanden);

class c_KXVIN02 : public ModalDialog {
 public:
  c_KXVIN02(Window* parent, bool bilderVorhanden);
  ~c_KXVIN02() override;
  bool IsDatenblatt() const { return m_bDatenblatt; }
  bool IsBilder() const { return m_bBilder; }
  // Whether an output button is enabled now.
  bool IsAusgabeAktiv(std::uint16_t button) const;

 private:
  std::int32_t ClickHdl(Control* sender);

  bool m_bBilderVorhanden;
  bool m_bDatenblatt = false;
  bool m_bBilder = false;
  std::unique_ptr<CheckBox> m_pDatenblatt, m_pBilder;
  std::unique_ptr<PushButton> m_p22, m_p23, m_p24;
};
