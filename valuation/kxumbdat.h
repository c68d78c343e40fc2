// The rebooking data record: the values a booking into stock shows and edits,
// gathered from the single-row parts of one case tree (KAFH, KAFZ, KAIB,
// KAVE, KARP), the header row, the addresses and the price history, each
// held in a typed field. Save writes them back into the tree; storing the
// tree is the caller's work.
//
// The record does not own the tree. A record never bound by SetAz has empty
// fields and its Save writes nothing (result 3).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "casestore/gz_casetree.h"
#include "valuation/c_db_data.h"

struct t_KVRRKAHA;

// The prices of the record: purchase, marked, resale and minimum price are
// edited and saved; the end values, the list price and the equipment value
// are read only.
class c_KXUMBDAT_Prices {
 public:
  explicit c_KXUMBDAT_Prices(t_NdKVRRKAKT* tree = nullptr) { SetAz(tree); }
  void SetAz(t_NdKVRRKAKT* tree);
  void Load();
  // 3 without tree, else 0.
  RC Save() const;

  void SetEk(double v) { m_aEk.Set(v); }
  void SetAuszeich(double v) { m_aAuszeich.Set(v); }
  void SetVkWieder(double v) { m_aVkWieder.Set(v); }
  void SetVkMin(double v) { m_aVkMin.Set(v); }
  void ClearEk() { m_aEk.SetIndicator(-1); }
  void ClearAuszeich() { m_aAuszeich.SetIndicator(-1); }
  void ClearVkWieder() { m_aVkWieder.SetIndicator(-1); }
  void ClearVkMin() { m_aVkMin.SetIndicator(-1); }
  const c_DB_Number<double>& GetEk() const { return m_aEk; }
  const c_DB_Number<double>& GetAuszeich() const { return m_aAuszeich; }
  const c_DB_Number<double>& GetVkWieder() const { return m_aVkWieder; }
  const c_DB_Number<double>& GetVkMin() const { return m_aVkMin; }
  const c_DB_Number<double>& GetVweEndLb() const { return m_aVweEndLb; }
  const c_DB_Number<double>& GetLnpGesamt() const { return m_aLnpGesamt; }
  double GetLnp() const { return m_aLnp.Get(); }
  double GetFuSoWeN() const { return m_aFuSoWeN.Get(); }
  bool AuszeichDiffers(const c_KXUMBDAT_Prices& other) const { return m_aAuszeich.Differs(other.m_aAuszeich); }
  bool VkWiederDiffers(const c_KXUMBDAT_Prices& other) const { return m_aVkWieder.Differs(other.m_aVkWieder); }
  // A marked price without value takes the sale end value.
  void DefaultAuszeich();
  // Appends a "MAN" price-history row with the marked and resale price:
  // 0, or 3 without tree or when no row could be added.
  RC AddPreisHistorie() const;

 private:
  t_NdKVRRKAKT* m_pTree = nullptr;
  c_DB_Number<double> m_aEk, m_aAuszeich, m_aVkWieder, m_aVkMin, m_aEweEndLb, m_aVweEndLb, m_aLnpGesamt, m_aLnp,
      m_aFuSoWeN;
};

// The inspection dates of the vehicle: first registration (read only),
// general inspection, emissions test, BSU.
class c_KXUMBDAT_Dates {
 public:
  explicit c_KXUMBDAT_Dates(t_NdKVRRKAKT* tree = nullptr) { SetAz(tree); }
  void SetAz(t_NdKVRRKAKT* tree);
  void Load();
  RC Save() const;
  // Each inspection date fills the other when that one has none.
  void SetDatumHu(const Date& date);
  void SetDatumAu(const Date& date);
  void SetDatumBsu(const Date& date);
  const c_DB_DateTime& GetErstZul() const { return m_aErstZul; }
  const c_DB_DateTime& GetDatumHu() const { return m_aHu; }
  const c_DB_DateTime& GetDatumAu() const { return m_aAu; }
  const c_DB_DateTime& GetDatumBsu() const { return m_aBsu; }

 private:
  t_NdKVRRKAKT* m_pTree = nullptr;
  c_DB_DateTime m_aErstZul, m_aHu, m_aAu, m_aBsu;
};

class c_KXUMBDAT_Data {
 public:
  c_KXUMBDAT_Data() = default;
  virtual ~c_KXUMBDAT_Data() = default;
  c_KXUMBDAT_Data(const c_KXUMBDAT_Data&) = delete;
  c_KXUMBDAT_Data& operator=(const c_KXUMBDAT_Data&) = delete;

  // Binds the tree and loads every field, the prices twice (edited and the
  // snapshot taken now).
  void SetAz(t_NdKVRRKAKT* tree);
  void Load();
  // Writes the fields back into the tree: 3 without tree, else 0. Sets
  // KAVE_DATUM_BERV by the stamp flag and, unless withoutSwap, hands the
  // address of kind "2" the kind "1" (SwapAddresses).
  RC Save(bool withoutSwap);

