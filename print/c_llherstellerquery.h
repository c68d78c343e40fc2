// The evaluation list grouped by manufacturer: one report record per
// manufacturer with the sums and averages of its cases, and a total.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/c_kxauswabfrage.h"

// A group: its name, its case count, 21 values (see the list's field table)
// and the sold cases per month of the sale (1 to 12) and in all (13).
struct t_LlGruppenDs {
  std::string name;
  std::int32_t anzahl = 0;
  double wert[22] = {};          // index 1 to 21
  std::int16_t verkauft[14] = {};
};

class c_LlHerstellerQuery : public c_KxAuswAbfrage {
 public:
  explicit c_LlHerstellerQuery(Window* parent);

  std::string GetAzSelect(const std::string& where, const std::string& order) const override;
  bool IstGruppiert() const override { return true; }
  void InitDaten() override;
  bool AddFall(const t_NdKVRRKAKT* tree) override;
  void SchliesseDaten() override;
  void FreigebenDaten() override { m_ausgabe.clear(); }
  std::uint32_t GetAnzahlSaetze() const override { return static_cast<std::uint32_t>(m_ausgabe.size()); }
  std::int32_t GetFieldSet(const String& table) override;

  // The finished groups, the total last.
  const std::vector<t_LlGruppenDs>& GetAusgabe() const { return m_ausgabe; }

 private:
  void SchliesseGruppe();

  t_LlGruppenDs m_gruppe;
  t_LlGruppenDs m_gesamt;
  std::string m_sVorher;
  std::vector<t_LlGruppenDs> m_ausgabe;
  std::size_t m_nDruck = 0;
};

// Adds a case or group into a group (count, values, sold cases).
void Ausw_AddGruppe(const t_LlGruppenDs& from, t_LlGruppenDs* to);
// Turns the sums of the averaged values into averages over the count.
void Ausw_Mittelwerte(t_LlGruppenDs* ds);
// Defines a group's report fields: its name under `nameItem` of the list
// names, its count, values and sold cases.
class c_ListLabel;
void Ausw_DefineGruppe(c_ListLabel& print, const t_LlGruppenDs& ds, std::uint16_t nameItem);

// The values of one case for the grouped lists; false when its calculation
// failed (the calculation values then stay 0); the result in *rc.
bool Ausw_GruppenFall(const t_NdKVRRKAKT* tree, const Date& reference, t_LlGruppenDs* ds, RC* rc);
