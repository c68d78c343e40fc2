// The value-factor dialog's mask: field checks, moving cost entries between
// the lists, the cost-entry mask, the ranges, the totals with the margin
// warning, and the repair lines of the repair card.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/ut_parsenumber.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "platform/tools/resstr.h"
#include "tables/kvrrkakt.h"
#include "tables/kvrrkawf.h"
#include "toolkit/utc_num.h"
#include "valuation/c_kxwbf01.h"

namespace {

constexpr std::uint16_t kTexte = 4492;

// The numeric fields: decimals and allowed range.
struct t_Zahlfeld {
  std::uint16_t id;
  std::uint16_t decimals;
  double min;
  double max;
};
constexpr t_Zahlfeld kZahlfelder[] = {
    {WBF_NUM_STANDTAGE, 0, 0, 9999},
    {WBF_NUM_INS_PROZENT, 0, 0, 100},
    {WBF_NUM_GARANTIE, 2, 0, 999999999.99},
    {WBF_NUM_INS_SCHAETZ, 2, 0, 999999999.99},
    {WBF_NUM_INS_SUMME, 2, -999999999.99, 999999999.99},
    {WBF_NUM_FIX, 2, -999999999.99, 999999999.99},
    {WBF_NUM_PROZENT, 2, -999.99, 999.99},
    {WBF_NUM_MINIMUM, 2, 0, 999999999.99},
    {WBF_NUM_MAXIMUM, 2, 0, 999999999.99},
};

const t_Zahlfeld* Zahlfeld(std::uint16_t id) {
  for (const t_Zahlfeld& f : kZahlfelder)
    if (f.id == id) return &f;
  return nullptr;
}

bool IstLeer(const String& text) {
  const std::string s = text.Std();
  return s.find_first_not_of(' ') == std::string::npos;
}

// The repair grid's amount columns take at most nine characters.
constexpr double kGrenzeBetrag = 999999999;

}  // namespace

// ---- numbers in the mask ------------------------------------------------------------------

bool c_KXWBF01::Wert(std::uint16_t id, double* value) const {
  const t_Zahlfeld* f = Zahlfeld(id);
  const String text = Maske.Text(id);
  double v = 0;
  if (f == nullptr || IstLeer(text) || !ut_ParseNumber(text, utc_FieldLocale(), f->decimals, &v)) return false;
  if (v < f->min || v > f->max) return false;
  *value = v;
  return true;
}

double c_KXWBF01::WertOderNull(std::uint16_t id) const {
  double v = 0;
  return Wert(id, &v) ? v : 0;
}

void c_KXWBF01::SetzeZahl(std::uint16_t id, double value) {
  const t_Zahlfeld* f = Zahlfeld(id);
  Maske.SetText(id, utc_String(value, static_cast<std::int8_t>(f ? f->decimals : 0), nullptr, false, 0));
}

std::string c_KXWBF01::Betrag(double value, bool withThousands) const {
  return utc_String(value, static_cast<std::int8_t>(m_nNachkommastellen), nullptr, withThousands, 0).Std();
}

void c_KXWBF01::SetzeBetrag(std::uint16_t id, double value, bool withThousands) {
  Maske.SetText(id, String(Betrag(value, withThousands)));
}

// ---- field check -----------------------------------------------------------------------------

