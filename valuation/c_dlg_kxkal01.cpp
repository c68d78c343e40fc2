#include "valuation/c_dlg_kxkal01.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "base/cv2_globals.h"
#include "base/ut_async.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_round.h"
#include "platform/ui/ui_box.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_msgbox.h"
#include "platform/ui/ui_res.h"
#include "platform/ui/ui_scrollbar.h"
#include "tables/kvrrkafh.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "toolkit/utc_num.h"
#include "valuation/c_kalkulationcollector.h"

namespace {

constexpr std::uint16_t kDialog = 4399;
constexpr std::uint16_t kTexte = 4499;
constexpr std::uint16_t kSteuerTexte = 4400;
constexpr std::int16_t kDecimals = 2;
constexpr std::int32_t KIND_RADIO = 34, KIND_SCROLL = 31, KIND_CLOSE = 37, KIND_BUTTON = 36;

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

bool Italien() { return std::strcmp(cv2_szKdbCountry, "I  ") == 0; }

}  // namespace

double c_DLG_KXKAL01::Schritt(double value, bool up, bool ten) {
  const double t = value * 1000;
  // A value a hair below a thousandth still counts as that thousandth.
  const auto whole = static_cast<long long>(std::trunc(t + std::copysign(1e-6, t)));
  const long long step = ten ? 10000 : 1000;
  const long long r = whole % step;
  long long next = 0;
  if (up) next = r >= 2 ? whole + step - r : r < -1 ? whole - r : whole + step;
  else next = r >= 2 ? whole - r : r < -1 ? whole - r - step : whole - step;
  return static_cast<double>(next) / 1000;
}

c_DLG_KXKAL01::c_DLG_KXKAL01(Window* parent, t_NdKVRRKAKT* tree) : ModalDialog(parent, ResId(kDialog)), m_pTree(tree) {
  ut_LinkAsynchron(this);
  for (const t_NdKVRRTab* n = tree ? tree->pHeads[GZ_KVRRKAVP] : nullptr; n; n = n->pNext) ++m_nProvisionen;
  BaueMaske();
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(tree, GZ_KVRRKAFZ);
  const t_KVRRKAFH* kafh = Row<t_KVRRKAFH>(tree, GZ_KVRRKAFH);
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(tree, GZ_KVRRKAIB);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(tree, GZ_KVRRKAVE);
  Text(ID_REGEL, utc_String(kSteuerTexte, 44));
  Text(ID_DIFFERENZ, utc_String(kSteuerTexte, 45));
  const bool aufHs = kaib && kaib->KAIB_KZ_INST_HS[0] == 'J';
  Text(77, utc_String(kTexte, aufHs && kafz && kafz->KAFZ_KZ_INS_S_I[0] != 'I' ? 38 : 37));
  const int status = kaib ? kaib->KAIB_STATUS_KX : 0;
  m_controls.Show(status != 3, 133, 134, 0);
  m_controls.Show(status == 3, 135, 136, 0);
  if (Italien()) {
    m_controls.Show(false, 42, 193, 194, 195, 0);
    c_Betrag::SetKalkMwstSatz(0);
  } else if (kafz) {
    c_Betrag::SetKalkMwstSatz(kafz->KAFZ_MWST_SATZ / 100);
  }
  const bool nfzInD = kafh && kafh->KAFH_FZA_MA_2 == 6 && std::strcmp(cv2_szKdbCountry, "D  ") == 0;
  m_controls.Show(nfzInD, 197, 0);
  std::string caption;
  Kxg_AzInfoZeile(caption, tree);
  Text(21, String(caption));
  if (tree) m_pKalk = std::make_unique<c_KalkulationKalkulatorischAuto>(tree, 1);
  if (m_pKalk) {
    m_bNetto = m_pKalk->GetKalkulation()->IstNetto();
    m_pKalk->Sammle();
    if (nfzInD) m_pKalk->GetKalkulation()->SetSteuerArt('R');
    m_dZusatz = m_pKalk->dZusatzaufwand;
    (void)LeseWerte();
    ZeigeWerte();
  }
  // The figures as read from the case.
  if (kave) {
    Text(143, LabelText(144));
    if (status == 3) Text(146, LabelText(147));
    Betrag(145, m_dEk);
    Betrag(148, m_dVk);
    auto oderStriche = [&](std::uint16_t id, double value, std::int16_t ind) {
      if (ind == -1) Text(id, String("-,--"));
      else Betrag(id, value);
    };
    oderStriche(150, kave->KAVE_VK_MIN, kave->KAVE_VK_MIN_ind);
    oderStriche(152, kave->KAVE_AUSZEICH, kave->KAVE_AUSZEICH_ind);
    oderStriche(187, kave->KAVE_VK_WIEDER, kave->KAVE_VK_WIEDER_ind);
    const t_DateTime& datum = status == 1 ? kave->KAVE_DATUM_EK_P : kave->KAVE_DATUM_HER;
    const std::int16_t ind = status == 1 ? kave->KAVE_DATUM_EK_P_ind : kave->KAVE_DATUM_HER_ind;
    Kxg_SetzeDatumText(m_controls.FindControl(164), datum, ind, 3, false);
    Text(164, String(" - " + LabelText(164).Std()));
  }
  if (kafz) {
    Betrag(155, kafz->KAFZ_INS_WE_S);
    Betrag(158, kafz->KAFZ_INS_WE_I);
    double lnp = kafz->KAFZ_LNP;
    if (kafz->KAFZ_FU_SO_WE_N_ind != -1) lnp = Kxg_RundeBetragAktWaehrung(lnp + kafz->KAFZ_FU_SO_WE_N, 1);
    Betrag(142, lnp);
  }
  if (kaib) Kxg_SetzeDatumText(m_controls.FindControl(162), kaib->KAIB_ZP_LBEW, kaib->KAIB_ZP_LBEW_ind, 6, false);
  if (status == 2) m_controls.Enable(false, ID_EK, ID_DIFFERENZ, ID_REGEL, 0);
  if (status == 3) {
    m_controls.Enable(false, ID_EK, ID_VK, ID_DIFFERENZ, ID_REGEL, ID_QUOTE, ID_ZIEL, 115, 0);
    if (m_nProvisionen > 0) Text(75, String(LabelText(75).Std() + " (" + std::to_string(m_nProvisionen) + "p)"));
  }
  if (m_bNetto) {
    Text(41, utc_String(kTexte, 20));
    Text(71, utc_String(kTexte, 22));
    Text(111, utc_String(kTexte, 23));
  }
}

