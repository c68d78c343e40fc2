#include "valuation/kxpreis1.h"

#include "casestore/gz_casetree.h"
#include "casestore/kxg_round.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkakt.h"
#include "toolkit/utc_num.h"
#include "valuation/kxwbf01.h"
#include "vehicle/c_netpricerule.h"
#include "vehicle/c_npabschlag.h"

namespace {
constexpr std::uint16_t DLG_KXPREIS1 = 4381;
}  // namespace

double Kx_PreisNachAbschlag(double price, double percent) { return price - price * (percent / 100.0); }

c_DLG_KXPREIS1::c_DLG_KXPREIS1(Window* parent, t_NdKVRRKAKT* tree, bool automatic, bool readOnly,
                               bool listPriceGiven)
    : ModalDialog(parent, ResId(DLG_KXPREIS1)),
      m_pTree(tree),
      m_automatic(automatic),
      m_readOnly(readOnly),
      m_listPriceGiven(listPriceGiven) {
  m_pLabelLnp = std::make_unique<FixedText>(this, ResId(40));
  m_pLnp = std::make_unique<utc_NumEuroField>(this, ResId(ID_LNP));
  m_pAbschlag = std::make_unique<utc_NumericField>(this, ResId(ID_ABSCHLAG));
  m_pNp = std::make_unique<utc_NumEuroField>(this, ResId(ID_NP));
  m_pHinweis = std::make_unique<FixedText>(this, ResId(49));
  m_pWertfaktoren = std::make_unique<PushButton>(this, ResId(ID_WERTFAKTOREN));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  for (PushButton* b : {m_pWertfaktoren.get(), m_pOk.get(), m_pCancel.get()})
    b->SetClickHdl(tl_MakeLink<&c_DLG_KXPREIS1::Kx_ClickButton>(this));
  for (utc_NumericField* f : {static_cast<utc_NumericField*>(m_pLnp.get()), m_pAbschlag.get(),
                              static_cast<utc_NumericField*>(m_pNp.get())})
    f->SetModifyHdl(tl_MakeLink<&c_DLG_KXPREIS1::ModifyHdl>(this));
  if (m_readOnly) {
    m_pLnp->Enable(false);
    m_pAbschlag->Enable(false);
    m_pNp->Enable(false);
  }
  if (m_listPriceGiven) m_pLnp->Enable(false);
  if (!m_readOnly) {
    if (!HandErfasst()) {
      for (Window* w : {static_cast<Window*>(m_pHinweis.get()), static_cast<Window*>(m_pWertfaktoren.get())}) {
        w->Enable(false);
        w->Show(false);
      }
    } else {
      m_pLabelLnp->SetText(String(res_String(4491, 21)));
      if (c_NetPriceRule(tree)) m_pHinweis->SetText(String(res_String(4491, 22)));
    }
  }
  const auto* kafz = tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  if (kafz == nullptr) return;
  m_vorher = std::make_unique<t_KVRRKAFZ>(*kafz);
  Setze(m_pLnp.get(), kafz->KAFZ_LNP);
  if (m_automatic && !HandErfasst()) {
    Setze(m_pAbschlag.get(), Vorschlag());
    Kx_ModifyPreis(ID_ABSCHLAG);
  } else if (m_automatic) {
    m_pNp->SetText(String());
    Kx_ModifyPreis(ID_NP);
  } else {
    Setze(m_pAbschlag.get(), kafz->KAFZ_NP_ABSCHL);
    Setze(m_pNp.get(), kafz->KAFZ_GRUNDWERT + kafz->KAFZ_RWE_SERIE);
  }
}

c_DLG_KXPREIS1::~c_DLG_KXPREIS1() = default;

std::int16_t c_DLG_KXPREIS1::Execute() {
  const std::int16_t result = ModalDialog::Execute();
  // Cancel: the figures stay as they were, unless the value factors were
  // confirmed over them.
  auto* kafz = m_pTree != nullptr ? gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]) : nullptr;
  if (result != 0 && kafz != nullptr && m_vorher && !m_wertfaktorenGelaufen) *kafz = *m_vorher;
  return result;
}

bool c_DLG_KXPREIS1::HandErfasst() const {
  return m_pTree != nullptr && m_pTree->pData != nullptr && m_pTree->pData->KAKT_ERF[0] == 'm';
}

double c_DLG_KXPREIS1::Vorschlag() const {
  double total = 0;
  c_NPAbschlag deduction(m_pTree);
  return deduction.ComputeNpAbschlag(&total) == RC_OK ? total : 0;
}

utc_NumericField* c_DLG_KXPREIS1::Feld(std::uint16_t id) const {
  switch (id) {
    case ID_LNP: return m_pLnp.get();
    case ID_ABSCHLAG: return m_pAbschlag.get();
    case ID_NP: return m_pNp.get();
    default: return nullptr;
  }
}

