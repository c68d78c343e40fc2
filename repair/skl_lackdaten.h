// Data of the paint section of a calculation run: the paint elements of the
// paint list, and the paint state of the run (the switches, counters, sums,
// reference rows and vehicle paint data that the paint section reads and
// writes beside the kernel's work context).
//
// Invariants:
// - The paint state hangs off the work context (t_SklContext::lack) and
//   lives for the run; skl_Lack() makes it on first use. What the work
//   context already holds is not repeated here: country (kalkLand, refLkz),
//   connections (dbRef reference, dbCase customer), run kind (runKind),
//   paint cost method (kalkArt, 'P' the point method), case tree (tree, the
//   kernel always reads the case from it), print options (options), case
//   number, vehicle kind, make, main type, sub type (fza, hst, ht, ut), the
//   paint kind (paintKind), the country row and the case settings (set),
//   the amount format and decimals (set.amountFormat, set.minDecimals) and
//   the decimals of paint times (paintDecimals).
// - The paint elements belong to whoever built the paint list; the paint
//   section reorders pointers to them and writes their fields, never frees
//   them.
// - Texts are std::string under the names the kernel's documents give them;
//   a NULL text column is an empty string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tables/kvrrdatk.h"
#include "tables/kvrrddaa.h"
#include "tables/kvrrdlar.h"
#include "tables/kvrrdlaz.h"
#include "tables/kvrrdlzh.h"
#include "tables/kvrrlahd.h"
#include "tables/kvrrllpo.h"
#include "tables/kvrrmsuc.h"

// One inclusion of a labour element: a position whose work the element
// already does, with the included work position and its text.
struct t_SklUmf {
  std::int32_t lDvn = 0;          // position the inclusion belongs to
  char cZweig = ' ';              // 'A' labour logic, 'E' parts logic
  std::int32_t lHua2 = 0;         // included position in the A logic (0 or less: none)
  std::string szText;             // text of the included work position (empty: none yet)
  std::string szAp;               // its work-position number
  std::string szMerk;             // its feature
  std::int16_t sDoppelt = 0;      // 1: repeats an earlier work position; gets no text
};

// One element of the calculation list as the paint section sees it.
struct t_SklLackKalk {
  char cArt = '4';                // '4' paint element, '6' further paint element (material), '3' labour
  char cAktiv = '1';
  std::int32_t lLfdNr = -1;       // running number of the source position (-1: none)
  std::int32_t lDvn = 0;          // position number (0 or less: none)
  char cLs = ' ';                 // paint level '1' to '5'
  char cNumf = ' ';               // 'N' batch child when cPartie is 'K'
  std::int16_t sLfdNrEingabe = 0; // input line; 4444 and 4445 on the surcharge lines
  char cRc = ' ';                 // repair code
  std::string szMatKz;            // material code of a paint-material element
  double dMatEhPreis = 0;         // unit price of a paint-material element
  std::string szMatText;          // text of a paint-material element
  double dLackMat = 0;            // paint-material amount of the element
  std::int16_t sSonderKz = 0;
  double dFestBetrag = -1;        // fixed amount of a not-calculated element
  std::int16_t sNichtKalk = 0;    // 1: not calculated
  double dAw = -1;                // time in time units
  std::int16_t sMenge = 0;
  std::int16_t sUnterNr = 0;
  double dMatVorgabe = -1;        // given material amount (0 and -1: none)
  char cApa = ' ';                // paint work kind letter
  char cEba = ' ';                // part construction kind ('0', 'E', 'H' plastic)
  std::vector<std::int32_t> pKinder;  // children of a composite position by lLfdNr
  std::vector<t_SklUmf> pUmf;     // inclusions of a labour element
  t_KVRRLLPO* pLlpo = nullptr;    // paint logic row (null: no paint position)
  std::uint8_t cLaKoNr = 255;
  std::uint8_t cLaKoNr2 = 255;
  t_KVRRLAHD* pLahd = nullptr;    // A-logic row of a labour element
  char cKennung = ' ';            // LLPO variant priced: 'H' main, 'A', 'N'
  char cPartie = ' ';             // 'V' batch parent, 'K' batch child
  char cDldi = ' ';
  std::int16_t sInsel = 0;
  std::string pszApNr;            // work-position number
  std::string pszMerk;            // feature of the work position
  std::int32_t lBezugDvn = -99;   // batch parent's position (-99: none)
  char cBezugLs = ' ';            // paint level of the batch
  char cApa2 = ' ';
  char cEbaLlpo = ' ';
  std::string szVaterApNr;
  char cVaterApNrKz = ' ';
  double dLackAnteil = 1.0;       // paint share (1.0 = 100 %)
  char cLackAnteilJN = ' ';
  char cOhneLlpoWert = ' ';
  char cMatAusLlpo = ' ';
  std::string szTextFest;         // settled short text (not empty: no text is looked up)
  std::string pszText;            // text of the element
  double dBetrag = -1;            // printed line amount
  std::string szPosArt;
  std::string szDvnText;          // text as entered in the repair list
  char cSonderZeile = ' ';        // difficulty letter S, W, X, Y
  std::string szApNrErsatz;
  char cApNrErsatzKz = ' ';
  std::int16_t sSpot = 0;         // 1: spot-repair element
  std::string szHstLsBen;
  std::string szEtZusBen;
  std::int32_t lMass1 = 0;
  std::int32_t lMass2 = 0;
  double dFlaecheMass = 0;        // measured paint area in dm2
  double dMass1 = 0;
  double dMass2 = 0;
  std::int16_t sDmsAwDa = 0;
  std::int16_t sDmsAwMark = 0;
  std::int16_t sDmsBetragDa = 0;
  double dDmsBetrag = 0;
  std::int16_t sZusatzZahl = 0;
  std::int16_t sZuschlagNr = 0;
  std::int16_t sEigenerText = 0;
  std::int16_t sLs5 = 0;
  std::int16_t sFzaKz = 0;        // kind 2: treated like the area-based kinds
  std::int16_t sVarianteGetauscht = 0;
  std::int16_t sZweiSchicht = 0;  // 1: painted with the two-coat rows
};

