// The section-producer object: answers the application variables of the
// text-block templates (valuation reports, certificates, inspection reports,
// contracts, calculation sheets) from the case that the print context holds.
//
// What always holds:
// - A variable number n (0 to 415) is answered by producer n / 8; a number
//   no producer handles gives the empty text and RC_OK, so an integer
//   variable reads 0.
// - Producers read the case; they never write to it. A value that the
//   producer treats as missing (a capacity of 0, say) is treated so in the
//   output only: the tree handed in is byte-equal before and after a print.
// - State that a template carries from one variable to the next lives here
//   and nowhere else: the fill mode, the recorded cursor position, the
//   appendix of long texts, the cursors into the case's row lists, the VAT
//   amount of the last VAT variable and the valuation figures of the case
//   (computed once per case and print).
// - The template language is reached only through the seams below; a seam
//   the program has not wired fails with RC_NOTWIRED.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ut_rc.h"
#include "print/ausstattungen.h"

struct t_NdKVRRKAKT;
struct t_NdKVRRTab;
struct t_DateTime;

// Calls into the template language that the producers make: the current
// output position and the height of a text block at that position.
struct t_DruckTemplateSeams {
  RC (*getCursorPos)(std::int16_t* x, std::int16_t* y) = nullptr;
  RC (*getTextBlockHeight)(const std::string& text, std::int32_t* height) = nullptr;
};
void DruckVariablen_SetTemplateSeams(const t_DruckTemplateSeams& seams);

// Amounts in words (the valuation's number speller): the amount, the
// separator behind the thousands word and the lower-case flag.
struct t_DruckWortSeam {
  RC (*betragInWorten)(double amount, const char* separator, int flag, std::string* text) = nullptr;
};
void DruckVariablen_SetWortSeam(const t_DruckWortSeam& seam);
RC DruckVariablen_BetragInWorten(double amount, std::string* text);

// The figures of the calculation sheets, the commission and the forecast:
// each fills the forty value texts of the case.
struct t_DruckWerteSeams {
  RC (*kalkulation)(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte) = nullptr;
  RC (*provision)(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte) = nullptr;
  RC (*prognose)(const t_NdKVRRKAKT* tree, std::vector<std::string>* werte) = nullptr;
};
void DruckVariablen_SetWerteSeams(const t_DruckWerteSeams& seams);

// What the printout hands the producers: the loaded case and the settings
// of the document being printed.
struct c_KX_DruckKontext {
  const t_NdKVRRKAKT* pTree = nullptr;  // the case; read only
  std::int32_t nDokumentArt = 0;        // document kind (9 to 58)
  bool bEinkauf = false;                // the document states purchase values
  bool bWiederbeschaffung = false;      // the replacement-value flag
  bool bGfbEndwertNetto = false;
  char cUrkunde = ' ';                  // certificate letter: 'B', 'S' or none
  std::int32_t nDruckWaehrung = 1;      // print currency: 1 Euro, 2 the local one
  std::int16_t nNachkommastellen = 2;   // decimal places of the print currency
  std::int32_t nWaehrungModus = 1;      // the currency in which amounts are stored
  bool bBewertungBerechnet = false;     // the valuation figures are computed
  // Sets the case and clears what belongs to the former one.
  void SetCase(const t_NdKVRRKAKT* tree) {
    pTree = tree;
    bBewertungBerechnet = false;
  }
};

// The numbers of the application variables the producers answer.
struct t_AppVar {
  const char* name;
  std::int32_t number;
  std::int32_t valueType;  // 1 integer, 4 text
};
// Every variable name with its number and value type (a name stands once).
const std::vector<t_AppVar>& DruckVariablen_Alle();
// The number of a variable name; -1 when there is none.
std::int32_t DruckVariablen_Nummer(std::string_view name);

class c_KX_DruckVariablen {
 public:
  explicit c_KX_DruckVariablen(c_KX_DruckKontext* context);

  // The text of variable `number` into *text (emptied first). RC_OK, or the
  // producer's result (RC_NOMEM when it cannot make a list, a seam's
  // result); the text is handed over even then.
  RC GetVariable(std::int32_t number, std::string* text);
  // The same by name; RC_PARAM for a name that no table holds.
  RC GetVariable(std::string_view name, std::string* text);

  // What the printout resets before every run of a template.
  void ResetRun();
  void SetFillMode(bool on) { m_bAusfuellModus = on; }

