#include "valuation/c_betrag.h"

namespace {
double g_kalkMwstSatz = 0.16;
}  // namespace

void c_Betrag::SetKalkMwstSatz(double rate) { g_kalkMwstSatz = rate; }
double c_Betrag::GetKalkMwstSatz() { return g_kalkMwstSatz; }

c_Betrag::c_Betrag(double value, bool gross) : m_dSatz(g_kalkMwstSatz) {
  if (gross) SetBrutto(value);
  else SetNetto(value);
}

void c_Betrag::SetBrutto(double value) {
  m_dBrutto = value;
  m_dNetto = value / (m_dSatz + 1);
  m_bBrutto = true;
}

void c_Betrag::SetNetto(double value) {
  m_dNetto = value;
  m_dBrutto = (m_dSatz + 1) * value;
  m_bBrutto = false;
}
