#include "valuation/c_kxkmk01.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "casestore/c_numfield.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_modes.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "valuation/c_ezlkmkorrektur.h"

namespace {

constexpr std::uint16_t DLG_KXKMK01 = 4367;
constexpr std::uint16_t ID_OK = 50, ID_CANCEL = 51, ID_HILFE = 52, ID_PROZENT = 44;
constexpr std::uint16_t ID_SCHALTER_TEXT = 54, ID_SCHALTER = 53;
constexpr std::uint16_t kTexte[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38,
                                    40, 41, 42, 43, 45, 46, 47, 48, 49};

String Km(std::int32_t km) {
  std::string text;
  Kxg_FormatiereZahl(text, km, true);
  return String(text + res_String(4467, 24));
}

String Betrag(double value) {
  std::string currency;
  Kxg_GetWaehrungTextAkt(currency);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ", value);
  return String(text + currency);
}

String Prozent(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return String(text + res_String(4467, 26));
}

t_KVRRKAFZ* Kafz(const t_NdKVRRKAKT* tree) {
  return tree != nullptr ? gz_Row<t_KVRRKAFZ>(tree->pHeads[GZ_KVRRKAFZ]) : nullptr;
}

}  // namespace

c_KXKMK01::c_KXKMK01(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, int type, bool readOnly)
    : ModalDialog(parent, ResId(DLG_KXKMK01)), m_pAz(tree), m_engine(engine) {
  for (const std::uint16_t id : kTexte) m_texte.push_back(std::make_unique<FixedText>(this, ResId(id)));
  m_pProzent = std::make_unique<c_POSITIVE_NUMFIELD>(this, ResId(ID_PROZENT));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pHilfe = std::make_unique<PushButton>(this, ResId(ID_HILFE));
  m_pSchalterText = std::make_unique<FixedText>(this, ResId(ID_SCHALTER_TEXT));
  m_pSchalter = std::make_unique<CheckBox>(this, ResId(ID_SCHALTER));
  // The unit switch belongs to the mileage-unit variant only.
  m_pSchalterText->Hide();
  m_pSchalter->Hide();
  m_pSchalter->Disable();
  m_pProzent->SetModifyHdl(tl_MakeLink<&c_KXKMK01::ModifyHdl>(this));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXKMK01::ClickHdl>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_KXKMK01::ClickHdl>(this));
  t_KVRRKAFZ* kafz = Kafz(tree);
  const t_KVRRKAIB* kaib = tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (type == 1) {
    m_pCancel->Disable();
    m_pCancel->Hide();
    m_pOk->SetPosPixel(m_pCancel->GetPosPixel());
    if (kafz != nullptr) kafz->KAFZ_AB_KM_PR_B = kafz->KAFZ_AB_KM_BE_B = 0;
  } else if (readOnly || (kaib != nullptr && kaib->KAIB_STATUS_KX == 3)) {
    m_pOk->Disable();
  }
  if (kafz != nullptr) {
    m_engine.ManKmProzent() = kafz->KAFZ_AB_KM_PR_B;
    m_engine.ManKmBetrag() = kafz->KAFZ_AB_KM_BE_B;
  }
  m_engine.ManKmKorrektur();
  Fuelle();
  m_kopieMonatKmPreis = m_engine.MonatKmPreis();
  m_kopieProzent = m_engine.ManKmProzent();
  m_kopieBetrag = m_engine.ManKmBetrag();
}

c_KXKMK01::~c_KXKMK01() = default;

void c_KXKMK01::Setze(std::uint16_t id, const String& text) {
  for (std::size_t i = 0; i < std::size(kTexte); ++i)
    if (kTexte[i] == id) m_texte[i]->SetText(text);
}

String c_KXKMK01::Anzeige(std::uint16_t id) const {
  for (std::size_t i = 0; i < std::size(kTexte); ++i)
    if (kTexte[i] == id) return m_texte[i]->GetText();
  return String();
}

void c_KXKMK01::Fuelle() {
  const t_KmKorrektur& km = m_engine.KmAktuell();
  const t_KVRRKAFH* kafh = m_pAz != nullptr ? gz_Row<t_KVRRKAFH>(m_pAz->pHeads[GZ_KVRRKAFH]) : nullptr;
  const t_KVRRKAFZ* kafz = Kafz(m_pAz);
  m_bMehrKm = km.differenz < 0;
  const std::int32_t vehicleKm = kafh != nullptr ? kafh->KAFH_KM_GESCH : 0;
  const std::int32_t excess = kafz != nullptr ? kafz->KAFZ_KMD_B : 0;
  const std::int32_t edge = vehicleKm - excess;
  Setze(20, String(res_String(4467, m_bMehrKm ? 22 : 20)));
  Setze(22, String(res_String(4467, m_bMehrKm ? 23 : 21)));
  Setze(47, String(res_String(4467, 32)));
  Setze(21, Km(vehicleKm));
  Setze(31, Km(km.normalKm));
  Setze(23, Km(edge));
  Setze(41, Km(std::abs(excess)));
  Setze(26, Km(edge - km.normalKm));
  Setze(35, Km(edge - km.normalKm));
  Setze(33, Betrag(km.preis));
  m_autoProzent = std::fabs(km.prozent);
  m_autoBetrag = std::fabs(km.prozent * km.preis / 100);
  Setze(28, Prozent(m_autoProzent));
  Setze(37, Prozent(m_autoProzent));
  const std::string word = res_String(4467, m_bMehrKm ? 36 : 35);
  Setze(38, String(word) + Betrag(m_autoBetrag));
  m_pProzent->SetValue(static_cast<std::int32_t>(std::fabs(m_engine.ManKmProzent())));
  FuelleSummen();
}

void c_KXKMK01::FuelleSummen() {
  const t_KmKorrektur& km = m_engine.KmAktuell();
  const double field = m_pProzent->GetValue();
  const std::string word = res_String(4467, m_bMehrKm ? 36 : 35);
  Setze(46, Betrag(m_engine.ManKmBetrag()));
  Setze(48, Prozent(field + m_autoProzent));
  Setze(49, String(word) + Betrag((field + m_autoProzent) * km.preis / 100));
}

std::int32_t c_KXKMK01::ModifyHdl(Control*) {
  const double value = m_pProzent->GetValue();
  m_engine.ManKmProzent() = m_bMehrKm ? -value : value;
  m_engine.ManKmKorrektur();
  FuelleSummen();
  return 0;
}

std::int32_t c_KXKMK01::ClickHdl(Control* control) {
  if (control == m_pCancel.get()) {
    m_engine.MonatKmPreis() = m_kopieMonatKmPreis;
    m_engine.ManKmProzent() = m_kopieProzent;
    m_engine.ManKmBetrag() = m_kopieBetrag;
    m_engine.ManKmKorrektur();
    EndDialog(2);
  } else if (control == m_pOk.get()) {
    if (t_KVRRKAFZ* kafz = Kafz(m_pAz)) {
      kafz->KAFZ_KZ_AB_KM_M[0] = 'E';
      kafz->KAFZ_KZ_AB_KM_M[1] = '\0';
    }
    m_engine.SchreibeKmInAz();
    m_engine.AktualisiereEzl();
    m_engine.SchreibeEzlInAz();
    EndDialog(0);
  }
  return 1;
}
