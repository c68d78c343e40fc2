// The repair-list data object: the input list, the settings and the output
// lines of one list of a case (kind R repair costs, kind I value-increasing
// work), its calculation through the kernel and its storing into the case.
#pragma once

#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/c_kxilnausgabe.h"
#include "repair/c_kxilneinliste.h"
#include "repair/c_kxilnkalkdaten.h"

struct t_NdKVRRKAKT;
class c_kxilnDVNs_Liste;

class c_kxilnDATA {
 public:
  c_kxilnDATA(t_NdKVRRKAKT* tree, char listKind);

  c_kxilnEinListe& Input() { return m_input; }
  c_kxilnKalkDaten& Settings() { return m_settings; }
  const std::vector<t_kxilnAusgabe>& Output() const { return m_output; }
  // The position catalogue of the vehicle type (for package entries).
  void SetCatalogue(const c_kxilnDVNs_Liste* catalogue) { m_catalogue = catalogue; }

  // Calculates the list through the kernel and takes its lines over, then
  // sums them. A refused or failed kernel run leaves no lines and answers
  // the kernel's result; ErrorText() then says why.
  RC RunKernel();
  // Writes the list into the case tree: its entries (KVRRKAIE), settings
  // (KVRRKALI) and lines (KVRRKAIA), each replacing the rows of the list's
  // status, and the list's result value into the case's KVRRKAFZ row.
  RC Store();
  // Reads the entries and settings of the list back from the case tree
  // (the lines come from the next calculation); the VAT rate is the case's,
  // or the one valid now. 0; 100 when the case holds no settings of the
  // list; 3 when no VAT rate is found.
  RC Load();
  const std::string& ErrorText() const { return m_error; }
  // The status letter of the list's rows: M for kind R, H for kind I.
  char Status() const { return m_settings.listKind == 'I' ? 'H' : 'M'; }

 private:
  t_NdKVRRKAKT* m_tree;
  c_kxilnEinListe m_input;
  c_kxilnKalkDaten m_settings;
  std::vector<t_kxilnAusgabe> m_output;
  const c_kxilnDVNs_Liste* m_catalogue = nullptr;
  std::string m_error;
};
