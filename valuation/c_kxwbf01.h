// The value-factor dialog of one case: which cost functions apply to the
// vehicle (one-time and recurring, fixed amounts or percentages of the sale
// value, per value-factor range), the stock days of both ranges, the
// purchase and sale values with the maximum trade margin, and the repair
// costs (estimated value, itemised invoice lines, warranty costs).
//
// The dialog's logic works on a mask model without widgets (the same model
// the case dialog uses); a window (c_kxwbf01_view.h) mirrors it in modes 1
// and 3. Mode 0 shows nothing: construction initialises the data and Init
// writes them into the tree.
//
// What always holds:
// - The dialog changes only the caller's in-memory case tree, and only in
//   AlleDatenSpeichern (by OK, the intermediate save or Init); Cancel
//   without an intermediate save leaves the tree as it found it.
// - m_ListeKosten holds the cost functions of the current range only and is
//   rebuilt when the range changes; m_ListeKostenIntern holds the chosen
//   entries of both ranges for the dialog's whole life.
// - Repair lines are numbered 0, 1, 2 ... without gaps.
// - m_bGeaendert is set by every edit and cleared by an intermediate save;
//   m_bZwischengespeichert, once set, stays set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "casestore/kxg_lists.h"
#include "platform/tools/tl_date.h"
#include "valuation/c_calcwbf.h"
#include "valuation/c_kxsdwbf.h"
#include "vehicle/kxiden01_maske.h"

class Window;
struct t_NdKVRRKAKT;
struct t_NdKVRRTab;
struct t_KVRRKAWF;

// Control ids of the dialog resource 4392 and its three cards.
enum kxwbf01_Id : std::uint16_t {
  WBF_FT_INFO = 21,
  WBF_RB_BEREICH0 = 25,
  WBF_RB_BEREICH1 = 26,
  WBF_CB_WARNUNG = 27,
  WBF_LB_EINMAL_FREI = 32,
  WBF_LB_EINMAL_GEW = 33,
  WBF_PB_EINMAL_HIN = 34,
  WBF_PB_EINMAL_ZURUECK = 35,
  WBF_LB_LAUFEND_FREI = 42,
  WBF_LB_LAUFEND_GEW = 43,
  WBF_PB_LAUFEND_HIN = 44,
  WBF_PB_LAUFEND_ZURUECK = 45,
  WBF_NUM_INS_PROZENT = 52,
  WBF_NUM_GARANTIE = 55,
  WBF_RB_INS_SCHAETZ = 60,
  WBF_RB_INS_EINZELN = 61,
  WBF_NUM_INS_SCHAETZ = 62,
  WBF_NUM_INS_SUMME = 64,
  WBF_CB_INST_HS = 66,
  WBF_GRID_INS = 72,
  WBF_PB_POS_LOESCHEN = 74,
  WBF_PB_POS_NEU = 75,
  WBF_KARTE_EINMAL = 83,
  WBF_KARTE_LAUFEND = 84,
  WBF_KARTE_INSTAND = 85,
  WBF_FT_SOLLTAGE = 93,
  WBF_NUM_STANDTAGE = 95,
  WBF_FT_SUMME_EINMAL = 97,
  WBF_FT_SUMME_MONAT = 100,
  WBF_FT_SUMME_TAGE = 103,
  WBF_FT_SUMME = 106,
  WBF_FT_WARNUNG1 = 108,
  WBF_FT_WARNUNG_HS = 109,
  WBF_FT_WARNUNG2 = 110,
  WBF_FT_EK = 112,
  WBF_FT_VK_TEXT = 114,
  WBF_FT_VK = 115,
  WBF_GB_MASKE = 117,
  WBF_RB_FIX = 120,
  WBF_FT_FIX = 122,
  WBF_NUM_FIX = 123,
  WBF_RB_PROZENT = 124,
  WBF_NUM_PROZENT = 126,
  WBF_FT_MINIMUM = 127,
  WBF_NUM_MINIMUM = 129,
  WBF_NUM_MAXIMUM = 131,
  WBF_FT_KOSTEN = 134,
  WBF_CO_ZEITRAUM = 136,
  WBF_PB_ZWISCHEN = 150,
  WBF_PB_OK = 151,
  WBF_PB_ABBRECHEN = 152,
  WBF_PB_HILFE = 153,
};

// Kinds of the mask's controls beyond those of the case dialog's mask.
enum kxwbf01_Kind : std::int32_t {
  WBF_K_LISTBOX = 28,
  WBF_K_RADIO = 34,
  WBF_K_OKBUTTON = 39,
  WBF_K_GRID = 44,
};

// An amount with its present flag (a NULL column is absent).
struct t_WbfWert {
  double wert = 0;
  bool da = false;
};

