#include "repair/skl_lackdvnzeile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackhstzuschlag.h"
#include "repair/skl_lackmat.h"
#include "repair/skl_lackpeug.h"
#include "repair/skl_lackref.h"
#include "repair/skl_lacktext.h"
#include "repair/skl_lackartzu.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_nebenkosten.h"
#include "repair/skl_punktparam.h"
#include "repair/skl_punktsumme.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdlwe.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"
#include "tables/kvrrkais.h"
#include "tables/kvrrkoas.h"
#include "tables/kvrrllpo.h"
#include "tables/kvrrxlko.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;
constexpr int kBreite = 30;

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

template <std::size_t N>
void Null(char (&column)[N], std::int16_t& ind) {
  column[0] = '\0';
  ind = -1;
}

std::string Trimmed(const char* text, std::size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Dvn(std::int32_t dvn, char numf) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%05ld%s", static_cast<long>(dvn), numf == 'K' ? "+" : "");
  return buffer;
}

bool Land(const t_SklContext& c, const char* land) { return std::strncmp(c.kalkLand, land, 3) == 0; }


// The paint level as printed: Switzerland and Austria shift the levels.
std::string Stufe(const t_SklContext& c, char ls) {
  if (!Land(c, "CH ") && !Land(c, "A  ")) return std::string(1, ls);
  switch (ls) {
    case '1': return "2";
    case '2': return "3";
    case '3': return "4";
    case '4': return "1";
    default: return "";
  }
}

// The material units of the element's variant.
double VariantenMaterial(const t_SklLackKalk& k) {
  const t_KVRRLLPO& l = *k.pLlpo;
  switch (k.cKennung) {
    case 'H': return l.LLPO_MAT_HA_L;
    case 'A': return l.LLPO_MAT_VA_L_ind == 0 ? l.LLPO_MAT_VA_L : 0;
    case 'N': return l.LLPO_MAT_VN_L_ind == 0 ? l.LLPO_MAT_VN_L : 0;
    default: return 0;
  }
}

// The work-position number of a row: the run's or the element's
// replacement, the parent's, or a number with "KVR#" replaced whole.
void ApNr(const t_SklLackKalk& k, t_KVRRKADK* row) {
  const t_SklLack& l = *skl_Lack();
  const t_SklLackKalk& f = k;
  std::string nr;
  if (l.dPauschalLackLohn > 0 && !l.szApVorgabe.empty()) nr = l.szApVorgabe;
  else if (f.lBezugDvn > 0 && f.cLs != ' ' && f.cVaterApNrKz == 'J' && !f.szVaterApNr.empty()) nr = f.szVaterApNr;
  else if (f.cApNrErsatzKz == 'J' && !f.szApNrErsatz.empty()) nr = f.szApNrErsatz;
  else if (!l.szApVorgabe.empty()) nr = l.szApVorgabe;
  if (!nr.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, nr);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
    return;
  }
  if (!f.szApNrErsatz.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, f.szApNrErsatz);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    return;
  }
  if (row->KADK_FELD_3_ind == 0 && (std::strstr(row->KADK_FELD_3, "KVR#") || std::strstr(row->KADK_FELD_3, "ARBEITSAUFWAND")))
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l.szApErsatz);
}

struct t_Zeilen {
  t_SklContext& c;
  t_SklLackSumme& s;
  t_SklLackMat& mat;
  const t_KVRRKAFL& kafl;
  const t_KVRRKOAS& koas;
  t_KVRRKADK& row;
  std::string t68, t69, t70;
  bool ersteZeile = true;
  bool fzgVorb = true;
  bool keineEchtePos = true;  // no calculated element with a position yet
  int anzRcL = 0;
  double hstSumme[6] = {};    // paint times of the make surcharge groups 1 to 5
  bool peugeot = false;       // the make takes island deductions
  std::vector<t_SklPeugAbzug> abzug{};
  std::int16_t ersterAufruf = 1;
  t_SklPunktParam* punkte = nullptr;  // method M: material by points
  std::vector<const t_SklLackKalk*> sonder;  // special positions moved to the front
  const t_SklLackKalk* ford = nullptr;       // the Ford part-count position
  std::int16_t fordTeile = 0;                // its part count
  bool filter = false;                       // paint-kind filter of constant 137 active
  bool hstGelistet = false;                  // the make is listed in constant 137
  std::string filterApa;                     // the paint work kinds the filter lets through
  // The Ford surcharge lines take the paint data of the first ordinary
  // paint position.
  bool fordQuelle = false;
  char fordLs = ' ', fordEba = ' ';
  std::uint8_t fordLaKoNr2 = 255;
  t_KVRRLLPO fordLlpo[2]{};
  RC matRc = RC_OK;                   // first failure of the material step
};