std::uint16_t c_KXWBF01::CheckFields(bool messages) {
  std::uint16_t result = 0;
  auto test = [&](std::uint16_t id, bool evenEmpty) {
    if (result != 0 || (!evenEmpty && IstLeer(Maske.Text(id)))) return;
    double v = 0;
    if (Wert(id, &v)) return;
    if (messages) {
      const t_Zahlfeld* f = Zahlfeld(id);
      utc_String text;
      (void)text.PrintfRes(19400, 11, Betrag(f->min, false).c_str(), Betrag(f->max, false).c_str());
      m_sStatus = text.Std();
      m_bPruefungGestartet = false;
      m_bPruefungErfolgt = true;
      Maske.SetFocus(id);
    }
    result = id;
  };
  test(WBF_NUM_STANDTAGE, false);
  if (m_nKarte == WBF_KARTE_INSTAND) {
    test(WBF_NUM_INS_PROZENT, true);
    if (Maske.IsVisible(WBF_NUM_GARANTIE)) test(WBF_NUM_GARANTIE, true);
    test(WBF_NUM_INS_SCHAETZ, true);
    test(WBF_NUM_INS_SUMME, false);
  }
  if (Maske.IsEnabled(WBF_CO_ZEITRAUM)) {
    if (IstLeer(Maske.Text(WBF_NUM_FIX)) && Maske.IsEnabled(WBF_NUM_FIX)) SetzeZahl(WBF_NUM_FIX, 0);
    if (IstLeer(Maske.Text(WBF_NUM_PROZENT)) && Maske.IsEnabled(WBF_NUM_PROZENT)) SetzeZahl(WBF_NUM_PROZENT, 0);
    for (std::uint16_t id : {WBF_NUM_FIX, WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM}) test(id, false);
  }
  double lo = 0, hi = 0;
  if (Wert(WBF_NUM_MINIMUM, &lo) && Wert(WBF_NUM_MAXIMUM, &hi) && hi < lo) {
    if (messages) Meldung(kTexte, 20, WBF_NUM_MINIMUM);
    result = WBF_NUM_MINIMUM;
  }
  return result;
}

// ---- clicks and focus --------------------------------------------------------------------------

void c_KXWBF01::CommonClickHdl(std::uint16_t id) {
  switch (id) {
    case WBF_LB_EINMAL_FREI: case WBF_LB_EINMAL_GEW: case WBF_LB_LAUFEND_FREI: case WBF_LB_LAUFEND_GEW:
    case WBF_PB_EINMAL_HIN: case WBF_PB_EINMAL_ZURUECK: case WBF_PB_LAUFEND_HIN: case WBF_PB_LAUFEND_ZURUECK:
      if (!IstWbfGesperrt()) HandleListBoxMove(id);
      break;
    case WBF_RB_FIX: case WBF_RB_PROZENT: HandleClickRadioButtonKosten(id); break;
    case WBF_RB_BEREICH0: case WBF_RB_BEREICH1: HandleClickRadioButtonBereich(id); break;
    case WBF_RB_INS_SCHAETZ: case WBF_RB_INS_EINZELN: HandleClickRadioButtonInstand(id); break;
    case WBF_CB_WARNUNG: AktualisiereWerte(); break;
    case WBF_CB_INST_HS: m_bGeaendert = true; break;
    case WBF_PB_POS_NEU:
      if (CheckFields(false) == 0) m_bGeaendert = true;
      break;
    case WBF_PB_ZWISCHEN: HandleClickZwischenspeichern(); break;
    case WBF_PB_OK: HandleClickSchliessen(); break;
    case WBF_PB_ABBRECHEN: HandleClickAbbrechen(); break;
    default: break;
  }
}

bool c_KXWBF01::IstMaskenFeld(std::uint16_t id) {
  return id == WBF_RB_FIX || id == WBF_NUM_FIX || id == WBF_RB_PROZENT || id == WBF_NUM_PROZENT ||
         id == WBF_NUM_MINIMUM || id == WBF_NUM_MAXIMUM || id == WBF_CO_ZEITRAUM;
}

