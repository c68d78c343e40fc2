#include "valuation/kxaus01_dlg.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/cv2_globals.h"
#include "base/ut_trace.h"
#include "casestore/gz_casetree.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkaav.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "valuation/kxaub01_dlg.h"
#include "valuation/kxaug01.h"
#include "valuation/kxsomo01.h"

namespace {
constexpr std::uint16_t DLG_KXAUS01 = 4320;
}  // namespace

c_KXAUS01_Dlg::c_KXAUS01_Dlg(Window* parent, t_NdKVRRKAKT* tree, bool caseOnly, std::int16_t bz)
    : ModalDialog(parent, ResId(DLG_KXAUS01)),
      m_pTree(tree),
      m_caseOnly(caseOnly),
      m_engine(cv2_lDbIdCd1, cv2_lDbIdDisk) {
  m_pTitel = std::make_unique<FixedText>(this, ResId(ID_TITEL));
  m_pSerie = std::make_unique<ListBox>(this, ResId(ID_SERIE));
  m_pMoeglich = std::make_unique<MultiListBox>(this, ResId(ID_MOEGLICH));
  m_pGewaehlt = std::make_unique<MultiListBox>(this, ResId(ID_GEWAEHLT));
  m_pZusatz = std::make_unique<ListBox>(this, ResId(ID_ZUSATZ));
  m_pEingabe = std::make_unique<Edit>(this, ResId(ID_EINGABE));
  m_pWaehlen = std::make_unique<PushButton>(this, ResId(ID_WAEHLEN));
  m_pAbwaehlen = std::make_unique<PushButton>(this, ResId(ID_ABWAEHLEN));
  m_pDazu = std::make_unique<PushButton>(this, ResId(ID_DAZU));
  m_pWeg = std::make_unique<PushButton>(this, ResId(ID_WEG));
  m_pFelgen = std::make_unique<PushButton>(this, ResId(ID_FELGEN));
  m_pFelgen->Enable(false);
  if (m_caseOnly) m_pFelgen->Show(false);
  m_pWeiter = std::make_unique<PushButton>(this, ResId(ID_WEITER));
  m_pAbbrechen = std::make_unique<PushButton>(this, ResId(ID_ABBRECHEN));
  m_pWeiter->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbWeiterClickHdl>(this));
  m_pAbbrechen->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbCancelClickHdl>(this));
  if (m_caseOnly) {
    for (PushButton* b : {m_pWaehlen.get(), m_pAbwaehlen.get(), m_pDazu.get(), m_pWeg.get()}) b->Enable(false);
    m_pEingabe->Enable(false);
  } else {
    m_pWaehlen->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbWaehlenHdl>(this));
    m_pAbwaehlen->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbAbwaehlenHdl>(this));
    m_pDazu->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbDazuHdl>(this));
    m_pWeg->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbWegHdl>(this));
    m_pSerie->SetDoubleClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::LbSerieDoubleClickHdl>(this));
  }
  if (tree == nullptr) {
    m_nRc = RC_PARAM;
    return;
  }
  Kx_AzAvTrace(tree, "c_DLG_KXAUS01");
  if (ut_Trace(1)) Kx_AvTrace(Kx_AvTypTraceText(tree));
  // What Cancel puts back: the valuation row and every equipment row.
  if (auto* kafz = gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ])) m_kafzVorher = std::make_unique<t_KVRRKAFZ>(*kafz);
  for (t_NdKVRRTab* n = tree->pHeads[GZ_KVRRKAAV]; n != nullptr; n = n->pNext)
    m_kaavVorher.emplace_back(n, std::make_unique<t_KVRRKAAV>(*gz_Row<t_KVRRKAAV>(n)));

  const auto* kafh = gz_Row<t_KVRRKAFH>(tree->pHeads[GZ_KVRRKAFH]);
  m_avLogik = kafh != nullptr && kafh->KAFH_FZA != 0 && kafh->KAFH_HT_LOGIK != 0 && kafh->KAFH_UT_LOGIK != 0;
  m_pTitel->SetText(String(res_String(4420, 20)));
  if (!m_caseOnly && m_avLogik) m_nRc = m_engine.Kx_SelAllAusstAz(tree, bz);
  if (m_nRc != RC_OK) return;
  if (m_caseOnly)
    (void)m_engine.Kx_ReadAzAv(tree);
  else
    (void)m_engine.Kx_AbgleichCdAzAv(tree);
  m_engine.m_AvListeMaske.clear();
  for (const auto& e : m_engine.m_AvListe) m_engine.m_AvListeMaske.push_back(e.get());
  m_engine.SortMaske();
  Fuellen();
  m_pTitel->SetText(String(res_String(4420, m_avLogik ? 21 : 23)));
  if (!m_caseOnly) {
    // Rim candidates: the first element of each number classed as rim.
    std::set<std::int32_t> seen;
    for (t_AvElement* e : m_engine.m_AvListeMaske) {
      if (e->Av == 0 || !seen.insert(e->Av).second) continue;
      if (e->KzEino[0] != 603 || !Kx_IsFreigegeben(*e) || Kx_IsNullpreis(*e)) continue;
      (Kx_IsSonder(*e) ? m_felgenSonder : m_felgenSonst).push_back(e);
    }
    if (!m_felgenSonder.empty() && kafh != nullptr) {
      m_pGrafik = std::make_unique<c_AvGrafik>(kafh->KAFH_FZA, kafh->KAFH_HST, kafh->KAFH_HT_LOGIK, m_felgenSonder);
      (void)m_pGrafik->Kx_LadeGrafiken();
      m_pFelgen->Enable(m_pGrafik->Geladen() >= 1);
    }
    m_pFelgen->SetClickHdl(tl_MakeLink<&c_KXAUS01_Dlg::PbFelgengrafikClickHdl>(this));
  }
  if (!m_avLogik) {
    m_pWaehlen->Enable(false);
    m_pAbwaehlen->Enable(false);
  }
}

