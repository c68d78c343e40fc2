// A money value held both net and gross with its VAT rate (a fraction) and
// which side was given. New amounts take the process-wide calculation VAT
// rate, 0.16 until a calculation dialog sets it from its case.
#pragma once

class c_Betrag {
 public:
  c_Betrag(double value, bool gross);

  static void SetKalkMwstSatz(double rate);
  static double GetKalkMwstSatz();

  // Changes neither amount: callers set the rate before the value.
  void SetMwstSatz(double rate) { m_dSatz = rate; }
  double GetMwstSatz() const { return m_dSatz; }
  void SetBrutto(double value);
  void SetNetto(double value);
  double GetBrutto() const { return m_dBrutto; }
  double GetNetto() const { return m_dNetto; }
  // The amount as given: gross when the gross amount was set.
  double GetWert() const { return m_bBrutto ? m_dBrutto : m_dNetto; }
  double GetMwst() const { return m_dBrutto - m_dNetto; }
  bool IstBrutto() const { return m_bBrutto; }

 private:
  double m_dSatz;
  double m_dNetto = 0;
  double m_dBrutto = 0;
  bool m_bBrutto = false;
};