// One entry of the run's APOS2 name table.
struct t_SklApos2Name {
  std::string szName;
  std::int32_t lId = 0;
};

// The paint list: the paint elements of a run in their paint order.
using t_SklLackListe = std::vector<t_SklLackKalk*>;

// The paint state of a run.
struct t_SklLack {
  // Switches and counters of the run.
  std::int32_t lTaId = -1;        // transaction of the run (-1: reads open their own)
  char cHtLackAlt = ' ';          // '1': paint tables read with the alternative main type
  std::int16_t sHua1 = 0;
  std::int16_t sCitroenMitAbzug = 0;
  std::int16_t sHauptLackArt = -1;
  std::int16_t sSchadenCode = 0;
  std::int16_t sSpZeileN = 0, sSpZeileG = 0, sSpZeileO = 0;
  double dLackMatZ = 0;
  std::int16_t sMatStern = 0;
  std::int16_t sAnzKalkZeilen = 0;
  std::int16_t sAnzMatEhZeilen = 0;
  std::int16_t sAnzZeitEhZeilen = 0;
  std::int16_t sHinweis70 = 0;
  std::int16_t sMpSatz = 0;       // CH: material amounts from material points
  std::int16_t sAwG = 0;          // take the _AW_G columns
  std::int16_t sHst650Einheit = 0;
  std::int16_t sAwUmrechnen = 0;
  std::int16_t sAwTeiler = 1;
  std::int16_t sMpVorbPauschal = 0;  // point-method preparation is one flat line
  std::int16_t sAnzLmZeilen = 0;
  std::int16_t sZeitUmgerechnet = 0;
  std::int16_t sAnzDms = 0;
  double dDmsPreisSumme = 0;
  double dDmsZeitSumme = 0;
  std::string szLackFremd;
  std::string szApVorgabe;        // replaces every preparation row's work position
  std::string szApErsatz;         // replaces a work position with "KVR#" or "ARBEITSAUFWAND"
  std::string szOd;
  std::string szOdApNr;
  std::int32_t lHauptLackDvn = 0;
  std::int32_t lZweifarbDvn = 0;
  std::int32_t lDdsoWert24 = 0;
  std::int16_t sAnzLackTeileZu = 0;
  double dZuschlAw1 = 0, dZuschlBetrag1 = 0, dZuschlMat1 = 0, dZuschlMatPr1 = 0;
  double dZuschlAw2 = 0, dZuschlBetrag2 = 0, dZuschlMat2 = 0, dZuschlMatPr2 = 0;
  std::string szMatTitelZusatz;
  std::int16_t sMpPreisStern = 0;
  std::int16_t sSonderPosAktiv = 0;
  std::int32_t lSonderPosDvn = 0;
  std::int16_t sKonstProz = 0;
  std::int16_t sZweiSchichtDa = 0;  // a position is painted with the two-coat rows
  std::int16_t sGruppenSort650 = 0;
  // The case's price per material point before the point method applied the
  // case's percent to it (kept at the first pass of the run).
  bool bMatPunktGemerkt = false;
  double dMatPunktFall = 0;
  std::int16_t sMatPunktFallInd = -1;