PushButton* c_DLG_KXPREIS1::Button(std::uint16_t id) const {
  switch (id) {
    case ID_WERTFAKTOREN: return m_pWertfaktoren.get();
    case ID_OK: return m_pOk.get();
    case ID_CANCEL: return m_pCancel.get();
    default: return nullptr;
  }
}

double c_DLG_KXPREIS1::Wert(utc_NumericField* field) const {
  if (field->GetText().Std().find_first_not_of(' ') == std::string::npos) return 0;
  const double value = field->GetValue(true);
  return field->IsValid() ? value : 0;
}

void c_DLG_KXPREIS1::Setze(utc_NumericField* field, double value) {
  if (value == 0)
    field->SetText(String());
  else
    field->SetValue(value);
}

void c_DLG_KXPREIS1::Kx_ModifyPreis(std::uint16_t id) {
  if (id == ID_LNP || id == ID_ABSCHLAG) {
    Setze(m_pNp.get(), Kx_PreisNachAbschlag(Wert(m_pLnp.get()), Wert(m_pAbschlag.get())));
  } else if (id == ID_NP) {
    m_pAbschlag->SetText(String());
  }
}

std::int32_t c_DLG_KXPREIS1::ModifyHdl(void* field) {
  if (field == m_pLnp.get()) Kx_ModifyPreis(ID_LNP);
  else if (field == m_pAbschlag.get()) Kx_ModifyPreis(ID_ABSCHLAG);
  else if (field == m_pNp.get()) Kx_ModifyPreis(ID_NP);
  return 0;
}

void c_DLG_KXPREIS1::AbschlagVerlassen() {
  if (!m_pAbschlag->GetText().Std().empty()) return;
  Setze(m_pAbschlag.get(), Vorschlag());
  if (Application* app = ui_GetApplication()) app->Beep();
  m_pAbschlag->GrabFocus();
  Kx_ModifyPreis(ID_ABSCHLAG);
}

std::int16_t c_DLG_KXPREIS1::Kx_CheckMskInhalt() {
  const double lnp = Wert(m_pLnp.get());
  std::uint16_t list = 4420, item = 0;
  utc_NumericField* focus = nullptr;
  if (lnp != 0 && Wert(m_pNp.get()) == 0) {
    item = 100;
    focus = m_pNp.get();
  } else if (lnp == 0) {
    if (HandErfasst()) list = 4491;
    item = HandErfasst() ? 23 : 99;
    focus = m_pLnp.get();
  }
  if (focus == nullptr) return 0;
  WarningBox box(this, BOX_OK, String(res_String(list, item)));
  (void)box.Execute();
  focus->GrabFocus();
  return 3;
}

void c_DLG_KXPREIS1::Schreiben() {
  auto* kafz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]);
  kafz->KAFZ_LNP = Wert(m_pLnp.get());
  kafz->KAFZ_NP_ABSCHL = Wert(m_pAbschlag.get());
  kafz->KAFZ_GRUNDWERT = Wert(m_pNp.get()) - kafz->KAFZ_RWE_SERIE;
}

RC c_DLG_KXPREIS1::Kx_ClickWertfaktoren() {
  if (Kx_CheckMskInhalt() != 0) return RC_OK;
  Schreiben();
  auto* kafz = gz_Row<t_KVRRKAFZ>(m_pTree->pHeads[GZ_KVRRKAFZ]);
  kafz->KAFZ_KVR_VK_KOR = Kxg_RundeBetragAktWaehrung(kafz->KAFZ_GRUNDWERT + kafz->KAFZ_RWE_SERIE, 3);
  kafz->KAFZ_KZ_VK_KO_M[0] = 'M';
  kafz->KAFZ_KZ_VK_KO_M[1] = '\0';
  Enable(false);
  RC rc = RC_OK;
  if (m_pTree->pHeads[GZ_KVRRKAWF] == nullptr) rc = kxwbf01_Init(m_pTree, this);
  if (rc == RC_OK) {
    rc = kxwbf01_Oeffnen(m_pTree, this, 1);
    if (rc == RC_OK) m_wertfaktorenGelaufen = true;
  }
  Enable(true);
  return rc;
}

std::int32_t c_DLG_KXPREIS1::Kx_ClickButton(Control* button) {
  if (button == m_pCancel.get()) {
    EndDialog(2);
  } else if (button == m_pOk.get()) {
    // Checked before anything is written: a refused mask leaves the
    // valuation row as it was.
    if (Kx_CheckMskInhalt() == 0) {
      Schreiben();
      EndDialog(0);
    }
  } else if (button == m_pWertfaktoren.get()) {
    (void)Kx_ClickWertfaktoren();
  }
  return 1;
}
