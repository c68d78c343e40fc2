// The repair-list data object: the input list, the settings and the output
// lines of one list of a case (kind R repair costs, kind I value-increasing
// work), its calculation through the kernel and its storing into the case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/c_kxilnausgabe.h"
#include "repair/c_kxilnbas.h"
#include "repair/c_kxilneinliste.h"
#include "repair/c_kxilnkalkdaten.h"

struct t_NdKVRRKAKT;
class c_kxilnDVNs_Liste;

class c_kxilnDATA {
 public:
  c_kxilnDATA(t_NdKVRRKAKT* tree, char listKind);
  ~c_kxilnDATA();
  c_kxilnDATA(const c_kxilnDATA&) = delete;
  c_kxilnDATA& operator=(const c_kxilnDATA&) = delete;

  // Prepares the list for its input dialog: the list of the case (its
  // settings and entries) or, for a case without it, the vehicle of the
  // case and the installation's default rates; then the position catalogue
  // of the vehicle, the repair codes and the main groups from the reference
  // database `db`. 0, or the first failing read's result (ErrorText says
  // which).
  RC PrepareForDialog(std::int32_t db);
  const c_kxilnDVNs_Liste* Catalogue() const { return m_catalogue; }
  const c_kxilnDDRC_Liste& Codes() const { return m_codes; }
  const c_kxilnDGHG_Liste& Groups() const { return m_groups; }

  // Entries by their 17-character position key (c_kxilnDVNs_Liste::MakeKey
  // of the entry's group sort, position sort, main group, number and code).
  static std::string KeyOf(const t_kxilnEingabe& entry);
  const t_kxilnEingabe* GetEntry(const std::string& key) const;
  // Replaces the entry under the key or appends it.
  void PutEntry(const std::string& key, const t_kxilnEingabe& entry);
  // Removes the entry under the key; false when there is none.
  bool RemoveEntry(const std::string& key);
  // The next running number of a free entry.
  std::int32_t NextRunningNumber() const;
  bool HasInputPositions() const { return !m_input.empty(); }
  // Forgets the result of the last calculation: lines, sums, hint text.
  void ClearResult();
  // Calculates (RunKernel) and marks the list as not yet stored.
  RC CalculateNow();
  bool IsUnsaved() const { return m_unsaved; }
  // Whether the repair calculation of the case (its calculation part in the
  // customer database) is final, so that it may be taken over.
  bool IsFiCalculationFinal() const;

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
  // The case's VAT rate, or the rate valid now: 0, or 3 when none is found.
  RC ReadVatRate();

  t_NdKVRRKAKT* m_tree;
  c_kxilnEinListe m_input;
  c_kxilnKalkDaten m_settings;
  std::vector<t_kxilnAusgabe> m_output;
  const c_kxilnDVNs_Liste* m_catalogue = nullptr;
  std::unique_ptr<c_kxilnDVNs_Liste> m_ownCatalogue;
  c_kxilnDDRC_Liste m_codes;
  c_kxilnDGHG_Liste m_groups;
  std::int16_t m_buildPeriod = 0;
  bool m_unsaved = false;
  std::string m_error;
};
