#include "valuation/c_kxkmk02.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "casestore/c_numfield.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_app.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "valuation/c_ezlkmkorrektur.h"
#include "vehicle/c_netpricerule.h"

namespace {

constexpr std::uint16_t DLG_KXKMK02 = 4364;
constexpr std::uint16_t ID_OK = 21, ID_CANCEL = 22, ID_HILFE = 23, ID_PROZENT = 54;
constexpr std::uint16_t ID_SCHALTER_TEXT = 72, ID_SCHALTER = 71;
constexpr std::uint16_t kTexte[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 51, 52, 53, 59, 62, 64, 65};
constexpr std::uint16_t kRahmen[] = {49, 57};

String Betrag(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f", value);
  return String(text);
}

String Km(std::int32_t km) {
  std::string text;
  Kxg_FormatiereZahl(text, km, true);
  return String(text);
}

}  // namespace

c_KXKMK02::c_KXKMK02(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, bool readOnly)
    : ModalDialog(parent, ResId(DLG_KXKMK02)), m_pAz(tree), m_engine(engine) {
  for (const std::uint16_t id : kRahmen) m_rahmen.push_back(std::make_unique<GroupBox>(this, ResId(id)));
  for (const std::uint16_t id : kTexte) m_texte.push_back(std::make_unique<FixedText>(this, ResId(id)));
  m_pProzent = std::make_unique<c_NUMFIELD>(this, ResId(ID_PROZENT));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pHilfe = std::make_unique<PushButton>(this, ResId(ID_HILFE));
  m_pSchalterText = std::make_unique<FixedText>(this, ResId(ID_SCHALTER_TEXT));
  m_pSchalter = std::make_unique<CheckBox>(this, ResId(ID_SCHALTER));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXKMK02::ClickHdl>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_KXKMK02::ClickHdl>(this));
  m_pProzent->SetModifyHdl(tl_MakeLink<&c_KXKMK02::ModifyHdl>(this));
  const t_KVRRKAIB* kaib = tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (readOnly || (kaib != nullptr && kaib->KAIB_STATUS_KX == 3)) m_pOk->Disable();
  m_kopieMonatKmPreis = m_engine.MonatKmPreis();
  m_kopieProzent = m_engine.ManKmProzent();
  m_kopieBetrag = m_engine.ManKmBetrag();
  // The unit switch belongs to the mileage-unit variant only.
  m_pSchalterText->Hide();
  m_pSchalterText->Disable();
  m_pSchalter->Hide();
  m_pSchalter->Disable();
  Fuelle();
}

c_KXKMK02::~c_KXKMK02() = default;

void c_KXKMK02::Fuelle() {
  const t_KmKorrektur& km = m_engine.KmAktuell();
  const t_KVRRKAFH* kafh = m_pAz != nullptr ? gz_Row<t_KVRRKAFH>(m_pAz->pHeads[GZ_KVRRKAFH]) : nullptr;
  auto set = [this](std::uint16_t id, const String& text) {
    for (std::size_t i = 0; i < std::size(kTexte); ++i)
      if (kTexte[i] == id) m_texte[i]->SetText(text);
  };
  set(40, String(res_String(4464, c_NetPriceRule(m_pAz) ? 75 : 74)));
  set(42, Betrag(km.preis));
  set(44, Km(km.normalKm));
  set(47, Km(kafh != nullptr ? kafh->KAFH_KM_GESCH : 0));
  set(51, String(res_String(4464, km.prozent >= 0 ? 73 : 72)));
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.2f", km.prozent);
  set(52, String(percent));
  set(59, Betrag(km.betrag));
  m_engine.ManKmKorrektur();
  set(62, Betrag(m_engine.ManKmBetrag()));
  set(65, Betrag(m_engine.ManKmBetrag() + km.betrag));
  m_pProzent->SetValue(static_cast<std::int32_t>(std::lround(m_engine.ManKmProzent())));
}

String c_KXKMK02::Anzeige(std::uint16_t id) const {
  for (std::size_t i = 0; i < std::size(kTexte); ++i)
    if (kTexte[i] == id) return m_texte[i]->GetText();
  return String();
}

bool c_KXKMK02::PruefeProzent() {
  const std::int32_t value = m_pProzent->GetValue();
  if (value >= MIN_PROZENT && value <= MAX_PROZENT) return true;
  char text[256];
  std::snprintf(text, sizeof text, res_String(4401, 29).c_str(), static_cast<long>(MIN_PROZENT),
                static_cast<long>(MAX_PROZENT));
  if (Application* app = ui_GetApplication()) app->Beep();
  (void)ui_ShowBox(this, BoxKind::Error, 16, GetText().Std(), text);
  m_pProzent->GrabFocus();
  return false;
}

std::int32_t c_KXKMK02::ModifyHdl(Control*) {
  if (PruefeProzent()) {
    m_engine.ManKmProzent() = m_pProzent->GetValue();
    m_bFehler = 0;
  } else {
    m_engine.ManKmProzent() = 0;
    m_bFehler = 1;
  }
  m_engine.ManKmKorrektur();
  const t_KmKorrektur& km = m_engine.KmAktuell();
  for (std::size_t i = 0; i < std::size(kTexte); ++i) {
    if (kTexte[i] == 62) m_texte[i]->SetText(Betrag(m_engine.ManKmBetrag()));
    if (kTexte[i] == 65) m_texte[i]->SetText(Betrag(m_engine.ManKmBetrag() + km.betrag));
  }
  return 0;
}

std::int32_t c_KXKMK02::ClickHdl(Control* control) {
  if (control == m_pCancel.get()) {
    m_engine.MonatKmPreis() = m_kopieMonatKmPreis;
    m_engine.ManKmProzent() = m_kopieProzent;
    m_engine.ManKmBetrag() = m_kopieBetrag;
    m_engine.ManKmKorrektur();
    EndDialog(2);
    return 1;
  }
  if (m_bFehler && !PruefeProzent()) return 1;
  if (control == m_pOk.get()) {
    if (t_KVRRKAFZ* kafz = m_pAz != nullptr ? gz_Row<t_KVRRKAFZ>(m_pAz->pHeads[GZ_KVRRKAFZ]) : nullptr) {
      kafz->KAFZ_KZ_AB_KM_M[0] = 'M';
      kafz->KAFZ_KZ_AB_KM_M[1] = '\0';
    }
    m_engine.SchreibeKmInAz();
    m_engine.AktualisiereEzl();
    m_engine.SchreibeEzlInAz();
    EndDialog(0);
  }
  return 1;
}
