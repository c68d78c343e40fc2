#include "repair/skl_lackpeug.h"

#include <cstdio>
#include <cstring>

#include "base/ut_tools.h"
#include "repair/skl_awformat.h"
#include "repair/skl_context.h"
#include "repair/skl_kadk.h"
#include "repair/skl_lackdruck.h"
#include "repair/skl_lackdvnmat.h"
#include "repair/skl_lackzeile.h"
#include "repair/skl_select.h"
#include "repair/skl_textformat.h"
#include "repair/skl_trace.h"
#include "tables/kvrrdate.h"
#include "tables/kvrrdlap.h"
#include "tables/kvrrkadk.h"
#include "tables/kvrrkafl.h"

namespace {

constexpr unsigned kFlags = SKL_ZERO_FELD5 | SKL_ZERO_FELD7 | SKL_ZERO_FELD9;

template <std::size_t N>
void Put(char (&column)[N], std::int16_t& ind, const std::string& text) {
  std::snprintf(column, N, "%s", text.c_str());
  ind = 0;
}

// The island being collected; it lives from the first call of a paint
// section to its last (the kernel runs one section at a time).
struct t_Insel {
  std::int16_t nummer = 1;
  std::int16_t ein = 0, aus = 0, nurEin = 0;
  double zeitEin = 0, zeitAus = 0, zeitEinJ = 0, zeitAusJ = 0, dms = 0;
  void Leeren() {
    ein = aus = nurEin = 0;
    zeitEin = zeitAus = zeitEinJ = zeitAusJ = dms = 0;
  }
} g_insel;

RC DateText(const std::string& ap, const std::string& merk, std::string* text) {
  const t_SklContext& c = *g_pSklContext;
  const std::int16_t fza = c.fza;
  t_KVRRDATE d;
  bool found = false;
  const RC rc = skl_Select(c.dbRef, tab_KVRRDATE, "WHERE DATE_FZA = %s AND DATE_HST = %s AND DATE_AP = %s AND DATE_MERK = %s",
                           {skl_BindShort(&fza), skl_BindShort(&c.hst), skl_BindText(ap.c_str()), skl_BindText(merk.c_str())},
                           &d, [&]() -> RC {
                             found = true;
                             *text = skl_LackKonstText(d.DATE_TE, sizeof d.DATE_TE);
                             return RC_NOROW;
                           });
  return found ? RC_OK : rc == RC_OK ? RC_NOROW : rc;
}

// The island's sum and deduction lines.
RC Abschluss(const std::vector<t_SklPeugAbzug>& abzug, t_SklLackSumme* summe, bool mitElement, t_KVRRKADK* row) {
  t_SklContext& c = *g_pSklContext;
  t_SklLack& l = *skl_Lack();
  std::int16_t p = 0;
  std::string text;
  skl_HoleAbzugPeug(&p, &text, g_insel.ein, g_insel.aus, abzug, &g_insel.nurEin);
  if (!(p > 0)) return RC_OK;
  const double satz = skl_LackLohnAw(*skl_LackKafl());
  const bool nurEin = g_insel.nurEin == 1;
  RC rc = RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  rc = skl_TextFormatUndInsKalk("[.linie $X_ZWLINIE,$lese_y+1mm,$X_RRAND,$lese_y+1mm]", nullptr, "LI", 30, 0, row, 0);
  if (rc == RC_OK) {
    (void)skl_InitKadkFelder(row, 1);
    rc = skl_TextFormatUndInsKalk("", nullptr, "LZ", 30, 0, row, 0);
  }
  if (rc != RC_OK) return rc;
  const double t = g_insel.zeitEin + g_insel.zeitEinJ + (nurEin ? 0 : g_insel.zeitAus + g_insel.zeitAusJ);
  (void)skl_InitKadkFelder(row, 1);
  if (!(g_insel.dms > 0)) Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  const int nk = skl_LackBetragNk();
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(ut_Round(t * satz, nk) + ut_Round(g_insel.dms, nk), true));
  (void)skl_LlKoasKadkSpalten(c.options, row);
  if ((rc = skl_TextFormatUndInsKalk("", nullptr, "SA", 30, kFlags, row, 0)) != RC_OK) return rc;
  (void)skl_InitKadkFelder(row, 1);
  Put(row->KADK_FELD_5, row->KADK_FELD_5_ind, "-" + std::to_string(p) + " %");
  double d1 = p * (g_insel.zeitEin + (nurEin ? 0 : g_insel.zeitAus)) / 100;
  double d2 = p * (g_insel.zeitEinJ + (nurEin ? 0 : g_insel.zeitAusJ)) / 100;
  const double dms = ut_Round(p * g_insel.dms / 100, nk);
  skl_RundAw(SKL_AW_LACK, &d1);
  skl_RundAw(SKL_AW_LACK, &d2);
  if (!(g_insel.dms > 0)) Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, "-" + skl_LackAwText(d1 + d2, true));
  const double a = ut_Round((d1 + d2) * satz, nk);
  l.dSchwellenwert -= a + dms;
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, "-" + skl_LackBetragText(a + dms, true));
  summe->dZeitPos -= d1;
  summe->dZeitPosJ -= d2;
  summe->dBetragPos -= a;
  l.dDmsPreisSumme -= dms;
  (void)skl_LlKoasKadkSpalten(c.options, row);
  // The deduction's percentage is negative: the zero suppression of the
  // material column would drop it.
  if ((rc = skl_TextFormatUndInsKalk(text, nullptr, "AP", 30, SKL_ZERO_FELD7 | SKL_ZERO_FELD9, row, 0)) != RC_OK) return rc;
  if (mitElement) {
    (void)skl_InitKadkFelder(row, 1);
    rc = skl_TextFormatUndInsKalk("", nullptr, "LZ", 30, kFlags, row, 0);
  }
  return rc;
}

}  // namespace