// Time, amount and material of one element's row; false when the element
// gets no rows (a kind-6 element, or no amount while the labour is not flat).
bool Werte(t_Zeilen& z, t_SklLackKalk& k) {
  t_SklContext& c = z.c;
  t_SklLack& l = *skl_Lack();
  t_SklLackKalk& f = k;
  t_KVRRKADK& row = z.row;
  const bool art6 = f.cArt == '6';
  double units = 0;
  if (f.pLlpo && l.dPauschalLackLohn == 0 && !art6) Put(row.KADK_FELD_3, row.KADK_FELD_3_ind, k.pszApNr);
  if (f.pLlpo && (l.sPauschalLackMat == 0 || art6) && f.sNichtKalk != 1) {
    if (f.dMatVorgabe > 0) {
      units = f.dMatVorgabe;
    } else {
      if (k.dAw > 0 && f.cOhneLlpoWert == 'J' && f.cKennung != 'H' && f.cKennung != 'A' && f.cKennung != 'N')
        f.cKennung = 'H';
      units = VariantenMaterial(k);
    }
  }
  // The vehicle preparation time goes to the first ordinary element.
  if (z.fzgVorb && f.cOhneLlpoWert != 'J' && !art6 && f.sDmsBetragDa != 1 && l.dPauschalLackLohn == 0 &&
      f.sNichtKalk != 1) {
    z.fzgVorb = false;
    k.dAw = l.dFzgVorbAw * l.dLackZeitFaktor + k.dAw;
  }
  if (f.sNichtKalk == 0 && k.lDvn > 0 && (l.sPauschalLackMat == 0 || art6) && (k.cRc == 'L' || k.cRc == 'M') &&
      f.cLackAnteilJN == 'J') {
    units = ut_Round(units * f.dLackAnteil, 0);
  }
  if (!art6 && units > 0 && f.sNichtKalk == 0 && k.lDvn > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", units);
    Put(row.KADK_FELD_5, row.KADK_FELD_5_ind, text);
  }
  if (l.dPauschalLackLohn == 0) {
    double m = 0;
    if (k.dAw >= 0) {
      m = k.dAw;
      skl_RundAw(SKL_AW_LACK, &m);
      if (!art6 && f.sNichtKalk != 1) Put(row.KADK_FELD_7, row.KADK_FELD_7_ind, skl_LackAwText(m, true));
    }
    if (k.dAw > 0 || units > 0) {
      if (!art6) (f.cOhneLlpoWert == 'J' ? z.s.dZeitPosJ : z.s.dZeitPos) += m;
      const double satz = !Land(c, "F  ") && z.kafl.KAFL_LM_EINHEIT_ind == 0 ? z.kafl.KAFL_LM_EINHEIT
                                                                             : skl_LackLohnAw(z.kafl);
      if (f.cOhneLlpoWert != 'J') {
        if (f.sZuschlagNr == 1) l.dZuschlBetrag1 = satz * l.dZuschlAw1;
        if (f.sZuschlagNr == 2) l.dZuschlBetrag2 = l.dZuschlAw2 * satz;
      }
      k.dBetrag = ut_Round(m * satz, skl_LackBetragNk());
      if (!art6) {
        Put(row.KADK_FELD_9, row.KADK_FELD_9_ind, skl_LackBetragText(k.dBetrag, true));
        z.s.dBetragPos += k.dBetrag;
      }
    }
  }
  // Material column: shown only where the case gives no material rate.
  if (l.sMatSpFlag != 1 && !art6) {
    Null(row.KADK_FELD_5, row.KADK_FELD_5_ind);
    Null(row.KADK_FELD_6, row.KADK_FELD_6_ind);
  }
  const bool lmFrankreich = Land(c, "F  ") && (z.kafl.KAFL_LM_EINHEIT_ind == 0 || z.kafl.KAFL_LM_STUNDE_ind == 0);
  if (!lmFrankreich) {
    z.mat.dDvnLmMenge = z.kafl.KAFL_LM_EINHEIT_ind == 0 ? 0 : -1;
    if ((l.sPauschalLackMat == 0 || art6) && f.sNichtKalk != 1) {
      if (f.dMatVorgabe > 0) z.mat.dDvnLmMenge = f.dMatVorgabe;
      const RC m = skl_HoleDVNLackmat(&z.mat, &k, z.punkte, z.t68.c_str(), z.t69.c_str(), z.t70.c_str());
      if (z.matRc == RC_OK) z.matRc = m;
    }
    if (art6) return false;
    if (z.mat.dDvnLmMenge > 0) z.s.dMatPos += z.mat.dDvnLmMenge;
  } else if (f.sMenge > 0) {
    f.dLackMat = k.dAw * (z.kafl.KAFL_LM_EINHEIT_ind == 0 ? z.kafl.KAFL_LM_EINHEIT : z.kafl.KAFL_LM_STUNDE);
  }
  // Fixed amount of a not-calculated element.
  if (z.kafl.KAFL_LM_TEI_ind != 0 && (z.kafl.KAFL_LM_ROH_ind != 0 || c.runKind != 'O') && f.sNichtKalk == 1) {
    const double fest = ut_Round(f.dFestBetrag, skl_LackBetragNk());
    Put(row.KADK_FELD_9, row.KADK_FELD_9_ind, skl_LackBetragText(fest, true));
    Put(row.KADK_FELD_10, row.KADK_FELD_10_ind, "*");
    l.dSumFestBetrag += fest;
  }
  if (art6) return false;
  return (row.KADK_FELD_9_ind == 0 && row.KADK_FELD_9[0] != '\0') || l.dPauschalLackLohn > 0;
}

