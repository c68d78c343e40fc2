#include "valuation/c_dlg_kxkfm01.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/ut_async.h"
#include "base/ut_error.h"
#include "base/utc_string.h"
#include "casestore/gz_casetree.h"
#include "casestore/kxg_aufruf.h"
#include "casestore/kxg_fields.h"
#include "casestore/kxg_lists.h"
#include "casestore/kxg_round.h"
#include "casestore/kxg_users.h"
#include "platform/sql/sql_types.h"
#include "platform/tools/tl_date.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_fixed.h"
#include "platform/ui/ui_res.h"
#include "tables/kvrrkafz.h"
#include "tables/kvrrkaib.h"
#include "tables/kvrrkave.h"
#include "toolkit/sb_msg.h"
#include "toolkit/utc_num.h"
#include "valuation/c_kalkulationcollector.h"
#include "valuation/c_dlg_kxpla01.h"
#include "valuation/c_kxprh01.h"
#include "valuation/kxwbf01.h"
#include "tables/kvrrkakt.h"
#include "vehicle/kxiden01_util.h"

namespace {

constexpr std::uint16_t kDialog = 4327;
constexpr std::uint16_t kTexte = 4328;
constexpr std::int16_t kDecimals = 2;
constexpr std::int32_t KIND_OKBUTTON = 39, KIND_CANCELBUTTON = 37, KIND_HELPBUTTON = 36;
const char* const kStriche = "----";

t_KfmSeams g_seams;

template <typename T>
T* Row(const t_NdKVRRKAKT* tree, std::uint16_t head) {
  return tree ? gz_Row<T>(tree->pHeads[head]) : nullptr;
}

// The date of a DATETIME column; no date for NULL or an invalid value.
Date DatumVon(const t_DateTime& dt, std::int16_t ind) {
  if (ind == -1 || !sqlt_DtValid(dt)) return Date();
  const Date d(static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_DD)), static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_MO)),
               static_cast<std::uint16_t>(sqlt_DtGet(dt, DT_YY)));
  return d.IsValid() ? d : Date();
}

String DatumText(const Date& d) { return String(kx_DateText(d)); }
String Zahl(std::int32_t n) { return String(std::to_string(n)); }

// The figures of one cost-system calculation that the comparison shows.
struct t_Rudu {
  double kostenGesamt, ertragOhneWh, whKosten, whFaktoren, ek, vk, nettoertrag;
  int status;
};

t_Rudu Rudu(t_NdKVRRKAKT* tree, int stockDayMode) {
  c_KalkulationKaufmaennischRUDUAuto k(tree, 1, stockDayMode);
  c_Betrag out(0, false);
  (void)k.Berechne(&out);
  const c_KalkulationStandtage& kalk = *k.GetKalkulation();
  return {k.dEinmaligeKostenGesamt, k.dErtragOhneWh, k.dWhKosten, k.dWhFaktoren,
          kalk.GetEk(),             kalk.GetVk(),    out.GetWert(), kalk.GetStatus()};
}

}  // namespace

void Kfm_SetSeams(const t_KfmSeams& seams) { g_seams = seams; }

c_DLG_KXKFM01::c_DLG_KXKFM01(Window* parent, t_NdKVRRKAKT* tree, std::int32_t mode)
    : ModalDialog(parent, ResId(kDialog)), m_pTree(tree), m_nMode(mode),
      m_pSteuer(std::make_unique<c_Besteuerung_List>()) {
  ut_LinkAsynchron(this);
}

c_DLG_KXKFM01::~c_DLG_KXKFM01() { ut_UnLinkAsynchron(this); }

std::int16_t c_DLG_KXKFM01::Execute() {
  BaueMaske();
  m_controls.SetFieldColors(2, ID_AUSZEICH, 0);
  Berechne(true);
  return ModalDialog::Execute();
}

