// The equipment engine: the equipment variants that a case's vehicle type may
// carry, read from the supplier's reference data, and the variant rules that
// the data attach to them (exclusion, requirement, inclusion, priorities
// between build-period variants, footnotes, devaluation classes).
//
// Invariants:
// - m_AvListe, m_AvListeAusgesteuert and m_AvListeSerieFn own their
//   elements; m_AvListeMaske only points into m_AvListe. Moving an element
//   to the removed list moves its ownership and takes it out of the mask.
// - m_AvListe is kept in the list order (number ascending, build period
//   descending, variant, kind descending, logic kind, group, condition)
//   whenever a search by equipment number runs: the searches find the first
//   element of a number by binary search.
// - The rule runs never fail; only the reads of the reference data do.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "platform/sql/sql_types.h"

struct t_NdKVRRKAKT;
struct t_KVRRKAAV;

// One element per reference row of an equipment variant (with one of its
// logic rows), per series or footnote equipment, or per equipment row of the
// case. A number or indicator of -1 means "none".
struct t_AvElement {
  std::int16_t LnrOhAv = -1;
  std::int32_t Av = 0;
  std::int8_t KzKwMa = -1;   // 1 build-period row, 0 main-type price, -1 unset
  std::int16_t BzVon = -1;
  std::int8_t LnrBz = 0;
  char KzAvArt = ' ';
  std::int8_t KzLogik = -1;  // 1 exclusion, 2 requirement, 3 inclusion, 4 inclusion with mark
  std::int8_t LfdNr = -1;
  std::int32_t BedAv = -1;
  char Prio = ' ';
  std::string KzPreis = "  ";
  double AvNp = 0;
  std::int16_t AvNp_ind = -1;
  std::int8_t KzNovaAddiert = 0;  // the fuel-consumption tax is in AvNp
  double AvNpP = 0;  // new price of a case row whose price flag begins with 'P'
  std::int16_t AvNpP_ind = -1;
  double AvNpNachRabatt = 0;  // new price less the new-price discount (memory only)
  std::string AvBenn;
  std::string AvBennLang;
  std::int16_t AvBennLang_ind = -1;
  std::int16_t AvKlf = -1;
  std::string UmfasstTe;
  std::string FnTe;
  char FnVerw = ' ';
  char FnKzPr = ' ';
  std::int16_t AvGrp = -1;   // 1 series, 2 footnote, 3 build-period row
  char KzSoSel = 'N';
  std::int16_t LogikMarke = -1;
  std::int32_t LogikAv = -1;
  std::int32_t LogikUeberAv = -1;
  std::int8_t LogikArt = 0;
  std::int8_t KzLogikTmp = 0;
  std::int8_t KzInPaket = 0;
  char KzAv = ' ';
  char KzZusatz = ' ';
  char KzAbwertDat = '2';
  char KzAbwert = ' ';
  char KzPrM = ' ';  // valuation percent: 'A' reference, 'M' changed
  t_DateTime DatumEin{};
  std::int16_t DatumEin_ind = -1;
  std::int16_t BwPr = 0;
  std::int16_t BwPr_ind = -1;
  std::int16_t BwPrD = 0;
  std::int16_t BwPrD_ind = -1;
  char KzAvRw = ' ';  // residual value: 'A' none entered, 'M' entered
  double AvRwD = 0;   // reference residual value
  std::int16_t AvRwD_ind = -1;
  double AvRwB = 0;   // the user's residual value
  std::int16_t AvRwB_ind = -1;
  std::string AvGrpKx;
  std::string AgKuerzel;
  char SerFeh = ' ';
  char KzAltSer = ' ';
  std::uint8_t KzFrei[4] = {};  // first bytes of the release bits, most significant bit first
  char KzPrSt = ' ';
  std::int16_t KzEino[5] = {-1, -1, -1, -1, -1};
  std::int32_t Menge = 0;
  std::int32_t MengeIst = 0;
  std::int16_t MengeIst_ind = -1;
  double AvNpMeng = 0;
  std::int16_t AvNpMeng_ind = -1;
  std::string AvCode;
  std::int16_t AvCode_ind = -1;
  char KzFiManu = ' ';
  std::int16_t SortLb = -1;
};

// Resets an element to "none" everywhere (devaluation choice blank).
void Kx_InitAvStrukt(t_AvElement* element);

// Derived tests on an element.
bool Kx_IsFreigegeben(const t_AvElement& e);  // released: number 0, or bit 1 or 4 of KzFrei
bool Kx_IsNullpreis(const t_AvElement& e);    // zero price: kind 'X' with price control '0'
bool Kx_IsSonder(const t_AvElement& e);       // special: chosen by the user, not present by default
bool Kx_IsSerFeh(const t_AvElement& e);       // series equipment marked missing