// The preparation is included in a position: it is not shown apart, or
// the make includes it.
bool VorbInPosition(const t_SklContext& c, const t_SklLack& l) {
  return (l.cVorbSeparat == 'N' && l.sLackVorbZeile != 1) || (c.fza == 1 && c.hst == 550 && c.ut == 999) ||
         c.hst == 285;
}

bool IstSonder(const t_Zeilen& z, const t_SklLackKalk* k) {
  return std::find(z.sonder.begin(), z.sonder.end(), k) != z.sonder.end();
}

// The paint work kind of the element's priced variant.
char VariantenApa(const t_SklLackKalk& k) {
  const t_KVRRLLPO& l = *k.pLlpo;
  return k.cKennung == 'A' ? l.LLPO_APA_VA_L[0] : k.cKennung == 'N' ? l.LLPO_APA_VN_L[0] : l.LLPO_APA_HA_L[0];
}

// The Ford surcharge lines: the first ordinary paint position lends them
// its paint level, construction kind, combination and logic row, whose main
// material becomes the line's given material.
void FordKopie(t_Zeilen& z, t_SklLackKalk& k) {
  const t_SklLack& l = *skl_Lack();
  if (l.sAnzLackTeileZu <= 0) return;
  if (!z.fordQuelle && k.sZuschlagNr == 0 && k.sSonderKz != 1 && k.pLlpo && k.cOhneLlpoWert != 'J') {
    z.fordQuelle = true;
    z.fordLs = k.cLs;
    z.fordEba = k.cEba;
    z.fordLaKoNr2 = k.cLaKoNr2;
    z.fordLlpo[0] = z.fordLlpo[1] = *k.pLlpo;
  }
  if (k.sZuschlagNr != 1 && k.sZuschlagNr != 2) return;
  if (z.fordQuelle) {
    k.cLs = z.fordLs;
    k.cEba = z.fordEba;
    k.cLaKoNr2 = z.fordLaKoNr2;
    t_KVRRLLPO& row = z.fordLlpo[k.sZuschlagNr - 1];
    row.LLPO_MAT_HA_L = static_cast<std::int32_t>(k.dMatVorgabe > 0 ? k.dMatVorgabe : 0);
    k.pLlpo = &row;
  }
  k.dMatVorgabe = 0;
}