  void SetAkte(const String& s) { m_aAkte.Assign(s.GetStr()); }
  void SetEink(std::int16_t user, const String& shortName);
  void SetFzIdent(const String& s) { m_aFzIdent.Assign(s.GetStr()); }
  const c_DB_String& GetFzIdent() const { return m_aFzIdent; }
  const c_DB_String& GetAmtlKzVk() const { return m_aAmtlKzVk; }
  void SetDatumEk(const Date& d);
  void SetDatumHer(const Date& d);
  void SetHereina(const String& key, const String& name);
  void SetGaKuerzel(const String& s) { m_aGaKuerzel.Assign(s.GetStr()); }
  void SetAnzSitz(std::int16_t n) { m_aAnzSitz.Set(n); }
  void SetFiliale(const String& s) { m_aFiliale.Assign(s.GetStr()); }
  void SetFgKuerzel(const String& s) { m_aFgKuerzel.Assign(s.GetStr()); }
  void SetKzSteu(const String& s) { m_aKzSteu.Assign(s.GetStr()); }
  void SetRGarant(const String& s) { m_aRGarant.Assign(s.GetStr()); }
  void SetDatumRge(const Date& d);
  void ClearDatumRge() { m_aDatumRge.SetIndicator(-1); }
  void SetAmtlKzVk(const String& s) { m_aAmtlKzVk.Assign(s.GetStr()); }
  void SetKmGesch(std::int32_t km) { m_aKmGesch.Set(km); }
  void SetBervSetzen(bool on) { m_bBervSetzen = on; }
  void SetAdressenTauschen(bool on) { m_bAdressenTauschen = on; }

  const c_DB_String& GetEinkKurz() const { return m_aKbKueEin; }
  const c_DB_Number<std::int16_t>& GetEink() const { return m_aEink; }
  const c_DB_String& GetHereina() const { return m_aHereina; }
  const c_DB_String& GetGaKuerzel() const { return m_aGaKuerzel; }
  const c_DB_String& GetRGarant() const { return m_aRGarant; }
  const c_DB_DateTime& GetDatumRgeField() const { return m_aDatumRge; }
  const c_DB_Number<std::int16_t>& GetAnzSitz() const { return m_aAnzSitz; }
  const c_DB_Number<std::int32_t>& GetKmGesch() const { return m_aKmGesch; }
  // The purchase and intake dates; today when the field has none.
  Date GetDatumEk() const;
  Date GetDatumHer() const;
  bool HasDatumEk() const { return m_aDatumEk.HasValue(); }
  bool HasDatumHer() const { return m_aDatumHer.HasValue(); }
  // The calendar year of the build year (stored as 3000 minus the year); 0 when none.
  std::int16_t GetBaujahr() const;
  std::int8_t GetStatus() const;
  c_KXUMBDAT_Prices& GetPreise() { return m_aPreise; }
  const c_KXUMBDAT_Prices& GetPreise() const { return m_aPreise; }
  c_KXUMBDAT_Dates& GetTermine() { return m_aTermine; }
  const c_KXUMBDAT_Dates& GetTermine() const { return m_aTermine; }

  // The marked or the resale price differs from the values at binding.
  bool PreiseGeaendert() const;
  RC AddPreisHistorie() const { return m_aPreise.AddPreisHistorie(); }
  // The intake kind is none of "1", "6", "NCS", "UCS" and a counter-business
  // kind other than "0" is recorded.
  bool IsGegengeschaeft() const;
  bool IsHereina1OhneGegengeschaeft() const;
  void ClearGegengeschaeft();
  // KAFZ_KZ_RAHMEN 0 becomes 2; a marked price without value takes the sale
  // end value.
  void ApplyBookingDefaults();
  void SwapAddresses();

 private:
  t_NdKVRRKAKT* m_pTree = nullptr;
  c_DB_String m_aAkte;
  c_DB_Number<std::int16_t> m_aEink;
  c_DB_String m_aKbKueEin, m_aFzIdent;
  c_DB_DateTime m_aDatumEk, m_aDatumHer;
  c_DB_String m_aHereinaBe, m_aHereina, m_aGaKuerzel;
  c_KXUMBDAT_Prices m_aPreiseAlt;
  c_KXUMBDAT_Prices m_aPreise;
  c_KXUMBDAT_Dates m_aTermine;
  c_DB_Number<std::int16_t> m_aAnzSitz;
  c_DB_Number<std::int8_t> m_aAnzTueSi, m_aAnzAchs;
  c_DB_String m_aFiliale, m_aFgKuerzel, m_aKzSteu, m_aRGarant;
  c_DB_DateTime m_aDatumRge;
  c_DB_String m_aAmtlKzVk;
  c_DB_Number<std::int16_t> m_aBj;
  c_DB_String m_aVerkBeMa;
  c_DB_Number<std::int32_t> m_aKmGesch;
  bool m_bBervSetzen = false;
  bool m_bAdressenTauschen = false;
};

// The address of kind `from` takes kind `to`; the row that had kind `to` is
// emptied (every column NULL but case number and kind) and takes kind
// `from`. With only the `to` row it is emptied and keeps its kind; with only
// the `from` row it takes kind `to`.
void Kx_AdresseWeitergeben(t_NdKVRRKAKT* tree, char from, char to);
// Every column of the address NULL but case number and kind.
void Kx_AdresseLeeren(t_KVRRKAHA* row);