c_DLG_KXKAL01::~c_DLG_KXKAL01() { ut_UnLinkAsynchron(this); }

void c_DLG_KXKAL01::BaueMaske() {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  for (const std::uint16_t id : {20, 30, 40, 130, 140, 160}) add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX);
  for (const std::uint16_t id : {ID_REGEL, ID_DIFFERENZ}) add(new RadioButton(this, ResId(id)), id, KIND_RADIO);
  for (const std::uint16_t id : {ID_VK, ID_EK, ID_WH, ID_ZUSATZ})
    add(new utc_NumEuroField(this, ResId(id)), id, KIND_NUMEUROFIELD);
  add(new utc_NumericField(this, ResId(ID_QUOTE)), ID_QUOTE, KIND_NUMFIELD);
  add(new ScrollBar(this, ResId(115)), 115, KIND_SCROLL);
  add(new PushButton(this, ResId(ID_BEENDEN)), ID_BEENDEN, KIND_CLOSE);
  add(new HelpButton(this, ResId(181)), 181, KIND_BUTTON);
  add(new PushButton(this, ResId(ID_ZIEL)), ID_ZIEL, KIND_CLOSE);
  add(new PushButton(this, ResId(ID_RECHNEN)), ID_RECHNEN, KIND_BUTTON);
  static const std::uint16_t kLabels[] = {
      21,  31,  41,  42,  44,  48,  55,  60,  61,  65,  70,  71,  72,  73,  74,  75,  76,  77,  78,  80,
      90,  91,  92,  95,  100, 101, 102, 105, 110, 111, 112, 113, 116, 131, 132, 133, 134, 135, 136, 141,
      142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 155, 156, 158, 161, 162, 163, 164, 165,
      166, 167, 168, 169, 170, 171, 172, 173, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197};
  for (const std::uint16_t id : kLabels) add(new FixedText(this, ResId(id)), id, KIND_FIXEDTEXT);
  const std::uint16_t repair = kafz && kafz->KAFZ_KZ_INS_S_I[0] == 'I' ? 157 : 154;
  add(new FixedText(this, ResId(repair)), repair, KIND_FIXEDTEXT);
  m_controls.Complete(ID_VK, nullptr, 1, this);
  const Link click = tl_MakeLink<&c_DLG_KXKAL01::OnClick>(this);
  for (const std::uint16_t id : {ID_BEENDEN, ID_ZIEL, ID_RECHNEN, ID_REGEL, ID_DIFFERENZ})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(click);
  static_cast<ScrollBar*>(m_controls.FindControl(115))->SetScrollHdl(tl_MakeLink<&c_DLG_KXKAL01::OnScroll>(this));
  Kxg_PositioniereFenster(this);
}