void c_KXWBF01::HandleGetFocus(std::uint16_t neu, std::uint16_t alt) {
  Maske.SetFocus(neu);
  if (!m_bPruefungGestartet) {
    m_bPruefungGestartet = true;
  } else if (CheckFields(true) == 0) {
    if (IstMaskenFeld(alt)) {
      DatenSpeichern(m_AktKzFktArt, m_AktLnr);
      if (IstMaskenFeld(neu)) AktualisiereGesamtwert();
      AktualisiereWerte();
    }
    if (alt == WBF_NUM_STANDTAGE) {
      if (m_bFeld95Geaendert) {
        const bool range1 = Maske.IsChecked(WBF_RB_BEREICH1);
        const bool empty = IstLeer(Maske.Text(WBF_NUM_STANDTAGE));
        (range1 ? m_bStandtageVerManuell : m_bStandtageBewManuell) = !empty;
        if (empty) SetzeZahl(WBF_NUM_STANDTAGE, m_Calc.GetStandtage());
        (range1 ? m_StandtageVer : m_StandtageBew) = static_cast<std::int16_t>(WertOderNull(WBF_NUM_STANDTAGE));
        m_bFeld95Geaendert = false;
      }
      AktualisiereWerte();
    }
    if (!IstMaskenFeld(neu)) {
      const bool list = neu == WBF_LB_EINMAL_FREI || neu == WBF_LB_EINMAL_GEW || neu == WBF_LB_LAUFEND_FREI ||
                        neu == WBF_LB_LAUFEND_GEW;
      if (!list) UntereMaskeReset();
      else if (m_bListeNeuLesen) LeseListBoxEintrag(neu);
    }
  }
  m_bListeNeuLesen = false;
  if (alt == WBF_GRID_INS && neu != WBF_GRID_INS) Maske.Enable(WBF_PB_POS_LOESCHEN, neu == WBF_PB_POS_LOESCHEN);
  if (neu == WBF_GRID_INS && alt != WBF_GRID_INS && CheckFields(false) == 0) Maske.Enable(WBF_PB_POS_LOESCHEN, true);
  if (alt == WBF_NUM_INS_SCHAETZ && m_bFeld62Geaendert) {
    double v = 0;
    if (Wert(WBF_NUM_INS_SCHAETZ, &v)) m_bInsWertManuell = true;
    m_bFeld62Geaendert = false;
  }
  if (alt == WBF_NUM_INS_SUMME && m_bFeld64Geaendert) {
    if (!IstLeer(Maske.Text(WBF_NUM_INS_SUMME))) {
      double v = 0;
      if (Wert(WBF_NUM_INS_SUMME, &v)) m_bInsSummeManuell = true;
    } else {
      m_bInsSummeManuell = false;
      SetzeBetrag(WBF_NUM_INS_SUMME, Kxg_RundeBetragAktWaehrung(BerechneInstandsetzung(), 0), false);
    }
    m_bFeld64Geaendert = false;
  }
  if (!m_bPruefungErfolgt) m_sStatus.clear();
  m_bPruefungErfolgt = false;
}

void c_KXWBF01::HandleModify(std::uint16_t id) {
  if (id == WBF_NUM_STANDTAGE) m_bFeld95Geaendert = true;
  if (id == WBF_NUM_INS_SCHAETZ) m_bFeld62Geaendert = true;
  if (id == WBF_NUM_INS_SUMME) m_bFeld64Geaendert = true;
  m_bGeaendert = true;
}

void c_KXWBF01::HandleCloseUpZeitraum() { m_bGeaendert = true; }

bool c_KXWBF01::HandleQueryChangeCard() const {
  return const_cast<c_KXWBF01*>(this)->CheckFields(false) == 0;
}

void c_KXWBF01::HandleChangeCard(std::uint16_t card) {
  m_nKarte = card;
  std::vector<String> periods;
  void* key = nullptr;
  char* text = nullptr;
  void* extra = nullptr;
  for (bool first = true; m_ListeMXBI.GetNext(&key, &text, &extra, first); first = false) {
    const bool once = *static_cast<const signed char*>(extra) == 0;
    if (once == (card == WBF_KARTE_EINMAL)) periods.push_back(c_KeyVoid_Text::Trimmed(text));
  }
  const String current = Maske.Text(WBF_CO_ZEITRAUM);
  Maske.SetEntries(WBF_CO_ZEITRAUM, std::move(periods), -1);
  Maske.SelectText(WBF_CO_ZEITRAUM, current);
  if (card == WBF_KARTE_INSTAND) {
    Kx_DisableEnableGroupOfControls(1);
    Kx_DisableEnableGroupOfControls(2);
    Kx_DisableEnableGroupOfControls(4);
  } else {
    Kx_DisableEnableGroupOfControls(10);
    if (IstWbfGesperrt()) Maske.Enable(WBF_NUM_STANDTAGE, false);
    Kx_DisableEnableGroupOfControls(11);
    if (!m_bBereichGesperrt) Kx_DisableEnableGroupOfControls(12);
  }
}

