// The per-case evaluation list: one report record per selected case with
// its figures, and after the last case the totals and averages.
#pragma once

#include <cstdint>

#include "print/c_kxauswabfrage.h"

// The figures of one case, or the sums of all printed cases: a case count
// and 33 values (see the list's field table).
struct t_LlAzDs {
  std::int32_t anzahl = 0;
  double wert[34] = {};  // index 1 to 33
};

class c_LlAzQuery : public c_KxAuswAbfrage {
 public:
  explicit c_LlAzQuery(Window* parent);

  std::string GetAzSelect(const std::string& where, const std::string& order) const override;
  bool IstGruppiert() const override { return false; }
  void InitDaten() override;
  bool AddFall(const t_NdKVRRKAKT* tree) override;
  void SchliesseDaten() override;
  void FreigebenDaten() override { m_pFall = nullptr; }
  std::uint32_t GetAnzahlSaetze() const override { return c_KxAuswAbfrage::GetAnzahlSaetze() + 1; }
  std::int32_t GetFieldSet(const String& table) override;

  static void InitDsAz(t_LlAzDs* ds) { *ds = t_LlAzDs{}; }
  static void AddDsAz(const t_LlAzDs& fall, t_LlAzDs* summe);
  static void BerechneMittelwerte(t_LlAzDs* ds);
  // Fills the case record from the tree and defines the case's fields.
  void SetReportData(t_LlAzDs* ds, const t_NdKVRRKAKT* tree);

  const t_LlAzDs& GetSummen() const { return m_summe; }

 private:
  t_LlAzDs m_fall;
  t_LlAzDs m_summe;
  const t_NdKVRRKAKT* m_pFall = nullptr;
};
