// The rules by which every printout treats a case's equipment rows: which
// row belongs to which equipment kind, the print text of a row and its
// second text, a multi-line text as one line, the text of a depreciation
// code, tests for manual entries, and the table that maps equipment group
// codes to the numbers of boolean print variables. It reads rows, never
// writes them.
//
// Check kinds: 0 series, 1 special, 2 additional equipment, 3 special-model
// packages, 4 counted by the valuation, 5 not valued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct t_KVRRKAAA;
struct t_KVRRKAAV;
struct t_NdKVRRKAKT;
struct t_NdKVRRTab;

class c_AvDruckText {
 public:
  // Whether the row belongs to the kind (no row or a kind above 5: false);
  // the kind and the full flag are kept.
  bool Matches(const t_KVRRKAAV* row, std::int32_t kind, bool full, const t_NdKVRRKAKT* tree);
  // Kinds 0, 1, 2 with full flag 0 and no case; true at the first that holds.
  bool MatchesAny(const t_KVRRKAAV* row);
  bool MatchesAufbau(const t_KVRRKAAA* row, std::int32_t kind, bool full);

  std::string GetAvText(const t_KVRRKAAV* row, const t_NdKVRRKAKT* tree) const;
  std::string GetAvZusatzText(const t_KVRRKAAV* row, const t_NdKVRRKAKT* tree, bool oneLine) const;
  std::string GetAufbauAvText(const t_KVRRKAAA* row) const;
  static std::string EinzeiligerText(const std::string& text);
  // The depreciation code's text for the vehicle kind (KAFH_FZA_MA).
  static std::string GetAbwertText(std::int32_t vehicleKind, const t_KVRRKAAV& row);
  static bool HatAbwertung(const t_KVRRKAAV& row);
  static bool HatAbwertungUndAbweichung(const t_KVRRKAAV& row);
  // Tests over a row list of the case tree (its first node or null).
  static bool HatManuellenRestwert(const t_NdKVRRTab* first);
  static bool HatManuellenBewertungspreis(const t_NdKVRRTab* first);
  static bool HatAbwertungInListe(const t_NdKVRRTab* first);

  // The code table: the variable number of a group code (0: none), and its
  // entries in order (null at the end).
  struct t_Code {
    std::uint16_t nummer;
    char code[5];
  };
  std::uint16_t GetCodeNummer(const std::string& code);
  const t_Code* ErsterCode();
  const t_Code* NaechsterCode();
  void LeereCodeTabelle();

  std::int32_t GetKind() const { return m_kind; }
  bool IsFull() const { return m_full; }

 private:
  void FuelleCodeTabelle();

  std::int32_t m_kind = 0;
  bool m_full = false;
  std::vector<t_Code> m_codes;
  std::size_t m_next = 0;
};
