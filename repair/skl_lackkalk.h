// The paint section's data: the paint fields of a calculation element and
// the paint state of a kernel run (the paint rates, switches, counters and
// sums that the paint list, the material, the line writer, the point method
// and the make-specific preparations share).
//
// Invariants:
// - Every calculation element carries its paint fields (t_SklKalk::lack);
//   only paint elements (kind Paint) are ever read through them. The paint
//   logic row is shared with the run's logic lookups and never changed
//   through an element.
// - The paint state lives in the work context (t_SklContext::lack).
//   skl_LackLaufInit clears the counters and sums of one run kind before the
//   calculation-list builder calls the paint section; the settings that the
//   input check puts there (rates, switches, vehicle paint data) stay.
// - The row sets read for one paint section call (DLAZ, DLZH) belong to the
//   state; the builder drops them after the section (skl_FreeLackStru).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/kvrrdatk.h"
#include "tables/kvrrdlar.h"
#include "tables/kvrrdlaz.h"
#include "tables/kvrrdlzh.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrllpo.h"

struct t_KVRRKAIS;
struct t_KVRRKOAS;

// Paint fields of one calculation element. The element's own fields serve
// the rest: dvn (position number), rc (repair code), lnr (running number of
// its input position, -1 none), text, code (work-position number), units
// (paint time, -1 none) and amount (line amount as printed).
struct t_SklLackFelder {
  char cArt = 4;                 // 4 paint element, 6 further paint element of the same position
  char cLs = ' ';                // paint level '1' to '5'
  char cNumf = ' ';              // 'N' batch child, 'E' own position
  std::int16_t sLfdNrEingabe = 0;  // input line; the surcharge lines carry 4444 and 4445
  std::int16_t sUnterNr = 0;     // ties a kind-6 element to the kind-4 element of its DVN
  std::int16_t sNichtKalk = 0;   // 1 = not calculated: printed with its fixed amount
  double dFestBetrag = -1;       // fixed amount of a not-calculated element
  double dLackMat = -1;          // paint-material amount as the material step computed it
  double dMatVorgabe = -1;       // material given for the position (0 and -1 none)
  std::int16_t sMenge = 0;       // quantity of the position
  std::int16_t sSonderKz = 0;    // 1 = never the source of a surcharge copy
  char cApa = ' ';               // paint work kind letter
  char cApa2 = ' ';              // second paint work kind letter
  char cEba = ' ';               // part construction kind ('0', 'E', 'H' plastic)
  char cEbaLlpo = ' ';           // construction kind of the main paint position test
  std::vector<std::int32_t> pKinder;  // composite position: running numbers of its children (-1 none)
  std::shared_ptr<const t_KVRRLLPO> pLlpo;  // paint logic row; null = no paint position
  std::uint8_t cLaKoNr = 255;    // paint combination number (255 none)
  std::uint8_t cLaKoNr2 = 255;   // second paint combination number (255 none)
  char cKennung = ' ';           // priced work variant: 'H' main, 'A' VA, 'N' VN
  char cPartie = ' ';            // 'V' batch parent, 'K' batch child
  char cDldi = ' ';
  std::int16_t sInsel = 0;       // paint island number (1 to the vehicle's island count)
  std::string pszMerk;           // feature code of the work position
  std::int32_t lBezugDvn = -99;  // DVN of the parent position (-99 none)
  char cBezugLs = ' ';           // paint level of the batch
  std::string szVaterApNr;       // work-position number of the batch parent
  char cVaterApNrKz = ' ';       // 'J' = print szVaterApNr marked *
  double dLackAnteil = 1.0;      // paint share factor (1.0 = 100 %)
  char cLackAnteilJN = ' ';      // 'J' = the share applies to the time of an L or M element
  char cOhneLlpoWert = ' ';      // 'J' = keeps its values: no time is taken from the logic row
  char cMatAusLlpo = ' ';        // material-source flag of the input position
  std::string szTextFest;        // settled short text (not empty = no text is looked up)
  std::string szPosArt;          // position kind code of the input position
  std::string szDvnText;         // text of the position as entered
  char cSonderZeile = ' ';       // difficulty kind S, W, X or Y
  std::string szApNrErsatz;      // replacement work-position number
  char cApNrErsatzKz = ' ';      // 'J' = print szApNrErsatz marked *
  std::int16_t sSpot = 0;        // 1 = spot-repair element
  std::string szHstLsBen;        // maker paint-level name
  std::string szEtZusBen;        // additional part name
  std::int32_t lMass1 = 0, lMass2 = 0;
  double dFlaecheMass = 0;       // measured paint area in dm2
  double dMass1 = 0, dMass2 = 0;
  std::int16_t sDmsAwDa = 0, sDmsAwMark = 0, sDmsBetragDa = 0;
  double dDmsBetrag = 0;
  std::int16_t sZusatzZahl = 0;
  std::int16_t sZuschlagNr = 0;  // 1 or 2 on the surcharge lines
  std::int16_t sEigenerText = 0;
  std::int16_t sLs5 = 0;
  std::int16_t sFzaKz = 0;
  std::int16_t sVarianteGetauscht = 0;
  std::int16_t sZweiSchicht = 0;
  std::string szMatKz;           // material group code of the element ("1" to "5", "1a" to "5a")
  double dMatEhPreis = 0;        // unit price of a paint-material element
  std::string szMatText;         // text of a paint-material element
};

