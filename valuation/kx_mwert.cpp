#include "valuation/kx_mwert.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/sql_check.h"
#include "base/ut_parsenumber.h"
#include "platform/sql/sql_client.h"

namespace {

t_MwertErgebnis Meldung(int item, int focus = 0) { return {item, focus, 0}; }

// A computed value of -1 or less is refused with message 220.
t_MwertErgebnis Wert(double value) {
  if (value > -1) return {0, 0, value};
  return Meldung(220);
}

}  // namespace

t_MwertErgebnis Kx_MwertHamburgerModell(const t_MwertEingabe& in) {
  if (in.km <= 0) return Meldung(205, 60);
  double f = 0.5;
  if (in.km > 5000) f = 0.4;
  if (in.km > 10000) f = 0.3;
  if (in.km > 20000) f = 0.2;
  if (in.km > 50000) f = 0.15;
  if (in.km > 75000) f = 0.1;
  if (in.km > 100000) return Meldung(200);
  if (in.halter > 4) return Meldung(202);
  if (in.halter < 0) return Meldung(205, 61);
  if (in.mwst <= 0) return Meldung(205, 67);
  if (in.alterMonate > 60) return Meldung(204);
  if (in.alterMonate <= 0) return Meldung(205, 62);
  if (in.repKosten <= 0) return Meldung(205, 68);
  if (in.hamburgerBetrag <= 0) return Meldung(203, 70);
  if (in.lohnKosten <= 0) return Meldung(205, 71);
  if (in.ausschluss) return Meldung(201);
  double v = f * in.repKosten * in.hamburgerBetrag * (in.mwst / 100 + 1) / in.lohnKosten;
  static constexpr double kHalter[] = {1.0, 0.8, 0.6, 0.4, 0.2};
  v *= kHalter[in.halter];
  return Wert(v);
}

t_MwertErgebnis Kx_MwertRuhkopfSahm(const t_MwertEingabe& in) {
  if (in.vkWert <= 0) return Meldung(205, 66);
  if (in.neupreis <= 0) return Meldung(205, 64);
  if (in.alterJahre <= 0) return Meldung(205, 65);
  if (in.alterMonate > 60) return Meldung(204);
  if (in.alterMonate <= 0) return Meldung(205, 62);
  if (in.repKosten <= 0) return Meldung(205, 68);
  if (in.vkWert / in.neupreis < 0.4) return Meldung(206);
  if (in.repKosten / in.neupreis < 0.1) return Meldung(207);
  const double r = in.repKosten / in.vkWert;
  if (r >= 0.9) return Meldung(208);
  double p = r < 0.1 ? 0 : r < 0.3 ? 0.05 : r < 0.6 ? 0.06 : 0.07;
  if (in.alterJahre == 2) p -= 0.01;
  if (in.alterJahre > 2) p -= 0.02;
  return Wert((in.repKosten + in.vkWert) * p);
}

t_MwertErgebnis Kx_MwertHalbgewachsOrvantaK(const t_MwertEingabe& in) {
  if (in.ekWert <= 0) return Meldung(205, 63);
  if (in.alterMonate < 0) return Meldung(205, 62);
  if (in.alterMonate > 12) return Meldung(209);
  if (in.repKosten <= 0) return Meldung(205, 68);
  if (in.ersatzteile <= 0) return Meldung(205, 81);
  const double w = in.ekWert * 1.1;
  const double x = in.repKosten / w;
  static constexpr double kGewicht[8] = {1, 1.5, 1.5, 0.5, 1, 0.5, 0.5, 0.5};
  double s = 0;
  for (int i = 0; i < 8; ++i) s += in.teileGruppen[i] > 0 ? in.teileGruppen[i] * kGewicht[i] : in.teileGruppen[i];
  if (s <= 0) return Meldung(210, 73);
  const double q = s / in.ersatzteile * 100;
  static constexpr double kAlter[13] = {1.4, 1.4, 1.2, 1.08, 1, 0.92, 0.82, 0.66, 0.45, 0.2, -0.1, -0.4, -0.7};
  const double a = kAlter[in.alterMonate];
  const double b = 3.77 * x - 0.5299;
  const double c = -0.0000006 * q * q * q + 0.0001 * q * q + 0.0096 * q - 0.223;
  return Wert((w + in.repKosten) * (a + b + c) / 100);
}

t_MwertErgebnis Kx_MwertHalbgewachsOrvantaP(const t_MwertEingabe& in) {
  if (in.ekWert <= 0) return Meldung(205, 63);
  if (in.neupreis <= 0) return Meldung(205, 64);
  if (in.alterMonate > 72) return Meldung(216);
  if (in.alterMonate <= 0) return Meldung(205, 62);
  if (in.repKosten <= 0) return Meldung(205, 68);
  if (in.lohnKosten <= 0) return Meldung(205, 71);
  if (in.ersatzteile <= 0) return Meldung(205, 81);
  if (in.vorschaden) return Meldung(217);
  const double w = in.ekWert * 1.1;
  if (w / in.neupreis < 0.35) return Meldung(213);
  const double r = in.repKosten / w * 100;
  if (r < 10) return Meldung(214);
  const double s = in.lohnKosten / in.ersatzteile * 100;
  if (s < 40) return Meldung(215);
  const double m = in.alterMonate;
  const double a = 0.00000008 * std::pow(m, 4) - 0.00003 * std::pow(m, 3) + 0.0025 * m * m - 0.1136 * m + 3.2;
  const double b = -0.0000002 * std::pow(r, 3) - 0.00004 * r * r + 0.0192 * r - 0.09;
  const double c = 1.5392 * std::log(s) - 5.5773;
  return Wert((w + in.repKosten) * (a + b + c) / 100);
}

