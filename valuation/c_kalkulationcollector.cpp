#include "valuation/c_kalkulationcollector.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "casestore/kxg_round.h"

namespace {

// A figure right-aligned to ten characters.
std::string Zahl(double value) {
  char out[80];
  std::snprintf(out, sizeof out, "%10s", Kalk_Zahl(value).c_str());
  return out;
}

std::string Zeile(const char* prefix, double value, const char* text) { return prefix + Zahl(value) + text; }

// Steps of the sale-price search: the false-position search converges in a
// handful; a search that has not by then will not.
constexpr int kMaxSuchschritte = 100;

}  // namespace

std::string Kalk_Zahl(double value) {
  char raw[64];
  std::snprintf(raw, sizeof raw, "%.2f", std::fabs(value));
  std::string digits(raw);
  const std::size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ".");
  return (value < 0 && std::fabs(value) >= 0.005 ? "-" : "") + whole + "," + digits.substr(dot + 1);
}

double Kalk_Prozent(double a, double b) { return b == 0 ? 0 : a / b * 100; }

void c_KalkulationCollector::Schreibe(double value, c_Betrag* out) const {
  out->SetMwstSatz(c_Betrag::GetKalkMwstSatz());
  if (m_pKalkulation->GetHS()->IstNettoHS()) out->SetNetto(value);
  else out->SetBrutto(value);
}

bool c_KalkulationCollector::GetKostenGesamt(c_Betrag* out) const {
  Schreibe(dKostenGesamt, out);
  return true;
}

void c_KalkulationCollector::Sammle() {
  const c_KalkulationStandtage& k = *m_pKalkulation;
  const c_KalkulationHS& hs = *k.GetHS();
  nStandtage = k.GetStandtage();
  nTageBisKeinErtrag = hs.GetMaxStandtage();
  dZusatzaufwand = k.GetZusatzaufwand();
  dDifferenzVkEk = k.GetDifferenzVkEk();
  const double soll = k.AnteilSoll(), ist = k.AnteilIst();
  dIKostenAnrechenbar = k.IstIKostenAufHS() ? (k.IstSollBasis() ? soll : ist) : 0;
  dIKostenAbzug = k.IstSollBasis() ? 0 : ist;
  dEinmaligeGewinne = hs.GetEinmaligeGewinne();
  dWhGewinne = k.GetWHGewinne();
  dEinmaligeFaktoren = hs.GetEinmaligeFaktoren();
  dWhFaktoren = k.GetWHFaktoren();
  dWhWertverlust = k.GetWHWertverlust();
  dEinmaligeGarantiekosten = hs.GetEinmaligeGarantiekosten();
  dEinmaligeKosten = hs.GetEinmaligeKosten();
  dProvision = hs.GetProvisionHS();
  dWhKosten = k.GetWHKosten();
  dKostenSoll = dEinmaligeFaktoren + soll;
  dKostenIst = dEinmaligeFaktoren + ist;
  dKostenGesamt = Kxg_RundeBetragAktWaehrung(dEinmaligeFaktoren + dWhFaktoren + dIKostenAbzug, 1);
  dErgebnis = dDifferenzVkEk - dKostenGesamt + dEinmaligeGewinne + dWhGewinne;
  dErgebnisProzentVk = Kalk_Prozent(dErgebnis, k.GetVk());
  dErgebnisProzentEk = Kalk_Prozent(dErgebnis, k.GetEk());
}

// ------------------------------------------------------------ commercial

bool c_KalkulationKaufmaennisch::Berechne(c_Betrag* out) {
  Sammle();
  const double r = GetKalkulation()->IstIKostenAufHS() ? dIKostenAnrechenbar : dIKostenAbzug;
  dErgebnis = dDifferenzVkEk - r - dEinmaligeFaktoren - dWhFaktoren + dEinmaligeGewinne + dWhGewinne;
  Schreibe(dErgebnis, out);
  return true;
}

std::string c_KalkulationKaufmaennisch::GetRechenweg() {
  c_Betrag result(0, false);
  (void)Berechne(&result);
  const c_KalkulationStandtage& k = *GetKalkulation();
  const double r1 = k.IstIKostenAufHS() ? dIKostenAnrechenbar : 0;
  std::string s = "** c_KalkulationKaufmaennisch **\n\n";
  s += Zeile("  ", k.GetVk(), " VK\n");
  s += Zeile("- ", r1, " auf HS anzurechnende Instandsetzungskosten (Statusabh\xE4ngig)\n");
  s += Zeile("= ", k.GetVk() - r1, "\n");
  s += Zeile("- ", k.GetEk(), " EK\n");
  s += Zeile("= ", dDifferenzVkEk - r1, "\n");
  s += Zeile("- ", k.IstIKostenAufHS() ? 0 : dIKostenAbzug,
             " anzurechnende Instandsetzungskosten (Dadurch werden Ist UND Soll IKosten abgezogen!)\n");
  s += Zeile("- ", dEinmaligeFaktoren, " Einmalige Faktoren\n");
  s += Zeile("- ", dWhFaktoren, " WH Faktoren\n");
  s += Zeile("+ ", dEinmaligeGewinne, " Einmalige Gewinne\n");
  s += Zeile("+ ", dWhGewinne, " WH Gewinne\n");
  s += Zeile("= ", result.GetWert(), " Bruttoertrag\n");
  return s;
}

