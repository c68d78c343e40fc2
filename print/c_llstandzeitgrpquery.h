// The evaluation list grouped by stock time: one report record per range of
// calculated stock days (the standard stock-time groups), then a total.
// Cases whose calculation fails have no stock days: they form a group of
// their own before the total, so that the groups always add up to it.
#pragma once

#include <cstdint>
#include <vector>

#include "print/c_llherstellerquery.h"

struct t_StandzeitGruppe {
  std::int32_t von = 0;
  std::int32_t bis = 0;
  t_LlGruppenDs ds;
};

class c_LlStandzeitGrpQuery : public c_KxAuswAbfrage {
 public:
  explicit c_LlStandzeitGrpQuery(Window* parent);

  std::string GetAzSelect(const std::string& where, const std::string& order) const override;
  bool IstGruppiert() const override { return true; }
  void InitDaten() override;
  bool AddFall(const t_NdKVRRKAKT* tree) override;
  void SchliesseDaten() override;
  void FreigebenDaten() override { m_gruppen.clear(); }
  std::uint32_t GetAnzahlSaetze() const override { return static_cast<std::uint32_t>(m_gruppen.size() + 1); }
  std::int32_t GetFieldSet(const String& table) override;

  // The groups in order; after SchliesseDaten the last one is the total.
  const std::vector<t_StandzeitGruppe>& GetGruppen() const { return m_gruppen; }

  // The upper bounds of the standard stock-time groups (ascending; the
  // open last group is not among them): the stored bounds, or 60, 120 and
  // 180 while fewer than two are stored.
  static std::vector<std::int32_t> Grenzen();

 private:
  std::vector<t_StandzeitGruppe> m_gruppen;
  t_LlGruppenDs m_ohne;  // cases without calculated stock days
  t_LlGruppenDs m_gesamt;
  std::size_t m_nDruck = 0;
};
