// What every value-factor dialog shares: the cost kinds, the where clauses
// over the supplier's factor rows (KVRRMBWF) and the installation's own
// (KVRRKFWF), the level that says how specific a factor row is, the
// currency conversion of a supplier row, and the field checks that report
// into the main window's status line. It reads no table itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct t_KVRRMBWF;

// Cost kinds of a value factor (KAWF_KZ_KOSTEN, MBWF_KZ_KOSTEN,
// KFWF_KZ_KOSTEN); 99 selects every kind where a caller sums.
enum kxsdwbf_Kosten : std::int8_t {
  WBF_KOSTEN = 0,
  WBF_GEWINN = 1,
  WBF_PROVISION = 2,
  WBF_GARANTIE = 3,
  WBF_WERTVERLUST = 4,
  WBF_ALLE = 99,
};

class c_KXSDWBF {
 public:
  c_KXSDWBF();

  // The cost kinds with their texts, in the order the lists show them.
  using Faktorkennzeichen = std::vector<std::pair<std::int8_t, std::string>>;
  static Faktorkennzeichen LeseFaktorkennzeichen();

  // 1 every vehicle kind; 2 one kind; 3 a kind and its tonnage class; 4 down
  // to one vehicle class.
  static std::uint8_t GetFaktorEbene(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse);
  // The supplier's rows for every kind and the given kind, of exactly that
  // tonnage class, never function kind 99.
  static std::string WhereMBWF(std::uint8_t kind, const std::string& tokl);
  // The installation's rows of every level up to the given selection, of
  // this dialog's factor group.
  std::string WhereKFWF(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse) const;
  // The fixed amount, minimum and maximum of a supplier row (those present)
  // from the currency the reference data came in to the current one.
  static void UmrechnenMBWF(t_KVRRMBWF* row);

  std::uint8_t GetFaktorGruppe() const { return m_nFaktorGruppe; }
  void SetFaktorGruppe(std::uint8_t group) { m_nFaktorGruppe = group; }

 protected:
  std::uint8_t m_nFaktorGruppe = 0;
  // Cleared when a field check begins, set when it has run: the focus pass
  // that follows a refused field then leaves the message standing.
  bool m_bPruefungGestartet = true;
  bool m_bPruefungErfolgt = false;
  std::int16_t m_nNachkommastellen = 2;  // of the current currency
};