// ---- moving entries and the cost-entry mask --------------------------------------------------

void c_KXWBF01::HandleListBoxMove(std::uint16_t id) {
  if (CheckFields(false) != 0) return;
  std::uint16_t list = 0;
  std::int8_t kind = 0;
  switch (id) {
    case WBF_LB_EINMAL_FREI: case WBF_PB_EINMAL_HIN: list = WBF_LB_EINMAL_FREI; kind = 1; break;
    case WBF_LB_EINMAL_GEW: case WBF_PB_EINMAL_ZURUECK: list = WBF_LB_EINMAL_GEW; kind = 1; break;
    case WBF_LB_LAUFEND_FREI: case WBF_PB_LAUFEND_HIN: list = WBF_LB_LAUFEND_FREI; kind = 0; break;
    case WBF_LB_LAUFEND_GEW: case WBF_PB_LAUFEND_ZURUECK: list = WBF_LB_LAUFEND_GEW; kind = 0; break;
    default: return;
  }
  const std::vector<String>& entries = Maske.Entries(list);
  const std::int32_t pos = Maske.Selected(list);
  if (pos < 0 || pos >= static_cast<std::int32_t>(entries.size())) return;
  m_bGeaendert = true;
  const std::string name = entries[pos].Std();
  std::string neighbour;
  if (entries.size() >= 2)
    neighbour = (pos + 1 == static_cast<std::int32_t>(entries.size()) ? entries[pos - 1] : entries[pos + 1]).Std();
  if (list == WBF_LB_EINMAL_FREI || list == WBF_LB_LAUFEND_FREI) {
    const auto f = std::find_if(m_ListeKosten.begin(), m_ListeKosten.end(),
                                [&](const t_WbfKosten& k) { return k.KzFktArt == kind && k.Benn == name; });
    if (f != m_ListeKosten.end())
      m_ListeKostenIntern.push_back(KopiereKostenfunktion(*f, GetFaktorGruppe(), FreieNummer(kind, true)));
  } else {
    const auto e = std::find_if(m_ListeKostenIntern.begin(), m_ListeKostenIntern.end(), [&](const t_WbfKostenIntern& k) {
      return k.KzFktArt == kind && k.FktGrp == GetFaktorGruppe() && k.Benn == name;
    });
    if (e != m_ListeKostenIntern.end()) m_ListeKostenIntern.erase(e);
  }
  const bool fromLeft = list == WBF_LB_EINMAL_FREI || list == WBF_LB_LAUFEND_FREI;
  Liste_Intern_Display(kind == 1 ? 80 : 81, fromLeft ? neighbour : "", fromLeft ? "" : neighbour);
}

void c_KXWBF01::HandleSelectListBox(std::uint16_t id) {
  LeseListBoxEintrag(id);
}

void c_KXWBF01::LeseListBoxEintrag(std::uint16_t id) {
  const std::int32_t pos = Maske.Selected(id);
  const std::vector<String>& entries = Maske.Entries(id);
  const std::string text = pos >= 0 && pos < static_cast<std::int32_t>(entries.size()) ? entries[pos].Std() : "";
  switch (id) {
    case WBF_LB_EINMAL_FREI: DatenLesen(true, 1, text); break;
    case WBF_LB_EINMAL_GEW: DatenLesen(false, 1, text); break;
    case WBF_LB_LAUFEND_FREI: DatenLesen(true, 0, text); break;
    case WBF_LB_LAUFEND_GEW: DatenLesen(false, 0, text); break;
    default: break;
  }
}

