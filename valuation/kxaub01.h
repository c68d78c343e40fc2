// The equipment values of a case: the grid lines of the chosen optional and
// additional equipment, each line's reference residual value by its
// devaluation class, the sums that go into the valuation row, and the
// write-back of all elements into the case's equipment rows (KVRRKAAV) with
// their equipment groups and the gearbox and roof flags of the reporting
// row (KVRRKARP). The shown grid dialog and the headless valuation of every
// case use the same operations.
//
// Invariants:
// - The elements belong to the caller; the object keeps pointers to them
//   and changes them in place (classes, prices, values, markers). Header
//   lines are the object's own.
// - The write-back is all or nothing: the new equipment rows, their groups
//   and the reporting row's flags are made aside and put into the case tree
//   only when every step succeeded; a failure leaves the case tree as it was.
// - The devaluation tables are read once per object, on first use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "valuation/kxaus01.h"

struct t_NdKVRRKAKT;
struct t_KVRRKAAV;

// The sums over the grid lines (each amount rounded to whole units).
struct t_AvSummen {
  double Np = 0;        // new prices
  double Sonder = 0;    // residual values of optional and additional lines
  double Fussnote = 0;  // residual values of footnote lines
  double Gewaehlt = 0;  // Sonder + Fussnote
  double Referenz = 0;  // reference residual values
};

class c_DLG_KXAUB01 {
 public:
  // `elements` the caller's elements (borrowed); `mode` 1 makes the lines
  // read-only; `headless` when no window is ever made.
  c_DLG_KXAUB01(t_NdKVRRKAKT* tree, const t_AvZeiger& elements, int mode, bool headless);
  ~c_DLG_KXAUB01();
  c_DLG_KXAUB01(const c_DLG_KXAUB01&) = delete;
  c_DLG_KXAUB01& operator=(const c_DLG_KXAUB01&) = delete;

  // The grid lines: released optional lines (chosen, or every one with
  // `manual` for a hand-entered case) under a header line, then the
  // additional lines under theirs.
  void Kx_FillAvListeInGridListe(bool manual);
  // The text of a line's cell, columns 0 to 7.
  std::string CellText(const t_AvElement& line, int column) const;
  // Moves a line to the next devaluation class of the cycle.
  void Kx_ChangeKzAbwertung(t_AvElement* line);
  // Values one line by its effective class; `reset` drops the user value.
  void Kx_CalcKvrWert(t_AvElement* line, bool reset);
  t_AvSummen Kx_UpdateSummen() const;
  // The sums into the valuation row's new-price total and, unless entered
  // by hand, into the working equipment total; the sums.
  t_AvSummen Kx_UpdateMskSummen();

  // Stores an edited cell (text without its outer blanks) into the line:
  // 1 installation date (TT.MM.JJJJ; not after the valuation month), 2 new
  // price, 4 class, 5 reference value, 6 percent, 7 user value (an empty
  // text clears it and, but for additions, the user's class). RC_PARAM
  // without a line.
  RC Kx_CopyField(t_AvElement* line, const std::string& text, int column);

  // The headless operations.
  void Kx_ClearKzManuell();
  void Kx_CalcAvNeu();
  void Kx_CalcSummenNeu();
  // Replaces the case's equipment rows by the elements, with groups and the
  // reporting row's flags: RC_OK, RC_NOMEM when a row cannot be made, or
  // the result of the group reads; on failure the case tree is unchanged.
  RC Kx_SaveAvIntoAzStruct();
  // One equipment row from an element: RC_OK, RC_PARAM without either.
  RC Kx_CopyAvElementIntoKAAV(t_AvElement* element, t_KVRRKAAV* row) const;

  // Percent of a devaluation class (a digit, or "T" and a digit, or "VK")
  // for the line's age; 0 when the table is missing or empty.
  double ProzentAusTabelle(const std::string& klasse, const t_AvElement& line);
  // The effective class: the user's choice, else the data's.
  static char EffektiveKlasse(const t_AvElement& e);

  const std::vector<t_AvElement*>& GridListe() const { return m_grid; }
  double WertProzent() const { return m_wertProzent; }
  std::int16_t RabattNp() const { return m_rabattNp; }
  // The working equipment total and its marker ('A' computed, 'M' entered).
  double m_FuSoWe = 0;
  char m_KzFuSoM = 'A';

 private:
  // The chosen variant of the element in the element list, or null.
  t_AvElement* GewaehlteVariante(t_AvElement* e) const;
  const std::vector<std::int16_t>& Klassen();
  bool HandErfasst() const;
  char Land() const;  // 'A' for Austria, 'I' for Italy, else ' '
  double NovaListenpreis() const;

  t_NdKVRRKAKT* m_tree;
  t_AvZeiger m_elements;
  int m_mode;
  bool m_headless;
  double m_wertProzent = 0;
  std::int16_t m_rabattNp = 0;
  std::int32_t m_kvrStamm = 0;
  std::vector<t_AvElement*> m_grid;
  std::vector<std::unique_ptr<t_AvElement>> m_kopfzeilen;
  bool m_klassenGelesen = false;
  std::vector<std::int16_t> m_klassen;
  std::string m_zyklus;
  // Age in months -> percent, per class text ("T0" .. "T9", "VK").
  std::map<std::string, std::vector<std::pair<std::int16_t, double>>> m_tabellen;
};
