// The column set of the case list: which columns exist, which the working
// mode and the user groups add, their default widths, order and visibility,
// and one fixed-width text line built from a row (or the header line).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "casestore/kxg_users.h"
#include "mainwindow/azl_row.h"

class c_KXHPT_LbAzSpaltenInit {
 public:
  // The base set for the working mode (1 to 3); more than one user group
  // adds the user-group and branch columns.
  c_KXHPT_LbAzSpaltenInit(std::int16_t workingMode, bool severalUserGroups);

  // Appends the extended columns once.
  void HaengeErweiterteSpaltenAn();
  // Drops the extended columns again.
  void EntferneErweiterteSpalten();

  std::vector<Ut_AzSpaltenDef>& GetSpalten() { return m_spalten; }
  const std::vector<Ut_AzSpaltenDef>& GetSpalten() const { return m_spalten; }

  // Restores / stores the logged-on user's layout of the standard or the
  // extended set in the parameter store of the customer database.
  void LadeLayout(bool extended);
  void SpeichereLayout(bool extended);

  // A visible column and the width its cells take: its own width, or its
  // header's length where that is longer.
  struct t_Spalte {
    const Ut_AzSpaltenDef* def;
    std::size_t width;
  };
  // The visible columns in position order; valid until the column set
  // changes.
  std::vector<t_Spalte> SichtbareSpalten() const;

  // One line: per column the cell text (the header title without a row),
  // cut or padded to the width, one blank after it. A list fills its lines
  // from one SichtbareSpalten().
  static std::string BaueAzZeile(const std::vector<t_Spalte>& spalten, const Ut_AzlZeile* row);
  std::string BaueAzZeile(const Ut_AzlZeile* row) const;

 private:
  bool m_severalGroups;
  std::vector<Ut_AzSpaltenDef> m_spalten;
};