bool skl_PeugBedingung() {
  const t_SklContext* c = g_pSklContext;
  const t_SklLack* l = skl_Lack();
  if (!c || !l) return false;
  return c->hst == 670 || ((c->hst == 190 || c->hst == 235) && l->sCitroenMitAbzug == 1) ||
         (c->hst == 650 && l->sGruppenSort650 == 1 && l->sCitroenMitAbzug == 1);
}

RC skl_HolePeugAbzug(std::vector<t_SklPeugAbzug>* abzug) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  if (!c || !l || !abzug) return skl_LogErr(RC_PARAM, "skl_HolePeugAbzug", __LINE__);
  abzug->clear();
  const std::int16_t fza = c->fza, laKo = static_cast<std::int16_t>(static_cast<unsigned char>(l->cLnrLaKo));
  t_KVRRDLAP row;
  std::vector<t_KVRRDLAP> rows;
  RC rc = skl_Select(c->dbRef, tab_KVRRDLAP,
                     "WHERE DLAP_FZA = %s AND DLAP_HST = %s AND DLAP_HT = %s AND DLAP_LNR_LA_KO = %s "
                     "ORDER BY DLAP_KZ_ZUSTAND, DLAP_LNR_ANZ_T DESC",
                     {skl_BindShort(&fza), skl_BindShort(&c->hst), skl_BindShort(&c->ut), skl_BindShort(&laKo)}, &row,
                     [&]() -> RC {
                       rows.push_back(row);
                       return RC_OK;
                     });
  // A row counts only with its text, as the joined rows of both tables do.
  for (const t_KVRRDLAP& r : rows) {
    if (rc != RC_OK) break;
    std::string text;
    rc = DateText(skl_LackKonstText(r.DLAP_AP, sizeof r.DLAP_AP), std::string(r.DLAP_MERK, strnlen(r.DLAP_MERK, 2)), &text);
    if (rc == RC_NOROW) {
      rc = RC_OK;
      continue;
    }
    abzug->push_back({r.DLAP_KZ_ZUSTAND[0], r.DLAP_LNR_ANZ_T, r.DLAP_ABZ_PR, text});
  }
  if (rc != RC_OK) abzug->clear();
  return skl_LogErr(rc, "skl_HolePeugAbzug", __LINE__);
}

void skl_HoleAbzugPeug(std::int16_t* proz, std::string* text, std::int16_t ein, std::int16_t aus,
                       const std::vector<t_SklPeugAbzug>& abzug, std::int16_t* nurEin) {
  if (!proz || !text || !nurEin || abzug.empty() || (ein <= 0 && aus <= 0)) return;
  *proz = -1;
  text->clear();
  auto suche = [&](char zustand, int n) {
    for (const t_SklPeugAbzug& a : abzug)
      if (a.cZustand == zustand && a.sAnzTeile <= n) {
        *proz = a.sAbzugProz;
        *text = a.szText;
        return;
      }
  };
  const char zustand = ein > 0 && aus <= 0 ? 'E' : ein <= 0 ? 'A' : 'V';
  suche(zustand, zustand == 'E' ? ein : zustand == 'A' ? aus : ein + aus);
  if ((*proz == -1 || *proz == 0) && zustand == 'V') {
    *nurEin = 1;
    suche('E', ein);
  }
}

