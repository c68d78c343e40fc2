#include "valuation/kxumb01_dlg.h"

#include "casestore/kxg_fields.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkave.h"
#include "valuation/kxumb_maske.h"
#include "valuation/kxver01_listen.h"

namespace {
constexpr std::uint16_t DLG_KXUMB01 = 4330;
constexpr std::uint16_t ID_OK = 21;
constexpr std::uint16_t ID_CANCEL = 22;
constexpr std::uint16_t kFields[] = {KXUMB01_EK, KXUMB01_EINK, KXUMB01_DATUM_EK, KXUMB01_DATUM_HER, KXUMB01_GA,
                                     KXUMB01_HEREINA, KXUMB01_HU, KXUMB01_AU, KXUMB01_SITZE, KXUMB01_KENNZ,
                                     KXUMB01_FIN};
}  // namespace

c_KXUMB01_Dlg::c_KXUMB01_Dlg(Window* parent, t_NdKVRRKAKT* work)
    : ModalDialog(parent, ResId(DLG_KXUMB01)), m_aBuchung(work) {
  for (std::uint16_t id : kFields) m_aFelder[id] = std::make_unique<Edit>(this, ResId(id));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXUMB01_Dlg::OkHdl>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_KXUMB01_Dlg::CancelHdl>(this));
  const t_KVRRKAVE* ve = gz_Row<t_KVRRKAVE>(work->pHeads[GZ_KVRRKAVE]);
  if (ve != nullptr && ve->KAVE_KB_KUE_EIN_ind == 0) m_aFelder[KXUMB01_EINK]->SetText(String(ve->KAVE_KB_KUE_EIN));
  const c_KXUMBDAT_Data& d = m_aBuchung.Daten();
  if (d.GetAmtlKzVk().HasValue()) m_aFelder[KXUMB01_KENNZ]->SetText(d.GetAmtlKzVk().GetString());
  if (d.GetFzIdent().HasValue()) m_aFelder[KXUMB01_FIN]->SetText(d.GetFzIdent().GetString());
}

c_KXUMB01_Dlg::~c_KXUMB01_Dlg() = default;

bool c_KXUMB01_Dlg::Lese(t_KxPruefFehler* err) {
  c_KXUMBDAT_Data& d = m_aBuchung.Daten();
  const auto text = [&](std::uint16_t id) { return m_aFelder[id]->GetText(); };
  double amount = 0;
  if (!Kx_LeseBetrag(text(KXUMB01_EK), &amount)) return Kx_PruefFehler(err, KXUMB01_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM) == RC_OK;
  d.GetPreise().SetEk(amount);
  std::int16_t user = -1;
  const std::string kurz = text(KXUMB01_EINK).Std();
  if (!Kx_BenutzerZuKurz(kurz, &user)) return Kx_PruefFehler(err, KXUMB01_EINK, 4401, 14) == RC_OK;
  d.SetEink(user, String(kurz));
  Date date;
  if (!Kx_LeseDatum(text(KXUMB01_DATUM_EK), &date)) return Kx_PruefFehler(err, KXUMB01_DATUM_EK, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM) == RC_OK;
  d.SetDatumEk(date);
  if (!Kx_LeseDatum(text(KXUMB01_DATUM_HER), &date)) return Kx_PruefFehler(err, KXUMB01_DATUM_HER, KX_MSG_FELD_LISTE, KX_MSG_FELD_ITEM) == RC_OK;
  d.SetDatumHer(date);
  d.SetGaKuerzel(text(KXUMB01_GA));
  // The intake kind is typed by its name; its key comes from the list. A
  // blank field takes the kind "1" in the checks.
  c_KVRRRFHN_List* kinds = m_aListen.GetRfhnList();
  const String name = text(KXUMB01_HEREINA);
  if (!name.IsEmpty()) d.SetHereina(kinds->GetKey(name.GetStr()), name);
  m_aBuchung.SetHereina1Name(kinds->GetText("1"));
  if (Kx_LeseDatum(text(KXUMB01_HU), &date)) d.GetTermine().SetDatumHu(date);
  if (Kx_LeseDatum(text(KXUMB01_AU), &date)) d.GetTermine().SetDatumAu(date);
  if (Kx_LeseBetrag(text(KXUMB01_SITZE), &amount)) d.SetAnzSitz(static_cast<std::int16_t>(amount));
  return true;
}

std::int32_t c_KXUMB01_Dlg::OkHdl(Control*) {
  t_KxPruefFehler err;
  c_KxBoxFrage frage(this);
  if (!Lese(&err) || m_aBuchung.Kx_CheckMskInhalt(frage, &err) != RC_OK) {
    Kx_ZeigePruefFehler(this, err);
    if (auto it = m_aFelder.find(err.control); it != m_aFelder.end()) it->second->GrabFocus();
    return 1;
  }
  // The plate and the identification number ask the user about other
  // cases that carry them; a refusal keeps the dialog open on its field.
  Edit* kennz = m_aFelder[KXUMB01_KENNZ].get();
  const String plate(Kxg_StrTrim(kennz->GetText().Std()));
  if (m_aBuchung.Kx_CheckKennzeichen(this, plate, kennz->IsModified()) != RC_OK) {
    kennz->GrabFocus();
    return 1;
  }
  kennz->ClearModifyFlag();
  String fin = m_aFelder[KXUMB01_FIN]->GetText();
  const RC vin = m_aBuchung.Kx_CheckFahrgestellnummer(this, &fin);
  m_aFelder[KXUMB01_FIN]->SetText(fin);
  if (vin != RC_OK) {
    m_aFelder[KXUMB01_FIN]->GrabFocus();
    return 1;
  }
  EndDialog(static_cast<std::int16_t>(m_aBuchung.Kx_Buchen()));
  return 1;
}

std::int32_t c_KXUMB01_Dlg::CancelHdl(Control*) {
  EndDialog(RC_CANCEL);
  return 1;
}