void c_KXWBF01::DatenLesen(bool available, std::int8_t kind, const std::string& name) {
  const t_WbfKosten* f = nullptr;
  const t_WbfKostenIntern* e = nullptr;
  if (available) {
    for (const t_WbfKosten& k : m_ListeKosten)
      if (f == nullptr && k.KzFktArt == kind && k.Benn == name) f = &k;
  } else {
    for (const t_WbfKostenIntern& k : m_ListeKostenIntern)
      if (e == nullptr && k.KzFktArt == kind && k.FktGrp == GetFaktorGruppe() && k.Benn == name) e = &k;
  }
  if (f == nullptr && e == nullptr) {
    UntereMaskeReset();
    return;
  }
  const std::uint8_t ber = f ? f->KzFktBer : e->KzFktBer;
  const std::uint8_t interv = f ? f->LnrInterv : e->LnrInterv;
  const t_WbfWert values[] = {f ? f->WertFix : e->WertFix, f ? f->WertPr : e->WertPr, f ? f->WertPrMi : e->WertPrMi,
                              f ? f->WertPrMa : e->WertPrMa};
  Maske.SetText(WBF_GB_MASKE, String(name));
  Maske.Check(WBF_RB_FIX, ber == 1);
  Maske.Check(WBF_RB_PROZENT, ber != 1);
  Maske.SelectText(WBF_CO_ZEITRAUM, String(ZeitraumText(interv)));
  const std::uint16_t ids[] = {WBF_NUM_FIX, WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM};
  for (int i = 0; i < 4; ++i) {
    if (values[i].da) SetzeZahl(ids[i], values[i].wert);
    else Maske.SetText(ids[i], String());
  }
  const bool editable = e != nullptr && e->KzAe != 1 && Kxg_CheckRecht(8009, false, nullptr) &&
                        (Kxg_GetModus() != 2 ||
                         (m_pAz && m_pAz->pData && (m_pAz->pData->KAKT_ERF[0] == 'm' || m_pAz->pData->KAKT_ERF[0] == 'M')));
  if (editable) {
    m_AktKzFktArt = e->KzFktArt;
    m_AktLnr = e->Lnr;
    Maske.Enable({WBF_RB_FIX, WBF_RB_PROZENT, WBF_CO_ZEITRAUM, std::uint16_t{135}}, true);
    Kx_DisableEnableGroupOfControls(ber == 1 ? 8 : 9);
  } else {
    Kx_DisableEnableGroupOfControls(6);
  }
  Kx_DisableEnableGroupOfControls(13);
  AktualisiereGesamtwert();
}

void c_KXWBF01::UntereMaskeReset() {
  Kx_DisableEnableGroupOfControls(6);
  Kx_DisableEnableGroupOfControls(7);
  Maske.SetText(WBF_GB_MASKE, String());
  Maske.SetText(WBF_FT_KOSTEN, String("---"));
  Maske.SetText(WBF_CO_ZEITRAUM, String());
  for (std::uint16_t id : {WBF_NUM_FIX, WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM}) Maske.SetText(id, String());
  Maske.Check(WBF_RB_FIX, false);
  Maske.Check(WBF_RB_PROZENT, false);
}

void c_KXWBF01::DatenSpeichern(std::int8_t kind, std::int16_t lnr) {
  for (t_WbfKostenIntern& e : m_ListeKostenIntern) {
    if (e.KzFktArt != kind || e.Lnr != lnr || e.FktGrp != GetFaktorGruppe()) continue;
    e.KzFktBer = Maske.IsChecked(WBF_RB_FIX) ? 1 : 0;
    e.LnrInterv = Zeitraum();
    t_WbfWert* values[] = {&e.WertFix, &e.WertPr, &e.WertPrMi, &e.WertPrMa};
    const std::uint16_t ids[] = {WBF_NUM_FIX, WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM};
    for (int i = 0; i < 4; ++i) {
      double v = 0;
      values[i]->da = Wert(ids[i], &v);
      values[i]->wert = values[i]->da ? v : 0;
    }
    return;
  }
}

