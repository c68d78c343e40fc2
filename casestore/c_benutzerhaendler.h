// Small global services: whether a case holds a part for an application,
// the logged-on user's group and the dealer behind it, three option defaults
// read once per user, showing and appending to text files, and the dealer
// number of a case tree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

class Window;
struct t_NdKVRRKAKT;

// Number of the installation's user groups, counted at logon by the start-up.
extern std::int16_t ut_AnzBenutzergruppen;

// True when KVRRKAAN holds the row of the case and the application code.
bool kxg_CheckAz4App(const char* szAZ, const char* szANW_KURZ);

// The user's group and the dealer of that group. Reads that fail keep the
// previous values.
class c_BenutzerHaendler {
 public:
  // For the logged-on user.
  c_BenutzerHaendler();
  void SetBenutzer(std::int16_t user);
  void read_from_KBKB();
  void read_from_KVHE();

  std::string GetStelleNr() const { return m_text[0]; }
  std::string GetHaendlerNr() const { return m_text[1]; }
  std::string GetWebAdr() const { return m_text[2]; }
  std::string GetFirma() const { return m_text[3]; }
  std::string GetStrasse() const { return m_text[4]; }
  std::string GetPlz() const { return m_text[5]; }
  std::string GetOrt() const { return m_text[8]; }
  std::string GetTelefon() const { return m_text[10]; }
  std::string GetFax() const { return m_text[11]; }
  std::string GetEMail() const { return m_text[12]; }
  std::string GetSteuerId() const { return m_text[13]; }
  std::string GetKvrStamm() const { return m_text[14]; }
  std::string GetHaendlerNr2() const { return m_text[15]; }
  // Member 1 to 16 by number.
  std::string GetText(int member) const { return member >= 1 && member <= 16 ? m_text[member - 1] : std::string(); }
  std::int16_t GetBenutzer() const { return m_nBenutzer; }
  std::int16_t GetGruppe() const { return m_nGruppe; }
  std::int16_t GetHaendlerLnr() const { return m_nHaendler; }
  // The group's users' short names, each quoted as an SQL literal, joined by ", ".
  std::string GetGruppenBenutzer() const { return m_sBenutzer; }

 private:
  std::string m_text[16];
  std::int16_t m_nBenutzer = 0;
  std::int16_t m_nGruppe = 0;
  std::int16_t m_nHaendler = 1;
  std::string m_sBenutzer;
};

// The option defaults: "P"/"M", "R"/"D" and a count (defaults "M", "D", 5).
struct Kxg_Vorgaben {
  char szProvision[2];
  char szBesteuerung[2];
  std::uint8_t nAnzahl;
};
const Kxg_Vorgaben* kxg_GetVorgaben();
const Kxg_Vorgaben* kxg_LadeVorgaben();
void kxg_VorgabenVergessen();

// The lines of a text file as the file viewer shows them: pieces of at most
// 119 characters numbered from 0, those from first to last (both included),
// without line end, tabs expanded to the next multiple of 8. RC_FAIL when
// the file cannot be opened.
RC kxg_DateiZeilen(const char* path, std::int32_t first, std::int32_t last, std::vector<std::string>* lines);
// Appends the text unchanged; failures are ignored.
void kxg_AnDateiAnhaengen(const char* text, const char* path);
// The case's dealer number; empty without a tree.
std::string kxg_GetHaendlerNr(const t_NdKVRRKAKT* root);