  // Settings of the run.
  std::string szLlLm;
  std::string szLackIndexKz;
  char cLlZeitNk = '2';           // decimals of paint times in hours
  std::int16_t sZePerStunde = 1;  // time units per hour
  char cVorbSeparat = 'J';
  std::string szZeitEh = "STD";
  std::string szZeitEhTitel;
  std::vector<t_KVRRDLAR> pDlar;  // every paint kind, by DLAR_LA
  std::vector<t_KVRRDATK> pDatk;  // text parts of kinds 1, 2, 4 of the vehicle kind
  std::vector<t_KVRRDATK> pDatk5; // text parts of kind 5
  std::vector<t_KVRRDLAZ> pDlaz;
  std::vector<t_KVRRDLZH> pDlzh;
  std::vector<t_KVRRDDAA> pDdaa;
  std::vector<t_KVRRMSUC> pMsucA19;  // vehicle search keys of kind 19, best match first
  std::vector<t_SklApos2Name> Apos2Namen;  // APOS2 names by ascending id
  std::string szWaeTab = "E";     // currency of the reference-table amounts
  std::string szWaehrungText;
  std::int16_t sAnzGeklScheiben = 0;
  std::int16_t sAnzAbdeckKunst = 0;
  std::int16_t sAnzMusterbleche = 0;
  std::int16_t sAnzMattschwarz = 0;
  std::int16_t sAnzNichtKalk = 0;
  std::int16_t sAnzLackPos = 0;
  std::int16_t sAnzSpot = 0;
  std::int16_t sSpotMenge = 0;
  std::int16_t sSpotNichtKunst = 0;
  std::int16_t sSpotKunst = 0;
  std::int16_t sEtMetallDa = 0;
  std::int16_t sEtKunststoffDa = 0;
  double dLackZeitFaktor = 1.0;
  double dMpProzent = 0;
  double dMpProzentK = 0;
  double dLackSumme = 0;
  double dLackMatSumme = 0;
  double dSumFestBetrag = 0;
  double dEntsorgung = 0;
  double dSchwellenwert = 0;
  std::uint8_t cLaKoNrPaug1 = 255, cLaKoNrPaug2 = 255;
  double dFzgVorbAw = 0;
  std::int16_t sMatSpFlag = 0;
  std::int16_t sLackVorbZeile = 0;
  std::int16_t sLfdNrDa = 0;
  double dPauschalLackLohn = 0;
  double dPauschalLackMatBetr = 0;
  double dPauschalLackMatProz = 0;
  std::int16_t sPauschalLackMat = 0;
  double dVorbZeitSumme = 0;

  // Paint data of the vehicle.
  std::int16_t sHtLack = 0;       // alternative main type of the paint tables
  std::vector<std::int32_t> plAv;
  std::int32_t lOptiDvn = 0;
  std::int16_t sAnzInsel = 0;
  std::string szLackartSchicht;
  std::string szLackZusatz;
  char cLaZusatz = ' ';
  std::int16_t asAnzApa[26] = {};
  std::int16_t sApaKFlag = 0;
  char cLnrLaKo = ' ';
  std::string szLsFolge;
  std::string szApMischanlage;    // empty: NULL
  std::string szApMusterblech;
  std::string szMerkMischanlage;
  double dAwMischanlage = -1;     // below 0: NULL
  double dAwMusterblech = -1;
  double dMatMusterblech = -1;
  std::string szApPauschal;
  double dAwPauschal = -1;
  double dLackVorbModus = -1;
  std::string szMerkMusterblech;
  std::string szMerkPauschal;
  std::int16_t sApZeileMischanlage = -1;
  std::int16_t sApZeileMusterblech = -1;
  std::int16_t sDlweHt = 0;
  std::uint8_t cLaKo = 255;
};

// The paint state of the run in progress, made on first use; null outside a
// run.
t_SklLack* skl_Lack();

struct t_KVRRKAFE;
struct t_KVRRKAFL;
struct t_KVRRKAIS;
struct t_KVRRKAVE;

// The case rows of the run, taken from the case tree: parts pricing (list
// 14), paint rates (15), calculation settings (16) and prices (27). Null
// outside a run or when the case has no such row.
t_KVRRKAFE* skl_LackKafe();
t_KVRRKAFL* skl_LackKafl();
t_KVRRKAIS* skl_LackKais();
t_KVRRKAVE* skl_LackKave();

// The KADK_KZ_TYP of the run's print rows: 1 normal, 2 optimised, 3 glass.
std::int8_t skl_LackKadkTyp();
