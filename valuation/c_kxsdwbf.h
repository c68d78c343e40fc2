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
class c_KeyVoid_Text;
class c_kxgKVRRKFFZ_List;
class kxiden01_Maske;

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

  // The key of the entry with that text (blank-padded comparison); 0 for no
  // list, a list that failed to load, or no such entry.
  static std::uint8_t GetKeyZuText(c_KeyVoid_Text* list, const std::string& text);
  // The vehicle kinds into a combo box, which opens on kind 5; its key.
  static std::uint8_t FuelleArtCombo(kxiden01_Maske& mask, std::uint16_t id, c_KeyVoid_Text* list);
  // The tonnage classes of the kind (a to e for kind 2, a for kind 6),
  // with an empty entry first when asked; the previous choice is kept when
  // it is still offered. A box without classes is emptied and disabled.
  // The box's text.
  static std::string FuelleToklCombo(kxiden01_Maske& mask, std::uint16_t id, std::uint8_t kind, bool withEmpty);
  // The same with the vehicle classes of the kind and tonnage class.
  static std::string FuelleComboNachArt(kxiden01_Maske& mask, std::uint16_t id, c_kxgKVRRKFFZ_List* list,
                                        std::uint8_t kind, const std::string& tokl, bool withEmpty);
  // The tonnage class ("a" to "e", " " for none) selected in a box.
  static std::string GetToklAusCombo(const kxiden01_Maske& mask, std::uint16_t id);
  // A refused field: the message (list, item) in the status line and the
  // focus back on the field; the next focus pass leaves the message.
  void MeldeFeld(kxiden01_Maske& mask, std::uint16_t id, std::uint16_t list, std::uint16_t item);
  const std::string& GetMeldung() const { return m_sMeldung; }

  std::uint8_t GetFaktorGruppe() const { return m_nFaktorGruppe; }
  void SetFaktorGruppe(std::uint8_t group) { m_nFaktorGruppe = group; }

 protected:
  std::uint8_t m_nFaktorGruppe = 0;
  // Cleared when a field check begins, set when it has run: the focus pass
  // that follows a refused field then leaves the message standing.
  bool m_bPruefungGestartet = true;
  bool m_bPruefungErfolgt = false;
  std::int16_t m_nNachkommastellen = 2;  // of the current currency
  std::string m_sMeldung;                 // the status line's text
};