RC ElementZeilen(t_Zeilen& z, t_SklLackKalk& k) {
  t_SklContext& c = z.c;
  t_SklLack& l = *skl_Lack();
  t_SklLackKalk& f = k;
  t_KVRRKADK& row = z.row;
  RC rc = RC_OK;
  if (f.cOhneLlpoWert == 'J' && std::fabs(k.dAw) < 1e-6) return RC_OK;
  z.mat.dDvnLmMenge = -1;
  (void)skl_InitKadkFelder(&row, 1);
  if (f.pLlpo && !IstSonder(z, &k) && f.sNichtKalk != 1 && f.sZuschlagNr < 1) {
    const char ba = f.pLlpo->LLPO_ET_BAUART[0];
    if (ba == '0' || ba == 'H' || ba == 'E') l.sEtKunststoffDa = 1;
    if (ba >= '1' && ba <= '9') l.sEtMetallDa = 1;
  }
  if (f.cArt != '6' && f.sNichtKalk != 1 && f.sZuschlagNr == 0) {
    std::int16_t gezaehlt = 0;
    skl_ZaehleEinAusTeile(&z.mat.sAnzEin, &z.mat.sAnzAus, &k, &gezaehlt);
    if (z.peugeot) {
      if ((rc = skl_PeugeotLackInsel(z.abzug, &z.s, &k, z.ersterAufruf, &row)) != RC_OK) return rc;
      z.ersterAufruf = 0;
      (void)skl_InitKadkFelder(&row, 1);
    }
  }
  FordKopie(z, k);
  // Maker paint-level name and additional part name.
  t_KVRRDLWE dlwe;
  (void)sql_KVRRDLWE_Init(&dlwe);
  bool dlweDa = false;
  if ((k.lDvn > 0 && f.pLlpo) || f.sZuschlagNr != 0) {
    const char eba = f.cEba, ls = f.cLs;
    rc = skl_HoleDlweDS(&dlwe, l.cLnrLaKo, &eba, &ls, nullptr, c.ut);
    if (rc != RC_OK && rc != RC_NOROW) return rc;
    dlweDa = rc == RC_OK;
    if (dlweDa && f.sZuschlagNr == 0) {
      if (l.dPauschalLackLohn == 0 && dlwe.DLWE_HST_LS_BEN_ind == 0)
        f.szHstLsBen = Trimmed(dlwe.DLWE_HST_LS_BEN, sizeof dlwe.DLWE_HST_LS_BEN);
      if (f.pLlpo && f.pLlpo->LLPO_KZ_AUSGEBA[0] == 'M' && dlwe.DLWE_ET_ZUS_BEN_ind == 0)
        f.szEtZusBen = Trimmed(dlwe.DLWE_ET_ZUS_BEN, sizeof dlwe.DLWE_ET_ZUS_BEN);
    }
  }
  // Row code and position number.
  std::string code = "SP";
  if (f.sZuschlagNr == 1 || f.sZuschlagNr == 2) {
    code = "AK";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", f.sZuschlagNr == 1 ? l.dZuschlMat1 : (l.sAnzLackTeileZu - 1) * l.dZuschlMat2);
    Put(row.KADK_FELD_5, row.KADK_FELD_5_ind, text);
  } else if (!(f.lBezugDvn == -99 || f.cNumf != 'N')) {
    code = "NU";
    if (k.lDvn > 0) Put(row.KADK_FELD_1, row.KADK_FELD_1_ind, Dvn(k.lDvn, ' '));
  }
  if (k.lDvn > 0 && f.cArt != '6' && f.sZuschlagNr == 0 && (f.lBezugDvn == -99 || f.cNumf != 'N'))
    Put(row.KADK_FELD_1, row.KADK_FELD_1_ind, Dvn(k.lDvn, f.cNumf));
  // Block-36 row: the maker paint-level name of a position.
  if (f.cArt != '6' && f.pLlpo) {
    t_KVRRKADK r36;
    (void)sql_KVRRKADK_Init(&r36);
    std::memcpy(r36.KADK_AZ, row.KADK_AZ, sizeof r36.KADK_AZ);
    r36.KADK_KZ_TYP = row.KADK_KZ_TYP;
    r36.KADK_BLOCK = 36;
    if (k.lDvn > 0) Put(r36.KADK_FELD_1, r36.KADK_FELD_1_ind, Dvn(k.lDvn, f.cNumf));
    Put(r36.KADK_FELD_2, r36.KADK_FELD_2_ind, dlweDa ? std::string(1, dlwe.DLWE_KZ_HST_LS[0]) : " ");
    const std::string name = dlweDa && dlwe.DLWE_HST_LS_BEN_ind == 0 ? Trimmed(dlwe.DLWE_HST_LS_BEN, sizeof dlwe.DLWE_HST_LS_BEN) : " ";
    if ((rc = skl_TextFormatUndInsKalk(name, nullptr, code.c_str(), kBreite, 0, &r36, 0)) != RC_OK) return rc;
  }
  if (l.dPauschalLackLohn == 0 && f.cArt != '6' && f.sNichtKalk != 1 && f.sZuschlagNr == 0) {
    const std::string ls = Stufe(c, f.cLs);
    if (!ls.empty()) Put(row.KADK_FELD_2, row.KADK_FELD_2_ind, ls);
  }
  if (f.sNichtKalk != 1 && k.lDvn > 0) z.keineEchtePos = false;
  const bool geschrieben = Werte(z, k);
  if (z.matRc != RC_OK) return z.matRc;
  if (IstSonder(z, &k) && l.dPauschalLackLohn != 0) return RC_OK;
  // The make surcharge groups sum the paint times of levels 1 to 4.
  const std::int16_t gruppe = skl_HstLackGruppe(c.hst);
  if (gruppe > 0 && l.dPauschalLackLohn == 0 && f.sNichtKalk != 1 && f.cLs >= '1' && f.cLs <= '4' &&
      !(gruppe == 1 && l.lSonderPosDvn != 0 && l.sSonderPosAktiv == 1 && k.lDvn == l.lSonderPosDvn))
    z.hstSumme[gruppe] += k.dAw;
  if (!geschrieben) return RC_OK;
  while (!k.pszText.empty() && k.pszText.back() == '#') k.pszText.pop_back();
  (void)skl_LlKoasKadkSpalten(&z.koas, &row);
  if (f.cOhneLlpoWert == 'J' && row.KADK_FELD_7_ind == 0 && f.sDmsAwMark != 1)
    Put(row.KADK_FELD_8, row.KADK_FELD_8_ind, "*");
  const bool anteil = (k.cRc == 'L' || k.cRc == 'M') && f.cLackAnteilJN == 'J' && f.dLackAnteil < 1.0 &&
                      l.dPauschalLackLohn == 0;
  if (anteil && f.sNichtKalk != 1) {
    Null(row.KADK_FELD_3, row.KADK_FELD_3_ind);
    if (row.KADK_FELD_5_ind == 0 && c.hst != 650) Put(row.KADK_FELD_6, row.KADK_FELD_6_ind, "*");
    if (row.KADK_FELD_7_ind == 0) Put(row.KADK_FELD_8, row.KADK_FELD_8_ind, "*");
  }
  ApNr(k, &row);
  // The position's material row, ahead of its own rows and with their line.
  if (l.sPauschalLackMat == 0 && f.sNichtKalk != 1 &&
      (rc = skl_DVNLackmaterialdaten(&row, t_SklLackMatEh{}, &k, 0)) != RC_OK)
    return rc;
  if (f.sNichtKalk == 1) {
    if ((rc = skl_TextFormatUndInsKalk(f.szDvnText.empty() ? k.pszText : f.szDvnText, nullptr, "PA", kBreite, kFlags,
                                       &row, 0)) != RC_OK)
      return rc;
    ++l.sAnzKalkZeilen;
    (void)skl_InitKadkFelder(&row, 1);
    if ((rc = skl_TextFormatUndInsKalk(skl_GetMsgText(199), nullptr, "FB", kBreite, 0, &row, 0)) != RC_OK) return rc;
  } else if (z.filter && f.pLlpo && !k.pszText.empty() &&
             (!z.hstGelistet || z.filterApa.find(VariantenApa(k)) != std::string::npos)) {
    // Filtered in: the text combined with the maker's paint-level name.
    std::string text = k.pszText.substr(0, 999);
    const char* wort = nullptr;
    if (!f.szHstLsBen.empty()) {
      const std::size_t lf = text.find('\n');
      const std::string rest = lf == std::string::npos ? "" : text.substr(lf + 1);
      text = text.substr(0, lf);
      if (text.empty() || text.back() != ' ') text += ' ';
      if (text.size() + f.szHstLsBen.size() < 1000) text += f.szHstLsBen;
      wort = f.szHstLsBen.c_str();
      if ((rc = skl_TextFormatUndInsKalk(text, wort, code.c_str(), kBreite, kFlags, &row, 0)) != RC_OK) return rc;
      if (!rest.empty() && (rc = skl_TextFormatUndInsKalk(rest, nullptr, "FZ", kBreite, kFlags, &row, 0)) != RC_OK)
        return rc;
    } else if ((rc = skl_TextFormatUndInsKalk(text, nullptr, code.c_str(), kBreite, kFlags, &row, 0)) != RC_OK) {
      return rc;
    }
    if (!f.szEtZusBen.empty() &&
        (rc = skl_TextFormatUndInsKalk(f.szEtZusBen, nullptr, "ZB", kBreite, kFlags, &row, 0)) != RC_OK)
      return rc;
  } else if (k.lDvn > 0 || !std::strchr("SWXY", f.cSonderZeile) || f.cSonderZeile == '\0') {
    if ((rc = skl_TextFormatUndInsKalk(k.pszText, nullptr, code.c_str(), kBreite, kFlags, &row, 0)) != RC_OK) return rc;
  } else {
    // A difficulty line without position.
    Null(row.KADK_FELD_2, row.KADK_FELD_2_ind);
    Null(row.KADK_FELD_8, row.KADK_FELD_8_ind);
    if (row.KADK_FELD_3_ind == 0 && Trimmed(row.KADK_FELD_3, sizeof row.KADK_FELD_3) == l.szOdApNr)
      Null(row.KADK_FELD_11, row.KADK_FELD_11_ind);
    if (f.lBezugDvn == -99) {
      if ((rc = skl_TextFormatUndInsKalk(f.szDvnText, nullptr, "AP", kBreite, kFlags, &row, 0)) != RC_OK) return rc;
      (void)skl_InitKadkFelder(&row, 1);
      if ((rc = skl_TextFormatUndInsKalk(l.szOd, nullptr, "FB", kBreite, 0, &row, 0)) != RC_OK) return rc;
    } else if ((rc = skl_TextFormatUndInsKalk(l.szOd, nullptr, "AP", kBreite, kFlags, &row, 0)) != RC_OK) {
      return rc;
    }
  }
  ++l.sAnzKalkZeilen;
  if (f.sZusatzZahl > 0) {
    (void)skl_InitKadkFelder(&row, 1);
    const std::string text = skl_LackFormat(skl_GetMsgText(173), {std::to_string(f.sZusatzZahl)}).substr(0, 199);
    if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "FB", kBreite, 0, &row, 0)) != RC_OK) return rc;
    ++l.sAnzKalkZeilen;
  }
  if (k.cRc == 'L' || k.cRc == 'M') ++z.anzRcL;
  // The Ford part-count position: the surcharge row of its parts.
  if (z.ford == &k && k.pLlpo && z.fordTeile > 1 && k.cNumf == 'N') {
    if ((rc = skl_LackVorbDlzuDate(&z.s, &z.mat, &row, 'P', z.fordTeile, l.szApErsatz)) != RC_OK) return rc;
    ++l.sAnzKalkZeilen;
    z.fordTeile = 0;
  }
  if (anteil) {
    std::string fmt;
    if ((rc = skl_XlkoText(40, &fmt)) != RC_OK) return rc;
    (void)skl_InitKadkFelder(&row, 1);
    const std::string text =
        skl_LackFormat(fmt, {std::to_string(static_cast<int>(f.dLackAnteil * 100))}).substr(0, 200);
    if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "MA", kBreite, kFlags, &row, 0)) != RC_OK) return rc;
    ++l.sAnzKalkZeilen;
  }
  return RC_OK;
}