void c_DLG_KXKFM01::BaueMaske() {
  auto add = [this](Window* control, std::uint16_t id, std::int32_t kind) {
    m_controls.Insert(new utc_CtrlHook(control, id, kind));
  };
  auto label = [&](int from, int to) {
    for (int id = from; id <= to; ++id)
      add(new FixedText(this, ResId(static_cast<std::uint16_t>(id))), static_cast<std::uint16_t>(id),
          KIND_FIXEDTEXT);
  };
  auto frame = [&](std::uint16_t id) { add(new GroupBox(this, ResId(id)), id, KIND_GROUPBOX); };
  auto euro = [&](std::uint16_t id) { add(new utc_NumEuroField(this, ResId(id)), id, KIND_NUMEUROFIELD); };
  auto button = [&](std::uint16_t id) { add(new PushButton(this, ResId(id)), id, KIND_PUSHBUTTON); };
  frame(40), label(41, 41), frame(42), label(43, 59), frame(60), label(61, 72), frame(73), label(74, 74);
  euro(ID_LISTENPREIS), label(76, 76), euro(ID_VK_MIN), label(78, 78), euro(ID_AUSZEICH), label(104, 104);
  euro(ID_VK_WIEDER), label(106, 106), euro(ID_ANZAHLUNG), frame(80), label(81, 91), frame(92), label(93, 101);
  button(ID_WERTFAKTOREN), button(ID_TERMINE), button(ID_PREISHISTORIE);
  add(new OKButton(this, ResId(ID_OK)), ID_OK, KIND_OKBUTTON);
  add(new CancelButton(this, ResId(ID_CANCEL)), ID_CANCEL, KIND_CANCELBUTTON);
  add(new HelpButton(this, ResId(ID_HELP)), ID_HELP, KIND_HELPBUTTON);
  label(121, 142);
  m_controls.Complete(ID_LISTENPREIS, nullptr, 1, this);
  const Link click = tl_MakeLink<&c_DLG_KXKFM01::OnClick>(this);
  for (const std::uint16_t id : {ID_WERTFAKTOREN, ID_TERMINE, ID_PREISHISTORIE, ID_OK, ID_CANCEL})
    static_cast<Button*>(m_controls.FindControl(id))->SetClickHdl(click);
  Kxg_PositioniereFenster(this);
  PruefeRechte();
  if (!Kxg_CheckRecht(8002, false, nullptr)) m_controls.Enable(false, ID_WERTFAKTOREN, 0);
  m_controls.Show(false, 50, 58, 73, 91, 92, 93, 96, 100, 106, ID_ANZAHLUNG, 0);
  Beschriftung();
}

void c_DLG_KXKFM01::PruefeRechte() {
  const bool preise = Kxg_CheckRecht(8001, false, nullptr);
  m_controls.Enable(preise, ID_LISTENPREIS, ID_VK_MIN, ID_AUSZEICH, 0);
  Feld(ID_LISTENPREIS)->SetLocked(true);
}

// The caption of the comparison follows whether repair costs go on the
// trade margin.
void c_DLG_KXKFM01::Beschriftung() {
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const bool aufHs = kaib && kaib->KAIB_KZ_INST_HS[0] == 'J';
  m_controls.Show(!aufHs, 133, 0);
  m_controls.Show(aufHs, 134, 0);
}

utc_NumEuroField* c_DLG_KXKFM01::Feld(std::uint16_t id) const {
  return static_cast<utc_NumEuroField*>(m_controls.FindControl(id));
}

String c_DLG_KXKFM01::LabelText(std::uint16_t id) const {
  const Window* w = m_controls.FindControl(id);
  return w ? w->GetText() : String();
}

void c_DLG_KXKFM01::Text(std::uint16_t id, const String& text) {
  if (Window* w = m_controls.FindControl(id)) w->SetText(text);
}

void c_DLG_KXKFM01::Betrag(std::uint16_t id, double value, std::int16_t ind) {
  if (Window* w = m_controls.FindControl(id)) Kxg_SetzeBetragText(w, value, ind, kDecimals, true);
}

void c_DLG_KXKFM01::Prozent(std::uint16_t id, double value) {
  if (Window* w = m_controls.FindControl(id)) Kxg_SetzeBetragText(w, value, 0, 1, true);
}

void c_DLG_KXKFM01::Berechne(bool first) {
  std::string caption;
  Kxg_AzInfoZeile(caption, m_pTree);
  Text(41, String(caption));
  ZeigeInfo();
  ZeigeKalkulation();
  if (first) ZeigeEingaben();
}

void c_DLG_KXKFM01::ZeigeInfo() {
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (kaib) {
    std::string art;
    Kxg_GetArtText(art, kaib->KAIB_STATUS_KX);
    Text(82, String(art));
  }
  if (kafz) {
    if (const char* steuer = m_pSteuer->FindText(kafz->KAFZ_KZ_STEU)) Text(84, String(steuer).EraseTrailingChars(' '));
    Betrag(86, kafz->KAFZ_EWE_END_EB);
    Betrag(88, kafz->KAFZ_VWE_END_EB);
  }
  String tage;
  if (kave) {
    const Date von = DatumVon(kave->KAVE_DATUM_AUFA, kave->KAVE_DATUM_AUFA_ind);
    const Date bis = DatumVon(kave->KAVE_DATUM_AUFE, kave->KAVE_DATUM_AUFE_ind);
    if (von.GetDate() != 0 && bis.GetDate() != 0) {
      const std::int32_t n = bis - von;
      std::string text = utc_String(kTexte, n == 1 ? 21 : 22).GetStr();
      const std::size_t at = text.find("%d");
      if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
      tage = String(text);
    }
  }
  Text(90, tage);
}

