// The tyres of one case per axle. Axle numbers: 1 to 49 mounted (1 and 2
// the standard front and rear axle), 50 to 88 sets not mounted, 99 the
// spare wheel. Every axle is one entry of the tyre set with four rows: the
// actual tyre row as entered, a copy holding the half-worn series
// comparison, the reference tyre of the actual tyres (or the row's own data
// for a tyre entered by hand) and the series tyre of the axle.
//
// The tyre set never writes to the database: the rows reach the case tree
// through the tyre valuation (c_Reifenbewertung::SpeichereReifen), the
// spare-wheel code through c_Notrad::Schreibe.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ut_rc.h"
#include "tables/kvrrkare.h"
#include "tables/kvrrmdub.h"
#include "tables/kvrrmrei.h"

struct t_NdKVRRKAKT;
struct t_ReifenPositionen;

struct t_ReifenEintrag {
  t_KVRRKARE ist;        // actual tyre row
  t_KVRRKARE vergleich;  // series comparison: the same tyre half worn
  t_KVRRMREI istRef;     // reference tyre of the actual tyres
  t_KVRRMREI serienRef;  // series tyre of the axle
};

class c_Reifensatz {
 public:
  std::uint8_t fza = 0;     // vehicle kind
  char code[2] = {'M', 0};  // "M" millimetres, "P" percent, "N" series tyres
  double mwst = 0;          // VAT rate of tyre prices
  std::int16_t achsAnzahl = 0;
  std::int16_t gewaehlteAchse = 0;
  bool notradJ = false;
  bool notradR = false;
  double grundwert = 0;
  double gesamt = 0, montiert = 0, nichtMontiert = 0, serie = 0;
  double preisMmIst = 0, preisMmSerie = 0, preisPrIst = 0, preisPrSerie = 0;
  std::vector<t_ReifenEintrag> eintraege;

  // Axles below 50 and from 89 up carry mounted tyres.
  static bool IstMontiert(const t_KVRRKARE* row);
  int AnzahlAchsen(bool mounted) const;
  // The entry whose actual row has the axle number; the number itself used
  // as the index when none has it.
  int IndexVonAchse(int axle) const;
  // The entry of the axle, or none when the index found lies beyond them.
  t_ReifenEintrag* Eintrag(int axle);
  // Mounted rows 1, 2, 3 ..., not-mounted rows 50, 51 ... in list order;
  // the spare keeps 99. The entry count.
  int Nummeriere();
};

// The series tyres of the vehicle type, from its valuation-base row.
class c_Serienreifen {
 public:
  c_Serienreifen() = default;
  explicit c_Serienreifen(t_NdKVRRKAKT* tree) { (void)SetzeFall(tree); }
  // Stores the tree and reads the valuation-base row; its read result.
  RC SetzeFall(t_NdKVRRKAKT* tree);
  std::int32_t SerienNummer(int axle) const;
  int SerienAnzahl(int axle) const;
  bool SerienVorhanden(int axle) const;
  // The wheel positions an axle can have: kind 4 one (none for the spare),
  // every other kind two (one for the spare).
  int Positionen(int axle) const;
  // The series tyre of every entry of the set; for a case without tyre rows
  // the default axles take the series tyres too.
  void FuelleSerienliste(t_NdKVRRKAKT* tree, c_Reifensatz* set);

 private:
  std::int32_t NummerTyp(int type) const;
  int AnzahlTyp(int type) const;
  int ProAchse() const;

  t_NdKVRRKAKT* m_tree = nullptr;
  t_KVRRMDUB m_dub{};
  RC m_rc = RC_FAIL;
};

// The spare-wheel code "J" or "R" (the spare is no tyre of value) or "N".
class c_Notrad {
 public:
  c_Notrad(t_NdKVRRKAKT* tree, c_Reifensatz* set);
  void SetzeJ(bool on);
  void SetzeR(bool on);
  bool IstJ() const { return m_set->notradJ; }
  bool IstR() const { return m_set->notradR; }
  char Code() const { return IstJ() ? 'J' : IstR() ? 'R' : 'N'; }
  // Writes the code into the given tree or the own one; RC_FAIL without one.
  RC Schreibe(t_NdKVRRKAKT* tree = nullptr) const;
  static bool Waehlbar(int fza) { return fza == 5 || fza == 6 || fza == 8; }

