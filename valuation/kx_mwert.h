// The arithmetic of the five diminished-value methods, apart from the
// dialog's fields: each takes the inputs as the dialog read them and gives
// either the value or the message (string list 1300) with the field that
// gets the focus. The dialog shows the message or writes the value.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"

// The inputs of the methods (the dialog's field ids in brackets).
struct t_MwertEingabe {
  std::int32_t km = 0;             // 60
  std::int32_t halter = 0;         // 61
  std::int32_t alterMonate = 0;    // 62
  double ekWert = 0;               // 63 purchase value, net
  double neupreis = 0;             // 64 new price with equipment, net
  std::int32_t alterJahre = 0;     // 65
  double vkWert = 0;               // 66 sale value, net
  double mwst = 0;                 // 67 VAT rate in percent
  double repKosten = 0;            // 68 repair costs, net
  double gesamtgewicht = 0;        // 69 kg
  double hamburgerBetrag = 0;      // 70
  double lohnKosten = 0;           // 71 labour without paint
  double teileGruppen[8] = {};     // 73 to 80 motorcycle part groups
  double ersatzteile = 0;          // 81 spare-parts costs
  double vorschadenFaktor = 0;     // 82
  double schadenklasseProzent = 0; // 83
  bool ausschluss = false;         // check box 100
  int marktgaengigkeit = 0;        // 167 to 170, 0 for none chosen
  bool vorschaden = false;         // 171 yes, else 172 no
};

struct t_MwertErgebnis {
  int meldung = 0;  // item of list 1300, 0 when the value is valid
  int fokus = 0;    // field that gets the focus, 0 none
  double wert = 0;
};

t_MwertErgebnis Kx_MwertHamburgerModell(const t_MwertEingabe& in);
t_MwertErgebnis Kx_MwertRuhkopfSahm(const t_MwertEingabe& in);
t_MwertErgebnis Kx_MwertHalbgewachsOrvantaK(const t_MwertEingabe& in);  // motorcycles
t_MwertErgebnis Kx_MwertHalbgewachsOrvantaP(const t_MwertEingabe& in);  // cars
t_MwertErgebnis Kx_MwertBVSK(const t_MwertEingabe& in);

// An amount field's text as the program's German number format reads it:
// thousands points skipped, decimal comma ("1.234,56" is 1234.56); reading
// stops at the first character that is no part of a number, and a text
// without digits is 0.
double Kx_MwertTextToDouble(const std::string& text);
// An integer field's text: leading blanks, an optional sign, the digits up
// to the first other character; 0 without digits.
std::int32_t Kx_MwertTextToInt(const std::string& text);

// A number as the dialog's fields show it: two decimals with a decimal
// comma, no thousands separators ("1234,50"); empty for -1 or less (the
// field then keeps its text).
std::string Kx_MwertDoubleToText(double value);
// The damage class (1 to 7) of a damage-class percentage, 0 when it lies
// outside 0 to below 8; its heading and range texts.
int Kx_MwertSchadenklasse(double percent);
const char* Kx_MwertSchadenklasseText(int klass);
const char* Kx_MwertSchadenklasseBereich(int klass);
// The age from the first registration to today (years counted as begun).
void Kx_MwertAlter(int regYear, int regMonth, int regDay, int year, int month, int day, int* years, int* months);
// A prior-damage factor outside 0.5 to 0.8 is not kept.
bool Kx_MwertVorschadenGueltig(double factor);
// The text after the user's last keystroke: a point at the end becomes a
// comma, any other last character that is no digit or comma is removed.
std::string Kx_MwertBereinige(const std::string& text);

// The spare-part sums of the eight motorcycle part groups from the case's
// calculation print rows (block 20): RC_OK or the database result. A row
// without an amount adds nothing and the rows after it still count.
RC Kx_MwertTeileGruppen(std::int32_t db, const char* caseNumber, double sums[8]);
