#include "valuation/kxumb02_dlg.h"

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_types.h"
#include "valuation/kxumb_maske.h"

namespace {
constexpr std::uint16_t DLG_KXUMB02 = 4332;
constexpr std::uint16_t ID_OK = 21;
constexpr std::uint16_t ID_CANCEL = 22;
constexpr std::uint16_t ID_KENNZEICHEN = 57;
constexpr std::uint16_t kFields[] = {KXUMB02_VK, KXUMB02_VERK, KXUMB02_DATUM_VK, KXUMB02_DATUM_AUS,
                                     KXUMB02_GA, KXUMB02_KAUFA, ID_KENNZEICHEN};
}  // namespace

c_KXUMB02_Dlg::c_KXUMB02_Dlg(Window* parent, t_NdKVRRKAKT* work)
    : ModalDialog(parent, ResId(DLG_KXUMB02)), m_pWork(work) {
  for (std::uint16_t id : kFields) m_aFelder[id] = std::make_unique<Edit>(this, ResId(id));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXUMB02_Dlg::OkHdl>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_KXUMB02_Dlg::CancelHdl>(this));
}

c_KXUMB02_Dlg::~c_KXUMB02_Dlg() = default;

std::int32_t c_KXUMB02_Dlg::OkHdl(Control*) {
  const auto text = [&](std::uint16_t id) { return m_aFelder[id]->GetText(); };
  t_KxVerkauf mask;
  mask.hasVk = Kx_LeseBetrag(text(KXUMB02_VK), &mask.vk);
  mask.hasDatumVk = Kx_LeseDatum(text(KXUMB02_DATUM_VK), &mask.datumVk);
  mask.hasDatumAus = Kx_LeseDatum(text(KXUMB02_DATUM_AUS), &mask.datumAus);
  mask.verkKurz = text(KXUMB02_VERK);
  if (!Kx_BenutzerZuKurz(mask.verkKurz.Std(), &mask.verk)) mask.verk = -1;
  mask.gaKuerzel = text(KXUMB02_GA);
  mask.kaufa = mask.kaufaBenn = text(KXUMB02_KAUFA);
  mask.amtlKzVk = text(ID_KENNZEICHEN);
  c_KXUMB02 booking(m_pWork, mask);
  c_KxBoxFrage frage(this);
  t_KxPruefFehler err;
  if (booking.Kx_CheckMskInhalt(frage, &err) != RC_OK) {
    Kx_ZeigePruefFehler(this, err);
    if (auto it = m_aFelder.find(err.control); it != m_aFelder.end()) it->second->GrabFocus();
    return 1;
  }
  booking.Kx_FillMaskeInAz();
  EndDialog(RC_OK);
  return 1;
}

std::int32_t c_KXUMB02_Dlg::CancelHdl(Control*) {
  EndDialog(RC_CANCEL);
  return 1;
}