 private:
  t_NdKVRRKAKT* m_tree;
  c_Reifensatz* m_set;
};

// The tyre model of a case working on its tyre set.
class c_Bereifung {
 public:
  c_Bereifung(c_Reifensatz* set, t_NdKVRRKAKT* tree);

  // The case's tyre rows into the set, or three default axles (none for
  // kind 90) when it has none. RC_NOMEM when a row cannot be made.
  RC LadeAusFall();
  RC NeueStandardachse(int axle);
  // A default axle inserted before the index, then all renumbered; RC_NOMEM.
  RC FuegeAchseAn(int index);
  // The axle's entry removed, then all renumbered.
  RC LoescheAchse(int axle);
  // A reference tyre applied to every axle, or to one: the tyre rows take it,
  // missing positions are filled for the axle's series count, the rows are
  // marked entered by hand or not, and the treads are converted anew.
  void UebernimmReferenz(const t_KVRRMREI& ref, bool manual);
  void UebernimmReferenzFuerAchse(const t_KVRRMREI& ref, bool manual, int axle);
  // Retread flag of the left-outer position of every axle, and of the
  // right-outer one where it exists.
  void SetzeRunderneuert(bool on);
  void SetzeHersteller(const char* text);
  bool IstRunderneuert();
  // A vehicle of kind 5, 6 or 8 with the same tyres on every wheel: axles
  // 1 and 2 with two equal tyres each, and a spare of the same tyre or none.
  bool GleicheReifen();
  // Removes entries from the end until at most `count` remain.
  void KuerzeAuf(int count);
  // Rebuilds the standard axles 1, 2 and 99 as half-worn series tyres.
  void SetzeSerienreifen();
  // Limits the positions to those the axle can have and clamps them to the
  // reference tyre's tread (in series mode: the half-worn value); whether
  // a value changed.
  bool BegrenzePositionen(const t_KVRRMREI& ref, t_ReifenPositionen* pos, int axle) const;
  // The axle's positions read, limited and written back when changed.
  void KorrigiereAchse(int axle);
  // The new tread for converting the axle's positions: the actual
  // reference, or the series one when the actual has no number.
  static int NeuProfil(const t_ReifenEintrag& e);

  // Accessors of the dialogs. The current entry is the one the last
  // Kx_SetzeAktuell or Kx_WaehleAchse chose (none beyond the entries).
  c_Reifensatz* Kx_GetState() { return m_set; }
  int Kx_AchsIndex(int axle) const { return m_set->IndexVonAchse(axle); }
  RC Kx_SetzeAktuell(int position);
  RC Kx_WaehleAchse(int axle) { return Kx_SetzeAktuell(Kx_AchsIndex(axle)); }
  t_KVRRKARE* Kx_AktuelleAchse();
  t_KVRRKARE* Kx_GetAchse(int axle);
  t_KVRRMREI* Kx_GetKatalogreifen(int axle);
  // The tread unit, "m" and "p" included.
  bool Kx_IsModusM() const { return m_set->code[0] == 'M' || m_set->code[0] == 'm'; }
  bool Kx_IsModusP() const { return m_set->code[0] == 'P' || m_set->code[0] == 'p'; }
  void Kx_SetzeModus(const char* text) { m_set->code[0] = text != nullptr ? text[0] : '\0'; }
  const char* Kx_GetModus() const { return m_set->code; }
  int Kx_AnzahlAchsen() const { return m_set->achsAnzahl; }
  bool Kx_IsDreiAchsen() const { return m_set->achsAnzahl == 3; }

  c_Serienreifen& Serie() { return m_serie; }
  c_Notrad& Notrad() { return m_notrad; }
  bool IstSerienModus() const { return m_set->code[0] == 'N'; }

 private:
  t_NdKVRRKAKT* m_tree;
  c_Reifensatz* m_set;
  c_Serienreifen m_serie;
  c_Notrad m_notrad;
  int m_aktuell = -1;
};
