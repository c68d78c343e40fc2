// The evaluation list grouped by vehicle class: within each vehicle kind the
// cases fall into the installation's price classes by their price (the
// sale price of a sold case, else the stored sales value); one report record
// per class, a subtotal per kind, and the cases no class holds last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/c_kxauswabfrage.h"

// A group: the names (kind and class), the case count and 24 values (index
// 1 to 24, see the list's field table).
struct t_LlFzgKlasseDs {
  std::string name1;
  std::string name2;
  std::int32_t anzahl = 0;
  double wert[25] = {};
};

// One price class of a vehicle kind.
struct t_LlPreisklasse {
  std::int16_t fza = 0;
  std::int16_t lnr = 0;
  double unten = -1.0;
  double oben = -1.0;
  std::string name;
};

class c_LlFzgKlasseQuery : public c_KxAuswAbfrage {
 public:
  explicit c_LlFzgKlasseQuery(Window* parent);

  std::string GetAzSelect(const std::string& where, const std::string& order) const override;
  bool IstGruppiert() const override { return true; }
  void InitDaten() override;
  bool AddFall(const t_NdKVRRKAKT* tree) override;
  void SchliesseDaten() override;
  void FreigebenDaten() override;
  std::uint32_t GetAnzahlSaetze() const override { return static_cast<std::uint32_t>(m_ausgabe.size()); }
  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String& table) override;

  // The finished groups in print order.
  const std::vector<t_LlFzgKlasseDs>& GetAusgabe() const { return m_ausgabe; }

  static void AddDsFzKlasse(const t_LlFzgKlasseDs& from, t_LlFzgKlasseDs* to);
  static void BerechneMittelwerte(t_LlFzgKlasseDs* ds);
  // The classes of a vehicle kind: RC_OK, RC_NOROW when it has none.
  RC SetPKListe(std::int16_t fza, bool* changed);
  RC ReloadPKListe(std::int16_t fza);
  // The class of a price: RC_OK, RC_NOROW when no class holds it.
  RC SetPreisklasse(double price, bool* changed);

 private:
  void Anhaengen(t_LlFzgKlasseDs* ds);

  t_LlFzgKlasseDs m_klasse;
  t_LlFzgKlasseDs m_art;
  t_LlFzgKlasseDs m_ohne;
  t_LlPreisklasse m_aktuell;
  std::vector<t_LlPreisklasse> m_klassen;
  std::vector<t_LlFzgKlasseDs> m_ausgabe;
  std::int16_t m_nArtFza = -1;  // the kind of the subtotal
  std::size_t m_nDruck = 0;
};

// The sales targets of a salesman (0: all) for a vehicle kind, price class
// and year: target count, the previous year's target count, turnover and
// profit. A key without targets falls back to class 0, then kind 0, then
// salesman 0. RC_PARAM when kind, class or year is 0.
RC Ausw_VerkaeuferZiele(std::int16_t user, std::int16_t fza, std::int16_t klasse, std::int16_t jahr, double out[4]);