// The first-position remark: the first main-work element with a time,
// while the preparation is included in the positions, gets the text of
// constant 63 (not make 195).
RC ErsteAnmerkung(t_Zeilen& z, const t_SklLackKalk& k) {
  const t_SklLack& l = *skl_Lack();
  if (!z.ersteZeile || k.cArt == '6' || l.dPauschalLackLohn != 0 || k.cKennung != 'H' || std::fabs(k.dAw) < 1e-6 ||
      !VorbInPosition(z.c, l) || l.sGruppenSort650 == 1)
    return RC_OK;
  z.ersteZeile = false;
  if (z.c.hst == 195) return RC_OK;
  (void)skl_InitKadkFelder(&z.row, 1);
  t_KVRRXLKO konst;
  RC rc = skl_LackKonstante(63, &konst);
  if (rc != RC_OK) return rc;
  if (konst.XLKO_TEXT_1_ind != 0 || konst.XLKO_TEXT_2_ind != 0) return RC_NOROW;
  rc = skl_TextFormatUndInsKalk(skl_LackKonstText(konst.XLKO_TEXT_1, sizeof konst.XLKO_TEXT_1), nullptr, "UM", kBreite,
                                kFlags, &z.row, 0);
  if (rc == RC_OK) ++skl_Lack()->sAnzKalkZeilen;
  return rc;
}