RC skl_PeugeotLackInsel(const std::vector<t_SklPeugAbzug>& abzug, t_SklLackSumme* summe, t_SklLackKalk* kalk,
                        std::int16_t erster, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  if (!c || !skl_Lack() || !summe || !row || !c->options || !skl_LackKafl())
    return skl_LogErr(RC_PARAM, "skl_PeugeotLackInsel", __LINE__);
  if (erster != 0) {
    g_insel = t_Insel();
  }
  if (abzug.empty() || !skl_PeugBedingung()) return RC_OK;
  RC rc = RC_OK;
  if (!kalk || (kalk->sInsel != -1 && kalk->sInsel != g_insel.nummer)) {
    if (kalk) g_insel.nummer = kalk->sInsel;
    rc = Abschluss(abzug, summe, kalk != nullptr, row);
    g_insel.Leeren();
    if (rc != RC_OK) return skl_LogErr(rc, "skl_PeugeotLackInsel", __LINE__);
  }
  if (kalk && kalk->sInsel != -1) {
    std::int16_t k = 0;
    if (kalk->sNichtKalk != 1) skl_ZaehleEinAusTeile(&g_insel.ein, &g_insel.aus, kalk, &k);
    if (kalk->sDmsBetragDa == 1) g_insel.dms += kalk->dDmsBetrag;
    if (kalk->sDmsAwDa != 1) {
      double* ziel = k == 1 ? (kalk->cOhneLlpoWert == 'J' ? &g_insel.zeitEinJ : &g_insel.zeitEin)
                     : k == 2 ? (kalk->cOhneLlpoWert == 'J' ? &g_insel.zeitAusJ : &g_insel.zeitAus)
                              : nullptr;
      if (ziel) {
        *ziel += kalk->dAw;
        skl_RundAw(SKL_AW_LACK, ziel);
      }
    }
  }
  return RC_OK;
}

RC skl_SchreibePeugPauschalTxt(double* aw, double* betrag, t_KVRRKADK* row) {
  t_SklContext* c = g_pSklContext;
  t_SklLack* l = skl_Lack();
  const t_KVRRKAFL* kafl = skl_LackKafl();
  if (!c || !l || !aw || !betrag || !row || !kafl || !c->options) return skl_LogErr(RC_PARAM, "skl_SchreibePeugPauschalTxt", __LINE__);
  *aw = *betrag = 0;
  if (l->szApPauschal.empty() || l->dAwPauschal < 0) return RC_OK;
  std::string text;
  RC rc = DateText(l->szApPauschal, l->szMerkPauschal, &text);
  if (rc != RC_OK) return skl_LogErr(rc, "skl_SchreibePeugPauschalTxt", __LINE__);
  if (text.empty() || !(l->dAwPauschal > 0)) return RC_OK;
  (void)skl_InitKadkFelder(row, 1);
  if (!l->szApVorgabe.empty()) {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind, l->szApVorgabe);
    Put(row->KADK_FELD_11, row->KADK_FELD_11_ind, "*");
    Put(row->KADK_ZUS_INFO, row->KADK_ZUS_INFO_ind, "1");
  } else {
    Put(row->KADK_FELD_3, row->KADK_FELD_3_ind,
        l->szApPauschal.find("KVR#") != std::string::npos ? l->szApErsatz : l->szApPauschal);
  }
  double t = l->dAwPauschal * l->dLackZeitFaktor;
  skl_RundAw(SKL_AW_LACK, &t);
  *aw += t;
  Put(row->KADK_FELD_7, row->KADK_FELD_7_ind, skl_LackAwText(t, true));
  if (l->dLackZeitFaktor < 1.0) Put(row->KADK_FELD_8, row->KADK_FELD_8_ind, "*");
  // The sums take the amount as the line prints it.
  const double a = ut_Round(t * skl_LackLohnAw(*kafl), skl_LackBetragNk());
  *betrag += a;
  Put(row->KADK_FELD_9, row->KADK_FELD_9_ind, skl_LackBetragText(a, true));
  (void)skl_LlKoasKadkSpalten(c->options, row);
  while (!text.empty() && text.back() == '#') text.pop_back();
  rc = skl_TextFormatUndInsKalk(text, nullptr, "VN", 30, kFlags, row, 0);
  return skl_LogErr(rc, "skl_SchreibePeugPauschalTxt", __LINE__);
}