void c_KXWBF01::HandleClickRadioButtonKosten(std::uint16_t id) {
  const std::uint16_t other = id == WBF_RB_FIX ? WBF_RB_PROZENT : WBF_RB_FIX;
  if (CheckFields(false) != 0) {
    if (Maske.IsChecked(other)) Maske.Check(id, false);
    return;
  }
  if (!Maske.IsChecked(other)) {
    Maske.Check(id, true);
    return;
  }
  Maske.Check(other, false);
  Maske.Check(id, true);
  if (id == WBF_RB_FIX) {
    Kx_DisableEnableGroupOfControls(8);
    for (std::uint16_t f : {WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM}) Maske.SetText(f, String());
    SetzeZahl(WBF_NUM_FIX, 0);
  } else {
    Kx_DisableEnableGroupOfControls(9);
    Maske.SetText(WBF_NUM_FIX, String());
    SetzeZahl(WBF_NUM_PROZENT, 0);
  }
  DatenSpeichern(m_AktKzFktArt, m_AktLnr);
  AktualisiereWerte();
  AktualisiereGesamtwert();
  m_bGeaendert = true;
}

void c_KXWBF01::HandleClickRadioButtonBereich(std::uint16_t id) {
  const std::uint16_t other = id == WBF_RB_BEREICH0 ? WBF_RB_BEREICH1 : WBF_RB_BEREICH0;
  if (CheckFields(false) != 0 || m_bBereichGesperrt) {
    if (Maske.IsChecked(other)) Maske.Check(id, false);
    return;
  }
  const auto sel = [this](std::uint16_t list) {
    const std::int32_t pos = Maske.Selected(list);
    return pos >= 0 ? Maske.Entries(list)[pos].Std() : std::string();
  };
  const std::string s32 = sel(32), s33 = sel(33), s42 = sel(42), s43 = sel(43);
  const std::int16_t shown = static_cast<std::int16_t>(WertOderNull(WBF_NUM_STANDTAGE));
  if (id == WBF_RB_BEREICH0) {
    SetFaktorGruppe(0);
    if (Maske.IsChecked(WBF_RB_BEREICH1)) {
      Maske.Check(WBF_RB_BEREICH1, false);
      m_StandtageVer = shown;
      SetzeZahl(WBF_NUM_STANDTAGE, m_StandtageBew);
    }
  } else {
    SetFaktorGruppe(1);
    if (Maske.IsChecked(WBF_RB_BEREICH0)) {
      Maske.Check(WBF_RB_BEREICH0, false);
      m_StandtageBew = shown;
      SetzeZahl(WBF_NUM_STANDTAGE, m_StandtageVer);
    }
  }
  Maske.Check(id, true);
  (void)ListenLesen(m_FzaMa2, m_Tokl, m_Fkl);
  Liste_Intern_Display(80, s32, s33);
  Liste_Intern_Display(81, s42, s43);
}

void c_KXWBF01::HandleClickRadioButtonInstand(std::uint16_t id) {
  const std::uint16_t other = id == WBF_RB_INS_SCHAETZ ? WBF_RB_INS_EINZELN : WBF_RB_INS_SCHAETZ;
  if (CheckFields(false) != 0) {
    if (Maske.IsChecked(other)) Maske.Check(id, false);
    return;
  }
  if (Maske.IsChecked(other)) {
    Maske.Check(other, false);
    m_bGeaendert = true;
  }
  Maske.Check(id, true);
}

// ---- periods, costs, totals ------------------------------------------------------------------

std::uint8_t c_KXWBF01::Zeitraum() const {
  const std::string text = Maske.Text(WBF_CO_ZEITRAUM).Std();
  auto* list = const_cast<c_kxgKVRRMXBI_List*>(&m_ListeMXBI);
  void* key = nullptr;
  char* name = nullptr;
  void* extra = nullptr;
  for (bool first = true; list->GetNext(&key, &name, &extra, first); first = false)
    if (!text.empty() && c_KeyVoid_Text::Trimmed(name).Std() == text) return *static_cast<std::uint8_t*>(key);
  return 99;
}