RC Element(t_Zeilen& z, t_SklLackKalk& k) {
  const RC rc = ElementZeilen(z, k);
  return rc != RC_OK ? rc : ErsteAnmerkung(z, k);
}

// The work variants of a plastic and a '5' part change places when the
// list holds only such parts: the first '5' main work takes its second
// variant, the first plastic second variant the main work.
RC VariantenTausch(t_SklLackListe& list, std::int16_t n) {
  bool kunst = false, fuenf = false, andere = false;
  for (std::int16_t i = 0; i < n; ++i) {
    const char e = list[static_cast<std::size_t>(i)]->cEba;
    (e == '0' || e == 'E' ? kunst : e == '5' ? fuenf : andere) = true;
  }
  if (andere || !kunst || !fuenf) return RC_OK;
  bool zuN = false, zuH = false;
  for (std::int16_t i = 0; i < n && !(zuN && zuH); ++i) {
    t_SklLackKalk& k = *list[static_cast<std::size_t>(i)];
    if (!zuN && k.cKennung == 'H' && k.cEba == '5') {
      zuN = true;
      k.cKennung = 'N';
      if (k.pLlpo && k.pLlpo->LLPO_AW_VN_L_ind == 0) {
        k.dAw = k.pLlpo->LLPO_AW_VN_L;
        k.pszApNr = Trimmed(k.pLlpo->LLPO_AP_VN, sizeof k.pLlpo->LLPO_AP_VN);
        k.pszMerk = Trimmed(k.pLlpo->LLPO_MERK_VN, sizeof k.pLlpo->LLPO_MERK_VN);
        k.sVarianteGetauscht = 1;
      }
    } else if (!zuH && k.cKennung == 'N' && (k.cEba == '0' || k.cEba == 'E')) {
      zuH = true;
      k.cKennung = 'H';
      if (k.pLlpo) {
        k.dAw = k.pLlpo->LLPO_AW_HA_L;
        k.pszApNr = Trimmed(k.pLlpo->LLPO_AP_HA, sizeof k.pLlpo->LLPO_AP_HA);
        k.pszMerk = Trimmed(k.pLlpo->LLPO_MERK_HA, sizeof k.pLlpo->LLPO_MERK_HA);
      }
      k.sVarianteGetauscht = 1;
    }
  }
  if (!(zuN && zuH)) return RC_OK;
  return skl_SelDvnTxt(t_SklLackListe(list.begin(), list.begin() + n), 'L');
}