void c_DLG_KXKFM01::ZeigeKalkulation() {
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  const int status = kaib ? kaib->KAIB_STATUS_KX : 0;
  c_KalkulationKaufmaennischAuto plan(m_pTree, 1, 0);
  c_KalkulationKaufmaennischAuto ist(m_pTree, 1, 1);
  c_Betrag q(0, false), r(0, false);
  (void)plan.Berechne(&q);
  (void)ist.Berechne(&r);
  const Date heute = Date::Today();
  Text(47, Zahl(plan.GetStandtage()));
  const Date ek = kave ? DatumVon(kave->KAVE_DATUM_EK, kave->KAVE_DATUM_EK_ind) : Date();
  const Date basis = ek.GetDate() != 0 && IstBestandOderVerkauft(status) ? ek : heute;
  Text(49, DatumText(basis + plan.GetStandtage()));
  Text(52, Zahl(ist.GetStandtage()));
  const Date vk = kave ? DatumVon(kave->KAVE_DATUM_VK, kave->KAVE_DATUM_VK_ind) : Date();
  Text(54, DatumText(vk.GetDate() != 0 && status == 3 ? vk : heute));
  const std::int16_t n = plan.GetMaxStandtage();
  if (n == -9999) {
    Text(57, String(kStriche));
    Text(59, String(kStriche));
  } else {
    const int s = ist.GetKalkulation()->GetStatus();
    const Date her = kave ? DatumVon(kave->KAVE_DATUM_HER, kave->KAVE_DATUM_HER_ind) : Date();
    const Date start = her.GetDate() != 0 ? her : heute;
    Date d = heute;
    String tage(kStriche);
    if (s == 2) {
      d = start + n;
      const std::int32_t v = d - heute;
      tage = String(std::string(utc_String(kTexte, v < 0 ? 24 : 23).GetStr()) + " " + std::to_string(std::abs(v)));
    } else if (s == 3) {
      d = start + n;
      tage = Zahl(n);
    } else if (s == 1 || s == 4) {
      d = heute + n;
      tage = Zahl(n);
    }
    Text(57, tage);
    Text(59, DatumText(d));
  }
  Text(140, Zahl(plan.GetStandtage() - ist.GetStandtage()));
  ZeigeVergleich();
  ZeigeRuduVergleich();
}

void c_DLG_KXKFM01::ZeigeVergleich() {
  const t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (!kafz || !kave || !kaib) return;
  const int status = kaib->KAIB_STATUS_KX;
  Betrag(64, kafz->KAFZ_EWE_END_LB, kafz->KAFZ_EWE_END_LB_ind);
  Betrag(65, kafz->KAFZ_VWE_END_LB, kafz->KAFZ_VWE_END_LB_ind);
  Betrag(67, kave->KAVE_EK, IstBestandOderVerkauft(status) ? kave->KAVE_EK_ind : -1);
  Betrag(68, kave->KAVE_VK, status == 3 ? kave->KAVE_VK_ind : -1);
  const bool ek = kafz->KAFZ_EWE_END_LB_ind != -1 && kave->KAVE_EK_ind != -1 && IstBestandOderVerkauft(status);
  const bool vk = kafz->KAFZ_VWE_END_LB_ind != -1 && kave->KAVE_VK_ind != -1 && status == 3;
  Betrag(71, std::fabs(kafz->KAFZ_EWE_END_LB - kave->KAVE_EK), ek ? 0 : -1);
  Betrag(72, std::fabs(kafz->KAFZ_VWE_END_LB - kave->KAVE_VK), vk ? 0 : -1);
}

