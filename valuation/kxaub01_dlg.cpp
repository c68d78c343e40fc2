#include "valuation/kxaub01_dlg.h"

#include <cstdio>

#include "casestore/gz_casetree.h"
#include "casestore/kxg_modes.h"
#include "casestore/kxg_users.h"
#include "casestore/kxg_round.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_listbox.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkakt.h"

namespace {
constexpr std::uint16_t DLG_KXAUB01 = 4322;

std::string Betrag(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", Kxg_GetNachkommastellenAkt(), Kxg_RundeBetragAktWaehrung(value, 1));
  return text;
}
}  // namespace

c_KXAUB01_Dlg::c_KXAUB01_Dlg(Window* parent, t_NdKVRRKAKT* tree, const t_AvZeiger& elements, int mode)
    : ModalDialog(parent, ResId(DLG_KXAUB01)), m_pTree(tree), m_mode(mode), m_werte(tree, elements, mode, false) {
  m_pTitel = std::make_unique<FixedText>(this, ResId(70));
  m_pGrid = std::make_unique<ListBox>(this, ResId(ID_GRID));
  m_pNp = std::make_unique<FixedText>(this, ResId(100));
  m_pSonder = std::make_unique<FixedText>(this, ResId(103));
  m_pFussnote = std::make_unique<FixedText>(this, ResId(106));
  m_pGesamt = std::make_unique<FixedText>(this, ResId(111));
  m_pKvrWert = std::make_unique<PushButton>(this, ResId(ID_KVRWERT));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pZurueck = std::make_unique<PushButton>(this, ResId(ID_ZURUECK));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXAUB01_Dlg::PbOkClickHdl>(this));
  m_pZurueck->SetClickHdl(tl_MakeLink<&c_KXAUB01_Dlg::PbZurueckClickHdl>(this));
  m_pKvrWert->SetClickHdl(tl_MakeLink<&c_KXAUB01_Dlg::PbKvrWertClickHdl>(this));
  if (m_mode == 1)
    m_pKvrWert->Enable(false);
  else
    m_pGrid->SetDoubleClickHdl(tl_MakeLink<&c_KXAUB01_Dlg::GridDoppelklickHdl>(this));
  const bool manual = tree != nullptr && tree->pData != nullptr && tree->pData->KAKT_ERF[0] == 'm';
  m_werte.Kx_FillAvListeInGridListe(manual);
  for (t_AvElement* line : m_werte.GridListe())
    if (line->KzAvArt != 'U') m_werte.Kx_CalcKvrWert(line, false);
  FuelleMaske();
}

c_KXAUB01_Dlg::~c_KXAUB01_Dlg() = default;

PushButton* c_KXAUB01_Dlg::Button(std::uint16_t id) const {
  switch (id) {
    case ID_KVRWERT: return m_pKvrWert.get();
    case ID_OK: return m_pOk.get();
    case ID_ZURUECK: return m_pZurueck.get();
    default: return nullptr;
  }
}

std::string c_KXAUB01_Dlg::Zeile(const t_AvElement& line) const {
  std::string text = m_werte.CellText(line, 0);
  if (line.KzAvArt == 'U') return text;
  for (int column = 1; column <= 7; ++column) text += " | " + m_werte.CellText(line, column);
  return text;
}

void c_KXAUB01_Dlg::FuelleMaske() {
  m_pGrid->Clear();
  for (const t_AvElement* line : m_werte.GridListe()) m_pGrid->InsertEntry(String(Zeile(*line)));
  const t_AvSummen s = m_werte.Kx_UpdateMskSummen();
  m_pNp->SetText(String(Betrag(s.Np)));
  m_pSonder->SetText(String(Betrag(s.Sonder)));
  m_pFussnote->SetText(String(Betrag(s.Fussnote)));
  m_pGesamt->SetText(String(Betrag(m_werte.m_FuSoWe)));
}

std::int32_t c_KXAUB01_Dlg::PbOkClickHdl(Control*) {
  if (m_mode != 1) m_nRc = m_werte.Kx_SaveAvIntoAzStruct();
  EndDialog(0);
  return 1;
}

std::int32_t c_KXAUB01_Dlg::PbZurueckClickHdl(Control*) {
  EndDialog(2);
  return 1;
}

// Every line back to the reference values: the user's class, percent and
// residual value dropped.
std::int32_t c_KXAUB01_Dlg::PbKvrWertClickHdl(Control*) {
  m_werte.m_KzFuSoM = 'A';
  for (t_AvElement* line : m_werte.GridListe()) {
    if (line->KzAvArt == 'U') continue;
    if (line->KzAvArt == 'F') {
      line->BwPr = line->BwPrD;
      line->BwPr_ind = line->BwPrD_ind;
      line->KzPrM = 'A';
    }
    if (line->KzAvArt != 'Z') line->KzAbwert = ' ';
    m_werte.Kx_CalcKvrWert(line, true);
    line->KzAvRw = 'A';
  }
  FuelleMaske();
  return 1;
}

void c_KXAUB01_Dlg::KlasseWechseln(std::uint16_t row) {
  if (m_mode == 1 || row >= m_werte.GridListe().size()) return;
  t_AvElement* line = m_werte.GridListe()[row];
  if (line->KzAvArt == 'U') return;
  if (!Kxg_CheckRecht(8020, true, nullptr)) return;
  m_werte.m_KzFuSoM = 'A';
  m_werte.Kx_ChangeKzAbwertung(line);
  m_werte.Kx_CalcKvrWert(line, true);
  line->KzAvRw = line->AvRwB_ind == 0 ? 'M' : 'A';
  FuelleMaske();
  m_pGrid->SelectEntryPos(row);
}

std::int32_t c_KXAUB01_Dlg::GridDoppelklickHdl(Control*) {
  if (m_pGrid->GetSelectEntryCount() > 0) KlasseWechseln(m_pGrid->GetSelectEntryPos(0));
  return 0;
}