t_MwertErgebnis Kx_MwertBVSK(const t_MwertEingabe& in) {
  if (in.vkWert <= 0) return Meldung(205, 66);
  if (in.gesamtgewicht <= 0) return Meldung(205, 69);
  if (in.gesamtgewicht > 3500) return Meldung(212);
  if (in.mwst <= 0) return Meldung(205, 67);
  static constexpr double kMarkt[] = {2, -0.5, 0, 1, 2};  // none chosen, good, medium, poor, very poor
  const double d = in.marktgaengigkeit >= 1 && in.marktgaengigkeit <= 4 ? kMarkt[in.marktgaengigkeit] : 2;
  double k = 1;
  if (in.vorschaden) {
    if (in.vorschadenFaktor <= 0) return Meldung(205, 82);
    k = in.vorschadenFaktor;
  }
  if (in.schadenklasseProzent < 0) return Meldung(205, 83);
  const double v = in.vkWert * (in.mwst / 100 + 1) * (in.schadenklasseProzent + d) * k / 100;
  if (v < 100) return Meldung(211);
  return Wert(v);
}

double Kx_MwertTextToDouble(const std::string& text) {
  double value = 0;
  (void)ut_ParseNumber(String(text), International(LANGUAGE_GERMAN), 9, &value);
  return value;
}

std::int32_t Kx_MwertTextToInt(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::string Kx_MwertDoubleToText(double value) {
  if (value <= -1) return std::string();
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  out[out.size() - 3] = ',';
  return out;
}

namespace {

const struct {
  double from, to;
  const char* text;
  const char* range;
} kKlassen[] = {
    {0, 0.5, "Schadenklasse 1", "0 bis 0.5"},     {0.5, 1.5, "Schadenklasse 2", "0.5 bis 1.5"},
    {1.5, 2.5, "Schadenklasse 3", "1.5 bis 2.5"}, {2.5, 3.5, "Schadenklasse 4", "2.5 bis 3.5"},
    {3.5, 4.5, "Schadenklasse 5", "3.5 bis 4.5"}, {4.5, 6.0, "Schadenklasse 6", "4.5 bis 6.0"},
    {6.0, 8.0, "Schadenklasse 7", "6.0 bis 8.0"},
};

// The part-number ranges (exclusive bounds) of each motorcycle part group.
const struct {
  int group;
  const char* from;
  const char* to;
} kGruppen[] = {
    {0, "75001", "77000"}, {0, "63501", "64500"}, {1, "60001", "66500"}, {2, "05001", "05500"},
    {3, "65851", "66500"}, {4, "70001", "71000"}, {5, "66501", "70000"}, {6, "77001", "77499"},
    {7, "00000", "03000"},
};

}  // namespace

int Kx_MwertSchadenklasse(double percent) {
  for (int i = 0; i < 7; ++i)
    if (percent >= kKlassen[i].from && percent < kKlassen[i].to) return i + 1;
  return 0;
}

const char* Kx_MwertSchadenklasseText(int klass) { return klass >= 1 && klass <= 7 ? kKlassen[klass - 1].text : ""; }
const char* Kx_MwertSchadenklasseBereich(int klass) {
  return klass >= 1 && klass <= 7 ? kKlassen[klass - 1].range : "";
}

void Kx_MwertAlter(int regYear, int regMonth, int regDay, int year, int month, int day, int* years, int* months) {
  const int y = year - regYear;
  const int m = month - regMonth;
  *months = 12 * y + m;
  if (m < 0)
    *years = y;
  else if (m == 0)
    *years = day > regDay ? y + 1 : y;
  else
    *years = y + 1;
}

bool Kx_MwertVorschadenGueltig(double factor) { return factor >= 0.5 && factor <= 0.8; }

std::string Kx_MwertBereinige(const std::string& text) {
  if (text.empty()) return text;
  std::string out = text;
  const char last = out.back();
  if (last == '.')
    out.back() = ',';
  else if (!(last >= '0' && last <= '9') && last != ',')
    out.pop_back();
  return out;
}

RC Kx_MwertTeileGruppen(std::int32_t db, const char* caseNumber, double sums[8]) {
  for (int i = 0; i < 8; ++i) sums[i] = 0;
  char az[13] = {};
  std::snprintf(az, sizeof az, "%s", caseNumber);
  const t_HostVar in[1] = {{az, HT_CHAR, -12, 0, nullptr}};
  std::int32_t cursor = 0;
  const char* name = "KX_MWERT_KADK";
  if (sqlc_UseDb(db) != 0) return sql_CheckError();
  if (sqlc_OpenCursor(&cursor, name,
                      "SELECT KADK_FELD_1, KADK_FELD_9 FROM KVRRKADK WHERE KADK_AZ = %s AND KADK_BLOCK = 20 "
                      "ORDER BY KADK_ZEILE",
                      1, in) != 0)
    return sql_CheckError();
  RC rc = RC_OK;
  for (;;) {
    char code[8] = {}, amount[16] = {};
    std::int16_t codeInd = -1, amountInd = -1;
    const t_HostVar out[2] = {{code, HT_CHAR, -7, 0, &codeInd}, {amount, HT_CHAR, -15, 0, &amountInd}};
    const std::int32_t status = sqlc_Fetch(cursor, name, 2, out);
    if (status == 100) break;
    if (status != 0) {
      rc = sql_CheckError();
      break;
    }
    if (codeInd != 0 || amountInd != 0) continue;
    std::string number = code;
    while (!number.empty() && number.back() == ' ') number.pop_back();
    const double value = Kx_MwertTextToDouble(amount);
    for (const auto& g : kGruppen)
      if (number > g.from && number < g.to) sums[g.group] += value;
  }
  (void)sqlc_CloseCursor(&cursor, name);
  return rc;
}