// The special positions go to the front of the list: the main paint
// position first, then the Ford part-count position, the two-colour
// position and the further special position, each behind the main paint
// position. The material elements of a moved position are no longer
// counted.
void SonderNachVorn(t_Zeilen& z, t_SklLackListe& list, std::int16_t n) {
  const t_SklLack& l = *skl_Lack();
  const t_KVRRKAIS* kais = skl_LackKais();
  std::size_t vorn = 0;
  auto suche = [&](auto passt) -> long {
    for (std::int16_t i = 0; i < n; ++i)
      if (list[static_cast<std::size_t>(i)]->sNichtKalk != 1 && passt(*list[static_cast<std::size_t>(i)])) return i;
    return -1;
  };
  auto nachVorn = [&](long i) {
    const auto von = list.begin() + i;
    t_SklLackKalk* k = *von;
    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(vorn), von, von + 1);
    z.sonder.push_back(k);
    for (std::int16_t j = 0; j < n; ++j) {
      t_SklLackKalk& m = *list[static_cast<std::size_t>(j)];
      if (m.cArt == '6' && m.lDvn == k->lDvn && m.cLs == k->cLs && m.cRc == k->cRc) {
        m.cAktiv = '0';
        m.sMenge = 0;
      }
    }
  };
  if (l.sHauptLackArt != -1 && l.lHauptLackDvn > 0) {
    const long i = suche([&](const t_SklLackKalk& k) {
      return k.lDvn == l.lHauptLackDvn && k.pLlpo && k.cNumf == 'N' && k.cApa == '1' &&
             (k.cEbaLlpo == '0' || k.cEbaLlpo == 'E' || k.cEbaLlpo == 'H');
    });
    if (i >= 0) {
      nachVorn(i);
      vorn = 1;
    }
  }
  if (l.lDdsoWert24 > 0) {
    const long i = suche([&](const t_SklLackKalk& k) { return k.lDvn == l.lDdsoWert24 && k.pLlpo && k.cNumf == 'N'; });
    if (i >= 0) {
      z.ford = list[static_cast<std::size_t>(i)];
      z.fordTeile = static_cast<std::int16_t>(z.ford->pKinder.size());
      nachVorn(i);
    }
  }
  if (kais && kais->KAIS_KZ_2FARB[0] == 'J' && l.lZweifarbDvn > 0) {
    const long i = suche([&](const t_SklLackKalk& k) { return k.lDvn == l.lZweifarbDvn; });
    if (i >= 0) nachVorn(i);
  }
  if (l.sSonderPosAktiv == 1 && l.lSonderPosDvn > 0) {
    const long i = suche([&](const t_SklLackKalk& k) { return k.lDvn == l.lSonderPosDvn; });
    if (i >= 1) nachVorn(i);
  }
}

// The paint-kind filter of constant 137: active when its value is 1; its
// second text lists makes (three digits each) whose positions are filtered
// by the paint work kinds of its first text. 0; 100 when a value or text
// is missing; the read's result.
RC LackartFilter(t_Zeilen& z) {
  t_KVRRXLKO k;
  RC rc = skl_LackKonstante(137, &k);
  if (rc != RC_OK) return rc;
  if (k.XLKO_WERT_ind != 0 || k.XLKO_TEXT_1_ind != 0 || k.XLKO_TEXT_2_ind != 0) return RC_NOROW;
  z.filter = static_cast<long>(k.XLKO_WERT) == 1;
  if (!z.filter) return RC_OK;
  z.filterApa = skl_LackKonstText(k.XLKO_TEXT_1, sizeof k.XLKO_TEXT_1);
  const std::string makes = skl_LackKonstText(k.XLKO_TEXT_2, sizeof k.XLKO_TEXT_2);
  for (std::size_t i = 0; i + 3 <= makes.size(); i += 3)
    if (std::atoi(makes.substr(i, 3).c_str()) == z.c.hst) z.hstGelistet = true;
  return RC_OK;
}

}  // namespace

RC skl_HoleDVNLackmat(t_SklLackMat* mat, t_SklLackKalk* k, t_SklPunktParam* param, const char* text1,
                      const char* text2, const char* text3) {
  t_SklContext* c = g_pSklContext;
  if (!c || !mat || !k || !text1 || !text2 || !text3) return RC_OK;
  if (skl_PauschalLackMatExist() == 1) return RC_OK;
  if (skl_Lack()->szLackIndexKz == "***" || skl_Lack()->szLackIndexKz == "%") return RC_OK;
  if (c->kalkArt != 'M') {
    skl_RechneDVNLackMat(mat, k, 0, text1, text2, text3);
    return RC_OK;
  }
  // Material by points: the position's material points, corrected by the
  // factor of its paint level and construction kind; a factor that is not
  // found leaves the points uncorrected. The points go to the point
  // method's groups, no material group is touched.
  if (!param || !k->pLlpo || std::fabs(mat->dDvnLmMenge + 1) > 1e-6) return RC_OK;
  double f = 1;
  if (!skl_HoleMpFaktor(param, k->cLs, k->cEba, k->sZweiSchicht, &f)) f = 1;
  const double q = static_cast<std::int16_t>(ut_Round(k->pLlpo->LLPO_MAT_GA_L * f, 0));
  mat->dDvnLmMenge = q;
  if (k->cArt == '6') return RC_OK;
  return skl_LogErr(skl_SummiereMatPunkte(param, q, k), "skl_HoleDVNLackmat", __LINE__);
}