std::string c_KXWBF01::ZeitraumText(std::uint8_t wanted) const {
  auto* list = const_cast<c_kxgKVRRMXBI_List*>(&m_ListeMXBI);
  void* key = nullptr;
  char* name = nullptr;
  void* extra = nullptr;
  for (bool first = true; list->GetNext(&key, &name, &extra, first); first = false)
    if (*static_cast<std::uint8_t*>(key) == wanted) return c_KeyVoid_Text::Trimmed(name).Std();
  return "";
}

t_KVRRKAWF c_KXWBF01::ZeileAusMaske() const {
  t_WbfKostenIntern e;
  e.KzFktBer = Maske.IsChecked(WBF_RB_FIX) ? 1 : 0;
  e.LnrInterv = Zeitraum();
  t_WbfWert* values[] = {&e.WertFix, &e.WertPr, &e.WertPrMi, &e.WertPrMa};
  const std::uint16_t ids[] = {WBF_NUM_FIX, WBF_NUM_PROZENT, WBF_NUM_MINIMUM, WBF_NUM_MAXIMUM};
  for (int i = 0; i < 4; ++i) values[i]->da = Wert(ids[i], &values[i]->wert);
  return ZeileAusEintrag(e);
}

void c_KXWBF01::AktualisiereGesamtwert() {
  const double cost = m_Calc.WertFaktor(ZeileAusMaske(), m_dVK, static_cast<int>(WertOderNull(WBF_NUM_STANDTAGE)));
  SetzeBetrag(WBF_FT_KOSTEN, Kxg_RundeBetragAktWaehrung(cost, 0), true);
}

double c_KXWBF01::BerechneKostenIntern(std::int8_t kind, std::int32_t days) const {
  double sum = 0;
  for (const t_WbfKostenIntern& e : m_ListeKostenIntern)
    if (e.KzFktArt == kind && e.FktGrp == GetFaktorGruppe()) sum += m_Calc.WertFaktor(ZeileAusEintrag(e), m_dVK, days);
  return sum;
}

void c_KXWBF01::AktualisiereWerte() {
  const double once = BerechneKostenIntern(1, 0);
  const double month = BerechneKostenIntern(0, 30);
  const double days = BerechneKostenIntern(0, static_cast<std::int32_t>(WertOderNull(WBF_NUM_STANDTAGE)));
  SetzeBetrag(WBF_FT_SUMME_EINMAL, Kxg_RundeBetragAktWaehrung(once, 0), true);
  SetzeBetrag(WBF_FT_SUMME_MONAT, Kxg_RundeBetragAktWaehrung(month, 0), true);
  SetzeBetrag(WBF_FT_SUMME_TAGE, Kxg_RundeBetragAktWaehrung(days, 0), true);
  SetzeBetrag(WBF_FT_SUMME, Kxg_RundeBetragAktWaehrung(once + days, 0), true);
  const bool warn = once + days > m_dMaxHandelsspanne && Maske.IsChecked(WBF_CB_WARNUNG);
  if (warn) SetzeBetrag(WBF_FT_WARNUNG_HS, Kxg_RundeBetragAktWaehrung(m_dMaxHandelsspanne, 0), true);
  Maske.Show({WBF_FT_WARNUNG1, WBF_FT_WARNUNG_HS, WBF_FT_WARNUNG2}, warn);
}

// ---- repair lines ---------------------------------------------------------------------------

double c_KXWBF01::BerechneInstandsetzung() const {
  double sum = 0;
  for (const t_WbfInstandsetzung& line : m_ListeInstandsetzung) sum += line.Betrag;
  return sum;
}

