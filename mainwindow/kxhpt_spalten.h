// The column set of the case list: which columns exist, which the working
// mode and the user groups add, their default widths, order and visibility,
// and one fixed-width text line built from a row (or the header line).
#pragma once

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

  // One line: per visible column in position order the cell text (the
  // header title without a row), cut or padded to the width, one blank
  // after it.
  std::string BaueAzZeile(const Ut_AzlZeile* row) const;

 private:
  bool m_severalGroups;
  std::vector<Ut_AzSpaltenDef> m_spalten;
};
