// The equipment printout of a case and the equipment rows that the
// salesman information shares: the case's equipment as the equipment
// window lists it (never shown), a row per entry and one for the special
// model, printed through a stored form layout of the form printer.
//
// The printouts read the case tree they are given and never write it: the
// equipment window is made over the case's own equipment only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "print/c_kxform01.h"

// An equipment entry of a printout: its text and its mark.
using t_DruckAv = std::pair<std::string, char>;

// The equipment rows of a printout table: the entries in order, then once
// the special-model row when there is a special-model text.
class c_DruckAvZeilen {
 public:
  void Setze(std::vector<t_DruckAv> entries, std::string somo);
  // Defines the next row; false at the end. `art` gives an entry's kind.
  bool NaechsteZeile(c_KX_ListLabel& print, char (*art)(char mark));
  std::size_t Anzahl() const { return m_entries.size(); }
  const std::vector<t_DruckAv>& Eintraege() const { return m_entries; }

 private:
  std::vector<t_DruckAv> m_entries;
  std::size_t m_nPos = 0;
  std::string m_somo;
  bool m_bSomo = false;
};

// The name of the user behind a case (the last changer, else the last
// valuer, else the appraiser, the last one given winning): the user's name,
// else the user identifier; empty for an unknown user.
std::string Druck_BenutzerName(const t_NdKVRRKAKT* tree);

// The equipment texts of a case as the equipment window lists them: the
// possible and the chosen special equipment, the series equipment and the
// additions, and the special-model text.
struct t_DruckAvTexte {
  std::vector<t_DruckAv> moeglich, gewaehlt, serie, zusatz;
  std::string somo;
};
// Reads them through the equipment window (never shown); the case's rows
// are as they were afterwards, whatever the window touched while reading.
t_DruckAvTexte Druck_AvTexte(Window* parent, const t_NdKVRRKAKT* tree);

class c_AusstattungenDruck : public c_KXFORM01 {
 public:
  c_AusstattungenDruck(Window* parent, const t_NdKVRRKAKT* tree);
  ~c_AusstattungenDruck() override;

  // 13 the dealer's list, 18 another.
  void SetDruckArt(std::int16_t kind) { m_nDruckArt = kind; }
  // Prints or exports the layout (a PDF file target writes `exportPath`).
  // False without a case (message 4486/20) or when the print failed.
  bool PrintFormular(const String& layout, enPrintTarget target, std::int32_t copies, const String& exportPath);

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;
  const c_DruckAvZeilen& Zeilen() const { return m_zeilen; }

 private:
  const t_NdKVRRKAKT* m_pTree;
  std::int16_t m_nDruckArt = 13;
  c_DruckAvZeilen m_zeilen;
};