// ------------------------------------------------- cost-system view

void c_KalkulationKaufmaennischRUDU::Sammle() {
  c_KalkulationCollector::Sammle();
  const c_KalkulationStandtage& k = *GetKalkulation();
  switch (k.GetStandtageArt()) {
    case 0:
    case 2: dIKostenAnrechenbar = k.IstIKostenAufHS() ? k.AnteilSoll() : 0; break;
    case 1: dIKostenAnrechenbar = k.IstIKostenAufHS() ? k.AnteilIst() : 0; break;
    default: break;
  }
  dEinmaligeKostenGesamt = dEinmaligeKosten + dProvision + dEinmaligeGarantiekosten + dIKostenAnrechenbar;
  dErtragOhneWh = k.GetVk() - k.GetEk() - dEinmaligeKostenGesamt;
}

bool c_KalkulationKaufmaennischRUDU::Berechne(c_Betrag* out) {
  (void)c_KalkulationKaufmaennisch::Berechne(out);
  const c_KalkulationStandtage& k = *GetKalkulation();
  dErgebnis = k.GetVk() - k.GetEk() - dEinmaligeKosten - dProvision - dEinmaligeGarantiekosten -
              dIKostenAnrechenbar - dWhKosten;
  Schreibe(dErgebnis, out);
  return true;
}

std::string c_KalkulationKaufmaennischRUDU::GetRechenweg() {
  c_Betrag result(0, false);
  (void)Berechne(&result);
  const c_KalkulationStandtage& k = *GetKalkulation();
  const int art = k.GetStandtageArt();
  std::string s = "** c_KalkulationKaufmaennischRUDU **\n\n";
  s += "Nettoertrag f\xFCr Status = " + std::to_string(k.GetStatus());
  if (art >= 0 && art <= 2) {
    static const char* const kopf[] = {"[Sollstandtage = ", "[Iststandtage = ", "[Standtage kein BE = "};
    s += kopf[art] + std::to_string(nStandtage) + "]:\n";
  }
  s += Zeile("  ", k.GetVk(), " VK\n");
  s += Zeile("- ", k.GetEk(), " EK\n");
  s += Zeile("- ", dEinmaligeKosten, " Einmalige Kosten \n");
  s += Zeile("- ", dProvision, " Einmalige Provision\n");
  s += Zeile("- ", dEinmaligeGarantiekosten, " Einmalige Garantiekosten\n");
  s += Zeile("- ", dIKostenAnrechenbar, " anzurechnende IKosten (IKSoll auf HS anrechenbar)\n");
  s += Zeile("- ", dWhKosten, " WH Kosten\n");
  s += Zeile("= ", result.GetWert(), " Gewinn\n\n");
  s += "Ertrag bei 0 Standtagen und Tage bis kein Ertrag vorhanden:\n";
  s += Zeile("  ", k.GetVk(), " VK\n");
  s += Zeile("- ", dIKostenAnrechenbar, " anzurechnende IKosten (IKSoll auf HS anrechenbar)\n");
  s += Zeile("= ", k.GetVk() - dIKostenAnrechenbar, "\n");
  s += Zeile("- ", k.GetEk(), " EK\n");
  s += Zeile("= ", dDifferenzVkEk - dIKostenAnrechenbar, "\n");
  s += Zeile("- ", dEinmaligeFaktoren, " Einmalige Faktoren\n");
  s += Zeile("+ ", dEinmaligeGewinne, " Einmalige Gewinne\n");
  s += Zeile("= ", dDifferenzVkEk - dIKostenAnrechenbar - dEinmaligeFaktoren + dEinmaligeGewinne,
             " Zwischenwert bei 0 Standtagen\n");
  s += Zeile(">>", nTageBisKeinErtrag, " Tage bis kein Ertrag\n");
  const c_KalkulationHS& hs = *k.GetHS();
  const double soll = hs.GetSollStandtage(), ist = hs.GetIstStandtage();
  s += "\n* Standtage * \n";
  s += Zeile("  ", soll, " SollStandtage\n");
  s += Zeile("- ", ist, " IstStandtage\n");
  s += Zeile("= ", soll - ist, " Differenz\n");
  s += Zeile("  ", hs.GetMaxStandtage(), " BE Null\n");
  static const char* const preise[] = {"o Akt.Bewertung\n", "o Tats\xE4" "chlich \n", "o [BE NULL] \n "};
  static const char* const kosten[] = {"o Geplant [Soll] \n", "o Tats\xE4" "chlich \n", "o [BE NULL] \n "};
  s += "\n* Preise/Kosten * \nn";
  if (art >= 0 && art <= 2) s += preise[art];
  s += Zeile("  ", k.GetEk(), " EK\n");
  s += Zeile("  ", k.GetVk(), " VK\n");
  s += Zeile("=>", dDifferenzVkEk, " Differenz\n");
  if (art >= 0 && art <= 2) s += kosten[art];
  const double einmalig = dEinmaligeFaktoren + dIKostenAnrechenbar - dEinmaligeGewinne;
  s += Zeile("- ", einmalig, " einmaligeKosten evtl.incl.IKosten\n");
  s += Zeile("= ", dDifferenzVkEk - einmalig, " Bruttoertrag\n");
  s += Zeile("- ", dWhFaktoren, " kalk.Kosten\n");
  s += Zeile("= ", result.GetWert(), " Nettoertrag\n");
  return s;
}

