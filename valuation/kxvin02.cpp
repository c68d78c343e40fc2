#include "valuation/kxvin02.h"

#include "base/ut_rc.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_types.h"

namespace {
constexpr std::uint16_t DLG_KXVIN02 = 4811;
constexpr std::uint16_t ID_DATENBLATT = 40;
constexpr std::uint16_t ID_BILDER = 41;
constexpr std::uint16_t ID_AUSGABE_1 = 22;
constexpr std::uint16_t ID_AUSGABE_2 = 23;
constexpr std::uint16_t ID_ABBRUCH = 24;
}  // namespace

t_KxVin02Zustand Kx_Vin02Zustand(bool datenblatt, bool bilder, bool bilderVorhanden) {
  return {bilderVorhanden, datenblatt && !bilder, datenblatt || bilder};
}

c_KXVIN02::c_KXVIN02(Window* parent, bool bilderVorhanden)
    : ModalDialog(parent, ResId(DLG_KXVIN02)), m_bBilderVorhanden(bilderVorhanden) {
  m_pDatenblatt = std::make_unique<CheckBox>(this, ResId(ID_DATENBLATT));
  m_pBilder = std::make_unique<CheckBox>(this, ResId(ID_BILDER));
  m_p24 = std::make_unique<PushButton>(this, ResId(ID_ABBRUCH));
  m_p23 = std::make_unique<PushButton>(this, ResId(ID_AUSGABE_2));
  m_p22 = std::make_unique<PushButton>(this, ResId(ID_AUSGABE_1));
  for (Button* b : {static_cast<Button*>(m_pDatenblatt.get()), static_cast<Button*>(m_pBilder.get()),
                    static_cast<Button*>(m_p22.get()), static_cast<Button*>(m_p23.get()),
                    static_cast<Button*>(m_p24.get())}) {
    b->SetClickHdl(tl_MakeLink<&c_KXVIN02::ClickHdl>(this));
  }
  m_pDatenblatt->Check(true);
  m_pBilder->Check(bilderVorhanden);
  (void)ClickHdl(nullptr);
}

c_KXVIN02::~c_KXVIN02() = default;

bool c_KXVIN02::IsAusgabeAktiv(std::uint16_t button) const {
  return button == ID_AUSGABE_1 ? m_p22->IsEnabled() : m_p23->IsEnabled();
}

std::int32_t c_KXVIN02::ClickHdl(Control* sender) {
  m_bBilder = m_pBilder->IsChecked();
  m_bDatenblatt = m_pDatenblatt->IsChecked();
  if (sender == m_p22.get()) EndDialog(RC_OK);
  else if (sender == m_p23.get()) EndDialog(37);
  else if (sender == m_p24.get()) EndDialog(RC_CANCEL);
  const t_KxVin02Zustand z = Kx_Vin02Zustand(m_bDatenblatt, m_bBilder, m_bBilderVorhanden);
  m_pBilder->Enable(z.bilderWaehlbar);
  m_p22->Enable(z.ausgabe22);
  m_p23->Enable(z.ausgabe23);
  return 1;
}