String c_DLG_KXKAL01::LabelText(std::uint16_t id) const {
  const Window* w = m_controls.FindControl(id);
  return w ? w->GetText() : String();
}

void c_DLG_KXKAL01::Text(std::uint16_t id, const String& text) {
  if (Window* w = m_controls.FindControl(id)) w->SetText(text);
}

void c_DLG_KXKAL01::Betrag(std::uint16_t id, double value) {
  if (Window* w = m_controls.FindControl(id)) Kxg_SetzeBetragText(w, value, 0, kDecimals, true);
}

utc_NumericField* c_DLG_KXKAL01::Feld(std::uint16_t id) const {
  return static_cast<utc_NumericField*>(m_controls.FindControl(id));
}

void c_DLG_KXKAL01::Warnung(std::uint16_t item) {
  (void)WarningBox(this, BOX_OK, utc_String(kTexte, item)).Execute();
}

RC c_DLG_KXKAL01::LeseWerte() {
  if (!m_pKalk) return RC_FAIL;
  c_KalkulationKalkulatorischAuto& k = *m_pKalk;
  c_Betrag out(0, false);
  if (m_bWhVonHand) (void)k.BerechneMit(&out, m_dWh, m_dZusatz);
  else (void)k.BerechneMitZusatzaufwand(&out, m_dZusatz);
  const c_KalkulationStandtage& kalk = *k.GetKalkulation();
  const c_KalkulationHS& hs = *kalk.GetHS();
  m_dUeberschuss = out.GetNetto();
  m_dQuote = k.dVerhaeltnis;
  m_nStatus = static_cast<std::int16_t>(kalk.GetStatus());
  m_nIst = hs.GetIstStandtage();
  m_nSoll = hs.GetSollStandtage();
  m_nMax = hs.GetMaxStandtage();
  m_cSteuerArt = kalk.GetSteuerArt();
  m_dVk = kalk.GetVk();
  m_dEk = kalk.GetEk();
  m_dIKosten = k.dIKostenNetto;
  m_dWh = k.dWhFaktoren;
  m_dFixkosten = k.dEinmaligeKosten;
  m_dGarantie = k.dEinmaligeGarantiekosten;
  m_dZusatz = k.dZusatzaufwand;
  m_dProvision = k.dProvision + k.dZusatzbetrag;
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (kafz && (kafz->KAFZ_EWE_END_LB_ind == -1 || kafz->KAFZ_VWE_END_LB_ind == -1)) Warnung(33);
  if (kave && IstBestandOderVerkauft(m_nStatus) && kave->KAVE_EK_ind == -1) Warnung(34);
  else if (kave && m_nStatus == 3 && kave->KAVE_VK_ind == -1) Warnung(35);
  m_dMarge = k.dDifferenzVkEk;
  m_dMargeNetto = k.dDifferenzNachSteuer;
  m_dSteuer = m_dMarge - m_dMargeNetto;
  if (m_cSteuerArt == 'D') {
    m_dMwstVk = m_dSteuer;
    m_dMwstEk = 0;
  } else {
    m_dMwstVk = kalk.GetMwstVk();
    m_dMwstEk = kalk.GetMwstEk();
  }
  if (m_bNetto) m_dMwstVk = m_dMwstEk = m_dSteuer = 0;
  return RC_OK;
}

void c_DLG_KXKAL01::ZeigeWerte() {
  Feld(ID_VK)->SetValue(m_dVk);
  Feld(ID_EK)->SetValue(m_dEk);
  Feld(ID_WH)->SetValue(m_dWh);
  Feld(ID_ZUSATZ)->SetValue(m_dZusatz);
  Feld(ID_QUOTE)->SetValue(m_dQuote);
  Betrag(190, m_dVk - m_dMwstVk);
  Betrag(191, m_dEk - m_dMwstEk);
  Betrag(61, m_dMarge);
  Betrag(72, m_dMargeNetto);
  Betrag(192, m_dMargeNetto);
  Betrag(78, m_dIKosten);
  Betrag(76, m_dProvision);
  Betrag(74, m_dFixkosten);
  Betrag(189, m_dGarantie);
  Betrag(112, m_dUeberschuss);
  if (m_pKalk) {
    Betrag(91, m_pKalk->dUeberschussVorWh);
    Betrag(101, m_pKalk->dUeberschussNachWh);
  }
  if (m_bNetto) {
    for (const std::uint16_t id : {194, 195, 193}) Text(id, String("---- "));
  } else {
    Betrag(195, m_dMwstVk);
    Betrag(194, m_dMwstEk);
    Betrag(193, m_dMwstVk - m_dMwstEk);
  }
  static_cast<RadioButton*>(m_controls.FindControl(ID_DIFFERENZ))->Check(m_cSteuerArt == 'D');
  static_cast<RadioButton*>(m_controls.FindControl(ID_REGEL))->Check(m_cSteuerArt != 'D');
  Text(166, String(std::to_string(m_nSoll)));
  Text(169, String(std::to_string(m_nIst)));
  Text(172, String(m_nMax == -9999 ? std::string("----") : std::to_string(m_nMax)));
  std::string art;
  Kxg_GetArtText(art, m_nStatus);
  Text(132, String(art));
}

