// Rounding of amounts by rounding type, the percentage functions that always
// round to cents, and two texts of a case: its caption line and a short
// vehicle description.
//
// Rounding types: 0 two decimals, 1 whole units, 2 and 3 the nearest
// multiple of 25; any other type leaves the amount unchanged. Rounding to n
// decimals is half up on the scaled double: floor(x * 10^n + 0.5) / 10^n.
#pragma once

#include <cstdint>
#include <string>

struct t_NdKVRRKAKT;

double Kxg_RundeBetrag(double amount, std::int32_t type, std::int32_t currencyMode);
double Kxg_RundeBetragAktWaehrung(double amount, std::int32_t type);
double Kxg_RundeAuf2Stellen(double x);
double Kxg_RundeAufGanze(double x);
double Kxg_RundeAuf25(double x);
double Kxg_RundeAuf25Typ3(double x);
// Gross of net a at p percent; net contained in gross a; p percent of a; the
// VAT contained in gross a. All rounded to cents.
double Kxg_PlusProzent(double a, double p);
double Kxg_MinusProzent(double a, double p);
double Kxg_Prozentanteil(double a, double p);
double Kxg_EnthaltenerProzentanteil(double a, double p);

// "<4400/59><case number> / <keeper> / <make> / <main type> / <vehicle>",
// "---" for each missing part.
void Kxg_AzInfoZeile(std::string& out, const t_NdKVRRKAKT* tree);
// A short vehicle description: for vehicle kind 4 the main type's names;
// otherwise body name and body text, "/", sub type and special-model name.
void Kxg_FahrzeugText(std::string& out, const t_NdKVRRKAKT* tree);