c_KXAUS01_Dlg::~c_KXAUS01_Dlg() { Kx_AzAvTrace(m_pTree, "~c_DLG_KXAUS01"); }

std::int16_t c_KXAUS01_Dlg::Execute() {
  if (m_nRc != RC_OK) return static_cast<std::int16_t>(m_nRc);
  if (!m_caseOnly && !m_avLogik) {
    InfoBox warning(this, String(res_String(4420, 22)));
    (void)warning.Execute();
  }
  const std::int16_t result = ModalDialog::Execute();
  if (result != 0 && m_pTree != nullptr) {
    if (auto* kafz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]); kafz != nullptr && m_kafzVorher)
      *kafz = *m_kafzVorher;
    for (auto& [node, row] : m_kaavVorher) *gz_Row<t_KVRRKAAV>(node) = *row;
  }
  return result;
}

ListBox* c_KXAUS01_Dlg::Liste(std::uint16_t id) const {
  switch (id) {
    case ID_SERIE: return m_pSerie.get();
    case ID_MOEGLICH: return m_pMoeglich.get();
    case ID_GEWAEHLT: return m_pGewaehlt.get();
    case ID_ZUSATZ: return m_pZusatz.get();
    default: return nullptr;
  }
}

PushButton* c_KXAUS01_Dlg::Button(std::uint16_t id) const {
  switch (id) {
    case ID_WAEHLEN: return m_pWaehlen.get();
    case ID_ABWAEHLEN: return m_pAbwaehlen.get();
    case ID_DAZU: return m_pDazu.get();
    case ID_WEG: return m_pWeg.get();
    case ID_WEITER: return m_pWeiter.get();
    case ID_ABBRECHEN: return m_pAbbrechen.get();
    default: return nullptr;
  }
}

String c_KXAUS01_Dlg::Titel() const { return m_pTitel->GetText(); }

// The lists from the mask: one entry per equipment number (free entries
// each), series with "x  " when marked missing, special equipment by
// whether it is chosen.
void c_KXAUS01_Dlg::Fuellen() {
  for (ListBox* list : {m_pSerie.get(), m_pMoeglich.get(), m_pGewaehlt.get(), m_pZusatz.get()}) list->Clear();
  std::set<std::int32_t> seen;
  for (t_AvElement* e : m_engine.m_AvListeMaske) {
    if (e->Av != 0 && !seen.insert(e->Av).second) continue;
    int kind = 0;
    std::string text = m_engine.Kx_BildeTextFuerListBox(*e, &kind);
    ListBox* list = nullptr;
    if (kind == 1) {
      if (Kx_IsSerFeh(*e)) text = "x  " + text;
      list = m_pSerie.get();
    } else if (kind == 2) {
      const bool chosen = e->Av != 0 ? m_engine.Kx_IsAvSoSelektiert(e->Av, false) : e->KzSoSel == 'J';
      list = chosen ? m_pGewaehlt.get() : m_pMoeglich.get();
    } else if (kind == 3 && e->KzAvArt != 'C') {
      list = m_pZusatz.get();
    }
    if (list == nullptr) continue;
    const std::uint16_t pos = list->InsertEntry(String(text));
    list->SetEntryData(pos, e);
  }
}