// The vehicle type whose equipment is read, from the case's vehicle and
// figures rows.
struct t_AvTypSchluessel {
  std::int8_t Fza = 0;
  std::int16_t Hst = 0;
  std::int16_t HtLogik = 0;
  std::int16_t UtLogik = 0;
  std::int8_t FzaMa = 0;
  std::int16_t HtMa = 0;
  std::int16_t UtRefTx = 0;
  std::int32_t AvSomo = 0;
  std::int16_t Bj = 0;   // stored build year (3000 - year: later years are smaller)
  std::int16_t Bz = 0;   // build period for the selection
  char KzAngebra = ' ';
};

// The case's figures that the price step reads: the VAT rate of the new
// price and whether the case's net-price rule holds (prices stay net).
struct t_AvPreisVorgabe {
  double MwstSaNp = 0;
  bool NettoPreis = false;
};

// The type key of a case's vehicle: the build period for the selection is
// the valuation's, or `bzOverride` when not 0, or today's with the
// residual-value start switch.
void Kx_AvTypSchluesselAusAz(const t_NdKVRRKAKT* tree, std::int16_t bzOverride, t_AvTypSchluessel* key);
// The price figures of a case; `netPriceRule` whether the case's net-price
// rule holds.
void Kx_AvPreisVorgabeAusAz(const t_NdKVRRKAKT* tree, bool netPriceRule, t_AvPreisVorgabe* prices);

using t_AvListe = std::vector<std::unique_ptr<t_AvElement>>;
using t_AvZeiger = std::vector<t_AvElement*>;

// The equipment traces (kxaus01_trace.cpp), written only while the program
// trace is on: the equipment trace file KX_AV.TXT beside the program's trace
// file (empty path without one) and its texts; the case's equipment rows as
// tab-separated lines of the program trace (letter 'K').
std::string Kx_AvTraceDatei();
void Kx_AvTrace(const std::string& text);
std::string Kx_AvTypTraceText(const t_NdKVRRKAKT* tree);
std::string Kx_AvListeTraceText(const std::vector<std::unique_ptr<t_AvElement>>& list);
std::string Kx_AzAvTraceKopf();
std::string Kx_AzAvTraceLine(const t_KVRRKAAV& row, char letter);
void Kx_AzAvTrace(const t_NdKVRRKAKT* tree, const char* caller);

// Detail texts, looked up in `list` (kxaus01_texte.cpp): the includes texts
// of the element's first variant and, up to two levels, of the equipment
// they refer to; those texts each once, one per line, ending "\n..." where
// the next would reach `limit`; the long name, or else the includes as lines
// beginning "- ".
std::vector<std::string> Kx_SammleUmfasstTexte(const t_AvElement* element, const t_AvZeiger& list, int depth);
std::string Kx_BildeUmfasstText(const t_AvElement* element, const t_AvZeiger& list, std::size_t limit);
std::string Kx_BildeInfoText(const t_AvElement* element, const t_AvZeiger& list);

class c_DLG_KXAUS01 {
 public:
  // `refDb` the reference database, `customerDb` the customer database (its
  // residual-value equipment list), `customerDb` -1 when there is none.
  c_DLG_KXAUS01(std::int32_t refDb, std::int32_t customerDb);

  // Builds the offered list and the removed list for the vehicle type, in
  // the caller's read transaction: RC_OK, or RC_RULESREAD when a query fails
  // (the lists keep what was loaded).
  RC Kx_SelAllAusst(const t_AvTypSchluessel& key, const t_AvPreisVorgabe& prices);

  // The four reads of the reference data: RC_OK (also at the end of the
  // rows), or the database result; rows read before a failure stay.
  RC sql_KxSelKaAv(const t_AvTypSchluessel& key, t_AvListe* list);
  RC sql_KxSelFnAv(const t_AvTypSchluessel& key, t_AvListe* list);
  RC sql_KxSelMaKwAv(const t_AvTypSchluessel& key, t_AvListe* main, t_AvListe* removed);
  RC sql_KxSelAvAbweKl(const t_AvTypSchluessel& key);
  // The engine equipment of the sub-type: RC_OK also when there is none.
  RC Kx_SelMotorAv(const t_AvTypSchluessel& key, t_AvListe* list);

  // Copies a case equipment row into an element (`neu`: the element is
  // made from the row alone); RC_PARAM without element or row.
  RC Kx_CopyKAAVIntoAvElement(t_AvElement* element, t_KVRRKAAV* row, bool neu);
  // Merges the case's equipment rows into the offered list: the choices of
  // the case, its additions, and rows of unknown kinds; rows of a known
  // kind that the reference data no longer offer are left out.
  RC Kx_AbgleichCdAzAv(const t_NdKVRRKAKT* tree);
  // Every equipment row of the case as an element of its own, in row order
  // and without the reference data (always RC_OK).
  RC Kx_ReadAzAv(const t_NdKVRRKAKT* tree);

