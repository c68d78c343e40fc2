// The condition valuation of a case: from the corrected catalogue price to
// the sale value (BW-VK), purchase value (BW-EK), trade margin and VAT.
//
// What holds:
// - Everything is computed in the constructor on the caller's case tree;
//   nothing is cached between runs: each user builds a fresh object.
// - The constructor changes the tree only where the valuation settles a
//   code (taxation kind, tyre-value flag, tyre-assessment code, stock days
//   for a new tyre set) and the tyre sums; the results reach the valuation
//   figures only through SchreibeErgebnis or SchreibeErgebnisMitReifen.
// - When the tyres cannot be loaded the value chain does not run; both
//   write-backs then refuse with the load's result, so a failed run never
//   replaces stored values by zeros.
// - The object never writes to the database: the caller saves the tree.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "valuation/c_reifenbewertung.h"

struct t_NdKVRRKAKT;
class c_CalcWbf;
class Date;

// Inputs and results of the value chain (amounts in the current currency).
struct Ut_ZUS_Struktur {
  double vk = 0;             // sale value, the chain's running value
  double handelsspanne = 0;  // trade margin
  double ek = 0;             // purchase value
  double mwst = 0;           // VAT amount
  std::uint8_t fza = 0;
  double werterhoehung = 0;  // value increase for repairs done
  char werterhoehungM[2] = {};
  char insArt[2] = {};       // repair value kind ("I" or other)
  double insWertS = 0;
  char insWertSM[2] = {};
  double insWertI = 0;
  double insAnteil = 0;      // share of the repair value (fraction)
  std::uint8_t zustand = 0;
  char unfall[2] = {};
  std::uint8_t rahmen = 0;
  std::uint8_t garantieFall = 0;
  double garantie = 0;
  double fussnotenSa = 0;    // footnotes and extras
  char fussnotenSaM[2] = {};
  double aufbauAuto = 0;
  std::int16_t aufbauAutoInd = -1;
  double aufbauMan = 0;
  std::int16_t aufbauManInd = -1;
  double wertminderung = 0;  // reduction for an accident
  double privatImport = 0;
  double verkaufsfoerderung = 0;
  std::int8_t besitzerKorrektur = 0;  // percent
  std::int16_t anpassungsfaktor = 0;  // percent
  double mwstSatz = 0;
  double preisKorrigiert = 0;  // price after the first-registration correction, series tyres included
  std::string besteuerung;     // text of the taxation kind
  char steuerArt = 'D';        // its key: "R" taxed on the sale value, "D" on the margin
  std::string instInHs;        // repairs in the trade margin ("J")
  char reifenwertM[2] = {'A', 0};
  char kfGrund[61] = {};
  double reifenwertGesamt = 0;
};

class c_ZustandBerechnung {
 public:
  c_ZustandBerechnung(t_NdKVRRKAKT* tree, c_Reifenbewertung* tyres, bool neuerSatz);
  ~c_ZustandBerechnung();
  c_ZustandBerechnung(const c_ZustandBerechnung&) = delete;
  c_ZustandBerechnung& operator=(const c_ZustandBerechnung&) = delete;

  // The value chain up to the finished figures.
  void Bewerte();
  // Margin, purchase value and VAT for the record's sale value.
  void BerechneEkVk();
  Ut_ZUS_Struktur& Daten() { return m_zus; }

 private:
  void Sammle();
  // The margin part and the reduction of the needed repairs, to cents.
  void BerechneReparaturen(double* marge, double* minderung) const;

  t_NdKVRRKAKT* m_tree;
  c_Reifenbewertung* m_tyres;
  Ut_ZUS_Struktur m_zus;
  bool m_manuelleFaktoren = false;
  bool m_neuerSatz;
  c_CalcWbf* m_calc;
};

class c_ZustandBewertung {
 public:
  // Loads and values the tyres (a case without tyre rows as series tyres)
  // and, when that succeeded, runs the value chain. `neuerSatz`: the tyre
  // set is built anew from the series tyres.
  c_ZustandBewertung(t_NdKVRRKAKT* tree, bool neuerSatz);

  // Tyre values and the sale and purchase value into the valuation figures;
  // the tyre load's result, nothing written after a failed load.
  RC SchreibeErgebnis();
  // After a rebuilt tyre set: the series deduction as tyre value, the tyre
  // code, the tyre rows appended to the case (the caller emptied its tyre
  // list). The load's result, else the append's.
  RC SchreibeErgebnisMitReifen();
  // The figures for another sale value (greater than 0) with the VAT rate
  // at the date for the VAT kind; the record (unchanged for 0 or less).
  const Ut_ZUS_Struktur& BerechneFuerVk(const Date& date, double vk, const char* vatKind);

  RC Ergebnis() const { return m_rc; }
  const Ut_ZUS_Struktur& Daten() { return m_calc.Daten(); }
  const c_Reifensatz& Reifen() { return m_tyres.Satz(); }
  c_Bereifung* Kx_GetBereifung() { return &m_tyres.Bereifung(); }

 private:
  // The tyre values shared by both write-backs.
  void SchreibeReifenwerte(double gesamt);

  t_NdKVRRKAKT* m_tree;
  c_Reifenbewertung m_tyres;
  c_ZustandBerechnung m_calc;
  RC m_rc = RC_OK;
  bool m_neuerSatz;
};

// The default tyre-assessment code of the installation: "P" when the
// program option is set, else "M".
const char* Kxg_GetVorgabeKzReifen();

// The case's private-import value (first token of remark kind 62), 0 when
// missing or not a number; RC_FAIL without one.
RC Kxg_PrivatImportWert(const t_NdKVRRKAKT* tree, double* value);

// The condition valuation as the case dialog's valuation run calls it: one
// run on the tree, tyre values and the sale and purchase value written into
// the valuation figures; with `neu` the tyre set is built anew from the
// series tyres. A failed tyre load writes nothing and is the result.
RC Kx_ZustandBewertungLauf(t_NdKVRRKAKT* tree, bool neu);
// The tyre set rebuilt from the series tyres (the caller emptied the case's
// tyre list): the series deduction as tyre value and the new tyre rows.
RC Kx_SerienReifenLauf(t_NdKVRRKAKT* tree);