// An available cost function, merged from the supplier's and the
// installation's rows; level 1 to 3 supplier rows, 5 to 8 installation rows.
struct t_WbfKosten {
  std::int8_t Stufe = 0;
  std::int8_t KzFktArt = 0;  // 1 one-time, 0 recurring
  std::int8_t FzaMa = 0;
  std::string Tokl = " ";
  std::uint8_t LnrFkl = 0;
  std::string Benn;
  std::uint8_t KzStand = 0;  // 1 preselected for a new case
  std::uint8_t KzAe = 0;     // 1 an entry made from it cannot be edited
  std::uint8_t LnrInterv = 99;
  std::uint8_t KzFktBer = 0;  // 1 fixed amount, else percentage
  t_WbfWert WertFix, WertPr, WertPrMi, WertPrMa;
  std::uint8_t KzKosten = 0;
};

// A chosen cost entry of one range.
struct t_WbfKostenIntern {
  std::uint8_t FktGrp = 0;
  std::int8_t KzFktArt = 0;
  std::int16_t Lnr = 0;
  std::string Benn;
  std::uint8_t KzAe = 0;
  std::uint8_t LnrInterv = 99;
  std::uint8_t KzFktBer = 0;
  t_WbfWert WertFix, WertPr, WertPrMi, WertPrMa;
  std::uint8_t KzKosten = 0;
};

// One repair invoice line.
struct t_WbfInstandsetzung {
  std::int16_t Lnr = 0;
  Date Datum;
  bool DatumGueltig = false;
  std::string RechNr;
  std::string Benn;
  double Betrag = 0;  // gross
};

// What the window does for the dialog.
class kxwbf01_Fenster {
 public:
  virtual ~kxwbf01_Fenster() = default;
  virtual std::int16_t RunModal() = 0;
  virtual void EndDialog(std::int16_t code) = 0;
  virtual void Sync() = 0;
  // The question before unsaved changes are dropped: true to close.
  virtual bool FrageVerwerfen() = 0;
};

class c_KXWBF01 : public c_KXSDWBF {
 public:
  c_KXWBF01(Window* parent, t_NdKVRRKAKT* tree, std::int32_t mode);

  // Mode 0: the initialised data saved into the tree; its result. Other
  // modes: RC_FAIL, nothing written.
  RC Init();
  // Modes 1 and 3: runs the window; RC_OK when the tree holds changes from
  // the dialog, RC_FAIL when it is unchanged. Mode 0 or no window: RC_FAIL.
  RC Execute();
  void SetFenster(kxwbf01_Fenster* window) { m_pFenster = window; }

  // The user's actions (the window and the tests call them).
  void CommonClickHdl(std::uint16_t id);
  void HandleGetFocus(std::uint16_t neu, std::uint16_t alt);
  void HandleSelectListBox(std::uint16_t id);
  void HandleModify(std::uint16_t id);
  void HandleCloseUpZeitraum();
  bool HandleQueryChangeCard() const;
  void HandleChangeCard(std::uint16_t card);
  // The repair grid: a cell's text as shown, and a cell stored from the
  // editor (false and nothing stored when the text is refused; the message
  // stands in the status line). Row = number of lines makes a new line.
  std::string ZellText(std::uint16_t column, std::uint16_t row) const;
  bool SpeichereZelle(std::uint16_t column, std::uint16_t row, const std::string& text);
  void HandlePosLoeschen(std::uint16_t row);

  std::uint16_t CheckFields(bool messages);
  void AktualisiereWerte();
  double BerechneKostenIntern(std::int8_t kind, std::int32_t days) const;
  double BerechneInstandsetzung() const;

  kxiden01_Maske Maske;

  // Read access for the window and the tests.
  std::int32_t GetModus() const { return m_Modus; }
  std::uint16_t GetKarte() const { return m_nKarte; }
  const std::string& GetStatus() const { return m_sStatus; }
  const std::vector<t_WbfKosten>& GetListeKosten() const { return m_ListeKosten; }
  const std::vector<t_WbfKostenIntern>& GetListeKostenIntern() const { return m_ListeKostenIntern; }
  const std::vector<t_WbfInstandsetzung>& GetListeInstandsetzung() const { return m_ListeInstandsetzung; }
  std::int16_t GetStandtageBew() const { return m_StandtageBew; }
  std::int16_t GetStandtageVer() const { return m_StandtageVer; }
  bool IstBereichGesperrt() const { return m_bBereichGesperrt; }
  bool IstGeaendert() const { return m_bGeaendert; }
  double GetMaxHandelsspanne() const { return m_dMaxHandelsspanne; }
  double GetVk() const { return m_dVK; }
  RC GetLeseErgebnis() const { return m_nLeseRc; }
  // The end value: 0 the tree holds changes from the dialog, 3 it does not.
  std::int16_t GetEnde() const { return m_nEnde; }

  // The cost-function list of the current range; the installation read's
  // result (RC_NOROW after the last row).
  RC ListenLesen(std::uint8_t kind, const std::string& tokl, std::uint8_t klasse);

