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
