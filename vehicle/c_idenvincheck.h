// The duplicate check of a vehicle identification number (VIN): before a
// VIN is accepted into a case, the other cases of the installation that
// carry the same VIN are listed to the user, who decides whether to go on.
// A database error during the search is reported as such, never taken as
// "no duplicate".
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_string.h"

class Window;
struct t_NdKVRRKAKT;

// The length of a VIN.
constexpr std::uint16_t IDEN_VIN_LENGTH = 17;
// Result of the check: the VIN is shorter than 17 characters.
constexpr std::uint16_t IDEN_VIN_SHORT = 101;
// Result of the search: other cases carry the VIN.
constexpr std::uint16_t IDEN_VIN_DUPLICATE = 104;

// Brings a VIN to 17 characters: blanks in front of a shorter one,
// everything after the 17th character of a longer one removed.
String& ut_FitVin(String& vin);

class c_IdenVinCheck {
 public:
  c_IdenVinCheck(const t_NdKVRRKAKT* tree, Window* parent) : m_pTree(tree), m_pParent(parent) {}

  // VIN := text, fitted to 17 characters (read it back with GetVin).
  void SetVin(const String& text);
  const String& GetVin() const { return m_sVin; }
  const String& GetDuplicates() const { return m_sDuplicates; }

  // 0 to go on: the VIN is complete and either no other case carries it or
  // the user agreed. Otherwise 101 (too short), 104 (duplicates, user said
  // No) or the database code of a failed search.
  std::uint16_t Check();
  // Lists the other cases with the VIN: 0 none, 104 some, or a database
  // code.
  std::uint16_t FindDuplicates();

 private:
  std::uint16_t ShowMessage(std::uint16_t code);

  const t_NdKVRRKAKT* m_pTree;
  Window* m_pParent;
  String m_sVin;
  String m_sDuplicates;
};
