// The point method's records: the parameter record of one point-method run
// and the values of every painted position (material points, areas,
// factors, batch sums), with the operations that fill them.
//
// Material points of a part are corrected by a factor per paint level and
// construction kind (KVRRDLPK). A factor that is not found is "not found"
// (skl_HoleMpFaktor answers false), never a number that flows into points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "repair/skl_lackdaten.h"
#include "tables/kvrrdlfp.h"
#include "tables/kvrrdlpd.h"
#include "tables/kvrrdlpk.h"
#include "tables/kvrrdlvd.h"
#include "tables/kvrrdlvz.h"

struct t_KVRRKADK;

// The parameter record of one point-method run.
struct t_SklPunktParam {
  double dAkf = 0;                // adjacency correction factor
  std::int16_t sAnzSchichten = 0; // coats of the case's paint kind
  std::int16_t sAnzPartie = 0;    // batch parents
  double dSumZeit = 0;            // point-method labour time written
  double dMpGr1 = 0, dMpPrGr1 = 0;
  std::string szTextGr1;
  double dMpGr2 = 0, dMpPrGr2 = 0;
  std::string szTextGr2;
  double dMpGr3 = 0, dMpPrGr3 = 0;
  std::string szTextGr3;
  double dMatIndexProz = 100;     // material index in percent (100: none)
  double dSumIndexKorr = 0;
  std::int16_t sEffektProz = 0;   // effect-paint surcharge in percent
  double dSumEffekt = 0;
  char cKaisKz = ' ';             // 'J': plastic parts look their preparation up as 'E'
  std::int16_t sAnzKunststoff = 0, sAnzNichtKunststoff = 0;
  double dSumMatVorgabe = 0;
  std::int16_t sProzProMp = 100;
  std::int16_t sKeinePos = 0;     // 1: no paint position qualifies
  std::vector<t_KVRRDLFP> pDlfp;  // price factors for the case's coats and paint kind
  std::vector<t_KVRRDLFP> pDlfp2; // the same for two coats (CH/A, three or more coats)
  std::vector<t_KVRRDLVZ> pDlvz;  // preparation times
  std::vector<t_KVRRDLPD> pDlpd;  // batch texts
  std::vector<t_KVRRDLPK> pDlpk;  // point corrections for the case's coats
  std::vector<t_KVRRDLPK> pDlpk2; // point corrections for two coats
  std::vector<t_KVRRDLVD> pDlvd;  // special preparations
};

// The point-method values of one paint position.
struct t_SklDvnWerte {
  double dFlaeche = 0;            // area in dm2
  std::int32_t lMatPunkte = 0;    // material points after correction
  double dBasisZeit = 0;          // base paint time in hours
  char cBaGruppe = '\0';          // part-kind group
  double dFktTrMat = 0;
  double dFktLs = 0;
  double dFktFlaeche = 0;
  double dMatPreis = 0;           // material amount of the position
  double dMatPreisGes = 0;        // including its batch children
  std::int16_t sErstesKind = -1;
  std::int16_t sVater = -1;
  std::int32_t lKindPunkte = 0;
  double dKindZeit = 0;
  std::string szDlfpText;
  std::int16_t sMatVorgabe = 0;
  std::int16_t sVaterMatVorgabe = 0;
  double dLackFlaeche = 0;
  std::string szGruppe;           // "1", "2" or "3"
  std::string szGruppeText;
};

// Prepares the record for a point-method run and, in CH/A under the point
// method with positions, publishes the material index and effect-paint
// variables. 0; 10 without record or case rows; else the failing text
// read or variable insert.
RC skl_InitPunktParam(t_SklPunktParam* param);
// The Austrian material index from the case's remark 68 (100 without one).
// 0 or the remark read's result.
RC skl_HoleMaterialIndexOesterreich(double* index);
// Fills the values of the first `count` elements of the list (material
// points with batch sums, areas, group points, the largest preparations),
// then writes the scaffold and preparation lines. 0; 100 no adjacency
// row for the number of parts; else the first failure.
RC skl_InitDvnWerte(std::vector<t_SklDvnWerte>* werte, t_SklPunktParam* param, const t_SklLackListe& list,
                    std::int16_t count, t_KVRRKADK* row);
// Part-kind group and factor (KVRRDLEB), paint-level factor (KVRRDLFL) and
// area factor (KVRRDLFF) of one position. 0 or the read's result (100 a
// missing row).
RC skl_HoleDvnFaktoren(t_SklDvnWerte* werte, char eba, char ls, const t_SklPunktParam* param, short zweiSchicht);
// The point correction of paint level `ls` and construction kind `eba`
// (two-coat rows for a two-coat part on three or more coats, times 1.5 on
// four coats). False when there is none: the points stay uncorrected.
bool skl_HoleMpFaktor(const t_SklPunktParam* param, char ls, char eba, short zweiSchicht, double* factor);
// Adds material points and their amount (points times the DLFP factor of
// the element's paint level) to the record's group of that level. 0; 10
// missing argument; 3 no DLFP row for the element.
RC skl_SummiereMatPunkte(t_SklPunktParam* param, double points, const t_SklLackKalk* element);

// 1 when the run's country is Switzerland or Austria.
bool skl_PunktChA();
// 1 when the element is priced by area (vehicle kinds 5, 7, 8, 10, 11, 14,
// 30; kind 2 when the element says so).
bool skl_PunktFlaechenArt(const t_SklLackKalk& k);
// 1 for a plastic part ('0', 'E', 'H').
bool skl_PunktKunststoff(char eba);
// 1 when the element is not calculated (kind 6 or marked so).
bool skl_PunktNichtKalk(const t_SklLackKalk& k);