void c_DLG_KXKFM01::ZeigeRuduVergleich() {
  t_KVRRKAIB* kaib = Row<t_KVRRKAIB>(m_pTree, GZ_KVRRKAIB);
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (!kaib || !kafz || !kave) return;
  const int status = kaib->KAIB_STATUS_KX;
  // The plan is the calculation of the vehicle before stock.
  kaib->KAIB_STATUS_KX = 1;
  const t_Rudu plan = Rudu(m_pTree, 0);
  kaib->KAIB_STATUS_KX = static_cast<std::int8_t>(status);
  const t_Rudu ist = Rudu(m_pTree, 1);
  auto differenz = [&](std::uint16_t idDiff, std::uint16_t idPct, double soll, double ist) {
    Betrag(idDiff, ist - soll);
    if (soll == 0 || ist == 0) Text(idPct, String(kStriche));
    else Prozent(idPct, (ist - soll) / soll * 100);
  };
  Betrag(95, plan.kostenGesamt);
  Betrag(48, plan.ertragOhneWh);
  Betrag(128, plan.whKosten);
  Betrag(130, plan.nettoertrag);
  if (IstBestandOderVerkauft(status)) Betrag(67, kave->KAVE_EK, kave->KAVE_EK_ind);
  else Text(67, String(kStriche));
  if (status == 3) Betrag(68, kave->KAVE_VK, kave->KAVE_VK_ind);
  else Text(68, String(kStriche));
  auto einkauf = [&]() {
    if (kafz->KAFZ_EWE_END_LB_ind != -1 && kave->KAVE_EK_ind != -1 && IstBestandOderVerkauft(status)) {
      Betrag(71, ist.ek - kafz->KAFZ_EWE_END_LB);
      if (kafz->KAFZ_EWE_END_LB > 0) Prozent(131, (ist.ek - kafz->KAFZ_EWE_END_LB) / kafz->KAFZ_EWE_END_LB * 100);
      else Text(131, String(kStriche));
    } else {
      Text(71, String(kStriche));
    }
  };
  static const std::uint16_t kIstLabels[] = {98, 53, 125, 129, 72, 135, 101, 124, 121, 122, 126, 127, 137, 138};
  if (ist.status == 3) {
    Betrag(98, ist.kostenGesamt);
    Betrag(53, ist.ertragOhneWh);
    Betrag(125, ist.whKosten);
    Betrag(129, ist.nettoertrag);
    einkauf();
    if (kafz->KAFZ_VWE_END_LB_ind != -1 && kave->KAVE_VK_ind != -1 && status == 3) {
      Betrag(72, ist.vk - kafz->KAFZ_VWE_END_LB);
      if (kafz->KAFZ_VWE_END_LB > 0) Prozent(135, (ist.vk - kafz->KAFZ_VWE_END_LB) / kafz->KAFZ_VWE_END_LB * 100);
      else Text(135, String(kStriche));
    } else {
      Text(72, String(kStriche));
    }
    differenz(101, 124, plan.kostenGesamt, ist.kostenGesamt);
    differenz(121, 122, plan.ertragOhneWh, ist.ertragOhneWh);
    differenz(126, 127, plan.whFaktoren, ist.whFaktoren);
    differenz(137, 138, plan.nettoertrag, ist.nettoertrag);
  } else if (ist.status == 2) {
    einkauf();
    double preis = 0;
    static bool reported = false;
    const RC rc = g_seams.preisNachStandzeit ? g_seams.preisNachStandzeit(m_pTree, &preis)
                                             : ut_NotWired("Preisstrategie nach Standzeit", &reported);
    if (rc == RC_OK) Betrag(142, preis);
    else Text(142, String(kStriche));
    for (const std::uint16_t id : kIstLabels) Text(id, String(kStriche));
  } else {
    for (const std::uint16_t id : {71, 131, 142}) Text(id, String(kStriche));
    for (const std::uint16_t id : kIstLabels) Text(id, String(kStriche));
  }
}

void c_DLG_KXKFM01::ZeigeEingaben() {
  const t_KVRRKAFZ* kafz = Row<t_KVRRKAFZ>(m_pTree, GZ_KVRRKAFZ);
  const t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (kafz) {
    double lnp = kafz->KAFZ_LNP;
    if (kafz->KAFZ_FU_SO_WE_N_ind != -1) lnp = Kxg_RundeBetragAktWaehrung(lnp + kafz->KAFZ_FU_SO_WE_N, 1);
    Kxg_SetzeDoubleFeld(Feld(ID_LISTENPREIS), lnp, 0);
  }
  if (!kave) return;
  Kxg_SetzeDoubleFeld(Feld(ID_VK_MIN), kave->KAVE_VK_MIN, kave->KAVE_VK_MIN_ind);
  Kxg_SetzeDoubleFeld(Feld(ID_AUSZEICH), kave->KAVE_AUSZEICH, kave->KAVE_AUSZEICH_ind);
  Kxg_SetzeDoubleFeld(Feld(ID_VK_WIEDER), kave->KAVE_VK_WIEDER, kave->KAVE_VK_WIEDER_ind);
  Kxg_SetzeDoubleFeld(Feld(ID_ANZAHLUNG), kave->KAVE_VV_ANZAHL, kave->KAVE_VV_ANZAHL_ind);
  m_nAuszeichInd = kave->KAVE_AUSZEICH_ind;
  m_dAuszeich = m_nAuszeichInd == -1 ? 0 : kave->KAVE_AUSZEICH;
  m_nVkWiederInd = kave->KAVE_VK_WIEDER_ind;
  m_dVkWieder = m_nVkWiederInd == -1 ? 0 : kave->KAVE_VK_WIEDER;
}