  // Value formats every producer prints through.
  std::string FormatNullable(const std::string& text, std::int16_t ind, std::int16_t length) const;
  std::string FormatNullableZero(const std::string& text, std::int16_t length) const;
  std::string FormatDate(const t_DateTime& value, std::int16_t ind, std::int16_t length, std::int16_t form);
  std::string FormatAmount(double amount, std::int32_t sourceCurrency) const;
  static void DashZeroCents(std::string& text);
  std::string FormatSignedAmount(double amount, std::int32_t sourceCurrency, std::int16_t signMode, bool manual,
                                 bool column) const;
  std::string FormatKm(std::int32_t km) const;
  static std::string FormatTreadDepth(const char* unit, std::int16_t mmInd, std::int16_t mm, std::int16_t prInd,
                                      std::int16_t pr);
  static double NetFromGross(double gross, double rate);
  static double TaxFromGross(double gross, double rate);
  // The appendix test on the output text: moves a long text that does not
  // fit above the recorded position into the appendix.
  RC MoveToAppendix(std::string& text);
  // The valuation figures of the case, once per case and print.
  void ComputeValuationFigures();

  // The placeholder of a missing value.
  std::string Placeholder(std::int16_t length) const;
  // Counts the case's axles (tyre rows below axle 50, not the spare wheel).
  std::int32_t ZaehleAchsen() const;

  // The variable GetCursorPos: records the template's output position as
  // the lower edge of the area that long texts must fit into.
  RC RecordCursorPos();


 private:
  // The producers by section: each answers the numbers of its section
  // (true) into `out` with its result in *rc, and leaves the others (false).
  bool FahrzeugDaten(std::int32_t number, std::string& out, RC* rc);
  bool BewertungsZahlen(std::int32_t number, std::string& out, RC* rc);
  bool PreiseSteuern(std::int32_t number, std::string& out, RC* rc);
  bool DokumentFall(std::int32_t number, std::string& out, RC* rc);
  bool Aufbauten(std::int32_t number, std::string& out, RC* rc);
  bool PruefungReifen(std::int32_t number, std::string& out, RC* rc);
  bool Personen(std::int32_t number, std::string& out, RC* rc);
  bool KalkulationWerte(std::int32_t number, std::string& out, RC* rc);
  bool Ausstattung(std::int32_t number, std::string& out, RC* rc);
  // The equipment list pointed at the case, reset to the print currency.
  void AvZuruecksetzen();

  // The first row of a list of the case (the row of a single-row table).
  template <class T>
  const T* Row(std::uint16_t head) const {
    return static_cast<const T*>(First(head) ? FirstData(head) : nullptr);
  }
  const void* FirstData(std::uint16_t head) const;
  const t_NdKVRRTab* First(std::uint16_t head) const;

  // Final value of a certificate; the VAT amount member is set.
  double FinalValue();

  c_KX_DruckKontext* m_pKontext;
  std::vector<std::string> m_zustandTexte;
  std::string m_sManuell = "*";
  std::string m_sSpalte = "~";
  bool m_bAusfuellModus = false;
  bool m_bAnhang = false;
  std::string m_sAnhang;
  std::string m_sAnhangTitel;
  std::int16_t m_nCurX = 0, m_nCurY = 0, m_nRecX = 0, m_nRecY = 0;
  std::int32_t m_nTextHoehe = 0;
  double m_dMwstBetrag = 0;
  double m_dLetzterEndwert = 0;
  // Valuation figures: base value, correction-factor amount, change-of-keeper
  // deduction, dealer sales value, trade margin.
  double m_dGrundwert = 0, m_dKorrektur = 0, m_dHalterAbzug = 0, m_dHaendlerVk = 0, m_dHandelsspanne = 0;
  // Cursors into the case's row lists.
  const t_NdKVRRTab* m_pAufbau = nullptr;
  const t_NdKVRRTab* m_pAufbauCursor = nullptr;
  const t_NdKVRRTab* m_pKasv = nullptr;
  const t_NdKVRRTab* m_pKasvCursor = nullptr;
  std::vector<std::string> m_werte = std::vector<std::string>(38);
  // The equipment list of the equipment variables, and the sums of the
  // special and the additional equipment of the equipment printout.
  Ausstattungen m_av;
  double m_dSonder[3] = {}, m_dZusatz[3] = {};
  bool m_bSonderM = false, m_bZusatzM = false;
  // The special-model texts left to print; made on first use.
  std::vector<std::string> m_somo;
  bool m_bSomo = false;
};
