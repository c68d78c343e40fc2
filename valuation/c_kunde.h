// Customers: an address once entered as a keeper (kinds "1" to "3") of a
// case, held detached from the case row, and the search over the keeper
// rows of all cases.
//
// The search compares each criterion with its column case-insensitively.
// A criterion is data, never a pattern: it goes into the statement as a
// bound value, and "%" and "_" in it match only themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tools/tl_datetime.h"
#include "platform/tools/tl_string.h"

struct t_KVRRKAHA;

class c_Kunde {
 public:
  c_Kunde() = default;
  virtual ~c_Kunde() = default;
  c_Kunde(const c_Kunde&) = default;
  c_Kunde& operator=(const c_Kunde&) = default;
  // The fields of a keeper row; a NULL column gives an empty field.
  c_Kunde& operator=(const t_KVRRKAHA& row);
  void Init() { *this = c_Kunde(); }

  std::int32_t adrNr = 0;
  String kundenNr, anrede, name, vorname, strasse, plz, ort, telPrivat, telGesch, telMobil, telFax, eMail, land;
  Date geburt;  // packed 0 when none
  String nameGeb, ortGeb, plzPostfach, postfach, beruf, firma, kzUst, steuerId, kundenartBenennung, kzStkun,
      kundenart, az, sprache;

  // The ISO language of a program language code: "D" de, "I" it, "E" es,
  // "F" fr, "RUS" ru; empty for any other.
  static String IsoSprache(const String& code);
};

class c_kxKunde {
 public:
  void SetKunde(const c_Kunde& criteria) { m_aKunde = criteria; }
  const c_Kunde& GetKunde() const { return m_aKunde; }
  // Appends the customers that match the criteria (one per case and
  // distinct address); a failed start or read ends the search with what
  // was found. The database's result code.
  std::int32_t SelectListe();
  std::size_t CountListe() const { return m_aListe.size(); }
  // Moves to the customer at the position and copies it into the record;
  // false (record unchanged) when there is none.
  bool SeekListe(std::size_t pos);
  void ClearListe() { m_aListe.clear(); }
  std::vector<std::unique_ptr<c_Kunde>>& GetListe() { return m_aListe; }

 private:
  c_Kunde m_aKunde;
  std::vector<std::unique_ptr<c_Kunde>> m_aListe;
};

// A text as a LIKE pattern that matches only itself ("!" escapes "%", "_"
// and "!"; the statement names "!" as its escape character).
std::string Kx_LikeLiteral(const std::string& text);