void c_KXAUS01_Dlg::Waehlen(ListBox* from, char mark) {
  std::vector<t_AvElement*> picked;
  for (std::uint16_t i = 0; i < from->GetSelectEntryCount(); ++i)
    picked.push_back(static_cast<t_AvElement*>(from->GetEntryData(from->GetSelectEntryPos(i))));
  for (t_AvElement* e : picked) {
    if (e == nullptr) continue;
    if (mark == 'J' && m_engine.Kx_NiweSoMoeGegSoVor(e) != RC_OK) {
      m_pTitel->SetText(String(m_engine.LetzteMeldung));
      continue;
    }
    if (e->Av != 0)
      m_engine.Kx_SetKzSoSelFuerAv(e->Av, mark);
    else
      e->KzSoSel = mark;
  }
  Fuellen();
}

std::int32_t c_KXAUS01_Dlg::PbWaehlenHdl(Control*) {
  Waehlen(m_pMoeglich.get(), 'J');
  return 0;
}

std::int32_t c_KXAUS01_Dlg::PbAbwaehlenHdl(Control*) {
  Waehlen(m_pGewaehlt.get(), 'N');
  return 0;
}

void c_KXAUS01_Dlg::SerieUmschalten(std::uint16_t pos) {
  if (m_caseOnly || pos >= m_pSerie->GetEntryCount()) return;
  auto* e = static_cast<t_AvElement*>(m_pSerie->GetEntryData(pos));
  if (e == nullptr) return;
  const char mark = Kx_IsSerFeh(*e) ? ' ' : 'J';
  if (e->Av != 0)
    m_engine.Kx_SetSerFehFuerAv(e->Av, mark);
  else
    e->SerFeh = mark;
  Fuellen();
}

std::int32_t c_KXAUS01_Dlg::LbSerieDoubleClickHdl(Control*) {
  if (m_pSerie->GetSelectEntryCount() > 0) SerieUmschalten(m_pSerie->GetSelectEntryPos(0));
  return 0;
}

std::int32_t c_KXAUS01_Dlg::PbDazuHdl(Control*) {
  std::string name = m_pEingabe->GetText().Std();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (name.empty()) return 0;
  (void)m_engine.Kx_InsFreieAvInAvListe(name, "Z", "");
  m_pEingabe->SetText(String());
  Fuellen();
  return 0;
}

std::int32_t c_KXAUS01_Dlg::PbWegHdl(Control*) {
  if (m_pZusatz->GetSelectEntryCount() == 0) return 0;
  auto* e = static_cast<t_AvElement*>(m_pZusatz->GetEntryData(m_pZusatz->GetSelectEntryPos(0)));
  auto& mask = m_engine.m_AvListeMaske;
  mask.erase(std::remove(mask.begin(), mask.end(), e), mask.end());
  auto& additions = m_engine.m_LbZusatz;
  additions.erase(std::remove(additions.begin(), additions.end(), e), additions.end());
  auto& all = m_engine.m_AvListe;
  all.erase(std::remove_if(all.begin(), all.end(), [e](const auto& p) { return p.get() == e; }), all.end());
  Fuellen();
  return 0;
}

// The changes of the rules, by section: one line per changed equipment with
// the rule and the equipment that caused it.

std::string c_KXAUS01_Dlg::EndLogikMeldung() {
  std::string series, special;
  std::set<std::int32_t> seen;
  for (const t_AvElement* f : m_engine.m_AvListeMaske) {
    if (f->LogikMarke != 1 || !seen.insert(f->Av).second) continue;
    std::string line = "\n" + f->AvBenn;
    const int at = m_engine.Kx_GotoFirstAvInAvListe(f->LogikAv);
    if (f->LogikArt >= 1 && f->LogikArt <= 3 && at >= 0) {
      char text[512];
      const std::string pattern = res_String(4420, 16 + f->LogikArt);
      std::snprintf(text, sizeof text, pattern.c_str(), m_engine.m_AvListe[at]->AvBenn.c_str());
      line += text;
    }
    (Kx_IsSonder(*f) ? special : series) += line;
  }
  m_engine.Kx_ClearKzEndEntf();
  std::string message;
  if (!series.empty()) message = res_String(4420, 29) + series;
  if (!special.empty()) message += (message.empty() ? "" : "\n\n\n") + res_String(4420, 28) + special;
  return message;
}