// ------------------------------------------------------------ calculative

void c_KalkulationKalkulatorisch::Sammle() {
  c_KalkulationCollector::Sammle();
  const c_KalkulationStandtage& k = *GetKalkulation();
  const bool netto = k.IstNetto();
  dIKostenAnrechenbar = k.IstIKostenAufHS() ? k.AnteilSoll() : 0;
  const double b = k.IstIKostenAufHS() && k.IstSollBasis() ? k.AnteilSoll() : k.AnteilIst();
  dIKostenAbzug = b;
  dIKostenNetto = netto ? b : b / (c_Betrag::GetKalkMwstSatz() + 1);
  if (netto) {
    dDifferenzNachSteuer = dDifferenzVkEk;
  } else if (k.GetSteuerArt() == 'D') {
    dDifferenzNachSteuer = k.GetMargeNachSteuer();
  } else {
    dDifferenzNachSteuer = dDifferenzVkEk - (k.GetMwstVk() - k.GetMwstEk());
  }
  dUeberschussVorWh = dDifferenzNachSteuer - dIKostenNetto - dEinmaligeKosten - dProvision - dEinmaligeGarantiekosten;
  dUeberschussNachWh = dUeberschussVorWh - dWhFaktoren;
}

void c_KalkulationKalkulatorisch::BerechneVerhaeltnis(c_Betrag* out) {
  const c_KalkulationStandtage& k = *GetKalkulation();
  double o = dDifferenzNachSteuer - dIKostenNetto - dProvision - dEinmaligeKosten - dEinmaligeGarantiekosten -
             dWhFaktoren - dZusatzaufwand;
  const double base = (k.GetSteuerArt() == 'D' ? k.GetEk() : k.GetEkNetto()) + dProvision + dEinmaligeKosten;
  dVerhaeltnis = Kalk_Prozent(o, base);
  if (o > -0.005 && o < 0) o = 0.001;
  if (dVerhaeltnis > -0.005 && dVerhaeltnis < 0) dVerhaeltnis = 0.001;
  dErgebnis = o;
  Schreibe(o, out);
}

bool c_KalkulationKalkulatorisch::Berechne(c_Betrag* out) {
  Sammle();
  BerechneVerhaeltnis(out);
  return true;
}

bool c_KalkulationKalkulatorisch::BerechneMitZusatzaufwand(c_Betrag* out, double zusatzaufwand) {
  Sammle();
  dZusatzaufwand = zusatzaufwand;
  BerechneVerhaeltnis(out);
  return true;
}

bool c_KalkulationKalkulatorisch::BerechneMit(c_Betrag* out, double whFaktoren, double zusatzaufwand) {
  Sammle();
  dWhFaktoren = whFaktoren;
  dZusatzaufwand = zusatzaufwand;
  BerechneVerhaeltnis(out);
  return true;
}

