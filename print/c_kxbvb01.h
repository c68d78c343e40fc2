// The print-field descriptions: the field names of the list-field texts
// (type 1) with their descriptions, changed in one place and copied on save
// into every query field of the same name, in all queries, countries and
// languages. This unit holds the dialog's list and its saving; the window
// that shows it is the toolkit's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_BvbEintrag {
  std::string feld;
  std::string beschreibung;
  bool geaendert = false;
};

class c_KXBVB01 {
 public:
  // Sort columns: 70 the field name, 71 the description.
  enum : int { COL_FELD = 70, COL_BESCHR = 71 };

  // Reads the entries: RC_OK, RC_NOROW when there are none, or the read's result.
  RC Load_KVRRKTLV();
  void SortBildvariablenListe(int column, bool descending);
  // A new description for the entry at `index` (marked as changed).
  void BeschreibungAendern(std::size_t index, const std::string& text);
  // Writes every changed entry's text row and copies its description into
  // the query fields of its name, all in one transaction: RC_OK, or the
  // first failing step's result (then nothing is written).
  RC Speichern();

  const std::vector<t_BvbEintrag>& Eintraege() const { return m_eintraege; }

 private:
  RC SaveKVRRKTLV(const t_BvbEintrag& e);
  RC SaveKVRRKDAA(const t_BvbEintrag& e);

  std::vector<t_BvbEintrag> m_eintraege;
};
