// The first-registration month and mileage correction of one case: the
// catalogue sale price of the valuation base corrected for the vehicle's
// mileage (km-difference steps and correction values), for the month of
// first registration within the build year (priced from the difference to
// the predecessor or successor model, or the yearly factor, within the
// limits of the correction step) and for the months by which the first
// registration lies outside the build year, plus the user's manual mileage
// percent. Every figure is written into the case's valuation row (KAFZ).
//
// What always holds:
// - The engine works on the case its case-root location designates at the
//   time of the call; it owns none of the rows it is given.
// - KAFZ_KVR_VK_KOR = R3(basic value + series tyres) + R1 of the four
//   correction amounts (Kxg_CorrectedSaleValue), not clipped at 0.
// - Every reference read runs in a level-1 transaction of its own that is
//   aborted afterwards; nothing here commits.
// - A failed mileage correction writes nothing into the case.
#pragma once

#include <cstdint>
#include <string>

#include "base/ut_rc.h"
#include "platform/tools/tl_date.h"

struct t_NdKVRRKAKT;
struct t_KVRRMDUB;
struct t_KVRRKAFZ;


// The mileage correction of one model.
struct t_KmKorrektur {
  std::int32_t normalKm = 0;
  double preis = 0;
  char bewertbar[2] = {};
  char kwk[2] = {};
  char kmdst[2] = {};
  std::int16_t stufe = 0;
  std::uint8_t ausserhalb = 0;  // mileage beyond the step table
  std::int32_t differenz = 0;   // normal mileage minus the vehicle's
  std::int32_t ueberhang = 0;   // km beyond the step table
  double index = 0;
  double faktor = 0;
  double prozent = 0;
  double betrag = 0;
  double jahresFaktor = 0;      // current model only
  double korrPreis = 0;
  std::uint8_t modellArt = 0;   // 1 predecessor, otherwise successor
  std::uint8_t aktuell = 0;
  const t_KVRRMDUB* row = nullptr;
};

// A percent that the user may override, bound to the case's valuation row
// (KAFZ_EZL_PR_B, override marker KAFZ_KM_EZ_PR_B: -1.0 automatic, 0.0 by
// hand).
class c_EzlProzent {
 public:
  static constexpr double INITIAL = -1111.0;

  void Binde(t_NdKVRRKAKT* tree) { m_pAz = tree; }
  void LeseAusAz();
  void SchreibeInAz() const;
  double Wert() const { return m_bManuell ? m_manuell : m_auto; }
  bool IstManuell() const { return m_bManuell != 0; }
  void Setze(double x, bool manuell);
  void SetzeAuto(double x) { m_auto = x; }
  void SetzeManuell(double x);
  void SetzeFlag(bool flag);
  void Zuruecksetzen();

 private:
  t_NdKVRRKAKT* m_pAz = nullptr;
  double m_auto = 0.0;
  double m_manuell = INITIAL;
  std::uint8_t m_bManuell = 0;
};

// The first-registration block.
struct t_EzlManuell {
  std::int16_t monate = 0;
  double proMonat = 0;
  c_EzlProzent prozent;
  double betrag = 0;
};

class c_EzlKmKorrektur {
 public:
  // ppAz: where the case dialog keeps its case root. With load, the manual
  // mileage figures and the first-registration block are read from the
  // case when one is present.
  c_EzlKmKorrektur(t_NdKVRRKAKT* const* ppAz, bool load);

  // The corrections of the current row (must be given) against the
  // predecessor or successor; written into the case with `write`. 0, 100
  // when the step table gives no step, else the failed read's code.
  RC Berechne(const t_KVRRMDUB* akt, const t_KVRRMDUB* vor, const t_KVRRMDUB* nach, bool write);
  // A new valuation: manual mileage percent dropped, months taken from the
  // dates again, then Berechne with writing.
  RC NeuBewertung(const t_KVRRMDUB* akt, const t_KVRRMDUB* vor, const t_KVRRMDUB* nach);
  // The mileage correction of a row for a dialog: whether the mileage lies
  // beyond the step table (the marker becomes "E").
  bool BeginManKmKorr(const t_KVRRMDUB* row);
  // The months between first registration and build year (marker "M" when
  // not 0, else "A" with the first-registration figures cleared).
  std::int16_t BeginManEzlKorr();

  void InitEzlKmValues();
  void InitKmValues();
  void InitEzlValues();

  std::int16_t ErmittleMonate();
  void SetzeEzlMonate(std::int16_t months);
  void AktualisiereEzl() { SetzeEzlMonate(m_ezl.monate); }
  void ManKmKorrektur();
  void SchreibeInAz();
  void SchreibeKmInAz();
  void SchreibeEzlInAz();
  void LeseEzlAusAz();
  void LeseManKmAusAz();
  bool IstFolgejahr() const { return m_bFolgejahr != 0; }
  void SetzeFolgejahr(bool flag) { m_bFolgejahr = flag ? 1 : 0; }

  // The figures the dialogs read and set.
  t_EzlManuell& Ezl() { return m_ezl; }
  t_KmKorrektur& KmAktuell() { return m_akt; }
  double& MonatKmPreis() { return m_monatKmPreis; }
  double& ManKmProzent() { return m_manKmProzent; }
  double& ManKmBetrag() { return m_manKmBetrag; }
  double PreisKorrigiert() const { return m_preisKorr; }
  std::int16_t MonateAbMai() const { return m_monateAbMai; }

  // The correction trace: lines are appended to this file while a path is
  // set; an empty path switches it off.
  static void SetzeTraceDatei(const std::string& path);

 private:
  t_NdKVRRKAKT* Az() const { return m_ppAz != nullptr ? *m_ppAz : nullptr; }
  double ErmittlePreis(const t_KVRRMDUB* row) const;
  int VergleicheModelle(const t_KVRRMDUB* vor, const t_KVRRMDUB* nach);
  RC KmKorrektur(t_KmKorrektur& km);
  RC LeseKmStufe(t_KmKorrektur& km, std::int32_t distance, std::int32_t* largest);
  RC MonatsKorrektur(int mode);
  std::string LeseKorrekturstufe();
  double LeseEzlLimit(const std::string& step, int month);
  void TraceKopf();

  double m_diffProzent = 0;
  double m_diffProMonat = 0;
  double m_monatProzent = 0;
  double m_monatBetrag = 0;
  double m_preisKorr = 0;
  Date m_bezug;
  std::int16_t m_monateAbMai = 0;
  std::uint8_t m_bFolgejahr = 0;
  t_NdKVRRKAKT* const* m_ppAz;
  t_KmKorrektur m_akt;
  t_KmKorrektur m_vgl;
  t_EzlManuell m_ezl;
  double m_monatKmPreis = 0;
  double m_manKmProzent = 0;
  double m_manKmBetrag = 0;
};