bool c_KalkulationKalkulatorisch::SucheVkFuerVerhaeltnis(double ziel) {
  c_KalkulationStandtage& k = *GetKalkulation();
  c_Betrag a(0, false);
  (void)Berechne(&a);
  double x1 = k.GetVk(), r1 = dVerhaeltnis;
  k.SetVk(x1 + 1000, 0);
  (void)Berechne(&a);
  double x2 = k.GetVk(), r2 = dVerhaeltnis;
  // Secant step between the two last prices; a flat ratio has no step.
  auto step = [&]() {
    if (r2 == r1) return false;
    k.SetVk(x1 + (x2 - x1) * (ziel - r1) / (r2 - r1), 0);
    (void)Berechne(&a);
    return true;
  };
  if (!step()) return false;
  for (int i = 0; std::fabs(ziel - dVerhaeltnis) >= 0.01; ++i) {
    if (i == kMaxSuchschritte) return false;
    if (dVerhaeltnis < ziel) {
      x1 = k.GetVk(), r1 = dVerhaeltnis;
    } else {
      x2 = k.GetVk(), r2 = dVerhaeltnis;
    }
    if (x2 < x1) std::swap(x1, x2), std::swap(r1, r2);
    if (!step()) return false;
    if (std::fabs(dVerhaeltnis - r1) >= std::fabs(r2 - r1)) return false;
  }
  return true;
}

void c_KalkulationKalkulatorisch::BerechneEkFuerVerhaeltnis(double ziel) {
  c_KalkulationStandtage& k = *GetKalkulation();
  const double rate = c_Betrag::GetKalkMwstSatz();
  const double f = (100 + ziel) / 100;
  const double r = k.IstNetto() ? dIKostenAbzug : dIKostenAbzug / (rate + 1);
  const double v = k.GetVkNettoBetrag() - r - f * dProvision - f * dEinmaligeKosten - f * dEinmaligeGarantiekosten -
                   dWhFaktoren;
  double ek = 0;
  if (k.IstNetto()) {
    ek = v / f;
  } else if (k.GetSteuerArt() == 'R') {
    ek = (rate + 1) * (v / f);
  } else {
    ek = v / (1 / (1 + rate) + ziel / 100);
  }
  k.SetEk(ek, 0);
  c_Betrag a(0, false);
  (void)BerechneMit(&a, dWhFaktoren, 0);
}

std::string c_KalkulationKalkulatorisch::GetRechenweg() {
  c_Betrag result(0, false);
  (void)Berechne(&result);
  const c_KalkulationStandtage& k = *GetKalkulation();
  std::string s = "** c_KalkulationKalkulatorisch **\n\n";
  s += Zeile("  ", k.GetVk(), " VK\n");
  s += Zeile("- ", k.GetEk(), " EK\n");
  s += Zeile("= ", dDifferenzVkEk, "\n");
  if (!k.IstNetto()) {
    if (k.GetSteuerArt() == 'D') {
      s += Zeile("- ", dDifferenzVkEk - k.GetMargeNachSteuer(), " davon abzuziehende Steuer\n");
    } else {
      s += Zeile("- ", k.GetMwstVk(), " MWST Steuer von VK\n");
      s += Zeile("+ ", k.GetMwstEk(), " MWST Steuer von EK\n");
    }
  }
  s += Zeile("= ", dDifferenzNachSteuer, "\n");
  s += Zeile("- ", dIKostenNetto, " Instandsetzungskosten Netto\n");
  s += Zeile("- ", dProvision, " Provision Netto\n");
  s += Zeile("- ", dEinmaligeKosten, " Fix Kosten Netto\n");
  s += Zeile("- ", dWhFaktoren, " WH Netto\n");
  s += Zeile("= ", result.GetNetto(), "  \xDC" "berschu\xDF nach Steuern\n");
  s += Zeile("# ", dVerhaeltnis, " Verh\xE4ltnis zu EK+Fixkosten\n");
  return s;
}

// ------------------------------------------------------------ Auto forms

c_KalkulationKaufmaennischAuto::c_KalkulationKaufmaennischAuto(t_NdKVRRKAKT* tree, std::int8_t group,
                                                               int stockDayMode)
    : c_KalkulationKaufmaennisch(&m_kalk), m_hs(tree, group, 0), m_kalk(tree, &m_hs, stockDayMode) {}

c_KalkulationKaufmaennischRUDUAuto::c_KalkulationKaufmaennischRUDUAuto(t_NdKVRRKAKT* tree, std::int8_t group,
                                                                       int stockDayMode)
    : c_KalkulationKaufmaennischRUDU(&m_kalk), m_hs(tree, group, 0), m_kalk(tree, &m_hs, stockDayMode) {}

c_KalkulationKalkulatorischAuto::c_KalkulationKalkulatorischAuto(t_NdKVRRKAKT* tree, std::int8_t group)
    : c_KalkulationKalkulatorisch(&m_kalk), m_hs(tree, group, 1), m_kalk(tree, &m_hs) {}
