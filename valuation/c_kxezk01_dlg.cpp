#include "valuation/c_kxezk01_dlg.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "casestore/gz_casetree.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_edit.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_types.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkaib.h"

namespace {

constexpr std::uint16_t DLG_KXEZK01 = 4368;
constexpr std::uint16_t ID_OK = 21, ID_CANCEL = 22, ID_HILFE = 23, ID_MONATE = 51, ID_PROZENT = 55;
constexpr std::uint16_t ID_RAHMEN = 45, ID_SCHALTER = 71;
constexpr std::uint16_t kTexte[] = {46, 47, 44, 48, 40, 41, 49, 43, 42, 52, 53, 54, 56, 57, 58, 59, 70};

String Zahl(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return String(text);
}

String MonatJahr(int month, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%04d", month, year);
  return String(text);
}

}  // namespace

c_KXEZK01::c_KXEZK01(Window* parent, t_NdKVRRKAKT* tree, c_EzlKmKorrektur& engine, int open)
    : ModalDialog(parent, ResId(DLG_KXEZK01)), m_pAz(tree), m_daten(tree, engine) {
  m_pRahmen = std::make_unique<GroupBox>(this, ResId(ID_RAHMEN));
  for (const std::uint16_t id : kTexte) m_texte.push_back(std::make_unique<FixedText>(this, ResId(id)));
  m_pMonate = std::make_unique<Edit>(this, ResId(ID_MONATE));
  m_pProzent = std::make_unique<Edit>(this, ResId(ID_PROZENT));
  m_pOk = std::make_unique<PushButton>(this, ResId(ID_OK));
  m_pCancel = std::make_unique<PushButton>(this, ResId(ID_CANCEL));
  m_pHilfe = std::make_unique<PushButton>(this, ResId(ID_HILFE));
  m_pSchalter = std::make_unique<CheckBox>(this, ResId(ID_SCHALTER));
  m_pOk->SetClickHdl(tl_MakeLink<&c_KXEZK01::ClickHdl>(this));
  m_pCancel->SetClickHdl(tl_MakeLink<&c_KXEZK01::ClickHdl>(this));
  m_pProzent->SetLoseFocusHdl(tl_MakeLink<&c_KXEZK01::ProzentHdl>(this));
  m_pMonate->Disable();
  const t_KVRRKAIB* kaib = tree != nullptr ? gz_Row<t_KVRRKAIB>(tree->pHeads[GZ_KVRRKAIB]) : nullptr;
  if (open == 0 && kaib != nullptr && kaib->KAIB_STATUS_KX == 3) m_pOk->Disable();
  if (engine.IstFolgejahr()) {
    std::string title = GetText().Std();
    for (std::size_t at = title.find("EZK01]"); at != std::string::npos; at = title.find("EZK01]", at))
      title.replace(at, 6, "EZK03]");
    SetText(String(title));
  } else {
    m_pProzent->SetReadOnly(true);
    m_pProzent->Disable();
  }
  // The switch of the first-registration correction belongs to the
  // mileage-unit variant only.
  m_texte.back()->Hide();
  m_pSchalter->Hide();
  m_pSchalter->Disable();
  Fuelle();
}

c_KXEZK01::~c_KXEZK01() = default;

void c_KXEZK01::Fuelle() {
  const t_EzlManuell& block = m_daten.Engine().Ezl();
  const t_KVRRKAFH* kafh = m_pAz != nullptr ? gz_Row<t_KVRRKAFH>(m_pAz->pHeads[GZ_KVRRKAFH]) : nullptr;
  auto set = [this](std::uint16_t id, const String& text) {
    for (std::size_t i = 0; i < std::size(kTexte); ++i)
      if (kTexte[i] == id) m_texte[i]->SetText(text);
  };
  if (kafh != nullptr && kafh->KAFH_ERSTZUL_ind == 0) {
    const int bj = 3000 - kafh->KAFH_BJ, year = sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_YY);
    set(47, MonatJahr(sqlt_DtGet(kafh->KAFH_ERSTZUL, DT_MO), year));
    set(48, year < bj ? MonatJahr(1, bj) : MonatJahr(12, bj));
  }
  const bool before = block.monate < 0;
  set(40, String(res_String(4468, before ? 68 : 67)));
  set(57, String(res_String(4468, before ? 64 : 63)));
  set(49, Zahl("%.1f", m_daten.Vorzeichen() * block.proMonat));
  m_pProzent->SetText(Zahl("%.1f", block.prozent.Wert()));
  m_pProzent->ClearModifyFlag();
  for (std::size_t i = 0; i < std::size(kTexte); ++i)
    if (kTexte[i] == 54) m_texte[i]->Show(block.prozent.IstManuell());
  m_pMonate->SetText(String(std::to_string(std::abs(block.monate * m_daten.Vorzeichen()))));
  set(58, Zahl("%.2f", block.betrag));
}

String c_KXEZK01::Anzeige(std::uint16_t id) const {
  for (std::size_t i = 0; i < std::size(kTexte); ++i)
    if (kTexte[i] == id) return m_texte[i]->GetText();
  return String();
}

// A percent typed into the field becomes the manual percent of the block.
std::int32_t c_KXEZK01::ProzentHdl(Control*) {
  if (!m_pProzent->IsModified()) return 0;
  std::string text = m_pProzent->GetText().Std();
  for (char& c : text)
    if (c == ',') c = '.';
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str()) m_daten.SetzeProzent(value);
  Fuelle();
  return 0;
}

std::int32_t c_KXEZK01::ClickHdl(Control* control) {
  if (control == m_pCancel.get()) {
    m_daten.Abbrechen();
    EndDialog(2);
  } else if (control == m_pOk.get()) {
    m_daten.Uebernehmen();
    EndDialog(0);
  }
  return 1;
}