std::int32_t c_KXAUS01_Dlg::PbWeiterClickHdl(Control*) {
  m_engine.SortMaske();
  m_endLogik.clear();
  if (!m_caseOnly && m_avLogik) {
    (void)m_engine.Kx_EndLogikPruefungen();
    m_endLogik = EndLogikMeldung();
    Fuellen();
    if (!m_endLogik.empty()) {
      InfoBox box(this, String(m_endLogik));
      (void)box.Execute();
    }
  }
  std::int16_t result = 2;
  {
    c_KXAUB01_Dlg werte(this, m_pTree, m_engine.m_AvListeMaske, m_caseOnly ? 1 : 0);
    m_pWerte = &werte;
    result = werte.Execute();
    m_pWerte = nullptr;
  }
  if (result == 0) {
    EndDialog(0);
    return 0;
  }
  // Back in the selection: a number of which any element is chosen is
  // chosen as a whole; package marks are cleared.
  for (const auto& e : m_engine.m_AvListe) {
    if (e->Av != 0 && m_engine.Kx_IsAvSoSelektiert(e->Av, false)) e->KzSoSel = 'J';
    e->KzInPaket = 0;
  }
  Fuellen();
  return 0;
}

std::int32_t c_KXAUS01_Dlg::PbCancelClickHdl(Control*) {
  EndDialog(2);
  return 0;
}

bool c_KXAUS01_Dlg::Vorhanden(const t_AvElement& e) const {
  if (Kx_IsSonder(e)) return m_engine.Kx_IsAvSoSelektiert(e.Av, false);
  return !Kx_IsSerFeh(e);
}

std::int32_t c_KXAUS01_Dlg::AktuelleFelge() const {
  for (const t_AvElement* e : m_felgenSonder)
    if (Vorhanden(*e)) return e->Av;
  return 0;
}

void c_KXAUS01_Dlg::FelgeUebernehmen(std::int32_t answer) {
  if (answer == 0 || answer == AktuelleFelge()) return;
  t_AvZeiger rims = m_felgenSonder;
  rims.insert(rims.end(), m_felgenSonst.begin(), m_felgenSonst.end());
  for (const t_AvElement* g : rims) {
    const bool want = g->Av == answer || (answer == -1 && !Kx_IsSonder(*g));
    if (Vorhanden(*g) == want) continue;
    if (Kx_IsSonder(*g))
      m_engine.Kx_SetKzSoSelFuerAv(g->Av, want ? 'J' : 'N');
    else
      m_engine.Kx_SetSerFehFuerAv(g->Av, want ? ' ' : 'J');
  }
  Fuellen();
}

std::int32_t c_KXAUS01_Dlg::PbFelgengrafikClickHdl(Control*) {
  if (!m_pGrafik) return 0;
  c_dlg_kxaug01 rims(this, m_pGrafik.get());
  FelgeUebernehmen(rims.Kx_Execute(AktuelleFelge()));
  return 0;
}

void c_KXAUS01_Dlg::Kx_GetAvTexteFuerDruck(t_AvDruckTexte* out, const ListBox* list) const {
  t_AvZeiger all;
  for (const auto& e : m_engine.m_AvListe) all.push_back(e.get());
  t_AvDruckTexte texts;
  for (std::uint16_t i = 0; i < list->GetEntryCount(); ++i) {
    const auto* e = static_cast<const t_AvElement*>(list->GetEntryData(i));
    if (e == nullptr) continue;
    int kind = 0;
    texts.emplace_back(m_engine.Kx_BildeTextFuerListBox(*e, &kind) + Kx_BildeInfoText(e, all), e->SerFeh);
  }
  *out = std::move(texts);
}

void c_KXAUS01_Dlg::Kx_GetSonderAvTexte(t_AvDruckTexte* out) const { Kx_GetAvTexteFuerDruck(out, m_pMoeglich.get()); }
void c_KXAUS01_Dlg::Kx_GetSonderGewaehltTexte(t_AvDruckTexte* out) const {
  Kx_GetAvTexteFuerDruck(out, m_pGewaehlt.get());
}
void c_KXAUS01_Dlg::Kx_GetSerieTexte(t_AvDruckTexte* out) const { Kx_GetAvTexteFuerDruck(out, m_pSerie.get()); }
void c_KXAUS01_Dlg::Kx_GetZusatzTexte(t_AvDruckTexte* out) const { Kx_GetAvTexteFuerDruck(out, m_pZusatz.get()); }
std::string c_KXAUS01_Dlg::Kx_GetSomoText() const { return c_DLG_KXSOMO01::Texte(m_pTree); }
