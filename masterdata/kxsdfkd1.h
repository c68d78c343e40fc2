// The installation's correction factors (table KVRRKFKV) of one kind: type
// factors (kind 0: by vehicle kind, make, main type, fuel type and build
// period) or colour factors (kind 1: by vehicle kind and paint colour), and
// the lookup of a vehicle's combined factor that every valuation runs.
//
// Build periods are months encoded as (year - 1970) * 120 + month * 10;
// 9990 marks an open end. Current rows carry the validity letter "J" (type)
// or "j" (colour), history rows "N" or "n"; the lookup reads current rows
// only, and holds nothing between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ut_rc.h"

class c_kxsdfk_List;
struct t_KVRRKFKV;
struct t_KVRRKAFH;

class c_kxsdfkd1_DATA {
 public:
  static constexpr std::int16_t ART_TYP = 0;
  static constexpr std::int16_t ART_FARBE = 1;
  static constexpr std::int16_t BZ_OFFEN = 9990;

  explicit c_kxsdfkd1_DATA(std::int16_t art);
  virtual ~c_kxsdfkd1_DATA();
  c_kxsdfkd1_DATA(const c_kxsdfkd1_DATA&) = delete;
  c_kxsdfkd1_DATA& operator=(const c_kxsdfkd1_DATA&) = delete;

  std::int16_t GetArt() const { return m_art; }
  const char* GetKzAktuell() const { return m_art == ART_TYP ? "J" : "j"; }
  const char* GetKzHistorie() const { return m_art == ART_TYP ? "N" : "n"; }
  c_kxsdfk_List* Aktuell() const { return m_pAktuell.get(); }
  c_kxsdfk_List* Historie() const { return m_pHistorie.get(); }

  // Reads the current (history) rows of the kind, or those of the clause
  // when one is given, in place of what the list held: the load's result,
  // 9 when the list cannot be made.
  RC kx_LeseAktuell(const std::string& clause);
  RC kx_LeseHistorie(const std::string& clause);

  // The 27-character row key of a row by the kind (empty for another kind).
  static std::string BildeSchluessel(std::int16_t art, const t_KVRRKFKV& row);
  std::string BildeSchluessel(const t_KVRRKFKV& row) const { return BildeSchluessel(m_art, row); }
  // The first current entry naming the same factor (first 13 characters).
  bool SucheEintrag(const std::string& key, std::string* found) const;
  // The row copied over the current entry of that key: 0, or 18 when none.
  RC AendereEintrag(const std::string& key, const t_KVRRKFKV& row);
  RC NeuerEintrag(const std::string& key, const t_KVRRKFKV& row);

  // The build period as MM/YY; with `offen` a period after the current one
  // is shown as the open end's text.
  std::string FormatBauzeit(std::int16_t value, bool offen) const;
  static std::int16_t Bauzeit(int year, int month);

  // The factor of the vehicle in percent (100 neutral); 10 for missing
  // vehicle data (type) or another kind.
  RC GetKorrekturfaktorFuerTyp(const t_KVRRKAFH* kafh, std::int16_t* percent) const;
  RC GetKorrekturfaktorFuerFarbe(const t_KVRRKAFH* kafh, std::int16_t* percent) const;
  RC kx_GetKorrekturfaktorFuerTyp(const t_KVRRKAFH* kafh, std::int16_t* percent) const;

 private:
  RC Lese(std::unique_ptr<c_kxsdfk_List>& list, bool historie, const std::string& clause);

  std::int16_t m_art;
  std::unique_ptr<c_kxsdfk_List> m_pAktuell;
  std::unique_ptr<c_kxsdfk_List> m_pHistorie;
  std::int16_t m_bzAktuell;
};

// The combined correction factor of a vehicle: type factor + colour factor
// - 100, kept within 70 to 130. RC_OK.
RC Kxg_GetKorrFaktoren(const t_KVRRKAFH* kafh, std::int16_t* percent);