// Paint state of a run: the paint fields of the work context, its settings
// and its vehicle record.
struct t_SklLackLauf {
  // Method and switches of the run.
  char cHtLackAlt = ' ';         // '1' = paint tables with the alternative main type
  std::int16_t sCitroenMitAbzug = 0;
  std::int16_t sGruppenSort650 = 0;
  std::int16_t sHauptLackArt = -1;
  std::int32_t lHauptLackDvn = 0;
  std::int32_t lZweifarbDvn = 0;
  std::int16_t sSonderPosAktiv = 0;
  std::int32_t lSonderPosDvn = 0;
  std::int32_t lDdsoWert24 = 0;
  std::int16_t sSchadenCode = 0;
  std::int16_t sAwG = 0;         // 1 = the _AW_G time columns
  std::int16_t sAwUmrechnen = 0; // France: divide paint-table times by sAwTeiler
  std::int16_t sAwTeiler = 1;
  std::int16_t sZeitUmgerechnet = 0;
  std::int16_t sHst650Einheit = 0;
  std::int16_t sMpSatz = 0;
  std::int16_t sMpVorbPauschal = 0;
  std::int16_t sMatStern = 0;
  std::int16_t sMpPreisStern = 0;
  std::int16_t sZweiSchichtDa = 0;
  std::int16_t sKonstProz = 0;
  std::string szOd;              // OD text of the input: the paint list gets the OD order
  std::string szOdApNr;
  std::string szApVorgabe;       // replaces every preparation row's work-position number
  std::string szApErsatz;        // replaces a number with "KVR#" or "ARBEITSAUFWAND"
  std::string szLackFremd;
  std::string szMatTitelZusatz;

  // Ford paint surcharge.
  std::int16_t sAnzLackTeileZu = 0;
  double dZuschlAw1 = 0, dZuschlBetrag1 = 0, dZuschlMat1 = 0, dZuschlMatPr1 = 0;
  double dZuschlAw2 = 0, dZuschlBetrag2 = 0, dZuschlMat2 = 0, dZuschlMatPr2 = 0;

  // Dealer-management values.
  std::int16_t sAnzDms = 0;
  double dDmsPreisSumme = 0;
  double dDmsZeitSumme = 0;

  // Units and formats of the paint block.
  std::string szLlLm;            // paint-material unit designation
  std::string szLackIndexKz;     // paint-material unit code ("%", "***")
  char cLlZeitNk = '2';
  std::int16_t sZePerStunde = 10;
  char cVorbSeparat = 'J';
  std::string szZeitEh = "STD";
  std::string szZeitEhTitel;
  std::string szWaeTab = "E";    // currency of the reference amounts
  std::string szAwFmt = "%0.2f"; // printf format of paint times
  double dLackZeitFaktor = 1.0;
  std::int16_t sAnzGeklScheiben = 0;  // glued windows of the case
  std::int16_t sAnzAbdeckKunst = 0;   // plastic covers of the case
  double dMpProzent = 0, dMpProzentK = 0;