RC c_DLG_KXKAL01::UebernimmMaske() {
  if (!m_pKalk) return RC_FAIL;
  // Recurring factors typed over the collected ones count from now on.
  if (Feld(ID_WH)->GetValue() != m_dWh) m_bWhVonHand = true;
  m_dVk = Feld(ID_VK)->GetValue();
  m_dEk = Feld(ID_EK)->GetValue();
  m_dWh = Feld(ID_WH)->GetValue();
  m_dZusatz = Feld(ID_ZUSATZ)->GetValue();
  c_KalkulationStandtage& kalk = *m_pKalk->GetKalkulation();
  kalk.SetEk(m_dEk, 0);
  kalk.SetVk(m_dVk, 0);
  m_pKalk->dWhFaktoren = m_dWh;
  m_pKalk->dZusatzaufwand = m_dZusatz;
  return RC_OK;
}

void c_DLG_KXKAL01::SchrittQuote(bool up, bool ten) {
  Feld(ID_QUOTE)->SetValue(Schritt(Feld(ID_QUOTE)->GetValue(), up, ten));
}

std::int32_t c_DLG_KXKAL01::OnScroll(ScrollBar* bar) {
  if (bar->GetType() == ScrollType::PageUp) SchrittQuote(true, false);
  else if (bar->GetType() == ScrollType::PageDown) SchrittQuote(false, false);
  return 0;
}

void c_DLG_KXKAL01::GetDruckwerte(t_KalDruckwerte* out) const {
  *out = t_KalDruckwerte{};
  if (!m_pKalk) return;
  const double werte[19] = {m_dVk,
                            m_dMwstVk,
                            m_dVk - m_dMwstVk,
                            m_dEk,
                            m_dMwstEk,
                            m_dEk - m_dMwstEk,
                            m_dVk - m_dEk,
                            m_dMwstVk - m_dMwstEk,
                            (m_dVk - m_dMwstVk) - (m_dEk - m_dMwstEk),
                            m_dIKosten,
                            m_dGarantie,
                            m_dFixkosten,
                            m_dProvision,
                            m_pKalk->dUeberschussVorWh,
                            m_dWh,
                            m_pKalk->dUeberschussNachWh,
                            m_dZusatz,
                            m_dUeberschuss,
                            m_dQuote};
  std::copy(std::begin(werte), std::end(werte), out->betrag);
  if (m_nProvisionen > 0) out->provisionen = std::to_string(m_nProvisionen) + "p";
}

std::int32_t c_DLG_KXKAL01::OnClick(Button* button) {
  const std::uint16_t id = m_controls.GetId(button);
  if (id == ID_BEENDEN) {
    (void)UebernimmMaske();
    if (t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE)) {
      kave->KAVE_WE_ZUS_AUF = m_dZusatz;
      kave->KAVE_WE_ZUS_AUF_ind = 0;
    }
    EndDialog(0);
    return 0;
  }
  if (UebernimmMaske() != RC_OK) return 3;
  if (id == ID_REGEL || id == ID_DIFFERENZ) {
    static_cast<RadioButton*>(button)->Check(true);
    static_cast<RadioButton*>(m_controls.FindControl(id == ID_REGEL ? ID_DIFFERENZ : ID_REGEL))->Check(false);
    m_pKalk->GetKalkulation()->SetSteuerArt(id == ID_DIFFERENZ ? 'D' : 'R');
  } else if (id == ID_ZIEL) {
    const double ziel = Feld(ID_QUOTE)->GetValue();
    const int status = m_pKalk->GetKalkulation()->GetStatus();
    if ((status == 1 || status == 4) && m_dVk != 0) {
      m_pKalk->BerechneEkFuerVerhaeltnis(ziel);
    } else if (status == 1 || status == 4 || status == 2) {
      (void)m_pKalk->SucheVkFuerVerhaeltnis(ziel);
    } else {
      Warnung(32);
      (void)LeseWerte();
      ZeigeWerte();
      return 10;
    }
  }
  (void)LeseWerte();
  ZeigeWerte();
  return 0;
}