bool c_DLG_KXKFM01::PruefeEingaben() {
  for (const std::uint16_t id : {ID_LISTENPREIS, ID_VK_MIN, ID_AUSZEICH})
    if (Kxg_CheckNumFeld(Feld(id)) != RC_OK) return false;
  return Kxg_CheckNumFeldStreng(Feld(ID_AUSZEICH)) == RC_OK;
}

void c_DLG_KXKFM01::Speichere() {
  t_KVRRKAVE* kave = Row<t_KVRRKAVE>(m_pTree, GZ_KVRRKAVE);
  if (!kave) return;
  Kxg_LeseDoubleFeld(Feld(ID_VK_MIN), &kave->KAVE_VK_MIN, &kave->KAVE_VK_MIN_ind);
  Kxg_LeseDoubleFeld(Feld(ID_AUSZEICH), &kave->KAVE_AUSZEICH, &kave->KAVE_AUSZEICH_ind);
  Kxg_LeseDoubleFeld(Feld(ID_VK_WIEDER), &kave->KAVE_VK_WIEDER, &kave->KAVE_VK_WIEDER_ind);
  Kxg_LeseDoubleFeld(Feld(ID_ANZAHLUNG), &kave->KAVE_VV_ANZAHL, &kave->KAVE_VV_ANZAHL_ind);
  auto geaendert = [](double alt, std::int16_t altInd, double neu, std::int16_t neuInd) {
    return altInd != neuInd || (altInd == 0 && alt != neu);
  };
  if (geaendert(m_dAuszeich, m_nAuszeichInd, kave->KAVE_AUSZEICH, kave->KAVE_AUSZEICH_ind) ||
      geaendert(m_dVkWieder, m_nVkWiederInd, kave->KAVE_VK_WIEDER, kave->KAVE_VK_WIEDER_ind)) {
    if (Kxg_AddKaphZeile(m_pTree, "MAN", 0, -1, 0, -1, kave->KAVE_AUSZEICH, kave->KAVE_AUSZEICH_ind,
                         kave->KAVE_VK_WIEDER, kave->KAVE_VK_WIEDER_ind) != RC_OK)
      (void)utc_InfoBox(this, 4430, 144).Execute();
  }
}

void c_DLG_KXKFM01::SubDialog(std::uint16_t id) {
  if (!PruefeEingaben()) return;
  m_controls.PushState(nullptr);
  RC rc = RC_OK;
  if (id == ID_WERTFAKTOREN) {
    rc = kxwbf01_Oeffnen(m_pTree, this, m_nMode == 3 ? 3 : 1);
  } else if (id == ID_TERMINE) {
    c_DLG_KXPLA01 termine(this, m_pTree, nullptr);
    rc = termine.Execute() == 0 ? RC_OK : RC_CANCEL;
  } else {
    c_KXPRH01 history(this, nullptr, m_pTree, m_pTree && m_pTree->pData ? m_pTree->pData->KAKT_AZ : "");
    if (history.IstBereit()) (void)history.Execute();
    rc = RC_CANCEL;
  }
  m_controls.PopState();
  if (rc != RC_OK) return;
  if (id == ID_WERTFAKTOREN) {
    Berechne(false);
    Beschriftung();
  } else if (id == ID_TERMINE) {
    ZeigeInfo();
  }
}

std::int32_t c_DLG_KXKFM01::OnClick(Button* button) {
  const std::uint16_t id = m_controls.GetId(button);
  switch (id) {
    case ID_OK:
      if (!PruefeEingaben()) return 0;
      if (Kxg_CheckRecht(8002, false, nullptr)) Speichere();
      EndDialog(0);
      return 0;
    case ID_CANCEL:
      EndDialog(2);
      return 0;
    default:
      SubDialog(id);
      return 0;
  }
}