 private:
  void BaueMaske();
  void Kx_DisableEnableGroupOfControls(std::uint16_t group);
  bool IstWbfGesperrt() const;
  static bool IstMaskenFeld(std::uint16_t id);
  void Meldung(std::uint16_t list, std::uint16_t item, std::uint16_t focus);

  RC Kx_FillKostenListeFromCd(std::uint8_t highest, std::uint8_t kind, const std::string& tokl);
  RC Kx_FillKostenListeFromPlatte(std::uint8_t highest, std::uint8_t kind, const std::string& tokl,
                                  std::uint8_t klasse);
  void Merge(const t_WbfKosten& row);
  void Liste_Intern_Init(bool release);
  void Liste_Intern_Display(std::uint16_t tab, const std::string& left, const std::string& right);
  bool HatEigeneFaktorenGewaehlt() const;
  void AktualisiereWarnungAuswahl();
  std::int16_t FreieNummer(std::int8_t kind, bool currentRangeOnly) const;
  static t_WbfKostenIntern KopiereKostenfunktion(const t_WbfKosten& source, std::uint8_t group, std::int16_t lnr);

  void HandleListBoxMove(std::uint16_t id);
  void LeseListBoxEintrag(std::uint16_t id);
  void DatenLesen(bool available, std::int8_t kind, const std::string& name);
  void UntereMaskeReset();
  void DatenSpeichern(std::int8_t kind, std::int16_t lnr);
  void HandleClickRadioButtonKosten(std::uint16_t id);
  void HandleClickRadioButtonBereich(std::uint16_t id);
  void HandleClickRadioButtonInstand(std::uint16_t id);
  void AktualisiereGesamtwert();
  std::uint8_t Zeitraum() const;
  std::string ZeitraumText(std::uint8_t key) const;
  t_KVRRKAWF ZeileAusMaske() const;
  static t_KVRRKAWF ZeileAusEintrag(const t_WbfKostenIntern& entry);

  RC AlleDatenLesen();
  void AlleDatenInitialisieren();
  RC AlleDatenSpeichern(bool singleRange);
  void Liste_Intern_Laden();
  // The rows of the chosen entries and of the repair lines, made apart
  // into `head` (freed again and RC_NOMEM when one cannot be made).
  RC Liste_Intern_Speichern(bool singleRange, t_NdKVRRTab** head) const;
  void Liste_Instandsetzung_Laden();
  RC Liste_Instandsetzung_Speichern(t_NdKVRRTab** head) const;
  RC Speichern();
  void HandleClickZwischenspeichern();
  void HandleClickSchliessen();
  void HandleClickAbbrechen();
  void Ende(std::int16_t code);

  // Numeric fields: the value (false when the text is no number in range).
  bool Wert(std::uint16_t id, double* value) const;
  double WertOderNull(std::uint16_t id) const;
  void SetzeZahl(std::uint16_t id, double value);
  void SetzeBetrag(std::uint16_t id, double value, bool withThousands);
  std::string Betrag(double value, bool withThousands) const;

  Window* m_pParent;
  t_NdKVRRKAKT* m_pAz;
  std::int32_t m_Modus;
  c_CalcWbf m_Calc;
  kxwbf01_Fenster* m_pFenster = nullptr;
  c_kxgKVRRMXBI_List m_ListeMXBI;
  std::vector<t_WbfKosten> m_ListeKosten;
  std::vector<t_WbfKostenIntern> m_ListeKostenIntern;
  std::vector<t_WbfInstandsetzung> m_ListeInstandsetzung;
  std::string m_sStatus;  // the status line's text
  double m_dVK = 0;
  double m_dEK = 0;
  double m_dMaxHandelsspanne = 0;
  double m_dMwstSatz = 0;  // percent, of the repair lines
  std::uint8_t m_FzaMa = 0;
  std::uint8_t m_FzaMa2 = 0;
  std::string m_Tokl = " ";
  std::uint8_t m_Fkl = 0;
  std::int8_t m_AktKzFktArt = -1;
  std::int16_t m_AktLnr = 0;
  std::int16_t m_StandtageBew = 0;
  std::int16_t m_StandtageVer = 0;
  std::uint16_t m_nKarte = WBF_KARTE_EINMAL;
  RC m_nLeseRc = RC_OK;
  std::int16_t m_nEnde = 3;
  bool m_bInsWertManuell = false;
  bool m_bInsSummeManuell = false;
  bool m_bFeld62Geaendert = false;
  bool m_bFeld64Geaendert = false;
  bool m_bFeld95Geaendert = false;
  bool m_bStandtageVerManuell = false;
  bool m_bStandtageBewManuell = false;
  bool m_bGeaendert = false;
  bool m_bZwischengespeichert = false;
  bool m_bListeNeuLesen = false;
  bool m_bBereichGesperrt = false;
  bool m_bNetto = false;
};