  // Vehicle paint data.
  std::int16_t sHtLack = 0;
  std::int16_t sDlweHt = 0;
  std::int32_t lOptiDvn = 0;
  std::int16_t sAnzInsel = 0;
  std::string szLackartSchicht;
  std::string szLackZusatz;      // paint additions: 'A' mixing plant, 'B' sample panel
  char cLaZusatz = ' ';
  std::int16_t asAnzApa[26] = {};
  std::int16_t sApaKFlag = 0;
  char cLnrLaKo = static_cast<char>(255);
  char cLaKo = static_cast<char>(255);  // paint combination number (255 none)
  std::string szLsFolge;
  double dAwPauschal = 0;
  std::int16_t dAwPauschal_ind = -1;

  // Counters and sums of one run kind (skl_LackLaufInit).
  std::int16_t sHinweis70 = 0;
  std::int16_t sAnzKalkZeilen = 0;  // calculation rows written
  std::int16_t sLfdNrDa = 0;
  std::int16_t sAnzNichtKalk = 0;
  std::int16_t sAnzLackPos = 0;
  std::int16_t sAnzSpot = 0;
  std::int16_t sSpotMenge = 0;
  std::int16_t sSpotNichtKunst = 0;
  std::int16_t sSpotKunst = 0;
  std::int16_t sAnzMusterbleche = 0;
  std::int16_t sAnzMattschwarz = 0;
  std::int16_t sEtMetallDa = 0;
  std::int16_t sEtKunststoffDa = 0;
  std::int16_t sAnzLmZeilen = 0;
  std::int16_t sAnzMatEhZeilen = 0;
  std::int16_t sAnzZeitEhZeilen = 0;
  std::int16_t sLackVorbZeile = 0;
  std::int16_t sMatSpFlag = 0;
  std::uint8_t cLaKoNrPaug1 = 255;
  std::uint8_t cLaKoNrPaug2 = 255;
  double dLackSumme = 0;         // paint total of the run (LL_SUM_GES)
  double dLackMatSumme = 0;      // paint-material total (LL_SUM_MAT)
  double dSumFestBetrag = 0;
  double dEntsorgung = 0;
  double dFzgVorbAw = 0;
  double dVorbZeitSumme = 0;
  double dLackMatZ = 0;
  double dPauschalLackLohn = 0;
  double dPauschalLackMatBetr = 0;
  double dPauschalLackMatProz = 0;
  std::int16_t sPauschalLackMat = 0;

  // Copy of the case's paint rates for the paint section call; the material
  // step may set its KAFL_MAT_KONS_E (the case's own row stays unchanged).
  t_KVRRKAFL Kafl{};

  // Reference rows held for the run: every paint kind (ordered by its key)
  // and the text parts of the vehicle kind.
  std::vector<t_KVRRDLAR> pDlar;
  std::vector<t_KVRRDATK> pDatk;

  // Row sets of one paint section call.
  std::vector<t_KVRRDLAZ> pDlaz;
  std::vector<t_KVRRDLZH> pDlzh;
};

// Clears the counters, sums and row sets of the paint state before a run
// kind's paint section.
void skl_LackLaufInit(t_SklLackLauf* lauf);

// The case rows the paint section reads, from the run's case (list mode) or
// the settings copies; null when the run has none (the callers answer 10).
const t_KVRRKAFL* skl_LackKafl();
const t_KVRRKAIS* skl_LackKais();
const t_KVRRKOAS* skl_LackKoas();

// Fills a message or constant text used as a format: each conversion
// ("%d", "%s", "%0.2f", ...) in turn takes the next of the already
// formatted values ("%%" stays a percent sign). The texts come from the
// resource library and the reference data, so they are never handed to
// printf.
std::string skl_LackFormat(const std::string& pattern, const std::vector<std::string>& values);
// An amount in the run's amount form (rounded half away from zero to the
// amount decimals, the run's decimal sign), and a paint time in the paint
// time form.
std::string skl_LackBetragText(double betrag);
std::string skl_LackZeitText(double zeit);
// The amount decimals of the run.
std::int16_t skl_LackBetragNk();
// The paint labour rate per time unit of the case: KAFL_LOHN_AW, or the
// hourly rate divided by the paint time units per hour when only that is
// given; 0 without either.
double skl_LackLohnAw(const t_KVRRKAFL& kafl);