  // The headless entries of the case dialog (kxaus01_batch.cpp); `bz` the
  // build-period override (0 none). The automatic selection takes the offer
  // of a case without equipment rows into the case (nothing for a case that
  // has rows); the valuation values the case's equipment (`mode` 1 drops the
  // user's values first, 2 values the case's rows without the reference
  // data) and writes it back. RC_OK, RC_FAIL when the offer cannot be read
  // or the write-back fails (the case tree then stays as it was), or
  // RC_NOTWIRED for an Austrian case (its fuel-consumption tax data are not
  // built).
  RC Kx_BatchAvSelektion(t_NdKVRRKAKT* tree, std::int16_t bz);
  // Kx_SelAllAusst for the case's vehicle type in a read transaction of
  // level 1 on the reference database, aborted afterwards.
  RC Kx_SelAllAusstAz(const t_NdKVRRKAKT* tree, std::int16_t bz);
  RC Kx_BatchBewAv(t_NdKVRRKAKT* tree, std::int16_t bz, int mode);
  // The case's equipment rows made fit for a vehicle entered by hand:
  // series rows marked missing go, kinds become series or special, the
  // reference links are cleared and the rows numbered 1, 2, ...
  RC Kx_CdAvToManAv(t_NdKVRRKAKT* tree);

  // The rule runs (always RC_OK). `type` 1 exclusion, 2 requirement; `mode`
  // 0 at mask start (variants leave the offer), 1 when the user confirms
  // (choices are undone and series equipment is marked missing).
  RC Kx_NiNuweGegAv(int type, int mode);
  RC Kx_EntfUmfasstAv(int mode);
  RC Kx_MarkiereUmfassteNichtSelSonderAv();
  RC Kx_EndLogikPruefungen();
  // RC_OK when the user may choose the special equipment, RC_CANCEL when
  // a chosen equipment excludes it (the reason in LetzteMeldung), RC_PARAM
  // without an element.
  RC Kx_NiweSoMoeGegSoVor(const t_AvElement* element);
  // Whether the element counts as present; through inclusion chains of up to
  // `depth` steps; *via receives the including number at the first step.
  bool Kx_IsAvInFzAv(const t_AvElement& element, int depth, std::int32_t* via) const;
  void Kx_ClearKzEndEntf();

  // The steps of the build, open for the runs that need them singly.
  void Kx_SetzePrioritaeten();
  void Kx_PriorisiereAv();
  void Kx_SortiereNachPrio();
  void Kx_SetKaMoFnAv();
  void Kx_SetzeUmfasstTexte();
  void Kx_DelDoppelteAv();
  void Kx_InitCdAv(const t_AvPreisVorgabe& prices);
  void SortListe();    // m_AvListe into the list order
  void SortMaske();    // m_AvListeMaske into the display order (SortLb from the kinds)
  // Adds a free entry typed in by the user; returns its running number.
  std::int16_t Kx_InsFreieAvInAvListe(const std::string& name, const std::string& kind, const std::string& use);

  // Marks every element of the number in m_AvListe chosen ('J') or not
  // ('N'); marks or clears ('J', ' ') its series equipment as missing.
  void Kx_SetKzSoSelFuerAv(std::int32_t av, char mark);
  void Kx_SetSerFehFuerAv(std::int32_t av, char mark);
  // The list text of an element and the list it belongs to: 1 series, 2
  // special, 3 addition, 0 none (locked, zero price, special model).
  std::string Kx_BildeTextFuerListBox(const t_AvElement& e, int* list) const;

  // Position of the first element of a number in m_AvListe, or -1.
  int Kx_GotoFirstAvInAvListe(std::int32_t av) const;
  // Whether any element of the number is chosen, on m_AvListe or the mask.
  bool Kx_IsAvSoSelektiert(std::int32_t av, bool onMask) const;

  t_AvListe m_AvListe;
  t_AvZeiger m_AvListeMaske;
  t_AvListe m_AvListeAusgesteuert;
  t_AvListe m_AvListeSerieFn;
  t_AvZeiger m_LbZusatz;
  // Equipment numbers are shown (reference-data stock number below 1000000).
  bool m_AvNrAnzeigen = false;
  // The text of the last refusal of Kx_NiweSoMoeGegSoVor.
  std::string LetzteMeldung;

 private:
  // Moves the element at index i of m_AvListe to the removed list.
  void Aussteuern(std::size_t i);
  bool Wirksam(const t_AvElement& e) const;  // effective at depth 0
  bool InVariante(const t_AvElement& a, const t_AvElement& b) const;
  std::vector<std::int32_t> Umfasst(std::int32_t av, int levels) const;

  std::int32_t m_refDb;
  std::int32_t m_customerDb;
  std::int16_t m_counter = 0;
  std::vector<std::int32_t> m_somoBedAv;
};
