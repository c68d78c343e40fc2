// The valuation sum: from the corrected catalogue price of a vehicle to its
// valuation result (equipment, bodies, repairs, accident, tyres, the
// adaptation factor, the keepers' deduction and, where the country's
// private-import switch is on, the private-import value).
#pragma once

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

struct t_KxgBewertung {
  double dPreisNachEzl = 0;      // price after the first-registration correction, series tyres included
  double dFussnotenSA = 0;       // footnotes and special equipment
  double dAufbauten = 0;         // residual value of commercial-vehicle bodies
  double dWerterhoehung = 0;     // value increase for repairs done
  double dWertminderung = 0;     // value reduction for an accident
  double dReifenwert = 0;        // tyre value
  double dSerienreifen = 0;      // half the series-tyre value
  double dAnpassungsfaktor = 100;  // percent, 100 = neutral
  double dBesitzerKorrektur = 0;   // deduction for keepers in percent
  double dPrivatImport = 0;      // private-import value
};

struct t_KxgBewertungErgebnis {
  double dZwischensumme = 0;
  double dAnpassung = 0;
  double dBesitzerAbzug = 0;
  double dBewertungsergebnis = 0;
};

// The country's private-import switch and the case's private-import value
// (the condition valuation's value container of kind 62). Wired by the
// program once both exist; until then the valuation reports the missing
// wiring once and counts the switch as off.
struct t_KxgPrivatImport {
  bool (*active)();
  RC (*value)(const t_NdKVRRKAKT* tree, double* value);
};
void Kxg_SetPrivatImport(const t_KxgPrivatImport& seam);

void kxg_Bewertung(const t_KxgBewertung& in, t_KxgBewertungErgebnis* out);
// Fills the input from the case's valuation row; nothing without one.
void kxg_AzBewertung(const t_NdKVRRKAKT* tree, t_KxgBewertungErgebnis* out);
// The manual body value when given, else the automatic one, else 0.
double Kxg_GetAufbauwert(const t_NdKVRRKAKT* tree);