std::string c_KXWBF01::ZellText(std::uint16_t column, std::uint16_t row) const {
  if (row >= m_ListeInstandsetzung.size()) return "";
  const t_WbfInstandsetzung& line = m_ListeInstandsetzung[row];
  switch (column) {
    case 0:
      if (!line.DatumGueltig) return "";
      {
        const char sep = utc_FieldLocale().GetDateSep();
        char text[16];
        std::snprintf(text, sizeof text, "%02u%c%02u%c%04u", line.Datum.GetDay(), sep, line.Datum.GetMonth(), sep,
                      line.Datum.GetYear());
        return text;
      }
    case 1: return line.RechNr;
    case 2: return line.Benn;
    case 3: return Betrag(Kxg_MinusProzent(line.Betrag, m_dMwstSatz), true);
    case 4: return Betrag(line.Betrag, true);
    default: return "";
  }
}

bool c_KXWBF01::SpeichereZelle(std::uint16_t column, std::uint16_t row, const std::string& raw) {
  if (row > m_ListeInstandsetzung.size() || column > 4) return false;
  std::string text = raw;
  text.erase(text.find_last_not_of(' ') + 1);
  Date date;
  double amount = 0;
  if (column == 0 && !text.empty()) {
    // Day, month and year by the locale's date separator.
    unsigned d = 0, m = 0, y = 0;
    char s1 = 0, s2 = 0;
    if (std::sscanf(text.c_str(), "%u%c%u%c%u", &d, &s1, &m, &s2, &y) != 5 || y < 1900 || y > 2999) {
      Meldung(kTexte, 21, 0);
      return false;
    }
    date = Date(static_cast<std::uint16_t>(d), static_cast<std::uint16_t>(m), static_cast<std::uint16_t>(y));
    if (!date.IsValid()) {
      Meldung(kTexte, 21, 0);
      return false;
    }
  }
  if (column >= 3) {
    if (!text.empty() && !ut_ParseNumber(String(text), utc_FieldLocale(), 2, &amount)) {
      Meldung(kTexte, 22, 0);
      return false;
    }
    if (amount <= -kGrenzeBetrag || amount >= kGrenzeBetrag + 1) {
      Meldung(kTexte, 23, 0);
      return false;
    }
  }
  if (row == m_ListeInstandsetzung.size()) {
    t_WbfInstandsetzung line;
    line.Lnr = static_cast<std::int16_t>(row);
    m_ListeInstandsetzung.push_back(line);
  }
  t_WbfInstandsetzung& line = m_ListeInstandsetzung[row];
  switch (column) {
    case 0:
      line.DatumGueltig = !text.empty();
      line.Datum = date;
      break;
    case 1: line.RechNr = text.substr(0, 30); break;
    case 2: line.Benn = text.substr(0, 80); break;
    case 3: line.Betrag = Kxg_PlusProzent(amount, m_dMwstSatz); break;
    case 4: line.Betrag = amount; break;
    default: break;
  }
  // A line without date and text is dropped again.
  if (!line.DatumGueltig && line.Benn.empty() && column != 0 && column != 2 && row + 1 == m_ListeInstandsetzung.size() &&
      line.RechNr.empty() && line.Betrag == 0)
    m_ListeInstandsetzung.pop_back();
  m_bGeaendert = true;
  if (!m_bInsSummeManuell)
    SetzeBetrag(WBF_NUM_INS_SUMME, Kxg_RundeBetragAktWaehrung(BerechneInstandsetzung(), 0), false);
  return true;
}

void c_KXWBF01::HandlePosLoeschen(std::uint16_t row) {
  if (row >= m_ListeInstandsetzung.size()) return;
  m_bGeaendert = true;
  m_ListeInstandsetzung.erase(m_ListeInstandsetzung.begin() + row);
  for (std::size_t i = row; i < m_ListeInstandsetzung.size(); ++i) m_ListeInstandsetzung[i].Lnr = static_cast<std::int16_t>(i);
  if (!m_bInsSummeManuell)
    SetzeBetrag(WBF_NUM_INS_SUMME, Kxg_RundeBetragAktWaehrung(BerechneInstandsetzung(), 0), false);
}