RC skl_GenLackDvnZeile(t_SklLackSumme* summe, t_SklLackListe* list, std::int16_t count, t_SklLackMat* mat,
                       std::int16_t* zuschlag, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  const t_KVRRKAFL* kafl = skl_LackKafl();
  const t_KVRRKOAS* koas = (g_pSklContext ? g_pSklContext->options : nullptr);
  if (!c || !summe || !list || !mat || !zuschlag || !row || !kafl || !koas || !skl_LackKais() ||
      static_cast<std::size_t>(summe->sAnzPos) > list->size())
    return skl_LogErr(RC_PARAM, "skl_GenLackDvnZeile", __LINE__);
  skl_TraceEnter(__FILE__, __LINE__, "skl_GenLackDvnZeile");
  t_Zeilen z{*c, *summe, *mat, *kafl, *koas, *row, {}, {}, {}};
  // Method M prices the material by points: the point method's record with
  // its point corrections and price factors, released with the call.
  t_SklPunktParam punkte;
  if (c->kalkArt == 'M') {
    RC prc = skl_InitPunktParam(&punkte);
    punkte.sAnzSchichten = skl_HoleAnzSchichten(c->paintKind.c_str());
    if (prc == RC_OK) prc = rc_NoRowIsOk(skl_HoleDlpkDaten(&punkte));
    if (prc == RC_OK) prc = skl_HoleDlfpDaten(&punkte);
    if (prc != RC_OK) return skl_LogErr(prc, "skl_GenLackDvnZeile", __LINE__);
    z.punkte = &punkte;
  }
  RC rc = skl_XlkoText(68, &z.t68);
  if (rc == RC_OK) rc = skl_XlkoText(69, &z.t69);
  if (rc == RC_OK) rc = skl_XlkoText(70, &z.t70);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  const char* ohne = c->hst == 720 || c->hst == 194 ? "6ABCVFGZXDKWY"
                     : c->hst == 285                ? "6ABCVSFGZXWY"
                                                    : "6ABCVSFGZXDKWY";
  auto ausgeschlossen = [ohne](char apa) { return apa != '\0' && std::strchr(ohne, apa) != nullptr; };
  if (count == 1) {
    const t_SklLackKalk& k = *list->front();
    if (ausgeschlossen(k.cApa) || (k.cApa == '4' && k.cOhneLlpoWert != 'J')) return RC_OK;
  }
  *zuschlag = 0;
  const t_SklLack& l = *skl_Lack();
  z.peugeot = skl_PeugBedingung();
  if (z.peugeot && (rc = skl_HolePeugAbzug(&z.abzug)) != RC_OK) return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  const bool peugPauschal = c->hst == 670 || c->hst == 190 || c->hst == 235 || (c->hst == 650 && l.sGruppenSort650 == 1);
  if (summe->sAnzPos > 0 && l.sAnzNichtKalk < l.sAnzLackPos && l.dPauschalLackLohn == 0 && peugPauschal) {
    (void)skl_InitKadkFelder(row, 1);
    if ((rc = skl_SchreibePeugPauschalTxt(&summe->dZeitPos, &summe->dBetragPos, row)) != RC_OK)
      return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  }
  if (c->kalkArt != 'P' && summe->sAnzPos > 1 && (rc = VariantenTausch(*list, summe->sAnzPos)) != RC_OK)
    return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  SonderNachVorn(z, *list, summe->sAnzPos);
  if (l.dPauschalLackLohn == 0 && (rc = LackartFilter(z)) != RC_OK) return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  for (std::int16_t i = 0; i < summe->sAnzPos; ++i) {
    t_SklLackKalk& k = *(*list)[static_cast<std::size_t>(i)];
    const bool drucken = (k.cArt == '6' || !ausgeschlossen(k.cApa) || k.sNichtKalk == 1) &&
                         (k.cApa != '4' || k.cOhneLlpoWert == 'J');
    if (!drucken) continue;
    if ((rc = Element(z, k)) != RC_OK) return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  }
  if (z.peugeot && summe->sAnzPos > 0 &&
      (rc = skl_PeugeotLackInsel(z.abzug, summe, nullptr, z.ersterAufruf, row)) != RC_OK)
    return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
  if (z.anzRcL > 0)
    rc = skl_InsertTbVarInKadk("ANZ_RC_L", std::to_string(z.anzRcL).c_str(), SKL_VALUE_GIVEN, skl_GetTBVarExt(), 99);
  // Make surcharges on three-coat paint.
  if (rc == RC_OK && !z.keineEchtePos && skl_HoleAnzSchichten(skl_Lack()->szLackartSchicht.c_str()) == 3) {
    for (std::int16_t g : {1, 2, 3, 5}) {
      if (!(z.hstSumme[g] > 0)) continue;
      if ((rc = skl_HstLackZuschlag(summe, z.hstSumme[g], g, koas, kafl, row)) != RC_OK) break;
      *zuschlag = 1;
    }
  }
  // Method M: the point method's totals over the position lines' times.
  if (rc == RC_OK && z.punkte) {
    punkte.dSumZeit = summe->dZeitPos + summe->dZeitPosJ + summe->dZeit;
    rc = skl_PunktSumLst(&punkte, row, *list, count);
  }
  skl_TraceExit(__FILE__, __LINE__, "skl_GenLackDvnZeile", rc);
  return skl_LogErr(rc, "skl_GenLackDvnZeile", __LINE__);
}
